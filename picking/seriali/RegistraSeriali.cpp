/*
 * Connects the four serial dialogs to the registry, so that an editor can open one by its key
 * without including its form. An opener builds its dialog on the stack from the request, runs it
 * modally and records in r.Scelto whether the user confirmed. Results travel back through
 * r.Valori, copied out before the dialog is destroyed; on cancel no result is written.
 */
#include "picking/seriali/RegistraSeriali.h"

#include "documents/core/seriali/FinestreSeriali.h"
#include "picking/seriali/CercaSerialiForm.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/ProponiSerialeForm.h"

namespace warf {

void RegistraFinestreSeriali()
{
    RegistraApertura(FinestreDocumenti::CercaSeriali(), [](TRichiestaApertura& r) {
        TCercaSerialiForm f(r.Padre, ModuloSeriali(r), r.Magazzino);
        // A given serial wins over a given article. click() runs the button's handler at once, so
        // the search starts before the window is shown; with neither value no search is started
        // here.
        const QString seriale = r.Valori[QStringLiteral("Seriale")].toString();
        if (!seriale.isEmpty()) {
            f.EditSeriale->setText(seriale);
            f.ButtonAttivaSel->click();
        } else if (!r.Codice.isEmpty()) {
            f.EditArticolo->setText(r.Codice);
            f.ButtonAttivaSel->click();
        }
        r.Scelto = f.showModal() == plat::mrOk;
        if (r.Scelto) {
            r.Valori[QStringLiteral("Articolo")] = f.ArticoloSelezionato();
            r.Valori[QStringLiteral("Seriale")] = f.SerialeSelezionato();
        }
    });
    RegistraApertura(FinestreDocumenti::CreaSeriali(), [](TRichiestaApertura& r) {
        const auto conta = r.Valori[QStringLiteral("Conteggio")].value<TConteggioSeriali>();
        TCreaSerialiForm d(r.Padre, ModuloSeriali(r), conta.ConArticolo, conta.ConSeriale, conta.PiuArticoli);
        d.Prepara(**r.SlotContesto, conta, r.Persona, r.Codice.toLongLong(), r.Valori[QStringLiteral("Linea")].toString(),
                  r.Modo, r.Valori[QStringLiteral("SolaLettura")].toBool());
        r.Scelto = d.showModal() == plat::mrOk;
        if (r.Scelto) r.Valori[QStringLiteral("Scelta")] = QVariant::fromValue(d.Scelta());
    });
    RegistraApertura(FinestreDocumenti::ProponiSeriale(), [](TRichiestaApertura& r) {
        TProponiSerialeForm f(r.Padre, ModuloSeriali(r), r.Codice, r.Valori[QStringLiteral("IdDDT")].toLongLong(),
                              r.Valori[QStringLiteral("Quantita")].toDouble());
        r.Scelto = f.showModal() == plat::mrOk;
        if (!r.Scelto) return;
        TPropSerSerialiSel scelti;
        // Entries of the same serial arrive merged: loads of 3 and 2 on one serial come out as one
        // element of 5.
        f.Selezione->SerialiSelezionati(scelti);
        r.Valori[QStringLiteral("Seriali")] = QVariant::fromValue(scelti);
    });
    RegistraApertura(FinestreDocumenti::CreaSeriali23(), [](TRichiestaApertura& r) {
        TCreaSeriali23Form d(r.Padre, ModuloSeriali(r), r.Codice.toLongLong());
        const auto righe = r.Valori[QStringLiteral("Righe")].value<TRigheSeriali23>();
        d.RigheConSeriale = righe.ConSeriale;
        d.RigheSenzaSeriale = righe.SenzaSeriale;
        d.RigaCorrenteConSeriale = righe.CorrenteConSeriale;
        d.RigheSenzaQuantita = righe.SenzaQuantita;
        d.RigheConSerialeCartone = righe.ConSerialeCartone;
        d.RigaCorrenteConSerialeCartone = righe.CorrenteConSerialeCartone;
        d.EditFornitore->setText(r.Persona);
        const auto mostra = r.Valori[QStringLiteral("Mostra")].value<TMostraDialogo>();
        // A caller that supplies the Mostra function shows the dialog itself and its return value
        // counts as the confirmation; otherwise the modal result decides.
        r.Scelto = mostra ? mostra(d) : d.showModal() == plat::mrOk;
        if (r.Scelto) r.Valori[QStringLiteral("Scelta")] = QVariant::fromValue(d.Scelta());
    });
}

} // namespace warf
