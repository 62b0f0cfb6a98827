#include <gtest/gtest.h>

#include "articles/data/SchemaArticoli.h"
#include "documents/core/RegistraDocumenti.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/entry/Apertura.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempArchive.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DatiDemo.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;
using testing_support::TempArchive;

namespace {
QString q(const QString& s) { return QLatin1Char('\'') + s.toUpper() + QLatin1Char('\''); }
} // namespace

// Every subsystem's declarations together, as the demo installation applies
// them: nothing collides (index and key names are global in an archive) and
// a second run finds nothing to do.
TEST(SchemaDocumenti, AllDeclarationsApplyTogetherOnceAndCompletely)
{
    TempArchive a;
    Schema s;
    DichiaraSchemaFramework(s);
    DichiaraSchemaParametri(s);
    DichiaraSchemaMagazzino(s);
    DichiaraSchemaArticoli(s);
    DichiaraSchemaCliFor(s);
    DichiaraSchemaDocumenti(s);
    applySchema(a.db(), s);

    for (const TableDecl& t : s.tables()) {
        for (const ColumnDecl& c : t.columns)
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = %1 "
                                              "AND RDB$FIELD_NAME = %2")
                                   .arg(q(t.name), q(c.name))),
                      QStringLiteral("1"))
                << (t.name + QLatin1Char('.') + c.name).toStdString();
        for (const IndexDecl& i : t.indexes)
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = %1").arg(q(i.name))),
                      QStringLiteral("1"))
                << i.name.toStdString();
    }
    for (const char* g : {"IDANAMAGCOUNTER", "IDDISTLAVCOUNTER", "IDDDTCOUNTER", "IDDDTCARCOUNTER", "IDFATTURECOUNTER",
                          "IDFATTURECARCOUNTER", "IDORDFCOUNTER", "IDORDCCOUNTER", "IDCORRISPCOUNTER"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(QLatin1String(g))),
                  QStringLiteral("1"))
            << g;

    // The article key decides the second record's upsert: ANAMAG2.ID is its key.
    a.exec(QStringLiteral("UPDATE OR INSERT INTO ANAMAG2 (ID, CODICE) VALUES (7, 'A')"));
    a.exec(QStringLiteral("UPDATE OR INSERT INTO ANAMAG2 (ID, CODICE) VALUES (7, 'B')"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) || CODICE FROM ANAMAG2 GROUP BY CODICE")), QStringLiteral("1B"));

    EXPECT_TRUE(applySchema(a.db(), s).empty());
}

// The demo data goes onto a complete archive; its opening stock movements
// and progressive rows agree as the recalculation would leave them.
TEST(SchemaDocumenti, DemoDataOnACompleteArchive)
{
    TempArchive a;
    Schema s;
    DichiaraSchemaFramework(s);
    DichiaraSchemaParametri(s);
    DichiaraSchemaMagazzino(s);
    DichiaraSchemaArticoli(s);
    DichiaraSchemaCliFor(s);
    DichiaraSchemaDocumenti(s);
    applySchema(a.db(), s);
    CaricaDatiDemoMagazzino(a.db());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), QStringLiteral("2"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(DISTINCT MAGAZZINO) FROM APERTUREMAG")), QStringLiteral("2"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")), QStringLiteral("12"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")), QStringLiteral("24"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM CAUORD WHERE CODICE IN ('OC', 'OF')")), QStringLiteral("2"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), QStringLiteral("3"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM FORNITO")), QStringLiteral("3"));
    EXPECT_EQ(a.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM PROGMAG P WHERE P.QUANTITAPRESENTE <> (SELECT COALESCE(SUM(M.QUANTITA * "
                  "C.MOVIMENTAQPRESENTE), 0) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = "
                  "P.MAGAZZINO AND M.CODICEARTICOLO = P.CODICE AND COALESCE(M.ESTENSIONECODICEART, '') = "
                  "COALESCE(P.ESTENSIONE, ''))")),
              QStringLiteral("0"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(IDANAMAGCOUNTER, 0) FROM RDB$DATABASE")), QStringLiteral("12"));
}

// An archive made before the state flags held warehouse codes: its
// one-character SCARICATO and FATTURATO become integers with their values;
// the demo gets one line of each kind with its default type.
TEST(SchemaDocumenti, OlderHeadersGetIntegerStateFlags)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE DDT (ID INTEGER NOT NULL PRIMARY KEY, LINEA VARCHAR(10), SCARICATO VARCHAR(1), "
                          "FATTURATO VARCHAR(1))"));
    a.exec(QStringLiteral("INSERT INTO DDT VALUES (1, 'A', '0', '1')"));
    a.exec(QStringLiteral("INSERT INTO DDT VALUES (2, 'A', '1', NULL)"));
    Schema s;
    DichiaraSchemaFramework(s);
    DichiaraSchemaParametri(s);
    DichiaraSchemaDocumenti(s);
    const SchemaChanges ch = applySchema(a.db(), s);
    EXPECT_TRUE(ch.widenedColumns.contains(QStringLiteral("DDT.SCARICATO")));
    EXPECT_TRUE(ch.widenedColumns.contains(QStringLiteral("DDT.FATTURATO")));
    a.exec(QStringLiteral("UPDATE DDT SET SCARICATO = 12 WHERE ID = 2"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(SCARICATO || '/' || COALESCE(FATTURATO, -1), ',') FROM "
                                      "(SELECT * FROM DDT ORDER BY ID)")),
              QStringLiteral("0/1,12/-1"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DDT' AND "
                                      "RDB$FIELD_NAME IN ('CAUSALETRASPORTO', 'TRASPORTOACURA', 'PORTO', 'LUOGODIPARTENZA')")),
              QStringLiteral("4"));
    EXPECT_TRUE(applySchema(a.db(), s).empty());

    CaricaDatiDemoDocumenti(a.db());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(DISTINCT L.TIPO) FROM LINEE L JOIN TIPIDOC T ON T.TIPODOCUMENTO = "
                                      "L.TIPODOCDEF AND T.LINEA = L.NOME")),
              QStringLiteral("7"));
}

