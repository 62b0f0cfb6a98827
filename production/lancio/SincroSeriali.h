#pragma once
// The serial write-back of a launch made from a document: once launched,
// the products' serials and unit values go into the rows of the document
// they came from, the row amounts and the document's total are computed
// again. All of it or nothing.
#include <QString>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleLert;

// Whether the write-back may run on the launch: raises ErroreDocumento with
// the reason ("La produzione corrente non ha il riferimento ad un
// documento", "... ad una linea", the series missing or of a type not
// known, "Righe documento non corrispondenti con il dettaglio della
// produzione" when the document rows and the products no longer match by
// number and article, "Nelle righe documento sono già assegnati dei
// seriali" when a row has its serial already). Reads on `tr`.
void ValutaSincro(plat::Database& db, plat::Transaction& tr, qint64 codiceLancio);

// Writes every product's SERIALE and VALORE_UNITARIO_DA_COMANDA (as
// PREZZOUNITARIO, kept when NULL) into its document row, computes each
// row's IMPORTO with its three discounts and the document's total (the
// header's TOTALEIMPONIBILE, or the data module's total computation for
// invoices and receipts), in a transaction of its own committed at the
// end; any failure raises ErroreDocumento with its reason and changes
// nothing.
void EseguiSincro(plat::Database& db, TDataModuleLert& dm, qint64 codiceLancio);

} // namespace warf
