#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool chiave = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), chiave, QString()};
}

} // namespace

void DichiaraSchemaStrumentiFatture(Schema& s)
{
    // The received electronic invoices as the import from their log reads
    // them; RECEPTION_TIME is the portal's text (date, "T" or a blank, time).
    s.addColumns(QStringLiteral("LOGFEFORN"), {col("ID", "INTEGER", true), col("DATADOCUMENTO", "DATE"),
                                               col("NOMEFILEXML", "VARCHAR(255)"), col("RECEPTION_TIME", "VARCHAR(30)"),
                                               col("IDFATTURAVELMORA", "INTEGER")});
    // When the file was taken in: the newest row of an invoice is its file.
    s.addColumns(QStringLiteral("LOGFEFORN"), {col("DATAORAACQUISIZIONE", "TIMESTAMP")});
    TableDecl& t = s.table(QStringLiteral("LOGFEFORN"));
    if (t.primaryKey.isEmpty()) {
        t.primaryKey = QStringList{QStringLiteral("ID")};
        t.primaryKeyName = QStringLiteral("LOGFEFORN_CHIAVEPRIMARIA");
    }
    // The automatic instalments of a payment stored as paid.
    s.addColumns(QStringLiteral("PAGAMENT"), {col("GENERASCADENZEPAGATE", "SMALLINT")});
    // The line posts a sales invoice once its electronic invoice is made.
    s.addColumns(QStringLiteral("LINEE"), {col("CONTABAUTOINVIOFT_E", "SMALLINT")});
}

} // namespace warf
