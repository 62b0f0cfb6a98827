// The serial commands of the supplier-order rows on a temporary archive:
// "Crea seriali 23" (the split, the visit, the rows without quantity, the
// refusals, the store that commits rows and register together, the print
// kinds and the outputs), the serial look-up and consultation, the virtual
// serials, the scans of the barcode mode and the barcode file import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/StampaEticBarcode.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "picking/seriali/RegistraSeriali.h"
#include "picking/seriali/tests/SerialiProva.h"
#include "platform/data/MemTable.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

using S = StampaSeriali23;

// Drives the serial commands of the supplier-order rows with the dialog, the printing and the file
// choices replaced by callbacks. A test writes its rows with `riga`, opens the editor on them with
// `righe`, and runs a command object from `comandi`, or types into the barcode box with
// `scansiona`. The outcome is read from three sides: `elenco` for the rows in memory, `archivio`
// for the stored rows and `registro` for the serial register. The first two share one text format,
// and the register is sorted like the serials of the stored rows, so they can be compared
// directly.
class SerialiRigheOrdFTest : public testing_support::SerialiOrdFProva {
protected:
    void TearDown() override
    {
        // The search test registers an opener that holds references to its own local variables.
        // The registration does not belong to the fixture, so it is emptied here before it can be
        // called after they are gone.
        RegistraApertura(Finestre::CercaSeriali, {});
        SerialiOrdFProva::TearDown();
    }
    // Opens the order as user `chi` on its text page. The rows have to be in the archive by then,
    // because later inserts would not be in the editor's memory.
    TOrdFForm& righe(int chi = 0)
    {
        TOrdFForm& f = finestra(chi);
        // EXPECT and not ASSERT: a fatal assertion needs a function that returns void, and this
        // one returns the form.
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
        return f;
    }
    void riga(int nriga, const QString& codice, const QString& quantita, const QString& seriale = QString(),
              const QString& estensione = QString(), const QString& cartone = QString())
    {
        // The price is fixed at 2 and the amount follows, so quantity 4 gives 8, while an empty
        // quantity leaves both NULL. `cartone` fills the carton's serial and its code alike. The
        // text values go in together in one call, so a percent sign in one of them is not taken
        // for a placeholder.
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                           "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, SERIALE, SERIALECARTONE, CODICECARTONE) "
                           "VALUES (%1, %2, %3, %4, 'Riga', %5, 2, 2 * %5, %6, %7, %7)")
                .arg(id)
                .arg(nriga)
                .arg(t(codice), t(estensione), quantita.isEmpty() ? QStringLiteral("NULL") : quantita, t(seriale),
                     t(cartone)));
    }
    // Empty text becomes NULL, which is how a row without article, extension or serial is written.
    static QString t(const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "'" + v + "'"; }
    static void vaiA(TOrdFForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        // The empty body is intended: the loop stops with the wanted row current, or past the end
        // when no row has that number.
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    // "NRIGA CODE/EXTENSION QUANTITY SERIAL" of the in-memory rows.
    static QStringList elenco(TOrdFForm& f) { return testing_support::ElencoRigheSeriali(f.FrameOrdFTestoEdit1->Righe()); }
    // The same of the stored rows.
    QStringList archivio()
    {
        // Each COALESCE keeps a NULL field from blanking its whole row, the cast drops the
        // decimals and TRIM the blanks of missing fields at the end. A row 1 of ALFA with quantity
        // 1 and no serial reads "1 ALFA/ 1", and a text row 2 reads "2 /".
        return val(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT TRIM(NRIGA || ' ' || COALESCE(CODICEARTICOLO, '') || "
                                  "'/' || COALESCE(ESTENSIONECODICE, '') || ' ' || COALESCE(CAST(CAST(QUANTITAINCIFRE AS "
                                  "INTEGER) AS VARCHAR(10)), '') || ' ' || COALESCE(SERIALE, '')) AS R FROM RIGHEORDF "
                                  "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id))
            .split('|');
    }
    // The serials of the register, sorted.
    QStringList registro()
    {
        const QString v = val(QStringLiteral("SELECT LIST(CODICEBARCODE, '|') FROM (SELECT CODICEBARCODE FROM ANASERMAG "
                                             "ORDER BY CODICEBARCODE)"));
        // Splitting an empty string gives a list with one empty element, so an empty register is
        // returned as an empty list explicitly.
        return v.isEmpty() ? QStringList() : v.split('|');
    }
    // Sorted by serial and not by row, to match the order of `registro`.
    QStringList serialiArchivio()
    {
        const QString v = val(QStringLiteral("SELECT LIST(SERIALE, '|') FROM (SELECT SERIALE FROM RIGHEORDF WHERE "
                                             "CODICEDOCUMENTO = %1 AND SERIALE IS NOT NULL ORDER BY SERIALE)")
                                  .arg(id));
        return v.isEmpty() ? QStringList() : v.split('|');
    }
    // The commands with the dialog answered by `scegli`.
    TSerialiRigheOrdF comandi(TOrdFForm& f, std::function<void(TCreaSeriali23Form&)> scegli = {})
    {
        TSerialiRigheOrdF s(f, *f.FrameOrdFTestoEdit1, *f.FrameOrdFTestoButton1);
        // `scegli` is copied into the callback because the command object outlives this call. The
        // counter rises even when no answer was given, which then counts as a cancelled dialog;
        // otherwise the command goes on if the answer closed it with OK.
        s.MostraDialogo = [this, scegli](plat::Form& w) {
            auto& d = dynamic_cast<TCreaSeriali23Form&>(w);
            ++dialoghi;
            if (!scegli) return false;
            scegli(d);
            return d.modalResult() == plat::mrOk;
        };
        // Stands in for the printing: it notes how many labels the run holds and reports success.
        s.Uscita = [this](TStampaEticBarcode& st, const TSceltaSeriali23&, QString&) {
            uscite.push_back(st.Etichette.size());
            return true;
        };
        return s;
    }
    static void scansiona(TOrdFForm& f, const QString& testo)
    {
        QLineEdit* box = f.FrameOrdFTestoButton1->EditBarcode;
        box->setText(testo);
        // The Return key ends a scan, as a reader in keyboard mode would. The event is delivered
        // synchronously, so the rows are already updated on return and the event can live on the
        // stack.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &invio);
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }

    // Dialogs shown by the command objects; a refusal that comes before the dialog leaves it
    // unchanged.
    int dialoghi = 0;
    // One entry per output, holding its number of labels.
    std::vector<size_t> uscite;
    QTemporaryDir dir;
};

} // namespace

// ---------------------------------------------------------------- Crea seriali 23

TEST_F(SerialiRigheOrdFTest, CurrentRowIsSplitIntoUnitsEachWithItsSerialStoredWithTheRegister)
{
    riga(1, "ALFA", "1");
    // The row to split lies between two others, so the test also sees that the row before it stays
    // and the one after it moves.
    riga(2, "GIACCA", "4", QString(), "BLU");
    riga(3, "BETA", "2");
    TOrdFForm& f = righe();
    vaiA(f, 2);
    comandi(f, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); }).CreaSeriali23();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    const QStringList e = elenco(f);
    // 1 + 4 + 1 rows. The check is fatal because the lines below index into the list.
    ASSERT_EQ(e.size(), 6);
    EXPECT_EQ(e[0], "1 ALFA/ 1");
    // GIACCA moves from row 2 to rows 2 to 5 with quantity 1 each, and its serials begin with code
    // and extension joined. BETA goes from row 3 to row 6.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(e[i].startsWith(QStringLiteral("%1 GIACCA/BLU 1 GIACCABLU").arg(i + 1))) << e[i].toStdString();
    EXPECT_EQ(e[5], "6 BETA/ 2");
    // Stored with the register in one commit; four distinct serials.
    EXPECT_EQ(archivio(), e);
    EXPECT_FALSE(f.Stato.RigheModificate);
    // The register holds the serials of the stored rows, none missing and none left over.
    EXPECT_EQ(registro(), serialiArchivio());
    EXPECT_EQ(registro().size(), 4);
    // The call returns how many entries it removed, so zero means that the four serials differ.
    EXPECT_EQ(registro().removeDuplicates(), 0);
    // "&Annulla" afterwards leaves them agreeing.
    messaggi.answer(plat::mrYes);
    f.AnnullaRigheClick();
    EXPECT_EQ(elenco(f), e);
    EXPECT_EQ(registro(), serialiArchivio());
}

