/*
 * Asks the partner's web service for its orders and picks out the ids that are not customer orders
 * yet. The fetch, the HTTP status and the XML are checked in that order, and the first failure
 * returns a result with only the error text. Each order read is then looked up in the database,
 * which is read and not written; the transaction is left open for the caller.
 */
#include "channels/web/AnteprimaServizioWeb.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

QString OrdineRicevutoGia(plat::Statement& st, const QString& id, const QString& cliente, const QString& linea,
                          const QString& lineaB)
{
    // Two look-ups, each on its index: the customer's orders, then the
    // sessions of the partner's id.
    auto primo = [&](const QString& sql, const ParametriSql& p) {
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        QString r;
        if (!st.eof())
            r = QStringLiteral("%1 linea %2").arg(st.field(0).asString().trimmed(), st.field(1).asString().trimmed());
        // The statement serves both look-ups and each order of the caller's loop, so it must be
        // closed before its next use.
        st.close();
        return r;
    };
    QString r;
    if (!cliente.isEmpty())
        r = primo(QStringLiteral("SELECT FIRST 1 NDOCUMENTO, LINEA FROM ORDC WHERE CODICECLIENTE = :CLIENTE AND INFO1 = :ID "
                                 "AND (LINEA = :LINEA OR LINEA = :LINEAB)"),
                  {{QStringLiteral("CLIENTE"), cliente},
                   {QStringLiteral("ID"), id},
                   {QStringLiteral("LINEA"), linea},
                   {QStringLiteral("LINEAB"), lineaB}});
    // The session holds the id cut to 30 characters, so two long ids with the same beginning would
    // match there; the whole id in INFO1 tells them apart.
    if (r.isEmpty())
        r = primo(QStringLiteral("SELECT FIRST 1 O.NDOCUMENTO, O.LINEA FROM P_ORDINI P JOIN ORDC O ON O.ID = "
                                 "P.RIFIDORDCONFERMA WHERE P.ID_RIF_ORIG = :RIF AND P.NATURA = 'WEBZQF' AND O.INFO1 = :ID"),
                  {{QStringLiteral("RIF"), id.left(30)}, {QStringLiteral("ID"), id}});
    return r;
}

AnteprimaOrdiniWeb AnteprimaOrdiniServizioWeb(plat::Database& db, plat::Transaction& tr, const RichiestaGet& richiesta,
                                              const QString& cliente, const QString& linea, const QString& lineaB,
                                              const std::function<void(const QString&)>& log)
{
    AnteprimaOrdiniWeb a;
    auto scrivi = [&](const QString& t) {
        if (log) log(t);
    };
    scrivi(QString(8, QLatin1Char('\n')) + QStringLiteral("AnteprimaOrdini: ") + richiesta.indirizzo);
    auto fallita = [&](const QString& testo) {
        a = AnteprimaOrdiniWeb();
        a.errore = QStringLiteral("Impossibile recuperare elenco ordini \n") + richiesta.indirizzo + QLatin1Char('\n') + testo;
        return a;
    };
    const RispostaGet r = GetHttp(richiesta);
    if (!r.ok) return fallita(r.errore);
    scrivi(QStringLiteral("Response: ") + QString::fromUtf8(r.corpo));
    // A transfer that completes is ok even with a 404, so the status needs its own check. The body
    // is already logged by then.
    if (r.stato >= 400) return fallita(QStringLiteral("HTTP %1").arg(r.stato));
    ElencoOrdiniWeb e = LeggiXmlOrdiniServizioWeb(r.corpo);
    if (!e.ok) return fallita(e.errore);
    a.ordini = e.ordini;

    // Started after the answer is in, so a transaction opened here does not wait on the network.
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    for (qsizetype i = a.ordini.size() - 1; i >= 0; --i) {
        const QString id = a.ordini.at(i).id;
        const bool ricevuto = !OrdineRicevutoGia(st, id, cliente, linea, lineaB).isEmpty();
        if (ricevuto) continue;
        a.daRicevere << id;
        scrivi(QStringLiteral("Trovato ") + id + QStringLiteral(" ordine da scaricare"));
    }
    return a;
}

} // namespace warf
