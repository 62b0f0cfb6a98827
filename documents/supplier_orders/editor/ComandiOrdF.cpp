// The order commands of the list and header pages: a new order, the
// header's edit through the skeleton with the refusals of a committed or
// received order, the deletion's checks and log, the print window, the
// direct print and the second layout, the attachments, the rows, and the
// list's tools (total to pay, notes' phrase, copy and paste, instalment
// check).
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTimer>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

namespace {

// The settings are texts: "1", with or without blanks around it, means on, and everything else,
// empty included, means off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

// ---------------------------------------------------------------- new, edit, delete

void TOrdFForm::FrameOrdFEdit1_1ButtonNuovoClick()
{
    // The right to write is tested first, so a refused user keeps the search in progress on the
    // list, which the next steps cancel.
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    GridLista->AnnullaRicerca();
    // The new order is created on the last line used for supplier orders, so without one there is
    // nothing to number it on and the user is asked to choose.
    const QString linea = dm->UltimaLineaORDF;
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    QString id;
    // InserisciOrdF hands the new order's id back through its first argument. On failure IDOrdine
    // keeps its old value and the interface doesn't change.
    if (!dm->InserisciOrdF(id, linea, QDate::currentDate(), QString())) return;
    // The id must be in place before the interface switches to the new-order mode, so that the
    // form works on the order just created.
    IDOrdine = id;
    SettaggioInterfaccia(TModoTestata::Nuovo);
}

bool TOrdFForm::ControlliModifica()
{
    // With no row in the list there are no marks to read, so this check has nothing to refuse.
    if (ListaVuota()) return true;
    // The two marks are tested one after the other without an early return: an order both
    // committed and received shows both messages.
    bool ammessa = true;
    if (MarcaOrdineAccesa(CampoLista(QStringLiteral("SCARICATO")))) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo!"));
        ammessa = false;
    }
    if (MarcaOrdineAccesa(CampoLista(QStringLiteral("FATTURATO")))) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato ricevuto. Impossibile modificarlo!"));
        ammessa = false;
    }
    return ammessa;
}

void TOrdFForm::DopoMemorizzazioneTestata(const QString&)
{
    // Once a header is stored, the list's document type goes back to the default one. An empty
    // choice is left empty, and a default that isn't among the entries leaves the selection alone;
    // the description is decoded in each case.
    TFrameOrdFEdit1* l = FrameOrdFEdit1_1;
    if (!l->ComboTipoDoc->currentText().isEmpty()) {
        const int i = l->ComboTipoDoc->findText(ModuloDocumenti()->TipoDocDefaultORDF);
        if (i >= 0) l->ComboTipoDoc->setCurrentIndex(i);
    }
    l->DecodificaTipoDocumento();
}

bool TOrdFForm::PrimaDiEliminare(const QString& id)
{
    TDataModuleLert* dm = ModuloDocumenti();
    const QString fornitore = CampoLista(QStringLiteral("CODICECLIENTE"));
    // Instalments are looked up by supplier, so an order without one skips the check. The setting
    // is read only when instalments are active.
    if (ScadenzeAttive && acceso(dm->ValoreTabX(QStringLiteral("AbilitaScadOrdF"), false)) && !fornitore.isEmpty()) {
        plat::Field* data = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
        // The lookup takes the date as text, day first, such as "03/03/2024"; a missing date is
        // passed as an empty text.
        const QString testoData = data && !data->isNull() ? data->asDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        if (dm->VerificaEsistenzaScadOrdFor(testoData, CampoLista(QStringLiteral("NDOCUMENTO")), CampoLista(QStringLiteral("LINEA")),
                                            fornitore)) {
            Avviso(QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter eliminare il documento è "
                                     "necessario azzerare prima le scadenze "));
            return false;
        }
    }
    // An order with attachments is refused, so they have to be removed before it can be deleted.
    if (ContaAllegatiDocumento(Contesto()->IBDatabase1, TTipoCollegamentoAllegato::OrdF, id.toInt()) > 0) {
        Avviso(QStringLiteral("Il documento seleziona contiene degli allegati"));
        return false;
    }
    return true;
}

