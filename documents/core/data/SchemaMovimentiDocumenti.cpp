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
    // The invoice rows of a note row's stock movement and back (the order
    // tracing reaches an order's invoices through them): without them
    // every row on one side reads all the rows of the other.
    s.addIndex(QStringLiteral("RIGHE"), {QStringLiteral("RIGHE_RIFMOVMAG"), {QStringLiteral("RIFMOVMAG")}});
    s.addIndex(QStringLiteral("RIGHEDDT"), {QStringLiteral("RIGHEDDT_RIFMOVMAG"), {QStringLiteral("RIFMOVMAG")}});
    // A note's rows of one article (the fast note reads them at every scan):
    // without it the read goes through every row of the note. The article
    // first, so that a read by the note alone keeps the row key.
    s.addIndex(QStringLiteral("RIGHEDDT"), {QStringLiteral("RIGHEDDT_ARTICOLODOCUMENTO"),
                                            {QStringLiteral("CODICEARTICOLO"), QStringLiteral("CODICEDOCUMENTO")}});
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP"})
        s.addColumns(QString::fromLatin1(t), {col("PREZZOACQUISTO", "DECIMAL(15,4)"), col("SCONTOAPPLICATO", "DECIMAL(15,4)")});
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("RIFMOVORD", "INTEGER")});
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
    // What a supplier order hands to the incoming note made from it:
    // destination, payment and bank, costs, exemption and transport data.
    s.addColumns(QStringLiteral("ORDF"),
                 {col("RAGSOCDEST", "VARCHAR(64)"), col("INDIRIZZODEST", "VARCHAR(64)"), col("CAPDEST", "VARCHAR(10)"),
                  col("CITTADEST", "VARCHAR(64)"), col("PROVINCIADEST", "VARCHAR(4)"), col("NAZIONEDEST", "VARCHAR(32)"),
                  col("CODICEPAGAMENTO", "VARCHAR(10)"), col("CODICEBANCA", "VARCHAR(10)"), col("BANCA", "VARCHAR(55)"),
                  col("CODICEBANCAABI", "VARCHAR(8)"), col("CODICESPORTELLOCAB", "VARCHAR(6)"),
                  col("NCONTOCORRENTE", "VARCHAR(12)"), col("SPESETRASPORTO", "DECIMAL(15,2)"),
                  col("SPESEIMBALLO", "DECIMAL(15,2)"), col("GENERARENOTEESENZIONE", "VARCHAR(1)"),
                  col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"), col("DATAPROTESAGENZIAENTRATE", "DATE"),
                  col("INFO1", "VARCHAR(30)"), col("DATAINIZIOTRASP", "DATE"), col("ORAINIZIOTRASP", "VARCHAR(5)"),
                  col("TRASPORTOACURA", "VARCHAR(20)"), col("VETTORE", "VARCHAR(10)"), col("PORTO", "VARCHAR(10)"),
                  col("PESO", "DECIMAL(15,3)"), col("COLLI", "INTEGER"), col("ASPETTOBENI", "VARCHAR(40)")});
    s.addColumns(QStringLiteral("RIGHEORDF"), {col("ESTENSIONECODICE", "VARCHAR(3)"), col("UBICAZIONE", "VARCHAR(20)"),
                                               col("DATASCADENZA", "DATE"), col("CODICECARTONE", "VARCHAR(30)")});
}

} // namespace warf
