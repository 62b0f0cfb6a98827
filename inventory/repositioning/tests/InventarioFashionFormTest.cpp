// The scanner inventory: recognition of locations, serials and cartons,
// the checks of each mode, what a recording writes (and that a refused or
// failed one writes nothing), the window's messages and labels, and the
// warehouse choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "inventory/repositioning/InventarioFashionForm.h"
#include "inventory/repositioning/tests/ArchivioRiposizionamento.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioRiposizionamento;
using warf::ModalitaInventario;
using warf::TInventarioFashionForm;
using warf::TMessaggio;
using warf::TScansionatore;

namespace {

// Serial barcodes in the 23-character form: article (12), "-", size (3),
// then the unit.
const QString S1 = QStringLiteral("MOD1VAR1ART1-M  0000001");
// S1 to S3 share article and size and differ only in the unit, so they can fill one carton, and
// one of them can prompt the location suggestion for another. The size field is padded: "M" is
// stored as "M" and two spaces.
const QString S2 = QStringLiteral("MOD1VAR1ART1-M  0000002");
const QString S3 = QStringLiteral("MOD1VAR1ART1-M  0000003");

// Each test gets its own archive, message script and window. The window is not opened in SetUp,
// because tests first add rows or alter tables and then choose the mode through apri.
class Scanner : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Formats are set before any row is written or any window is built, so no step of the test
        // runs under other formats.
        plat::setLibraryFormats();
        a.Impostazioni();
        a.Seriale(S1);
        a.Seriale(S2);
        a.Seriale(S3);
    }
    // A window in the mode, with warehouse 1 for either mode.
    TInventarioFashionForm& apri(ModalitaInventario modo)
    {
        // The mode and the warehouse are stored before the window is constructed. A test that
        // needs another setting drops the window, changes the setting and calls apri again.
        a.tabx(QStringLiteral("ModalitaInventario"), QString::number(int(modo)));
        // MATCHING on name and user updates the user's row if there is one and inserts it
        // otherwise, so a second apri in the same test leaves no duplicate setting.
        a.esegui("UPDATE OR INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                 "'MagCorrUbicColli', '1', :U) MATCHING (NOME, UTENTE)",
                 {{"U", a.utente}});
        f = std::make_unique<TInventarioFashionForm>(a.Modulo());
        f->show();
        return *f;
    }
    // Emitting returnPressed stands for the Enter a scanner sends after the code. The window
    // handles it before emit returns, so the caller can check labels, messages and archive on the
    // next line.
    void scansiona(const QString& testo)
    {
        f->EditBarcode->setText(testo);
        emit f->EditBarcode->returnPressed();
    }
    // Puts the whole inventory log into one string, in ID order, as
    // barcode:carton:warehouse:article:size. A serial scanned by itself shows "-" for the carton,
    // for example S1 followed by ":-:1:MOD1VAR1ART1:M  ".
    QString righeLog()
    {
        return a.scalare("SELECT COALESCE(LIST(BARCODE || ':' || COALESCE(CODICECARTONE, '-') || ':' || NR_MAGAZZINO || ':' "
                         "|| CODICEARTICOLO || ':' || COALESCE(ESTENSIONECODICE, ''), ' '), '') FROM (SELECT * FROM "
                         "LOGINVENTARIO ORDER BY ID)");
    }
    // Calling last() on an empty list is not allowed in Qt, so the case without messages gives an
    // empty string. This also lets tests stream it into a failure text.
    QString ultimo() const { return messaggi.texts().isEmpty() ? QString() : messaggi.texts().last(); }

    // Members are destroyed in reverse order of declaration: the window goes first, then the
    // messages, then the archive. Keep this order, since the window works on the archive until it
    // is gone.
    ArchivioRiposizionamento a;
    plat::ScriptedMessages messaggi;
    std::unique_ptr<TInventarioFashionForm> f;
};

