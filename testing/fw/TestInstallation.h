#pragma once
// A throw-away installation for one test: a program folder with
// user/user.fdb (the host's tables and users), a company folder for the
// archive, and the program folder set for the module.
//
// Both archives start as copies of templates (testing/core/TempArchive.h).
// The company archive stays "a template" while only template steps reach
// it: applyCompanySchema, companyStep. Each such step is then taken from the
// template of the chain of steps so far, built by the first test that needs
// it; any other use of the archive (a statement, a context, an attachment
// of the test's own, seen by the engine) ends the chain, and the steps after
// it run on the archive itself.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "testing/core/TempDir.h"

namespace warf {
class Schema;
class TTabXForm;
}

namespace testing_support {

class TestInstallation {
public:
    // With `companyArchive`, the user's "Archivio" points at
    // companyFolder() and the company archive is created there with the
    // framework's tables.
    explicit TestInstallation(bool withCompany = true);
    ~TestInstallation();

    QString programFolder() const;   // with trailing "/"
    QString companyFolder() const;   // with trailing "/"
    // Copies the test stand-in library `name` ("VelmoPX.so") from the
    // build's test libraries into the program folder; false when it fails.
    bool copyTestLibrary(const QString& name) const;
    QString companyArchive() const { return companyFolder() + QStringLiteral("archivio.fdb"); }

    // Adds a user (code = next free, from 1) with "Archivio" set to the
    // company folder; returns the code.
    int addUser(const QString& name, const QString& password = QString(), int profile = 0,
                const QString& company = QStringLiteral("DITTA"));
    void setUserParameter(int user, const QString& section, const QString& parameter, const QString& value);
    // A row of the host's window registry; returns its id.
    int addWindowLog(int user, const QString& function = QString());

    // Statements on the user database (committed).
    void userExec(const QString& sql);
    QString userScalar(const QString& sql);
    // Statements on the company archive (committed).
    void companyExec(const QString& sql);
    QString companyScalar(const QString& sql);
    // Creates on the company archive what the declarations hold.
    void applyCompanySchema(const warf::Schema& schema);
    // Runs `step` (a fixture's fixed set-up of the company archive: schemas,
    // rows that never vary) or takes its result from the template of the
    // step. `name` tells the step apart from every other step of the
    // program that may follow the same ones, and must change with whatever
    // makes it write something else. The step may use the company archive
    // through this installation or attachments of its own, which it closes;
    // it must not touch the user database nor open contexts.
    void companyStep(const QString& name, const std::function<void()>& step);

    // Closes the installation's own attachment of the company archive, so
    // that another engine (a server) can open the file; a statement through
    // the installation attaches again.
    void releaseCompany();

    // A call context of the user connected to the company archive, in a
    // slot of its own (the data modules' constructor argument); each one is
    // a separate attachment. Freed with the installation: free the data
    // modules on it first.
    warf::TTabXForm** openContext(int user);

private:
    void templateStep(const QString& label, const QByteArray& step, const std::function<void()>& run);
    // Notes that the company archive is now a copy of the template `key`.
    void markTemplate(const QByteArray& key);
    // True while the company archive is still the template it was copied
    // from: no transaction nor attachment but ours since.
    bool stillTemplate();
    int otherAttachments();
    QString scalar(plat::Database& db, const QString& sql);
    void exec(plat::Database& db, const QString& sql);
    plat::Database& company();

    TempFolder dir_;
    std::unique_ptr<plat::Database> user_;
    std::unique_ptr<plat::Database> company_;
    std::vector<warf::TTabXForm**> contexts_;
    bool hasCompany_;
    int nextWindow_ = 1;
    QByteArray template_;          // empty: the company archive is no template copy
    qint64 templateTransaction_ = 0;
    bool building_ = false;
};

} // namespace testing_support
