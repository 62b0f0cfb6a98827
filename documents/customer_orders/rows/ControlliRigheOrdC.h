#pragma once
// The checks of the stored rows of a customer order run when its rows are
// closed: the document core's row validity checks on RIGHEORDC, with one
// warning whose lines end in CR LF.
#include <QString>

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;

// The tables of customer orders for the document core's checks.
struct TTabelleDocumento;
const TTabelleDocumento& TabelleOrdC();

// True when every check the company switched on passes, or when some fail,
// `chiedi` is set and the user goes on; false otherwise (nothing shown
// without `chiedi`). Raises plat::DbError.
bool ControlliTestoDocOrdC(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi);

} // namespace warf
