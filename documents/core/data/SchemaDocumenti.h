#pragma once
// The document tables the warehouse and the document core read: lines
// (LINEE) and the lines excluded per user, the Enter-key sequence of the
// row editors (SEQINVIO), document types (TIPIDOC),
// currencies (DIVISE) and the document headers (DDT, DDTCAR, FATTURE,
// FATTURECAR, ORDF, ORDC, CORRISP) with their key generators, declared as
// data. The document editors add the columns of their own.
#include <vector>

#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

// One kind of document header: its table, its key generator and which of
// the state and date columns it has.
struct TestataDocumento {
    const char* tabella;
    const char* generatore;
    bool fatturato;   // FATTURATO
    bool pagato;      // PAGATO, REGISTRATO, ACC
    bool esenzione;   // GENERARENOTEESENZIONE
    bool serdoc;      // SERDOC
    bool partenza;    // DATAPARTENZAMERCE
    bool arrivo;      // DATAARRIVOMERCE
    bool trasporto;   // CAUSALETRASPORTO, TRASPORTOACURA, PORTO, LUOGODIPARTENZA
};

// The seven header kinds, in the order DDT, DDTCAR, FATTURE, FATTURECAR,
// ORDF, ORDC, CORRISP.
const std::vector<TestataDocumento>& TestateDocumenti();
// The kind of a header table (upper case name); nullptr for another name.
const TestataDocumento* TestataDi(const QString& tabella);

void DichiaraSchemaDocumenti(Schema& schema);

// The keys of a header by which the numbering finds a line's highest
// numbers of a year in an index, without reading the year's headers: the
// line (its length first, so that no line's key begins another's) and the
// year of the date, then the number (`EspressioneNumeroAnno`, in the
// number's text order), or the count of the number's leading digits and
// the number (`EspressioneCifreAnno`, the longest runs of digits last).
// Null for a header without a date or a number.
QString EspressioneNumeroAnno();
QString EspressioneCifreAnno();
// The start of both keys for the documents of `linea` in `anno`.
QString PrefissoNumeroAnno(const QString& linea, int anno);
// The two characters after that start in EspressioneCifreAnno: a count of
// leading digits.
QString CifreNumeroAnno(int cifre);
// The money columns (discounts, charges, VAT slots, totals) and the rows
// the core reads; part of DichiaraSchemaDocumenti.
void DichiaraSchemaImportiDocumenti(Schema& schema);
// The header deletion log, the row-deletion logs and the row groups of
// transport notes; part of DichiaraSchemaDocumenti.
void DichiaraSchemaLogDocumenti(Schema& schema);
// The row columns the deleted-rows log of an order kind keeps beside its
// own (it copies the columns it shares with the rows by name).
std::vector<ColumnDecl> ColonneLogRigheOrdine();
// The viewer calls and the photo table of row photos; part of
// DichiaraSchemaDocumenti.
void DichiaraSchemaFoto(Schema& schema);
// The packing-list cartons and the serial columns of supplier-order and
// incoming-note rows; part of DichiaraSchemaDocumenti.
void DichiaraSchemaColliDocumenti(Schema& schema);
// The code-change chains, the vehicles and their work items, and the sender
// and recipient of transport notes, read by the row look-ups; part of
// DichiaraSchemaDocumenti.
void DichiaraSchemaLookupRighe(Schema& schema);
// The serial-swap log and the row columns of the serial operations; part of
// DichiaraSchemaDocumenti.
void DichiaraSchemaOperazioniSeriali(Schema& schema);
// The standard phrases, the negative-stock authorisations with their
// classifications and the causes of a row deletion; part of
// DichiaraSchemaDocumenti.
void DichiaraSchemaDialoghiRighe(Schema& schema);

// The price exceptions of customers and suppliers with their excluded
// persons and price models, read by the document core; part of
// DichiaraSchemaDocumenti.
void DichiaraSchemaEccezioni(Schema& schema);

// The transport columns of the headers, the courier shipment records and
// the aspects and collection modes; part of DichiaraSchemaDocumenti.
void DichiaraSchemaTrasporto(Schema& schema);
// The invoice holder's payment and bank columns, and the agent and currency
// columns, that every header with invoicing data carries.
std::vector<ColumnDecl> ColonneBancaFatturazione();
std::vector<ColumnDecl> ColonneAgenteValuta();
// The destination and transport columns of a header, RAGSOCDEST to
// LUOGODIPARTENZA in their order: the destination's name and address
// `ragSoc` characters long, its town `citta`, its country `nazione`; the
// start time of the transport of type `tipoOra`.
struct TLunghezzeDestinazione {
    int RagSoc = 64, Citta = 64, Nazione = 32;
};
std::vector<ColumnDecl> ColonneDestinazioneTrasporto(TLunghezzeDestinazione lunghezze, const char* tipoOra);

// The row and header columns the stock movements of documents read and
// write; part of DichiaraSchemaDocumenti.
void DichiaraSchemaMovimentiDocumenti(Schema& schema);

// The upkeep of a company archive made by an older version, run when the
// module opens it: the indexes and row keys the documents declare, on the
// tables it already holds (a rows table repeating a row number keeps its
// rows under a plain index, written to the maintenance log), and the lock
// of the documents in work (its table, and the triggers of the header and
// rows tables it holds).
void AggiornaArchivioDocumenti(plat::Database& db);

// Demo data: one line of each kind with its default document type, on an
// archive without lines.
void CaricaDatiDemoDocumenti(plat::Database& db);

} // namespace warf
