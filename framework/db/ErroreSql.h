#pragma once
// Statements set up with exactly the given bound values, and the record of
// a failed write statement in "Errore.sql": the statement text followed by
// its parameter values as comments, so that support can rerun it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <utility>
#include <vector>

namespace plat {
class DbError;
class Query;
class Statement;
}

namespace warf {

using ParametriSql = std::vector<std::pair<QString, QVariant>>;

// Sets the text and exactly these parameters (no value left over from the
// statement run before).
void ImpostaIstruzione(plat::Query& q, const QString& sql, const ParametriSql& parametri);
void ImpostaIstruzione(plat::Statement& s, const QString& sql, const ParametriSql& parametri);
// Runs `sql` on `s` with exactly these parameters and gives its first row,
// each column as its trimmed text (a null as an empty one); none when no
// row came. The statement is closed after.
QStringList PrimaRigaTesti(plat::Statement& s, const QString& sql, const ParametriSql& parametri);

// The one folder of "Errore.sql": "warf" in the user's state folder,
// $XDG_STATE_HOME/warf, by default ~/.local/state/warf; created private to
// the user (the statement may hold customers' data) when missing.
QString CartellaErroreSql();

// Writes "Errore.sql" in CartellaErroreSql() (or in `cartella` when given),
// readable by the user alone. Features with a statement file of their own
// name it in `nomeFile` (same folder, same form).
void SalvaErroreSql(const QString& sql, const ParametriSql& parametri = {}, const QString& cartella = QString(),
                    const QString& nomeFile = QString());

// The text of a failed statement as a user reads it: a row that another
// user holds (a lock conflict) says so and what to do, in place of the
// engine's words; any other failure keeps the archive's text.
QString TestoErroreDb(const plat::DbError& errore);

// The archive's error a failure carries: a failed statement's, or the one a
// write scope's failed write wraps (ErroreScrittura); null for any other.
const plat::DbError* ErroreDbDi(const std::exception& e);

// The kind of a command's failure, for the words its window shows: data
// another user holds, a row already stored (or being stored by another
// user), data a rule of the archive refuses (a key, a check, a trigger's
// exception), any other failure (the archive's or not).
enum class GenereErroreDb { InUso, Duplicato, Rifiutato, Altro };
GenereErroreDb GenereErrore(const std::exception& e);

} // namespace warf
