#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/CambioLineaFatture.h"
#include "documents/invoices/picking/PickingFatture.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/DescrittoriFatture.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/dialogs/AccForm.h"
#include "documents/invoices/list/FrameFattureRiepIVA.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "documents/invoices/search/FrameFattureRicerche.h"
#include "documents/invoices/tools/StrumentiFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"


namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

bool acceso(const QString& v) { return v == QLatin1String("1"); }

void nonDisponibile() { Informazione(TestoFinestraNonDisponibile()); }

} // namespace

// ---------------------------------------------------------------- construction

TFattureForm::TFattureForm(QWidget* owner, TTabXForm** slotContesto, bool acquisto)
    : TEditorDocumento(DescrittoreFatture(acquisto), slotContesto, owner), Acquisto(acquisto)
{
    creaFrame();
    Inizializzazione();
}

TFattureForm::TFattureForm(QWidget* owner, TDataModuleLert* modulo, bool acquisto)
    : TEditorDocumento(DescrittoreFatture(acquisto), modulo, owner), Acquisto(acquisto)
{
    creaFrame();
    Inizializzazione();
}

TFattureForm::~TFattureForm()
{
    // The tools and commands hold the window: they go first.
    EliminaAiutanti(*this);
    Strumenti = nullptr;
    // The search page reads the list: it goes before the list does.
    delete FrameFattureRicerche1.Costruito();
    FrameFattureRicerche1 = nullptr;
    if (QTableView* g = GridTesto.ifBuilt()) g->setModel(nullptr);
    if (TFrameFattureTestoEdit* r = FrameFattureTestoEdit1.Costruito(); r && r->Testo()) r->Righe().beforeScroll = nullptr;
}

void TFattureForm::creaFrame()
{
    setObjectName(QStringLiteral("FattureForm"));
    NoteBook->setObjectName(QStringLiteral("NotebookFatture"));
    NoteBookEdit->setObjectName(QStringLiteral("NotebookFattureEdit"));
    TabSet->setObjectName(QStringLiteral("TabSetFatture"));
    GridLista->setObjectName(QStringLiteral("GridFatture"));
    // The size a user without a stored position first sees.
    resize(1288, 740);

    FrameFattureEdit1_1 = new TFrameFattureEdit1(this);
    FrameFattureEdit1_1->setObjectName(QStringLiteral("FrameFattureEdit1_1"));
    LayoutConsultazione->addWidget(FrameFattureEdit1_1);
    AggiungiRiepilogoIva(GridLista, FrameFattureEdit1_1->SourceFatture, NoteBookEdit);   // the VAT summary under the list
    // The header ("Inserimento"), search and rows pages are made when first
    // needed.
    CostruzioneDifferita(PaginaTestata, [this] { creaTestata(); });
    FrameFattureEdit2_1.Differisci([this] { CostruisciPagina(PaginaTestata); });
    CostruzioneDifferita(PaginaRicerche, [this] { creaRicerche(); });
    FrameFattureRicerche1.Differisci([this] { CostruisciPagina(PaginaRicerche); });
    CostruzioneDifferita(PaginaTesto, [this] { creaTesto(); });
    FrameFattureTestoEdit1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    FrameFattureTestoButton1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    // ---- pages "Barcode Ver" and "Imballo Ver": their frames come with
    // the verification issues; the pages stay empty until then.
    creaPopupTesto();
}

