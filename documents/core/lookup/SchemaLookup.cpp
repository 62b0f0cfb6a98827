// The tables the look-ups of the document rows read and that no other
// subsystem of the module declares yet: the code-change chains built by the
// chain tool, the vehicles with their priced work items, and the sender and
// recipient of transport notes.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), false, QString()};
}

} // namespace

void DichiaraSchemaLookupRighe(Schema& s)
{
    // One row per member of a chain; "0" stands for no extension, and a
    // higher level is a newer code.
    s.addColumns(QStringLiteral("CATENECAMBICOD"), {col("IDCATENA", "INTEGER"), col("DITTA", "VARCHAR(64)"),
                                                     col("CODICEARTICOLO", "VARCHAR(30)"), col("ESTENSIONE", "VARCHAR(3)"),
                                                     col("LIVELLO", "INTEGER")});
    s.addIndex(QStringLiteral("CATENECAMBICOD"),
               {QStringLiteral("CATENECAMBICOD_ARTICOLO"), {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONE")}});
    s.addIndex(QStringLiteral("CATENECAMBICOD"), {QStringLiteral("CATENECAMBICOD_CATENA"), {QStringLiteral("IDCATENA")}});

    {
        std::vector<ColumnDecl> c{col("CODICE", "INTEGER"), col("DESCRIZIONE", "VARCHAR(255)")};
        c[0].notNull = true;
        s.addColumns(QStringLiteral("RET_VEICOLI"), c);
        TableDecl& t = s.table(QStringLiteral("RET_VEICOLI"));
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = {QStringLiteral("CODICE")};
            t.primaryKeyName = QStringLiteral("RET_VEICOLI_CHIAVEPRIMARIA");
        }
    }
    s.addColumns(QStringLiteral("RET_LAVORAZ"),
                 {col("CODICE", "VARCHAR(30)"), col("DESCRIZIONE", "VARCHAR(255)"), col("CODICEVEICOLO", "INTEGER"),
                  col("RAGGRUPPAMENTO", "INTEGER"), col("PREZZOLISTINO", "DECIMAL(15,4)"), col("PERCSCONTO", "DECIMAL(15,4)"),
                  col("PREZZOSCONTATO", "DECIMAL(15,4)"), col("CODICEMACCHINARIO", "INTEGER"),
                  col("CODICEMACCHINARIO2", "INTEGER"), col("CODICEMACCHINARIO_ALT", "INTEGER")});
    s.addIndex(QStringLiteral("RET_LAVORAZ"), {QStringLiteral("RET_LAVORAZ_VEICOLO"), {QStringLiteral("CODICEVEICOLO")}});

    // A transport note's party besides its customer or supplier: the
    // sender of outgoing notes, the recipient of incoming ones.
    s.addColumns(QStringLiteral("DDT"), {col("CODICEEMITTENTE", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("DDTCAR"), {col("CODICEDESTINATARIO", "VARCHAR(10)")});
}

} // namespace warf
