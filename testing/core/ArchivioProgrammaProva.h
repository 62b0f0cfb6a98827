#pragma once
// For the stand-in helper programs of the tests (fetrix, the photo viewer):
// one piece of work on the company archive through an attachment of the
// program's own, as the real helpers make.
#include <QString>
#include <cstdio>
#include <exception>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/core/AttaccoProva.h"

namespace testing_support {

// Runs `lavoro` with a statement on a new transaction of the archive. The
// work's answer 0 commits and is returned; any other answer rolls back and
// is returned. A failure is written to the error output after `programma`
// and gives `codiceErrore`.
inline int LavoraSuArchivio(const QString& archivio, const char* programma, int codiceErrore,
                            const std::function<int(plat::Statement&)>& lavoro)
{
    try {
        plat::Database db;
        ApriArchivioProva(db, archivio);
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        const int esito = lavoro(st);
        st.close();
        if (esito == 0) tr.commit();
        else tr.rollback();
        db.disconnect();
        return esito;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", programma, e.what());
        return codiceErrore;
    }
}

} // namespace testing_support
