/*
 * Ties two opener names to handlers: one runs the wizard and returns its result through the
 * request, the other builds the notice and shows it only when a group was found.
 */
#include "articles/equivalents/RegistraEquivalenze.h"

#include "articles/equivalents/SegnalazEquivalenzeForm.h"
#include "articles/equivalents/WizArtEquivalenteForm.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraAperturaEquivalenze()
{
    RegistraApertura(Finestre::GestioneEquivalenze, [](TRichiestaApertura& r) {
        TWizArtEquivalenteForm w(r.Padre, r.SlotModulo, r.Codice);
        r.Scelto = w.showModal() == plat::mrOk;
        if (r.Scelto) r.Valori[QStringLiteral("IDRitorno")] = w.IDRitorno;
    });
    RegistraApertura(Finestre::SegnalazioneEquivalenze, [](TRichiestaApertura& r) {
        TSegnalazEquivalenzeForm n(r.Padre, r.SlotModulo, r.Codice, r.Estensione);
        // The dialog has already run its queries here, so Esito is filled without showing a
        // window.
        r.Esito = n.Trovati;
        if (n.Trovati) n.showModal();
    });
}

} // namespace warf
