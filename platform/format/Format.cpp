/*
 * Converts numbers and dates to text and back under one process-wide settings object. Number text
 * is handled internally with "." as the decimal point, and the configured separator is exchanged
 * on the way out or in. The parsers write their output argument only on success, so a caller's
 * earlier value survives a failed parse.
 */
#include "platform/format/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace plat {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

void setLibraryFormats()
{
    FormatSettings& s = formatSettings();
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char('.');
    s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
}

QString floatToStr(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also catches negative zero, which %G would write as "-0".
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as "0,3" when the separator is a
    // comma.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString s = QString::fromLatin1(buf);
    // %G may give an exponent; keep it like the general format does (E+nn).
    int e = s.indexOf(QLatin1Char('E'));
    QString mant = e >= 0 ? s.left(e) : s;
    QString expo = e >= 0 ? s.mid(e) : QString();
    // Zeros are trimmed only behind a decimal point; otherwise 100 would shrink to 1.
    if (mant.contains(QLatin1Char('.'))) {
        while (mant.endsWith(QLatin1Char('0'))) mant.chop(1);
        if (mant.endsWith(QLatin1Char('.'))) mant.chop(1);
    }
    mant.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return mant + expo;
}

bool strToFloat(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QChar dec = formatSettings().decimalSeparator;
    // With "," in force, "1,5" becomes "1.5" and "1.5" passes unchanged, but "1.234,5" is refused,
    // as thousands separators are not read.
    if (dec != QLatin1Char('.')) {
        if (t.contains(dec)) {
            if (t.contains(QLatin1Char('.'))) return false;
            t.replace(dec, QLatin1Char('.'));
        }
    }
    // Digits are required, so the "INF" and "NAN" that floatToStr writes do not read back.
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok) return false;
    value = v;
    return true;
}

QString dateToStr(const QDate& date)
{
    if (!date.isValid()) return QString();
    return date.toString(formatSettings().shortDateFormat);
}

QString dateTimeToStr(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    QString s = dateToStr(dt.date());
    // Only exact midnight drops the time.
    if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + dt.time().toString(formatSettings().longTimeFormat);
    return s;
}

bool strToDate(const QString& text, QDate& date)
{
    // The short date format is day, month, year with "/" between them.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{1,4})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return false;
    int d = m.captured(1).toInt();
    int mo = m.captured(2).toInt();
    int y = m.captured(3).toInt();
    // Two-digit years turn at 50: "49" gives 2049, "50" gives 1950. The typed length decides, so
    // "0049" stays year 49.
    if (m.captured(3).length() <= 2) y += (y < 50) ? 2000 : 1900;
    QDate r(y, mo, d);
    if (!r.isValid()) return false;
    date = r;
    return true;
}

} // namespace plat
