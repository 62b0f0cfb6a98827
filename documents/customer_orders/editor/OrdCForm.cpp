#include "documents/customer_orders/editor/OrdCForm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/VeicoliRighe.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/ComandiRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/customer_orders/list/FrameOrdCRicerche.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/db/LetturaSenzaAvvio.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

TDescrittoreDocumento descrittore()
{
    TDescrittoreDocumento d;
    d.TipoLinea = QStringLiteral("ORDC");
    d.TabellaTestata = QStringLiteral("ORDC");
    d.TabellaRighe = QStringLiteral("RIGHEORDC");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    d.Titolo = QStringLiteral("Gestione ordini clienti");
    d.SchedaTestata = QStringLiteral("ORDC");
    d.ParametroUltimaLinea = QStringLiteral("UltimaLineaORDC");
    d.MessaggioLineaNonValida = QStringLiteral("Linea ordini clienti impostata non valida");
    // A committed order is read-only; one also fully evaded says so
    // instead. Evaded alone changes nothing.
    d.MotivoMovimentato = QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO");
    d.MotivoFatturato = QStringLiteral("DOCUMENTO GIA' EVASO");
    d.FatturatoSoloSeMovimentato = true;
    d.PagineAggiuntive = {QStringLiteral("Barcode Ver")};
    d.SituazioneFinestra = SituazioneFinestraOrdC;
    d.SituazioneLista = SituazioneListaOrdC;
    return d;
}

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

bool acceso(const QString& v) { return v == QLatin1String("1"); }

} // namespace

const TDescrittoreDocumento& DescrittoreOrdC()
{
    static const TDescrittoreDocumento d = descrittore();
    return d;
}

TOrdCForm::TOrdCForm(QWidget* owner, TTabXForm** slotContesto)
    : TEditorDocumento(DescrittoreOrdC(), slotContesto, owner), IdOrdC(Stato.IdCorrente),
      CaricamentoTesto(Stato.CaricamentoRighe), EliminazioneRiga(Stato.EliminazioneRigaInCorso),
      TestoModificato(Stato.RigheModificate), ApriTestoInCorso(Stato.AperturaTestoInCorso),
      EditazioneDisabilitata(Stato.SolaLettura)
{
    setObjectName(QStringLiteral("OrdCForm"));
    NoteBook->setObjectName(QStringLiteral("NotebookOrdC"));
    NoteBookEdit->setObjectName(QStringLiteral("NotebookOrdCEdit"));
    TabSet->setObjectName(QStringLiteral("TabSetOrdC"));
    GridLista->setObjectName(QStringLiteral("GridOrdC"));
    creaFrame();
    Inizializzazione();
}

TOrdCForm::~TOrdCForm()
{
    EliminaAiutanti(*this);
    if (QTableView* g = GridTesto.ifBuilt()) g->setModel(nullptr);
    if (OrdiniWeb) OrdiniWeb->FineRicezioneWeb();
    OrdiniWeb.reset();
}

