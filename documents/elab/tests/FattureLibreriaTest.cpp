// The processing library's invoice functions loaded by name, as the invoice
// editor calls them: the rows emptied by kind of reference with what they
// caused undone, the preview of the customers with pending orders writing
// the chosen one into a new invoice, and the preview of the invoice
// customer's pending order rows carrying the ticked ones in.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiportoTutto.h"

using namespace warf;

namespace {

// Calls the library's exported functions the way a host program does: the set-up links the built
// library into the program folder and loads it, and ChiamaVelmoElab hands each lambda a bare
// function address to cast and call. A test prepares an order and an invoice through the inherited
// helpers, makes the call, then reads invoice rows and order movements back from the archive.
// Dialogs are answered by a ModalDriver and messages collected by a ScriptedMessages; both must be
// alive before the call that raises them. The functions answer 1 when done and 0 when refused,
// cancelled or left with nothing to do.
class InvoiceRowsLibrary : public testing_support::ArchivioRiportoTutto {
protected:
    void SetUp() override
    {
        ArchivioRiportoTutto::SetUp();
        // QFile::link fails when the name already exists, so a link left by an earlier test would
        // stop the set-up. The result is ignored because usually there is nothing to remove.
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        // The library is asked for under its .dll name although the link just made ends in .so. A
        // failed load ends the set-up with the library's own error text.
        ASSERT_TRUE(libreria.load("VelmoElab.dll")) << libreria.errorText().toStdString();
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the library goes first, while the archive it worked on is
        // still there.
        libreria.unload();
        ArchivioRiportoTutto::TearDown();
    }
    // One emptying function on the invoice of the header table given.
    int azzera(const char* funzione, qint64 id, const char* tabella)
    {
        using FnAzzera = int (*)(int, int, const char*);
        // No test expects -1, so a call that never reached the function cannot be taken for a
        // refusal, which is 0.
        int esito = -1;
        EXPECT_TRUE(ChiamaVelmoElab(funzione, QStringLiteral("l'azzeramento righe FATTURE"), [&](void* f) {
            // Nothing checks this cast: the signature must match the exported function exactly.
            // The ID is narrowed to int because the function takes one.
            esito = reinterpret_cast<FnAzzera>(f)(utente, int(id), tabella);
        }));
        return esito;
    }
    // The pending-orders preview once: the answer, the flag read back.
    std::pair<int, QString> sospesi(qint64 id)
    {
        using FnSospesi = int (*)(int, int, char*);
        // The function writes its answer into this buffer, one character and its terminator. It
        // starts as '1', so a "0" read back was put there by the function.
        char flag[2] = {'1', '\0'};
        int esito = -1;
        EXPECT_TRUE(ChiamaVelmoElab("AnteOrdiniSospesoFTC", QStringLiteral("l'anteprima degli ordini in sospeso"),
                                    [&](void* f) { esito = reinterpret_cast<FnSospesi>(f)(utente, int(id), flag); }));
        return {esito, QString::fromLatin1(flag)};
    }
    // The movements' delivered quantities, by order row.
    QString evase(qint64 ordine)
    {
        // The inner query sorts by order row because LIST joins the values in the order it
        // receives them. An order with 2 and 1 delivered gives "2.000,1.000".
        return val(QStringLiteral("SELECT LIST(CAST(QUANTITAEVASA AS VARCHAR(20)), ',') FROM (SELECT QUANTITAEVASA FROM "
                                  "MOVORD WHERE RIFIDDOC = %1 ORDER BY RIFNRIGADOC)")
                       .arg(ordine));
    }
    plat::SiblingLibrary libreria;
};

TEST_F(InvoiceRowsLibrary, EmptyingByReferenceLeavesTheFreeRowFirstAndReopensNotesAndOrders)
{
    const qint64 ordine = ordineImpegnato();
    const qint64 fatt = fattura();
    {
        // The block keeps these messages apart from the collector made further down, which must be
        // empty after both emptyings.
        plat::ScriptedMessages msg;
        ASSERT_TRUE(elab().RiportaTuttoFTC(QString::number(fatt), QString::number(ordine), false))
            << msg.texts().join('\n').toStdString();
        (*elab().SlotContesto)->IBTransaction1.commitRetaining();
    }
    ASSERT_EQ(evase(ordine), "2.000,1.000");
    // A row from a note without a movement of its own, its note billed on
    // the invoice, and a free row last.
    const qint64 bolla = nota(false);
    // Sets by hand the state that the emptying must undo: FATTURATO has to come back as 0.
    // IDFATTURA is the link written here from the note to the invoice.
    sql(QStringLiteral("UPDATE DDT SET FATTURATO = 1, IDFATTURA = %1 WHERE ID = %2").arg(fatt).arg(bolla));
    const int ultima = val(QStringLiteral("SELECT MAX(NRIGA) FROM RIGHE WHERE CODICEFATTURA = %1").arg(fatt)).toInt();
    // DADDT marks the row as coming from a note, with no RIFDDT beside it. It takes number ultima
    // + 1, so its removal leaves a gap in front of the free row.
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, DADDT) "
                       "VALUES (%1, %2, 'ART2', 'Dal DDT', 1, '1')")
            .arg(fatt)
            .arg(ultima + 1));
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, %2, 'Libera')").arg(fatt).arg(ultima + 2));
    plat::ScriptedMessages msg;

    EXPECT_EQ(azzera("AzzeraRigFattDDT", fatt, "FATTURE"), 1);
    EXPECT_EQ(colonna("DDT", bolla, "FATTURATO"), "0") << "no row of the note is left";
    QStringList r = righeDoc("RIGHE", "CODICEFATTURA", fatt);
    EXPECT_FALSE(r.join(';').contains("Dal DDT")) << r.join(';').toStdString();
    // The order's rows and the free row remain. The free row was inserted as ultima + 2 and moves
    // down to ultima + 1.
    ASSERT_EQ(r.size(), ultima + 1);
    EXPECT_EQ(r.last(), QStringLiteral("%1||Libera|").arg(ultima + 1)) << "the rows are numbered without gaps";

    // The second emptying takes away what the order brought, so the free row becomes number 1 and
    // both movements go back to zero delivered.
    EXPECT_EQ(azzera("AzzeraRigFattRifOrd", fatt, "FATTURE"), 1);
    EXPECT_EQ(righeDoc("RIGHE", "CODICEFATTURA", fatt), QStringList{"1||Libera|"});
    EXPECT_EQ(evase(ordine), "0.000,0.000");
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();

    // Only an invoice header is accepted.
    EXPECT_EQ(azzera("AzzeraRigFattRifMag", fatt, "DDT"), 0);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Errore interno: tipo documento \"DDT\" non previsto")});
    EXPECT_EQ(righeDoc("RIGHE", "CODICEFATTURA", fatt), QStringList{"1||Libera|"});
}

