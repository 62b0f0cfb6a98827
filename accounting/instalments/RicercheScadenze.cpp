// The universal searches of the instalment module: invoices, orders,
// customers, suppliers, banks, payment terms and reminder phrases.
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"

namespace warf {

namespace {

// Passed by cerca with each search of this file. The searches are told apart by their table and by
// a pair of sit numbers that no other search here repeats: 9 and 10 for customer invoices, up to
// 43 and 44 for the reminder phrases. A new search needs a pair of its own.
constexpr int kProgettoScadenze = 520;

using Campi = QList<QPair<QString, QString>>;

// Keeps the pairs in the order given. The names go through Latin-1 and the labels through UTF-8,
// so an accented letter is possible in a label but not in a column name.
Campi campi(std::initializer_list<std::pair<const char*, const char*>> coppie)
{
    Campi c;
    for (const auto& [nome, etichetta] : coppie) c.append({QLatin1String(nome), QString::fromUtf8(etichetta)});
    return c;
}

// The documents: the same columns for invoices and orders, the person
// column of customers or suppliers.
TRicercaSemplice documenti(const char* tabella, int sitForm, int sitGriglia, bool fornitori)
{
    // Both arms of the conditional deduce to a pair of const char*, which lets the person column
    // sit directly in the initializer list; arms of different types would not compile.
    return {QLatin1String(tabella), sitForm, sitGriglia,
            campi({{"ID", "ID"},
                   {"LINEA", "Linea"},
                   {"DATADOCUMENTO", "Data doc."},
                   {"NDOCUMENTO", "Num. doc."},
                   fornitori ? std::pair{"CODICEFORNITORE", "Cod. For."} : std::pair{"CODICECLIENTE", "Cod. Cli."}}),
            QStringLiteral("DATADOCUMENTO"), QStringLiteral("ID")};
}

TRicercaSemplice codiceERagSoc(const char* tabella, int sitForm, int sitGriglia)
{
    return {QLatin1String(tabella), sitForm, sitGriglia, campi({{"CODICE", "Codice"}, {"RAGSOC", "Rag. Soc."}}),
            QStringLiteral("CODICE"), QStringLiteral("CODICE")};
}

} // namespace

// The result is emptied before the search starts, so a search that gives nothing back leaves an
// empty string and not the caller's old text. cercaBanca in the form relies on this: it takes an
// empty result as no choice made.
void TDataModuleScadPagF::RicercaZynForm(const QString& richiesta, QString& risultato)
{
    risultato.clear();
    // A missing library or function is told; a failure inside the call
    // shows the library's error.
    EseguiRicerca(richiesta, Contesto()->GetNumUser(), risultato, TRegoleRicercaAzinel{});
}

namespace {

// The common path of the searches: the description and the initial text fill a TZynRicerca, its
// XML becomes the request, and RicercaZynForm runs it. The request is complete before risultato is
// cleared.
void cerca(TDataModuleScadPagF& dm, const TRicercaSemplice& d, const QString& inizio, QString& risultato)
{
    TZynRicerca r;
    PreparaRicercaSemplice(r, d, kProgettoScadenze, inizio);
    dm.RicercaZynForm(GeneraTestoXML(r), risultato);
}

} // namespace

void TDataModuleScadPagF::RicercaFattura(const QString& inizio, QString& risultato)
{
    cerca(*this, documenti("FATTURE", 9, 10, false), inizio, risultato);
}

void TDataModuleScadPagF::RicercaFatturaCar(const QString& inizio, QString& risultato)
{
    cerca(*this, documenti("FATTURECAR", 11, 12, true), inizio, risultato);
}

void TDataModuleScadPagF::RicercaOrdineCli(const QString& inizio, QString& risultato)
{
    cerca(*this, documenti("ORDC", 13, 14, false), inizio, risultato);
}

void TDataModuleScadPagF::RicercaOrdineFor(const QString& inizio, QString& risultato)
{
    cerca(*this, documenti("ORDF", 15, 16, true), inizio, risultato);
}

void TDataModuleScadPagF::RicercaCliente(const QString& inizio, QString& risultato)
{
    cerca(*this, codiceERagSoc("CLIENTI", 17, 18), inizio, risultato);
}

void TDataModuleScadPagF::RicercaFornitore(const QString& inizio, QString& risultato)
{
    cerca(*this, codiceERagSoc("FORNITO", 19, 20), inizio, risultato);
}

// The form's cercaBanca reads the part of the result before the first ";" as our bank's code.
void TDataModuleScadPagF::RicercaBanca(const QString& inizio, QString& risultato)
{
    cerca(*this,
          {QStringLiteral("BANCHE"), 21, 22,
           campi({{"CODICE", "Codice"},
                  {"CONTO", "Conto"},
                  {"DESCRIZIONE", "Descrizione"},
                  {"CODICEBANCAABI", "ABI"},
                  {"CODICESPORTELLOCAB", "CAB"}}),
           QStringLiteral("CODICE"), QStringLiteral("CODICE")},
          inizio, risultato);
}

void TDataModuleScadPagF::RicercaPagamento(const QString& inizio, QString& risultato)
{
    cerca(*this,
          {QStringLiteral("PAGAMENT"), 23, 24, campi({{"CODICE", "Codice"}, {"DESCRIZIONE", "Descrizione"}}),
           QStringLiteral("CODICE"), QStringLiteral("CODICE")},
          inizio, risultato);
}

// ID is handed over as the last column although the list shows just the title and the description;
// in the searches by code above, that last column is CODICE, which is also listed.
void TDataModuleScadPagF::RicercaFraseSegnalazScad(const QString& inizio, QString& risultato)
{
    cerca(*this,
          {QStringLiteral("FRASISEGNALAZSCAD"), 43, 44, campi({{"TITOLO", "Titolo"}, {"DESCRIZIONE", "Descrizione"}}),
           QStringLiteral("TITOLO"), QStringLiteral("ID")},
          inizio, risultato);
}

} // namespace warf