// Checks the plain objects without archive or window: the split of a barcode, the bounds and
// copying of a carton, and the configuration message for each mode.
TEST(ScannerOggetti, SerialPartsCartonCopyAndConfiguration)
{
    warf::TSeriale s;
    s.ImpostaBarcode(S1);
    EXPECT_EQ(s.CodiceArticolo, "MOD1VAR1ART1");
    EXPECT_EQ(s.Modello, "MOD1");
    EXPECT_EQ(s.Variante, "VAR1");
    // The padding is part of the size. A trimmed "M" would differ from the extension that the log
    // is expected to hold.
    EXPECT_EQ(s.Taglia, "M  ");
    warf::TCartone c;
    // Two slots are made, with indexes 0 and 1. Only slot 1 is filled, so index 2 must give null
    // and slot 0 must still be empty in the copy.
    c.Imposta("C1", 2);
    c.Seriale(1)->Assegna(s);
    EXPECT_EQ(c.Seriale(2), nullptr);
    warf::TCartone copia;
    copia.Assegna(c);
    // The source is cleared before the copy is examined. A copy that shared its serials with the
    // source would lose S1 here.
    c.Azzera();
    ASSERT_EQ(copia.NumeroSeriali(), 2);
    EXPECT_EQ(copia.Seriale(1)->Barcode, S1);
    EXPECT_TRUE(copia.Seriale(0)->Barcode.isEmpty());

    warf::TStatoScansione st;
    st.NomeInventario = "INV";
    st.Magazzino = 1;
    struct Caso {
        ModalitaInventario modo;
        const char* nome;
        int mag;
        const char* atteso;
    };
    // The first case has a name and a warehouse and is still refused, so the mode alone decides
    // it. A missing warehouse has a different text in each Fashion mode, because the user sets it
    // in a different place. Empty text means the configuration is accepted.
    for (const Caso& k : std::vector<Caso>{
             {ModalitaInventario::Standard, "INV", 1,
              "Modalità inventario Standard: usare l'inventario di magazzino (Impostazioni|Impostazioni Inventario)"},
             {ModalitaInventario::Fashion, "", 1, "Nome inventario non configurato (Impostazioni|Impostazioni Inventario)"},
             {ModalitaInventario::Fashion, "INV", 0, "Nessun magazzino corrente impostato (magazzino corrente utente)"},
             {ModalitaInventario::FashionConPosizionamento, "INV", 0,
              "Nessun magazzino corrente impostato (pulsante \"Cambia mag.\")"},
             {ModalitaInventario::FashionConPosizionamento, "INV", 2, ""}}) {
        st.Modalita = k.modo;
        st.NomeInventario = k.nome;
        st.Magazzino = k.mag;
        EXPECT_EQ(warf::ControlloConfigurazione(st), QString::fromUtf8(k.atteso)) << k.atteso;
    }
}

TEST_F(Scanner, LocationRecognitionByLengthAndWarehouse)
{
    // The column is widened first so that the 11-character code can be stored as a location.
    a.esegui("ALTER TABLE UBICAZIONI ALTER CODICEUBICAZIONE TYPE VARCHAR(30)");
    a.Ubicazione(1, "LUNGA12345X");   // 11 characters
    // The same code now exists as a location and as a serial, so the type found below shows which
    // reading wins.
    a.Seriale("LUNGA12345X");
    a.Seriale("ALTROMAG");
    apri(ModalitaInventario::Fashion);
    // Analizza is called directly here, without the edit. Its outcome is spread over the returned
    // object, Tipo and Messaggio, and each has to be checked.
    TScansionatore& s = *f->Scansionatore;
    auto d = s.Analizza("LUNGA12345X");
    // The location exists in warehouse 1, yet the code is read as a serial: at 11 characters it is
    // too long to be taken for a location.
    EXPECT_EQ(s.Tipo, TScansionatore::DatoSeriale);
    d = s.Analizza("L1");
    EXPECT_EQ(s.Tipo, TScansionatore::DatoPosizione);
    EXPECT_NE(dynamic_cast<warf::TPosizione*>(d.get()), nullptr);
    // Only in warehouse 2: refused as a location, never tried as the serial
    // of the same code.
    d = s.Analizza("ALTROMAG");
    // A null result does not mean an unknown code. Tipo still says location and the message is
    // blocking, while an unrecognised code gives Nessuno.
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(s.Tipo, TScansionatore::DatoPosizione);
    EXPECT_EQ(s.Messaggio.tipo, TMessaggio::Bloccante);
    EXPECT_EQ(s.Messaggio.Testo, QString::fromUtf8("La posizione \"ALTROMAG\" non è associata al magazzino corrente impostato"));
    d = s.Analizza("NIENTE");
    EXPECT_EQ(s.Tipo, TScansionatore::Nessuno);
    EXPECT_EQ(s.Messaggio.Testo, "Barcode non riconosciuto");
}

