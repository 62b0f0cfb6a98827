#include "documents/core/editor/LucchettoRighe.h"

#include <optional>

#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

bool LucchettoProposto(plat::Database& db, const std::vector<TControlloLucchetto>& controlli, qint64 idDocumento,
                       QObject* proprietario)
{
    try {
        // Counts only, of what is committed: on the attachment's read
        // transaction (read only, read committed, kept open), none started.
        plat::Transaction& lettura = db.readTransaction();
        for (const TControlloLucchetto& c : controlli) {
            std::optional<plat::Statement> propria;
            plat::Statement& st = proprietario ? IstruzioneTenuta(*proprietario, db, lettura, c.Sql)
                                               : propria.emplace(&db, &lettura);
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
