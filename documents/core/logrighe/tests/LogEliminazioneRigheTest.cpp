// The deleted-rows log on a temporary archive: the columns copied are those
// the log table shares with the rows, NULL kept; rising keys; the log's
// own transaction; the order-reference selection of a clear-all; the
// count and the viewer.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Fixture in which an in-memory table plays the editor's rows while the logs are real tables of
// the temporary archive. The tests fill `righe` through riga(), build a writer on it and read the
// result back with SQL. No test writes to `righe` through the archive.
class LogRigheTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        slot = contesto(utente);
        modulo = std::make_unique<TDataModuleLert>(slot);
        righe.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
        righe.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
        righe.addField(QStringLiteral("DESCRIZIONE"), plat::FieldType::Text, 255);
        righe.addField(QStringLiteral("RIFMOVORD"), plat::FieldType::Integer);
        righe.open();
    }
    void TearDown() override
    {
        // As a member of this class the data module would otherwise live until the fixture's
        // destructor, after the base TearDown has run. Releasing it here keeps it from outliving
        // the archive set up by the base.
        modulo.reset();
        ArchivioNote::TearDown();
    }
    // With the defaults a row carries no order reference: a plain description and a NULL
    // RIFMOVORD. A test makes a referenced row by changing either one.
    void riga(int n, const QVariant& codice, const QString& descrizione = QStringLiteral("Articolo"),
              const QVariant& rif = QVariant())
    {
        righe.append();
        righe.fieldByName(QStringLiteral("NRIGA")).setValue(n);
        righe.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        righe.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(descrizione);
        righe.fieldByName(QStringLiteral("RIFMOVORD")).setValue(rif);
        righe.post();
    }
    // A log of its own with the five fixed columns, NRIGA and CODICEARTICOLO.
    TTabellaLogRighe tabellaProva()
    {
        // DESCRIZIONE and RIFMOVORD exist in the rows but are left out here, so this table also
        // shows that row fields unknown to the log are skipped.
        sql("CREATE TABLE LOGPROVA (IDELIMINAZIONE INTEGER NOT NULL, IDDOCUMENTO INTEGER, DATAANN DATE, OPANN INTEGER, "
            "CAUANN VARCHAR(60), NRIGA INTEGER, CODICEARTICOLO VARCHAR(30))");
        sql("CREATE GENERATOR GENLOGPROVA");
        return {QStringLiteral("LOGPROVA"), QStringLiteral("GENLOGPROVA"), 2, 240};
    }

    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> modulo;
    plat::MemTable righe;
};

TEST_F(LogRigheTest, SharedColumnsAreCopiedNullKeptAndKeysRise)
{
    const TTabellaLogRighe t = tabellaProva();
    riga(1, QStringLiteral("ART1"));
    // The NULL code must arrive as NULL: the COALESCE in the query below prints the word NULL for
    // it, which an empty string would not give.
    riga(2, QVariant());
    TLogEliminazRig log(modulo.get(), righe, t);
    EXPECT_EQ(log.Colonne(), (QStringList{QStringLiteral("NRIGA"), QStringLiteral("CODICEARTICOLO")}));
    // The writer logs the row the table stands on, so the test moves the cursor itself before each
    // call.
    righe.first();
    log.StoricizzaRiga(QStringLiteral("77"), QStringLiteral("ERR"));
    righe.next();
    log.StoricizzaRiga(QStringLiteral("77"), QStringLiteral("ABC"));
    // The new generator gives keys 1 and 2. The first row therefore reads 1:1:ART1:ERR:user and
    // the second 2:2:NULL:ABC:user. The inner ORDER BY fixes the sequence in which LIST joins
    // them.
    EXPECT_EQ(val("SELECT LIST(IDELIMINAZIONE || ':' || NRIGA || ':' || COALESCE(CODICEARTICOLO, 'NULL') || ':' || CAUANN "
                  "|| ':' || OPANN, '|') FROM (SELECT * FROM LOGPROVA ORDER BY IDELIMINAZIONE)"),
              QStringLiteral("1:1:ART1:ERR:%1|2:2:NULL:ABC:%1").arg(utente));
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGPROVA WHERE IDDOCUMENTO = 77 AND DATAANN = CURRENT_DATE"), "2");
    // Document 78 must give 0 and not -1, since -1 would mean that the log could not be read.
    EXPECT_EQ(ContaRigheEliminate((*slot)->IBDatabase1, t, 77), 2);
    EXPECT_EQ(ContaRigheEliminate((*slot)->IBDatabase1, t, 78), 0);
}

