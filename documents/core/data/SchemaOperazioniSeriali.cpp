// The log of serial swaps between transport notes, and the row and header
// columns that the serial operations (swap, values, retroactive change of
// an incoming-note row, production-order row cancellation) read and write.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

void DichiaraSchemaOperazioniSeriali(Schema& s)
{
    // One row per swap: who, when, the two serials and where each stood.
    std::vector<ColumnDecl> c{Colonna("ID", "INTEGER", true), Colonna("DATAORA", "TIMESTAMP"), Colonna("OPERATORE", "INTEGER"),
                              Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONEARTICOLO", "VARCHAR(10)"),
                              Colonna("CODICESERIALEPRENOTATO", "VARCHAR(40)"), Colonna("CODICESERIALEEVASO", "VARCHAR(40)")};
    for (const char* lato : {"P", "E"}) {
        const QString l = QString::fromLatin1(lato);
        for (const auto& [nome, tipo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"LINEADDT", "VARCHAR(10)"}, {"DATADDT", "DATE"}, {"NUMERODDT", "VARCHAR(12)"}, {"NRIGADDT", "INTEGER"},
                 {"RIFMOVORD", "INTEGER"}, {"LINEAORD", "VARCHAR(10)"}, {"DATAORD", "DATE"},
                 {"NUMEROORD", "VARCHAR(12)"}, {"NRIGAORD", "INTEGER"}, {"IDINSP_STOINSCAR", "INTEGER"}})
            c.push_back(ColumnDecl{l + QString::fromLatin1(nome), QString::fromLatin1(tipo), false, QString()});
    }
    s.addColumns(QStringLiteral("LOGSWAP"), c);
    ChiavePrimaria(s, QStringLiteral("LOGSWAP"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDLOGSWAPCOUNTER"));

    // The order movement an outgoing-note row fulfils, the stock movement of
    // an incoming-note row, the serial of a customer-order row.
    s.addColumns(QStringLiteral("RIGHEDDT"), {Colonna("RIFMOVORD", "INTEGER")});
    s.addColumns(QStringLiteral("RIGHEDDTCAR"), {Colonna("RIFMOVMAG", "INTEGER")});
    // The serial of a row of every kind that a production launch can
    // name as its order row.
    for (const char* t : {"RIGHEORDC", "RIGHE", "RIGHEFATTURECAR", "RCORRISP"})
        s.addColumns(QString::fromLatin1(t), {Colonna("SERIALE", "VARCHAR(30)")});
    s.addIndex(QStringLiteral("RIGHEDDT"), {QStringLiteral("RIGHEDDT_SERIALE"), {QStringLiteral("SERIALE")}});
    s.addIndex(QStringLiteral("RIGHEORDC"), {QStringLiteral("RIGHEORDC_SERIALE"), {QStringLiteral("SERIALE")}});
    // Customer orders: the taxable total, and the customer's own document
    // and order number.
    s.addColumns(QStringLiteral("ORDC"), {Colonna("TOTALEIMPONIBILE", "DECIMAL(15,2)"), Colonna("INFO1", "VARCHAR(30)"),
                                          Colonna("NUMEROORDINECLI", "VARCHAR(30)")});
}

} // namespace warf
