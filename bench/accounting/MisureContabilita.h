#pragma once
// What the accounting benchmarks share: the floor of a posting that writes
// one registration with two movements per row.
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace misure_contabilita {

// The seconds of `righe` runs of the prepared PNOTA INSERT `testata` (:C
// the registration's code, -1, -2, ...; `perRiga` binds the rest for the
// row number) with its two PNOTAMOV rows of 120,50 (`dare` in D, `avere`
// in A), in one transaction and one commit. The registrations are deleted
// afterwards, outside the measure.
inline double PavimentoRegistrazioni(testing_support::ArchivioContabilita& a, plat::Database& db, int righe,
                                     const QString& testata, const std::function<void(plat::Statement&, int)>& perRiga,
                                     const QString& dare, const QString& avere)
{
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement registrazione(&db, &tr), movimento(&db, &tr);
    registrazione.setSql(testata);
    movimento.setSql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPONIBILE, "
                                    "IMPOSTA, IMPORTOTOTALE) VALUES (:C, :R, :CONTO, :DA, 0, 0, 120.50)"));
    registrazione.prepare();
    movimento.prepare();
    for (int i = 1; i <= righe; ++i) {
        const int codice = -i;
        registrazione.setParam(QStringLiteral("C"), codice);
        perRiga(registrazione, i);
        registrazione.execQuery();
        registrazione.close();
        for (int r = 1; r <= 2; ++r) {
            movimento.setParam(QStringLiteral("C"), codice);
            movimento.setParam(QStringLiteral("R"), r);
            movimento.setParam(QStringLiteral("CONTO"), r == 1 ? dare : avere);
            movimento.setParam(QStringLiteral("DA"), r == 1 ? QStringLiteral("D") : QStringLiteral("A"));
            movimento.execQuery();
            movimento.close();
        }
    }
    tr.commit();
    const double secondi = double(t.nsecsElapsed()) / 1e9;
    a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
    a.sql(QStringLiteral("DELETE FROM PNOTA"));
    return secondi;
}

} // namespace misure_contabilita
