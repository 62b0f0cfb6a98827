#pragma once
// A statement created on first use, prepared once and run again on whichever
// transaction its user holds at the time: the look-ups a window or a data
// module repeats for every row keep their preparation instead of sharing one
// statement whose text changes at each call.
#include <QHash>
#include <QString>
#include <memory>

#include "platform/db/Statement.h"

namespace warf {

// The statement of `istruzione`, made for `sql` on `db` when missing (or when
// its database is another), else set on `tr`.
inline plat::Statement& IstruzioneAlPrimoUso(std::unique_ptr<plat::Statement>& istruzione, plat::Database& db,
                                             plat::Transaction& tr, const QString& sql)
{
    if (!istruzione || istruzione->database() != &db) {
        istruzione = std::make_unique<plat::Statement>(&db, &tr);
        istruzione->setSql(sql);
    } else {
        istruzione->setTransaction(&tr);
    }
    return *istruzione;
}

// An object's statements by their text, each prepared once: for look-ups
// whose text varies with a setting (a column, a table's number) but is one
// of a few.
using TIstruzioniPerTesto = QHash<QString, std::shared_ptr<plat::Statement>>;

// The statement of `tutte` for `sql` on `db`, made when missing, set on `tr`.
// Its user closes it before anything that may run the same text again.
inline plat::Statement& IstruzionePerTesto(TIstruzioniPerTesto& tutte, plat::Database& db, plat::Transaction& tr,
                                           const QString& sql)
{
    std::shared_ptr<plat::Statement>& st = tutte[sql];
    if (!st || st->database() != &db) {
        st = std::make_shared<plat::Statement>(&db, &tr);
        st->setSql(sql);
    } else {
        st->setTransaction(&tr);
    }
    return *st;
}

} // namespace warf
