#pragma once
// The statements of the photo classes: each created on first use, prepared
// once and run again on whichever transaction the class uses at the time.
#include <QString>
#include <memory>

#include "platform/db/Statement.h"

namespace warf {

inline plat::Statement& IstruzioneAlPrimoUso(std::unique_ptr<plat::Statement>& istruzione, plat::Database& db,
                                             plat::Transaction& tr, const QString& sql)
{
    if (!istruzione) {
        istruzione = std::make_unique<plat::Statement>(&db, &tr);
        istruzione->setSql(sql);
    } else {
        istruzione->setTransaction(&tr);
    }
    return *istruzione;
}

} // namespace warf