TEST_F(SerialiRigheOrdFTest, TheLastRowIsSplitTooAndReadOnlyRowsAreRefused)
{
    riga(1, "ALFA", "3");
    TOrdFForm& f = righe();
    comandi(f, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); }).CreaSeriali23();
    QStringList e = elenco(f);
    // Keeps number, article and quantity and drops the serial, whose text is not the point here.
    for (QString& r : e) r = r.section(' ', 0, 2);
    EXPECT_EQ(e, (QStringList{"1 ALFA/ 1", "2 ALFA/ 1", "3 ALFA/ 1"})) << testi();
    EXPECT_EQ(registro(), serialiArchivio());
    EXPECT_EQ(registro().size(), 3);
    // A profile above 100 reads the rows only (the lock is free).
    f.close();
    TOrdFForm& r = righe(utenteRistretto);
    ASSERT_TRUE(r.TestoSolaLettura());
    messaggi.clear();
    comandi(r, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); }).CreaSeriali23();
    EXPECT_EQ(messaggi.texts(), QStringList{"Testo in sola lettura"});
    // Still the one dialog of the first run: the read-only refusal comes before it is shown.
    EXPECT_EQ(dialoghi, 1);
}

TEST_F(SerialiRigheOrdFTest, AFailedStoreTakesBackTheSerialsAndTheRows)
{
    riga(1, "GIACCA", "3", QString(), "BLU");
    sql("CREATE EXCEPTION E_PROVA_SERIALI 'righe rifiutate'");
    // Just the rows that carry a serial are refused, so the store fails at the point where the new
    // serials reach the archive. The row inserted above has none and came before the trigger.
    sql("CREATE TRIGGER T_PROVA_SERIALI FOR RIGHEORDF BEFORE INSERT AS BEGIN IF (NEW.SERIALE IS NOT NULL) THEN "
        "EXCEPTION E_PROVA_SERIALI; END");
    TOrdFForm& f = righe();
    comandi(f, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); }).CreaSeriali23();
    EXPECT_EQ(messaggi.find("righe rifiutate"), 0) << testi();
    // The split into three is gone from memory too: one row, with its quantity of 3 and no serial.
    EXPECT_EQ(elenco(f), QStringList{"1 GIACCA/BLU 3"});
    EXPECT_EQ(archivio(), QStringList{"1 GIACCA/BLU 3"});
    EXPECT_TRUE(registro().isEmpty());
    // Rows in memory and in the archive agree again, so nothing is left to save.
    EXPECT_FALSE(f.Stato.RigheModificate);
}

