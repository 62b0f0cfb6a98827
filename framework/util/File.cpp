/*
 * Wraps file and folder operations so that they answer with a Boolean or a path. Paths are handled
 * as text with "/" delimiters, which two helpers add or strip. Copying goes through a temporary
 * file, and renaming is built from that copy followed by a deletion. The test for use relies on
 * the same kind of lock that the CSV classes take on their open files.
 */
#include "framework/util/File.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Stops at one character, so the root "/" is kept.
QString senzaDelimitatore(QString s)
{
    while (s.length() > 1 && s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}

QString conDelimitatore(const QString& s)
{
    return s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
}

} // namespace

bool TFile::EsisteDirectory(const QString& cartella)
{
    return !cartella.isEmpty() && QFileInfo(cartella).isDir();
}

bool TFile::CreaDirectory(const QString& cartella)
{
    // Stripped first because the path() of "a/b/" is "a/b" itself, not its parent.
    const QString c = senzaDelimitatore(cartella);
    if (c.isEmpty() || EsisteDirectory(c)) return false;
    const QString genitore = senzaDelimitatore(QFileInfo(c).path());
    // An empty parent, or a parent equal to the folder (the root), is not
    // recursed into.
    if (!genitore.isEmpty() && genitore != c && genitore != QLatin1String(".")
        && !EsisteDirectory(genitore)) {
        if (!CreaDirectory(genitore)) return false;
    }
    return QDir().mkdir(c);
}

QString TFile::CombinaPercorso(const QString& cartella, const QString& nome, bool delimitatoreFinale)
{
    QString n = nome;
    if (delimitatoreFinale) {
        if (!n.endsWith(QLatin1Char('/'))) n += QLatin1Char('/');
    } else {
        while (n.endsWith(QLatin1Char('/'))) n.chop(1);
    }
    return conDelimitatore(cartella) + n;
}

QString TFile::EstraiPercorso(const QString& percorsoFile, bool delimitatoreFinale)
{
    const int p = percorsoFile.lastIndexOf(QLatin1Char('/'));
    QString cartella = p >= 0 ? percorsoFile.left(p + 1) : QString();
    if (delimitatoreFinale) {
        if (!cartella.isEmpty()) cartella = conDelimitatore(cartella);
    } else if (cartella.length() > 1) {
        // "/a/b.txt" gives "/a", while "/b.txt" keeps the single "/" of the root; a name without a
        // delimiter gives an empty text.
        cartella.chop(1);
    }
    return cartella;
}

bool TFile::Esiste(const QString& file)
{
    const QFileInfo fi(file);
    return !file.isEmpty() && fi.exists() && !fi.isDir();
}

QString TFile::SostituisciCaratteriNonValidi(const QString& nome, QChar carattere)
{
    static const QString vietati = QStringLiteral("\"*/:<>?\\|");
    QString r = nome;
    for (QChar& c : r)
        if (c.unicode() < 32 || vietati.contains(c)) c = carattere;
    return r;
}

bool TFile::Copia(const QString& sorgente, const QString& destinazione)
{
    if (!Esiste(sorgente)) return false;
    const QFileInfo s(sorgente), d(destinazione);
    // Canonical paths resolve symbolic links, so a link to the source counts as the source. They
    // are empty for a missing file, hence the test for existence first.
    if (d.exists() && s.canonicalFilePath() == d.canonicalFilePath()) return false;
    // Copied to a temporary name first, so that a failed copy leaves an
    // existing destination as it was.
    const QString temp = destinazione + QStringLiteral(".tmpcopia");
    // QFile::copy does not overwrite, so a leftover temporary file would make it fail.
    QFile::remove(temp);
    if (!QFile::copy(sorgente, temp)) return false;
    // QFile::rename does not replace an existing file either, so the destination has to go first.
    if (d.exists() && !QFile::remove(destinazione)) {
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, destinazione)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool TFile::Elimina(const QString& file)
{
    return Esiste(file) && QFile::remove(file);
}

void TFile::Rinomina(const QString& percorso, const QString& nuovoNome)
{
    const QFileInfo fi(percorso);
    if (fi.fileName().compare(nuovoNome, Qt::CaseInsensitive) == 0) return;
    const QString nuovo = CombinaPercorso(fi.path(), nuovoNome, false);
    if (Copia(percorso, nuovo)) Elimina(percorso);
}

bool TFile::InUso(const QString& file)
{
    if (!Esiste(file)) return false;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;  // cannot be opened for writing at all
    // The lock is advisory: it notices only those who lock the file too, such as an open CSV
    // reader or writer. LOCK_NB answers at once instead of waiting, and closing the descriptor
    // gives up a lock just obtained.
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !libero;
}
