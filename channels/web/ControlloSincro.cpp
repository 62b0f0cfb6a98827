/*
 * Runs three checks in turn and returns the result of the first that refuses, so one refusal hides
 * the later ones. The two database checks share one statement, which primo closes after each query
 * before the next one uses it. The transaction is started when needed and neither committed nor
 * rolled back here, so ending it stays with the caller.
 */
#include "channels/web/ControlloSincro.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// No row and a NULL value both come back as an empty string, so the callers test isEmpty() to
// learn whether something was found.
QString primo(plat::Statement& st, const QString& sql, const ParametriSql& p)
{
    ImpostaIstruzione(st, sql, p);
    st.execQuery();
    const QString v = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    st.close();
    return v;
}

} // namespace

EsitoControlloSincro ControlloOrdiniSincro(plat::Database& db, plat::Transaction& tr,
                                           const ImpostazioniControlloSincro& imp, const std::function<int()>& daRicevere,
                                           const std::function<void(const QString&)>& log)
{
    auto scrivi = [&](const QString& t) {
        if (log) log(QString(8, QLatin1Char('\n')) + t);
    };
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    if (!imp.forzaConOrdini &&
        !primo(st,
               QStringLiteral("SELECT FIRST 1 ID FROM ORDC WHERE (LINEA = :LINEA OR (LINEA = :LINEAB AND "
                              "(ID_DOC_AGGREGAZIONE IS NULL OR ID_DOC_AGGREGAZIONE = 0))) "
                              "AND (SCARICATO IS NULL OR SCARICATO = 0)"),
               {{QStringLiteral("LINEA"), imp.linea}, {QStringLiteral("LINEAB"), imp.lineaB}})
             .isEmpty()) {
        scrivi(QStringLiteral("ExportZQF: Trovati ordini non impegnati"));
        return EsitoControlloSincro::OrdiniNonImpegnati;
    }
    if (!imp.senzaControlloDDT) {
        // MIN over no rows still yields one row, holding NULL, which primo turns into the empty
        // string. With open notes 12 and 15 the id is "12", and that one goes into the log line.
        const QString id = primo(st,
                                 QStringLiteral("SELECT MIN(ID) FROM DDT WHERE LINEA = :LINEA AND "
                                                "(SCARICATO IS NULL OR SCARICATO = 0)"),
                                 {{QStringLiteral("LINEA"), imp.lineaDDT}});
        if (!id.isEmpty()) {
            scrivi(QStringLiteral("ExportZQF: Trovati DDT non impegnati ") + id);
            return EsitoControlloSincro::DDTNonMovimentati;
        }
    }
    // An empty function skips this check.
    if (daRicevere && daRicevere() > 0) {
        scrivi(QStringLiteral("ExportZQF: Trovati ordini da scaricare"));
        return EsitoControlloSincro::OrdiniDaRicevere;
    }
    return EsitoControlloSincro::Libero;
}

} // namespace warf