TEST_F(SerialiRigheOrdFTest, AllRowsDeleteTheRowsWithoutQuantityOrGiveThemOne)
{
    // Both answers run on the same four rows: BETA lacks the quantity, and row 3 has neither
    // article nor quantity.
    for (int elimina : {1, 0}) {
        SCOPED_TRACE(elimina);
        sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        riga(1, "ALFA", "1");
        riga(2, "BETA", "");
        riga(3, "", "");
        riga(4, "GAMMA", "1");
        TOrdFForm& f = righe();
        messaggi.answer(plat::mrYes);
        comandi(f, [elimina](TCreaSeriali23Form& d) {
            // Button 1 of this group makes the run cover the whole order instead of the current
            // row.
            d.RadioTipoGenerazione->button(1)->click();
            d.RadioRigheNoQta->button(elimina ? 0 : 1)->click();
            d.ButtonGeneraClick(AzioneSeriali23::Genera);
        }).CreaSeriali23();
        QStringList e = elenco(f);
        for (QString& r : e) r = r.section(' ', 0, 2);
        // Deleting removes BETA and renumbers what follows, so GAMMA becomes row 3 and two serials
        // result. Giving a quantity keeps BETA with 1 and makes three. The row without article
        // stays in both cases and gets no serial.
        EXPECT_EQ(e, elimina ? QStringList({"1 ALFA/ 1", "2 /", "3 GAMMA/ 1"})
                             : QStringList({"1 ALFA/ 1", "2 BETA/ 1", "3 /", "4 GAMMA/ 1"}));
        EXPECT_EQ(registro().size(), elimina ? 2 : 3);
        EXPECT_EQ(registro(), serialiArchivio());
        f.close();
        // The register is not tied to the order's rows, so it is emptied by hand; otherwise the
        // second pass would count the serials of the first.
        sql("DELETE FROM ANASERMAG");
    }
}