// The header frame on the context, the data module and the invoice list,
// its commands wired.
void TFattureForm::creaTestata()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* t = new TFrameFattureEdit2(this);
    FrameFattureEdit2_1 = t;
    t->setObjectName(QStringLiteral("FrameFattureEdit2_1"));
    LayoutInserimento->addWidget(t);
    t->SlotContesto = dm->SlotContesto;
    t->ModuloDocumenti = dm;
    t->QueryFatture = &QueryLista;
    t->Acquisto = Acquisto;
    t->GestioneVeicoli = GestioneVeicoli;
    t->Inizializza();
    using Comando = void (TFattureForm::*)();
    for (const auto& [b, c] :
         {std::pair<QPushButton*, Comando>{t->ButtonMemorizza, &TFattureForm::FrameFattureEdit2_1ButtonMemorizzaClick},
          {t->ButtonAnnulla, &TFattureForm::FrameFattureEdit2_1ButtonAnnullaClick},
          {t->ButtonTesto, &TFattureForm::FrameFattureEdit2_1ButtonTestoClick},
          {t->ButtonNote, &TFattureForm::FrameFattureEdit2_1ButtonNoteClick},
          {t->ButtonScadenze, &TFattureForm::FrameFattureEdit2_1ButtonScadenzeClick},
          {t->ButtonDatiAcc, &TFattureForm::FrameFattureEdit2_1ButtonDatiAccClick},
          {t->ButtonClientiConBolle, &TFattureForm::FrameFattureEdit2_1ButtonClientiConBolleClick}})
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c = c] { (this->*c)(); }, this));
}

// The rows page: the rows editor above the grid on the context's archive
// and main transaction, the bar below it, their commands wired.
void TFattureForm::creaTesto()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    PanelFrameTestoEdit = new QWidget(this);
    PanelFrameTestoEdit->setObjectName(QStringLiteral("PanelFrameTestoEdit"));
    auto* sopra = new QVBoxLayout(PanelFrameTestoEdit);
    sopra->setContentsMargins(0, 0, 0, 0);
    LayoutTestoSopra->addWidget(PanelFrameTestoEdit);
    auto* r = new TFrameFattureTestoEdit(PanelFrameTestoEdit);
    FrameFattureTestoEdit1 = r;
    r->setObjectName(QStringLiteral("FrameFattureTestoEdit1"));
    sopra->addWidget(r);
    PanelFrameTestoButton = new QWidget(this);
    PanelFrameTestoButton->setObjectName(QStringLiteral("PanelFrameTestoButton"));
    auto* sotto = new QVBoxLayout(PanelFrameTestoButton);
    sotto->setContentsMargins(0, 0, 0, 0);
    auto* b = new TFrameFattureTestoButton(PanelFrameTestoButton);
    FrameFattureTestoButton1 = b;
    b->setObjectName(QStringLiteral("FrameFattureTestoButton1"));
    b->Acquisto = Acquisto;
    sotto->addWidget(b);
    LayoutTestoSotto->addWidget(PanelFrameTestoButton);
    // The picking check stays: a read-only user checks the picks and saves nothing.
    ComandiScrittura({b->ButtonDuplica, b->ButtonProponiUbicazioni});

    r->ModuloDoc = dm;
    r->Acquisto = Acquisto;
    r->Inizializza(ctx->IBDatabase1, ctx->IBTransaction1, Stato);
    GridTesto->setModel(r->ModelloGriglia());
    b->SlotContesto = dm->SlotContesto;
    b->ModuloDocumenti = dm;
    b->Inizializza();
    collegaTesto();
    installaScorrimentoRighe();
    const QString ubicazioni = dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    b->ButtonProponiUbicazioni->setVisible(!ubicazioni.isEmpty() && ubicazioni != QLatin1String("0"));
    // Small notes: the space of the rows editor goes to the rows grid.
    if (acceso(dm->ValoreTabX(QStringLiteral("NotePiccoleTestoDoc"), true)))
        PanelFrameTestoEdit->setMaximumHeight(std::max(0, PanelFrameTestoEdit->sizeHint().height() - 55));
    // The picking commands take over their buttons of the bar.
    if (Picking) Picking->CollegaBarra();
    statoPaginaTesto(NoteBook->currentIndex());
}

TTestataEditor* TFattureForm::Testata() { return FrameFattureEdit2_1; }