TEST_F(InvoiceRowsLibrary, ThePartyChosenAmongThoseWithPendingOrdersGoesIntoTheNewInvoice)
{
    // The ID is not needed: the order only has to exist for customer 1000 to be listed as having
    // something pending.
    ordineImpegnato();
    const qint64 fatt = fattura();
    // With the customer blanked, the 1000 expected at the end can only come from the choice made
    // in the dialog.
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = NULL WHERE ID = %1").arg(fatt));
    QStringList elencati;
    // The lambda acts as the user on the modal form while the library call is waiting. It stores
    // the codes listed in the first column, to be compared after the call has returned.
    plat::ModalDriver d([&](plat::Form& w) {
        auto* g = w.findChild<QTableWidget*>(QStringLiteral("GridCliFor"));
        ASSERT_NE(g, nullptr);
        for (int i = 0; i < g->rowCount(); ++i) elencati << g->item(i, 0)->text();
        // Here the choice is the selected grid row, whereas the pending orders preview goes by
        // check boxes.
        g->selectRow(0);
        w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    using FnParti = int (*)(int, int);
    int esito = -1;
    plat::ScriptedMessages msg;
    ASSERT_TRUE(ChiamaVelmoElab("AnteCliConFTC", QStringLiteral("l'anteprima dei clienti con ordini in sospeso"),
                                [&](void* f) { esito = reinterpret_cast<FnParti>(f)(utente, int(fatt)); }));
    EXPECT_EQ(esito, 1) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(elencati, QStringList{"1000"});
    EXPECT_EQ(colonna("FATTURE", fatt, "CODICECLIENTE"), "1000");
}

TEST_F(InvoiceRowsLibrary, PendingOrderRowsTickedAreCarriedAndThePreviewAsksAgainWhileSomeAreLeft)
{
    const qint64 ordine = ordineImpegnato();
    const qint64 fatt = fattura();
    plat::ScriptedMessages msg;
    // The first time only the first row is ticked, the second time all.
    int volta = 0;
    // Records how many rows each opening offers: 2, then 1, because a row already carried is not
    // offered again.
    QList<int> righeMostrate;
    plat::ModalDriver d([&](plat::Form& w) {
        auto* g = w.findChild<QTableWidget*>(QStringLiteral("GridOrdini"));
        ASSERT_NE(g, nullptr);
        righeMostrate << g->rowCount();
        if (++volta == 1)
            g->item(0, 0)->setCheckState(Qt::Checked);
        else
            w.findChild<QPushButton*>(QStringLiteral("ButtonTutte"))->click();
        w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    // One of two rows was ticked, so the flag stays "1" and tells the caller to open the preview
    // again; the second pass takes the last row and turns it to "0".
    EXPECT_EQ(sospesi(fatt), std::make_pair(1, QStringLiteral("1")));
    EXPECT_EQ(evase(ordine), "2.000,0.000");
    EXPECT_EQ(sospesi(fatt), std::make_pair(1, QStringLiteral("0"))) << "nothing is left";
    EXPECT_EQ(evase(ordine), "2.000,1.000");
    EXPECT_EQ(righeMostrate, (QList<int>{2, 1}));
    const QStringList r = righeDoc("RIGHE", "CODICEFATTURA", fatt);
    const QList<qint64> mov = movimentiOrdine(ordine);
    ASSERT_EQ(mov.size(), 2);
    // The last field of an invoice row is the ID of its order movement. ART2 was carried by the
    // second call, so it must be the last row.
    EXPECT_TRUE(r.last().endsWith("|ART2|Articolo due|" + QString::number(mov[1]))) << r.join(';').toStdString();
    EXPECT_TRUE(r.join(';').contains("|ART1|Articolo uno|" + QString::number(mov[0]))) << r.join(';').toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();

    // Nothing pending any more: said, and the loop ends.
    EXPECT_EQ(sospesi(fatt), std::make_pair(0, QStringLiteral("0")));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun ordine in sospeso per il cliente 1000")});
    // Still 2 after three calls: with nothing pending the function gives its message without
    // opening the preview.
    EXPECT_EQ(volta, 2);
}

TEST_F(InvoiceRowsLibrary, ClosingThePendingOrdersPreviewCarriesNothing)
{
    const qint64 ordine = ordineImpegnato();
    const qint64 fatt = fattura();
    plat::ModalDriver d([](plat::Form& w) {
        auto* g = w.findChild<QTableWidget*>(QStringLiteral("GridOrdini"));
        // A row is ticked before cancelling, since with no tick an empty result would prove
        // nothing. The null check lets the cancel click run even when the grid is not found, so
        // the form does not stay open.
        if (g) g->item(0, 0)->setCheckState(Qt::Checked);
        w.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    });
    plat::ScriptedMessages msg;
    // Cancelling also turns the flag from '1' to "0", so a caller that repeats while it is "1"
    // stops.
    EXPECT_EQ(sospesi(fatt), std::make_pair(0, QStringLiteral("0")));
    EXPECT_EQ(evase(ordine), "0.000,0.000");
    EXPECT_TRUE(righeDoc("RIGHE", "CODICEFATTURA", fatt).isEmpty());
}

TEST_F(InvoiceRowsLibrary, ASuppliersPendingOrderRowGoesIntoThePurchaseInvoiceAfterItsReference)
{
    lineeFatture();
    const qint64 ordine = ordineFornitore();
    rigaOrdineFornitore(ordine, 1, QStringLiteral("ART1"), QStringLiteral("VITE-8"));
    const qint64 mov = movimentoOrdine(ordine, 1);
    // The carried invoice row is expected to show this code, an empty description and the
    // movement's ID.
    sql(QStringLiteral("UPDATE MOVORD SET CODICEARTICOLO = 'ART1' WHERE ID = %1").arg(mov));
    const qint64 fatt = testataFattura(true);
    plat::ModalDriver d([](plat::Form& w) {
        w.findChild<QPushButton*>(QStringLiteral("ButtonTutte"))->click();
        w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    plat::ScriptedMessages msg;
    using FnSospesi = int (*)(int, int, char*);
    char flag[2] = {'0', '\0'};
    int esito = -1;
    // Called directly because sospesi() is tied to the customer function, AnteOrdiniSospesoFTC.
    ASSERT_TRUE(ChiamaVelmoElab("AnteOrdiniSospesoFTF", QStringLiteral("l'anteprima degli ordini in sospeso"),
                                [&](void* f) { esito = reinterpret_cast<FnSospesi>(f)(utente, int(fatt), flag); }));
    EXPECT_EQ(esito, 1) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(QString::fromLatin1(flag), QStringLiteral("0")) << "nothing is left";
    // The reference is a row of its own with no article and no movement, which pushes the article
    // to row 2.
    EXPECT_EQ(righeDoc("RIGHEFATTURECAR", "CODICEFATTURA", fatt),
              (QStringList{QStringLiteral("1||Rif.to a Ordine Numero 1 del 01/07/2024|"),
                           QStringLiteral("2|ART1||%1").arg(mov)}));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(QUANTITAEVASA AS VARCHAR(20)) FROM MOVORD WHERE ID = %1").arg(mov)), "1.000");
}

} // namespace