void TOrdCForm::creaFrame()
{
    FrameOrdCEdit1_1 = new TFrameOrdCEdit1(this);
    FrameOrdCEdit1_1->setObjectName(QStringLiteral("FrameOrdCEdit1_1"));
    LayoutConsultazione->addWidget(FrameOrdCEdit1_1);
    Evadibilit1 = FrameOrdCEdit1_1->PopupMenuOrdC1->addAction(QString::fromUtf8("Evadibilità"));
    Annullaimpegnostock1 = FrameOrdCEdit1_1->PopupMenuOrdC1->addAction(QStringLiteral("Annulla impegno stock"));
    // The header and search pages are made when first needed.
    CostruzioneDifferita(PaginaTestata, [this] { creaTestata(); });
    FrameOrdCEdit2_1.Differisci([this] { CostruisciPagina(PaginaTestata); });
    CostruzioneDifferita(PaginaRicerche, [this] { creaRicerche(); });
    FrameOrdCRicerche1.Differisci([this] { CostruisciPagina(PaginaRicerche); });

    // The rows page (its frame, the vehicles panel, the row bar and the
    // row tools) and the barcode check's page are made when first needed.
    CostruzioneDifferita(PaginaTesto, [this] { creaTesto(); });
    auto testo = [this] { CostruisciPagina(PaginaTesto); };
    FrameOrdCTestoEdit1.Differisci(testo);
    FrameOrdCTestoButton1.Differisci(testo);
    PanelVeicoli.Differisci(testo);
    ButtonAutoveicoli.Differisci(testo);
    ButtonLavorazioni.Differisci(testo);
    EditVeicolo.Differisci(testo);
    MemoDescrVeicolo.Differisci(testo);
    Strumenti.Differisci(testo);
    CostruzioneDifferita(PaginaBarcodeVer, [this] { creaVerificaBarcode(); });
    FrameOrdCBarcodeVer1.Differisci([this] { CostruisciPagina(PaginaBarcodeVer); });
    // The padlock of the row deletion shows on the row bar once it is made
    // (the rows page sets it again as it opens).
    ImpostaLucchetto = [this](bool aperto) {
        if (TFrameOrdCTestoButton* b = FrameOrdCTestoButton1.Costruito()) b->ImpostaLucchetto(aperto);
    };

    // The rows grid's pop-up, the window's: its items come with the row
    // tools; until then each says so.
    PopupTesto = new QMenu(PaginaNotebook(PaginaTesto));
    PopupTesto->setObjectName(QStringLiteral("PopupTesto"));
    GrigliaProdotti = PopupTesto->addAction(QStringLiteral("Griglia prodotti"));
    TestoLibero = PopupTesto->addAction(QStringLiteral("Testo libero"));
    AggiungiOmaggio = PopupTesto->addAction(QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"));
    Produzione = PopupTesto->addAction(QStringLiteral("Produzione"));
    Produzione->setVisible(false);
    DisabilitaEccezioni = PopupTesto->addAction(QStringLiteral("Disabilita temporaneamente eccezioni"));
    for (QAction* a : PopupTesto->actions())
        connect(a, &QAction::triggered, this, [] { Informazione(TestoFinestraNonDisponibile()); });
    Rimozionedatibox1 = PopupTesto->addAction(QStringLiteral("Rimozione dati box"));
    CollegaPopupTesto(PopupTesto);
}

void TOrdCForm::creaTesto()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    auto* e = new TFrameOrdCTestoEdit(this);
    FrameOrdCTestoEdit1 = e;
    e->setObjectName(QStringLiteral("FrameOrdCTestoEdit1"));
    LayoutTestoSopra->addWidget(e);
    creaPannelloVeicoli();
    creaBarraRighe();
    e->ModuloDocumenti = dm;
    e->Inizializza(ctx->IBDatabase1, ctx->IBTransaction1, Stato);
    GridTesto->setModel(e->ModelloGriglia());
    if (prezziRigheNascosti_) e->DisabilitaPrezzi();
    connect(e->ButtonChiudi, &QPushButton::clicked, this, [this] { ChiudiRighe(); });
    collegaComandiRighe();
    collegaStrumentiRighe();
    collegaFileRighe();
    // The bar as the page change would have left it.
    FrameOrdCTestoButton1->AbilitaControlli(NoteBook->currentIndex() == PaginaTesto);
}

void TOrdCForm::creaPannelloVeicoli()
{
    auto* p = new QWidget(this);
    PanelVeicoli = p;
    p->setObjectName(QStringLiteral("PanelVeicoli"));
    auto* lv = new QHBoxLayout(p);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* autoveicoli = new QPushButton(QStringLiteral("Autoveicoli"), p);
    ButtonAutoveicoli = autoveicoli;
    autoveicoli->setObjectName(QStringLiteral("ButtonAutoveicoli"));
    auto* lavorazioni = new QPushButton(QStringLiteral("Lavorazioni"), p);
    ButtonLavorazioni = lavorazioni;
    lavorazioni->setObjectName(QStringLiteral("ButtonLavorazioni"));
    lv->addWidget(autoveicoli);
    lv->addWidget(lavorazioni);
    lv->addStretch(1);
    // The current vehicle beside the two buttons.
    const TControlliVeicolo veicolo = CostruisciControlliVeicolo(p, lv);
    EditVeicolo = veicolo.EditVeicolo;
    MemoDescrVeicolo = veicolo.MemoDescrVeicolo;
    if (!VeicoliAbilitati) p->hide();
    LayoutTestoSopra->addWidget(p);
}

