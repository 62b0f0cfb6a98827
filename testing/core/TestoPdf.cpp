/*
 * Runs pdftotext with its output sent to stdout, waits up to 30 seconds and decodes the text as
 * UTF-8; a program that does not start gives an empty string.
 */
#include "testing/core/TestoPdf.h"

#include <QProcess>
#include <QStringList>

namespace testing_support {

QString TestoPdf(const QString& pdf, bool layout)
{
    QProcess p;
    QStringList a;
    if (layout) a << QStringLiteral("-layout");
    a << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), a);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testing_support
