/*
 * Sets up a program folder with a user archive and, on request, a company archive, and gives tests
 * the means to fill and query them. Building an archive is replaced where possible by copying a
 * stored template, found by a key that chains the starting schema and the steps applied after it.
 * template_ holds the key that the company archive still matches and is empty once that is no
 * longer certain. The schema and company steps must therefore come before other work on the
 * company archive; after it they still run, but directly and without templates.
 */
#include "testing/fw/TestInstallation.h"

#include <QDir>
#include <QFile>

#include "framework/context/SchemaFramework.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempArchive.h"

namespace testing_support {

namespace {

// Creates a new archive file, applies the declared schema and disconnects, so the file is complete
// when the template code takes it.
void buildArchive(const QString& path, void (*declare)(warf::Schema&))
{
    plat::Database db;
    db.databaseName = path;
    db.params = testing_support::ParametriArchivioProva();
    db.create(4096);
    warf::Schema s;
    declare(s);
    warf::applySchema(db, s);
    db.disconnect();
}

// The declarations as text, every part of them in order: what the applier
// makes of them on a given archive depends on nothing else.
QByteArray schemaText(const warf::Schema& schema)
{
    // This text becomes part of a template key. A new member of a declaration type must be added
    // here too, or two schemas that differ only in it would share one template.
    QByteArray t;
    // The separator closes each part, so "AB","C" and "A","BC" give different texts.
    auto add = [&t](const QString& s) { t += s.toUtf8() + '\x1f'; };
    for (const warf::TableDecl& tab : schema.tables()) {
        add(QStringLiteral("T"));
        add(tab.name);
        for (const warf::ColumnDecl& c : tab.columns) {
            add(c.name);
            add(c.type);
            add(c.notNull ? QStringLiteral("NN") : QStringLiteral("N"));
            add(c.defaultValue);
            add(c.widenExisting ? QStringLiteral("W") : QStringLiteral("-"));
        }
        add(QStringLiteral("K"));
        add(tab.primaryKey.join(QLatin1Char(',')));
        add(tab.primaryKeyName);
        for (const warf::IndexDecl& i : tab.indexes) {
            add(QStringLiteral("I"));
            add(i.name);
            add(i.columns.join(QLatin1Char(',')));
            add(i.unique ? QStringLiteral("U") : QStringLiteral("-"));
            add(i.descending ? QStringLiteral("D") : QStringLiteral("A"));
            add(i.expression);
        }
    }
    for (const warf::GeneratorDecl& g : schema.generators()) {
        add(QStringLiteral("G"));
        add(g.name);
        add(QString::number(g.startValue));
    }
    for (const warf::ProcedureDecl& p : schema.procedures()) {
        add(QStringLiteral("P"));
        add(p.name);
        add(p.ddl);
    }
    return t;
}

} // namespace

// The folders come first, since creating a database does not create its directory. Without a
// company no archive is made in "ditta", and company() then connects to whatever file a test has
// put there.
TestInstallation::TestInstallation(bool withCompany) : hasCompany_(withCompany)
{
    QDir().mkpath(dir_.file(QStringLiteral("user")));
    QDir().mkpath(dir_.file(QStringLiteral("ditta")));
    plat::setProgramFolder(dir_.path());
    user_ = std::make_unique<plat::Database>();
    user_->databaseName = dir_.file(QStringLiteral("user/user.fdb"));
    user_->params = testing_support::ParametriArchivioProva();
    archiveFromTemplate(QStringLiteral("utenti"), rootTemplateKey(QStringLiteral("utenti")), user_->databaseName,
                        [](const QString& p) { buildArchive(p, &warf::DichiaraSchemaUtenti); });
    user_->connect();
    if (hasCompany_) {
        company_ = std::make_unique<plat::Database>();
        company_->databaseName = companyArchive();
        company_->params = testing_support::ParametriArchivioProva();
        const QByteArray key = rootTemplateKey(QStringLiteral("ditta"));
        archiveFromTemplate(QStringLiteral("ditta"), key, companyArchive(),
                            [](const QString& p) { buildArchive(p, &warf::DichiaraSchemaFramework); });
        company_->connect();
        // Must follow the connection, because marking runs a query on the archive.
        markTemplate(key);
    }
}

TestInstallation::~TestInstallation()
{
    // The contexts go first, as they hold their own connections to the company archive. Each cell
    // is owned here: a test that deletes the context itself must set the cell to null.
    for (warf::TTabXForm** slot : contexts_) {
        delete *slot;
        delete slot;
    }
    // An exception leaving a destructor would end the whole test program, so a failed disconnect
    // is swallowed.
    try {
        if (user_) user_->disconnect();
        if (company_) company_->disconnect();
    } catch (...) {
    }
    plat::setProgramFolder(QString());
}

// The trailing slash matters: callers append a file name directly.
QString TestInstallation::programFolder() const { return dir_.path() + QLatin1Char('/'); }
QString TestInstallation::companyFolder() const { return dir_.file(QStringLiteral("ditta/")); }

bool TestInstallation::copyTestLibrary(const QString& name) const
{
    const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + name;
    // QFile::copy does not overwrite, so copying the same library a second time returns false.
    return QFile::copy(origine, programFolder() + name);
}

void TestInstallation::applyCompanySchema(const warf::Schema& schema)
{
    // The "schema" prefix keeps this key apart from that of a companyStep, which starts with
    // "step".
    templateStep(QStringLiteral("schema"), QByteArrayLiteral("schema\n") + schemaText(schema),
                 [&] { warf::applySchema(company(), schema); });
}

void TestInstallation::companyStep(const QString& name, const std::function<void()>& step)
{
    // The label keeps only ASCII letters and digits: "Righe d'ordine" becomes "Righe_d_ordine".
    // The key uses the full name, so labels that become equal do not mix up their steps. The
    // step's code is not part of the key: one name must stand for one content.
    QString label = name;
    for (QChar& c : label)
        if (!c.isLetterOrNumber() || c.unicode() > 127) c = QLatin1Char('_');
    templateStep(label.left(40), QByteArrayLiteral("step\n") + name.toUtf8(), step);
}

// Brings the company archive to the state after the step, by copying a template or by running the
// step. When a copy is found `run` is not called at all, so a step must leave its whole effect in
// the company archive; variables it sets or users it adds would be missing.
void TestInstallation::templateStep(const QString& label, const QByteArray& step, const std::function<void()>& run)
{
    // A step called from inside another runs directly, as its changes belong to the outer step's
    // template.
    if (building_ || !stillTemplate()) {
        template_.clear();
        run();
        return;
    }
    // The key is computed before template_ is cleared, since it chains on the previous one. If
    // something below throws, template_ stays empty and later steps run directly.
    const QByteArray key = templateStepKey(template_, step);
    template_.clear();
    const ArchiveTemplate t(label, key);
    // The archive file is about to be replaced, so it must not be open.
    company_->disconnect();
    if (!t.copyTo(companyArchive())) {
        const ArchiveTemplate::Lock lock(t);
        // The second try is for a template that another process published while this one waited
        // for the lock. Without the lock the step is still run, but its result is not published.
        if (!lock.held() || !t.copyTo(companyArchive())) {
            // The first test that needs it builds it on its own archive.
            company_->connect();
            building_ = true;
            try {
                run();
            } catch (...) {
                // Reset before rethrowing, or every later step would be taken for a nested one.
                building_ = false;
                throw;
            }
            building_ = false;
            // The file is about to be copied as a template, and a connection left open could still
            // be writing to it.
            if (otherAttachments() != 0)
                throw plat::DbError(QStringLiteral("Il passo \"%1\" del modello lascia aperte altre connessioni "
                                                   "all'archivio della ditta: chiuderle alla fine del passo")
                                        .arg(QString::fromUtf8(step.left(80))));
            // Closing the connection first completes the file that publish copies.
            company_->disconnect();
            if (lock.held()) t.publish(companyArchive());
        }
    }
    company_->connect();
    markTemplate(key);
}

void TestInstallation::markTemplate(const QByteArray& key)
{
    template_.clear();
    if (templateFolder().isEmpty()) return;  // templates off: nothing to keep track of
    // Remembers the number of the transaction that runs this very query; stillTemplate compares it
    // with its own.
    templateTransaction_ = scalar(*company_, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    template_ = key;
}

int TestInstallation::otherAttachments()
{
    // System attachments, the server's own workers, are left out of the count.
    return scalar(*company_, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                            "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"))
        .toInt();
}

// True when nothing has used the archive since markTemplate. Transaction numbers grow by one, so
// if the mark was made in transaction 57 this query must run in 58; a 59 means that someone worked
// in between. The query itself uses up a number, so the check holds only once for each mark.
bool TestInstallation::stillTemplate()
{
    if (template_.isEmpty() || !company_ || !company_->connected()) return false;
    const QString now = scalar(*company_, QStringLiteral("SELECT CURRENT_TRANSACTION || ' ' || (SELECT COUNT(*) FROM "
                                                         "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                         "AND MON$SYSTEM_FLAG = 0) FROM RDB$DATABASE"));
    // The expected text is the next transaction number and zero other attachments, for example "58
    // 0".
    return now == QString::number(templateTransaction_ + 1) + QStringLiteral(" 0");
}

warf::TTabXForm** TestInstallation::openContext(int user)
{
    // The context works through its own connection, so the archive can no longer be taken for the
    // template.
    template_.clear();
    auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
    // Stored before connecting, so the destructor frees the context even when the connection fails
    // and this method throws.
    contexts_.push_back(slot);
    (*slot)->SetUserPerNum(user);
    if (!(*slot)->ConnettiDatabase0(companyArchive()))
        throw plat::DbError(QStringLiteral("Archivio della ditta non connesso: ") + companyArchive());
    return slot;
}

// Closes this object's connection to the archive; the next call of company() opens it again.
void TestInstallation::releaseCompany()
{
    template_.clear();
    if (company_ && company_->connected()) company_->disconnect();
}

plat::Database& TestInstallation::company()
{
    if (!company_) {
        company_ = std::make_unique<plat::Database>();
        company_->databaseName = companyArchive();
        company_->params = testing_support::ParametriArchivioProva();
        company_->connect();
    }
    if (!company_->connected()) company_->connect();
    return *company_;
}

// Runs one statement in a transaction of its own, so other connections can see the change as soon
// as this returns.
void TestInstallation::exec(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

// Gives the first column of the first row, or an empty string when there is no row. It uses
// exactly one transaction, which the count in stillTemplate relies on.
QString TestInstallation::scalar(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    QString r = st.eof() ? QString() : st.field(0).asString();
    st.close();
    tr.commit();
    return r;
}

int TestInstallation::addUser(const QString& name, const QString& password, int profile, const QString& company)
{
    // On an empty table MAX is NULL and COALESCE makes the first code 1.
    const int code = userScalar(QStringLiteral("SELECT COALESCE(MAX(CODICE), 0) + 1 FROM UTENTI")).toInt();
    plat::Transaction tr(user_.get());
    plat::Statement st(user_.get(), &tr);
    st.setSql(QStringLiteral("INSERT INTO UTENTI (CODICE, NOMEUTENTE, PWDUTENTE, DITTA, PROFILOSICUREZZA) "
                             "VALUES (:C, :N, :P, :D, :PR)"));
    st.setParam(QStringLiteral("C"), code);
    st.setParam(QStringLiteral("N"), name);
    st.setParam(QStringLiteral("P"), password);
    st.setParam(QStringLiteral("D"), company);
    st.setParam(QStringLiteral("PR"), profile);
    st.execQuery();
    tr.commit();
    // Points the user's "Archivio" setting, in the section named after the company, to the company
    // folder.
    if (hasCompany_) setUserParameter(code, company, QStringLiteral("Archivio"), companyFolder());
    return code;
}

void TestInstallation::setUserParameter(int user, const QString& section, const QString& parameter, const QString& value)
{
    // The delete and the insert share one transaction, so a repeated call replaces the value and
    // no reader finds the parameter missing in between.
    plat::Transaction tr(user_.get());
    plat::Statement del(user_.get(), &tr);
    del.setSql(QStringLiteral("DELETE FROM TABQORVINE WHERE UTENTE = :U AND INTESTAZIONE = :I AND PARAMETRO = :P"));
    del.setParam(QStringLiteral("U"), user);
    del.setParam(QStringLiteral("I"), section);
    del.setParam(QStringLiteral("P"), parameter);
    del.execQuery();
    plat::Statement st(user_.get(), &tr);
    // The aggregate returns one row even for a user without parameters, whose first PROGRESSIVO is
    // 1. With 1, 2 and 3 present, replacing number 2 gives the new row 4, while replacing number 3
    // gives 3 again, as the old row is already deleted.
    st.setSql(QStringLiteral("INSERT INTO TABQORVINE (UTENTE, INTESTAZIONE, PARAMETRO, VALORE, PROGRESSIVO) "
                             "SELECT :U, :I, :P, :V, COALESCE(MAX(PROGRESSIVO), 0) + 1 FROM TABQORVINE WHERE UTENTE = :U2"));
    st.setParam(QStringLiteral("U"), user);
    st.setParam(QStringLiteral("U2"), user);
    st.setParam(QStringLiteral("I"), section);
    st.setParam(QStringLiteral("P"), parameter);
    st.setParam(QStringLiteral("V"), value);
    st.execQuery();
    tr.commit();
}

int TestInstallation::addWindowLog(int user, const QString& function)
{
    // The counter lives in this object, so the IDs are distinct only within one installation.
    const int id = nextWindow_++;
    plat::Transaction tr(user_.get());
    plat::Statement st(user_.get(), &tr);
    st.setSql(QStringLiteral("INSERT INTO VELMOLOGFUNZ (IDFINESTRA, UTENTE, FUNZIONE) VALUES (:I, :U, :F)"));
    st.setParam(QStringLiteral("I"), id);
    st.setParam(QStringLiteral("U"), user);
    st.setParam(QStringLiteral("F"), function);
    st.execQuery();
    tr.commit();
    return id;
}

void TestInstallation::userExec(const QString& sql) { exec(*user_, sql); }
QString TestInstallation::userScalar(const QString& sql) { return scalar(*user_, sql); }
void TestInstallation::companyExec(const QString& sql)
{
    template_.clear();
    exec(company(), sql);
}

QString TestInstallation::companyScalar(const QString& sql)
{
    // Even a read ends the template state: its transaction moves the number that stillTemplate
    // compares, and a SELECT can also advance a generator.
    template_.clear();
    return scalar(company(), sql);
}

} // namespace testing_support
