#include "automation/data/SchemaSimulazioni.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

void chiave(Schema& s, const QString& tabella)
{
    TableDecl& t = s.table(tabella);
    if (!t.primaryKey.isEmpty()) return;
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = tabella + QStringLiteral("_PK");
}

} // namespace

void DichiaraSchemaSimulazioni(Schema& s)
{
    s.addColumns(QStringLiteral("SIMULAEVASIONIAT"),
                 {col("ID", "INTEGER", true), col("STATUS", "VARCHAR(20)"), col("STATUS2", "VARCHAR(20)")});
    chiave(s, QStringLiteral("SIMULAEVASIONIAT"));

    s.addColumns(QStringLiteral("SIMULAEVASIONIAR"),
                 {col("ID", "INTEGER", true), col("IDSIMULAZIONE", "INTEGER"), col("ORDCID", "INTEGER"),
                  col("ORDCNRIGA", "INTEGER"), col("BARCODECONSERIALE", "VARCHAR(40)"),
                  col("CODICEPRODOTTO", "VARCHAR(30)"), col("TAGLIA", "VARCHAR(10)"), col("QTA", "DECIMAL(15,3)")});
    chiave(s, QStringLiteral("SIMULAEVASIONIAR"));
    s.addIndex(QStringLiteral("SIMULAEVASIONIAR"),
               {QStringLiteral("SIMULAEVASIONIAR_ORDC"), {QStringLiteral("ORDCID"), QStringLiteral("ORDCNRIGA")}});

    s.addColumns(QStringLiteral("SIMULAEVASIONIORD"),
                 {col("ID", "INTEGER", true), col("IDSIMULA", "INTEGER"), col("CODICECLIENTE", "VARCHAR(10)"),
                  col("DOCUMENTO", "VARCHAR(30)"), col("NUMERORDINE", "VARCHAR(30)"), col("DATADOC", "DATE"),
                  col("EXPORTAVVENUTO", "SMALLINT"), col("NUMERCOLLIORDINE", "INTEGER"),
                  col("NUMEROCOLLISIMULA", "INTEGER"), col("NUMEROCOLLIORIGINALE", "INTEGER"),
                  col("NCOLLIPASSATIINPROD", "INTEGER")});
    chiave(s, QStringLiteral("SIMULAEVASIONIORD"));
}

} // namespace warf
