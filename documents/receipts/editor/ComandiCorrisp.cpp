// The receipt commands of the list and header pages: a new receipt (and
// the quick receipt that goes on to its rows), the deletion's checks and
// log, transport data, the document holder, the attachments, the print and
// the preview.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/core/trasporto/IntestFattGen.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

namespace {

bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

// ---------------------------------------------------------------- new receipt

void TCorrispForm::FrameCorrispEdit1_1ButtonNuovoClick()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    GridLista->AnnullaRicerca();
    const QString linea = dm->UltimaLineaCorrisp;
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    QString id;
    if (!dm->InserisciCorrisp(id, linea, QDate::currentDate(), QString())) return;
    IDCorrisp = id;
    SettaggioInterfaccia(TModoTestata::Nuovo);
    // A quick receipt: the counter's customer, and on to the rows.
    if (acceso(dm->ValoreTabX(QStringLiteral("AbilitaCorrispRapidi"), false))) {
        FrameCorrispEdit2_1->EditCodiceCliente->setText(dm->ValoreTabX(QStringLiteral("CliCorrispRapidi"), false));
        FrameCorrispEdit2_1->EditCodiceClienteExit();
        FrameCorrispEdit2_1->ButtonTesto->click();
    }
}

// ---------------------------------------------------------------- header page

void TCorrispForm::DopoMemorizzazioneTestata(const QString&)
{
    // A list filtered by type follows the type the receipt was stored with.
    TFrameCorrispEdit1* l = FrameCorrispEdit1_1;
    if (!l->ComboTipoDoc->currentText().isEmpty()) {
        const int i = l->ComboTipoDoc->findText(ModuloDocumenti()->TipoDocDefaultCorrisp, Qt::MatchExactly);
        if (i >= 0) l->ComboTipoDoc->setCurrentIndex(i);
        l->DecodificaTipoDocumento();
    }
    Precarichi();
}

bool TCorrispForm::memorizzaERiposiziona()
{
    if (FrameCorrispEdit2_1->TipoSelezionato().isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un tipo documento"));
        return false;
    }
    const QString id = IDCorrisp;
    MemorizzaTestataClick();
    if (Stato.ModoTestata != TModoTestata::Consultazione) return false;   // the store refused: the header stays open
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) return false;
    IDCorrisp = id;
    return true;
}

bool TCorrispForm::intestatarioDocumento()
{
    TIntestFattGenForm f(this, &cellaModulo_, QStringLiteral("CORRISP"), IDCorrisp);
    f.setCaption(QStringLiteral("Intestatario documento"));
    if (f.showModal() != plat::mrOk) return false;
    AggiornaLista(IDCorrisp);
    return true;
}

void TCorrispForm::FrameCorrispEdit1_1ButtonCodiceIntestatarioFatturaClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    IDCorrisp = IdListaCorrente();
    intestatarioDocumento();
}

void TCorrispForm::FrameCorrispEdit2_1ButtonCodiceIntestatarioFatturaClick()
{
    if (!memorizzaERiposiziona()) return;
    intestatarioDocumento();
    // Back to the header, which reloads what the dialog wrote.
    ModificaClick();
}

void TCorrispForm::FrameCorrispEdit1_1ButtonDatiTrasportoClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    IDCorrisp = IdListaCorrente();
    bool ok = false, stampa = false;
    {
        TDatiTrasForm d(this, &cellaModulo_, IDCorrisp, QStringLiteral("CORRISP"), QStringLiteral("RCORRISP"));
        ok = d.showModal() == plat::mrOk;
        stampa = d.StampaRichiesta;
    }
    if (ok) AggiornaLista(IDCorrisp);
    if (ok && stampa) FrameCorrispEdit1_1->ButtonStampa->click();
}

// ---------------------------------------------------------------- deletion

bool TCorrispForm::PrimaDiEliminare(const QString& id)
{
    if (ContaAllegatiDocumento(Contesto()->IBDatabase1, TTipoCollegamentoAllegato::Corr, id.toInt()) > 0) {
        Avviso(QStringLiteral("Il documento seleziona contiene degli allegati"));
        return false;
    }
    return true;
}

bool TCorrispForm::PreparaEliminazione(const QString& id)
{
    if (ModuloDocumenti()->AggiornaLogCancDoc(id, QStringLiteral("CORRISP"))) return true;
    Avviso(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"));
    return false;
}

// ---------------------------------------------------------------- attachments, print and preview

void TCorrispForm::FrameCorrispEdit1_1ButtonAllegatiClick()
{
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    FrameCorrispEdit1_1->TimerAllegatiTimer();
    if (FormAllegati) FormAllegati->showModal();
    AggiornaLista(id);
}

TStampaDocumento TCorrispForm::stampaCorrisp()
{
    TStampaDocumento s;
    s.Finestra = FinestreCorrisp::StCorrisp();
    s.ParametroCopie = QStringLiteral("NCopieCorr");
    // An empty list is refreshed after its message.
    s.AggiornaSeVuota = true;
    // The vehicle data reach the notes before the confirmation and the dialog.
    s.PrimaDiStampa = [this](bool visualizza) {
        // The line's automatic unload on print or on preview comes first.
        ValutaMovimentazioneAuto();
        if ((visualizza ? MovimentazioneAuto.SuVisualizza : MovimentazioneAuto.SuStampa) && !ListaVuota() &&
            !FrameCorrispEdit1_1->CheckScaricato->isChecked())
            ScaricaMag(0);
        if (PrimaDiRibaltareVeicolo) PrimaDiRibaltareVeicolo(IdListaCorrente());
        RibaltaDatiVeicoliAutoM();
    };
    return s;
}

void TCorrispForm::FrameCorrispEdit1_1ButtonStampaClick() { StampaDocumento(*this, stampaCorrisp()); }

void TCorrispForm::FrameCorrispEdit1_1ButtonVisualizzaClick() { VisualizzaDocumento(*this, stampaCorrisp()); }

} // namespace warf