// Rows tables of an archive made before they were keyed on (document, row):
// each gains a unique index once, without a message; a table whose rows
// already repeat a number keeps every row as it was under a plain index,
// and the maintenance log says so.
TEST(SchemaDocumenti, OlderRowsTablesGainTheirRowKeyAndKeepRepeatedRows)
{
    TempArchive a;
    for (const char* t : {"RIGHEDDT", "RIGHEORDF"}) {
        a.exec(QStringLiteral("CREATE TABLE %1 (CODICEDOCUMENTO INTEGER, NRIGA INTEGER, DESCRIZIONE VARCHAR(255))")
                   .arg(QLatin1String(t)));
        a.exec(QStringLiteral("CREATE INDEX %1_DOCUMENTO ON %1 (CODICEDOCUMENTO)").arg(QLatin1String(t)));
    }
    a.exec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (1, 1, 'a')"));
    a.exec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (1, 2, 'b')"));
    a.exec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (2, 1, 'c')"));
    a.exec(QStringLiteral("INSERT INTO RIGHEORDF VALUES (5, 1, 'a')"));
    a.exec(QStringLiteral("INSERT INTO RIGHEORDF VALUES (5, 1, 'b')"));
    a.exec(QStringLiteral("INSERT INTO RIGHEORDF VALUES (5, 2, 'c')"));

    plat::ScriptedMessages messaggi;
    Schema s;
    DichiaraSchemaFramework(s);
    DichiaraSchemaParametri(s);
    DichiaraSchemaDocumenti(s);
    const SchemaChanges ch = applySchema(a.db(), s);

    auto univoco = [&](const char* tabella) {
        return a.scalar(QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1_CHIAVERIGA'")
                            .arg(QLatin1String(tabella)));
    };
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP", "RIGHEORDC"}) EXPECT_EQ(univoco(t), QStringLiteral("1")) << t;
    EXPECT_EQ(univoco("RIGHEORDF"), QStringLiteral("0"));
    ASSERT_EQ(ch.maintenanceLines.size(), 1);
    EXPECT_TRUE(ch.maintenanceLines[0].contains(QStringLiteral("RIGHEORDF")));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(OGGETTO) FROM LOGMANUTENZIONE")), QStringLiteral("RIGHEORDF"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICEDOCUMENTO || '/' || NRIGA || DESCRIZIONE, ',') FROM "
                                      "(SELECT * FROM RIGHEORDF ORDER BY NRIGA, DESCRIZIONE)")),
              QStringLiteral("5/1a,5/1b,5/2c"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT")), QStringLiteral("3"));
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA) VALUES (1, 2)")), plat::DbError);
    a.exec(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA) VALUES (1, 3)"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();

    EXPECT_TRUE(applySchema(a.db(), s).empty());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM LOGMANUTENZIONE")), QStringLiteral("1"));
}

