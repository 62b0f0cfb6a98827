// The order commands of the list and header pages: a new order, the
// header's edit, save and cancel through the skeleton with the order's
// refusals, the deletion with its checks and the web order's cancellation,
// the print window and the direct print with their commitment first, the
// article labels and the invoice holder from either page.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/IntestFattGen.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
// A setting is on when its trimmed text is exactly "1": " 1 " is on, while an empty text, "0" or
// "true" is off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

// Connects the buttons of the header frame it is given. Each call adds connections and removes
// none, so a frame should pass here once; a second pass would run each command twice per click.
void TOrdCForm::collegaComandiTestata(TFrameOrdCEdit2& t)
{
    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    const std::pair<QPushButton*, void (TOrdCForm::*)()> comandi[] = {
        {t.ButtonMemorizza, &TOrdCForm::FrameOrdCEdit2_1ButtonMemorizzaClick},
        {t.ButtonAnnulla, &TOrdCForm::FrameOrdCEdit2_1ButtonAnnullaClick},
        {t.ButtonTesto, &TOrdCForm::FrameOrdCEdit2_1ButtonTestoClick},
        {t.ButtonCodiceIntestatarioFattura, &TOrdCForm::FrameOrdCEdit2_1ButtonCodiceIntestatarioFatturaClick},
        {t.ButtonScadenze, &TOrdCForm::FrameOrdCEdit2_1ButtonScadenzeClick},
    };
    for (const auto& [b, comando] : comandi)
        if (b) connect(b, &QPushButton::clicked, this, guardia(comando));
}

// The overload without arguments wires the list page: its buttons, the form's menu actions and the
// instalment timer. FrameOrdCEdit1_1 has to exist beforehand because it is dereferenced untested,
// whereas a null button or action is passed over.
void TOrdCForm::collegaComandiTestata()
{
    TFrameOrdCEdit1* l = FrameOrdCEdit1_1;
    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    const std::pair<QPushButton*, void (TOrdCForm::*)()> comandi[] = {
        {l->ButtonNuovo, &TOrdCForm::FrameOrdCEdit1_1ButtonNuovoClick},
        {l->ButtonEdit, &TOrdCForm::FrameOrdCEdit1_1ButtonEditClick},
        {l->ButtonElimina, &TOrdCForm::FrameOrdCEdit1_1ButtonEliminaClick},
        {l->ButtonVisualizza, &TOrdCForm::FrameOrdCEdit1_1ButtonVisualizzaClick},
        {l->ButtonStampa, &TOrdCForm::FrameOrdCEdit1_1ButtonStampaClick},
        {l->ButtonStampaEticArt, &TOrdCForm::FrameOrdCEdit1_1ButtonStampaEticArtClick},
        {l->ButtonCodiceIntestatarioFattura, &TOrdCForm::FrameOrdCEdit1_1ButtonCodiceIntestatarioFatturaClick},
        {l->ButtonRicaricaWeb, &TOrdCForm::FrameOrdCEdit1_1ButtonRicaricaWebClick},
        {l->ButtonAllegati, &TOrdCForm::FrameOrdCEdit1_1ButtonAllegatiClick},
        {l->ButtonScadenze, &TOrdCForm::FrameOrdCEdit1_1ButtonScadenzeClick},
        {l->ButtonTracciatura, &TOrdCForm::FrameOrdCEdit1_1ButtonTracciaturaClick},
        {l->ButtonAggrega, &TOrdCForm::FrameOrdCEdit1_1ButtonAggregaClick},
    };
    for (const auto& [b, comando] : comandi)
        if (b) connect(b, &QPushButton::clicked, this, guardia(comando));
    const std::pair<QAction*, void (TOrdCForm::*)()> voci[] = {
        {Evadibilit1, &TOrdCForm::Evadibilit1Click},
        {Annullaimpegnostock1, &TOrdCForm::FrameOrdCEdit1_1Annullaimpegnostock1Click},
        {Rimozionedatibox1, &TOrdCForm::Rimozionedatibox1Click},
    };
    for (const auto& [a, comando] : voci)
        if (a) connect(a, &QAction::triggered, this, guardia(comando));
    connect(&l->TimerScad, &QTimer::timeout, this, guardia(&TOrdCForm::TimerScadTimer));
}

TTestataEditor* TOrdCForm::Testata() { return FrameOrdCEdit2_1; }

