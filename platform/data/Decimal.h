#pragma once
// An exact scaled number: the integer the engine stores for a NUMERIC or
// DECIMAL column and its scale (digits after the separator). A double holds
// about 15 significant digits; a NUMERIC(18,4) holds 18, so the readers keep
// such values in this form, and the statements bind it back as the scaled
// integer it came from.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

namespace plat {

struct Decimal {
    qint64 units = 0;  // the value times 10^scale
    int scale = 0;     // 0..18

    double toDouble() const;
    // Rounded half away from zero to a whole number.
    qint64 toInt64() const;
    // All the digits of the scale, with the given separator ("-12,3400");
    // trimZeros drops the zeros at the end of the decimals, and the separator
    // when none is left ("-12,34"), as the library's number format writes.
    QString toText(QChar separator = QLatin1Char('.'), bool trimZeros = false) const;
    // The value in a QVariant (registers the type and its conversions first).
    QVariant toVariant() const;
    // Reads "-1234.5678" or "-1234,5678" (either separator, no thousands
    // separator, blanks around ignored); nullopt when the text is not a
    // number or does not fit a 64-bit scaled integer.
    static std::optional<Decimal> fromText(const QString& text);

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
};

// A scaled integer as the readers hand it out: a double while a double
// carries every digit (up to 15 significant digits, the precision the
// library's number format writes), a Decimal beyond.
QVariant numericVariant(qint64 units, int scale);
// The same number as a double, as numericVariant(units, scale).toDouble()
// gives it, without the variant.
double numericDouble(qint64 units, int scale);

// Whether a value holds a Decimal.
bool isDecimal(const QVariant& v);

} // namespace plat

Q_DECLARE_METATYPE(plat::Decimal)
