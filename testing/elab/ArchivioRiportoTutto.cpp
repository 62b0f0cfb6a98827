/*
 * Writes a committed two-row customer order and reads documents back as text, so that a copy test
 * can compare plain strings. The readers go through val(), which gives one value per query, so
 * lists are built by counting the rows and then asking for them one at a time.
 */
#include "testing/elab/ArchivioRiportoTutto.h"

#include <QDate>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"

namespace testing_support
{

qint64 ArchivioRiportoTutto::ordineImpegnato(const QString& note, bool destinazionePropria)
{
    const qint64 o = ordineCliente(QStringLiteral("0007"), QDate(2024, 7, 1), QString(), note);
    // The order already has a destination here, so the case without one is made by setting its six
    // columns to NULL, not to empty text.
    if (!destinazionePropria)
        sql(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = NULL, INDIRIZZODEST = NULL, CAPDEST = NULL, CITTADEST = NULL, "
                           "PROVINCIADEST = NULL, NAZIONEDEST = NULL WHERE ID = %1")
                .arg(o));
    rigaOrdine(o, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
    rigaOrdine(o, 2, QStringLiteral("ART2"), QStringLiteral("Articolo due"), 1, 5);
    {
        plat::ScriptedMessages muto;
        elab().ImpegnoArticoliOrdC(QString::number(o));
    }
    nuovaVista();
    return o;
}

QString ArchivioRiportoTutto::colonna(const QString& tabella, qint64 id, const QString& colonna)
{
    // The cast brings numbers and dates back as text too, and '<NULL>' keeps a NULL apart from an
    // empty string.
    return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '<NULL>') FROM %2 WHERE ID = %3")
                   .arg(colonna, tabella, QString::number(id)));
}

QStringList ArchivioRiportoTutto::righeDoc(const QString& tabella, const QString& chiave, qint64 id)
{
    QStringList r;
    const int n = val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(tabella, chiave).arg(id)).toInt();
    // ROWS i TO i picks the i-th row by NRIGA: for two rows, 1 TO 1 and then 2 TO 2. Without
    // COALESCE one NULL column would turn the whole line into NULL.
    for (int i = 1; i <= n; ++i)
        r << val(QStringLiteral("SELECT NRIGA || '|' || COALESCE(CODICEARTICOLO, '') || '|' || COALESCE(DESCRIZIONE, '') "
                                "|| '|' || COALESCE(CAST(RIFMOVORD AS VARCHAR(20)), '') FROM %1 WHERE %2 = %3 "
                                "ORDER BY NRIGA ROWS %4 TO %4")
                     .arg(tabella, chiave, QString::number(id), QString::number(i)));
    return r;
}

QList<qint64> ArchivioRiportoTutto::movimentiOrdine(qint64 ordine)
{
    QList<qint64> l;
    const int n = val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine)).toInt();
    // With one movement for each row, element 0 belongs to row 1.
    for (int i = 1; i <= n; ++i)
        l << val(QStringLiteral("SELECT ID FROM MOVORD WHERE RIFIDDOC = %1 ORDER BY RIFNRIGADOC ROWS %2 TO %2")
                     .arg(ordine)
                     .arg(i))
                 .toLongLong();
    return l;
}

} // namespace testing_support
