/*
 * Writes rows of variants to an .xlsx workbook through libxlsxwriter. The shorter overload passes
 * an empty format list to the longer one, which prepares the shared cell formats, writes titles
 * and rows while noting the widest texts, and then sets the column widths. The library writes the
 * file when the workbook is closed, so a path that cannot be written shows up at the end.
 */
#include "platform/report/Spreadsheet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace plat::report {

namespace {
lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    // Milliseconds become a fraction of the seconds: 30 s and 250 ms give 30.25.
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

QString sheetNameOf(QString s)
{
    // Sheet names: at most 31 characters, none of []:*?/\ .
    for (QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                    QLatin1Char('/'), QLatin1Char('\\')})
        s.replace(c, QLatin1Char(' '));
    // Trimmed after the replacement, so a name made up of forbidden characters ends up empty and
    // takes the default. "Stampa: articoli" becomes "Stampa  articoli" with two spaces.
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Foglio1") : s;
}
} // namespace

bool writeSpreadsheet(const QString& path, const QString& sheetName, const QStringList& titles,
                      const std::vector<std::vector<QVariant>>& rows, QString* error)
{
    // The six arguments select the longer overload; with no formats, numbers are written in the
    // general format.
    return writeSpreadsheet(path, sheetName, titles, rows, {}, error);
}

bool writeSpreadsheet(const QString& path, const QString& sheetName, const QStringList& titles,
                      const std::vector<std::vector<QVariant>>& rows, const QStringList& numberFormats, QString* error)
{
    const QByteArray p = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(p.constData());
    if (!wb) {
        if (error) *error = QStringLiteral("Impossibile creare il file \"%1\"").arg(path);
        return false;
    }
    const QByteArray sn = sheetNameOf(sheetName).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sn.constData());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(wb);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    // One entry for each given format, by column; a null pointer means the general format.
    std::vector<lxw_format*> numbers;
    for (const QString& f : numberFormats) {
        lxw_format* n = nullptr;
        if (!f.isEmpty()) {
            n = workbook_add_format(wb);
            format_set_num_format(n, f.toUtf8().constData());
        }
        numbers.push_back(n);
    }
    // Widths are in characters and start at 8. Titles widen them without a limit, text cells up to
    // 60; numbers and dates do not widen them.
    std::vector<int> widths(size_t(titles.size()), 8);
    for (int c = 0; c < titles.size(); ++c) {
        worksheet_write_string(ws, 0, lxw_col_t(c), titles.at(c).toUtf8().constData(), bold);
        widths[size_t(c)] = std::max<int>(widths[size_t(c)], int(titles.at(c).size()));
    }
    // Row 0 holds the titles.
    lxw_row_t r = 1;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            const lxw_col_t col = lxw_col_t(c);
            // The cell stays empty, but the column index still moves on, so the later values of
            // the row keep their places.
            if (v.isNull() || !v.isValid()) continue;
            // The stored type decides, not the look of the value: a number held as a string is
            // written as text. Types not listed, such as booleans, also go the text way.
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
                worksheet_write_number(ws, r, col, v.toDouble(), c < numbers.size() ? numbers[c] : nullptr);
                break;
            case QMetaType::QDate: {
                lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                worksheet_write_datetime(ws, r, col, &d, date);
                break;
            }
            case QMetaType::QDateTime: {
                lxw_datetime d = toLxw(v.toDateTime());
                worksheet_write_datetime(ws, r, col, &d, dateTime);
                break;
            }
            default: {
                const QString s = v.toString();
                worksheet_write_string(ws, r, col, s.toUtf8().constData(), nullptr);
                // A row may be longer than the titles; its extra cells are written but have no
                // width entry.
                if (c < widths.size()) widths[c] = std::max<int>(widths[c], std::min<int>(60, int(s.size())));
            }
            }
        }
        ++r;
    }
    // Two characters of room are added: the title "Descrizione" has 11, which gives 13.
    for (size_t c = 0; c < widths.size(); ++c) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c] + 2, nullptr);
    // Writes the file and frees the workbook with its sheet and formats, whether it succeeds or
    // not, so none of these pointers may be used afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (error) {
            // The library's own texts are English: the usual causes are told in Italian.
            const QString causa = e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE
                                      ? QStringLiteral("la cartella non esiste o non è scrivibile")
                                      : QString::fromUtf8(lxw_strerror(e));
            *error = QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(path, causa);
        }
        return false;
    }
    return true;
}

} // namespace plat::report
