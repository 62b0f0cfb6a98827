/*
 * Exercises TContattLogComponent, which copies a row of CONTATT into CONTATT_LOG and adds the
 * log's own columns for action, operator and time. The tests prepare the tables through inst, open
 * a context, lend its database and transaction to the component and start that transaction before
 * calling ScriviLog. Where the write should succeed the test commits and then reads the log back
 * through inst. Where it should fail the test checks the text of the EAvviso and rolls back.
 */
#include "parties/veicoli/tests/VeicoliProva.h"

using namespace warf;
using prova_veicoli::Veicoli;

namespace {

// ---------------------------------------------------------------- contact log

TEST_F(Veicoli, ContactLogCopiesOnlyTheSharedColumnsInContactOrder)
{
    // A column of the contacts the log lacks, and one only the log has.
    inst.companyExec(QStringLiteral("ALTER TABLE CONTATT ADD SOLOCONTATTO VARCHAR(10)"));
    inst.companyExec(QStringLiteral("ALTER TABLE CONTATT_LOG ADD SOLOLOG VARCHAR(10)"));
    inst.companyExec(QStringLiteral("INSERT INTO CONTATT (CODICE, CODICECLIENTE, OGGETTO, OPERATORE, SOLOCONTATTO) "
                                    "VALUES ('C1', '1000', 'Preventivo', 4, 'X')"));
    TTabXForm* ctx = *inst.openContext(utente);
    TContattLogComponent log;
    log.Database = &ctx->IBDatabase1;
    log.Transazione = &ctx->IBTransaction1;
    log.Operatore = 7;
    // With the current time switched off the row takes DataOra, which fixes the hour expected
    // below at 10.
    log.UsaOraCorrente = false;
    log.DataOra = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
    ctx->IBTransaction1.startIfNeeded();
    log.ScriviLog(QStringLiteral("C1"), 1);
    log.ScriviLog(QStringLiteral("C1"), 2);
    ctx->IBTransaction1.commit();

    const QString t = log.TestoComando();
    EXPECT_FALSE(t.contains(QStringLiteral("SOLOCONTATTO")));
    EXPECT_FALSE(t.contains(QStringLiteral("SOLOLOG")));
    // CONTATT order, each kept column on a line of its own after a comma.
    const QStringList ordine = {QStringLiteral("\n, CODICE\n"), QStringLiteral("\n, CODICECLIENTE\n"),
                                QStringLiteral("\n, OGGETTO\n"), QStringLiteral("\n, STATO)")};
    // Neighbouring pieces share a newline, so each search restarts at the beginning of the
    // previous match and not after it. A column out of order gives -1, which fails the check,
    // while max keeps pos usable for the next search.
    int pos = 0;
    for (const QString& c : ordine) {
        const int p = t.indexOf(c, pos);
        EXPECT_GT(p, 0) << c.toStdString();
        pos = std::max(pos, p);
    }
    // Two writes but one preparation: the second call reuses the statement the first one built.
    EXPECT_EQ(log.VolteComandoPreparato(), 1);
    // The two operators differ on purpose: 7 is the one set on the component, 4 is copied from the
    // contact. COALESCE is needed because a null SOLOLOG would turn the whole concatenated row
    // into null and LIST would skip it.
    EXPECT_EQ(inst.companyScalar(QStringLiteral(
                  "SELECT LIST(ID_CONTATT_LOG || ':' || AZIONE_LOG || ':' || OPERATORE_LOG || ':' || CODICE || ':' || "
                  "CODICECLIENTE || ':' || OGGETTO || ':' || OPERATORE || ':' || COALESCE(SOLOLOG, 'null') || ':' || "
                  "EXTRACT(HOUR FROM DATAORA_LOG), '|') FROM (SELECT * FROM CONTATT_LOG ORDER BY ID_CONTATT_LOG)")),
              QStringLiteral("1:INSERIMENTO:7:C1:1000:Preventivo:4:null:10|2:MODIFICA:7:C1:1000:Preventivo:4:null:10"));
}

TEST_F(Veicoli, ContactLogOfAnUnknownContactWritesNothingAndActionZeroIsEmpty)
{
    inst.companyExec(QStringLiteral("INSERT INTO CONTATT (CODICE) VALUES ('C2')"));
    TTabXForm* ctx = *inst.openContext(utente);
    TContattLogComponent log;
    log.Database = &ctx->IBDatabase1;
    log.Transazione = &ctx->IBTransaction1;
    ctx->IBTransaction1.startIfNeeded();
    EXPECT_NO_THROW(log.ScriviLog(QStringLiteral("NESSUNO"), 1));
    EXPECT_NO_THROW(log.ScriviLog(QStringLiteral("C2"), 0));
    ctx->IBTransaction1.commit();
    // One row, from C2: the unknown code adds none. The two adjacent colons show that action 0
    // stores an empty text, as a null would read 'null', and the time is filled although the test
    // sets no DataOra.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) || ':' || MIN(COALESCE(AZIONE_LOG, 'null')) || ':' || "
                                                "MIN(CASE WHEN DATAORA_LOG IS NOT NULL THEN 'ora' END) FROM CONTATT_LOG")),
              QStringLiteral("1::ora"));
}

TEST_F(Veicoli, ContactLogFailuresRaiseTheLogMessage)
{
    inst.companyExec(QStringLiteral("INSERT INTO CONTATT (CODICE) VALUES ('C3')"));
    const struct {
        const char* nome;
        const char* preparazione;
        QString atteso;   // the whole text, or only its start when it ends with CR LF
    } casi[] = {
        // The key of the next log row is already taken: the insert fails.
        {"insert fails", "INSERT INTO CONTATT_LOG (ID_CONTATT_LOG) VALUES (1)",
         QStringLiteral("Errore durante l'aggiornamento del log\r\n")},
        // The statement cannot be built: an error the callers show as a warning.
        {"no log table", "DROP TABLE CONTATT_LOG",
         QStringLiteral("Errore durante l'aggiornamento del log\r\nTabella CONTATT_LOG non trovata")},
    };
    // The order of the cases matters: the second drops the table into which the first inserts its
    // blocking row.
    for (const auto& c : casi) {
        inst.companyExec(QString::fromLatin1(c.preparazione));
        TTabXForm* ctx = *inst.openContext(utente);
        TContattLogComponent log;
        log.Database = &ctx->IBDatabase1;
        log.Transazione = &ctx->IBTransaction1;
        ctx->IBTransaction1.startIfNeeded();
        try {
            log.ScriviLog(QStringLiteral("C3"), 1);
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const EAvviso& e) {
            if (c.atteso.endsWith(QStringLiteral("\r\n"))) {
                EXPECT_TRUE(e.text().startsWith(c.atteso)) << c.nome;
                EXPECT_GT(e.text().size(), c.atteso.size()) << c.nome << ": the failure's own text follows";
            } else {
                EXPECT_EQ(e.text(), c.atteso) << c.nome;
            }
        }
        // Ends the transaction of this turn before the next one changes the tables again.
        ctx->IBTransaction1.rollback();
    }
}

} // namespace
