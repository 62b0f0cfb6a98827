// The storage locations register: a location is the pair warehouse and
// code; creating, completing, cancelling, locking and deleting name both;
// the label print covers a range of codes of every warehouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "framework/db/Schema.h"
#include "framework/print/StZynStampa.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/locations/PosizioniForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TNPosizioniForm;
using warf::TPosizioniForm;
using warf::TPosizioniRangeForm;

namespace {

// Compared as a whole text, both when it stands alone after a deletion and when it follows the
// save error prefix after a store.
const QString kGiaCancellato = QStringLiteral("Il record selezionato è già stato cancellato da un altro utente");

// Gives each test its own archive with the inventory schema and a recorder of the messages shown.
// The recorded texts pile up until clear(), so a test clears them before a step whose whole list
// of messages it compares.
class Posizioni : public ::testing::Test {
protected:
    Posizioni() : a(false) {}
    void SetUp() override
    {
        plat::setLibraryFormats();
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        a.inst.applyCompanySchema(s);
        // The schema has to be applied before this insert. The row is what lets the class code SC
        // decode to "Scaffale" on the window.
        a.esegui(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE) VALUES ('SC', 'Scaffale')"));
    }
    // A classification left out is bound as a null QVariant and ends up as NULL in its column.
    void ubicazione(int magazzino, const QString& codice, const QVariant& c1 = QVariant(), const QVariant& c2 = QVariant())
    {
        a.esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2) "
                                "VALUES (:M, :C, :C1, :C2)"),
                 {{"M", magazzino}, {"C", codice}, {"C1", c1}, {"C2", c2}});
    }
    // Every location as "warehouse/code/class1/class2", in key order.
    QStringList righe()
    {
        // Queries the table itself and not the window's dataset, so an expectation holds for what
        // was stored. A NULL column reads as the text NULL: a location of warehouse 1 without
        // classes gives "1/A1/NULL/NULL".
        QStringList r;
        for (const auto& x : a.Leggi(QStringLiteral("SELECT * FROM UBICAZIONI ORDER BY MAGAZZINO, CODICEUBICAZIONE")))
            r << x.at("MAGAZZINO") + "/" + x.at("CODICEUBICAZIONE") + "/" + x.at("CLASSIFICAZIONE1") + "/" +
                     x.at("CLASSIFICAZIONE2");
        return r;
    }
    // "&Nuovo" with the warehouse at that position of the dialog's list and
    // the code typed; the dialog's result.
    int nuovo(TPosizioniForm& f, int posizione, const QString& codice)
    {
        // Stays -1 if the dialog never came up, so a test expecting mrNone or mrOk fails instead
        // of passing by accident.
        int esito = -1;
        // Has to exist before ButtonNuovo is clicked: the dialog is modal and runs inside that
        // click, so the lambda is the one place from which its controls can be filled.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* n = dynamic_cast<TNPosizioniForm*>(&form);
            if (!n) return;
            n->ComboMagazzino->setCurrentIndex(posizione);
            n->EditCodiceUbicazione->setText(codice);
            n->ButtonOk->click();
            // Read right after the click on OK: mrOk when the location was accepted, mrNone when
            // it was refused and the dialog would have stayed open.
            esito = n->modalResult();
        });
        f.Frame1->ButtonNuovo->click();
        return esito;
    }
    // Works on the edit page, so the window must already be in Modo 1 (new location) or 2
    // (editing).
    void memorizza(TPosizioniForm& f, const QString& c1, const QString& c2)
    {
        f.PosizioniEditFrame2->EditClassificazione1->setText(c1);
        f.PosizioniEditFrame2->EditClassificazione2->setText(c2);
        f.Frame2->ButtonMemorizza->click();
    }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Posizioni, ACodeIsUniqueWithinItsWarehouseOnly)
{
    ubicazione(1, QStringLiteral("A1"));
    TPosizioniForm f(a.Modulo());
    ASSERT_EQ(f.caption(), QStringLiteral("Gestione Ubicazioni - Utente: mario - Ditta: DITTA"));

    // The dialog lists the warehouses padded, on the current one.
    {
        // The second argument is the current warehouse; "1" is first in the list, hence index 0
        // below.
        TNPosizioniForm n(*a.Contesto(), QStringLiteral("1"));
        ASSERT_EQ(n.ComboMagazzino->count(), 2);
        EXPECT_EQ(n.ComboMagazzino->itemText(1), QStringLiteral("2          - Deposito"));
        EXPECT_EQ(n.ComboMagazzino->currentIndex(), 0);
    }

    // The same code in the same warehouse: refused, the dialog stays open.
    EXPECT_EQ(nuovo(f, 0, QStringLiteral("A1")), plat::mrNone);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("L'ubicazione A1 è già presente per il magazzino 1")});
    // Modo is 0 while browsing, 1 while a new location is completed and 2 while one is edited. A
    // refused code must leave it at 0.
    EXPECT_EQ(f.Modo, 0);
    // No code typed.
    messaggi.clear();
    EXPECT_EQ(nuovo(f, 0, QString()), plat::mrNone);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Specificare un'ubicazione")});

    // The same code in the other warehouse: inserted at once, completed on
    // the edit page.
    messaggi.clear();
    EXPECT_EQ(nuovo(f, 1, QStringLiteral("A1")), plat::mrOk);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.Modo, 1);
    EXPECT_EQ(f.PaginaCorrente(), QStringLiteral("Inserimento"));
    EXPECT_EQ(f.PosizioniEditFrame2->EditMagazzino->text(), QStringLiteral("2"));
    EXPECT_EQ(f.PosizioniEditFrame2->EditCodiceUbicazione->text(), QStringLiteral("A1"));
    // The new row is in the table before anything is stored, with both classes NULL. Cancelling,
    // or a store that fails, therefore has to delete it again.
    EXPECT_EQ(righe(), (QStringList{"1/A1/NULL/NULL", "2/A1/NULL/NULL"}));
    // Closing is refused while the location is being completed.
    EXPECT_FALSE(f.close());
    // value(0) yields an empty string if no message came, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_EQ(messaggi.texts().value(0),
              QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));

    memorizza(f, QStringLiteral("SC"), QStringLiteral("l'alto"));
    EXPECT_EQ(f.Modo, 0);
    // The apostrophe typed in "l'alto" is stored as an acute accent, and the window shows it back
    // in that form.
    EXPECT_EQ(righe(), (QStringList{"1/A1/NULL/NULL", "2/A1/SC/l´alto"}));
    // The list stands on the location stored.
    EXPECT_EQ(f.QueryPosizioni().fieldByName("MAGAZZINO").asInteger(), 2);
    EXPECT_EQ(f.PosizioniEditFrame1->EditClassificazione2->text(), QStringLiteral("l´alto"));
    // The decoding is run explicitly so that the label is filled when the next line reads it.
    f.PosizioniEditFrame1->DecodificaClasse->Decodifica();
    EXPECT_EQ(f.PosizioniEditFrame1->StaticClassificazione1->text(), QStringLiteral("Scaffale"));

    // Emptied classifications are stored as NULL.
    f.Frame1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    EXPECT_EQ(f.PosizioniEditFrame2->EditClassificazione1->text(), QStringLiteral("SC"));
    memorizza(f, QString(), QString());
    EXPECT_EQ(righe(), (QStringList{"1/A1/NULL/NULL", "2/A1/NULL/NULL"}));
}