// An archive made before the rows were keyed, opened by an export of the
// module: the upkeep registered by the document core gives its rows tables
// their keys at the first opening, without a message and without creating
// a table the archive lacks; a table repeating a row number keeps its rows
// under a plain index with one line in the maintenance log; its headers
// gain the numbering keys, by which the next number is found. A second
// opening in the same process does not run it again.
TEST(SchemaDocumenti, AnOlderArchiveGainsTheRowKeysWhenTheModuleOpensIt)
{
    testing_support::TestInstallation inst;
    inst.companyExec(QStringLiteral("CREATE TABLE FATTURE (ID INTEGER NOT NULL PRIMARY KEY, LINEA VARCHAR(10), "
                                    "DATADOCUMENTO DATE, NDOCUMENTO VARCHAR(12))"));
    inst.companyExec(QStringLiteral("INSERT INTO FATTURE VALUES (1, 'FT1', '2024-03-01', '0041')"));
    for (const char* t : {"RIGHEDDT", "RIGHEORDC"}) {
        inst.companyExec(QStringLiteral("CREATE TABLE %1 (CODICEDOCUMENTO INTEGER, NRIGA INTEGER, DESCRIZIONE VARCHAR(255))")
                             .arg(QLatin1String(t)));
        inst.companyExec(QStringLiteral("CREATE INDEX %1_DOCUMENTO ON %1 (CODICEDOCUMENTO)").arg(QLatin1String(t)));
    }
    inst.companyExec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (1, 1, 'a')"));
    inst.companyExec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (1, 2, 'b')"));
    inst.companyExec(QStringLiteral("INSERT INTO RIGHEORDC VALUES (7, 3, 'a')"));
    inst.companyExec(QStringLiteral("INSERT INTO RIGHEORDC VALUES (7, 3, 'b')"));
    const int u = inst.addUser(QStringLiteral("mario"));
    RegistraModuloDocumenti();

    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) { return new TDataModuleBase(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) { return new TFinestraModulo(slot); };
    a.apertaDaHost = false;
    a.modale = true;
    plat::ScriptedMessages messaggi;
    plat::ModalDriver chiudi([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
    auto apri = [&] { EXPECT_EQ(EseguiApertura(u, inst.addWindowLog(u), a), 0); };
    auto univoco = [&](const char* tabella) {
        return inst.companyScalar(
            QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1_CHIAVERIGA'")
                .arg(QLatin1String(tabella)));
    };

    apri();
    EXPECT_EQ(univoco("RIGHEDDT"), QStringLiteral("1"));
    EXPECT_EQ(univoco("RIGHEORDC"), QStringLiteral("0"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                                "('RIGHEORDF', 'RCORRISP', 'RIGHEDDTCAR')")),
              QStringLiteral("0"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(OGGETTO) FROM LOGMANUTENZIONE")), QStringLiteral("RIGHEORDC"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(DESCRIZIONE, ',') FROM (SELECT DESCRIZIONE FROM RIGHEORDC "
                                                "WHERE CODICEDOCUMENTO = 7 AND NRIGA = 3 ORDER BY DESCRIZIONE)")),
              QStringLiteral("a,b"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                                                "('FATTURE_NUMANNO', 'FATTURE_CIFREANNO') AND RDB$EXPRESSION_SOURCE "
                                                "IS NOT NULL AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0")),
              QStringLiteral("2"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ") + EspressioneNumeroAnno() +
                                 QStringLiteral(" = '") + PrefissoNumeroAnno(QStringLiteral("FT1"), 2024) +
                                 QStringLiteral("0041'")),
              QStringLiteral("0041"));

    inst.companyExec(QStringLiteral("DROP INDEX RIGHEDDT_CHIAVERIGA"));
    apri();
    EXPECT_EQ(univoco("RIGHEDDT"), QString());
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM LOGMANUTENZIONE")), QStringLiteral("1"));
}

