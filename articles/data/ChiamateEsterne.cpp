#include "articles/data/ChiamateEsterne.h"

#include "framework/print/Kwel.h"
#include "framework/search/RicercaAzinel.h"

namespace warf {

bool RicercaUniversaleArticoli(int utente, const QString& richiesta, QString& risposta)
{
    return ApriRicercaAzinel(richiesta, utente, risposta, TRegoleRicercaAzinel::Articoli());
}

FunzioneRicercaArticoli& RicercaArticoliSostituibile()
{
    static FunzioneRicercaArticoli f = RicercaUniversaleArticoli;
    return f;
}

FunzioneStampaArticoli& StampaArticoliSostituibile()
{
    static FunzioneStampaArticoli f = StampaArticoli;
    return f;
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
