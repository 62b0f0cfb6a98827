// The exported opener of the article label dialog, on the article with the
// lowest ID (the article window opens it on its current article).
#include <cstdint>

#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/etichette/StEtAnamForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriStEtAnamFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::BinDir};
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* {
        QString id;
        try {
            TTabXForm* ctx = (*slot)->Contesto();
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
            s.setSql(QStringLiteral("SELECT MIN(ID) FROM ANAMAG"));
            s.execQuery();
            if (!s.eof() && !s.field(0).isNull()) id = s.field(0).asString();
        } catch (const std::exception&) {
        }
        return new TStEtAnamForm(nullptr, slot, id);
    };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowStEtAnamFormX(int32_t utente, int32_t idFinestra) { return warf::ApriStEtAnamFormX(utente, idFinestra); }
