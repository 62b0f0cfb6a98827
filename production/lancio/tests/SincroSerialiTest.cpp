// The serials of a launched launch written back into the transport note it
// was made from: rows, prices, amounts and the note's total, all or nothing.
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lancio/RibaltaComanda.h"
#include "production/lancio/SincroSeriali.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Holds a note and the launch made from it, ready for the write-back. The helpers run the check,
// turn its refusal into text and print the note as one line that can be compared before and after.
class Sincro : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        // A note of two rows, P (2 at 4, 10% off) and A (1 at 3), made a
        // launch, launched with two serials; P's value 21, A without one.
        nota_ = nota(false);
        riga(false, nota_, 1, QStringLiteral("P"), QStringLiteral("Uno"), 2, 4);
        riga(false, nota_, 2, QStringLiteral("A"), QStringLiteral("Due"), 1, 3);
        sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 10 WHERE NRIGA = 1"));
        plat::Database& db = dm->Contesto()->IBDatabase1;
        plat::Transaction tr(&db);
        // The launch is made by the real conversion, so its link to the note (LINEADOC, IDDOC,
        // NRIGADOC) is what the product writes. The new code lands in lancio, which the updates
        // below rely on.
        RibaltaComanda(db, tr, {QStringLiteral("DDT"), QString(), QString::number(nota_), utente}, lancio);
        tr.forceEnd();
        sql(QStringLiteral("UPDATE STOPRODUZ SET STATUS = '1' WHERE CODICE = %1").arg(lancio));
        // The rows get serials SP1 and SP2. Row 2 has its value set to NULL, because the
        // conversion leaves 0 on untagged rows and the test wants a row with no value at all.
        sql(QStringLiteral("UPDATE RSTOPRODUZ SET SERIALE = 'SP' || NRIGA, VALORE_UNITARIO_DA_COMANDA = IIF(NRIGA = 1, 21, "
                           "NULL) WHERE CODICEPRODUZ = %1")
                .arg(lancio));
    }
    void TearDown() override
    {
        // The module was built on the user's context, so it goes before the base class takes the
        // archive down. Left to the member's destructor, it would go only after TearDown.
        dm.reset();
        ArchivioNote::TearDown();
    }
    // Runs the check alone in a transaction of its own. That transaction is ended on a refusal
    // too, and the exception is thrown on so that motivo can read it.
    void valuta()
    {
        plat::Transaction tr(&dm->Contesto()->IBDatabase1);
        tr.start();
        try {
            ValutaSincro(dm->Contesto()->IBDatabase1, tr, lancio.toLongLong());
        } catch (...) {
            tr.forceEnd();
            throw;
        }
        tr.forceEnd();
    }
    // Gives the text of the document error, or an empty string when nothing was thrown. Other
    // exceptions are not caught and fail the test.
    QString motivo(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ErroreDocumento& e) {
            return e.text();
        }
        return {};
    }
    // Prints each row as number, serial, unit price and amount, then the note's total after the
    // slash. COALESCE is needed because in SQL a null serial would turn the whole concatenated row
    // into null.
    QString righe()
    {
        return val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT NRIGA || ' ' || COALESCE(SERIALE, '-') || ' ' || "
                                  "CAST(PREZZOUNITARIO AS NUMERIC(9,2)) || ' ' || CAST(IMPORTO AS NUMERIC(9,2)) X FROM RIGHEDDT "
                                  "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(nota_)) +
               QStringLiteral(" / ") +
               val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS NUMERIC(9,2)) || '' FROM DDT WHERE ID = %1").arg(nota_));
    }
    std::unique_ptr<TDataModuleLert> dm;
    qint64 nota_ = 0;
    QString lancio;
    plat::ScriptedMessages msg;
};

TEST_F(Sincro, SerialsPricesAmountsAndTotalReachTheNote)
{
    ASSERT_FALSE(lancio.isEmpty());
    EXPECT_EQ(motivo([&] { valuta(); }), QString());
    // Takes no transaction from the caller, unlike the check.
    EseguiSincro(dm->Contesto()->IBDatabase1, *dm, lancio.toLongLong());
    // 21 x 2 less 10% = 37.80; A keeps its price 3.
    EXPECT_EQ(righe(), QStringLiteral("1 SP1 21.00 37.80 | 2 SP2 3.00 3.00 / 40.80"));
    // The serials just written make the same check refuse, so a launch cannot be written back
    // twice.
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("Nelle righe documento sono già assegnati dei seriali"));
}

// The changes pile up, so the cases also fix the order of the checks: the missing document is told
// before the missing line, and the line before the rows that differ. Moving a case changes which
// message is expected.
TEST_F(Sincro, TheCheckRefusesWhatNoLongerMatches)
{
    riga(false, nota_, 3, QStringLiteral("B"), QStringLiteral("Tre"), 1, 1);
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("Righe documento non corrispondenti con il dettaglio della produzione"));
    // Brings the count back to two rows, so the next refusal comes from the changed article alone.
    sql(QStringLiteral("DELETE FROM RIGHEDDT WHERE NRIGA = 3"));
    sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = 'B' WHERE NRIGA = 2"));
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("Righe documento non corrispondenti con il dettaglio della produzione"));
    sql(QStringLiteral("UPDATE STOPRODUZ SET LINEADOC = 'NESSUNA' WHERE CODICE = %1").arg(lancio));
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("La linea \"NESSUNA\" non è stata trovata"));
    sql(QStringLiteral("UPDATE STOPRODUZ SET LINEADOC = NULL WHERE CODICE = %1").arg(lancio));
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("La produzione corrente non ha il riferimento ad una linea"));
    sql(QStringLiteral("UPDATE STOPRODUZ SET IDDOC = NULL WHERE CODICE = %1").arg(lancio));
    EXPECT_EQ(motivo([&] { valuta(); }), QStringLiteral("La produzione corrente non ha il riferimento ad un documento"));
}

// The total refused by the engine: rows, prices and amounts stay as they were.
TEST_F(Sincro, AFailingTotalLeavesTheNoteAsItWas)
{
    const QString prima = righe();
    sql(QStringLiteral("CREATE EXCEPTION TOTALE_RIFIUTATO 'totale rifiutato'"));
    // The trigger stops updates of the header table DDT but not those of RIGHEDDT. Row changes may
    // thus already have been made when the total fails, and they have to be undone.
    sql(QStringLiteral("CREATE TRIGGER NO_TOTALE FOR DDT BEFORE UPDATE AS BEGIN EXCEPTION TOTALE_RIFIUTATO; END"));
    // The engine's failure must arrive as an ErroreDocumento, the one type motivo catches, with
    // the engine's own text after the heading.
    const QString m = motivo([&] { EseguiSincro(dm->Contesto()->IBDatabase1, *dm, lancio.toLongLong()); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Errore durante il ricalcolo dell'importo totale documento\n"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("totale rifiutato")));
    EXPECT_EQ(righe(), prima);
}

} // namespace
