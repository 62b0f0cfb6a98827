/*
 * Converts scaled integers to doubles, whole numbers and text, and parses text back into them.
 * numericVariant decides the form a value takes: with decimals, a plain double while the units
 * stay below 10^15 in magnitude, a Decimal in a QVariant beyond that. Decimals enter a QVariant
 * through toVariant, which registers the converters first. The arithmetic rests on power10, so it
 * needs a scale of at most 18.
 */
#include "platform/data/Decimal.h"

#include <mutex>

namespace plat {

namespace {

// 10^18 is the largest power of ten a qint64 holds, so n must not exceed 18; zero or less gives 1.
qint64 power10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Registers the type and its conversions once, before the first Decimal
// enters a QVariant: toDouble(), toLongLong() and toString() then work on
// it as on the double it stands for.
void registerDecimal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Decimal>();
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal& d) { return qlonglong(d.toInt64()); });
        QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toText(); });
    });
}

// Magnitudes below 10^15 have at most 15 significant digits.
constexpr qint64 kExactInDouble = Q_INT64_C(1000000000000000);

} // namespace

double Decimal::toDouble() const
{
    // Split so that each part converts exactly for every 64-bit value.
    const qint64 p = power10(scale);
    return double(units / p) + double(units % p) / double(p);
}

qint64 Decimal::toInt64() const
{
    const qint64 p = power10(scale);
    qint64 whole = units / p;
    const qint64 rest = units % p;
    // The remainder carries the sign of units, hence the two tests: -25 at scale 1 gives whole -2
    // and rest -5, so the result is -3. Doubling cannot overflow, as rest stays below 10^18.
    if (rest * 2 >= p) ++whole;
    else if (rest * 2 <= -p) --whole;
    return whole;
}

QString Decimal::toText(QChar separator, bool trimZeros) const
{
    // Works on the magnitude as unsigned so that the smallest value fits.
    const bool negative = units < 0;
    const quint64 mag = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(mag);
    if (scale > 0) {
        // Pads so that a digit stands before the separator: 5 at scale 2 becomes 005, then 0.05.
        if (digits.size() <= scale) digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale, separator);
        if (trimZeros) {
            while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
            if (digits.endsWith(separator)) digits.chop(1);
        }
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

std::optional<Decimal> Decimal::fromText(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
    quint64 mag = 0;
    int scale = 0, digits = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !separator) { separator = true; continue; }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Tested before the multiplication, so mag never exceeds INT64_MAX and the negation at the
        // end cannot overflow.
        if (mag > (quint64(INT64_MAX) - 9) / 10) return std::nullopt;
        mag = mag * 10 + quint64(c.unicode() - '0');
        ++digits;
        if (separator) ++scale;
    }
    // Blank text, a lone sign and a lone separator all end here without a digit.
    if (digits == 0 || scale > 18) return std::nullopt;
    return Decimal{negative ? -qint64(mag) : qint64(mag), scale};
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Equal values at different scales are equal numbers.
    if (a.scale == b.scale) return a.units == b.units;
    const Decimal& lo = a.scale < b.scale ? a : b;
    const Decimal& hi = a.scale < b.scale ? b : a;
    // Divides the finer value rather than multiplying the coarser, which could overflow: 150 at
    // scale 2 equals 15 at scale 1, as 150 % 10 is 0 and 150 / 10 is 15.
    const qint64 p = power10(hi.scale - lo.scale);
    return hi.units % p == 0 && hi.units / p == lo.units;
}

QVariant numericVariant(qint64 units, int scale)
{
    if (scale <= 0 || (units > -kExactInDouble && units < kExactInDouble)) return QVariant(numericDouble(units, scale));
    return Decimal{units, scale}.toVariant();
}

double numericDouble(qint64 units, int scale)
{
    if (scale <= 0) return double(units);
    // Both operands are exact as doubles, so only the division rounds.
    if (units > -kExactInDouble && units < kExactInDouble) return double(units) / double(power10(scale));
    return Decimal{units, scale}.toDouble();
}

QVariant Decimal::toVariant() const
{
    registerDecimal();
    return QVariant::fromValue(*this);
}

bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

} // namespace plat
