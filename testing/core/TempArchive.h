#pragma once
// A fresh embedded Firebird archive in a temporary folder, connected, with
// a default transaction, for one test; and the archive templates the test
// fixtures copy their archives from.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "testing/core/TempDir.h"

namespace testing_support {

class TempArchive {
public:
    // An empty archive of 4096-byte pages (a copy of the empty template).
    explicit TempArchive(const QString& fileName = QStringLiteral("archivio.fdb"));
    ~TempArchive();

    QString path() const { return path_; }
    const TempFolder& folder() const { return dir_; }
    plat::Database& db() { return *db_; }
    plat::Transaction& tr() { return *tr_; }

    // Runs statements and commits them (DDL and data set-up).
    void exec(const QString& sql);
    void execAll(const QStringList& statements);
    // The first column of the first row of a select, as text ("" when none).
    QString scalar(const QString& sql);

    // A second, independent attachment to the same file.
    std::unique_ptr<plat::Database> attachAgain() const;

private:
    TempFolder dir_;
    QString path_;
    std::unique_ptr<plat::Database> db_;
    std::unique_ptr<plat::Transaction> tr_;
};

// ---- archive templates
//
// An archive a fixture always builds the same way (its schema, its fixed
// rows) is built once into the templates folder and copied, closed, for
// each test. A template is named by a key: the chain of the steps that
// built it from a root, whose key holds the test program's build time (a
// rebuilt program, whose schemas may have changed, builds its own), the
// engine library and the page size. It is published by an atomic rename
// under a file lock of its key, so that parallel test processes never build
// it twice nor copy half a file; a template never changes once published.
// Nothing ever attaches to a template: it is only copied.

// The templates folder: the build tree's (WARF_MODELLI_ARCHIVIO) unless set
// here; empty turns templates off, and every archive is built afresh.
QString templateFolder();
void setTemplateFolder(const QString& folder);

// The key of a root template of this program and engine, for `name` (what
// builds it) and the page size.
QByteArray rootTemplateKey(const QString& name, int pageSize = 4096);
// The key of the template `step` makes from the one of `parent`.
QByteArray templateStepKey(const QByteArray& parent, const QByteArray& step);

// One template, by its key. `label` only names its file for a reader.
class ArchiveTemplate {
public:
    ArchiveTemplate(const QString& label, const QByteArray& key);

    QString file() const { return file_; }
    bool enabled() const { return !file_.isEmpty(); }
    // Puts a copy of the template at `destination` (replacing what is
    // there, which must not be attached); false when there is none yet.
    bool copyTo(const QString& destination) const;
    // Copies the closed archive `archive` as the template (when none is
    // published yet; hold the lock). A folder that takes no file leaves
    // the template unpublished, with a warning: the tests build afresh.
    void publish(const QString& archive) const;

    // The build lock of the key: taken by the constructor (waiting for
    // another process that holds it), released by the destructor. Not held
    // when the folder takes no lock file: then nothing is published.
    class Lock {
    public:
        explicit Lock(const ArchiveTemplate& t);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool held() const { return fd_ >= 0; }
    private:
        int fd_ = -1;
    };

private:
    QString file_;
};

// Makes `destination` the archive `build` makes there (`build` creates it at
// the path given and leaves it closed), from the template of `key` when
// there is one; otherwise builds it in place and publishes it as the
// template. With templates off it just builds.
void archiveFromTemplate(const QString& label, const QByteArray& key, const QString& destination,
                         const std::function<void(const QString&)>& build);

// A closed archive created empty at `path` (dialect 3, UTF8).
void createEmptyArchive(const QString& path, int pageSize = 4096);

} // namespace testing_support