TEST_F(SerialiRigheOrdFTest, RefusalsEndTheCommand)
{
    riga(1, "ALFA", "3", "S1");
    riga(2, "BETA", "");
    riga(3, "", "1");
    TOrdFForm& f = righe();
    auto s = comandi(f, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); });
    // Row 1 already has a serial with quantity 3, yet rows 2 and 3 report their own defect: the
    // checks of the current row come before the one over the rows.
    vaiA(f, 2);
    s.CreaSeriali23();
    vaiA(f, 3);
    s.CreaSeriali23();
    vaiA(f, 1);
    s.CreaSeriali23();
    EXPECT_EQ(messaggi.texts(), (QStringList{QString::fromUtf8("La riga corrente non ha la quantità"),
                                             "La riga corrente non ha il codice articolo",
                                             QString::fromUtf8("Attenzione: sono state rilevate righe con quantità "
                                                               "maggiore di 1 e seriale assegnato")}));
    EXPECT_EQ(dialoghi, 0);
    // A refusal of the generator (type 0, article not in the register).
    f.close();
    sql("UPDATE TABX SET TESTO = 'Standard1' WHERE NOME = 'CompSeriali'");
    // Removes the three earlier causes of refusal that concern ALFA, so that the generator itself
    // is reached and the message comes from it.
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = NULL, QUANTITAINCIFRE = 1 WHERE CODICEDOCUMENTO = %1").arg(id));
    TOrdFForm& g = righe();
    messaggi.clear();
    comandi(g, [](TCreaSeriali23Form& d) { d.ButtonGeneraClick(AzioneSeriali23::Genera); }).CreaSeriali23();
    EXPECT_EQ(messaggi.texts(), QStringList{"Il seriale \"\" composto a partire dall'articolo ALFA () non rispetta i "
                                            "23 caratteri"});
    EXPECT_TRUE(registro().isEmpty());
}