void TFattureForm::creaPopupTesto()
{
    PopupTesto = new QMenu(PaginaNotebook(PaginaTesto));
    PopupTesto->setObjectName(QStringLiteral("PopupTesto"));
    Testolibero1 = PopupTesto->addAction(QStringLiteral("Testo libero"));
    Aggiungiomaggio1 = PopupTesto->addAction(QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"));
    Liberacodicearticolo1 = PopupTesto->addAction(QStringLiteral("Libera codice articolo"));
    Liberacodicearticolo1->setShortcut(QKeySequence(Qt::Key_F4));
    Liberacodicearticolo1->setShortcutContext(Qt::WidgetShortcut);
    Modificaprezzoconaggiornamentomag1 = PopupTesto->addAction(QStringLiteral("Modifica prezzo con aggiornamento mag"));
    Excelscostamenti1 = PopupTesto->addAction(QStringLiteral("Excel scostamenti"));
    Gestioneoneri1 = PopupTesto->addAction(QStringLiteral("Gestione oneri"));
    Mostraubicazioniarticolorigacorrente1 = PopupTesto->addAction(QStringLiteral("Mostra ubicazioni articolo riga corrente"));
    Creaseriale1 = PopupTesto->addAction(QStringLiteral("Crea seriale"));
    Consultaseriale1 = PopupTesto->addAction(QStringLiteral("Consulta seriale"));
    IntegrazioniDHL1 = PopupTesto->addAction(QStringLiteral("Integrazioni DHL"));
    PopupTesto->addSeparator();
    Reimpostaaspettobase1 = PopupTesto->addAction(QStringLiteral("Reimposta aspetto base"));
    // The items come with their commands; until then each says so.
    for (QAction* a : PopupTesto->actions())
        if (!a->isSeparator() && a != Liberacodicearticolo1 && a != Testolibero1 && a != Aggiungiomaggio1 &&
            a != IntegrazioniDHL1 && a != Modificaprezzoconaggiornamentomag1 && a != Excelscostamenti1 &&
            a != Gestioneoneri1 && a != Creaseriale1 && a != Consultaseriale1 && a != Reimpostaaspettobase1)
            connect(a, &QAction::triggered, this, nonDisponibile);
    connect(Liberacodicearticolo1, &QAction::triggered, this, plat::guarded([this] { Liberacodicearticolo1Click(); }, this));
    connect(Testolibero1, &QAction::triggered, this, plat::guarded([this] { Testolibero1Click(); }, this));
    connect(Aggiungiomaggio1, &QAction::triggered, this, plat::guarded([this] { Aggiungiomaggio1Click(); }, this));
    connect(IntegrazioniDHL1, &QAction::triggered, this,
            plat::guarded([this] { FrameFattureTestoEdit1->IntegrazioniDHL(); }, this));
    CollegaPopupTesto(PopupTesto);
}

void TFattureForm::Inizializzazione()
{
    TDataModuleLert* dm = ModuloDocumenti();
    CaricaIcona();
    SolaLettura = false;
    GenerazioneDaDDTInCorso = false;
    SaltaVerificaUbicazioni = false;
    SalvaUltimaLinea = true;
    // The list frame on the context, the data module and the invoice list
    // (the other pages' frames likewise, when they are made), with the
    // hooks module the payment decoder asks.
    TFrameFattureEdit1* l = FrameFattureEdit1_1;
    PreparaFrameLista(*l);
    // The company settings of the opening, the list frame's among them, in
    // one reading: the frame takes its own from it until the opening ends.
    QStringList nomi = TFrameFattureEdit1::Impostazioni();
    for (const char* n : {"NCopieFT", "NCopieFTAcc", "AbilitaGestioneVeicoli", "CodiceArticoloOmaggio", "CodiceIVAOmaggio"})
        nomi << QString::fromLatin1(n);
    const TFrameListaDocumento::TImpostazioniApertura tabx(*l, nomi);
    // The copies of the invoice prints, handed on in the call parameters
    // (the print command reads and changes them there).
    for (const QString& nome : {QStringLiteral("NCopieFT"), QStringLiteral("NCopieFTAcc")}) CopiaInParametriChiamata(nome);
    GestioneVeicoli = !Acquisto && acceso(tabx("AbilitaGestioneVeicoli"));
    ImpostaTitolo(Descrittore.Titolo);

    l->Acquisto = Acquisto;
    l->GestioneVeicoli = GestioneVeicoli;
    collegaPulsanti();

    // The list frame selects the user's last line of the mode and opens the
    // list on it; a line that is not valid falls back to the first entry.
    l->Inizializza();
    VerificaLineaIniziale(*l);
    passiStampaStandard();
    passiChiusuraFatture();
    Picking = new TPickingFatture(*this);
    // The purchase-row tools, the serials and the last list commands
    // (documents/invoices/tools).
    Strumenti = CollegaStrumentiFatture(*this);
    MostraScadPag = [this] { return MostraScadPagFattura(); };
    ApriLista();
    IngressoTestoInCorso = false;

    // The configured external call of the invoices.
    const bool chiamata = dm->ProceduraEsternaPersonalizzata(QStringLiteral("Fatture"), QStringLiteral("1"), DllEsterna1,
                                                            FunzioneEsterna1, EtichettaEsterna1);
    l->ButtonChiamateEsterneFatture1->setVisible(chiamata);
    if (chiamata) l->ButtonChiamateEsterneFatture1->setText(EtichettaEsterna1);

    Aggiungiomaggio1->setEnabled(!tabx("CodiceArticoloOmaggio").isEmpty() && !tabx("CodiceIVAOmaggio").isEmpty());
    Modificaprezzoconaggiornamentomag1->setVisible(Acquisto);
    Excelscostamenti1->setVisible(Acquisto);
    Creaseriale1->setEnabled(Acquisto);
}

void TFattureForm::collegaPulsanti()
{
    TFrameFattureEdit1* l = FrameFattureEdit1_1;
    // What writes stays disabled for a read-only user, whatever the list's
    // state enables.
    ComandiScrittura({l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonScaricaMagazzino, l->ButtonContabilizza,
                      l->ButtonClientiConBolle, l->ButtonClientiConOrdini, l->ButtonCliConBackOrd, l->ButtonPagina2,
                      l->ButtonDatiAcc, l->ButtonImportFtXML, l->ButtonImportXMLLista, l->ButtonProduzione});
    ComandiScrittura({l->Incollafatturainritaglio1, l->Cambiolineafattura1});
    connect(l->ButtonTesto, &QPushButton::clicked, this, plat::guarded([this] { FrameFattureEdit1_1ButtonTestoClick(); }, this));
    connect(l->ButtonAggiorna, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureEdit1_1ButtonAggiornaClick(); }, this));
    connect(l->ButtonRicerche, &QPushButton::clicked, this, [this] { FrameFattureEdit1_1ButtonRicercheClick(); });
    connect(l->ButtonChiudi, &QPushButton::clicked, this, [this] { FrameFattureEdit1_1ButtonChiudiClick(); });
    collegaComandi();
    collegaStrumenti();
    // The further commands of the list page come with their own work;
    // until then each says so.
    connect(l->ButtonClientiConBolle, &QPushButton::clicked, this, plat::guarded([this] { NuovaDaPendenti(false, false); }, this));
    connect(l->ButtonClientiConOrdini, &QPushButton::clicked, this, plat::guarded([this] { NuovaDaPendenti(true, false); }, this));
    connect(l->ButtonCliConBackOrd, &QPushButton::clicked, this, plat::guarded([this] { NuovaDaPendenti(true, true); }, this));
    // "Match", "Produzione" and the Info1 reset: documents/invoices/tools.
    for (QPushButton* b : {l->ButtonNote, l->ButtonDataDocumento}) connect(b, &QPushButton::clicked, this, nonDisponibile);
    l->ButtonTotNettoDaPagare.addPrepare(
        [this](QPushButton& b) { connect(&b, &QPushButton::clicked, this, nonDisponibile); });
    l->ButtonSoggMerce.addPrepare([this](QPushButton& b) { connect(&b, &QPushButton::clicked, this, nonDisponibile); });
    // "Cambio linea fattura": documents/invoices/list/CambioLineaFatture.
    new TCambioLineaFatture(*this);
    Assegnanomenclaturealternativeaicomponenti1 =
        l->PopupMenuFatture->addAction(QStringLiteral("Assegna nomenclature alternative ai componenti"));
    Assegnanomenclaturealternativeaicomponenti1->setObjectName(QStringLiteral("Assegnanomenclaturealternativeaicomponenti1"));
    ComandiScrittura({Assegnanomenclaturealternativeaicomponenti1});
    connect(Assegnanomenclaturealternativeaicomponenti1, &QAction::triggered, this,
            plat::guarded([this] { Assegnanomenclaturealternativeaicomponenti1Click(); }, this));
}

