#pragma once
// The library's own number and date settings. Every export sets them on
// entry; every conversion between text and numbers or dates inside the module
// reads them. The process locale is never touched.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace plat {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
};

// The settings in force (process-wide, like the original library's globals).
FormatSettings& formatSettings();

// Sets decimal ",", thousands "." and short date "dd/MM/yyyy".
void setLibraryFormats();

// A floating value as the general number format writes it: up to 15
// significant digits, no thousands separator, the library's decimal
// separator, no trailing zeros ("1234,5", "0,1", "-3").
QString floatToStr(double value);

// Parses a number written with the library's decimal separator (a "." is
// accepted too when no decimal separator is present); leading and trailing
// blanks are ignored. Returns false when the text is not a number.
bool strToFloat(const QString& text, double& value);

// Dates in the library's short date format.
QString dateToStr(const QDate& date);
QString dateTimeToStr(const QDateTime& dt);
// Parses a date in the short date format (also accepting one-digit day and
// month and a two-digit year); false when the text is not a valid date.
bool strToDate(const QString& text, QDate& date);

} // namespace plat
