/*
 * Declares to the schema two tables and a generator: ANASERMAGSTORESET for the copies of register
 * rows and LOGRIPARAQOL for the replaced serials. The columns are built by a small helper and
 * added table by table; the log's primary key is set afterwards on the table declaration the
 * schema gives back.
 */
#include "documents/elab/SchemaElab.h"

#include "framework/db/Schema.h"

namespace warf {

namespace {

// Columns accept null unless `notNull` is passed, as for the log's ID, which is part of a primary
// key.
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

} // namespace

void DichiaraSchemaElab(Schema& s)
{
    // A register row as it was before a load replaced it, with the time of
    // the copy and the loading document.
    s.addColumns(QStringLiteral("ANASERMAGSTORESET"),
                 {col("CODICESERIALE", "INTEGER"), col("CODICEARTICOLO", "VARCHAR(30)"), col("ESTENSIONECODICE", "VARCHAR(3)"),
                  col("CODICEBARCODE", "VARCHAR(40)"), col("DATACREAZIONE", "DATE"), col("STATUS", "SMALLINT"),
                  col("PRESENTE", "SMALLINT"), col("RIFLINEADOCINGRESSO", "VARCHAR(10)"), col("RIFIDDOCINGRESSO", "INTEGER"),
                  col("RIFNRIGADOCINGRESSO", "INTEGER"), col("RIFIDORDWEB", "INTEGER"), col("RIFNRIGAORDWEB", "INTEGER"),
                  col("RIFIDORDIMPEGNO", "INTEGER"), col("RIFNRIGAORDIMPEGNO", "INTEGER"),
                  col("RIFLINEADOCUSCITA", "VARCHAR(10)"), col("RIFIDDOCUSCITA", "INTEGER"),
                  col("RIFNRIGADOCUSCITA", "INTEGER"), col("DATAORA", "TIMESTAMP"), col("IDDOCINGRESSO", "INTEGER")});

    // The serials replaced in orders from the web portal.
    s.addColumns(QStringLiteral("LOGRIPARAQOL"),
                 {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP"), col("IDORDINE", "INTEGER"), col("NRIGA", "INTEGER"),
                  col("SERIALEINIZIALE", "VARCHAR(40)"), col("SERIALEFINALE", "VARCHAR(40)"), col("IDPSTOINSCAR", "INTEGER")});
    // Taken by reference, so the key is set on the schema's own declaration.
    TableDecl& log = s.table(QStringLiteral("LOGRIPARAQOL"));
    // A key that is already declared is kept, so repeating the call does not replace it.
    if (log.primaryKey.isEmpty()) {
        log.primaryKey = {QStringLiteral("ID")};
        log.primaryKeyName = QStringLiteral("LOGRIPARAQOL_PK");
    }
    s.generator(QStringLiteral("IDLOGRIPARAQOLCOUNTER"));
}

} // namespace warf
