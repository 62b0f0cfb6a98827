// The cartons of the packing lists (PKLISTCOLLI with its key generator
// IDPKLISTCOLLICOUNTER), and the serial columns of the supplier-order and
// incoming-note rows the serial import reads.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {
// Only a column passed with true is declared NOT NULL, here ID alone, so the rest may stay null.
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}
} // namespace

// Only fills the Schema; applySchema does the database work later. AggiornaArchivioDocumenti
// copies from these declarations just the indexes and the columns they cover, so on that path
// PKLISTCOLLI brings IDDOC and LINEADOC but neither its other columns nor the generator.
void DichiaraSchemaColliDocumenti(Schema& s)
{
    s.addColumns(QStringLiteral("PKLISTCOLLI"), {
                                                    col("ID", "INTEGER", true),
                                                    col("CODICE", "VARCHAR(30)"),
                                                    col("LINEADOC", "VARCHAR(10)"),
                                                    col("IDDOC", "INTEGER"),
                                                    col("DATADOC", "DATE"),
                                                    col("NUMERODOC", "VARCHAR(12)"),
                                                    col("TOTCOLLIDOC", "INTEGER"),
                                                    col("PROGINCOLLIDOC", "INTEGER"),
                                                    col("COPIEETICHETTA", "INTEGER"),
                                                    col("SERIALE2CARTONE", "VARCHAR(40)"),
                                                    col("TIPOCARTONE", "INTEGER"),
                                                    col("ANNULLATO", "SMALLINT"),
                                                });
    TableDecl& t = s.table(QStringLiteral("PKLISTCOLLI"));
    // A key already declared for the table is kept, and its name with it, so a repeated call
    // changes neither.
    if (t.primaryKey.isEmpty()) {
        t.primaryKey = {QStringLiteral("ID")};
        t.primaryKeyName = QStringLiteral("PKLISTCOLLI_CHIAVEPRIMARIA");
    }
    // IDDOC leads, so the index serves a search by IDDOC alone or with LINEADOC, but not one by
    // LINEADOC alone.
    s.addIndex(QStringLiteral("PKLISTCOLLI"),
               {QStringLiteral("PKLISTCOLLI_DOCUMENTO"), {QStringLiteral("IDDOC"), QStringLiteral("LINEADOC")}});
    // Nothing here ties the generator to ID, which is NOT NULL: whoever inserts a carton has to
    // supply the value.
    s.generator(QStringLiteral("IDPKLISTCOLLICOUNTER"));

    // The serial of a row and the carton serial it was delivered in.
    s.addColumns(QStringLiteral("RIGHEORDF"), {col("SERIALE", "VARCHAR(30)"), col("SERIALECARTONE", "VARCHAR(30)")});
    s.addColumns(QStringLiteral("RIGHEDDTCAR"), {col("SERIALE", "VARCHAR(30)"), col("SERIALECARTONE", "VARCHAR(30)")});
    for (const char* r : {"RIGHEORDF", "RIGHEDDTCAR"}) {
        const QString n = QString::fromLatin1(r);
        // Index names are unique across a Firebird database, hence the table prefix:
        // RIGHEORDF_SERIALE and RIGHEDDTCAR_SERIALE can coexist.
        s.addIndex(n, {n + QStringLiteral("_SERIALE"), {QStringLiteral("SERIALE")}});
        s.addIndex(n, {n + QStringLiteral("_SERIALECARTONE"), {QStringLiteral("SERIALECARTONE")}});
    }
}

} // namespace warf
