#include "production/data/RegistroSeriali.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

QString CondizioneNonSerializzato(const QString& colonnaId)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM MOVSERMAG SERMOV WHERE SERMOV.CODMOVAGGREGATO = %1)").arg(colonnaId);
}

bool MovimentoGiaSerializzato(plat::Database& db, plat::Transaction& tr, qint64 idMovimento)
{
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 1 FROM MOVSERMAG WHERE CODMOVAGGREGATO = :ID"),
                      {{QStringLiteral("ID"), idMovimento}});
    st.execQuery();
    const bool trovato = !st.eof();
    st.close();
    return trovato;
}

} // namespace warf
