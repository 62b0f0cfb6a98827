// Movement checks of documents and the stock-movement references of the
// invoices made from notes.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

// Fixture for checks that write documents straight into the test archive with sql() and then read
// back what elab() returns, the messages shown and the stored columns. Within a test, every
// repeated VerificaScaricato call comes after nuovaVista(), which separates it from the changes
// made since the previous one.
class MovementChecks : public testing_support::ArchivioMovimenti {
protected:
    QString id(qint64 n) { return QString::number(n); }
    // A sales invoice with rows of the note: one per code given; its ID.
    qint64 fatturaDellaNota(qint64 nota, const QStringList& codici, int scaricata)
    {
        const qint64 f = testata("FATTURE", "IDFATTURECOUNTER", "FT1", "FTV");
        sql(QStringLiteral("UPDATE FATTURE SET SCARICATO = %1 WHERE ID = %2").arg(scaricata).arg(f));
        int n = 0;
        // Row numbers start at 1 and follow the order of the codes. RIFDDT is what ties each row
        // to the note, while the 1 and 10 are the same for every row whatever the note's own rows
        // hold.
        for (const QString& c : codici) rigaDoc("RIGHE", "CODICEFATTURA", f, ++n, c, 1, 10, "RIFDDT = " + id(nota));
        sql(QStringLiteral("UPDATE DDT SET FATTURATO = 1 WHERE ID = %1").arg(nota));
        return f;
    }
    QString rifMovMag(qint64 fattura)
    {
        // LIST skips nulls, so an empty reference is turned into '-' to keep its place: three rows
        // without references read "-,-,-". The inner ORDER BY makes the text follow the row
        // numbers.
        return val(QStringLiteral("SELECT LIST(COALESCE(CAST(RIFMOVMAG AS VARCHAR(12)), '-'), ',') FROM (SELECT RIFMOVMAG "
                                  "FROM RIGHE WHERE CODICEFATTURA = %1 ORDER BY NRIGA)")
                       .arg(fattura));
    }
    QString movimentiNota(qint64 nota)
    {
        return val(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM MOVMAG WHERE RIFIDDOC = %1 ORDER BY ID)").arg(nota));
    }
};

TEST_F(MovementChecks, VerificaScaricatoTellsMovedAndInvoicedNotes)
{
    // The local variable hides the member function of the same name, even in its own initialiser,
    // hence this->.
    const qint64 nota = this->nota(false, "125");
    rigaNota(nota, 1, "ART1", 1, 10);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 0);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    nuovaVista();
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 1);
    EXPECT_TRUE(messaggi.shown().empty());

    const qint64 f = fatturaDellaNota(nota, {"ART1"}, 0);
    nuovaVista();
    // Moved and invoiced, with the invoice itself not moved (SCARICATO 0), gives 4 without a
    // message.
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 4);
    EXPECT_TRUE(messaggi.shown().empty());

    sql(QStringLiteral("UPDATE FATTURE SET SCARICATO = 12 WHERE ID = %1").arg(f));
    nuovaVista();
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 2);
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile effettuare operazioni nel DDT ID " + id(nota) +
                                            " perchè la fattura emessa (ID " + id(f) + ") risulta già scaricata."});
    // Messages accumulate, so the list is emptied for the next check to see its own alone.
    messaggi.clear();
    // With this setting on for the user, the same moved invoice that gave 2 and a message gives 4
    // silently.
    impostazione("ConsentiManAvanzDDTFatt", "1", utente);
    nuovaVista();
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 4);
    EXPECT_TRUE(messaggi.shown().empty());

    // A missing causal on a moved note is a refusal that stands.
    sql("UPDATE TIPIDOC SET CAUMAG = NULL WHERE TIPODOCUMENTO = 'DDTV'");
    nuovaVista();
    // The setting made above is still on, so it does not lift this refusal.
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 2);
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Impossibile effettuare operazioni nel documento perchè non è settata la causale di magazzino."});
}

