/*
 * Makes folders and files that belong to the current user alone, using POSIX calls so that the
 * mode is set at creation. privateTempFolder tries the fixed name first and falls back to a unique
 * folder, remembered per base in a table under a mutex. createPrivateTempFile builds on it and
 * picks its own name, while createPrivateFile takes the caller's path as it is. Both close the new
 * file at once and leave it empty, to be opened again by path.
 */
#include "platform/files/PrivateTemp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Reads errno, so it must be called before another system call can change it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A real folder of this user, closed to everybody else afterwards.
bool usableFolder(const QByteArray& path)
{
    struct stat st;
    // lstat looks at the link itself, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(path.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    // 077 covers the bits of group and others: 0755 leaves 055 and is narrowed to 0700, while 0700
    // leaves 0 and needs no change.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
    return true;
}

QMutex mutex;
QHash<QString, QString> fallbacks;   // base folder -> unique private folder made for it

} // namespace

QString randomNameTag()
{
    // The alphabet has 36 characters, the bound used below; the two must change together. Eight of
    // them give about 2.8 million million names.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i) tag += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return tag;
}

QString privateTempFolder(const QString& base, QString* error)
{
    const QString folder = base.isEmpty() ? QDir::tempPath() : base;
    if (!QFileInfo(folder).isDir()) {
        if (error) *error = QStringLiteral("La cartella \"%1\" non esiste").arg(folder);
        return QString();
    }
    // The absolute path is the key of the table, so a relative and an absolute spelling of one
    // base share a fallback.
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const QString path = QDir(absolute).filePath(QStringLiteral("warf-%1").arg(::geteuid()));
    const QByteArray p = QFile::encodeName(path);
    // A folder left by an earlier call is the normal case, so EEXIST goes on to the same check as
    // a new one. User 1000 gets "warf-1000".
    if (::mkdir(p.constData(), 0700) == 0 || errno == EEXIST) {
        if (usableFolder(p)) return path;
    }
    // The name is taken by somebody else (or by a link): a folder of our own
    // with a unique name, kept for the rest of the process.
    QMutexLocker lock(&mutex);
    // The remembered folder is checked again, since it may have been removed meanwhile; a new one
    // then takes its place in the table. The lock is held until the insert, so two threads cannot
    // make two folders for one base.
    const QString known = fallbacks.value(absolute);
    if (!known.isEmpty() && usableFolder(QFile::encodeName(known))) return known;
    // mkdtemp writes the name it chose over the six X, in this buffer.
    QByteArray templ = p + "-XXXXXX";
    if (!::mkdtemp(templ.data())) {
        if (error)
            *error = QStringLiteral("Impossibile creare una cartella temporanea in \"%1\": %2").arg(absolute, systemError());
        return QString();
    }
    const QString made = QFile::decodeName(templ);
    fallbacks.insert(absolute, made);
    return made;
}

QString createPrivateTempFile(const QString& prefix, const QString& suffix, const QString& base, QString* error)
{
    const QString folder = privateTempFolder(base, error);
    if (folder.isEmpty()) return QString();
    QString safePrefix = prefix;
    // A "/" would point into another folder, so "a/b" becomes "a_b".
    safePrefix.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString safeSuffix = suffix;
    safeSuffix.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QByteArray suffixBytes = QFile::encodeName(safeSuffix);
    QByteArray templ = QFile::encodeName(QDir(folder).filePath(safePrefix)) + "XXXXXX" + suffixBytes;
    // The length counts encoded bytes, not characters: in UTF-8 "è.txt" has 5 characters but 6
    // bytes.
    const int fd = ::mkstemps(templ.data(), int(suffixBytes.size()));
    if (fd < 0) {
        if (error) *error = QStringLiteral("Impossibile creare un file temporaneo in \"%1\": %2").arg(folder, systemError());
        return QString();
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return QFile::decodeName(templ);
}

bool createPrivateFile(const QString& path, QString* error)
{
    // The parent folder must exist already. The umask can take bits away from the mode asked for
    // here, so fchmod sets it again exactly.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = QStringLiteral("Impossibile creare il file \"%1\": %2").arg(path, systemError());
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

} // namespace plat
