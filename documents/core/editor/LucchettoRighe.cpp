#include "documents/core/editor/LucchettoRighe.h"

#include <optional>

#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

namespace warf {

bool LucchettoProposto(plat::Database& db, const std::vector<TControlloLucchetto>& controlli, qint64 idDocumento,
                       QObject* proprietario)
{
    try {
        // Counts only: a read-only transaction, whose start writes nothing.
        TransazioneLettura lettura(&db, true);
        for (const TControlloLucchetto& c : controlli) {
            std::optional<plat::Statement> propria;
            plat::Statement& st = proprietario ? IstruzioneTenuta(*proprietario, db, *lettura.get(), c.Sql)
                                               : propria.emplace(&db, lettura.get());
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
