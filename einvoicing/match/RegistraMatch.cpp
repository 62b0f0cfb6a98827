/*
 * Registers a handler that turns an opening request into a modal matching window. It resolves the
 * data module from the request, refuses an empty code, checks that the invoice is still in
 * FATTURECAR, and only then builds the form as a local, so that it is destroyed when the handler
 * returns.
 */
#include "einvoicing/match/RegistraMatch.h"

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraMatchFatture()
{
    RegistraApertura(FinestreFatture::MatchFatture(), [](TRichiestaApertura& r) {
        // SlotModulo is a pointer to a pointer: an empty slot, a null module or a module of
        // another type ends the request without a message.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) return;
        if (r.Codice.trimmed().isEmpty()) {
            Avviso(QStringLiteral("La tabella è vuota"));
            return;
        }
        // The invoice may have been deleted by another user since the list
        // was read.
        bool ok = false;
        const qint64 id = r.Codice.trimmed().toLongLong(&ok);
        // A code that is not a whole number stops at the flag, before the query, and gets the same
        // message as a deleted invoice.
        if (!ok || !LeggiRiga(dm->Contesto()->IBDatabase1, QStringLiteral("SELECT ID FROM FATTURECAR WHERE ID = :ID"),
                              {{QStringLiteral("ID"), id}})) {
            Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
            return;
        }
        TMatchFattureForm f(r.Padre, dm, QString::number(id));
        f.showModal();
    });
}

} // namespace warf
