#include <gtest/gtest.h>

#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "testing/core/TempArchive.h"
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
