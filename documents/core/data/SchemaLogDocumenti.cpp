// The deletion log of document headers, the row-deletion logs of the
// editors as far as the log reads them, and the row groups of transport
// notes.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}
} // namespace

void DichiaraSchemaLogDocumenti(Schema& s)
{
    s.addColumns(QStringLiteral("LOGCANCDOC"),
                 {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP"), col("OPERATORE", "INTEGER"),
                  col("TABELLA", "VARCHAR(31)"), col("IDRECORDELIMINATO", "INTEGER"), col("LINEA", "VARCHAR(10)"),
                  col("TIPODOC", "VARCHAR(10)"), col("NUMDOC", "VARCHAR(12)"), col("DATADOC", "DATE"),
                  col("CODICECLIENTE", "VARCHAR(10)"), col("CODICEFORNITORE", "VARCHAR(10)"),
                  col("OPERATORECREAZIONE", "INTEGER"), col("CAUANN", "VARCHAR(60)")});
    s.table(QStringLiteral("LOGCANCDOC")).primaryKey = {QStringLiteral("ID")};
    s.table(QStringLiteral("LOGCANCDOC")).primaryKeyName = QStringLiteral("LOGCANCDOC_PK");
    s.generator(QStringLiteral("IDLOGCANCDOC"));

    for (const char* t : {"LOGELIMINAZRIGDDT", "LOGELIMINAZRIGDDTCAR", "LOGELIMINAZRIGORDCLI", "LOGELIMINAZRIGORDFOR"}) {
        const QString nome = QString::fromLatin1(t);
        s.addColumns(nome, {col("IDELIMINAZIONE", "INTEGER", true), col("IDDOCUMENTO", "INTEGER"), col("DATAANN", "DATE"),
                            col("OPANN", "INTEGER"), col("CAUANN", "VARCHAR(60)"), col("RIF_ID", "INTEGER"),
                            col("RIF_NR", "INTEGER"), col("RIF_NOTE", "VARCHAR(100)")});
        s.addIndex(nome, {nome + QStringLiteral("_IDDOC"), {QStringLiteral("IDDOCUMENTO")}});
    }
    s.generator(QStringLiteral("IDLOGELIMINAZRIGORDCLICOUNTER"));

    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR"})
        s.addColumns(QString::fromLatin1(t), {col("GRUPPO", "INTEGER"), col("CAPOGRUPPO", "INTEGER")});
}

} // namespace warf