TEST_F(Posizioni, CancellingLeavesTheTableAsItWas)
{
    ubicazione(1, QStringLiteral("B1"), QStringLiteral("SC"), QStringLiteral("X"));
    TPosizioniForm f(a.Modulo());

    ASSERT_EQ(nuovo(f, 0, QStringLiteral("B2")), plat::mrOk);
    // B2 already counts as a row here, which is what makes the cancel below a real deletion.
    EXPECT_EQ(righe().size(), 2);
    f.Frame2->ButtonAnnulla->click();
    EXPECT_EQ(f.Modo, 0);
    EXPECT_EQ(righe(), QStringList{"1/B1/SC/X"});

    f.Frame1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    // Typed but not stored: the row must keep SC after the cancel.
    f.PosizioniEditFrame2->EditClassificazione1->setText(QStringLiteral("ZZ"));
    f.Frame2->ButtonAnnulla->click();
    EXPECT_EQ(f.Modo, 0);
    EXPECT_EQ(righe(), QStringList{"1/B1/SC/X"});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Back in Modo 0 the window closes without a message, unlike while a location is being
    // completed.
    EXPECT_TRUE(f.close());
}

TEST_F(Posizioni, AnotherUsersEditOrDeletionIsReported)
{
    ubicazione(1, QStringLiteral("C1"));
    ubicazione(2, QStringLiteral("C1"));
    TPosizioniForm primo(a.Modulo());
    // Both windows stand on the same module, so the refusal below shows that a lock taken by one
    // window also holds against another window of the same module.
    TPosizioniForm secondo(a.Modulo());

    primo.Frame1->ButtonEdit->click();
    ASSERT_EQ(primo.Modo, 2);
    secondo.Frame1->ButtonEdit->click();
    EXPECT_EQ(secondo.Modo, 0);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: il record corrente è in uso da parte diun altro utente")});
    // The lock holds only that location: the same code of the other
    // warehouse is free.
    messaggi.clear();
    // Both key columns are needed, since the code C1 exists in both warehouses.
    secondo.QueryPosizioni().locate(QStringList{"MAGAZZINO", "CODICEUBICAZIONE"}, QVariantList{2, "C1"});
    secondo.Frame1->ButtonEdit->click();
    EXPECT_EQ(secondo.Modo, 2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Each window cancels its own edit, so both are browsing again before the deletions.
    secondo.Frame2->ButtonAnnulla->click();
    primo.Frame2->ButtonAnnulla->click();

    // Deleted by someone else after the list was read.
    messaggi.clear();
    // Goes round the window, whose list still holds the row; that is why the locate on it is
    // followed by a click on Elimina.
    a.esegui(QStringLiteral("DELETE FROM UBICAZIONI WHERE MAGAZZINO = 1"));
    primo.QueryPosizioni().locate(QStringList{"MAGAZZINO", "CODICEUBICAZIONE"}, QVariantList{1, "C1"});
    primo.Frame1->ButtonElimina->click();
    // The missing row is noticed before the question is put: the list holds this one message and
    // no request for confirmation.
    EXPECT_EQ(messaggi.texts(), QStringList{kGiaCancellato});
    EXPECT_EQ(righe(), QStringList{"2/C1/NULL/NULL"});

    // Deleting asks first and removes that location only.
    messaggi.clear();
    // The answer must be queued before the click, because the question is asked and answered
    // inside it. No locate is needed: the window already stands on 2/C1, the one row left.
    messaggi.answer(plat::mrYes);
    primo.Frame1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_TRUE(righe().isEmpty());

    // Nothing left to delete.
    messaggi.clear();
    primo.Frame1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un'ubicazione")});
}

// As text the four codes sort 10, A1, AZZ, B1. The range from A to B takes A1 and AZZ: 10 comes
// before A, and B1 comes after B because it is longer.
TEST_F(Posizioni, TheLabelRangeComparesCodesAsTextOverEveryWarehouse)
{
    ubicazione(1, QStringLiteral("B1"));
    ubicazione(2, QStringLiteral("AZZ"), QStringLiteral("SC"));
    ubicazione(1, QStringLiteral("A1"), QVariant(), QStringLiteral("basso"));
    ubicazione(1, QStringLiteral("10"));
    TPosizioniForm f(a.Modulo());

    // The bounds start on the lowest and highest code.
    {
        // Lowest and highest are taken over both warehouses together.
        TPosizioniRangeForm r(*a.Contesto());
        EXPECT_EQ(r.EditUbicazioneInizio->text(), QStringLiteral("10"));
        EXPECT_EQ(r.EditUbicazioneFine->text(), QStringLiteral("B1"));
        EXPECT_EQ(r.RadioTipoReport->ItemIndex(), 0);
    }

    warf::TStZynStampa stampa;
    // The last argument picks the label layout: 1 gives ETIPOS2.LBL, 0 gives ETIPOS.LBL.
    ASSERT_TRUE(f.PreparaStampa(stampa, QStringLiteral("A"), QStringLiteral("B"), 1));
    QStringList righe;
    ASSERT_TRUE(stampa.ScriviRichiesta(righe));
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("ETIPOS2.LBL"));
    EXPECT_TRUE(testo.contains("<Azione>Anteprima</Azione>")) << testo.toStdString();
    QStringList codici;
    for (const QString& r : righe)
        if (r.trimmed().startsWith("<CodiceUbicazione>")) codici << r.trimmed();
    // In order of warehouse, then code: A1 of warehouse 1 before AZZ of 2.
    EXPECT_EQ(codici, (QStringList{"<CodiceUbicazione>A1</CodiceUbicazione>", "<CodiceUbicazione>AZZ</CodiceUbicazione>"}));
    // Ticking the box turns the action of the request from Anteprima into EditaReport. The range 1
    // to 2 holds the code 10 because the comparison is on text; as a number it would fall outside.
    f.PosizioniEditFrame1->CheckEditaReport->setChecked(true);
    ASSERT_TRUE(f.PreparaStampa(stampa, QStringLiteral("1"), QStringLiteral("2"), 0));
    stampa.ScriviRichiesta(righe);
    EXPECT_TRUE(righe.join('\n').contains("<Azione>EditaReport</Azione>"));
    EXPECT_TRUE(righe.join('\n').contains("ETIPOS.LBL"));

    // A range without locations keeps the dialog open.
    struct Caso {
        const char *inizio, *fine, *messaggio;
    } casi[] = {
        {"C", "D", "Nessuna posizione trovata nel range indicato"},
        {"", "D", "È necessario indicare il range inizio"},
        {"C", "", "È necessario indicare il range fine"},
    };
    // C to D is a valid range that misses every location, B1 being the highest code. The other two
    // cases leave one bound empty and must name that bound.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        messaggi.clear();
        int esito = -1;
        // Made anew for each case and before the click, since the range dialog runs inside the
        // click on ButtonStampa.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* r = dynamic_cast<TPosizioniRangeForm*>(&form);
            if (!r) return;
            r->EditUbicazioneInizio->setText(QString::fromLatin1(c.inizio));
            r->EditUbicazioneFine->setText(QString::fromLatin1(c.fine));
            r->ButtonOk->click();
            esito = r->modalResult();
        });
        f.PosizioniEditFrame1->ButtonStampa->click();
        EXPECT_EQ(esito, plat::mrNone);
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
    }
}

