// The tables of the row-entry dialogs of the document editors: standard
// phrases (FRASI), negative-stock authorisations (NEGATIVI, with their key
// generator) and their classifications (CLASSNEG), and the causes of a row
// deletion (CAUSALIELIMINAZIONE). Classifications and causes are kept
// outside the module; they are declared so that a new archive has them.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

void chiave(Schema& s, const char* tabella, const char* colonna)
{
    TableDecl& t = s.table(QString::fromLatin1(tabella));
    if (!t.primaryKey.isEmpty()) return;
    t.primaryKey = {QString::fromLatin1(colonna)};
    t.primaryKeyName = QString::fromLatin1(tabella) + QStringLiteral("_PK");
}
} // namespace

void DichiaraSchemaDialoghiRighe(Schema& s)
{
    s.addColumns(QStringLiteral("FRASI"),
                 {col("CODICE", "INTEGER", true), col("TITOLO", "VARCHAR(10)"), col("MEMOFRASI", "BLOB SUB_TYPE TEXT"),
                  col("DESCAGG", "SMALLINT"), col("ESCLFATT", "SMALLINT")});
    chiave(s, "FRASI", "CODICE");

    s.addColumns(QStringLiteral("NEGATIVI"),
                 {col("ID", "INTEGER", true), col("LINEADOC", "VARCHAR(10)"), col("TIPODOC", "VARCHAR(10)"),
                  col("DATADOC", "DATE"), col("NUMERODOC", "VARCHAR(12)"), col("CODICEARTICOLO", "VARCHAR(30)"),
                  col("ESTENSIONECODICEARTICOLO", "VARCHAR(3)"), col("QNEGAUTORIZZATA", "INTEGER"),
                  col("OPERATORE", "INTEGER"), col("NOTE", "VARCHAR(1000)"), col("STATUS", "VARCHAR(20)"),
                  col("CLASSIFICAZIONENEGATIVO", "VARCHAR(10)")});
    chiave(s, "NEGATIVI", "ID");
    s.addIndex(QStringLiteral("NEGATIVI"),
               {QStringLiteral("NEGATIVI_DOC"),
                {QStringLiteral("LINEADOC"), QStringLiteral("NUMERODOC"), QStringLiteral("CODICEARTICOLO")}});
    s.generator(QStringLiteral("IDNEGATIVICOUNTER"));

    s.addColumns(QStringLiteral("CLASSNEG"), {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(60)")});
    chiave(s, "CLASSNEG", "CODICE");

    s.addColumns(QStringLiteral("CAUSALIELIMINAZIONE"),
                 {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(60)")});
    chiave(s, "CAUSALIELIMINAZIONE", "CODICE");
}

} // namespace warf
