#include "testing/fw/TestInstallation.h"

#include <QDir>
#include <QFile>

#include "framework/context/SchemaFramework.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/AttaccoProva.h"

namespace testing_support {

TestInstallation::TestInstallation(bool withCompany) : hasCompany_(withCompany)
{
    QDir().mkpath(dir_.file(QStringLiteral("user")));
    QDir().mkpath(dir_.file(QStringLiteral("ditta")));
    plat::setProgramFolder(dir_.path());
    user_ = std::make_unique<plat::Database>();
    user_->databaseName = dir_.file(QStringLiteral("user/user.fdb"));
    user_->params = testing_support::ParametriArchivioProva();
    user_->create(4096);
    warf::Schema s;
    warf::DichiaraSchemaUtenti(s);
    warf::applySchema(*user_, s);
    if (hasCompany_) {
        company_ = std::make_unique<plat::Database>();
        company_->databaseName = companyArchive();
        company_->params = testing_support::ParametriArchivioProva();
        company_->create(4096);
        warf::Schema c;
        warf::DichiaraSchemaFramework(c);
        warf::applySchema(*company_, c);
    }
}

TestInstallation::~TestInstallation()
{
    for (warf::TTabXForm** slot : contexts_) {
        delete *slot;
        delete slot;
    }
    try {
        if (user_) user_->disconnect();
        if (company_) company_->disconnect();
    } catch (...) {
    }
    plat::setProgramFolder(QString());
}

QString TestInstallation::programFolder() const { return dir_.path() + QLatin1Char('/'); }
QString TestInstallation::companyFolder() const { return dir_.file(QStringLiteral("ditta/")); }

bool TestInstallation::copyTestLibrary(const QString& name) const
{
    const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + name;
    return QFile::copy(origine, programFolder() + name);
}

void TestInstallation::applyCompanySchema(const warf::Schema& schema) { warf::applySchema(company(), schema); }

warf::TTabXForm** TestInstallation::openContext(int user)
{
    auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
    contexts_.push_back(slot);
    (*slot)->SetUserPerNum(user);
    if (!(*slot)->ConnettiDatabase0(companyArchive()))
        throw plat::DbError(QStringLiteral("Archivio della ditta non connesso: ") + companyArchive());
    return slot;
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

void TestInstallation::exec(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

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
    if (hasCompany_) setUserParameter(code, company, QStringLiteral("Archivio"), companyFolder());
    return code;
}

void TestInstallation::setUserParameter(int user, const QString& section, const QString& parameter, const QString& value)
{
    plat::Transaction tr(user_.get());
    plat::Statement del(user_.get(), &tr);
    del.setSql(QStringLiteral("DELETE FROM TABQORVINE WHERE UTENTE = :U AND INTESTAZIONE = :I AND PARAMETRO = :P"));
    del.setParam(QStringLiteral("U"), user);
    del.setParam(QStringLiteral("I"), section);
    del.setParam(QStringLiteral("P"), parameter);
    del.execQuery();
    plat::Statement st(user_.get(), &tr);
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
void TestInstallation::companyExec(const QString& sql) { exec(company(), sql); }
QString TestInstallation::companyScalar(const QString& sql) { return scalar(company(), sql); }

} // namespace testing_support