// Duplicates are judged within one inventory name: the second scan of S1 is refused, then accepted
// once the name has changed.
TEST_F(Scanner, ASerialIsCountedOncePerInventory)
{
    apri(ModalitaInventario::Fashion);
    scansiona(S1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(f->LabelBarcode->text(), S1);
    EXPECT_EQ(f->LabelModello->text(), "MOD1");
    EXPECT_EQ(f->LabelDescrizione->text(), "");
    EXPECT_EQ(righeLog(), S1 + ":-:1:MOD1VAR1ART1:M  ");
    scansiona(S1);
    EXPECT_EQ(ultimo(), QString::fromUtf8("SEGNALAZIONE BLOCCANTE\n\nSeriale \"") + S1 + QString::fromUtf8("\" già inventariato"));
    // The edit is emptied after a refusal too, otherwise the next scan would be mixed with the
    // refused code.
    EXPECT_TRUE(f->EditBarcode->text().isEmpty());
    f.reset();
    a.tabx(QStringLiteral("NomeInventario"), QStringLiteral("INV 2026"));
    messaggi.clear();
    apri(ModalitaInventario::Fashion);
    scansiona(S1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    // One row comes from each inventory. The refused scan in between added none, or the count
    // would be 3.
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO WHERE BARCODE = :B", {{"B", S1}}), "2");
}

TEST_F(Scanner, InModeOneALocationChangesNeitherChecksNorRegister)
{
    // This serial would be refused in the positioning mode, as the next test shows for one entered
    // in warehouse 2. Here it must pass without a message.
    a.Seriale("MOD2VAR2ART2-S  0000009", 2, false);   // came in elsewhere, not in stock
    apri(ModalitaInventario::Fashion);
    EXPECT_FALSE(f->PanelPosizione->isVisible());
    scansiona("L1");
    // The location is accepted and remembered although its panel is hidden. It just has no effect
    // on the serial scanned next, whose place stays empty.
    EXPECT_TRUE(f->Scansionatore->PosizioneImpostata);
    EXPECT_EQ(f->LabelTitolo->text(), "Scansionare un barcode o una nuova posizione");
    scansiona("MOD2VAR2ART2-S  0000009");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(a.Posto("MOD2VAR2ART2-S  0000009"), "/");
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "1");
}

TEST_F(Scanner, PositioningModeChecksAndPlacesSerials)
{
    a.Seriale("MOD2VAR2ART2-S  0000009", 2);                 // entered in warehouse 2
    a.Seriale("MOD3VAR3ART3-S  0000001", 1, false);          // unloaded
    a.Seriale("MOD4VAR4ART4-S  0000001", 1, true, 1, "L1");  // already on L1
    a.Ubicazione(1, "L3");
    apri(ModalitaInventario::FashionConPosizionamento);
    EXPECT_TRUE(f->PanelPosizione->isVisible());
    EXPECT_EQ(f->LabelTitolo->text(), "Scansionare una posizione");
    EXPECT_EQ(f->LabelMagazzino->text(), "Sede");
    // No location has been scanned yet, so even a valid serial is blocked.
    scansiona(S1);
    EXPECT_EQ(ultimo(), "SEGNALAZIONE BLOCCANTE\n\nÈ necessario indicare prima la posizione corrente");
    scansiona("L1");
    EXPECT_EQ(f->LabelPosizione->text(), "L1");
    // The serial placed on L1 by the setup is the one item counted there. The second label counts
    // inventoried items, and nothing has been recorded yet.
    EXPECT_EQ(f->LabelTotColliPosiz->text(), "1");
    EXPECT_EQ(f->LabelTotInvPosiz->text(), "0");

    struct Caso {
        QString barcode;
        bool segnalaNonPresenti;
        QString atteso;
    };
    for (const Caso& c : std::vector<Caso>{
             {"MOD2VAR2ART2-S  0000009", false,
              "Il seriale \"MOD2VAR2ART2-S  0000009\" non risulta essere entrato nel magazzino corrente"},
             {"MOD3VAR3ART3-S  0000001", true,
              "Il seriale \"MOD3VAR3ART3-S  0000001\" non risulta essere presente nel magazzino corrente"},
             {"MOD4VAR4ART4-S  0000001", false,
              QString::fromUtf8("Il seriale \"MOD4VAR4ART4-S  0000001\" è già posizionato sulla ubicazione \"L1\"")}}) {
        // setChecked does not emit clicked, so the box is first put in the opposite state and then
        // clicked. To reach false it is set to true and the click turns it off, which also runs
        // the code that saves the choice.
        f->CheckSegnalaColliNonPresenti->setChecked(!c.segnalaNonPresenti);
        f->CheckSegnalaColliNonPresenti->click();
        scansiona(c.barcode);
        EXPECT_EQ(ultimo(), "SEGNALAZIONE BLOCCANTE\n\n" + c.atteso);
    }
    // The last case leaves the box off, hence "0". It is stored for this user.
    EXPECT_EQ(a.scalare("SELECT TESTO FROM TABX WHERE NOME = 'PosizColli_SegnalaColliNonPresenti' AND UTENTE = :U",
                        {{"U", a.utente}}),
              "0");
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "0");

    // An accepted serial is counted and placed; the counts follow.
    messaggi.clear();
    scansiona(S1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(a.Posto(S1), "1/L1");
    // The serial that was already there plus S1 make 2, while only S1 has been inventoried, so the
    // other count is 1.
    EXPECT_EQ(f->LabelTotColliPosiz->text(), "2");
    EXPECT_EQ(f->LabelTotInvPosiz->text(), "1");

    // S2, same article, on another location while S1 lies on L1: the
    // suggestion asks; No records nothing, Yes records it.
    scansiona("L3");
    // The answer is queued before the scan because the question is asked, and has to be answered,
    // while scansiona is still running.
    messaggi.answer(plat::mrNo);
    scansiona(S2);
    EXPECT_EQ(ultimo(), QStringLiteral("SEGNALAZIONE NON BLOCCANTE\n\nNon hai usato l'ubicazione suggerita \"L1\" per il "
                                       "seriale \"") +
                            S2 + QStringLiteral("\"\n\nCONTINUARE?"));
    EXPECT_EQ(a.Posto(S2), "/");
    messaggi.answer(plat::mrYes);
    scansiona(S2);
    EXPECT_EQ(a.Posto(S2), "1/L3");
    // With the opt-out the already-placed serial is counted only.
    f->CheckNoAvvisoAssenzaPos->click();
    // Back to L1, where this serial already lies. The same scan was refused earlier in the test;
    // now it passes and its place stays the same.
    scansiona("L1");
    messaggi.clear();
    scansiona("MOD4VAR4ART4-S  0000001");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(a.Posto("MOD4VAR4ART4-S  0000001"), "1/L1");
}

// CART01 is good, CART02 mixes a good serial with an unknown one and CART03 is empty. Only the
// first may write anything.
TEST_F(Scanner, ACartonIsRecordedWholeOrNotAtAll)
{
    a.Cartone("CART01", {S1, S2});
    a.Cartone("CART02", {S3, "NONESISTE"});
    a.Cartone("CART03", {});
    apri(ModalitaInventario::FashionConPosizionamento);
    scansiona("L2");
    scansiona("CART01");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    // The three spaces between the rows are the two that pad the size plus the separator of the
    // list.
    EXPECT_EQ(righeLog(), S1 + ":CART01:1:MOD1VAR1ART1:M   " + S2 + ":CART01:1:MOD1VAR1ART1:M  ");
    EXPECT_EQ(a.Posto(S1), "1/L2");
    EXPECT_EQ(a.Posto(S2), "1/L2");
    EXPECT_EQ(f->LabelBarcode->text(), "CART01");
    EXPECT_EQ(f->LabelDescrizione->text(), "2 colli contenuti");
    EXPECT_EQ(f->LabelTotInvPosiz->text(), "2");

    scansiona("CART02");
    EXPECT_EQ(ultimo(), "SEGNALAZIONE BLOCCANTE\n\nRiferimento collo \"CART02\":\n- Seriale \"NONESISTE\" presente nel "
                        "cartone ma non trovato in Ana.Ser.Mag.");
    scansiona("CART03");
    EXPECT_EQ(ultimo(), "SEGNALAZIONE BLOCCANTE\n\nIl cartone non ha nessun seriale collegato");
    scansiona("CART01");
    EXPECT_TRUE(ultimo().contains(QString::fromUtf8("già inventariato"))) << ultimo().toStdString();
    // S3 is valid by itself, but it shares CART02 with an unknown serial, so it must not have been
    // placed. The two log rows are those of CART01.
    EXPECT_EQ(a.Posto(S3), "/");
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "2");
}

