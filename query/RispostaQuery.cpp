/*
 * Lets one query object switch between two row sources, its SQL statement and an in-memory table,
 * by the flag lavoro_. The three data overrides branch on the flag, and the switching methods
 * close the dataset before changing it.
 */
#include "query/RispostaQuery.h"

namespace warf {

TRispostaQuery::TRispostaQuery(QObject* parent) : plat::Query(parent)
{
    // The statement is the user's own: ":" in it is never a parameter mark.
    paramCheck = false;
}

QStringList TRispostaQuery::RigheSql() const
{
    const QString s = sql();
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n'));
}

void TRispostaQuery::ImpostaRigheSql(const QStringList& righe)
{
    LasciaTabellaLavoro();
    setSql(righe.join(QLatin1Char('\n')));
}

void TRispostaQuery::AggiungiRigaSql(const QString& riga)
{
    LasciaTabellaLavoro();
    addSql(riga);
}

void TRispostaQuery::PulisciSql()
{
    LasciaTabellaLavoro();
    clearSql();
}

void TRispostaQuery::PresentaTabellaLavoro(const std::vector<plat::FieldDef>& defs, std::vector<Row> righe)
{
    // Must come before lavoro_ is set: closeData would otherwise skip the base class and leave the
    // statement's own reading unclosed.
    close();
    defsLavoro_ = defs;
    righeLavoro_ = std::move(righe);
    lavoro_ = true;
    open();
}

void TRispostaQuery::LasciaTabellaLavoro()
{
    if (!lavoro_) return;
    close();
    lavoro_ = false;
    defsLavoro_.clear();
    righeLavoro_.clear();
}

void TRispostaQuery::openData(std::vector<plat::FieldDef>& defs)
{
    if (!lavoro_) {
        plat::Query::openData(defs);
        return;
    }
    defs = defsLavoro_;
    lette_ = 0;
}

void TRispostaQuery::closeData()
{
    if (!lavoro_) plat::Query::closeData();
}

int TRispostaQuery::fetchRows(int n, std::deque<Row>& into, bool* exhausted)
{
    if (!lavoro_) return plat::Query::fetchRows(n, into, exhausted);
    // With 5 rows and n = 3, the first call hands over 3 and leaves exhausted false; the second
    // hands over 2 and sets it true.
    int got = 0;
    while (got < n && lette_ < righeLavoro_.size()) {
        into.push_back(righeLavoro_[lette_++]);
        ++got;
    }
    *exhausted = lette_ >= righeLavoro_.size();
    return got;
}

} // namespace warf
