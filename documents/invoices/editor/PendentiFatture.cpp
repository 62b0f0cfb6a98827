// New invoices from the parties with pending transport notes or orders
// (the list page's buttons), and the pending orders brought into the open
// invoice (the rows editor's "&Ordini da Fatt."), through the processing
// library's previews.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

// Works through the pages' own buttons, as a user would, and reads ModoInterfaccia after a click
// to learn whether the step took effect. The party chosen in the preview is not returned by the
// call; it is read from the new invoice's row in the list.
void TFattureForm::NuovaDaPendenti(bool ordini, bool backOrder)
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    if (LineaCorrente().isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    const QString linea = FrameFattureEdit1_1->ComboLinea->currentText().trimmed();
    if (dm->TipoDocDefaultLinea(linea).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento oppure settarne uno di default per la linea ") +
               linea);
        return;
    }
    FrameFattureEdit1_1->ButtonNuovo->click();
    // Mode 0 here means the new invoice was not opened, so there is nothing to cancel.
    if (ModoInterfaccia() == 0) return;
    // Kept in a local because IDDocumento is set again from it once the preview has returned.
    const QString id = IDDocumento;
    // The preview follows from three flags: purchase orders with back orders give
    // AnteFornConFTFBack, sales orders without them AnteCliConFTC. For transport notes backOrder
    // has no part in the choice.
    const char* funzione = !ordini ? (Acquisto ? "AnteCliConFATTF" : "AnteCliConFATTC")
                           : Acquisto ? (backOrder ? "AnteFornConFTFBack" : "AnteFornConFTF")
                                      : (backOrder ? "AnteCliConFTCBack" : "AnteCliConFTC");
    // A missing back-order preview is named as the plain one.
    if (backOrder && !VelmoElabOffre(funzione, Acquisto ? "AnteFornConFTF" : "AnteCliConFTC")) {
        FrameFattureEdit2_1->ButtonAnnulla->click();
        return;
    }
    const QString parti = Acquisto ? QStringLiteral("dei fornitori") : QStringLiteral("dei clienti");
    const QString scopo = QStringLiteral("l'anteprima ") + parti +
                          (ordini ? QStringLiteral(" con ordini in sospeso") : QStringLiteral(" con bolle in sospeso"));
    const int utente = Contesto()->GetNumUser();
    // Stays 0 when the preview cannot be run, which counts below as nobody chosen.
    int esito = 0;
    using Anteprima = int (*)(int, int);
    const bool eseguita = ChiamaElaborazione(
        funzione, scopo, [&](void* f) { esito = reinterpret_cast<Anteprima>(f)(utente, int(id.toLongLong())); }, id);
    IDDocumento = id;
    // The party's code is read from the list's current row, so that row must still be the new
    // invoice; on another row the code would belong to a different document.
    const QString codice = eseguita && esito != 0 && IdListaCorrente() == id
                               ? CampoLista(Acquisto ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"))
                               : QString();
    if (codice.isEmpty()) {
        // Nobody chosen (or the preview failed): the new invoice goes.
        FrameFattureEdit2_1->ButtonAnnulla->click();
        return;
    }
    FrameFattureEdit2_1->EditCodiceCliente->setText(codice);
    FrameFattureEdit2_1->ButtonMemorizza->click();
    // A stored header brings the mode back to 0. Any other mode means the store was refused, and
    // the header stays open for the user.
    if (ModoInterfaccia() != 0) return;
    FrameFattureEdit1_1->ButtonTesto->click();
    if (NoteBook->currentIndex() != PaginaTesto) return;
    if (!ordini) {
        FrameFattureTestoEdit1->ButtonBolle->click();
    } else {
        // Cleared before the call because the handler reads it to set the flag it hands to the
        // preview.
        FrameFattureTestoEdit1->PaginaTestoAttiva = false;
        FrameFattureTestoEdit1ButtonOrdiniClick();
    }
}

void TFattureForm::FrameFattureTestoEdit1ButtonOrdiniClick()
{
    // A refusal here leaves before the guard below exists, so TestoModificato and
    // GenerazioneDaDDTInCorso are not touched.
    if (!ScritturaConsentita() || !memorizzaPerGenerazione()) return;
    // Runs on every way out from here, exceptions included, so the generation mark cannot stay set
    // and the rows count as modified even if the preview failed.
    struct Fine {
        TFattureForm* f;
        ~Fine()
        {
            f->TestoModificato = true;
            f->GenerazioneDaDDTInCorso = false;
        }
    } fine{this};
    LockFatture();
    FrameFattureTestoButton1->ButtonChiudi->click();
    // The preview works on a stored invoice, so it runs only if closing the rows really led back
    // to the list and a row is there.
    if (NoteBook->currentIndex() == PaginaLista && !ListaVuota()) {
        const QString id = IdListaCorrente();
        IDDocumento = id;
        const int utente = Contesto()->GetNumUser();
        // The preview asks to be called again by writing "1" in the flag.
        QByteArray flag = Acquisto && FrameFattureTestoEdit1->PaginaTestoAttiva ? QByteArrayLiteral("1")
                          : Acquisto                                              ? QByteArrayLiteral("0")
                                                                                  : QByteArrayLiteral("1");
        // Makes a C string of one character and its terminator, in two bytes the preview can write
        // into.
        flag.resize(2);
        flag[1] = '\0';
        using Anteprima = int (*)(int, int, char*);
        bool ancora = true;
        // Another round needs three things: the call ran, it answered other than 0, and the flag
        // still holds 1.
        while (ancora && flag[0] == '1') {
            int esito = 0;
            ancora = ChiamaElaborazione(Acquisto ? "AnteOrdiniSospesoFTF" : "AnteOrdiniSospesoFTC",
                                        QStringLiteral("l'anteprima degli ordini in sospeso"),
                                        [&](void* f) { esito = reinterpret_cast<Anteprima>(f)(utente, int(id.toLongLong()), flag.data()); },
                                        id) &&
                     esito != 0;
        }
    }
    // The rows page is opened again whether or not the preview ran.
    FrameFattureEdit1_1->ButtonTesto->click();
}

} // namespace warf
