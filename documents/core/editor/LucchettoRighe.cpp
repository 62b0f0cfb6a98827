#include "documents/core/editor/LucchettoRighe.h"

#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

namespace warf {

bool LucchettoProposto(plat::Database& db, const std::vector<TControlloLucchetto>& controlli, qint64 idDocumento)
{
    try {
        // Counts only: a read-only transaction, whose start writes nothing.
        TransazioneLettura lettura(&db, true);
        for (const TControlloLucchetto& c : controlli) {
            plat::Statement st(&db, lettura.get());
            ImpostaIstruzione(st, c.Sql, {{QStringLiteral("ID"), idDocumento}});
            st.execQuery();
            const bool vale = !st.eof() && !st.field(0).isNull() && st.field(0).asInteger() > 0;
            st.close();
            if (vale) return true;
        }
    } catch (const std::exception&) {
        // The padlock is set whatever happens.
    }
    return false;
}

} // namespace warf
