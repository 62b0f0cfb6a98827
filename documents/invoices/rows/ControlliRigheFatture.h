#pragma once
// The validity checks of the stored rows of an invoice run when its rows
// are closed: the document core's row checks on RIGHE or RIGHEFATTURECAR
// (quantity QUANTITA, a price or quantity there only when not 0), agent
// and commission not asked of purchase invoices, one warning whose lines
// end in CR LF.
#include <QString>

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;
struct TPoliticaControlliTesto;
struct TNegativitaPreparata;
struct TSecondaUnita;

TPoliticaControlliTesto PoliticaControlliFatture(bool acquisto);

// True when every check the company switched on passes, or when some fail,
// `chiedi` is set and the user goes on; false otherwise (nothing shown
// without `chiedi`). With `udm2` and `negativita`, the same read of the
// rows serves the second-unit and the negative-stock checks
// (ProblemiTestoDocumento). Raises plat::DbError.
bool ControlliTestoDocFatture(plat::Database& db, TDataModuleLert& dm, bool acquisto, const QString& id, bool chiedi,
                              TSecondaUnita* udm2 = nullptr, TNegativitaPreparata* negativita = nullptr);

} // namespace warf
