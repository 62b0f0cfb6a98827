#pragma once
// A print session written again: the rows a print's fill left under its
// session code, read back while the library has the request, and written
// again by a floor under a code of its own, as the fill's least writes.
#include <QString>
#include <QStringList>

#include "bench/documents/MisureDocumenti.h"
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

} // namespace bench_stampa
