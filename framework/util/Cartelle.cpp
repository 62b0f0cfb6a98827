/*
 * Prepares folders and finds entries whose names may be written in another case. The reader of the
 * ini sections looks up first the folder and then the file through the same case-blind search, and
 * returns an empty list at the first step that fails. Only the change of current folder reports
 * its failure by throwing.
 */
#include "framework/util/Cartelle.h"

#include <QStandardPaths>

#include "framework/util/ErroreIO.h"

#include <QDir>
#include <QFile>

void ImpostaDirectoryCorrente(const QString& cartella)
{
    // The result of mkpath is not examined: a folder that could not be made fails at setCurrent
    // below.
    QDir().mkpath(cartella);
    if (cartella.isEmpty() || !QDir::setCurrent(cartella))
        throw ErroreIO(QStringLiteral("Impossibile impostare la cartella corrente ") + cartella);
}

QString CercaSenzaMaiuscole(const QString& cartella, const QString& nome, QDir::Filters filtro)
{
    const QDir d(cartella);
    if (d.exists(nome)) return d.filePath(nome);
    // Hidden is added because entryList leaves hidden entries out unless asked for them.
    for (const QString& voce : d.entryList(filtro | QDir::Hidden | QDir::NoDotAndDotDot))
        if (voce.compare(nome, Qt::CaseInsensitive) == 0) return d.filePath(voce);
    return QString();
}

void ElencoUtentiIni(QStringList& lista, const QString& cartellaProgramma)
{
    lista.clear();
    const QString cartella = CercaSenzaMaiuscole(cartellaProgramma, QStringLiteral("NOMIDIT"), QDir::Dirs);
    if (cartella.isEmpty()) return;
    const QString nome = CercaSenzaMaiuscole(cartella, QStringLiteral("UTENTI.INI"), QDir::Files);
    if (nome.isEmpty()) return;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    while (!f.atEnd()) {
        const QString riga = QString::fromUtf8(f.readLine()).trimmed();
        if (riga.startsWith(QLatin1Char('[')) && riga.endsWith(QLatin1Char(']'))) {
            const QString sezione = riga.mid(1, riga.length() - 2);
            if (!lista.contains(sezione, Qt::CaseInsensitive)) lista.append(sezione);
        }
    }
}

QString CartellaLavoroLocale(const QString& cartella)
{
    const QString c = cartella.trimmed();
    // A colon as second character marks a drive path, as in "C:\WINDOWS".
    const bool unita = c.size() >= 2 && c.at(1) == QLatin1Char(':');
    if (!c.isEmpty() && !unita && QDir::isAbsolutePath(c)) return c;
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("lavoro"));
}
