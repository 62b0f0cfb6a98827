/*
 * Wraps Qt's file classes in free functions that report failure through a false result, an empty
 * string or the path as given. Copy, move and delete first look at what stands at the paths, and a
 * folder is refused where a file is meant. The lookup without regard to case goes one part at a
 * time: findPathNoCase asks findInFolder for the spelling on disk and puts the path together again
 * with joinPath. The desktop opener is the only state kept between calls.
 */
#include "platform/files/Files.h"

#include <QDesktopServices>
#include <QUrl>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plat {

bool fileExists(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool folderExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool copyFile(const QString& from, const QString& to, bool overwrite)
{
    if (!fileExists(from)) return false;
    if (QFileInfo::exists(to)) {
        if (!overwrite || QFileInfo(to).isDir()) return false;
        // Two spellings or a link can lead to one file, so the canonical paths are compared; there
        // is then nothing to copy.
        if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
        // Written beside the old file and put in its place at the end: a copy
        // that fails half-way leaves the old file as it was.
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) return false;
        QSaveFile out(to);
        if (!out.open(QIODevice::WriteOnly)) return false;
        while (!in.atEnd()) {
            const QByteArray blocco = in.read(1 << 20);
            // An empty block alone does not tell an error from the end of the file, so the error
            // state is asked too. A short write also counts as a failure. With blocks of 1 MiB, a
            // file of 2.5 MiB takes three rounds.
            if ((blocco.isEmpty() && in.error() != QFileDevice::NoError) || out.write(blocco) != blocco.size()) {
                out.cancelWriting();
                return false;
            }
        }
        return out.commit();
    }
    return QFile::copy(from, to);
}

bool moveFile(const QString& from, const QString& to, bool overwrite)
{
    if (!fileExists(from)) return false;
    if (QFileInfo::exists(to)) {
        if (!overwrite || QFileInfo(to).isDir()) return false;
        // Without this check the removal below would delete the source itself when both paths lead
        // to one file.
        if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
        if (!QFile::remove(to)) return false;
    }
    // QFile::rename copies and removes when the two lie on different file
    // systems.
    return QFile::rename(from, to);
}

bool deleteFile(const QString& path)
{
    // exists() follows links, so a link whose target is gone looks missing; isSymLink() catches it
    // and it is still removed. A link to a folder also passes the next check: the link goes, the
    // folder stays.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return true;
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) return false;
    return QFile::remove(path);
}

bool makeFolder(const QString& path)
{
    return QDir().mkpath(path) && folderExists(path);
}

bool removeFolder(const QString& path)
{
    // With no folder there, the answer is true when nothing has the name and false when a file has
    // it.
    if (!folderExists(path)) return !QFileInfo::exists(path);
    return QDir(path).removeRecursively();
}

QStringList filesIn(const QString& folder, const QString& pattern)
{
    QDir d(folder);
    d.setNameFilters({pattern});
    // Hidden adds the dot files; subfolders are left out. A missing folder gives an empty list.
    d.setFilter(QDir::Files | QDir::Hidden);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

QString findInFolder(const QString& folder, const QString& name)
{
    if (name.isEmpty()) return QString();
    const QString exact = joinPath(folder, name);
    // The exact spelling is tried first, so it wins over entries that differ only in case, and the
    // folder need not be listed.
    if (QFileInfo::exists(exact)) return exact;
    QDir d(folder);
    if (!d.exists()) return QString();
    const QStringList entries =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return joinPath(folder, e);
    return QString();
}

QString findPathNoCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The split drops the leading "/", so it is put back here; a relative path starts empty and is
    // looked up in ".".
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            current = joinPath(current, part);
            continue;
        }
        const QString found = findInFolder(current.isEmpty() ? QStringLiteral(".") : current, part);
        // One part without a match gives up the whole lookup, never returning a path corrected
        // half-way.
        if (found.isEmpty()) return path;
        // Only the name found is taken, so "report/a.lst" becomes "Report/a.lst" and not
        // "./Report/a.lst".
        current = joinPath(current, QFileInfo(found).fileName());
    }
    return current;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    if (name.isEmpty()) return folder;
    QString f = folder;
    QString n = name;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
    while (n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    // The root keeps its only "/", so "/" and "x" give "/x", not "//x".
    if (f == QLatin1String("/")) return f + n;
    return f + QLatin1Char('/') + n;
}

QString toLocalPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool staysInsideFolder(const QString& name)
{
    // A null character would cut the name short in the system's file calls, which would then see
    // another name than the one checked here.
    if (name.trimmed().isEmpty() || name.contains(QChar(0))) return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would end
    // up inside.
    for (const QString& part : n.split(QLatin1Char('/')))
        if (part.trimmed() == QLatin1String("..")) return false;
    return true;
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder;
    return folder + QLatin1Char('/');
}

namespace {
// Returned by reference, so that setting and opening work on the same object, built at the first
// call.
std::function<bool(const QString&)>& desktopOpener()
{
    static std::function<bool(const QString&)> f;
    return f;
}
} // namespace

bool openWithDesktop(const QString& path)
{
    if (desktopOpener()) return desktopOpener()(path);
    // fromLocalFile keeps characters such as "#" or "%" as part of the name, where a plain URL
    // would give them a meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopOpener(std::function<bool(const QString&)> opener) { desktopOpener() = std::move(opener); }

} // namespace plat
