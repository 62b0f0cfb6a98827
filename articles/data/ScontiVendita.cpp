/*
 * Asks the database procedure TROVAPREZZICONSCONTI for a band's prices of one article and hands
 * back its three discounts. The caller lends the query, which is closed again on each path that
 * opened it.
 */
#include "articles/data/ScontiVendita.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"

namespace warf {

// A band such as " 3 " is trimmed and read as 3.
bool LeggiScontiVendita(TTabXForm* ctx, plat::Query& q, const QString& fascia, const QString& codice,
                        const QString& estensione, std::array<double, 3>& sconti)
{
    if (!ctx) return false;
    bool ok = false;
    const qint64 idFascia = fascia.trimmed().toLongLong(&ok);
    if (!ok) return false;
    try {
        ctx->IBTransaction1.startIfNeeded();
        q.close();
        ImpostaIstruzione(q, QStringLiteral("SELECT P.* FROM TROVAPREZZICONSCONTI(:FASCIA, :CODICE, :EST, 1, 'NOW') P"),
                          {{QStringLiteral("FASCIA"), idFascia},
                           {QStringLiteral("CODICE"), codice},
                           {QStringLiteral("EST"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
        q.open();
        // No row, or a row priced -1, counts as not found, and `sconti` then keeps its earlier
        // values. The comparison must come before the close, which ends access to the row.
        const bool trovato = !q.eof() && q.fieldByName(QStringLiteral("PREZZOSCONTATO")).asFloat() != -1;
        if (trovato) {
            sconti[0] = q.fieldByName(QStringLiteral("SCONTOUNO")).asFloat();
            sconti[1] = q.fieldByName(QStringLiteral("SCONTODUE")).asFloat();
            sconti[2] = q.fieldByName(QStringLiteral("SCONTOTRE")).asFloat();
        }
        q.close();
        return trovato;
    } catch (const std::exception&) {
        q.close();
        return false;
    }
}

} // namespace warf
