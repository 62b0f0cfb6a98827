/*
 * Checks the row editor of transport notes and its button bar on a real archive, comparing what
 * they show with what a save stores. A test stores a note, opens it with apri, changes rows
 * through the grid model or the in-memory table and then calls Memorizza; bar builds the buttons
 * alone. Editor and bar take a context, a data module and the note's kind before Inizializza.
 * Settings are read when the context is new, so they are written before it is built. After a
 * change the taxable total follows at once, while the totals with VAT wait for the next save.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/DistintaProva.h"

using namespace warf;

namespace {

// Fixture for the editor and the bar, which can be used apart: apri starts from a new context and
// module, while bar reuses those at hand and builds them only when there are none.
class RigheNota : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        // Editor and bar both hold raw pointers to the data module, so they go before it; the base
        // fixture's teardown comes last.
        frame.reset();
        barra.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    TFrameDDTTestoEdit& apri(bool carico)
    {
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        frame = std::make_unique<TFrameDDTTestoEdit>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->Stato = &stato;
        frame->Inizializza();
        return *frame;
    }
    TFrameDDTTestoButton& bar(bool carico)
    {
        // An existing context is kept along with the settings it has read. A test that changes
        // settings must clear slot and dm before it calls bar again.
        if (!slot) slot = contesto(utente);
        if (!dm) dm = std::make_unique<TDataModuleLert>(slot);
        barra = std::make_unique<TFrameDDTTestoButton>();
        barra->SlotContesto = slot;
        barra->ModuloDocumenti = dm.get();
        barra->ModoCarico = carico;
        barra->Inizializza();
        return *barra;
    }
    // The outgoing note of the totals: 200 at 22%, 100 at 4%, transport 20.
    qint64 notaConTotali()
    {
        // Row 1 gives 200 + 44 of VAT and row 2 gives 100 + 4: 300 taxable, 348 with VAT. The
        // transport of 20 is taxed at 4%, the lower of the two rates, and its 20.80 makes a
        // document total of 368.80.
        const qint64 id = nota(false);
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 100, 22);
        riga(false, id, 2, QStringLiteral("ART2"), QStringLiteral("Due"), 1, 100, 4);
        sql(QStringLiteral("UPDATE DDT SET SPESETRASPORTO = 20 WHERE ID = %1").arg(id));
        return id;
    }
    // The grid may leave out dataset columns, so the column is looked up by field name. A hidden
    // column gives false just like a read-only one; a test that means read-only has to check that
    // the column is there as well.
    bool editabile(int colonnaDataset, int riga = 0)
    {
        TModelloRighe* m = frame->ModelloGriglia();
        const QString nome = frame->TableTesto().field(colonnaDataset)->fieldName();
        const int c = m->columnOfField(nome);
        return c >= 0 && (m->flags(m->index(riga, c)) & Qt::ItemIsEditable);
    }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameDDTTestoEdit> frame;
    std::unique_ptr<TFrameDDTTestoButton> barra;
    TStatoEditor stato;
};

} // namespace

TEST_F(RigheNota, LoadedNoteShowsItsTotals)
{
    const QString id = QString::number(notaConTotali());
    TFrameDDTTestoEdit& f = apri(false);
    f.CaricaTesto(id);
    EXPECT_EQ(f.TableTesto().recordCount(), 2);
    EXPECT_EQ(f.LabelTotImpTitolo->text(), QStringLiteral("Tot. Imp.:"));
    EXPECT_EQ(f.LabelTotIvatoTitolo->text(), QStringLiteral("Tot. Ivato:"));
    EXPECT_EQ(f.LabelTotDocTitolo->text(), QStringLiteral("Tot. Doc.:"));
    EXPECT_EQ(f.LabelQtaTotTitolo->text(), QStringLiteral("Quantità totale doc.:"));
    EXPECT_EQ(f.LabelSerTotTitolo->text(), QStringLiteral("Totale seriali:"));
    // The transport is in neither this total nor the one with VAT; it comes in with the document
    // total, 348 + 20.80.
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("348,00"));
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("368,80"));
    EXPECT_EQ(f.LabelQtaTot->text(), QStringLiteral("3"));
    EXPECT_EQ(f.LabelSerTot->text(), QStringLiteral("0"));
    EXPECT_EQ(f.EditDataDoc->text(), QStringLiteral("01/07/2024"));
    EXPECT_EQ(f.StaticRagSoc->text(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(f.TipoCliForDoc, QStringLiteral("C"));
    EXPECT_EQ(f.CodIvaDefaultDoc, QStringLiteral("22"));
    EXPECT_EQ(f.PrimoCodIvaRighe, 22);
    EXPECT_EQ(f.SituazioneGriglia(), TDataModuleLert::SituazioneGrigliaRigheDDT);

    // A quantity typed in the grid: the amount follows and the stored totals
    // are marked to be saved again.
    TModelloRighe* m = f.ModelloGriglia();
    // Goes in as a grid edit would: 3 x 100 makes the row 300 and the taxable total 400 at once,
    // while the total with VAT shows (Memorizza) until the save.
    ASSERT_TRUE(m->setData(m->index(0, m->columnOfField(QStringLiteral("QUANTITAINCIFRE"))), QStringLiteral("3")));
    EXPECT_EQ(f.TableTesto().fieldByName(QStringLiteral("IMPORTO")).asFloat(), 300);
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("400,00"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
    EXPECT_TRUE(stato.RigheModificate);

    ASSERT_TRUE(f.Memorizza(id));
    // The save works the VAT out again: 300 + 66 and 100 + 4 make 470.
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("470,00"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 400);
}

TEST_F(RigheNota, ATrailingEmptyRowIsNotStoredAndTheChargesKeepTheirVat)
{
    const qint64 nota = notaConTotali();
    const QString id = QString::number(nota);
    // A text row without a VAT code: a group without a rate, holding nothing.
    riga(false, nota, 3, QString(), QStringLiteral("Merce resa franco destino"), 0, 0, 0);
    TFrameDDTTestoEdit& f = apri(false);
    f.CaricaTesto(id);
    // If the text row's group counted as the lowest rate, the transport would go untaxed and the
    // total would be 348 + 20 = 368,00.
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("368,80")) << "the transport taxed at the lowest rate, 4%";
    // Moves to the end first, so that the empty row is a trailing one.
    f.TableTesto().last();
    stato.CaricamentoRighe = true;
    f.NuovaRiga();   // the row a Tab out of the last price appends
    stato.CaricamentoRighe = false;
    ASSERT_TRUE(f.Memorizza(id));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("3"));
    // The empty row leaves the table in memory too, not just the stored note, and the totals stay
    // as they were after loading.
    EXPECT_EQ(f.TableTesto().recordCount(), 3);
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("368,80"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("348,00"));
}

// A kit's value stands both on its head and on its components, so one side must be left out. With
// 100 for ART1 and a kit worth 20 the taxable total is 120 in each layout: in the plant the head's
// 20 counts and the two 10s do not; without unloading 6.67 + 6.67 + 6.66 count and the head does
// not.
TEST_F(RigheNota, AKitIsCountedOnceInEveryTotal)
{
    // The rows below are written by hand and not exploded; the bill makes KIT05 an article with
    // components in the archive as well.
    sql(testing_support::SqlDistinta("KIT05", "0", 1, QStringLiteral("C1"), 1, 10));
    const QString testa7 = QStringLiteral("<**KIT05          *   **>1");
    struct Riga {
        QString codice, descrizione;
        double prezzo;
    };
    // `dopo`: the taxable total once the head's quantity went to 2 (the head
    // counts only in the plant with its price), shown before the save and
    // stored by it.
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        double dopo;
    } casi[] = {
        {"the plant with its price, its head linked to the kit",
         {{"KIT05", "Kit cinque", 20}, {"C1", "Componente", 10}, {"C3", "Componente", 10}, {"", "***", 0}},
         140},
        {"the plant with its price, its head marked",
         {{"", "***KIT05          *0  ###1", 20}, {"C1", "Componente", 10}, {"C3", "Componente", 10}, {"", "***", 0}},
         140},
        {"no unloading, the head keeping the kit's code",
         {{"KIT05", testa7, 20}, {"", "Descr C1", 6.67}, {"", "Descr C2", 6.67}, {"", "Descr C3", 6.66}, {"", "<*>", 0}},
         120},
        {"no unloading, with the components' codes",
         {{"", testa7, 20}, {"C1", "Descr C1", 6.67}, {"C2", "Descr C2", 6.67}, {"C3", "Descr C3", 6.66}, {"", "<*>", 0}},
         120},
    };
    int conto = 0;
    for (const Caso& c : casi)
        for (const bool digitate : {false, true}) {
            // The kit's rows stored, or typed into the rows after the load.
            const std::string nome = std::string(c.nome) + (digitate ? ", typed" : ", stored");
            // The qualifier is needed because the variable being declared already hides the
            // fixture's method of the same name.
            const qint64 nota = this->nota(false, QString::number(++conto));
            riga(false, nota, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 100, 22);
            int n = 1;
            // Priced rows are stored with quantity 1, the closing row with quantity 0.
            if (!digitate)
                for (const Riga& r : c.righe)
                    riga(false, nota, ++n, r.codice, r.descrizione, r.prezzo ? 1 : 0, r.prezzo, 22);
            sql(QStringLiteral("UPDATE DDT SET SPESETRASPORTO = 20 WHERE ID = %1").arg(nota));
            TFrameDDTTestoEdit& f = apri(false);
            f.CaricaTesto(QString::number(nota));
            plat::MemTable& t = f.TableTesto();
            if (digitate) {
                // The kit goes in after ART1, in the same order as in the stored variant.
                t.last();
                for (const Riga& r : c.righe) {
                    stato.CaricamentoRighe = true;
                    f.NuovaRiga();
                    stato.CaricamentoRighe = false;
                    // An empty code is left unset and not written as an empty text.
                    if (!r.codice.isEmpty()) t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(r.codice);
                    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(r.descrizione);
                    t.fieldByName(QStringLiteral("CODIVA")).setValue(22);
                    if (r.prezzo) {
                        t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(r.prezzo);
                    }
                    // The fields are set directly, without the grid, so the amount is worked out
                    // here, before the post that puts the row into the table.
                    f.CalcolaImportoRiga();
                    t.post();
                }
            } else {
                // 120 at 22% is 146,40, and the transport adds 20 + 4,40 to make 170,80. Checked
                // for stored rows alone, because after typing these labels wait for a save.
                EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("146,40")) << nome;
                EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("170,80")) << nome;
            }
            EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("120,00")) << nome;
            // Row 0 is ART1 and row 1 the kit's head. With quantity 2 the plant layouts give 100 +
            // 2 x 20 = 140; in the others the components have not changed and the total stays 120.
            t.moveTo(1);
            t.edit();
            t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
            f.CalcolaImportoRiga();
            t.post();
            const QString dopo = QString::number(int(c.dopo)) + QStringLiteral(",00");
            EXPECT_EQ(f.LabelTotImp->text(), dopo) << nome << ", before the save";
            ASSERT_TRUE(f.Memorizza(QString::number(nota))) << nome;
            // The stored total has to equal the one shown before the save, so both sums must leave
            // out the same rows.
            EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(nota)), c.dopo)
                << nome;
            EXPECT_EQ(f.LabelTotImp->text(), dopo) << nome;
        }
}

TEST_F(RigheNota, DeletingARowLowersTheShownTotalOnce)
{
    const QString id = QString::number(notaConTotali());
    TFrameDDTTestoEdit& f = apri(false);
    f.CaricaTesto(id);
    f.TableTesto().moveTo(0);
    // The return value is the amount of the removed row, 200. The total goes from 300 to 100;
    // taking the amount off a second time would show a negative one.
    EXPECT_DOUBLE_EQ(f.EliminaRigaCorrente(), 200);
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("(Memorizza)"));
    // The remaining row was number 2 and is now number 1: a deletion renumbers the rows and leaves
    // no gap.
    EXPECT_EQ(f.TableTesto().fieldByName(QStringLiteral("NRIGA")).asInteger(), 1);
}

// The second code column takes three forms: read-only on the incoming note, hidden on the outgoing
// one, and editable there once CodArt2TestoDDT is on.
TEST_F(RigheNota, SecondCodeColumnFollowsKindAndSetting)
{
    const qint64 carico = nota(true);
    riga(true, carico, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    const qint64 uscita = nota(false);
    riga(false, uscita, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);

    {
        TFrameDDTTestoEdit& f = apri(true);
        f.CaricaTesto(QString::number(carico));
        EXPECT_EQ(f.SecondoCodice(), TSecondoCodice::SolaLettura) << "incoming: shown read-only";
        EXPECT_GE(f.ModelloGriglia()->columnOfField(QStringLiteral("CODICEARTICOLOCLIFOR")), 0);
        // The column was found just above, so false means read-only here and not hidden.
        EXPECT_FALSE(editabile(f.TableTesto().fieldIndex(QStringLiteral("CODICEARTICOLOCLIFOR"))));
        EXPECT_TRUE(editabile(f.TableTesto().fieldIndex(QStringLiteral("DESCRIZIONE"))));
        EXPECT_TRUE(f.EditCodice2Articolo->isHidden());
        EXPECT_EQ(f.SituazioneGriglia(), TDataModuleLert::SituazioneGrigliaRigheDDTCar);
        EXPECT_EQ(f.TableTesto().fieldIndex(QStringLiteral("GRUPPO")), -1) << "outgoing-only columns";
        EXPECT_EQ(f.TableTesto().fieldIndex(QStringLiteral("NCOLLI")), -1) << "packages only with IncludiColliDDT";
    }
    {
        TFrameDDTTestoEdit& f = apri(false);
        f.CaricaTesto(QString::number(uscita));
        EXPECT_EQ(f.SecondoCodice(), TSecondoCodice::Nascosto);
        EXPECT_EQ(f.ModelloGriglia()->columnOfField(QStringLiteral("CODICEARTICOLOCLIFOR")), -1);
        // A hidden second code is stored empty.
        f.TableTesto().edit();
        // The field is still in the dataset although the grid hides it, so a value can get into
        // it; the save must not store that value.
        f.TableTesto().fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).setValue(QStringLiteral("X"));
        ASSERT_TRUE(f.Memorizza(QString::number(uscita)));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEARTICOLOCLIFOR IS NOT NULL")),
                  QStringLiteral("0"));
    }
    // Written between two calls of apri: the next one builds a new context and so sees them.
    impostazione(QStringLiteral("CodArt2TestoDDT"), QStringLiteral("1"));
    impostazione(QStringLiteral("IncludiColliDDT"), QStringLiteral("1"));
    {
        TFrameDDTTestoEdit& f = apri(false);
        f.CaricaTesto(QString::number(uscita));
        EXPECT_EQ(f.SecondoCodice(), TSecondoCodice::Modificabile);
        EXPECT_TRUE(editabile(f.TableTesto().fieldIndex(QStringLiteral("CODICEARTICOLOCLIFOR"))));
        EXPECT_FALSE(f.EditCodice2Articolo->isHidden());
        EXPECT_GE(f.TableTesto().fieldIndex(QStringLiteral("NCOLLI")), 0);
        EXPECT_GE(f.TableTesto().fieldIndex(QStringLiteral("GRUPPO")), 0);
        QTableView grid;
        f.PersonalizzaGridTesto(grid);
        TModelloRighe* m = f.ModelloGriglia();
        // The titles are read from the model, not from the view, once PersonalizzaGridTesto has
        // run.
        EXPECT_EQ(m->headerData(m->columnOfField(QStringLiteral("CODICEARTICOLOCLIFOR")), Qt::Horizontal).toString(),
                  QStringLiteral("Cod. Art. Cli./For."));
        EXPECT_EQ(m->headerData(m->columnOfField(QStringLiteral("NCOLLI")), Qt::Horizontal).toString(),
                  QStringLiteral("N° Colli"));
    }
}

TEST_F(RigheNota, FailedSaveShowsOneMessageAndKeepsTheRows)
{
    // Gives the test a state folder of its own, in which the failed save leaves errore.sql.
    testing_support::TempStateHome statoUtente;
    const qint64 id = nota(false);
    for (int n = 1; n <= 4; ++n) riga(false, id, n, QStringLiteral("A%1").arg(n), QStringLiteral("R"), 1, 1);
    sql(QStringLiteral("CREATE EXCEPTION E_RIGA 'riga rifiutata'"));
    // Refuses a single article code on insert, so the save fails in the engine and the message has
    // to carry the engine's own text.
    sql(QStringLiteral("CREATE TRIGGER T_RIGA FOR RIGHEDDT BEFORE INSERT AS BEGIN "
                       "IF (NEW.CODICEARTICOLO = 'NO') THEN EXCEPTION E_RIGA; END"));
    TFrameDDTTestoEdit& f = apri(false);
    f.CaricaTesto(QString::number(id));
    // The refused row is the last of four. All four must still be found in memory and in the
    // archive, so a save that fails on one row must not cost the note the others.
    f.TableTesto().moveTo(3);
    f.TableTesto().edit();
    f.TableTesto().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("NO"));
    // Created after the load, so just the messages of the save are counted.
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f.Memorizza(QString::number(id)));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.shown()[0].text.startsWith(QStringLiteral("Errore interno durante il salvataggio del testo")));
    EXPECT_TRUE(msg.shown()[0].text.contains(QStringLiteral("riga rifiutata"))) << "with the engine's text";
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    EXPECT_EQ(f.TableTesto().recordCount(), 4);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("4"));
    EXPECT_TRUE(QFile::exists(statoUtente.file(QStringLiteral("errore.sql"))));
}

TEST_F(RigheNota, ExemptNoteWithoutExemptionCodeStopsLoading)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    // The note is marked as exempt while no exemption code has been put among the settings.
    sql(QStringLiteral("UPDATE DDT SET GENERARENOTEESENZIONE = '1' WHERE ID = %1").arg(id));
    TFrameDDTTestoEdit& f = apri(false);
    // Must exist before the load, since that is where the message appears.
    plat::ScriptedMessages msg;
    f.CaricaTesto(QString::number(id));
    EXPECT_TRUE(msg.contains(QStringLiteral("Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. "
                                            "IVA esenzione nelle impostazioni")));
    // One row is stored, so 0 means that the loading stopped and not that the note was empty.
    EXPECT_EQ(f.TableTesto().recordCount(), 0);
}

TEST_F(RigheNota, ButtonBarByKind)
{
    struct Caso {
        bool carico;
        bool cod2, ubicazione;
    } casi[] = {{true, true, true}, {false, false, false}};
    for (const Caso& c : casi) {
        TFrameDDTTestoButton& b = bar(c.carico);
        // The bar is not shown on screen, so isVisible would be false for all its buttons;
        // isHidden tells whether the button itself was hidden.
        EXPECT_EQ(!b.ButtonCod2Seriale->isHidden(), c.cod2);
        EXPECT_EQ(b.ButtonCod2Seriale->text(), QStringLiteral("COD2 e SERIALE"));
        EXPECT_EQ(!b.ButtonUbicazione->isHidden(), c.ubicazione);
        EXPECT_TRUE(b.ButtonAcqLavorazioni->isHidden());
        EXPECT_EQ(b.ButtonDuplica->text(), QStringLiteral("&Duplica"));
        EXPECT_EQ(b.ButtonNuovo->text(), QStringLiteral("&Nuova Riga"));
        EXPECT_EQ(b.ButtonAzzera->text(), QStringLiteral("Azzera &Tutto"));
    }
    impostazione(QStringLiteral("GestioneUbicazioni"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaAcqLavDDT"), QStringLiteral("1"));
    // bar keeps a context and a module it finds, so both are cleared, and the old bar goes before
    // the module it points to.
    barra.reset();
    dm.reset();   // settings are read on a fresh context
    slot = nullptr;
    TFrameDDTTestoButton& b = bar(false);
    EXPECT_EQ(b.ButtonDuplica->text(), QStringLiteral("&Duplica / Splitta"));
    EXPECT_FALSE(b.ButtonAcqLavorazioni->isHidden());

    b.AbilitaControlli(false);
    EXPECT_FALSE(b.ButtonElimina->isEnabled());
    // Called while the controls are disabled: read-only mode has to give Chiudi back, so that the
    // rows can be closed, and leave ButtonNuovo off.
    b.ControlliSolaLettura(false, false);
    EXPECT_TRUE(b.ButtonChiudi->isEnabled()) << "Chiudi stays enabled for read-only rows";
    EXPECT_FALSE(b.ButtonNuovo->isEnabled());
}

TEST_F(RigheNota, DeleteLockAndHelpTexts)
{
    TFrameDDTTestoButton& b = bar(false);
    EXPECT_FALSE(b.LucchettoChiuso()) << "open at start";
    // Clicking the open padlock closes the lock and hides that button. A click on the closed one
    // changes nothing; in this test ImpostaLucchetto(true) is what opens it again.
    b.ButtonEliminaUnLock->click();
    EXPECT_TRUE(b.LucchettoChiuso());
    EXPECT_TRUE(b.ButtonEliminaUnLock->isHidden());
    b.ButtonEliminaLock->click();
    EXPECT_TRUE(b.LucchettoChiuso()) << "the closed padlock cannot be clicked open";
    b.ImpostaLucchetto(true);
    EXPECT_FALSE(b.LucchettoChiuso());

    plat::ScriptedMessages msg;
    b.ButtonEliminaHelp->click();
    b.ButtonBarcodeFileHelp->click();
    ASSERT_EQ(msg.shown().size(), 2u);
    // The lines of the help text are parted by a carriage return alone, so the split is on that
    // character. A blank line counts as an element of its own, as at index 2.
    const QStringList lucchetto = msg.shown()[0].text.split(QLatin1Char('\r'));
    ASSERT_EQ(lucchetto.size(), 11);
    EXPECT_EQ(lucchetto[0], QStringLiteral("Quando il lucchetto è aperto avviene ELIMINA NORMALE"));
    EXPECT_EQ(lucchetto[2], QString());
    EXPECT_EQ(lucchetto[10], QStringLiteral("Una volta che il lucchetto è stato forzato da aperto a chiuso l'unico modo per "
                                            "tornare ad aprirlo (se ammesso) è chiudere e riaprire il testo."));
    const QStringList file = msg.shown()[1].text.split(QLatin1Char('\r'));
    ASSERT_EQ(file.size(), 10);
    EXPECT_EQ(file[0], QStringLiteral("Il file da importare deve essere un csv con il tracciato che dipende dal parametro "
                                      "\"Tipo acquisizione file massivo barcode seriali\" (Inizializzazioni)"));
    EXPECT_EQ(file[9], QStringLiteral("   2 - Seriale cartone"));
    EXPECT_EQ(msg.shown()[1].type, plat::MsgType::Information);

    b.SegnalaOccupatoDaAltroUtente(true);
    EXPECT_TRUE(b.OccupatoDaAltroUtente());
}
