#pragma once
// The lot links of incoming notes, the cost-deviation sheet of a note's
// rows and the window of another subsystem that regularises the third
// codes of a note's articles (reached through the registry of openers).
#include <QString>

#include "documents/core/righe/FileRighe.h"

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf::Finestre {
// The regularisation of the missing third codes (CODICE3) of a document's
// articles, shown modally: Padre the editor (whose icon it takes),
// SlotModulo the documents data module, Valori["TipoDocumento"] 3 (an
// incoming transport note) and Codice the note's ID. The caller sets Esito
// false before the call; the opener sets it true when it wrote the codes.
inline const QString RegoCod3ZUR = QStringLiteral("TRegoCod3ZURForm");
} // namespace warf::Finestre

namespace warf {

// The cost-deviation sheet of the article rows of the incoming note `id`:
// CODICEARTICOLO, DESCRIZIONE1, PREZZO_VENDITA, PREZZO_ACQUISTO (the row's
// net price, nulls as 0, 2 decimals), PREZZO_MEDIO (the average cost in the
// warehouse and opening given), PERC_MARGINE (empty when the sale price is
// 0) and PERC_RICARICO (empty when the net price is 0), both with 2
// decimals; ordered by margin, highest first and empty ones last, then by
// code. Articles and progressives are matched on code and extension, an
// empty extension matching a missing one. Raises plat::DbError.
TFoglioRighe FoglioScostamenti(plat::Database& db, plat::Transaction& tr, qint64 id, const QString& magazzino,
                               const QString& apertura);

} // namespace warf
