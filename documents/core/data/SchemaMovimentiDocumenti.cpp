// What the stock movements of documents read and write on the document
// tables: the movement link of every row kind, the mark of invoice rows
// copied from notes, the row columns a movement carries and the header
// columns of currency and sub-warehouse subjects.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

} // namespace

void DichiaraSchemaMovimentiDocumenti(Schema& s)
{
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP", "RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {
                                                 col("RIFMOVMAG", "INTEGER"),
                                                 col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                 col("PREZZOUNITARIO", "DECIMAL(15,4)"),
                                                 col("SCONTO", "DECIMAL(15,4)"),
                                                 col("SCONTO2", "DECIMAL(15,4)"),
                                                 col("SCONTO3", "DECIMAL(15,4)"),
                                                 col("SERIALE", "VARCHAR(30)"),
                                                 col("UBICAZIONE", "VARCHAR(20)"),
                                                 col("DATASCADENZA", "DATE"),
                                                 col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                             });
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP"})
        s.addColumns(QString::fromLatin1(t), {col("PREZZOACQUISTO", "DECIMAL(15,4)"), col("SCONTOAPPLICATO", "DECIMAL(15,4)")});
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("RIFMOVORD", "INTEGER")});
    // The link of a moved row is written by document and row number.
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP"})
        s.addIndex(QString::fromLatin1(t), {QString::fromLatin1(t) + QStringLiteral("_DOCRIGA"),
                                            {QStringLiteral("CODICEDOCUMENTO"), QStringLiteral("NRIGA")}});
    // Invoice rows copied from a transport note: not 0.
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"}) s.addColumns(QString::fromLatin1(t), {col("DADDT", "SMALLINT")});

    for (const char* t : {"DDT", "DDTCAR", "CORRISP", "FATTURE", "FATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("DIVISA", "VARCHAR(10)"), col("CAMBIO", "DECIMAL(15,6)"),
                                              col("MOSTRAINVALUTA", "VARCHAR(1)")});
    s.addColumns(QStringLiteral("DDT"), {col("CODICEEMITTENTE", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("DDTCAR"), {col("CODICEDESTINATARIO", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("FATTURE"), {col("CODICESOGGETTOPARTENZAMERCE", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("FATTURECAR"), {col("CODICESOGGETTOARRIVOMERCE", "VARCHAR(10)")});
    // What the commitment of a supplier order carries into its order movements.
    s.addColumns(QStringLiteral("ORDF"), {col("DIVISA", "VARCHAR(10)"), col("CAMBIO", "DECIMAL(15,6)"),
                                          col("MOSTRAINVALUTA", "VARCHAR(1)"), col("NOECOMMERCE", "VARCHAR(1)")});
    s.addColumns(QStringLiteral("RIGHEORDF"), {col("ESTENSIONECODICE", "VARCHAR(3)"), col("UBICAZIONE", "VARCHAR(20)"),
                                               col("DATASCADENZA", "DATE"), col("CODICECARTONE", "VARCHAR(30)")});
}

} // namespace warf