TEST_F(Scanner, AFailingRecordingOfACartonKeepsNoneOfItsRows)
{
    a.Cartone("CART01", {S1, S2});
    // The second serial's register row cannot be updated.
    a.esegui("CREATE EXCEPTION SERIALE_BLOCCATO 'seriale bloccato'");
    // The trigger stops only the update of S2. S1 comes first in the carton, so the failure
    // arrives with part of the work done, and that part must be undone as well.
    a.esegui(QStringLiteral("CREATE TRIGGER NO_S2 FOR ANASERMAG BEFORE UPDATE AS BEGIN IF (NEW.CODICEBARCODE = '%1') THEN "
                            "EXCEPTION SERIALE_BLOCCATO; END")
                 .arg(S2));
    apri(ModalitaInventario::FashionConPosizionamento);
    scansiona("L2");
    scansiona("CART01");
    // Only the beginning is compared, since the rest of the message comes from the database.
    EXPECT_TRUE(ultimo().startsWith("Fallito aggiornamento Ana.Ser.Mag.:\n")) << ultimo().toStdString();
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "0");
    EXPECT_EQ(a.Posto(S1), "/");
}

TEST_F(Scanner, StandardModeRefusesAndAFailingReadIsShownAndTheWindowGoesOn)
{
    apri(ModalitaInventario::Standard);
    scansiona(S1);
    EXPECT_EQ(ultimo(), QString::fromUtf8("Modalità inventario Standard: usare l'inventario di magazzino "
                                          "(Impostazioni|Impostazioni Inventario)"));
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "0");
    f.reset();

    // Firebird does not drop a column that an index still uses, so the index goes first. Without
    // the column, the search for a carton by code fails.
    a.esegui("DROP INDEX PKLISTCOLLI_CODICE");
    a.esegui("ALTER TABLE PKLISTCOLLI DROP CODICE");
    apri(ModalitaInventario::Fashion);
    messaggi.clear();
    scansiona("SCONOSCIUTO");
    // ASSERT rather than EXPECT: without a message there would be nothing for the following lines
    // to examine.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(ultimo().startsWith("Errore interno durante il riconoscimento del barcode \"SCONOSCIUTO\":\n"))
        << ultimo().toStdString();
    EXPECT_TRUE(f->isVisible());
    messaggi.clear();
    // The column is still missing, but S1 is recognised as a serial and recorded. One failed read
    // must not block the scans that follow.
    scansiona(S1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO"), "1");
}