// The rows page's commands: the skeleton's row commands on the bar, the
// rows editor's own buttons.
void TFattureForm::collegaTesto()
{
    TFrameFattureTestoButton* b = FrameFattureTestoButton1.Costruito();
    connect(b->ButtonNuovo, &QPushButton::clicked, this, plat::guarded([this] { NuovaRigaClick(); }, this));
    connect(b->ButtonInserisci, &QPushButton::clicked, this, plat::guarded([this] { InserisciRigaClick(); }, this));
    connect(b->ButtonMemorizza, &QPushButton::clicked, this, plat::guarded([this] { MemorizzaRigheClick(); }, this));
    connect(b->ButtonAnnulla, &QPushButton::clicked, this, plat::guarded([this] { AnnullaRigheClick(); }, this));
    connect(b->ButtonElimina, &QPushButton::clicked, this, plat::guarded([this] { EliminaRigaClick(); }, this));
    connect(b->ButtonChiudi, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoButton1ButtonChiudiClick(); }, this));
    connect(b->ButtonAzzera, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoButton1ButtonAzzeraClick(); }, this));
    connect(b->ButtonFrasi, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoButton1ButtonFrasiClick(); }, this));
    for (QPushButton* p : {b->ButtonProponiUbicazioni, b->ButtonBarcodeVer, b->ButtonDuplica})
        connect(p, &QPushButton::clicked, this, nonDisponibile);
    TFrameFattureTestoEdit* r = FrameFattureTestoEdit1.Costruito();
    connect(r->ButtonOrdini, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoEdit1ButtonOrdiniClick(); }, this));
    connect(r->ButtonChiudi, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoButton1ButtonChiudiClick(); }, this));
    connect(r->ButtonBolle, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureTestoEdit1ButtonBolleClick(); }, this));
    const QPushButton* record[] = {r->ButtonPrimo, r->ButtonPrecedente, r->ButtonSuccessivo, r->ButtonUltimo};
    for (int i = 0; i < 4; ++i)
        if (record[i]) connect(record[i], &QPushButton::clicked, this, plat::guarded([this, i] { NavigaFattura(i); }, this));
}

