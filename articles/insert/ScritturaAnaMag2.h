#pragma once
// The second article record of a new article: the ANAMAG2 row with the
// article's ID, code and extension (NULL when it has none), the row every
// new article of the register gets. Its other columns keep their defaults.
#include <QString>

#include "framework/db/ErroreSql.h"

namespace warf {

struct TIstruzioneAnaMag2 {
    QString sql;
    ParametriSql parametri;
};

// The insert of the ANAMAG2 row of article `id`; the code and the extension
// are stored as given (the caller has applied the quote rule).
TIstruzioneAnaMag2 IstruzioneAnaMag2(qint64 id, const QString& codice, const QString& estensione);

} // namespace warf
