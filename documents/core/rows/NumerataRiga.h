#pragma once
// The next size of an article's size grid: the ANAMAG rows with the same
// CODICE, one per ESTENSIONE. Shared by the row editors' "Nuovo codice con
// numerata successiva".
#include <QString>

namespace plat {
class Database;
class MemTable;
class Transaction;
} // namespace plat

namespace warf {

class TRigheDocumento;

enum class TEsitoNumerata { Trovata, Nessuna, ArticoloAssente };

// The size after `estensione` for the article `codice`, read on `tr`
// (started when needed). An all-digit extension is followed by the first
// greater ESTENSIONE as text (so 100 does not follow 40); any other by the
// size registered next (the first greater ID), whatever its spelling.
// ArticoloAssente only in the second case, when the code and extension are
// not in the register.
TEsitoNumerata NumerataSuccessiva(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                  const QString& estensione, QString& successiva);

// The next size for the current row's code and extension, with the refusals
// of the command: true with `successiva` set when there is one; otherwise
// false with the warning to give in `avviso` (a row without an article, an
// article without a size grid, an article not in the register, no next size).
bool NumerataSuccessivaRiga(plat::Database& db, plat::Transaction& tr, const QString& codice,
                            const QString& estensione, QString& successiva, QString& avviso);

// The orders' command on the current row of `righe` (the rows held in memory
// of `documento`, read on its archive and transaction): "Nessuna riga
// presente" with no row, else NumerataSuccessivaRiga's refusals, each told
// as a warning. True with the row's article `codice` and its `successiva`.
bool NumerataSuccessivaDellaRiga(plat::MemTable& righe, TRigheDocumento& documento, QString& codice,
                                 QString& successiva);

} // namespace warf
