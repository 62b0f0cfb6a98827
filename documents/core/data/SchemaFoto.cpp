// The photos of document rows: the calls of the photo viewer, the photo
// table the outside photo product fills (read here only), and the code
// extension of the invoice and customer-order rows the photo look-up needs.
#include "documents/core/data/SchemaDocumenti.h"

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

void DichiaraSchemaFoto(Schema& s)
{
    // One row per viewer call; the viewer writes the chosen photo's id.
    s.addColumns(QStringLiteral("VYKVIEWERCALL"),
                 {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP"), col("OPERATORE", "INTEGER"),
                  col("CODICEITEM", "VARCHAR(50)"), col("ESTENSIONECODICE", "VARCHAR(10)"),
                  col("IDFOTOSCELTA", "INTEGER")});
    chiave(s, QStringLiteral("VYKVIEWERCALL"));
    s.generator(QStringLiteral("ID_VYKVIEWERCALL_COUNTER"));

    s.addColumns(QStringLiteral("VYKITEMPHOTO"),
                 {col("ID", "INTEGER", true), col("CODICEITEM", "VARCHAR(50)"), col("ESTENSIONECODICE", "VARCHAR(10)"),
                  col("NOMEFILE", "VARCHAR(255)"), col("PERCORSOFOTO", "VARCHAR(255)"), col("STATUS", "VARCHAR(20)"),
                  col("DATAORA", "TIMESTAMP")});
    chiave(s, QStringLiteral("VYKITEMPHOTO"));
    s.addIndex(QStringLiteral("VYKITEMPHOTO"),
               {QStringLiteral("VYKITEMPHOTO_ITEM"), {QStringLiteral("CODICEITEM"), QStringLiteral("ESTENSIONECODICE")}});

    // Order rows carry the article's extension as every row table does (3
    // characters); invoice rows have theirs already.
    s.addColumns(QStringLiteral("RIGHEORDC"), {col("ESTENSIONECODICE", "VARCHAR(3)")});
}

} // namespace warf
