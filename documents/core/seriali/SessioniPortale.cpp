/*
 * Builds an SQL condition, with the day bounds as parameters, for callers to place inside their
 * own queries.
 */
#include "documents/core/seriali/SessioniPortale.h"

namespace warf {

TCondizioneSql SerialeInSessionePortale(const QString& barcode, const QString& magazzino, const QDate& oggi)
{
    TCondizioneSql c;
    c.Testo = QStringLiteral(
                  "EXISTS (SELECT 1 FROM P_STOINSCAR I JOIN P_ORDINI O ON O.IDSESSIONE = I.IDSESSIONE\n"
                  "  WHERE I.CODICEBARCODE = %1 AND I.STATUS = 1%2\n"
                  "  AND (O.STATUS IN ('CONFERMA AGE', 'AUTORIZZATO')\n"
                  "       OR (O.STATUS = 'PARCHEGGIATO' AND O.DATAORAORDINE >= :OGGI_PORTALE AND "
                  "O.DATAORAORDINE < :DOMANI_PORTALE)))")
                  .arg(barcode, magazzino.isEmpty() ? QString() : QStringLiteral(" AND O.MAGAZZINO = ") + magazzino);
    // The day is a half-open range: for the 10th, from the start of the 10th up to but not
    // including the start of the 11th, so no time of day falls outside.
    c.Parametri = {{QStringLiteral("OGGI_PORTALE"), oggi.startOfDay()},
                   {QStringLiteral("DOMANI_PORTALE"), oggi.addDays(1).startOfDay()}};
    return c;
}

} // namespace warf
