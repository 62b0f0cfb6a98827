/*
 * Moves a portal session out of waiting, or just holds it, by one conditional update of its
 * P_ORDINI row, and supplies the message for a session found no longer waiting.
 */
#include "channels/portal/SessionePortale.h"

#include "framework/db/AmbitoScrittura.h"

namespace warf {

TPresaSessione PrendiSessionePortale(TAmbitoScrittura& ambito, qint64 sessione, const QString& stato,
                                     plat::Statement* istruzione)
{
    try {
        const QString sql = QStringLiteral("UPDATE P_ORDINI SET STATUS = :STATO WHERE IDSESSIONE = :ID AND STATUS = "
                                           "'CONFERMA AGE'");
        const ParametriSql p{{QStringLiteral("STATO"), stato}, {QStringLiteral("ID"), sessione}};
        const qint64 toccate = istruzione ? ambito.Esegui(*istruzione, sql, p) : ambito.Esegui(sql, p);
        // If two users take session 12, the first update touches 1 row; the second finds the
        // status changed and touches 0.
        return toccate == 1 ? TPresaSessione::Presa : TPresaSessione::NonInAttesa;
    } catch (const ErroreScrittura& e) {
        // The other user's change is still uncommitted here, so the conflict counts as not
        // waiting.
        return e.erroreDb().isLockConflict() ? TPresaSessione::NonInAttesa : TPresaSessione::Errore;
    }
}

QString TestoSessioneNonInAttesa(const QString& idSessione)
{
    return QStringLiteral("Attenzione: l'ordine ") + idSessione +
           QStringLiteral(" del portale è già stato confermato o annullato da un altro utente, oppure è in lavorazione in "
                          "questo momento. Premere \"Aggiorna\" per rileggere l'elenco degli ordini.");
}

} // namespace warf