TEST_F(Scanner, ChangingWarehouseKeepsTheLocationAndIsSavedPerUser)
{
    apri(ModalitaInventario::FashionConPosizionamento);
    scansiona("L1");
    // The driver must exist before the button is clicked, because the click returns only after the
    // dialog has closed. An ASSERT inside the lambda leaves the lambda only, not the test.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* m = dynamic_cast<warf::TPosCartMagForm*>(&form);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption(), "Selezione magazzino");
        ASSERT_EQ(m->ComboMagazzino->count(), 2);
        EXPECT_EQ(m->ComboMagazzino->currentIndex(), 0);
        EXPECT_EQ(m->ComboMagazzino->itemText(1), "2          - Deposito");
        m->ComboMagazzino->setCurrentIndex(1);
        m->ButtonOk->click();
    });
    f->ButtonCambiaMag->click();
    EXPECT_EQ(f->LabelMagazzino->text(), "Deposito");
    EXPECT_EQ(f->Stato.Magazzino, 2);
    // The location scanned under warehouse 1 stays current after the change to warehouse 2.
    EXPECT_EQ(f->LabelPosizione->text(), "L1");
    // This is the same per-user setting that apri writes as 1, so the choice made in the dialog
    // replaces it.
    EXPECT_EQ(a.scalare("SELECT TESTO FROM TABX WHERE NOME = 'MagCorrUbicColli' AND UTENTE = :U", {{"U", a.utente}}), "2");
    EXPECT_TRUE(TInventarioFashionForm::TestoAiuto().startsWith("La procedura chiede di assegnare"));
}

} // namespace