// The common way to a registered window: fills the request, opens it and returns its Esito. An
// opener that throws has its text shown, and the result is then false, as when ApriFinestra itself
// returns false. `scelto` is written only when neither happens, so a caller that passes it must
// initialise it.
bool TOrdCForm::apriFinestra(const QString& nome, const QString& modo, const QString& codice,
                             std::map<QString, QVariant> valori, bool* scelto)
{
    TRichiestaApertura r;
    r.SlotContesto = ModuloDocumenti()->SlotContesto;
    r.SlotModulo = &cellaBase_;
    r.Padre = this;
    r.Modo = modo;
    r.Codice = codice;
    r.Valori = std::move(valori);
    try {
        if (!ApriFinestra(nome, r)) return false;
    } catch (const std::exception& e) {
        Errore(testo(e));
        return false;
    }
    if (scelto) *scelto = r.Scelto;
    return r.Esito;
}

// ---------------------------------------------------------------- new, edit, delete

void TOrdCForm::FrameOrdCEdit1_1ButtonNuovoClick()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    GridLista->AnnullaRicerca();
    const QString linea = dm->UltimaLineaORDC;
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    QString id;
    // InserisciOrdC fills id. When it returns false, IdOrdC and the state of the page stay as they
    // were.
    if (!dm->InserisciOrdC(id, linea, QDate::currentDate(), QString())) return;
    IdOrdC = id;
    SettaggioInterfaccia(TModoTestata::Nuovo);
}

// Refuses the edit when SCARICATO is not 0 or FATTURATO is exactly 1. Both tests run, so an order
// with SCARICATO 3 and FATTURATO 1 gives two messages before the false. An empty list passes,
// having no row to object to.
bool TOrdCForm::ControlliModifica()
{
    if (ListaVuota()) return true;
    // A missing column and a NULL both read as 0, which blocks nothing.
    auto intero = [&](const char* c) -> qint64 {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asInt64() : 0;
    };
    bool ammessa = true;
    if (intero("SCARICATO") != 0) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo!"));
        ammessa = false;
    }
    if (intero("FATTURATO") == 1) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato evaso. Impossibile modificarlo!"));
        ammessa = false;
    }
    return ammessa;
}

// Puts the refusals in order (instalments, attachments, restricted lines) and stops at the first
// that applies. The attachments are counted by `id`, but the other checks read the list's current
// row, so the list must be standing on that same order.
bool TOrdCForm::PrimaDiEliminare(const QString& id)
{
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    if (ScadenzeInterne && acceso(dm->ValoreTabX(QStringLiteral("AbilitaScadOrdC"), false)) &&
        !acceso(campoLista("DISABILITAPULSANTESCAD"))) {
        // Instalments are looked up by date, number and line instead of by id, hence the date
        // written as day/month/year text.
        const QDate data = QueryLista.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        if (dm->VerificaEsistenzaScadOrdCli(data.toString(QStringLiteral("dd/MM/yyyy")), campoLista("NDOCUMENTO"),
                                            campoLista("LINEA"))) {
            Avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter eliminare il documento è necessario "
                                  "azzerare prima le scadenze "));
            return false;
        }
    }
    if (ContaAllegatiDocumento(ctx->IBDatabase1, TTipoCollegamentoAllegato::OrdC, id.toInt()) > 0) {
        Avviso(QStringLiteral("Il documento seleziona contiene degli allegati"));
        return false;
    }
    // The line is queried only when the first setting is on and the second is off; in the other
    // cases the deletion goes on without reading LINEE.
    if (acceso(dm->ValoreTabX(QStringLiteral("CancOrdProdSoloManutAvanzata"), false)) &&
        !acceso(dm->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true))) {
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT TIPOORDINE FROM LINEE WHERE NOME = :LINEA"),
                          {{QStringLiteral("LINEA"), campoLista("LINEA")}});
        QueryAux1.open();
        // A line that is not found and a NULL TIPOORDINE are both treated as TIPOORDINE 0.
        const bool ordinaria = QueryAux1.eof() || QueryAux1.field(0)->isNull() || QueryAux1.field(0)->asInteger() == 0;
        QueryAux1.close();
        if (ordinaria) {
            Avviso(QStringLiteral("Operazione consentita solo agli utenti autorizzati (Manutenzione avanzata)"));
            return false;
        }
    }
    return true;
}

