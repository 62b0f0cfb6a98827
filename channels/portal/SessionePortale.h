#pragma once
// The mark of a portal session: whoever writes a waiting session (its
// confirmation, its cancellation, the repair of its serials) takes its
// P_ORDINI row first, so that two users never both work on one session.
#include <QString>

namespace plat {
class Statement;
}

namespace warf {

class TAmbitoScrittura;

enum class TPresaSessione {
    Presa,        // the row is held by this scope, the status set
    NonInAttesa,  // confirmed, cancelled or held by another user meanwhile
    Errore,       // the statement failed otherwise (recorded by the scope)
};

// Sets the session's status to `stato` in the scope, only while it is
// "CONFERMA AGE" (the same status keeps it waiting and only holds it);
// with `istruzione` (the caller's, on the scope's transaction) the update
// runs on it and stays prepared there.
TPresaSessione PrendiSessionePortale(TAmbitoScrittura& ambito, qint64 sessione, const QString& stato,
                                     plat::Statement* istruzione = nullptr);

// What the user is told when the session is no longer waiting.
QString TestoSessioneNonInAttesa(const QString& idSessione);

} // namespace warf