void TOrdCForm::creaTestata()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* t = new TFrameOrdCEdit2(this);
    FrameOrdCEdit2_1 = t;
    t->setObjectName(QStringLiteral("FrameOrdCEdit2_1"));
    LayoutInserimento->addWidget(t);
    t->SlotContesto = dm->SlotContesto;
    t->ModuloDocumenti = dm;
    t->QueryOrdC = &QueryLista;
    t->Inizializza();
    if (prezziTestataNascosti_) t->DisabilitaPrezzi();
    collegaComandiTestata(*t);
}

void TOrdCForm::creaRicerche()
{
    auto* r = new TFrameOrdCRicerche(this);
    FrameOrdCRicerche1 = r;
    r->setObjectName(QStringLiteral("FrameOrdCRicerche1"));
    r->SlotContesto = ModuloDocumenti()->SlotContesto;
    r->QueryLista = &QueryLista;
    r->Inizializza();
    CollegaFrameRicerche(*r);
}

void TOrdCForm::Inizializzazione()
{
    TDataModuleLert* dm = ModuloDocumenti();
    CaricaIcona();
    ImpostaTitolo(Descrittore.Titolo);
    EditazioneDisabilitata = false;
    SalvaUltimaLinea = true;
    // Frames, each on the context, the data module and the order list.
    PreparaFrameLista(*FrameOrdCEdit1_1);
    // The company settings of the opening, the list frame's among them, in
    // one reading on the frame's context: the frame takes its own from it
    // until the opening ends, and so do the switches of the two external
    // calls below; the print copies are named among them and copied within
    // the reading, for the copy to take the value it read.
    QStringList nomi = TFrameOrdCEdit1::Impostazioni();
    for (const char* n : {"AbilitaVeicoli", "ModoContabScad", "CodiceArticoloOmaggio", "CodiceIVAOmaggio", "AbilitaUnitaLav",
                          "AbilitaCorrelazioniOrdFor", "NCopieOrdC", "ChiamateEsterneAbilitaOrdC1",
                          "ChiamateEsterneAbilitaOrdC2"})
        nomi << QString::fromLatin1(n);
    const TFrameListaDocumento::TImpostazioniApertura tabx(*FrameOrdCEdit1_1, nomi);
    // The copies of the order print, handed on in the call parameters.
    CopiaInParametriChiamata(QStringLiteral("NCopieOrdC"));
    azinel_ = dm->ModuloAzinel;
    cellaModulo_ = dm;
    cellaBase_ = dm;
    // The vehicles panel of the rows page and the machine check on closing.
    VeicoliAbilitati = tabx("AbilitaVeicoli").trimmed() == QLatin1String("1");
    collegaPulsanti();

    // The list frame selects the user's last order line and opens the list
    // on it; a line that is not valid falls back to the first entry.
    FrameOrdCEdit1_1->Inizializza();
    VerificaLineaIniziale(*FrameOrdCEdit1_1);
    ScadenzeInterne = acceso(tabx("ModoContabScad"));
    ApriLista();

    OrdiniWeb = CreaOrdiniWeb(this, dm);
    ApriTestoInCorso = false;

    // The two configured external calls of the list page: the library,
    // function and label are read only for a call switched on.
    struct Chiamata {
        const char* numero;
        const char* abilitazione;
        QString *dll, *funzione, *etichetta;
        QPushButton* pulsante;
    };
    for (const Chiamata& c : {Chiamata{"1", "ChiamateEsterneAbilitaOrdC1", &DllEsterna1, &FunzioneEsterna1, &EtichettaEsterna1,
                                       FrameOrdCEdit1_1->ButtonChiamateEsterneOrdC1},
                              Chiamata{"2", "ChiamateEsterneAbilitaOrdC2", &DllEsterna2, &FunzioneEsterna2, &EtichettaEsterna2,
                                       FrameOrdCEdit1_1->ButtonChiamateEsterneOrdC2}}) {
        const bool attiva = tabx(c.abilitazione) == QLatin1String("1") &&
                            dm->ProceduraEsternaPersonalizzata(QStringLiteral("OrdC"), QString::fromLatin1(c.numero),
                                                               *c.dll, *c.funzione, *c.etichetta);
        if (!c.pulsante) continue;
        c.pulsante->setVisible(attiva);
        if (attiva) c.pulsante->setText(*c.etichetta);
    }

    AggiungiOmaggio->setEnabled(!tabx("CodiceArticoloOmaggio").isEmpty() &&
                                !tabx("CodiceIVAOmaggio").isEmpty());
    if (dm->AbilitaTagSpecialiDistinte) {
        if (FrameOrdCEdit1_1->ButtonLancio) FrameOrdCEdit1_1->ButtonLancio->show();
        Produzione->setVisible(true);
        bool intero = false;
        const int n = tabx("DisabilitaDistinteOrdini").trimmed().toInt(&intero);
        if (FrameOrdCEdit1_1->ButtonImpegnaMagazzino) FrameOrdCEdit1_1->ButtonImpegnaMagazzino->setEnabled(intero && n != 0);
    }
    if (acceso(tabx("AbilitaUnitaLav")) && FrameOrdCEdit1_1->ButtonLancio)
        FrameOrdCEdit1_1->ButtonLancio->show();
    CorrelazioniOrdFor = acceso(tabx("AbilitaCorrelazioniOrdFor"));
}

