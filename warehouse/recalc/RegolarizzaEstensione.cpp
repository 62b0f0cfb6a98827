/*
 * Runs one UPDATE per table on the caller's transaction; rows already set to NULL no longer match
 * the WHERE, so a repeated run leaves them alone.
 */
#include "warehouse/recalc/RegolarizzaEstensione.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

void RegolarizzaEstensioneV2(plat::Transaction& tr)
{
    for (const QString& sql : {QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = NULL WHERE ESTENSIONE = ''"),
                               QStringLiteral("UPDATE PROGMAG SET ESTENSIONE = NULL WHERE ESTENSIONE = ''")}) {
        plat::Statement s(tr.database(), &tr);
        s.setSql(sql);
        s.execute();
    }
}

} // namespace warf