TEST_F(Posizioni, AFailedStoreOfANewLocationRemovesIt)
{
    // The archive refuses one value of the second classification.
    a.esegui(QStringLiteral("CREATE EXCEPTION NO_CLASSE 'classe rifiutata'"));
    // The trigger fires on UPDATE alone, so the insert made by the new location dialog goes
    // through and the later store is what fails.
    a.esegui(QStringLiteral("CREATE TRIGGER NO_ROMPI FOR UBICAZIONI BEFORE UPDATE AS BEGIN "
                            "IF (NEW.CLASSIFICAZIONE2 = 'ROMPI') THEN EXCEPTION NO_CLASSE; END"));
    ubicazione(1, QStringLiteral("K1"), QStringLiteral("SC"));
    TPosizioniForm f(a.Modulo());
    const QString salvataggio = QStringLiteral("Errore interno durante il salvataggio dei dati:\r\n");

    // Editing: nothing changes, the page stays for a correction.
    f.Frame1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    memorizza(f, QStringLiteral("PA"), QStringLiteral("ROMPI"));
    ASSERT_EQ(messaggi.texts().size(), 1);
    // Just the beginning is compared, because the text after the prefix comes from the database
    // error.
    EXPECT_TRUE(messaggi.texts()[0].startsWith(salvataggio)) << messaggi.texts()[0].toStdString();
    EXPECT_EQ(f.Modo, 2);
    // PA was sent together with the refused value and must not be stored either: the row still has
    // SC.
    EXPECT_EQ(righe(), QStringList{"1/K1/SC/NULL"});
    // The corrected values are stored from the same page, without clicking ButtonEdit again.
    memorizza(f, QStringLiteral("PA"), QStringLiteral("ok"));
    EXPECT_EQ(f.Modo, 0);
    EXPECT_EQ(righe(), QStringList{"1/K1/PA/ok"});

    // A new location whose first store fails is removed again.
    messaggi.clear();
    ASSERT_EQ(nuovo(f, 0, QStringLiteral("K2")), plat::mrOk);
    memorizza(f, QString(), QStringLiteral("ROMPI"));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(salvataggio));
    EXPECT_EQ(righe(), QStringList{"1/K1/PA/ok"});

    // A new location another user deleted meanwhile is reported, not stored.
    messaggi.clear();
    // Brings the window back to browsing before another location is created.
    f.Frame2->ButtonAnnulla->click();
    ASSERT_EQ(nuovo(f, 0, QStringLiteral("K3")), plat::mrOk);
    // Takes the row away between its insertion and its store. The store must then report the loss
    // and not create K3 again.
    a.esegui(QStringLiteral("DELETE FROM UBICAZIONI WHERE CODICEUBICAZIONE = 'K3'"));
    memorizza(f, QStringLiteral("SC"), QString());
    EXPECT_EQ(messaggi.texts(), QStringList{salvataggio + kGiaCancellato});
    EXPECT_EQ(righe(), QStringList{"1/K1/PA/ok"});
}

} // namespace
