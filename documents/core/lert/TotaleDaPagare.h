#pragma once
// The total to pay of an order (or note) read on a transaction the caller
// names: the print session reads it on its own snapshot, with the rest of
// the document, instead of starting the context's main transaction.
#include <QtGlobal>

namespace plat { class Transaction; }

namespace warf {

class TDataModuleLert;

// As TDataModuleLert::CalcolaTotaleDaPagareOrdC and its siblings: the rows
// of `righe` (counted as RigheContate counts them) with their VAT by rate,
// and the transport and packing charges of `testata` with the highest rate,
// rounded to 2 decimals; `testata` and `righe` are the caller's own names.
// The statements are kept by `dm`; `tr` starts when it is not running.
long double TotaleDaPagareDocumento(TDataModuleLert& dm, const char* testata, const char* righe, qint64 id, plat::Transaction& tr);

} // namespace warf
