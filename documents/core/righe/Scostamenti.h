#pragma once
// The cost-deviation sheet of the article rows of a purchase document
// (incoming notes and purchase invoices): each row's net purchase price
// against the article's sale price and average cost.
#include <QString>

#include "documents/core/righe/FileRighe.h"

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

class TTabXForm;
class TDataModuleWarf;

// The rows table of a purchase document and its column of the header ID.
struct TRigheScostamenti {
    const char* Tabella;    // RIGHEDDTCAR, RIGHEFATTURECAR
    const char* Documento;  // CODICEDOCUMENTO, CODICEFATTURA
};
inline constexpr TRigheScostamenti RigheScostamentiDDTCar{"RIGHEDDTCAR", "CODICEDOCUMENTO"};
inline constexpr TRigheScostamenti RigheScostamentiFattureCar{"RIGHEFATTURECAR", "CODICEFATTURA"};

// The sheet of the article rows of document `id`: CODICEARTICOLO,
// DESCRIZIONE1, PREZZO_VENDITA, PREZZO_ACQUISTO (the row's net price,
// nulls as 0, 2 decimals), PREZZO_MEDIO (the average cost in the warehouse
// and opening given), PERC_MARGINE (empty when the sale price is 0) and
// PERC_RICARICO (empty when the net price is 0), both with 2 decimals;
// ordered by margin, highest first and empty ones last, then by code.
// Articles and progressives are matched on code and extension, an empty
// extension matching a missing one. Raises plat::DbError.
TFoglioRighe FoglioScostamentiRighe(plat::Database& db, plat::Transaction& tr, const TRigheScostamenti& righe, qint64 id,
                                    const QString& magazzino, const QString& apertura);

// "Excel scostamenti" once the name is chosen and the rows are stored: the
// sheet of document `id` in the warehouse module's current warehouse and
// opening, saved as a workbook under `scelto` with its extension made
// ".xls". Says "File salvato", or why nothing was written.
void EsportaScostamenti(TTabXForm& ctx, TDataModuleWarf& magazzino, const TRigheScostamenti& righe, qint64 id,
                        const QString& scelto);

} // namespace warf
