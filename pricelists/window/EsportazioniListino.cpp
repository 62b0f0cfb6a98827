// The openers of the supplier price-list window: the export the host calls,
// the picker of the lower windows and the page of the article window.
#include <cstdint>

#include "articles/prices/AggiornaDaListino.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "pricelists/window/DuplicazioneListino.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ListinoImportForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

// The window on the caller's warehouse data module, or on a module of its
// own when the caller has none of that kind.
TListinoForm* nuovaFinestra(TRichiestaApertura& r)
{
    if (r.SlotModulo && *r.SlotModulo && dynamic_cast<TDataModuleWarf*>(*r.SlotModulo))
        return new TListinoForm(r.SlotModulo, r.Padre);
    return new TListinoForm(r.Padre, r.SlotContesto);
}

// "&Agg. Anagrafica" of the page of the article window: the article the
// window stands on takes the purchase side of the current price-list row.
void aggiornaArticolo(TListinoForm* f, TMagForm* mag)
{
    TRigaAcquistoListino riga;
    const bool conRiga = LeggiRigaAcquistoListino(f->QueryListino, riga);
    const qint64 id = mag->ListaVuota() ? 0 : mag->QueryLista.fieldByName(QStringLiteral("ID")).asInt64();
    AggiornaAnagraficaDaListino(mag->DM(), id, conRiga ? &riga : nullptr, [mag, id] { mag->RiapriListaSu(id); });
}

} // namespace

void EseguiRichiestaListino(TListinoForm* f, TRichiestaApertura& r)
{
    std::unique_ptr<TListinoForm> finestra(f);
    f->SettaPerRicerca();
    if (!r.Codice.isEmpty()) {
        f->FrameListinoEdit1_1->EditRicercaCodice->setText(r.Codice);
        f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    }
    const int esito = f->showModal();
    r.Scelto = false;
    if (esito == mrRitornaMultiplo) {
        r.Scelto = true;
        r.Valori[QStringLiteral("Ritorno")] = QStringLiteral("mul");
    } else if (esito == plat::mrOk && !f->ListaVuota()) {
        r.Scelto = true;
        r.Valori[QStringLiteral("Ritorno")] = QString();
        for (int i = 0; i < f->QueryListino.fieldCount(); ++i) {
            plat::Field* c = f->QueryListino.field(i);
            r.Valori[c->fieldName().toUpper()] = c->isNull() ? QVariant() : c->value();
        }
    }
}

void RegistraAperturaListino()
{
    RegistraApertura(Finestre::Listino, [](TRichiestaApertura& r) { EseguiRichiestaListino(nuovaFinestra(r), r); });
    RegistraApertura(Finestre::ListinoIncorporato, [](TRichiestaApertura& r) {
        auto* f = qobject_cast<TListinoForm*>(r.Finestra);
        if (!f) {
            f = nuovaFinestra(r);
            f->Incorpora(r.Padre, r.Modo == QStringLiteral("ConRitorno"), r.Torna);
            auto* mag = r.Padre ? qobject_cast<TMagForm*>(r.Padre->window()) : nullptr;
            if (mag) {
                QPointer<TMagForm> ospite(mag);
                f->OnAggAnagrafica = [f, ospite] {
                    if (ospite) aggiornaArticolo(f, ospite);
                };
                if (mag->SoloConsultazione) f->DisabilitaEditazione();
            }
            r.Finestra = f;
        }
        f->SettaCodiceArticoloFisso(r.Codice);
    });
    // The duplicate serves the price-list window alone.
    RegistraApertura(Finestre::DuplicaListino, [](TRichiestaApertura& r) {
        if (auto* f = qobject_cast<TListinoForm*>(r.Padre)) EseguiDuplicazioneListino(*f, r);
    });
    // The supplier file import, modal on the window's data module.
    RegistraAperturaImportaListino();
}

int ApriListinoFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarfListino<TListinoForm>(false);
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowListinoFormX(int32_t utente, int32_t idFinestra) { return warf::ApriListinoFormX(utente, idFinestra); }
