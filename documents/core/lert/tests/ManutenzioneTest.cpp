// The deletion log of document headers and the row groups of outgoing
// transport notes.
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/ui/Messages.h"

namespace {

using Manutenzione = Documenti;

TEST_F(Manutenzione, DeletionLogTakesNewestRowCauseOfNotesOnly)
{
    sql("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, OPERATORE, CODICECLIENTE) "
        "VALUES (7, 'L1', '2024-03-05', '12', 'DDT', 3, 'C1')");
    sql("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (7, 'F1', '2024-03-06', '', 'C2')");
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (1, 7, 'vecchia')");
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (5, 7, 'nuova')");
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (9, 8, 'altro documento')");
    warf::TDataModuleLert& dm = modulo();
    ASSERT_TRUE(dm.AggiornaLogCancDoc("7", "DDT"));
    ASSERT_TRUE(dm.AggiornaLogCancDoc("7", "FATTURE"));
    EXPECT_FALSE(dm.AggiornaLogCancDoc("99", "DDT"));
    // Only the header tables: anything else never reaches a statement.
    EXPECT_FALSE(dm.AggiornaLogCancDoc("7", "CLIENTI"));
    EXPECT_FALSE(dm.AggiornaLogCancDoc("7", "DDT WHERE 1=1 --"));
    dm.Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(val("SELECT LINEA || '|' || TIPODOC || '|' || NUMDOC || '|' || DATADOC || '|' || CODICECLIENTE || '|' || "
                  "OPERATORECREAZIONE || '|' || CAUANN || '|' || COALESCE(CODICEFORNITORE, 'null') FROM LOGCANCDOC "
                  "WHERE TABELLA = 'DDT' AND IDRECORDELIMINATO = 7 AND DATAORA IS NOT NULL"),
              "L1|DDT|12|2024-03-05|C1|3|nuova|null");
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC WHERE TABELLA = 'FATTURE' AND CAUANN IS NULL AND NUMDOC IS NULL "
                  "AND OPERATORECREAZIONE IS NULL"),
              "1");
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC"), "2");
}

TEST_F(Manutenzione, GroupsGetOneDescribedHead)
{
    auto riga = [&](int doc, int n, const char* gruppo, const char* capo, const char* descr) {
        sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, GRUPPO, CAPOGRUPPO, DESCRIZIONE) "
                           "VALUES (%1, %2, %3, %4, %5)")
                .arg(doc)
                .arg(n)
                .arg(QLatin1String(gruppo), QLatin1String(capo), QLatin1String(descr)));
    };
    // Group 1: its only head has no description. Group 2: no head.
    riga(1, 1, "1", "1", "''");
    riga(1, 2, "1", "NULL", "'seconda'");
    riga(1, 3, "1", "NULL", "'terza'");
    riga(1, 4, "2", "NULL", "NULL");
    riga(1, 5, "2", "NULL", "'quinta'");
    riga(1, 6, "NULL", "NULL", "'fuori'");
    // Note 2: two heads, no description. Note 3: a head outside groups.
    riga(2, 1, "4", "1", "NULL");
    riga(2, 2, "4", "1", "''");
    riga(3, 1, "NULL", "1", "'x'");
    riga(4, 1, "1", "-2", "'x'");
    warf::TDataModuleLert& dm = modulo();
    plat::ScriptedMessages m;
    ASSERT_TRUE(dm.VerificaGruppiDDT("1"));
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].text, "Attenzione: il gruppo 1 ha la riga capo che è senza descrizione.\r"
                                 "Verrà annullato e ne verrà assegnato uno automaticamente");
    EXPECT_EQ(val("SELECT LIST(NRIGA) FROM RIGHEDDT WHERE CODICEDOCUMENTO = 1 AND CAPOGRUPPO = 1"), "2,5");

    EXPECT_FALSE(dm.VerificaGruppiDDT("2"));
    ASSERT_EQ(m.shown().size(), 3u);
    EXPECT_EQ(m.shown()[2].text, "Attenzione: il gruppo 4 non ha righe con descrizione");
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = 2 AND CAPOGRUPPO IS NOT NULL"), "0");

    EXPECT_FALSE(dm.VerificaGruppiDDT("3"));
    EXPECT_EQ(m.shown().back().text, "Attenzione: la colonna Capogruppo va valorizzata solo nei gruppi");
    EXPECT_FALSE(dm.VerificaGruppiDDT("4"));
    EXPECT_EQ(m.shown().back().text, "Attenzione: la colonna Capogruppo, se valorizzata, ammette solo il valore \"1\"");
}

} // namespace
