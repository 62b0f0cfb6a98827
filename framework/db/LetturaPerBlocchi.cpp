/*
 * Splits a long list of keys into blocks of equal size and runs the same IN-list statement for
 * each block, handing the rows to a callback.
 */
#include "framework/db/LetturaPerBlocchi.h"

#include <algorithm>

#include "platform/db/Statement.h"

namespace warf {

void LeggiPerBlocchi(plat::Statement& s, const QString& sql, const ParametriSql& fissi, const QStringList& valori,
                     int blocco, const std::function<void(const plat::Statement&)>& riga)
{
    if (valori.isEmpty()) return;
    blocco = std::max(1, blocco);
    QStringList segni;
    for (int i = 0; i < blocco; ++i) segni << QStringLiteral(":V%1").arg(i);
    const QString testo = sql.arg(segni.join(QStringLiteral(", ")));
    for (qsizetype inizio = 0; inizio < valori.size(); inizio += blocco) {
        ParametriSql p = fissi;
        // With 5 values in blocks of 3, the second run binds indexes 3, 4 and 4; the repeated
        // value adds no rows.
        for (int i = 0; i < blocco; ++i) p.emplace_back(segni[i].mid(1), valori[std::min(inizio + i, valori.size() - 1)]);
        ImpostaIstruzione(s, testo, p);
        for (s.execQuery(); !s.eof(); s.next()) riga(s);
        s.close();
    }
}

} // namespace warf