// An archive whose notes' rows lack the index of a note's rows of one
// article gains it in the upkeep, on the article and then the note, and a
// read of a note's rows of an article goes through it; the next upkeep
// leaves it as it is.
TEST(SchemaDocumenti, TheUpkeepGivesTheNotesRowsTheirArticleIndexOnce)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE RIGHEDDT (CODICEDOCUMENTO INTEGER, NRIGA INTEGER, CODICEARTICOLO VARCHAR(30), "
                          "DESCRIZIONE VARCHAR(255))"));
    for (const char* r : {"1, 1, 'A', 'a'", "1, 2, 'B', 'b'", "2, 1, 'A', 'c'"})
        a.exec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (%1)").arg(QLatin1String(r)));
    const QString segmenti = QStringLiteral(
        "SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I "
        "ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = 'RIGHEDDT_ARTICOLODOCUMENTO' AND "
        "I.RDB$RELATION_NAME = 'RIGHEDDT' AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 ORDER BY S.RDB$FIELD_POSITION)");
    const QString numero = QStringLiteral("SELECT RDB$INDEX_ID FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'RIGHEDDT_ARTICOLODOCUMENTO'");
    EXPECT_EQ(a.scalar(segmenti), QString());

    AggiornaArchivioDocumenti(a.db());
    EXPECT_EQ(a.scalar(segmenti), QStringLiteral("CODICEARTICOLO,CODICEDOCUMENTO"));
    const QString id = a.scalar(numero);
    ASSERT_FALSE(id.isEmpty());
    {
        plat::Transaction tr(&a.db());
        tr.start();
        plat::Statement st(&a.db(), &tr);
        st.setSql(QStringLiteral("SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :DDT AND CODICEARTICOLO = :ARTICOLO"));
        const QString piano = st.plan();
        EXPECT_TRUE(piano.contains(QStringLiteral("INDEX (RIGHEDDT_ARTICOLODOCUMENTO)"))) << piano.toStdString();
        tr.rollback();
    }

    AggiornaArchivioDocumenti(a.db());
    EXPECT_EQ(a.scalar(segmenti), QStringLiteral("CODICEARTICOLO,CODICEDOCUMENTO"));
    EXPECT_EQ(a.scalar(numero), id);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICEDOCUMENTO || '/' || NRIGA || CODICEARTICOLO, ',') FROM "
                                      "(SELECT * FROM RIGHEDDT ORDER BY CODICEDOCUMENTO, NRIGA)")),
              QStringLiteral("1/1A,1/2B,2/1A"));
}

// An archive made before the document lock gains it in the upkeep: its
// table, and the check on the header and rows tables the archive holds
// (none on a table it lacks); a lock taken then refuses another
// attachment's write.
TEST(SchemaDocumenti, AnOlderArchiveGainsTheDocumentLockInItsUpkeep)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE DDT (ID INTEGER NOT NULL PRIMARY KEY, NOTE VARCHAR(20))"));
    a.exec(QStringLiteral("CREATE TABLE RIGHEDDT (CODICEDOCUMENTO INTEGER, NRIGA INTEGER, DESCRIZIONE VARCHAR(255))"));
    a.exec(QStringLiteral("INSERT INTO DDT VALUES (4, NULL)"));
    a.exec(QStringLiteral("INSERT INTO RIGHEDDT VALUES (4, 1, 'a')"));
    AggiornaArchivioDocumenti(a.db());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS "
                                      "WHERE RDB$TRIGGER_NAME STARTING WITH 'BLOCCO_' ORDER BY 1)")),
              QStringLiteral("BLOCCO_DDT,BLOCCO_RIGHEDDT"));

    plat::Transaction tr(&a.db());
    TDescrittoreDocumento d;
    d.TabellaTestata = QStringLiteral("DDT");
    d.TabellaRighe = QStringLiteral("RIGHEDDT");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    TBloccoDocumento blocco;
    ASSERT_TRUE(blocco.Blocca(tr, d, QStringLiteral("4")).Riuscito());
    plat::Database altro;
    testing_support::ApriArchivioProva(altro, a.path());
    for (const char* sql : {"UPDATE DDT SET NOTE = 'x' WHERE ID = 4", "DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = 4"}) {
        plat::Transaction t(&altro);
        t.start();
        plat::Statement st(&altro, &t);
        st.setSql(QString::fromLatin1(sql));
        try {
            st.execQuery();
            ADD_FAILURE() << sql;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
        }
        t.forceEnd();
    }
    tr.forceEnd();
}

// An archive whose lock check is an earlier text gets the present one in
// its upkeep, in use by the triggers already there; the present one is
// left as it is.
TEST(SchemaDocumenti, TheUpkeepReplacesAnEarlierLockCheck)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE DDT (ID INTEGER NOT NULL PRIMARY KEY, NOTE VARCHAR(20))"));
    a.exec(QStringLiteral("CREATE TABLE RIGHEDDT (CODICEDOCUMENTO INTEGER, NRIGA INTEGER, DESCRIZIONE VARCHAR(255))"));
    AggiornaArchivioDocumenti(a.db());
    a.exec(QStringLiteral("ALTER PROCEDURE BLOCCO_DOCUMENTO_LIBERO (TABELLA VARCHAR(31), ID BIGINT) AS BEGIN END"));
    const QString sorgente = QStringLiteral("SELECT POSITION('WARF$BLOCCO_TRANSAZIONE' IN RDB$PROCEDURE_SOURCE) FROM "
                                            "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'BLOCCO_DOCUMENTO_LIBERO'");
    EXPECT_EQ(a.scalar(sorgente), QStringLiteral("0"));
    AggiornaArchivioDocumenti(a.db());
    const QString presente = a.scalar(sorgente);
    EXPECT_NE(presente, QStringLiteral("0"));
    AggiornaArchivioDocumenti(a.db());
    EXPECT_EQ(a.scalar(sorgente), presente);
}
