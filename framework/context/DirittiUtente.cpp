/*
 * Turns the security profile of the context's user into an access level, from which windows learn
 * whether they may write, and shows the refusal when they may not.
 */
#include "framework/context/DirittiUtente.h"

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

const QString kUtenteNonAbilitato = QStringLiteral("Utente non abilitato alla modifica");

TDirittiUtente DirittiDaProfilo(int profilo)
{
    TDirittiUtente d;
    d.Profilo = profilo;
    // The higher bound is tested first, since 250 also exceeds 100. Both bounds are exclusive: 100
    // still edits and 200 is still plain read-only.
    d.Livello = profilo > 200 ? TLivelloAccesso::SolaLetturaStretta
                : profilo > 100 ? TLivelloAccesso::SolaLettura
                                : TLivelloAccesso::Modifica;
    return d;
}

TDirittiUtente DirittiUtente(TTabXForm* contesto)
{
    int profilo = 0;
    if (contesto) {
        try {
            profilo = contesto->ProfiloSicurezzaUtente();
        } catch (const std::exception&) {
        }
    }
    return DirittiDaProfilo(profilo);
}

bool VerificaModifica(const TDirittiUtente& d)
{
    if (!d.SolaLettura()) return true;
    Avviso(kUtenteNonAbilitato);
    return false;
}

} // namespace warf
