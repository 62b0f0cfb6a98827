/*
 * Runs the document core's registrations one after another and holds the opener of the notes
 * dialog itself, which takes its text and labels from the request's values and hands the edited
 * text back through the same map.
 */
#include "documents/core/RegistraDocumenti.h"

#include "documents/core/abituali/InsRapidoArtTaglieForm.h"
#include "documents/core/abituali/ProdAbitualiForm.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/eccezioni/Eccezioni.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/foto/SelVykPhoto.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraModuloDocumenti()
{
    RegistraManutenzioneArchivio(QStringLiteral("documenti"), AggiornaArchivioDocumenti);
    RegistraSceltaFoto();
    RegistraEccezioniPrezzi();
    RegistraInsRapidoArtTaglie();
    RegistraProdAbituali();
    RegistraApertura(Finestre::Note, [](TRichiestaApertura& r) {
        // A key the caller left out reads as an empty string.
        auto valore = [&r](const char* k) {
            auto i = r.Valori.find(QString::fromLatin1(k));
            return i == r.Valori.end() ? QString() : i->second.toString();
        };
        // Scelto needs both OK and this mode, so a dialog opened in another mode leaves Testo as
        // it was.
        const bool modifica = r.Modo == QStringLiteral("Modifica");
        TNoteForm f(r.Padre, valore("Testo"), valore("Caption"), valore("Etichetta"), !modifica);
        r.Scelto = f.showModal() == plat::mrOk && modifica;
        if (r.Scelto) r.Valori[QStringLiteral("Testo")] = f.MemoNote->toPlainText();
    });
}

} // namespace warf
