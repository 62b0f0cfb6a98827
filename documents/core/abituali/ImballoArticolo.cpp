/*
 * Finds a tag inside free notes, reads the number behind it and derives a pallet count from two
 * such numbers. The lookup keeps a missing tag (-1) apart from an unreadable value (0); its two
 * callers treat both as no value.
 */
#include "documents/core/abituali/ImballoArticolo.h"

#include <algorithm>

#include "framework/util/Testo.h"

namespace warf {

qint64 ValoreTagImballo(const QString& note, const QString& tag)
{
    const int i = int(note.indexOf(tag));
    if (i < 0) return -1;
    const int inizio = i + int(tag.size());
    const int fine = int(note.indexOf(QLatin1Char('>'), inizio));
    bool ok = false;
    const qint64 v = note.mid(inizio, fine < 0 ? -1 : fine - inizio).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void LeggiTagImballo(const QString& note, qint64& pezziPerImballo, qint64& cartoniPerPallet)
{
    pezziPerImballo = std::max<qint64>(0, ValoreTagImballo(note, QStringLiteral("<PzPerImballo=")));
    cartoniPerPallet = std::max<qint64>(0, ValoreTagImballo(note, QStringLiteral("<CtPerPallet=")));
}

QString TestoNumeroPallet(const QString& note, const QString& quantita)
{
    const qint64 cartoni = ValoreTagImballo(note, QStringLiteral("<CtPerPallet="));
    const qint64 pezzi = ValoreTagImballo(note, QStringLiteral("<PzPerImballo="));
    if (cartoni <= 0 || pezzi <= 0) return QString();
    bool intero = false;
    const qint64 q = quantita.trimmed().toLongLong(&intero);
    if (!intero) return QString();
    // Notes with "<PzPerImballo=12>" and "<CtPerPallet=40>" and a quantity of 1200 give 1200 / (40
    // x 12) = 2.5 pallets. A negative quantity is a whole number too and is dropped by the next
    // test.
    const double pallet = double(q) / double(cartoni * pezzi);
    if (!(pallet > 0)) return QString();
    return QStringLiteral("N° pallet: ") + FormattaNumeroFormato(QStringLiteral("###,##0.##"), pallet);
}

} // namespace warf