// The list and header commands of this window (ComandiListaFatture.cpp,
// ComandiTestataFatture.cpp), each kept from letting an exception out.
void TFattureForm::collegaComandi()
{
    TFrameFattureEdit1* l = FrameFattureEdit1_1;
    using Comando = void (TFattureForm::*)();
    auto collega = [this](QPushButton* b, Comando c) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    };
    collega(l->ButtonNuovo, &TFattureForm::FrameFattureEdit1_1ButtonNuovoClick);
    collega(l->ButtonEdit, &TFattureForm::FrameFattureEdit1_1ButtonEditClick);
    collega(l->ButtonElimina, &TFattureForm::FrameFattureEdit1_1ButtonEliminaClick);
    collega(l->ButtonScaricaMagazzino, &TFattureForm::FrameFattureEdit1_1ButtonScaricaMagazzinoClick);
    collega(l->ButtonVisualizza, &TFattureForm::FrameFattureEdit1_1ButtonVisualizzaClick);
    collega(l->ButtonStampa, &TFattureForm::FrameFattureEdit1_1ButtonStampaClick);
    collega(l->ButtonPagina2, &TFattureForm::FrameFattureEdit1_1ButtonPagina2Click);
    collega(l->ButtonScadenze, &TFattureForm::FrameFattureEdit1_1ButtonScadenzeClick);
    collega(l->ButtonDatiAcc, &TFattureForm::FrameFattureEdit1_1ButtonDatiAccClick);
}

