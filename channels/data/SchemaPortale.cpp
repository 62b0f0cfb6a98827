#include "channels/data/SchemaPortale.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

void chiave(Schema& s, const QString& tabella, const QString& colonna)
{
    TableDecl& t = s.table(tabella);
    if (!t.primaryKey.isEmpty()) return;
    t.primaryKey = {colonna};
    t.primaryKeyName = tabella + QStringLiteral("_CHIAVEPRIMARIA");
}

} // namespace

void DichiaraSchemaPortale(Schema& s)
{
    s.addColumns(QStringLiteral("P_STOSESSION"), {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP")});
    chiave(s, QStringLiteral("P_STOSESSION"), QStringLiteral("ID"));

    // One order per session; STATUS "AUTORIZZATO" or "CONFERMA AGE", and
    // the customer order that confirmed it.
    s.addColumns(QStringLiteral("P_ORDINI"), {col("IDSESSIONE", "INTEGER"), col("STATUS", "VARCHAR(20)"),
                                              col("MAGAZZINO", "INTEGER"), col("RIFIDORDCONFERMA", "INTEGER")});
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_SESSIONE"), {QStringLiteral("IDSESSIONE")}});
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_CONFERMA"), {QStringLiteral("RIFIDORDCONFERMA")}});

    // Barcodes scanned into a session; STATUS 1 while active.
    s.addColumns(QStringLiteral("P_STOINSCAR"), {col("IDINSERIMENTO", "INTEGER", true), col("IDSESSIONE", "INTEGER"),
                                                 col("CODICEBARCODE", "VARCHAR(40)"), col("STATUS", "SMALLINT")});
    chiave(s, QStringLiteral("P_STOINSCAR"), QStringLiteral("IDINSERIMENTO"));
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_BARCODE"), {QStringLiteral("CODICEBARCODE")}});
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_SESSIONE"), {QStringLiteral("IDSESSIONE")}});

    s.addColumns(QStringLiteral("RIGHEORDC"), {col("ID_SESS_ORD_EXP", "INTEGER")});
    s.addIndex(QStringLiteral("RIGHEORDC"), {QStringLiteral("RIGHEORDC_SESSEXP"), {QStringLiteral("ID_SESS_ORD_EXP")}});
}

} // namespace warf
