#pragma once
// A register's list grid over a whole table.
#include <QString>

namespace plat {
class Query;
}

namespace warf {

class TTabXForm;
class TZynGrid;

// The grid's layout keys (project, situation, the context's user, company
// and program folder), small-table mode, and `q` on "SELECT * FROM
// <tabella>" with the user's layout loaded at each opening and saved at
// each closing, except while the grid runs one of its searches (which sets
// the statement itself).
void ImpostaGrigliaTabella(TZynGrid* g, plat::Query& q, TTabXForm* ctx, int progetto, int situazione,
                           const QString& tabella);

} // namespace warf