void TOrdCForm::collegaPulsanti()
{
    TFrameOrdCEdit1* l = FrameOrdCEdit1_1;
    // What writes stays disabled for a read-only user, whatever the list's
    // state enables.
    ComandiScrittura({l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonImpegnaMagazzino, l->ButtonLancio,
                      l->ButtonProduzione, l->ButtonProFatt, l->ButtonRiceviWeb, l->ButtonRicaricaWeb});
    connect(l->ButtonTesto, &QPushButton::clicked, this, [this] { FrameOrdCEdit1_1ButtonTestoClick(); });
    connect(l->ButtonAggiorna, &QPushButton::clicked, this, [this] { FrameOrdCEdit1_1ButtonAggiornaClick(); });
    connect(l->ButtonRicerche, &QPushButton::clicked, this, [this] { FrameOrdCEdit1_1ButtonRicercheClick(); });
    connect(l->ButtonChiudi, &QPushButton::clicked, this, [this] { FrameOrdCEdit1_1ButtonChiudiClick(); });
    // The order commands of their own steps (header, commitment, print,
    // tools, web, attachments, instalments) come with them.

    // The rows page's own commands come with it (creaTesto).
    collegaComandiOrdine();
    collegaComandiTestata();
    creaVoceUbicazioni();
    creaVociStrumenti();
    collegaStrumentiLista();
    collegaRiceviWeb();
}

std::function<void()> TOrdCForm::guardato(void (TOrdCForm::*comando)())
{
    return [this, comando] {
        try {
            (this->*comando)();
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        } catch (...) {
            Errore(QStringLiteral("Errore interno"));
        }
    };
}

