// The input parameters of an EXECUTE BLOCK: named in its header and bound
// like any statement's, while ":NAME" in the body still reads a variable.
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

TEST(Statement, BlockHeaderParametersAreBoundAndTheBodyIsLeftAlone)
{
    const plat::ParsedSql p = plat::parseSqlParams(
        QStringLiteral("EXECUTE BLOCK (ID INTEGER = :ID, N VARCHAR(5) = :NOME) AS DECLARE K INTEGER; BEGIN K = :ID; END"));
    EXPECT_EQ(p.names, (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
    EXPECT_TRUE(p.text.startsWith(QStringLiteral("EXECUTE BLOCK (ID INTEGER = ?, N VARCHAR(5) = ?) AS")));
    EXPECT_TRUE(p.text.endsWith(QStringLiteral("K = :ID; END")));
    // A block without a header keeps its text whole.
    const QString senza = QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN K = :K; END");
    EXPECT_EQ(plat::parseSqlParams(senza).text, senza);
    EXPECT_TRUE(plat::parseSqlParams(senza).names.isEmpty());

    testing_support::TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(5))"));
    a.exec(QStringLiteral("INSERT INTO T VALUES (5, 'x')"));
    a.exec(QStringLiteral("INSERT INTO T VALUES (6, 'y')"));
    plat::Statement s(&a.db(), a.db().defaultTransaction);
    s.setSql(QStringLiteral("EXECUTE BLOCK (ID INTEGER = :ID, NOME VARCHAR(5) = :NOME) AS BEGIN "
                            "UPDATE T SET A = -:ID, B = :NOME WHERE A = :ID; END"));
    s.setParam(QStringLiteral("ID"), 5);
    s.setParam(QStringLiteral("NOME"), QStringLiteral("a'b"));
    s.execQuery();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT B FROM T WHERE A = -5")), QStringLiteral("a'b"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT B FROM T WHERE A = 6")), QStringLiteral("y"));
}
