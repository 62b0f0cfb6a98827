#pragma once
// Reading and writing company settings (TABX) on a given archive and
// transaction, shared by the call context and the data modules that keep
// their own copies of the two basic operations.
#include <QString>
#include <QStringList>
#include <map>

#include "framework/db/IstruzioneAlPrimoUso.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// Every single quote becomes the acute accent "´": stored setting texts
// hold "´" where the writer had a quote.
QString ApiciInAccento(const QString& testo);

// The value of column `colonna` ("TESTO" or "MEMO") of the setting `nome`;
// with `perUtente` the row of user `utente`, otherwise the general row when
// there is one, else any row of that name. Empty text when there is none;
// database errors reach the caller. With `preparate` the statement is
// kept there, prepared once for every later read.
QString LeggiTabX(plat::Database& db, plat::Transaction& tr, int utente, const QString& colonna,
                  const QString& nome, bool perUtente, TIstruzioniPerTesto* preparate = nullptr);

// The general values (as LeggiTabX without `perUtente`) of several
// settings, a few names at a time through one statement whatever the list:
// each name maps to its value, empty when the setting has no row. With
// `preparate`, as LeggiTabX. With `dellUtente`, the same rows give there
// each name's value for user `utente` (as LeggiTabX with `perUtente`).
std::map<QString, QString> LeggiTabXGenerali(plat::Database& db, plat::Transaction& tr, const QString& colonna,
                                             const QStringList& nomi, TIstruzioniPerTesto* preparate = nullptr,
                                             std::map<QString, QString>* dellUtente = nullptr, int utente = 0);

// Writes `valore` (quotes turned into "´") into `colonna` of the setting:
// inserts a row (key from CODICETABXCOUNTER; UTENTE the user with
// `perUtente`, none without) when no row matches; otherwise updates every
// row of that name (without `perUtente`: the general and every user's row),
// or only the user's row with `perUtente`. Commits retaining. False on any
// failure, without a message. An empty value stores the empty text, unless
// the options say otherwise.
struct OpzioniScritturaTabX {
    // A new row written with an empty value stores NULL; an existing row
    // updated to an empty value still stores the empty text.
    bool nuovaRigaVuotaNulla = false;
    // An existing row is updated with the text exactly as given (quotes
    // kept); only a new row takes the quote rule.
    bool aggiornaTestoInalterato = false;
};
bool ScriviTabX(plat::Database& db, plat::Transaction& tr, int utente, const QString& colonna, const QString& nome,
                const QString& valore, bool perUtente, const OpzioniScritturaTabX& opzioni = {});

// The next value (increment 1) of a generator; plat::DbError when the name
// is not a plain identifier or the generator is missing. With `preparate`
// the statement is kept there, prepared once for every later value.
qint64 ProssimoValoreGeneratore(plat::Database& db, plat::Transaction& tr, const QString& generatore,
                                TIstruzioniPerTesto* preparate = nullptr);

} // namespace warf