bool TOrdFForm::PreparaEliminazione(const QString& id)
{
    // The deletion's log entry is written beforehand, and a failure returns false: an order must
    // not disappear without its trace in the log.
    if (ModuloDocumenti()->AggiornaLogCancDoc(id, QStringLiteral("ORDF"))) return true;
    Avviso(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"));
    return false;
}

// ---------------------------------------------------------------- rows

void TOrdFForm::FrameOrdFEdit1_1ButtonTestoClick() { VaiAlTesto(FrameOrdFEdit1_1->CheckTestoRapido->isChecked()); }

void TOrdFForm::FrameOrdFEdit2_1ButtonTestoClick()
{
    // The header is stored before leaving its page; if that fails the user stays there and the
    // rows aren't opened.
    if (!memorizzaTestataERiposiziona()) return;
    VaiAlTesto(FrameOrdFEdit2_1->CheckTestoRapido->isChecked());
}

// ---------------------------------------------------------------- view and print

TStampaDocumento TOrdFForm::stampaOrdine()
{
    // Built anew at each call, so a button can change its own copy, as the second layout does,
    // without touching the others.
    TStampaDocumento s;
    s.Finestra = FinestreOrdF::StOrdF();
    s.ParametroCopie = QStringLiteral("NCopieOrdF");
    s.PrimaDiStampa = [this](bool visualizza) {
        // The order's line commits an order not committed yet before it is
        // printed (the list may show every line).
        const TMovimentiLinea m = LeggiMovimentiLinea(CampoLista(QStringLiteral("LINEA")));
        // Viewing and printing have separate switches on the line: with SuVisualizza on and
        // SuStampa off, opening the view commits the order and the direct print doesn't. An order
        // already marked as committed is left alone, as is one when no ImpegnoAutomatico is set.
        const bool dovuto = visualizza ? m.SuVisualizza : m.SuStampa;
        if (dovuto && !FrameOrdFEdit1_1->CheckScaricato->isChecked() && ImpegnoAutomatico) ImpegnoAutomatico(visualizza);
    };
    return s;
}

// The view's mail may carry the order's attachments: the attachments window
// is given on the current order.
void TOrdFForm::FrameOrdFEdit1_1ButtonVisualizzaClick()
{
    TStampaDocumento s = stampaOrdine();
    s.Allegati = FrameOrdFEdit1_1->AllegatiDocumentoCorrente();
    VisualizzaDocumento(*this, s);
}

void TOrdFForm::FrameOrdFEdit1_1ButtonStampaClick()
{
    // The direct print needs no attachments window.
    StampaDocumento(*this, stampaOrdine());
}

void TOrdFForm::FrameOrdFEdit1_1ButtonStampa2Click()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK);
        return;
    }
    // The second layout has no default report, so an empty setting stops here before a print
    // window is built.
    if (ModuloDocumenti()->ValoreTabX(QStringLiteral("ReportStampa2ORDF"), false).isEmpty()) {
        Avviso(QStringLiteral("Nessun report indicato per la stampa 2"));
        return;
    }
    TStampaDocumento s = stampaOrdine();
    // Clearing the step means the second layout never commits the order, unlike the view and the
    // direct print.
    s.PrimaDiStampa = nullptr;
    s.Allegati = FrameOrdFEdit1_1->AllegatiDocumentoCorrente();
    VisualizzaDocumento(*this, s, QStringLiteral("Stampa2"));
}

void TOrdFForm::FrameOrdFEdit1_1ButtonAllegatiClick()
{
    // Taken before the window opens, so the list can be refreshed on the order the attachments
    // were opened for. An empty list gives an empty id.
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    // The timer's handler is called directly instead of waiting for its delay. FormAllegati is
    // tested after it, as there may still be no window to show.
    FrameOrdFEdit1_1->TimerAllegatiTimer();
    if (FormAllegati) FormAllegati->showModal();
    AggiornaLista(id);
}

// ---------------------------------------------------------------- list tools

double TOrdFForm::totaleDaPagare(const QString&) { return FrameOrdFEdit1_1->CalcolaTotaleDaPagare(); }

void TOrdFForm::MostraTotaleDaPagareClick()
{
    // The id is passed to fit the shared tool; totaleDaPagare ignores it and returns the total
    // worked out by the list page.
    MostraTotaleDaPagare(*this, [this](const QString& id) { return totaleDaPagare(id); });
}

void TOrdFForm::RiportaTotaleDaPagareNelleNoteClick()
{
    if (!ScritturaConsentita()) return;
    // The phrase is kept under the same FraseNoteOrdF key that ImpostaFraseNoteClick sets, so the
    // two must change together.
    RiportaTotaleDaPagareNelleNote(*this, QStringLiteral("FraseNoteOrdF"), [this](const QString& id) { return totaleDaPagare(id); });
}

void TOrdFForm::ImpostaFraseNoteClick() { ImpostaFraseNote(*this, QStringLiteral("FraseNoteOrdF"), ChiediFraseNote); }

void TOrdFForm::CopiaOrdineClick() { CopiaDocumentoLista(*this, TRecordCopia::OrdF); }

void TOrdFForm::IncollaOrdineClick()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    // Line and type come from the list's combos, not from the copied order, so a paste can move an
    // order to another line. The lambda keeps its own copy of the line and works out the number
    // when the paste asks for it.
    const QString linea = FrameOrdFEdit1_1->ComboLinea->currentText().trimmed();
    const QString tipo = FrameOrdFEdit1_1->ComboTipoDoc->currentText().trimmed();
    IncollaDocumentoLista(*this, TRecordCopia::OrdF, linea, tipo,
                          [dm, linea] { return dm->NumeroDocumentoOrdF(linea, QDate::currentDate()); });
}

void TOrdFForm::TimerScadTimer()
{
    // Stopped first, so the timer fires once per start and can't come round again while the check
    // is running.
    FrameOrdFEdit1_1->TimerScad.stop();
    TControlloScadenze c;
    c.ScadenzeInterne = ScadenzeAttive;
    c.Caricatore = FinestreOrdF::CaricaScadForODocumento();
    c.Valori[QStringLiteral("CodiceFornitore")] = CampoLista(QStringLiteral("CODICECLIENTE"));
    c.Azinel = ModuloDocumenti()->ModuloAzinel;
    // Here the total is worked out for the id received, through the data module, and not from the
    // list page as in the tools above.
    c.DaPagare = [this](const QString& id) { return double(ModuloDocumenti()->CalcolaTotaleDaPagareOrdF(id)); };
    MostraControlloScadenze(*this, FrameOrdFEdit1_1->LabelImportoScad, c);
}

} // namespace warf
