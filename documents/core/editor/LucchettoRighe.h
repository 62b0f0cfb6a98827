#pragma once
// The default of the delete padlock of newly opened rows, as a list of
// checks: each check counts what makes a deletion keep its history (the
// document printed, rows of other documents pointing at it, serials in the
// register...) for the document's ID; the padlock is proposed closed when
// any count is above 0. The checks run in order, in a private read
// transaction, and stop at the first that holds. Every editor with a
// padlock gives its own list.
#include <QString>
#include <vector>

class QObject;

namespace plat {
class Database;
}

namespace warf {

// One check: a statement answering a count in its first column, with the
// document's ID as the parameter :ID.
struct TControlloLucchetto {
    QString Nome;
    QString Sql;
};

// True when a check of the list holds for the document; false when none
// does, and on a failed read (the padlock is then proposed open, as for a
// document without history). With `proprietario` its statements are those
// it keeps (IstruzioniTenute), prepared once for every later opening.
bool LucchettoProposto(plat::Database& db, const std::vector<TControlloLucchetto>& controlli, qint64 idDocumento,
                       QObject* proprietario = nullptr);

} // namespace warf
