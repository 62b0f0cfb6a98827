// The library's production preview of a customer order: a window listing
// what the order would produce, closed by the user. The caller only relies
// on the call returning.
#include <cstdint>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

VELMO_ESPORTA int32_t ShowAnteprimaProduzione(int32_t utente, int32_t idOrdC)
{
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'anteprima produzione"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           warf::TTabXForm& ctx = *m.Contesto();
                                           ctx.IBTransaction1.startIfNeeded();
                                           plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
                                           st.setSql(QStringLiteral(
                                               "SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                               "(DESCRIZIONE STARTING WITH '***' OR NOTE CONTAINING '<FIN:')"));
                                           st.setParam(QStringLiteral("ID"), qint64(idOrdC));
                                           st.execQuery();
                                           const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
                                           st.close();
                                           plat::messageDlg(QStringLiteral("Anteprima produzione dell'ordine ID %1: %2 "
                                                                           "articoli da produrre")
                                                                .arg(idOrdC)
                                                                .arg(n),
                                                            plat::MsgType::Information, plat::mbOK);
                                           return 1;
                                       });
}
