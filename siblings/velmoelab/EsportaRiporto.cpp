// The library's order-row functions: the rows of a note that fulfil order
// movements taken back, with their effect on the orders. Each answers 1
// for True and 0 for False.
#include <cstdint>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

// The note's rows that fulfil order movements and its order-reference
// rows deleted, the quantities given back, the orders reopened, the
// remaining rows renumbered ("DDT" outgoing, "DDTCAR" incoming).
VELMO_ESPORTA int32_t AzzeraRigDdtRifOrd(int32_t utente, int32_t idDDT, const char* tipo)
{
    const QString kind = QString::fromUtf8(tipo ? tipo : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'azzeramento delle righe con riferimento ordine"),
                                       0, [&](warf::TDataModuleVelmoElab& m) {
                                           if (kind != QLatin1String("DDT") && kind != QLatin1String("DDTCAR")) {
                                               plat::messageDlg(QStringLiteral("Errore interno: tipo documento \"") +
                                                                    kind + QStringLiteral("\" non previsto"),
                                                                plat::MsgType::Error, plat::mbOK);
                                               return 0;
                                           }
                                           return m.EliminaRigheDDT(QString::number(idDDT), kind, false) ? 1 : 0;
                                       });
}
