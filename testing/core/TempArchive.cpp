/*
 * Gives a test its own connected database file, copied from a cache of prebuilt ones.
 * archiveFromTemplate drives the cache: it tries a copy without locking, takes the key's lock and
 * tries again, then builds in place and publishes the result for later callers. Cached file names
 * carry the program's name and build stamp and a hash of the key, so a rebuilt program misses the
 * old entries and clears them when it publishes. The templates folder and both stamps are worked
 * out once, on first use; setTemplateFolder affects the templates constructed after it.
 */
#include "testing/core/TempArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/FbApi.h"
#include "platform/db/Statement.h"
#include "testing/core/AttaccoProva.h"

extern "C" Firebird::IMaster* fb_get_master_interface();

namespace testing_support {

TempArchive::TempArchive(const QString& fileName)
    : path_(dir_.file(fileName)), db_(std::make_unique<plat::Database>()),
      tr_(std::make_unique<plat::Transaction>())
{
    // The file must be in place before connect() opens it. The key and createEmptyArchive both
    // rely on a default page size of 4096, so those two defaults have to change together.
    archiveFromTemplate(QStringLiteral("vuoto"), rootTemplateKey(QStringLiteral("vuoto")), path_,
                        [](const QString& p) { createEmptyArchive(p); });
    db_->databaseName = path_;
    db_->params = testing_support::ParametriArchivioProva();
    db_->connect();
    tr_->setDatabase(db_.get());
    db_->defaultTransaction = tr_.get();
}

TempArchive::~TempArchive()
{
    // An exception leaving a destructor would end the program. The members then go in reverse
    // order: transaction, database, and last the folder that holds the file.
    try {
        db_->disconnect();
    } catch (...) {
    }
}

void TempArchive::exec(const QString& sql)
{
    plat::Statement st(db_.get(), tr_.get());
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr_->commit();
}

void TempArchive::execAll(const QStringList& statements)
{
    // One commit per statement: a table made by one is there for the next, and a failure part way
    // leaves the earlier ones committed.
    for (const QString& s : statements) exec(s);
}

QString TempArchive::scalar(const QString& sql)
{
    plat::Statement st(db_.get(), tr_.get());
    st.setSql(sql);
    st.execQuery();
    QString r = st.eof() ? QString() : st.field(0).asString();
    st.close();
    tr_->commit();
    return r;
}

std::unique_ptr<plat::Database> TempArchive::attachAgain() const
{
    auto d = std::make_unique<plat::Database>();
    d->databaseName = path_;
    d->params = testing_support::ParametriArchivioProva();
    d->connect();
    return d;
}

// ---- archive templates

namespace {

#ifdef WARF_MODELLI_ARCHIVIO
const char* const kBuildTemplateFolder = WARF_MODELLI_ARCHIVIO;
#else
const char* const kBuildTemplateFolder = "";
#endif

QString& folderSetting()
{
    // The environment wins over the compiled-in folder, and a variable set but empty still counts,
    // so it turns templates off. It is read once; the returned reference lets setTemplateFolder
    // replace the value later.
    static QString folder = qEnvironmentVariableIsSet("WARF_MODELLI_ARCHIVIO")
                                ? qEnvironmentVariable("WARF_MODELLI_ARCHIVIO")
                                : QString::fromLocal8Bit(kBuildTemplateFolder);
    return folder;
}

QByteArray fileStamp(const QByteArray& path)
{
    struct stat s {};
    // Files that stat cannot reach share the stamp "?". A file of 2048 bytes changed at second
    // 1700000000 and 5 ns gives 1700000000.5.2048.
    if (::stat(path.constData(), &s) != 0) return QByteArrayLiteral("?");
    return QByteArray::number(qint64(s.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(s.st_mtim.tv_nsec)) + '.' +
           QByteArray::number(qint64(s.st_size));
}

// The test program: its name, and the stamp of its build.
struct Program {
    QString name;
    QByteArray stamp;
};

const Program& program()
{
    static const Program p = [] {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        const QByteArray stamp = fileStamp(QByteArrayLiteral("/proc/self/exe"));
        // Twelve hex digits: a fixed length without hyphens, which removeStaleTemplates needs to
        // cut the stamp out of a file name.
        return Program{QFileInfo(exe).fileName(),
                       QCryptographicHash::hash(stamp, QCryptographicHash::Sha1).toHex().left(12)};
    }();
    return p;
}

// The client library with the embedded engine: its version and its file.
QByteArray engineStamp()
{
    static const QByteArray stamp = [] {
        QByteArray s = QByteArray::number(plat::fb::util()->getClientVersion());
        Dl_info info {};
        // Stamping the library's own file changes the key when the library is replaced under the
        // same version number.
        if (dladdr(reinterpret_cast<void*>(&fb_get_master_interface), &info) && info.dli_fname)
            s += ' ' + QByteArray(info.dli_fname) + ' ' + fileStamp(QByteArray(info.dli_fname));
        return s;
    }();
    return stamp;
}

QString filePrefix() { return program().name + QLatin1Char('-') + QString::fromLatin1(program().stamp) + QLatin1Char('-'); }

// Removes the templates an earlier build of this program left.
void removeStaleTemplates(const QString& folder)
{
    const QString own = program().name + QLatin1Char('-');
    QDir dir(folder);
    // For program db_test, the 12 characters after "db_test-" are taken as the stamp. A file of
    // db_test-ui is kept, because its piece, such as "ui-012345678", holds a hyphen. Lock files
    // share the prefix, so old ones go too.
    for (const QString& name : dir.entryList({own + QStringLiteral("*")}, QDir::Files)) {
        const QString stamp = name.mid(own.size(), program().stamp.size());
        if (stamp.size() == program().stamp.size() && !stamp.contains(QLatin1Char('-')) &&
            stamp != QString::fromLatin1(program().stamp))
            dir.remove(name);
    }
}

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// POSIX rename replaces an existing target in one step, where QFile::rename refuses. Both paths
// must be on one file system, so callers put the temporary file beside its target.
bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString templateFolder() { return folderSetting(); }

void setTemplateFolder(const QString& folder) { folderSetting() = folder; }

QByteArray rootTemplateKey(const QString& name, int pageSize)
{
    return QByteArrayLiteral("root ") + name.toUtf8() + QByteArrayLiteral(" page ") + QByteArray::number(pageSize) +
           QByteArrayLiteral(" program ") + program().name.toUtf8() + ' ' + program().stamp +
           QByteArrayLiteral(" engine ") + engineStamp();
}

QByteArray templateStepKey(const QByteArray& parent, const QByteArray& step)
{
    // Each key folds in its parent's, so a change in the root or an early step alters the keys
    // derived after it.
    return QCryptographicHash::hash(parent + '\n' + step, QCryptographicHash::Sha1).toHex();
}

ArchiveTemplate::ArchiveTemplate(const QString& label, const QByteArray& key)
{
    const QString folder = templateFolder();
    // An empty file_ is what turns a template off: copyTo, publish and Lock each test it first.
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    file_ = folder + QLatin1Char('/') + filePrefix() + label + QLatin1Char('-') + hash + QStringLiteral(".fdb");
}

bool ArchiveTemplate::copyTo(const QString& destination) const
{
    if (file_.isEmpty() || !QFileInfo::exists(file_)) return false;
    // The copy is renamed when complete, so destination never shows half a file. A leftover is
    // removed first because QFile::copy does not overwrite.
    const QString temp = destination + QStringLiteral(".copia-%1").arg(::getpid());
    QFile::remove(temp);
    // The template may be removed by a newer build of the program between
    // the look and the copy: then there is none.
    if (!QFile::copy(file_, temp)) return false;
    if (!renameOver(temp, destination)) {
        QFile::remove(temp);
        throw plat::DbError(QStringLiteral("Copia del modello %1 in %2 non riuscita").arg(file_, destination));
    }
    return true;
}

void ArchiveTemplate::publish(const QString& archive) const
{
    if (file_.isEmpty() || QFileInfo::exists(file_)) return;
    static std::atomic<int> serie{0};
    // The process id keeps processes apart, the counter keeps calls within one process apart.
    const QString temp = file_ + QStringLiteral(".nuovo-%1-%2").arg(::getpid()).arg(++serie);
    QFile::remove(temp);
    if (!QFile::copy(archive, temp)) {
        QFile::remove(temp);
        qWarning("Modello d'archivio non scritto: %s", qPrintable(file_));
        return;
    }
    syncFile(temp);
    if (!renameOver(temp, file_)) {
        QFile::remove(temp);
        qWarning("Modello d'archivio non pubblicato: %s", qPrintable(file_));
        return;
    }
    removeStaleTemplates(QFileInfo(file_).path());
}

ArchiveTemplate::Lock::Lock(const ArchiveTemplate& t)
{
    if (t.file_.isEmpty()) return;
    fd_ = ::open(QFile::encodeName(t.file_ + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    // A signal can interrupt the wait, so EINTR tries again. The lock belongs to this open of the
    // file: a second Lock on the same key in the same thread would wait for ever.
    while (::flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
}

ArchiveTemplate::Lock::~Lock()
{
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void archiveFromTemplate(const QString& label, const QByteArray& key, const QString& destination,
                         const std::function<void(const QString&)>& build)
{
    const ArchiveTemplate t(label, key);
    if (!t.enabled()) {
        build(destination);
        return;
    }
    if (t.copyTo(destination)) return;
    const ArchiveTemplate::Lock lock(t);
    // Another process may have published while this one waited. Without the lock the archive is
    // still built, but not published.
    if (lock.held() && t.copyTo(destination)) return;
    build(destination);
    if (lock.held()) t.publish(destination);
}

void createEmptyArchive(const QString& path, int pageSize)
{
    plat::Database db;
    db.databaseName = path;
    db.params = testing_support::ParametriArchivioProva();
    db.create(pageSize);
    // Closed before returning, because publish copies the file as plain bytes and an attached
    // engine may still hold unwritten pages.
    db.disconnect();
}

} // namespace testing_support
