#pragma once
// The administration fee of small sales documents: below the company
// threshold ("SogliaSpeseAmm") a document gets one row of the fee article
// ("CodArtSpeseAmm", without extension) at the fee ("SupplSpeseAmm"),
// numbered after its highest row number, unless its customer is exempt
// (INFO4 1) or it has such a row already. The row and the header's totals
// are written as one unit. One rule for every editor of sales documents;
// the tables and the totals are the kind's.
#include <QString>
#include <functional>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TAmbitoScrittura;
class TDataModuleLert;

struct TDocumentoSpese {
    QString TabellaTestata, TabellaRighe;
    // The rows' column of the header ID and of the quantity; the header's
    // column of the goods total the threshold is compared with.
    QString ColonnaDocumento, ColonnaQuantita, ColonnaTotale;
    // Writes the header's totals in the scope once the row is in; false
    // (after its own message) undoes the row.
    std::function<bool(TAmbitoScrittura&)> Totali;
};

// The fee of document `id` on the main transaction `tr`, after the notice
// "Al documento corrente verranno addebitate le spese amministrative";
// true when the row was added (committed with the totals). A fee article
// missing from the register is told and adds nothing; a failure is told
// with the engine's text and leaves the document as it was.
bool CheckSpeseAmministrative(TDataModuleLert& dm, plat::Database& db, plat::Transaction& tr, const TDocumentoSpese& d,
                              qint64 id);

} // namespace warf