// The order commands of their own files: commitment, production and the
// pro-forma invoice (the automatic commitment on leaving the rows is a
// step of the closing, ComandiTestoOrdC.cpp).
void TOrdCForm::collegaComandiOrdine()
{
    TFrameOrdCEdit1* l = FrameOrdCEdit1_1;
    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    const std::pair<QPushButton*, void (TOrdCForm::*)()> comandi[] = {
        {l->ButtonImpegnaMagazzino, &TOrdCForm::FrameOrdCEdit1_1ButtonImpegnaMagazzinoClick},
        {l->ButtonLancio, &TOrdCForm::FrameOrdCEdit1_1ButtonLancioClick},
        {l->ButtonProduzione, &TOrdCForm::FrameOrdCEdit1_1ButtonProduzioneClick},
        {l->ButtonProFatt, &TOrdCForm::FrameOrdCEdit1_1ButtonProFattClick},
    };
    for (const auto& [b, comando] : comandi)
        if (b) connect(b, &QPushButton::clicked, this, guardia(comando));
    disconnect(Produzione, nullptr, this, nullptr);
    connect(Produzione, &QAction::triggered, this, [g = guardia(&TOrdCForm::Produzione1Click)] { g(); });
    // Free text and the gift row are commands of the row editor.
    for (QAction* a : {TestoLibero, AggiungiOmaggio}) disconnect(a, nullptr, this, nullptr);
    connect(TestoLibero, &QAction::triggered, this, plat::guarded([this] {
                if (TComandiRigheOrdC* c = FrameOrdCTestoEdit1->Comandi()) c->TestoLiberoClick();
            }, this));
    connect(AggiungiOmaggio, &QAction::triggered, this,
            plat::guarded([this] { FrameOrdCTestoEdit1->AggiungiOmaggio(); }, this));
}

// ---------------------------------------------------------------- skeleton steps

void TOrdCForm::ComponiSqlLista(QStringList& sql, ParametriSql& parametri)
{
    FrameOrdCEdit1_1->SQLSelectColonne(sql, parametri);
}

QString TOrdCForm::CriteriRicerca(QStringList& sql, ParametriSql& parametri)
{
    return FrameOrdCRicerche1->AggiungiSQLCriteriDiRicerca(sql, parametri);
}

void TOrdCForm::AnnullaCriteriRicerca()
{
    if (TFrameOrdCRicerche* r = FrameOrdCRicerche1.Costruito()) r->AnnullaCriteriDiRicerca();
}

void TOrdCForm::RendiVisibile(const QString& id)
{
    if (SelezioneAttiva()) FrameOrdCRicerche1->PresenzaInGriglia(id);
}

void TOrdCForm::DopoAperturaLista() { FrameOrdCEdit1_1->FormattaVisualizzazioneCampi(); }

TRigheEditor* TOrdCForm::Righe() { return FrameOrdCTestoEdit1; }

