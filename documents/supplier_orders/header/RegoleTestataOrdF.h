#pragma once
// The rules of a supplier-order header store, as functions of values in and
// values out: whether the type's default transport causal is written, and
// which change an order with instalments refuses.
#include <QString>

#include "documents/core/editor/StatoEditor.h"

namespace warf {

// What the store does with the chosen type's default causal.
enum class TCausaleTestataOrdF {
    Lascia,    // the column is not touched
    Scrivi,    // the proposal is written
    Chiedi,    // the user decides: Yes writes the proposal
};
// `proposta` the chosen type's default causal; `memorizzata` and
// `tipoMemorizzato` the stored ones (edit mode).
TCausaleTestataOrdF CausaleTestataOrdF(TModoTestata modo, const QString& proposta, const QString& memorizzata,
                                       const QString& tipo, const QString& tipoMemorizzato);

// The header values the instalments depend on.
struct TRiferimentiScadOrdF {
    QString Fornitore, CodiceBanca, Banca, Abi, Cab, ContoCorrente, Pagamento, Decorrenza;
};
// The second line of the refusal of the first change of `ora` against the
// stored `memorizzati` that instalments forbid; empty when none. The bank
// description compares with its quotes as stored ("´"); an emptied start
// date is no change.
QString CambioVietatoDaScadenze(const TRiferimentiScadOrdF& ora, const TRiferimentiScadOrdF& memorizzati);

} // namespace warf