bool TOrdCForm::PreparaEliminazione(const QString& id)
{
    // The one step here that can stop the deletion, and it comes before any web row is touched.
    if (!ModuloDocumenti()->AggiornaLogCancDoc(id, QStringLiteral("ORDC"))) {
        Avviso(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"));
        return false;
    }
    // The web order is cancelled in the deletion's own transaction: a
    // deletion that fails leaves it as it was. A failing update of the web
    // rows never stops the deletion.
    TTabXForm* ctx = Contesto();
    const QString web = campoOrdine(id, "RIFIDWEB").trimmed();
    if (web.isEmpty()) return true;
    // Two levels of failure: the inner catch undoes a failed update by rolling back to the
    // savepoint, which leaves the transaction's earlier work in place; the outer one absorbs an
    // error of the savepoint itself, on creation or on rollback.
    try {
        plat::Savepoint sp(ctx->IBTransaction1, QStringLiteral("ANNULLA_ORDINE_WEB"));
        try {
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(st, QStringLiteral("UPDATE P_ORDINI SET STATUS = 'ANNULLATO' WHERE IDSESSIONE = :S AND IDUTENTE = -1"),
                              {{QStringLiteral("S"), web}});
            st.execute();
            sp.release();
        } catch (const std::exception&) {
            sp.rollback();
        }
    } catch (const std::exception&) {
    }
    return true;
}

void TOrdCForm::DopoMemorizzazioneTestata(const QString&)
{
    // An empty type box on the list page has nothing to decode.
    if (!FrameOrdCEdit1_1->ComboTipoDoc->currentText().isEmpty()) FrameOrdCEdit1_1->DecodificaTipoDocumento();
}

// ---------------------------------------------------------------- rows and holder from the header

bool TOrdCForm::MemorizzaTestataERiposiziona()
{
    // Checked first, so the store is not even attempted without a type.
    if (FrameOrdCEdit2_1->TipoSelezionato().isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un tipo documento"));
        return false;
    }
    // The store may move IdOrdC, so the id is kept here and put back at the end; the callers go on
    // to work on IdOrdC.
    const QString id = IdOrdC;
    // Returns no result: success is recognised by the header having gone back to Consultazione.
    MemorizzaTestataClick();
    if (Stato.ModoTestata != TModoTestata::Consultazione) return false;   // the store refused: the header stays open
    // Repositions only when the store left the list on another order; if that order cannot be
    // reached the caller gets false and opens nothing.
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) return false;
    IdOrdC = id;
    return true;
}

void TOrdCForm::FrameOrdCEdit2_1ButtonTestoClick()
{
    if (MemorizzaTestataERiposiziona()) VaiAlTesto();
}

// Shared by the two pages. The dialog works on IdOrdC, which the caller sets beforehand; the list
// is refreshed only after the dialog is confirmed.
bool TOrdCForm::intestatarioFattura()
{
    TIntestFattGenForm f(this, &cellaModulo_, QStringLiteral("ORDC"), IdOrdC);
    if (f.showModal() != plat::mrOk) return false;
    AggiornaLista(IdOrdC);
    return true;
}

void TOrdCForm::FrameOrdCEdit1_1ButtonCodiceIntestatarioFatturaClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    IdOrdC = IdListaCorrente();
    intestatarioFattura();
}

void TOrdCForm::FrameOrdCEdit2_1ButtonCodiceIntestatarioFatturaClick()
{
    // Stored first because the header is reloaded at the end: edits still open on the page would
    // otherwise be lost.
    if (!MemorizzaTestataERiposiziona()) return;
    intestatarioFattura();
    // Back to the header, which reloads what the dialog wrote.
    ModificaClick();
}

// ---------------------------------------------------------------- view and print

TStampaDocumento TOrdCForm::stampaOrdine()
{
    // Built anew at each call, so the view command can add a step of its own without changing the
    // direct print.
    TStampaDocumento s;
    s.Finestra = FinestreOrdC::StOrdC();
    s.ParametroCopie = QStringLiteral("NCopieOrdC");
    // Captures the form by pointer, so the description must not outlive it.
    s.PrimaDiStampa = [this](bool visualizza) { ImpegnoPrimaDiStampa(visualizza); };
    s.AggiornaSeVuota = true;
    return s;
}

void TOrdCForm::FrameOrdCEdit1_1ButtonVisualizzaClick()
{
    TStampaDocumento s = stampaOrdine();
    // Set for the view alone; the direct print hands over its description without this step.
    s.PrimaDellaFinestra = [this](const QString& id) { CheckFotoNoteRighe(id); };
    VisualizzaDocumento(*this, s);
}

void TOrdCForm::FrameOrdCEdit1_1ButtonStampaClick() { StampaDocumento(*this, stampaOrdine()); }

void TOrdCForm::FrameOrdCEdit1_1ButtonStampaEticArtClick()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK);
        return;
    }
    // Taken before the window opens, so the refresh gets the same order; it runs even if the
    // window could not be opened.
    const QString id = IdListaCorrente();
    apriFinestra(FinestreOrdC::StEticDocOrdC(), QString(), id);
    AggiornaLista(id);
}

} // namespace warf
