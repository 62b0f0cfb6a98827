#pragma once
// A fresh embedded Firebird archive in a temporary folder, connected, with
// a default transaction, for one test.
#include <QString>
#include <memory>

#include "platform/db/Database.h"
#include "testing/core/TempDir.h"

namespace testing_support {

class TempArchive {
public:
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

} // namespace testing_support
