#pragma once
// The statements an object (a window, a frame, a data module) keeps
// prepared for as long as it lives, by their text: the look-ups it repeats
// at every step, such as the checks and warnings of every opening of a
// document's rows, are prepared once and each run on the transaction its
// step names (IstruzionePerTesto).
#include <QObject>

#include "framework/db/IstruzioneAlPrimoUso.h"

namespace warf {

// The statements `proprietario` keeps: made at the first call, gone with it.
TIstruzioniPerTesto& IstruzioniTenute(QObject& proprietario);

// The statement `proprietario` keeps for `sql` on `db`, set on `tr`. Its
// user closes it before anything that may run the same text again.
plat::Statement& IstruzioneTenuta(QObject& proprietario, plat::Database& db, plat::Transaction& tr, const QString& sql);

} // namespace warf