TEST_F(MovementChecks, VerificaScaricatoOfAnInvoicedNotYetMovedNote)
{
    const qint64 nota = this->nota(false, "126");
    rigaNota(nota, 1, "ART1", 1, 10);
    fatturaDellaNota(nota, {"ART1"}, 0);
    plat::ScriptedMessages messaggi;
    nuovaVista();
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 3);
    // The invoice header and the note's FATTURATO = 1 both stay. Without rows carrying RIFDDT the
    // invoice can no longer be found, so the result falls from 3 to 0, this time with a message.
    sql(QStringLiteral("DELETE FROM RIGHE"));
    nuovaVista();
    EXPECT_EQ(elab().VerificaScaricato(id(nota), "DDT"), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile effettuare operazioni nel DDT ID " + id(nota) +
                                            " perchè risulta fatturato ma la relativa fattura non è stata trovata"});
}

TEST_F(MovementChecks, VerificaScaricatoOfAReceiptNeverLooksForAnInvoice)
{
    const qint64 c = testata("CORRISP", "IDCORRISPCOUNTER", "CO1", "COR");
    rigaDoc("RCORRISP", "CODICEDOCUMENTO", c, 1, "ART1", 1, 10);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().VerificaScaricato(id(c), "CORRISP"), 0);
    ASSERT_TRUE(elab().ScaricaArticoliCorrisp(id(c)));
    nuovaVista();
    // A moved receipt gives 1, as a moved note without an invoice does.
    EXPECT_EQ(elab().VerificaScaricato(id(c), "CORRISP"), 1);
    EXPECT_TRUE(messaggi.shown().empty());
}

TEST_F(MovementChecks, SameArticleMovementsGoToTheInvoiceRowsInOrder)
{
    const qint64 nota = this->nota(false, "127");
    rigaNota(nota, 1, "ART1", 1, 10);
    rigaNota(nota, 2, "ART2", 1, 10);
    rigaNota(nota, 3, "ART1", 2, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    const QStringList mov = movimentiNota(nota).split(',');
    ASSERT_EQ(mov.size(), 3);
    // The third invoice row is written with 1 where the note's third row has 2, and the match
    // below still succeeds.
    const qint64 f = fatturaDellaNota(nota, {"ART1", "ART2", "ART1"}, 0);
    plat::ScriptedMessages messaggi;
    nuovaVista();
    ASSERT_TRUE(elab().PopolaRifMovMagFattura("DDT", id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    // With movements m1, m2, m3 the rows must read m1,m2,m3. Taking the first ART1 movement for
    // both ART1 rows would give m1,m2,m1.
    EXPECT_EQ(rifMovMag(f), mov.join(','));

    ASSERT_TRUE(elab().AzzeraRifMovMagFattura("DDT", id(nota)));
    EXPECT_EQ(rifMovMag(f), "-,-,-");
}

TEST_F(MovementChecks, AnInvoiceShortOfSameArticleRowsIsNotReconciled)
{
    const qint64 nota = this->nota(false, "128");
    rigaNota(nota, 1, "ART1", 1, 10);
    rigaNota(nota, 2, "ART1", 2, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    // One ART1 row stands against two ART1 movements.
    const qint64 f = fatturaDellaNota(nota, {"ART1"}, 0);
    plat::ScriptedMessages messaggi;
    nuovaVista();
    EXPECT_FALSE(elab().PopolaRifMovMagFattura("DDT", id(nota)));
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile conciliare le righe DDT ID " + id(nota) +
                                            " con la fattura di competenza per riportare i riferimenti mov. mag."});
    // The failure leaves no partial result: even the row that could have taken the first movement
    // stays without a reference.
    EXPECT_EQ(rifMovMag(f), "-");
}

TEST_F(MovementChecks, ClearingTheReferencesOfANoteWithoutMovementsSucceeds)
{
    const qint64 nota = this->nota(false, "129");
    rigaNota(nota, 1, "ART1", 1, 10);
    plat::ScriptedMessages messaggi;
    // The note was neither moved nor invoiced, so having nothing to clear counts as success and
    // shows no message.
    EXPECT_TRUE(elab().AzzeraRifMovMagFattura("DDT", id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_FALSE(elab().PopolaRifMovMagFattura("RIGHE; DROP", id(nota)));
    // No message had been shown before, so this one comes from the refused document name.
    EXPECT_EQ(messaggi.shown().size(), 1u);
}

} // namespace
