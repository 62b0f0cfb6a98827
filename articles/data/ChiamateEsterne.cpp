#include "articles/data/ChiamateEsterne.h"

#include "framework/print/Kwel.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/Messages.h"

namespace warf {

bool RicercaUniversaleArticoli(int utente, const QString& richiesta, QString& risposta)
{
    // The windows' replaceable search (a missing library skipped silently),
    // with the article windows' text for an error of the call.
    try {
        return RicercaAzinelSostituibile()(richiesta, utente, risposta);
    } catch (const std::exception&) {
        risposta.clear();
        plat::messageDlg(TRegoleRicercaAzinel::Articoli().TestoEccezione, plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

void DividiRisposta(const QString& risposta, QString& primo, QString& secondo)
{
    const int i = risposta.indexOf(QLatin1Char(';'));
    primo = i < 0 ? risposta : risposta.left(i);
    secondo = i < 0 ? QString() : risposta.mid(i + 1);
}

bool StampaArticoli(int utente, const QString& richiesta)
{
    return LanciaShowKwel11UniFormD(utente, richiesta, TMessaggiKwel::StampaGriglia());
}

} // namespace warf
