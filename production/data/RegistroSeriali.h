#pragma once
// Whether a stock movement has its serial movements already: the
// serialising steps skip such a movement, so that running them again adds
// nothing, and a movement serialised in part is never completed.
#include <QString>

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

// A condition true for a movement (its ID in `colonnaId`) that has no
// serial movement yet; a movement serialised in part counts as serialised.
QString CondizioneNonSerializzato(const QString& colonnaId);

// Whether the movement `idMovimento` has at least one serial movement
// (MOVSERMAG.CODMOVAGGREGATO), read on `tr`.
bool MovimentoGiaSerializzato(plat::Database& db, plat::Transaction& tr, qint64 idMovimento);

} // namespace warf
