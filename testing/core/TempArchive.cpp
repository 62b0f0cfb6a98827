#include "testing/core/TempArchive.h"

#include "platform/db/Statement.h"
#include "testing/core/AttaccoProva.h"

namespace testing_support {

TempArchive::TempArchive(const QString& fileName)
    : path_(dir_.file(fileName)), db_(std::make_unique<plat::Database>()),
      tr_(std::make_unique<plat::Transaction>())
{
    db_->databaseName = path_;
    db_->params = testing_support::ParametriArchivioProva();
    db_->create(4096);
    tr_->setDatabase(db_.get());
    db_->defaultTransaction = tr_.get();
}

TempArchive::~TempArchive()
{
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

} // namespace testing_support
