#include "production/data/SchemaProduzione.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

} // namespace

void DichiaraSchemaProduzione(Schema& s)
{
    // Launch headers: the launch code, its date and the document row (the
    // order or note row whose notes hold the production tags) it serves.
    s.addColumns(QStringLiteral("STOPRODUZ"), {col("CODICE", "VARCHAR(20)", true), col("DATA", "DATE"),
                                               col("IDDOC", "INTEGER"), col("LINEADOC", "VARCHAR(10)"),
                                               col("DATADOC", "DATE"), col("NUMERODOC", "VARCHAR(12)")});
    TableDecl& t = s.table(QStringLiteral("STOPRODUZ"));
    if (t.primaryKey.isEmpty()) {
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("STOPRODUZ_CHIAVEPRIMARIA");
    }

    // Products of a launch, one row per produced unit.
    s.addColumns(QStringLiteral("RSTOPRODUZ"),
                 {col("CODICEPRODUZ", "VARCHAR(20)"), col("IDLANCIOMATER", "INTEGER"), col("NRIGADOC", "INTEGER"),
                  col("ARTICOLO", "VARCHAR(30)"), col("SERIALE", "VARCHAR(30)"),
                  col("QUANTITARICHIESTA", "DECIMAL(15,4)"), col("VALORE_UNITARIO_DA_COMANDA", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("RSTOPRODUZ"), {QStringLiteral("RSTOPRODUZ_SERIALE"), {QStringLiteral("SERIALE")}});
    s.addIndex(QStringLiteral("RSTOPRODUZ"),
               {QStringLiteral("RSTOPRODUZ_LANCIO"), {QStringLiteral("CODICEPRODUZ"), QStringLiteral("IDLANCIOMATER")}});

    // Processings paid for in a launch.
    s.addColumns(QStringLiteral("STOPRODUZLAV"),
                 {col("IDLANCIO", "INTEGER"), col("CODICEPRODUZ", "VARCHAR(20)"), col("CODICELAV", "VARCHAR(30)"),
                  col("QUANTITA", "DECIMAL(15,4)"), col("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZLAV"),
               {QStringLiteral("STOPRODUZLAV_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});

    // Materials consumed by a launch, each with the serial of the unit used.
    s.addColumns(QStringLiteral("STOPRODUZMATER"),
                 {col("IDLANCIO", "INTEGER"), col("CODICEPRODUZ", "VARCHAR(20)"), col("CODICEMATER", "VARCHAR(30)"),
                  col("SERIALE", "VARCHAR(30)"), col("QUANTITA", "DECIMAL(15,4)"), col("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZMATER"),
               {QStringLiteral("STOPRODUZMATER_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});
    s.addIndex(QStringLiteral("STOPRODUZMATER"), {QStringLiteral("STOPRODUZMATER_SERIALE"), {QStringLiteral("SERIALE")}});
}

} // namespace warf
