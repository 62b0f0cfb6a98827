#include "framework/print/SessioneStampa.h"

#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"

namespace warf {

TSessioneStampa::TSessioneStampa(TTabXForm* ctx) : db_(ctx->IBDatabase1), tr_(&ctx->IBDatabase1)
{
    tr_.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr_.start();
    bool ok = false;
    codice_ = ctx->ValoreGeneratore(QStringLiteral("KWELCOUNTER")).toInt(&ok);
    if (!ok) throw plat::DatasetError(QStringLiteral("Generatore KWELCOUNTER non disponibile"));
}

TSessioneStampa::~TSessioneStampa()
{
    if (!pulito_) {
        try { Pulisci(); } catch (...) {}
    }
    if (tr_.inTransaction()) tr_.forceEnd();
}

bool TSessioneStampa::EsisteTabella(const QString& nome)
{
    plat::Statement st(&db_, &tr_);
    st.setSql(QStringLiteral("SELECT COUNT(*) AS TOT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=:N"));
    st.setParam(QStringLiteral("N"), nome);
    st.execQuery();
    return st.fieldByName(QStringLiteral("TOT")).asInteger() > 0;
}

void TSessioneStampa::PreparaTabella(const QString& nome, const QString& ddl)
{
    if (!tabelle_.contains(nome)) tabelle_ << nome;
    try {
        if (EsisteTabella(nome)) return;
        plat::Statement st(&db_, &tr_);
        st.setSql(ddl);
        st.execute();
        tr_.commitRetaining();
    } catch (...) {
        try { tr_.rollbackRetaining(); } catch (...) {}
        throw;
    }
}

void TSessioneStampa::Conferma() { tr_.commitRetaining(); }

void TSessioneStampa::Annulla() { tr_.rollbackRetaining(); }

bool TSessioneStampa::Pulisci(QStringList* errori)
{
    pulito_ = true;
    if (tr_.inTransaction()) {
        try { tr_.rollback(); } catch (...) { tr_.forceEnd(); }
    }
    bool ok = true;
    for (const QString& t : tabelle_) {
        try {
            tr_.start();
            plat::Statement st(&db_, &tr_);
            st.setSql(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE CODICESESSIONE=:S"));
            st.setParam(QStringLiteral("S"), codice_);
            st.execute();
            tr_.commit();
        } catch (const std::exception& e) {
            ok = false;
            if (tr_.inTransaction()) tr_.forceEnd();
            if (errori) {
                auto* d = dynamic_cast<const plat::DatasetError*>(&e);
                errori->append(t + QStringLiteral(": ") + (d ? d->text() : QString::fromUtf8(e.what())));
            }
        }
    }
    return ok;
}

} // namespace warf
