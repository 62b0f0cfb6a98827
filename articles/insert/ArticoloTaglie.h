#pragma once
// An article kept in sizes: one ANAMAG row per size under one code (the
// size in ESTENSIONE), with the second page one ANAMAG2 row per size. Its
// creation, its changes and its deletion touch every size in one
// transaction, so that the sizes never differ and an article never stays
// half written.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioneAlPrimoUso.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// A new article in sizes. Codice is as stored (quote rule applied); Colonne
// are the ANAMAG columns every size gets (names of ours, values as stored),
// ColonneTaglia, when given, the further columns of size i.
struct TArticoloTaglie {
    QString Codice;
    ParametriSql Colonne;
    std::function<ParametriSql(int taglia)> ColonneTaglia;
};

// Inserts the rows of every size in `taglie` order, each with an ID from
// the generator IDANAMAGCOUNTER (collected in `ids`), and with `pagina2` its ANAMAG2 row, then
// commits (retaining). On a failure nothing of the article stays: the
// transaction is rolled back (retaining), the failed statement saved in
// "Errore.sql" and the engine's text left in `errore`; false then.
// Each table's insert is prepared once for all sizes; with `tenute` (the
// statements a window keeps, IstruzioniTenute) it stays prepared there for
// the caller's next articles.
bool InserisciArticoloTaglie(plat::Database& db, plat::Transaction& tr, const TArticoloTaglie& articolo,
                             const QStringList& taglie, bool pagina2, std::vector<qint64>& ids, QString& errore,
                             TIstruzioniPerTesto* tenute = nullptr);

// Writes `anamag` (column, value) into every size of `codice` with one
// statement and, with `anamag2` not empty, into every size's ANAMAG2 row,
// creating the rows missing; all committed (retaining) together or rolled
// back, with the engine's text in `errore`.
bool SalvaTutteLeTaglie(plat::Database& db, plat::Transaction& tr, const QString& codice, const ParametriSql& anamag,
                        const ParametriSql& anamag2, QString& errore);

// Why the article of `codice` cannot be deleted, read through `lettura`
// (restarted): gone meanwhile, stock movements or order movements of any
// size. Empty when it may go; `conListini` tells whether net price lists
// hold it.
QString ImpedimentoEliminazioneTaglie(plat::Database& db, plat::Transaction& lettura, const QString& codice,
                                      bool& conListini);

// Deletes every size of `codice` (with `pagina2` their ANAMAG2 rows, with
// `pulisciListini` its net price-list rows) and commits (retaining); on a
// failure all is rolled back (retaining) and `errore` holds the message
// with the engine's text.
bool EliminaArticoloTaglie(plat::Database& db, plat::Transaction& tr, const QString& codice, bool pagina2,
                           bool pulisciListini, QString& errore);

} // namespace warf
