#pragma once
// A print session written again: the rows a print's fill left under its
// session code, read back while the library has the request, and written
// again by a floor under a code of its own, as the fill's least writes.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "bench/documents/MisureDocumenti.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/IstruzioneAlPrimoUso.h"

namespace bench_stampa {

using misure_documenti::RigheScritte;

// The rows of `tabella` (our constant) under the session `codice`, by
// `ordine` (our text): what the fill wrote, for the floor to write again.
inline RigheScritte RigheSessione(plat::Database& db, const char* tabella, qint64 codice, const char* ordine)
{
    return misure_documenti::LeggiRigheScritte(db, QLatin1String(tabella), QStringLiteral("CODICESESSIONE = %1").arg(codice),
                                               QLatin1String(ordine));
}

// `righe` written into `tabella` (our constant) by one INSERT of their
// columns on `tr`, prepared once in `preparate`, under the session `codice`.
inline void ScriviSessione(plat::Database& db, plat::Transaction& tr, warf::TIstruzioniPerTesto& preparate,
                           const char* tabella, const RigheScritte& righe, qint64 codice)
{
    if (righe.Valori.empty()) return;
    QStringList segnaposti;
    for (int i = 0; i < righe.Colonne.size(); ++i) segnaposti << QStringLiteral(":P%1").arg(i);
    const int posCodice = int(righe.Colonne.indexOf(QStringLiteral("CODICESESSIONE")));
    plat::Statement& st = warf::IstruzionePerTesto(
        preparate, db, tr,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(tabella), righe.Colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
    for (const auto& riga : righe.Valori) {
        for (int i = 0; i < int(riga.size()); ++i) st.setParamAt(i, i == posCodice ? QVariant(codice) : riga[size_t(i)]);
        st.execute();
    }
}

// One run of a print session's least work, timed from its transaction's
// start as a print's click is: on a transaction on the session's terms,
// the session code drawn from the print's generator, each of `letture`
// (our texts, :ID bound to `id`) fetched to its end, and each table's rows
// the fill wrote (`tabelle`, names of our own) written again under that
// code, committed; every statement prepared once in `preparate`, as the
// fill keeps its own. Its milliseconds and the code drawn, whose rows the
// caller deletes outside the time.
struct SessioneRiscritta {
    double Ms = 0;
    qint64 Codice = 0;
};
inline SessioneRiscritta RiscriviSessione(plat::Database& db, warf::TIstruzioniPerTesto& preparate, qint64 id,
                                          std::initializer_list<QString> letture,
                                          std::initializer_list<std::pair<const char*, const RigheScritte*>> tabelle)
{
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    QElapsedTimer c;
    c.start();
    tr.start();
    SessioneRiscritta r;
    r.Codice = warf::ProssimoValoreGeneratore(db, tr, QStringLiteral("KWELCOUNTER"), &preparate);
    for (const QString& sql : letture) {
        plat::Statement& st = warf::IstruzionePerTesto(preparate, db, tr, sql);
        st.setParam(QStringLiteral("ID"), id);
        for (st.execQuery(); !st.eof(); st.next()) {
        }
        st.close();
    }
    for (const auto& [tabella, righe] : tabelle) ScriviSessione(db, tr, preparate, tabella, *righe, r.Codice);
    tr.commit();
    r.Ms = double(c.nsecsElapsed()) / 1e6;
    return r;
}

} // namespace bench_stampa