QString TOrdCForm::campoLista(const char* nome)
{
    plat::Field* f = QueryLista.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

void TOrdCForm::ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo)
{
    // Committed (and evaded): the skeleton's reasons, replacing a lock
    // conflict's.
    TEditorDocumento::ControlliSolaLettura(id, solaLettura, motivo);
    TDataModuleLert* dm = ModuloDocumenti();
    RigheSeriali = false;
    try {
        if (motivo.isEmpty() && ScadenzeInterne && acceso(dm->ValoreTabX(QStringLiteral("AbilitaScadOrdC"), false))) {
            const QDate data = QueryLista.findField(QStringLiteral("DATADOCUMENTO"))
                                   ? QueryLista.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate()
                                   : QDate();
            if (dm->VerificaEsistenzaScadOrdCli(data.toString(QStringLiteral("dd/MM/yyyy")), campoLista("NDOCUMENTO"),
                                                campoLista("LINEA"))) {
                solaLettura = true;
                motivo = QStringLiteral("SCADENZE GIA' GENERATE");
            }
        }
        if (!motivo.isEmpty()) return;
        // Serial orders: rows with serials switch the row buttons to serial
        // rows; rows already sent to production keep the order nearly fixed.
        // Read on the context's main transaction while it is active, else on
        // the attachment's read transaction (none started), by a statement
        // the window keeps prepared for every opening.
        const QString sql = QStringLiteral("SELECT (SELECT TIPOORDINE FROM LINEE WHERE NOME = :LINEA) AS TIPOORDINE,\n"
                                           "COUNT(DISTINCT ID_SESS_ORD_EXP) AS PRODUZIONE, COUNT(DISTINCT SERIALE) AS SERIALI\n"
                                           "FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID");
        TTabXForm* ctx = Contesto();
        plat::Statement& q = IstruzioneTenuta(*this, ctx->IBDatabase1, LetturaSenzaAvvio(ctx->IBTransaction1), sql);
        ImpostaIstruzione(q, sql, {{QStringLiteral("LINEA"), campoLista("LINEA")}, {QStringLiteral("ID"), id.toLongLong()}});
        q.execQuery();
        const plat::Value tipo = q.fieldByName(QStringLiteral("TIPOORDINE"));
        const bool seriale = !tipo.isNull() && tipo.asInteger() == 1;
        const int produzione = int(q.fieldByName(QStringLiteral("PRODUZIONE")).asInt64());
        const int seriali = int(q.fieldByName(QStringLiteral("SERIALI")).asInt64());
        q.close();
        if (seriale && seriali > 0) {
            RigheSeriali = true;
            if (produzione > 0) {
                solaLettura = true;
                motivo = QStringLiteral("MANUTENTABILITÀ RIDOTTA: RIGHE ELAB. PER PRODUZ.");
            }
        }
    } catch (const std::exception& e) {
        QueryAux1.close();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TOrdCForm::AvvisiDocumento(const QString&)
{
    const QString cliente = campoLista("CODICECLIENTE");
    if (cliente.isEmpty()) return;
    // Each flag of the customer, or of its invoice holder when the
    // customer's own is not set.
    TClienteLista c;
    bool attenuata = false;
    try {
        attenuata = acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("AttenuaSegnalazCliOrdC"), false));
        c = LeggiClienteLista(QueryAux1, cliente, true);
    } catch (const std::exception& e) {
        QueryAux1.close();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (c.Bloccato) {
        Avviso(QStringLiteral("Cliente bloccato"));
        return;
    }
    // The reminder of the customer, unless the company tones it down.
    if (c.ConSegnalazione && !attenuata) Avviso(c.TestoSegnalazione);
}

void TOrdCForm::PaginaCambiata(int pagina)
{
    FrameOrdCEdit1_1->AbilitaControlli(pagina == PaginaLista);
    if (TFrameOrdCRicerche* r = FrameOrdCRicerche1.Costruito()) r->AbilitaControlli(pagina == PaginaRicerche);
    if (pagina == PaginaTesto) {
        PersonalizzaGrigliaTesto();
        GrigliaProdotti->setEnabled(!TestoSolaLettura());
    }
    paginaTestoMostrata();
}

QString TOrdCForm::LineaCorrente() const { return ModuloDocumenti()->UltimaLineaORDC; }

void TOrdCForm::onClose(plat::CloseAction& action)
{
    TEditorDocumento::onClose(action);
    if (TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1.Costruito()) r->LiberaMemoria();
    if (OrdiniWeb) OrdiniWeb->FineRicezioneWeb();
}

// ---------------------------------------------------------------- editing restrictions

void TOrdCForm::DisabilitaEditazione()
{
    EditazioneDisabilitata = true;
    TestoLibero->setEnabled(false);
    AggiungiOmaggio->setEnabled(false);
    FrameOrdCEdit1_1->DisabilitaEditazione();
}

void TOrdCForm::DisabilitaEditazione2()
{
    // On the pages made already; those made later hide them as they are made.
    prezziRigheNascosti_ = true;
    if (TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1.Costruito()) r->DisabilitaPrezzi();
    if (Diritti().FinisceIn9()) {
        prezziTestataNascosti_ = true;
        FrameOrdCEdit1_1->DisabilitaPrezzi();
        if (TFrameOrdCEdit2* t = FrameOrdCEdit2_1.Costruito()) t->DisabilitaPrezzi();
        return;
    }
    DisabilitaEditazione();
}

// ---------------------------------------------------------------- the article history's entry

void RegistraEditorOrdC()
{
    RegistraFinestreProvvisorieOrdC();
    RegistraEditorDocumento(QStringLiteral("ORDC"), [](TRichiestaDocumento& r) {
        MostraDocumentoDaStorico(
            r, [&r] { return std::make_unique<TOrdCForm>(r.Proprietario, r.SlotContesto); },
            [](TEditorDocumento& f) -> TFrameListaDocumento& { return *static_cast<TOrdCForm&>(f).FrameOrdCEdit1_1; });
    });
}

} // namespace warf
