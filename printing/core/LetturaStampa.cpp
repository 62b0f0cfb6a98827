#include "printing/core/LetturaStampa.h"

#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"

namespace warf {

QVariantMap LeggiRiga(TTabXForm* ctx, const QString& sql, const TParametriLettura& parametri)
{
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(sql);
    for (const auto& [n, v] : parametri) st.setParam(n, v);
    st.execQuery();
    QVariantMap riga;
    if (st.eof()) return riga;
    for (int i = 0; i < st.fieldCount(); ++i) riga.insert(st.fieldDef(i).name.toUpper(), st.field(i).v);
    st.close();
    return riga;
}

} // namespace warf
