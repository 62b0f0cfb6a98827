// The supplier's article codes given to the rows of an incoming note from
// the supplier-order rows they fulfil.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

// Links rows of an incoming note to supplier-order rows through their order movements, runs the
// assignment and reads the codes back. A note row the assignment does not touch still reads
// VECCHIO, so that text marks "left alone" in these tests.
class SupplierCodes : public testing_support::ArchivioElab {
protected:
    // COALESCE turns a NULL code into "<NULL>", so that a NULL cannot pass for the empty code
    // expected of a row whose order row has none.
    QString codice(qint64 nota, int nriga)
    {
        return val(QStringLiteral("SELECT COALESCE(CODICEARTICOLOCLIFOR, '<NULL>') FROM RIGHEDDTCAR "
                                  "WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                       .arg(nota)
                       .arg(nriga));
    }
};

TEST_F(SupplierCodes, CopiedFromTheOrderRowsTheNoteFulfils)
{
    const qint64 ordine = ordineFornitore();
    rigaOrdineFornitore(ordine, 1, "ART1", "F-ART1");
    rigaOrdineFornitore(ordine, 2, "ART2", "");
    rigaOrdineFornitore(ordine, 3, "ART2", "F-3");
    // The qualified call is needed: the new variable hides the fixture's method of the same name
    // from its own initializer onwards.
    const qint64 nota = this->nota(true);
    rigaNotaCarico(nota, 1, "ART1", movimentoOrdine(ordine, 1));
    rigaNotaCarico(nota, 2, "ART2", movimentoOrdine(ordine, 2));   // an empty code is copied too
    rigaNotaCarico(nota, 3, "ART2", 0);                            // no order movement
    rigaNotaCarico(nota, 4, "ART2", movimentoOrdine(ordine, 3));
    // Deleted after note row 4 has been given its movement, so that row keeps a link whose order
    // row can no longer be found.
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(ordine));

    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(elab().AssegnaCodiceFornitore(QString::number(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    // Read from another attachment: the work is committed.
    EXPECT_EQ(codice(nota, 1), "F-ART1");
    EXPECT_EQ(codice(nota, 2), "");
    EXPECT_EQ(codice(nota, 3), "VECCHIO");
    EXPECT_EQ(codice(nota, 4), "VECCHIO");  // its order row was deleted
}

TEST_F(SupplierCodes, ANoteWithoutLinkedRowsIsLeftAsItIs)
{
    const qint64 nota = this->nota(true);
    rigaNotaCarico(nota, 1, "ART1", 0);
    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(elab().AssegnaCodiceFornitore(QString::number(nota)));
    // An id that matches no note is no error either: the call answers true and shows nothing.
    EXPECT_TRUE(elab().AssegnaCodiceFornitore("999"));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(codice(nota, 1), "VECCHIO");
}

// One of two updates is refused by the database. The call must answer false, show one error, leave
// the failed statement with its parameters in a file, and undo the update that had gone through.
TEST_F(SupplierCodes, AFailedUpdateSavesTheStatementAndKeepsNoChange)
{
    sql("CREATE EXCEPTION E_PROVA 'aggiornamento rifiutato'");
    // The trigger refuses just the code ROTTO, so the update with F-ART1 can succeed before the
    // other fails.
    sql("CREATE TRIGGER T_PROVA FOR RIGHEDDTCAR BEFORE UPDATE AS BEGIN "
        "IF (NEW.CODICEARTICOLOCLIFOR = 'ROTTO') THEN EXCEPTION E_PROVA; END");
    // With the generator at 6 the next note gets id 7, the number written out in the call and in
    // the expected message. The ASSERT on the id below stops the test if that no longer holds.
    sql("SET GENERATOR IDDDTCARCOUNTER TO 6");
    const qint64 ordine = ordineFornitore();
    rigaOrdineFornitore(ordine, 1, "ART1", "F-ART1");
    rigaOrdineFornitore(ordine, 2, "ART2", "ROTTO");
    const qint64 nota = this->nota(true);
    ASSERT_EQ(nota, 7);
    rigaNotaCarico(nota, 1, "ART1", movimentoOrdine(ordine, 1));
    rigaNotaCarico(nota, 2, "ART2", movimentoOrdine(ordine, 2));

    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().AssegnaCodiceFornitore("7"));
    const QString file = cartellaBin() + "/DMVelmoElab.sql";
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].text,
              "Errore interno durante l'assegnazione del codice fornitore sul documento ID 7. Controllare il file " + file);
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(f.readAll());
    // The file holds the statement with its parameter names unreplaced; the values follow as SQL
    // comment lines, such as ":CODICE = ROTTO".
    EXPECT_TRUE(testo.startsWith("UPDATE RIGHEDDTCAR SET CODICEARTICOLOCLIFOR = :CODICE WHERE RIFMOVORD = :MOVORD "
                                 "AND CODICEDOCUMENTO = :ID\n"));
    EXPECT_TRUE(testo.contains("-- :CODICE = ROTTO\n"));

    // Whatever the caller commits afterwards, the first row's update is gone.
    (*elab().SlotContesto)->IBTransaction1.commitRetaining();
    EXPECT_EQ(codice(nota, 1), "VECCHIO");
    EXPECT_EQ(codice(nota, 2), "VECCHIO");
}

} // namespace
