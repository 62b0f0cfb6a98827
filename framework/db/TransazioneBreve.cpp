#include "framework/db/TransazioneBreve.h"

namespace warf {

void EseguiInTransazione(plat::Database& db, const std::function<void(plat::Statement&)>& lavoro)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        lavoro(st);
        st.close();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

TransazioneLettura::TransazioneLettura(plat::Database* db) : tr_(db)
{
    tr_.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                  QStringLiteral("isc_tpb_nowait")};
    tr_.start();
}

TransazionePropria::TransazionePropria(plat::Database* db) : tr(db)
{
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

} // namespace warf