TEST_F(SerialiRigheOrdFTest, PrintKindsAndOutputs)
{
    // Serials A, B and D are in carton C1, C is in C2, and E is loose. C2 stands between two runs
    // of C1.
    const std::vector<TRigaEtichette23> r{{"A", "C1", "K1"}, {"B", "C1", "K1"}, {"C", "C2", "K2"}, {"D", "C1", "K1"}, {"E", "", ""}};
    using E = TEtichettaSeriale23;
    // A carton label is made whenever the carton differs from that of the row before, so C1
    // appears again ahead of D. E has no carton and is left out.
    EXPECT_EQ(EtichetteRighe23(r, S::CartoniEMerce).Etichette,
              (std::vector<E>{{true, "C1", "K1"}, {false, "A", ""}, {false, "B", ""}, {true, "C2", "K2"}, {false, "C", ""},
                              {true, "C1", "K1"}, {false, "D", ""}}));
    // Each carton is listed once here, although C1 occurs in two separate runs.
    EXPECT_EQ(EtichetteRighe23(r, S::Cartoni).Esportati, (QStringList{"C1", "C2"}));
    // The goods list takes every serial, the loose one included; the loose-goods kind below keeps
    // E alone.
    EXPECT_EQ(EtichetteRighe23(r, S::Merce).Esportati, (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(EtichetteRighe23(r, S::MerceSfusa).Esportati, QStringList{"E"});

    // "Genera e stampa" of the current row: one goods label per serial.
    riga(1, "ALFA", "2");
    TOrdFForm& f = righe();
    const auto genera = [](TCreaSeriali23Form& d) {
        // The name has to be among the entries first: selecting a text that a non-editable combo
        // box does not hold changes nothing.
        d.ComboStampante->addItem("Nessuna,x,y");
        d.ComboStampante->setCurrentText("Nessuna,x,y");
        d.ButtonGeneraClick(AzioneSeriali23::GeneraEStampa);
    };
    comandi(f, genera).CreaSeriali23();
    // One output with two labels, one for each unit of the split row.
    EXPECT_EQ(uscite, std::vector<size_t>{2}) << testi();
    // Thermal on a queue that takes no raw scripts.
    uscite.clear();
    comandi(f, [](TCreaSeriali23Form& d) {
        d.ComboStampante->addItem("Nessuna,x,y");
        d.ComboStampante->setCurrentText("Nessuna,x,y");
        d.CheckStampaSuTermica->click();
        d.RadioTipoGenerazione->button(1)->click();
        d.ButtonStampaClick(AzioneSeriali23::Stampa);
    }).CreaSeriali23();
    EXPECT_EQ(messaggi.texts(), QStringList{"La stampante corrente non supporta i caratteri Escape"}) << testi();
    // The refusal comes before the output callback, so no labels were handed over.
    EXPECT_TRUE(uscite.empty());
    // The export: a cancelled file choice says nothing; a file of the two.
    messaggi.clear();
    auto s = comandi(f, [](TCreaSeriali23Form& d) {
        d.RadioTipoGenerazione->button(1)->click();
        d.ButtonExportClick();
    });
    // An empty path stands for a cancelled choice.
    s.ScegliFileExport = [] { return QString(); };
    s.CreaSeriali23();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    s.ScegliFileExport = [this] { return dir.filePath("lista.csv"); };
    s.CreaSeriali23();
    EXPECT_EQ(messaggi.texts(), QStringList{"Export effettuato"});
    // The choice was lista.csv, but the export is read from lista.txt: the extension is replaced.
    QFile file(dir.filePath("lista.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for each of the two serials generated earlier.
    EXPECT_EQ(file.readAll().count("\r\n"), 2);
}

// ---------------------------------------------------------------- search, consultation, virtual serials

TEST_F(SerialiRigheOrdFTest, SearchTakesOnlyTheRowsArticleAndConsultationNeedsASerial)
{
    articolo("ALTRO", "");
    riga(1, "ALFA", "1");
    riga(2, "", "1");
    QString articoloScelto = "ALTRO";
    QVariantMap richiesta;
    // Plays the search window: it keeps what was asked and answers with the same article and
    // serial each time. The count comes before the lookup because the index operator would add the
    // missing key to the request.
    RegistraApertura(Finestre::CercaSeriali, [&](TRichiestaApertura& r) {
        richiesta = {{"Codice", r.Codice}, {"Magazzino", r.Magazzino}, {"Seriale", r.Valori.count("Seriale") ? r.Valori["Seriale"] : QVariant()}};
        r.Scelto = true;
        r.Valori["Articolo"] = articoloScelto;
        r.Valori["Seriale"] = QStringLiteral("SX1");
    });
    TOrdFForm& f = righe();
    TSerialiRigheOrdF s = comandi(f);
    vaiA(f, 1);
    s.ConsultaSeriale();
    // Row 1 is ALFA and the answer is ALTRO, so the choice is refused and the row stays as it was.
    s.CercaSeriale();
    EXPECT_EQ(messaggi.texts(), (QStringList{"La riga corrente non ha un seriale assegnato",
                                             "È possibile selezionare solo seriali relativi all'articolo \"ALFA\" "
                                             "della riga corrente"}));
    EXPECT_EQ(richiesta["Codice"].toString(), "ALFA");
    EXPECT_EQ(richiesta["Magazzino"].toString(), "1");
    // A row without article accepts the choice and takes over both article and serial.
    vaiA(f, 2);
    messaggi.clear();
    s.CercaSeriale();
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    // The search may leave the row in edit; posting it completes the change before the rows are
    // listed.
    if (t.isEditing()) t.post();
    EXPECT_EQ(elenco(f)[1], "2 ALTRO/ 1 SX1") << testi();
    s.ConsultaSeriale();
    // Consultation goes through the same registered window, this time with the row's serial in the
    // request.
    EXPECT_EQ(richiesta["Seriale"].toString(), "SX1");
}

TEST_F(SerialiRigheOrdFTest, VirtualSerialsExpandTheRowsByTheBarcodeKind)
{
    articolo("ALFA", "");
    articolo("BETA", "M");
    riga(1, "ALFA", "3");
    riga(2, "", "");
    riga(3, "BETA", "2", QString(), "M");
    for (const char* tipo : {"BAG", "EAN"}) {
        SCOPED_TRACE(tipo);
        // The setting is replaced and not added, so that the second pass does not find two values.
        sql("DELETE FROM TABX WHERE NOME = 'TipoBarcode'");
        impostazione("TipoBarcode", tipo);
        TOrdFForm& f = righe();
        messaggi.answer(plat::mrYes);
        comandi(f).SerialiVirtuali();
        QStringList e = elenco(f);
        for (QString& r : e) r = r.section(' ', 0, 2);
        if (QLatin1String(tipo) == QLatin1String("BAG"))
            EXPECT_EQ(e, (QStringList{"1 /", "2 ALFA/ 1", "3 ALFA/ 1", "4 ALFA/ 1", "5 BETA/M 1", "6 BETA/M 1"}));
        else
            EXPECT_EQ(e, (QStringList{"1 ALFA/ 3", "2 /", "3 BETA/M 1", "4 BETA/M 1"}));
        // Unlike the creation of serials, the expansion stays in memory and waits to be saved.
        EXPECT_TRUE(f.Stato.RigheModificate);
        // Dropping the flag lets the form close without saving, so the second pass starts again
        // from the three stored rows.
        f.Stato.RigheModificate = false;
        f.close();
    }
    // Read-only rows.
    TOrdFForm& g = righe();
    TOrdFForm& h = righe(secondoUtente);
    ASSERT_TRUE(h.TestoSolaLettura());
    messaggi.clear();
    comandi(h).SerialiVirtuali();
    comandi(h).ButtonBarcodeClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Testo in sola lettura", "Testo in sola lettura"}));
    Q_UNUSED(g);
}

// ---------------------------------------------------------------- scans and file

TEST_F(SerialiRigheOrdFTest, ArticleScans)
{
    impostazione("DeduciEstensioneBarcode", "1");
    articolo("ABCDEFGHIJ", "GHI");
    TOrdFForm& f = righe();
    f.show();
    // Turns the barcode mode on, which shows the box and the file button and disables the
    // duplicate button; the same click turns it off at the end.
    f.FrameOrdFTestoButton1->ButtonBarcode->click();
    ASSERT_FALSE(f.FrameOrdFTestoButton1->EditBarcode->isHidden());
    EXPECT_FALSE(f.FrameOrdFTestoButton1->ButtonBarcodeFile->isHidden());
    EXPECT_FALSE(f.FrameOrdFTestoButton1->ButtonDuplica->isEnabled());
    scansiona(f, "ABCDEFGHIJ");
    EXPECT_EQ(elenco(f), QStringList{"1 ABCDEFGHIJ/GHI 1"}) << testi();
    // One answer for each repeated scan. An article already in the rows is added to its row, so 1
    // + 1 + 1 makes 3 in a single row.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    scansiona(f, "ABCDEFGHIJ");
    scansiona(f, "ABCDEFGHIJ");
    EXPECT_EQ(elenco(f), QStringList{"1 ABCDEFGHIJ/GHI 3"}) << testi();
    messaggi.clear();
    scansiona(f, "XYZ");
    EXPECT_EQ(messaggi.texts(), QStringList{"Codice: \"XYZ\"\nEstensione: \"\"\n\nArticolo non presente in anagrafica"});
    // The box is emptied after a refused scan too, ready for the next one.
    EXPECT_TRUE(f.FrameOrdFTestoButton1->EditBarcode->text().isEmpty());
    f.FrameOrdFTestoButton1->ButtonBarcode->click();
    EXPECT_TRUE(f.FrameOrdFTestoButton1->EditBarcode->isHidden());
    EXPECT_TRUE(f.FrameOrdFTestoButton1->ButtonDuplica->isEnabled());
}

TEST_F(SerialiRigheOrdFTest, SerialScansAndTheBarcodeFile)
{
    sql("UPDATE TABX SET TESTO = 'Standard1' WHERE NOME = 'CompSeriali'");
    TOrdFForm& f = righe();
    f.ModuloDocumenti()->ModelloPersonalizzazioni = QStringLiteral("KELV2012");
    f.show();
    f.FrameOrdFTestoButton1->ButtonBarcode->click();
    // 22 digits, a length this mode refuses before looking for an article.
    scansiona(f, "1234567890123456789012");
    EXPECT_EQ(messaggi.texts(), QStringList{"Lunghezza barcode 1234567890123456789012 non valida"});
    // The file stops at its first line that cannot be decoded (empty lines
    // and what follows ";" are passed over).
    const QString p = dir.filePath("barcode.txt");
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\nQQQQQQQQQQQQQQQQQQQQQQQ;collo 1\nRRR\n");
    // Closing writes the buffered text out, so the import finds the complete file.
    file.close();
    TSerialiRigheOrdF s = comandi(f);
    s.ScegliFileImport = [&] { return p; };
    messaggi.clear();
    s.ButtonBarcodeFileClick();
    // The code is quoted without the text after the semicolon, and the single message shows that
    // RRR was not reached.
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore nell'import del barcode QQQQQQQQQQQQQQQQQQQQQQQ. Termino esecuzione "
                                            "import, prima di ripetere l'import premere Azzera tutto"});
    EXPECT_TRUE(elenco(f).isEmpty());
    messaggi.clear();
    s.ButtonBarcodeFileHelpClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Il pulsante FILE consente di creare un ordine a partire da una lista di barcode colli\r"});
}
