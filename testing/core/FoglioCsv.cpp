/*
 * Turns a workbook into CSV text by running LibreOffice into a temporary folder, and gives tests
 * small helpers to read a file's start, save a widget's picture and run pending events. The
 * functions share no state, and the two that read files report failure as an empty value.
 */
#include "testing/core/FoglioCsv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/process/LibreOffice.h"

namespace testing_support {

QString FoglioInCsv(const QString& workbook)
{
    // The folder goes with this object at return, so the CSV is read into memory before that.
    QTemporaryDir dir;
    // LibreOffice names its output after the input without its last suffix: "conti.2024.xlsx"
    // gives "conti.2024.csv".
    const QString csv = dir.filePath(QFileInfo(workbook).completeBaseName() + QStringLiteral(".csv"));
    // 44 ",", 34 '"', 76 UTF-8, first line 1, cell format, language,
    // quoted text, detect special numbers, save as shown: false.
    const QStringList args = plat::libreOfficeArguments(
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false"), QString(), dir.path(), workbook);
    // Under the C locale numbers come out with a decimal point.
    if (!plat::runLibreOffice(plat::libreOfficeProgram(), args, csv, nullptr, QStringLiteral("C.UTF-8"))) return QString();
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QByteArray InizioFile(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    // A file shorter than `bytes` gives what it has.
    return bytes < 0 ? f.readAll() : f.read(bytes);
}

void SalvaSchermata(QWidget* w, const QString& name)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) return;
    const QString cartella = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(cartella);
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    w->grab().save(cartella + QStringLiteral("/") + name + QStringLiteral(".png"));
}

void ElaboraEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace testing_support
