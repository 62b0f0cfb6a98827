// Foglix.so: the suite's separated-text to workbook library ("Foglix.dll" to
// its callers). A UTF-8 separated file becomes an .xls workbook through
// LibreOffice: CSVToXLS reads every column as text, CSVToXLSNum reads the
// named columns (zero-based positions, each followed by ";") as numbers
// with the Italian decimal comma and the others as text. 1 is success, 0 a
// failure. XLSToCSV goes the other way: the first sheet of a workbook
// (.xls or .xlsx) as a text file, fields split by the separator, no
// quoting, the Windows-1252 code page, numbers and dates as the sheet shows
// them in Italian.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "platform/process/LibreOffice.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

QString testo(const char* s) { return QString::fromUtf8(s ? s : ""); }

// The columns of the file's first line: separators outside double quotes.
int contaColonne(const QString& percorso, QChar separatore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString riga = QString::fromUtf8(f.readLine());
    int colonne = 1;
    bool virgolette = false;
    for (QChar c : riga) {
        if (c == QLatin1Char('"')) virgolette = !virgolette;
        else if (c == separatore && !virgolette) ++colonne;
    }
    return colonne;
}

int converti(const char* fileCsv, const char* fileXls, const char* separatore, const QSet<int>& numeriche)
{
    try {
        const QString csv = testo(fileCsv), xls = testo(fileXls), sep = testo(separatore);
        if (csv.isEmpty() || xls.isEmpty() || sep.isEmpty() || !QFileInfo(csv).isFile()) return 0;
        const int colonne = contaColonne(csv, sep.at(0));
        if (colonne < 1) return 0;
        // Column formats: 1 standard (numbers read in Italian), 2 text.
        QStringList formati;
        for (int c = 0; c < colonne; ++c)
            formati << QStringLiteral("%1/%2").arg(c + 1).arg(numeriche.contains(c) ? 1 : 2);
        const QString filtro = QStringLiteral("Text - txt - csv (StarCalc):%1,34,76,1,%2,1040")
                                   .arg(int(sep.at(0).unicode()))
                                   .arg(formati.join(QLatin1Char('/')));
        QTemporaryDir lavoro;
        if (!lavoro.isValid()) return 0;
        const QString convertito = lavoro.filePath(QFileInfo(csv).completeBaseName() + QStringLiteral(".xls"));
        if (!plat::runLibreOffice(plat::libreOfficeProgram(),
                                  plat::libreOfficeArguments(QStringLiteral("xls:MS Excel 97"), filtro, lavoro.path(), csv),
                                  convertito, nullptr))
            return 0;
        QFile::remove(xls);
        if (!QFile::rename(convertito, xls) && !QFile::copy(convertito, xls)) return 0;
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace

ESPORTA int CSVToXLS(const char* fileCsv, const char* fileXls, const char* separatore)
{
    return converti(fileCsv, fileXls, separatore, {});
}

ESPORTA int CSVToXLSNum(const char* fileCsv, const char* fileXls, const char* separatore, const char* colonneNumeriche)
{
    QSet<int> numeriche;
    for (const QString& p : testo(colonneNumeriche).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        if (!ok || n < 0) return 0;
        numeriche.insert(n);
    }
    return converti(fileCsv, fileXls, separatore, numeriche);
}

ESPORTA int XLSToCSV(const char* fileXls, const char* fileCsv, const char* separatore)
{
    try {
        const QString xls = testo(fileXls), csv = testo(fileCsv), sep = testo(separatore);
        if (xls.isEmpty() || csv.isEmpty() || sep.size() != 1 || !QFileInfo(xls).isFile()) return 0;
        // Tokens: separator, no text delimiter, Windows-1252, from line 1,
        // no column formats, Italian, quoted fields as text, special
        // numbers, contents as shown.
        const QString filtro = QStringLiteral("csv:Text - txt - csv (StarCalc):%1,,1,1,,1040,false,true,true")
                                   .arg(int(sep.at(0).unicode()));
        QTemporaryDir lavoro;
        if (!lavoro.isValid()) return 0;
        const QString convertito = lavoro.filePath(QFileInfo(xls).completeBaseName() + QStringLiteral(".csv"));
        if (!plat::runLibreOffice(plat::libreOfficeProgram(), plat::libreOfficeArguments(filtro, QString(), lavoro.path(), xls),
                                  convertito, nullptr))
            return 0;
        // Lines end CR LF, as the desktop programs' files do.
        QFile letto(convertito);
        if (!letto.open(QIODevice::ReadOnly)) return 0;
        QByteArray dati = letto.readAll();
        dati.replace("\r\n", "\n").replace('\n', "\r\n");
        QFile scritto(csv);
        if (!scritto.open(QIODevice::WriteOnly | QIODevice::Truncate) || scritto.write(dati) != dati.size()) return 0;
        return 1;
    } catch (...) {
        return 0;
    }
}
