/*
 * Checks typed text against a numeric column and produces the text a statement can carry.
 * checkNumberText takes one of two paths: whole-number types are parsed as 64-bit integers and
 * held to rangeOf, the others go through strToFloat and then limits of their own type. A refusal
 * leaves the canonical text empty, as it is cleared first and set only just before Ok.
 */
#include "platform/data/NumberText.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/format/Format.h"

namespace plat {

namespace {
struct Range { qint64 min, max; };

Range rangeOf(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return {-32768, 32767};
    case FieldType::Integer: case FieldType::AutoInc:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    // BigInt and numerics without decimals get the full 64-bit range.
    default: return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}
} // namespace

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::Float:
    case FieldType::Double: case FieldType::Numeric: case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

bool isWholeNumberType(FieldType type, int scale)
{
    switch (type) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc: return true;
    case FieldType::Numeric: return scale <= 0;
    default: return false;
    }
}

QString wholeNumberRange(FieldType type, int scale)
{
    const Range r = rangeOf(type);
    return QString::number(r.min) + QStringLiteral(" - ") + QString::number(r.max);
}

NumberTextCheck checkNumberText(const QString& text, FieldType type, int scale, QString& canonical)
{
    canonical.clear();
    QString t = text.trimmed();
    const QChar dec = formatSettings().decimalSeparator;
    static const QRegularExpression plain(QStringLiteral("^[+-]?\\d+([.,]\\d*)?$"));
    if (isWholeNumberType(type, scale)) {
        static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
        // Tells a number with decimals from text that is no number: in an integer column 12,5
        // gives NotWhole and abc gives NotANumber.
        if (!whole.match(t).hasMatch()) return plain.match(t).hasMatch() ? NumberTextCheck::NotWhole : NumberTextCheck::NotANumber;
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        const Range r = rangeOf(type);
        // ok is false when the digits overflow 64 bits, so that case is reported as a range error
        // too.
        if (!ok || v < r.min || v > r.max) return NumberTextCheck::OutOfRange;
        // Printing the parsed value drops a plus sign and leading zeros: +007 becomes 7.
        canonical = QString::number(v);
        return NumberTextCheck::Ok;
    }
    double v = 0;
    if (!strToFloat(t, v) || !std::isfinite(v)) return NumberTextCheck::NotANumber;
    if (type == FieldType::Numeric) {
        // Scaled numerics: plain digits only, at most `scale` decimals
        // (trailing zeros do not count), within the 64-bit scaled value.
        if (!plain.match(t).hasMatch()) return NumberTextCheck::NotANumber;
        QString n = t;
        n.replace(dec, QLatin1Char('.'));
        const int point = n.indexOf(QLatin1Char('.'));
        if (point >= 0) {
            QString decimals = n.mid(point + 1);
            while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
            // At scale 2, 1,500 passes because only the 5 is left to count, while 1,505 is
            // refused.
            if (decimals.size() > scale) return NumberTextCheck::TooManyDecimals;
        }
        // The limit sits a little under 2^63 (about 9.22e18), leaving room for rounding in the
        // double product. At scale 4 it refuses magnitudes from 9.2e14 up.
        if (std::fabs(v) * std::pow(10.0, scale) >= 9.2e18) return NumberTextCheck::OutOfRange;
    } else if (type == FieldType::Float && std::fabs(v) > double(std::numeric_limits<float>::max())) {
        return NumberTextCheck::OutOfRange;
    }
    QString n = t;
    if (dec != QLatin1Char('.')) n.replace(dec, QLatin1Char('.'));
    if (n.startsWith(QLatin1Char('+'))) n.remove(0, 1);
    // The pattern allows a separator with no digits after it, so 12, arrives here as 12. and
    // leaves as 12.
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    canonical = n;
    return NumberTextCheck::Ok;
}

} // namespace plat