TEST_F(LogRigheTest, TheLogsCommitLeavesTheEditorsPendingWorkAlone)
{
    riga(1, QStringLiteral("ART1"));
    TTabXForm* ctx = *slot;
    // Leaves an uncommitted insert in the editor's transaction while the log is written and
    // committed.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('PND', 'In sospeso')"));
    st.execute();
    TLogEliminazRig log(modulo.get(), righe, LogRigheDDT(false));
    righe.first();
    log.StoricizzaRiga(QStringLiteral("5"), QStringLiteral("ERR"));
    // If the log had been committed through this transaction, PND would have been committed with
    // it and would survive the rollback. The expected result is the reverse: PND is gone and the
    // log row stays.
    ctx->IBTransaction1.rollbackRetaining();
    EXPECT_EQ(val("SELECT COUNT(*) FROM CAUSALIELIMINAZIONE WHERE CODICE = 'PND'"), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGELIMINAZRIGDDT WHERE IDDOCUMENTO = 5"), "1");
}

TEST_F(LogRigheTest, ALogSharingNoColumnRefusesTheWriter)
{
    // Only the five fixed columns, none of which is a field of the rows, so the shared set is
    // empty.
    sql("CREATE TABLE LOGVUOTO (IDELIMINAZIONE INTEGER NOT NULL, IDDOCUMENTO INTEGER, DATAANN DATE, OPANN INTEGER, "
        "CAUANN VARCHAR(60))");
    sql("CREATE GENERATOR GENLOGVUOTO");
    riga(1, QStringLiteral("ART1"));
    EXPECT_THROW(TLogEliminazRig(modulo.get(), righe, {QStringLiteral("LOGVUOTO"), QStringLiteral("GENLOGVUOTO"), 2, 240}),
                 std::exception);
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGVUOTO"), "0");
}

TEST_F(LogRigheTest, ClearAllLogsTheRowsTheFlagsSelectAndKeepsThePosition)
{
    riga(1, QStringLiteral("ART1"));
    riga(2, QStringLiteral("ART2"), QStringLiteral("Rif.to a Ordine n. 4"));
    riga(3, QStringLiteral("ART3"), QStringLiteral("Articolo"), 55);
    // One clear-all call: the two flags and the NRIGA values expected in the log. Row 1 has no
    // reference, row 2 has one by its description and row 3 by RIFMOVORD 55, so both ways of
    // recognising a reference are covered.
    struct Caso {
        bool senza, con;
        const char* righe;
    };
    qint64 documento = 100;
    for (const Caso& c : {Caso{true, true, "1,2,3"}, Caso{true, false, "1"}, Caso{false, true, "2,3"}, Caso{false, false, ""}}) {
        SCOPED_TRACE(c.righe);
        // Each case logs under its own document, 101 to 104, because the rows logged by the
        // earlier cases stay in the same table.
        ++documento;
        righe.moveTo(1);
        TLogEliminazRig log(modulo.get(), righe, LogRigheDDT(true));
        log.StoricizzaRighe(QString::number(documento), QStringLiteral("ERR"), c.senza, c.con);
        EXPECT_EQ(righe.recNo(), 1);
        // LIST over no rows is NULL. COALESCE turns it into the empty text expected when both
        // flags are false.
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(LIST(NRIGA, ','), '') FROM (SELECT NRIGA FROM LOGELIMINAZRIGDDTCAR "
                                     "WHERE IDDOCUMENTO = %1 ORDER BY NRIGA)")
                          .arg(documento)),
                  QString::fromLatin1(c.righe));
    }
}

TEST_F(LogRigheTest, TheViewerShowsTheDocumentsLogOfItsKind)
{
    riga(1, QStringLiteral("ART1"));
    riga(2, QStringLiteral("ART2"));
    {
        TLogEliminazRig log(modulo.get(), righe, LogRigheDDT(true));
        log.StoricizzaRighe(QStringLiteral("9"), QStringLiteral("ERR"), true, true);
    }
    TLogEliminazRigForm incoming(nullptr, modulo.get(), 3, QStringLiteral("9"));
    EXPECT_EQ(incoming.caption(), QStringLiteral("Log eliminazioni"));
    EXPECT_EQ(incoming.GridLog->model()->rowCount(), 2);
    // The same document number under another kind finds nothing, because each kind reads its own
    // log table.
    TLogEliminazRigForm outgoing(nullptr, modulo.get(), 2, QStringLiteral("9"));
    EXPECT_EQ(outgoing.GridLog->model()->rowCount(), 0);
}

TEST_F(LogRigheTest, TheViewerKeepsEachUsersColumnLayoutOfItsKind)
{
    riga(1, QStringLiteral("ART1"));
    {
        TLogEliminazRig log(modulo.get(), righe, LogRigheDDT(false));
        log.StoricizzaRighe(QStringLiteral("9"), QStringLiteral("ERR"), true, true);
    }
    // The column is found by field name, so the helper does not depend on where the grid places
    // it.
    auto larghezza = [&](TLogEliminazRigForm& f) {
        return f.GridLog->LarghezzaColonna(f.GridLog->ColonnaDiCampo(QStringLiteral("CODICEARTICOLO")));
    };
    int base = 0;
    {
        TLogEliminazRigForm f(nullptr, modulo.get(), 2, QStringLiteral("9"));
        EXPECT_EQ(f.GridLog->Situazione(), 240);
        base = larghezza(f);
        // The driver acts while the dialog is modal: it widens the column and then presses the
        // close button, so the layout is saved by the normal closing path.
        plat::ModalDriver drv([&](plat::Form&) {
            f.GridLog->ImpostaLarghezzaColonna(f.GridLog->ColonnaDiCampo(QStringLiteral("CODICEARTICOLO")), base + 77);
            f.ButtonChiudi->click();
        });
        EXPECT_EQ(f.showModal(), plat::mrCancel);
    }
    // A second form instance has to take the width from what was stored, as nothing is shared with
    // the first one.
    TLogEliminazRigForm riaperta(nullptr, modulo.get(), 2, QStringLiteral("9"));
    EXPECT_EQ(larghezza(riaperta), base + 77);
    // Another user, and the other kind's log, keep their own.
    auto altroModulo = std::make_unique<TDataModuleLert>(contesto(secondoUtente));
    TLogEliminazRigForm altro(nullptr, altroModulo.get(), 2, QStringLiteral("9"));
    EXPECT_EQ(larghezza(altro), base);
    TLogEliminazRigForm carico(nullptr, modulo.get(), 3, QStringLiteral("9"));
    EXPECT_EQ(carico.GridLog->Situazione(), 241);
    // Only a difference is required here: the incoming log is another table with another
    // situation, so its default width need not equal `base`.
    EXPECT_NE(larghezza(carico), base + 77);
}

} // namespace
