#include "articles/data/InformazioniAcquisto.h"

#include "framework/util/Testo.h"
#include "platform/data/Dataset.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TInformazioniAcquisto LeggiInformazioniAcquisto(TDataModuleWarf& dm, const QString& codice, const QString& est,
                                                plat::Dataset* articolo)
{
    TInformazioniAcquisto i;
    dm.CalcolaInformazioniAggiuntive(codice, est, i.PercOneri, i.PrezzoPiuOneri, i.Valuta);
    if (i.PrezzoPiuOneri < 0.0000001) {
        plat::Field* f = articolo && articolo->active() && !articolo->isEmpty()
                             ? articolo->findField(QStringLiteral("NETTOPIUONERI"))
                             : nullptr;
        i.PrezzoPiuOneri = f ? f->asFloat() : 0;
    }
    dm.DecodificaQUtile(codice, est, i.QUtile);
    i.GiacenzaIniziale = Arrotonda(dm.Decimali, dm.DecodificaGiacenzaIniziale(codice, est, dm.MagazzinoCorrente,
                                                                              dm.IDAperturaCorrente, QString()));
    i.PrezzoMedioIniziale = Arrotonda(dm.Decimali, dm.DecodificaPrezzoMedioIniziale(codice, est, dm.MagazzinoCorrente,
                                                                                    dm.IDAperturaCorrente, QString()));
    return i;
}

} // namespace warf