// ---------------------------------------------------------------- lock

bool TFattureForm::LockFatture() { return Blocca(); }

// ---------------------------------------------------------------- skeleton steps

void TFattureForm::ComponiSqlLista(QStringList& sql, ParametriSql& parametri)
{
    FrameFattureEdit1_1->SQLSelectColonne(sql, parametri);
}

void TFattureForm::DopoAperturaLista() { FrameFattureEdit1_1->FormattaVisualizzazioneCampi(); }

TRigheEditor* TFattureForm::Righe() { return FrameFattureTestoEdit1; }

void TFattureForm::PaginaCambiata(int pagina)
{
    FrameFattureEdit1_1->AbilitaControlli(pagina == PaginaLista);
    if (TFrameFattureRicerche* r = FrameFattureRicerche1.Costruito()) r->AbilitaControlli(pagina == PaginaRicerche);
    if (PaginaCostruita(PaginaTesto)) statoPaginaTesto(pagina);
    // Off the rows page nothing keeps the invoice locked (a closing that
    // stopped on a check took the lock again for the rows it left open).
    // It ends here and starts at its next use (a lock, a statement), not
    // here: the list page starts none for it, as at the opening (a closing
    // has started it again as it let the lock go).
    if ((pagina == PaginaLista || pagina == PaginaRicerche) && ModoInterfaccia() == 0) {
        try {
            Transazione2.rollback();
        } catch (const std::exception&) {
        }
    }
}

void TFattureForm::statoPaginaTesto(int pagina)
{
    const bool testo = pagina == PaginaTesto;
    FrameFattureTestoButton1->AbilitaControlli(testo);
    if (testo) FrameFattureTestoButton1->ControlliSolaLettura(!TestoSolaLettura());
    FrameFattureTestoEdit1->PaginaTestoAttiva = testo;
    if (testo) applicaMotiviTesto();
}

QString TFattureForm::LineaCorrente() const
{
    TDataModuleLert* dm = ModuloDocumenti();
    if (!dm) return {};
    return Acquisto ? dm->UltimaLineaFTCar : dm->UltimaLineaFT;
}

bool TFattureForm::TastoEditor(QKeyEvent* e)
{
    // F4 in the rows grid frees the current row's article code.
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier && GridTesto.ifBuilt() && GridTesto->hasFocus() &&
        NoteBook->currentIndex() == PaginaTesto) {
        Liberacodicearticolo1->trigger();
        return true;
    }
    return false;
}

void TFattureForm::onClose(plat::CloseAction& action)
{
    if (TFrameFattureTestoEdit* r = FrameFattureTestoEdit1.Costruito()) r->LiberaMemoria();
    TEditorDocumento::onClose(action);
}

// ---------------------------------------------------------------- editing restrictions

void TFattureForm::DisabilitaEditazione()
{
    SolaLettura = true;
    Testolibero1->setEnabled(false);
    Aggiungiomaggio1->setEnabled(false);
    FrameFattureEdit1_1->DisabilitaEditazione();
}

// ---------------------------------------------------------------- the article history's entry

void RegistraEditorFatture()
{
    for (const QString& tipo : {QStringLiteral("FT"), QStringLiteral("FCAR")}) {
        RegistraEditorDocumento(tipo, [tipo](TRichiestaDocumento& r) {
            MostraDocumentoDaStorico(
                r, [&] { return std::make_unique<TFattureForm>(r.Proprietario, r.SlotContesto, tipo == QLatin1String("FCAR")); },
                [](TEditorDocumento& f) -> TFrameListaDocumento& { return *static_cast<TFattureForm&>(f).FrameFattureEdit1_1; });
        });
    }
    RegistraProformaFatture();
    RegistraDialoghiFatture();   // "Dati Acc." and "Pagina 2"
}

} // namespace warf
