#pragma once
// A read of many keys in a few statements: the keys bound in blocks of an
// IN list, one preparation serving every block.
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/db/ErroreSql.h"

namespace plat {
class Statement;
}

namespace warf {

// Runs `sql`, where "%1" stands for a list of `blocco` bound values (an IN
// list: "CODICE IN (%1)"), once for each block of `valori` in turn, with
// `fissi` bound besides; `riga` is called on each row read. The last block
// is filled up with its last value, so that one preparation serves every
// block. Nothing runs without values.
void LeggiPerBlocchi(plat::Statement& s, const QString& sql, const ParametriSql& fissi, const QStringList& valori,
                     int blocco, const std::function<void(const plat::Statement&)>& riga);

} // namespace warf
