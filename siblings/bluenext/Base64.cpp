// "base64 <file> <text file>": writes the Base64 text of the file as the
// first line of the text file. Exit codes: 0 written, 1 wrong invocation,
// 2 a file cannot be read or written (described on standard error).
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

int esci(int codice, const QString& messaggio)
{
    QTextStream(stderr) << "base64: " << messaggio << Qt::endl;
    return codice;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() != 2 || a.at(0).isEmpty() || a.at(1).isEmpty()) return esci(1, QStringLiteral("uso: base64 file testo"));
    QFile origine(a.at(0));
    if (!origine.open(QIODevice::ReadOnly))
        return esci(2, QStringLiteral("impossibile leggere %1: %2").arg(a.at(0), origine.errorString()));
    const QByteArray testo = origine.readAll().toBase64() + "\r\n";
    QFile destinazione(a.at(1));
    if (!destinazione.open(QIODevice::WriteOnly | QIODevice::Truncate) || destinazione.write(testo) != testo.size())
        return esci(2, QStringLiteral("impossibile scrivere %1: %2").arg(a.at(1), destinazione.errorString()));
    return 0;
}
