#pragma once
// The one statement that writes a movement row (MOVMAG, MOVORD): the
// movement windows' new row and the tools that move stock by themselves
// (the transfer of an equivalent article) compose it here and bind every
// value.
#include <QString>

#include "framework/db/ErroreSql.h"

namespace warf {

// "INSERT INTO <tabella> (C1, C2, ...) VALUES (:C1, :C2, ...)" with the
// columns of `valori` in their order; the caller binds `valori` to it
// (ImpostaIstruzione). The table name must be a plain identifier.
QString TestoInserimentoMovimento(const QString& tabella, const ParametriSql& valori);

} // namespace warf
