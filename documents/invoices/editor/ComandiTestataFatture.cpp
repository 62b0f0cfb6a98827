// The invoice commands of the header page: store and cancel run through
// the skeleton with the invoice's steps after a store (type filter,
// pre-movement); the rows, page 2, instalments and accompanying data store
// the header first; the preview of the parties with pending notes.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {


void TFattureForm::DopoMemorizzazioneTestata(const QString& id)
{
    TDataModuleLert* dm = ModuloDocumenti();
    QComboBox* tipi = FrameFattureEdit1_1->ComboTipoDoc;
    if (!tipi->currentText().isEmpty()) {
        const int i = tipi->findText(Acquisto ? dm->TipoDocFTCar : dm->TipoDocFT);
        if (i >= 0) tipi->setCurrentIndex(i);
    }
    FrameFattureEdit1_1->DecodificaTipoDocumento();
    // A stored header may complete date, number and type: the invoice's
    // pre-movement follows it.
    IDDocumento = id;
    Precarichi();
}

void TFattureForm::Precarichi() { PrecaricoDocumento(IDDocumento); }

bool TFattureForm::memorizzaDaTestata()
{
    if (!FrameFattureEdit2_1) return false;
    if (FrameFattureEdit2_1->TipoSelezionato().isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un tipo documento"));
        return false;
    }
    const QString id = IDDocumento;
    FrameFattureEdit2_1->ButtonMemorizza->click();
    // A refused store keeps the header page open: nothing follows.
    if (Stato.ModoTestata != TModoTestata::Consultazione) return false;
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) return false;
    IDDocumento = id;
    return true;
}

void TFattureForm::FrameFattureEdit2_1ButtonTestoClick()
{
    const QString cliente = FrameFattureEdit2_1 ? FrameFattureEdit2_1->EditCodiceCliente->text().trimmed() : QString();
    if (memorizzaDaTestata()) apriRighe(cliente);
}

void TFattureForm::FrameFattureEdit2_1ButtonNoteClick()
{
    if (memorizzaDaTestata()) pagina2(true);
}

void TFattureForm::FrameFattureEdit2_1ButtonScadenzeClick()
{
    if (memorizzaDaTestata()) scadenze(true);
}

void TFattureForm::FrameFattureEdit2_1ButtonDatiAccClick()
{
    if (memorizzaDaTestata()) datiAccompagnatori(true);
}

void TFattureForm::FrameFattureEdit2_1ButtonClientiConBolleClick()
{
    if (FrameFattureEdit1_1->ComboTipoDoc->currentText().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento"));
        return;
    }
    if (!FrameFattureEdit2_1) return;
    const QString id = IDDocumento;
    FrameFattureEdit2_1->ButtonMemorizza->click();
    if (Stato.ModoTestata != TModoTestata::Consultazione) return;
    if (IdListaCorrente() != id) Posiziona(id.toLongLong());
    IDDocumento = id;
    const int utente = Contesto()->GetNumUser();
    using Anteprima = int (*)(int, int);
    ChiamaElaborazione(Acquisto ? "AnteCliConFATTF" : "AnteCliConFATTC",
                       Acquisto ? QStringLiteral("l'anteprima dei fornitori con bolle in sospeso")
                                : QStringLiteral("l'anteprima dei clienti con bolle in sospeso"),
                       [&](void* f) { reinterpret_cast<Anteprima>(f)(utente, int(id.toLongLong())); }, id);
    // Back to the header, whatever the library did (or could not do).
    FrameFattureEdit1_1->ButtonEdit->click();
}

} // namespace warf
