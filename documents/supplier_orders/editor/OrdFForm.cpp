/*
 * Builds the supplier-order editor on the shared document editor, which gets the order's tables,
 * titles and settings from a descriptor. The constructor first makes the list frame and the rows
 * pop-up and registers builders for the other pages, then the opening reads the settings, connects
 * the commands and opens the list. Header, search, rows and quick-rows pages are built at first
 * use, through deferred pointers; code that must not build a page asks Costruito() instead. The
 * pages share the list query, the data module and its context. The base editor calls back for the
 * list's SQL, page changes and keys, and the registration at the end lets the article history open
 * the same form.
 */
#include "documents/supplier_orders/editor/OrdFForm.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/editor/ProduzioneDocumento.h"
#include "documents/core/editor/ProvvisorieDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/AcqDaQuassoOrdF.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/list/FrameOrdFRicerche.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Gathers what sets this editor apart from the other document editors; the shared skeleton works
// from these values, so a table or setting name changed here changes for the whole form.
TDescrittoreDocumento descrittore()
{
    TDescrittoreDocumento d;
    d.TipoLinea = QStringLiteral("ORDF");
    d.TabellaTestata = QStringLiteral("ORDF");
    d.TabellaRighe = QStringLiteral("RIGHEORDF");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    d.Carico = true;
    d.Titolo = QStringLiteral("Gestione ordini fornitori");
    d.SchedaTestata = QStringLiteral("ORDF");
    d.ParametroUltimaLinea = QStringLiteral("UltimaLineaORDF");
    d.MessaggioLineaNonValida = QStringLiteral("Linea ordini fornitori impostata non valida");
    d.PagineAggiuntive = {QStringLiteral("Testo rapido")};
    d.SituazioneFinestra = SituazioneFinestraOrdF;
    d.SituazioneLista = SituazioneListaOrdF;
    return d;
}

// Meant for settings, where only "1" is on. The order's own marks go through MarcaOrdineAccesa,
// which accepts more values.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

void nonDisponibile() { Informazione(TestoFinestraNonDisponibile()); }

} // namespace

// The descriptor is built at the first call and lives until the program ends, so the reference
// handed to the base constructor stays valid for each form.
const TDescrittoreDocumento& DescrittoreOrdF()
{
    static const TDescrittoreDocumento d = descrittore();
    return d;
}

// Any text other than an empty one or a single zero is on, spaces aside: "1" and "MAG2" are on, ""
// and " 0 " are off. The comparison is between texts, not numbers, so "00" would be on.
bool MarcaOrdineAccesa(const QString& valore)
{
    const QString v = valore.trimmed();
    return !v.isEmpty() && v != QLatin1String("0");
}

// ---------------------------------------------------------------- construction

TOrdFForm::TOrdFForm(QWidget* owner, TTabXForm** slotContesto) : TEditorDocumento(DescrittoreOrdF(), slotContesto, owner)
{
    setObjectName(QStringLiteral("OrdFForm"));
    NoteBook->setObjectName(QStringLiteral("NotebookOrdF"));
    NoteBookEdit->setObjectName(QStringLiteral("NotebookOrdFEdit"));
    TabSet->setObjectName(QStringLiteral("TabSetOrdF"));
    GridLista->setObjectName(QStringLiteral("GridOrdF"));
    resize(1288, 640);
    // The frames come first: the opening uses the list frame and sets the state of pop-up items,
    // and both are made here.
    creaFrame();
    Inizializzazione();
}

TOrdFForm::~TOrdFForm()
{
    // This is done in the destructor's body, while the form's own members still exist; the base
    // class would reach its destructor only after they are gone.
    EliminaAiutanti(*this);
    setAcceptDrops(false);
}

// Only the list frame is made at once. For each other page a builder is registered with the
// skeleton, and the pointers to its frame are told to build that page when they are first used, so
// showing the page and using its frame lead to the same construction.
void TOrdFForm::creaFrame()
{
    FrameOrdFEdit1_1 = new TFrameOrdFEdit1(this);
    FrameOrdFEdit1_1->setObjectName(QStringLiteral("FrameOrdFEdit1_1"));
    LayoutConsultazione->addWidget(FrameOrdFEdit1_1);
    // The header and search pages are made when first needed.
    CostruzioneDifferita(PaginaTestata, [this] { creaTestata(); });
    FrameOrdFEdit2_1.Differisci([this] { CostruisciPagina(PaginaTestata); });
    CostruzioneDifferita(PaginaRicerche, [this] { creaRicerche(); });
    FrameOrdFRicerche1.Differisci([this] { CostruisciPagina(PaginaRicerche); });

    // The rows page is made when first needed.
    CostruzioneDifferita(PaginaTesto, [this] {
        // The frame must exist before its commands and the correlations are attached. The last
        // step also runs on page changes; it is repeated here because the page may be built by a
        // use of its frame, without a page change.
        creaTesto();
        collegaComandiRighe();
        creaCorrelazione();
        paginaTestoMostrata();
    });
    FrameOrdFTestoEdit1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    FrameOrdFTestoButton1.Differisci([this] { CostruisciPagina(PaginaTesto); });

    // The quick-rows page, without a tab, is made when first needed.
    if (const int rapida = PaginaRapida(); rapida >= 0) {
        CostruzioneDifferita(rapida, [this] { creaTestoRapido(); });
        FrameOrdFTestoRapido1.Differisci([this] { CostruisciPagina(PaginaRapida()); });
        ButtonChiudiTestoRapido.Differisci([this] { CostruisciPagina(PaginaRapida()); });
    }

    // The rows grid's pop-up: its items come with the row tools; until
    // then each says so.
    PopupTesto = new QMenu(PaginaNotebook(PaginaTesto));
    PopupTesto->setObjectName(QStringLiteral("PopupTesto"));
    TestoLibero = PopupTesto->addAction(QStringLiteral("Testo libero"));
    AggiungiOmaggio = PopupTesto->addAction(QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"));
    LiberaCodiceArticolo = PopupTesto->addAction(QStringLiteral("Libera codice articolo"));
    DisabilitaEccezioni = PopupTesto->addAction(QStringLiteral("Disabilita temporaneamente eccezioni"));
    DisabilitaEccezioni->setCheckable(true);
    MostraEccezioni = PopupTesto->addAction(QStringLiteral("Mostra eccezioni"));
    for (const char* t : {"Griglia prodotti", "Excel scostamenti", "Calcola UDM2", "Nuovo codice con numerata successiva"})
        PopupTesto->addAction(QString::fromLatin1(t));
    CreaSeriali23 = PopupTesto->addAction(QStringLiteral("Crea seriali 23"));
    for (const char* t : {"Cerca seriale", "Consulta seriale", "Raggruppa articoli"}) PopupTesto->addAction(QString::fromLatin1(t));
    using Strumento = void (TStrumentiRigheOrdF::*)();
    // The captions are the only link between a menu item and its tool. A caption changed in the
    // menu but not in this table would leave the item with the "not available" message; the
    // product grid and the shortcuts below are matched by caption too.
    const std::pair<QString, Strumento> strumenti[] = {
        {QStringLiteral("Testo libero"), &TStrumentiRigheOrdF::TestoLibero},
        {QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"), &TStrumentiRigheOrdF::AggiungiOmaggio},
        {QStringLiteral("Libera codice articolo"), &TStrumentiRigheOrdF::LiberaCodiceArticolo},
        {QStringLiteral("Excel scostamenti"), &TStrumentiRigheOrdF::ExcelScostamenti},
        {QStringLiteral("Calcola UDM2"), &TStrumentiRigheOrdF::CalcolaUdm2},
        {QStringLiteral("Nuovo codice con numerata successiva"), &TStrumentiRigheOrdF::NumerataSuccessiva},
        {QStringLiteral("Raggruppa articoli"), &TStrumentiRigheOrdF::RaggruppaArticoli},
    };
    for (QAction* a : PopupTesto->actions()) {
        // These two items act on the form itself and are connected separately after the loop.
        if (a == DisabilitaEccezioni || a == MostraEccezioni) continue;
        if (a->text() == QLatin1String("Griglia prodotti")) {
            connect(a, &QAction::triggered, this, plat::guarded([this] {
                        // The product grid needs the code of the list's current row, so it cannot
                        // go through the table, whose methods take no arguments.
                        TStrumentiRigheOrdF(*this, *FrameOrdFTestoEdit1).GrigliaProdotti(CampoLista(QStringLiteral("CODICECLIENTE")));
                    }, this));
            continue;
        }
        Strumento c = nullptr;
        for (const auto& [testo, s] : strumenti)
            if (a->text() == testo) c = s;
        if (!c) {
            // An item without a tool, such as "Cerca seriale", still answers the click with a
            // message.
            connect(a, &QAction::triggered, this, nonDisponibile);
            continue;
        }
        connect(a, &QAction::triggered, this, plat::guarded([this, c] {
                    // The tools object is made for each click and lives only for that call. Using
                    // the rows frame here builds the rows page if it does not exist yet.
                    TStrumentiRigheOrdF s(*this, *FrameOrdFTestoEdit1);
                    (s.*c)();
                }, this));
    }
    // The action has already changed its tick when triggered arrives, so isChecked() gives the new
    // state.
    connect(DisabilitaEccezioni, &QAction::triggered, this, [this] { EccezioniDisabilitate = DisabilitaEccezioni->isChecked(); });
    connect(MostraEccezioni, &QAction::triggered, this, plat::guarded([this] {
                if (ModuloDocumenti()->AbilitaSegnEcc) RiepilogoEccezioni();
            }, this));
    // F4 on the rows grid itself (the price field's F4 is its own), Alt+Q
    // anywhere on the rows page.
    for (QAction* a : PopupTesto->actions()) {
        const bool f4 = a == LiberaCodiceArticolo, altQ = a->text() == QLatin1String("Nuovo codice con numerata successiva");
        if (!f4 && !altQ) continue;
        a->setShortcut(f4 ? QKeySequence(Qt::Key_F4) : QKeySequence(Qt::ALT | Qt::Key_Q));
        // With the widget context, F4 works only while the grid itself has the focus; the wider
        // context lets Alt+Q work from any child of the page.
        a->setShortcutContext(f4 ? Qt::WidgetShortcut : Qt::WidgetWithChildrenShortcut);
        if (f4)
            GridTesto.addPrepare([a](QTableView& g) { g.addAction(a); });
        else
            PaginaNotebook(PaginaTesto)->addAction(a);
    }
    // The product grid only on rows that may be written.
    connect(PopupTesto, &QMenu::aboutToShow, this, [this] {
        // The state is worked out at each opening of the menu, because editing can be disabled
        // while the form is open.
        for (QAction* a : PopupTesto->actions())
            if (a->text() == QLatin1String("Griglia prodotti")) a->setEnabled(!TestoSolaLettura() && !EditazioneDisabilitata);
    });
    CollegaPopupTesto(PopupTesto);
}

void TOrdFForm::creaTestata()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* t = new TFrameOrdFEdit2(this);
    // The pointer is set before the frame is initialised, so that code reached from there finds
    // this frame.
    FrameOrdFEdit2_1 = t;
    t->setObjectName(QStringLiteral("FrameOrdFEdit2_1"));
    LayoutInserimento->addWidget(t);
    // The context, the data module and the list query are handed over before Inizializza, which
    // may then rely on them.
    t->SlotContesto = dm->SlotContesto;
    t->ModuloDocumenti = dm;
    t->QueryOrdF = &QueryLista;
    t->Inizializza();
    using Comando = void (TOrdFForm::*)();
    for (const auto& [b, c] : {std::pair<QPushButton*, Comando>{t->ButtonMemorizza, &TOrdFForm::FrameOrdFEdit2_1ButtonMemorizzaClick},
                               {t->ButtonAnnulla, &TOrdFForm::FrameOrdFEdit2_1ButtonAnnullaClick},
                               {t->ButtonTesto, &TOrdFForm::FrameOrdFEdit2_1ButtonTestoClick},
                               {t->ButtonScadenze, &TOrdFForm::FrameOrdFEdit2_1ButtonScadenzeClick}})
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c = c] { (this->*c)(); }, this));
}

void TOrdFForm::creaTestoRapido()
{
    // The quick-rows frame may come back null; the close button is then null too and the import is
    // not connected.
    TFrameOrdFTestoRapido* r = CollegaTestoRapidoOrdF(*this);
    FrameOrdFTestoRapido1 = r;
    ButtonChiudiTestoRapido = r ? r->ButtonChiudi : nullptr;
    if (r) CollegaImportRapidoOrdF(*this, *r);
}

void TOrdFForm::creaRicerche()
{
    auto* r = new TFrameOrdFRicerche(this);
    FrameOrdFRicerche1 = r;
    r->setObjectName(QStringLiteral("FrameOrdFRicerche1"));
    r->SlotContesto = ModuloDocumenti()->SlotContesto;
    // The search frame gets the address of the form's own list query, not a copy, so both work on
    // the same rows.
    r->QueryLista = &QueryLista;
    r->Inizializza();
    CollegaFrameRicerche(*r);
}

void TOrdFForm::Inizializzazione()
{
    TDataModuleLert* dm = ModuloDocumenti();
    CaricaIcona();
    ImpostaTitolo(Descrittore.Titolo);
    EditazioneDisabilitata = false;
    SalvaUltimaLinea = true;
    // Frames, each on the context, the data module and the order list.
    TFrameOrdFEdit1* l = FrameOrdFEdit1_1;
    PreparaFrameLista(*l);
    // The company settings of the opening, the list frame's among them, in
    // one reading on the frame's context: the frame takes its own from it
    // until the opening ends; the print copies are named among them and
    // copied within the reading, for the copy to take the value it read.
    QStringList nomi = TFrameOrdFEdit1::Impostazioni();
    // Each setting read through tabx further down is named here; one added there belongs in this
    // list as well.
    for (const char* n : {"AbilitaCorrelazioniOrdFor", "ModoContabScad", "CodiceArticoloOmaggio", "CodiceIVAOmaggio",
                          "NCopieOrdF"})
        nomi << QString::fromLatin1(n);
    const TFrameListaDocumento::TImpostazioniApertura tabx(*FrameOrdFEdit1_1, nomi);
    // The copies of the order print, handed on in the call parameters.
    CopiaInParametriChiamata(QStringLiteral("NCopieOrdF"));
    collegaPulsanti();
    // The argument passed by the skeleton is ignored; what counts is the false, which reports the
    // commitment to the library as automatic.
    ImpegnoAutomatico = [this](bool) { ImpegnaOrd(false); };

    // The rows page, when it is made, takes the correlations' switch.
    CorrelazioniAbilitate = acceso(tabx("AbilitaCorrelazioniOrdFor"));
    // The list frame selects the user's last order line and opens the list
    // on it; a line that is not valid falls back to the first entry.
    l->Inizializza();
    // The line has to be settled between the frame's initialisation, which selects it, and
    // ApriLista, which reads the orders of that line.
    VerificaLineaIniziale(*l);
    ScadenzeAttive = acceso(tabx("ModoContabScad"));
    ApriLista();

    CreaSeriali23->setVisible(dm->ModelloPersonalizzazioni == QLatin1String("KELV2012"));
    // A free item needs both its article code and its VAT code: with either of them empty the
    // command stays disabled.
    AggiungiOmaggio->setEnabled(!tabx("CodiceArticoloOmaggio").isEmpty() &&
                                !tabx("CodiceIVAOmaggio").isEmpty());
    // Files dropped from the shell are attached to the current order.
    setAcceptDrops(true);
}

void TOrdFForm::collegaPulsanti()
{
    TFrameOrdFEdit1* l = FrameOrdFEdit1_1;
    // What writes stays disabled for a read-only user, whatever the list's
    // state enables.
    ComandiScrittura({l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonImpegnaMagazzino, l->ButtonPagina2,
                      l->ButtonAcqDaQuasso, l->ButtonProduzione});
    ComandiScrittura({l->IncollaOrdineFornitoreDaRitaglio, l->RiportaTotaleDaPagareNelleNote, l->ImpostaFraseNote,
                      l->InserisciNelPlanner});
    using Comando = void (TOrdFForm::*)();
    auto collega = [this](QPushButton* b, Comando c) {
        // Buttons connected through this helper may be missing from the frame. Those connected
        // directly below, such as ButtonRicerche and ButtonChiudi, must exist.
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    };
    collega(l->ButtonNuovo, &TOrdFForm::FrameOrdFEdit1_1ButtonNuovoClick);
    collega(l->ButtonEdit, &TOrdFForm::FrameOrdFEdit1_1ButtonEditClick);
    collega(l->ButtonElimina, &TOrdFForm::FrameOrdFEdit1_1ButtonEliminaClick);
    collega(l->ButtonVisualizza, &TOrdFForm::FrameOrdFEdit1_1ButtonVisualizzaClick);
    collega(l->ButtonStampa, &TOrdFForm::FrameOrdFEdit1_1ButtonStampaClick);
    collega(l->ButtonStampa2, &TOrdFForm::FrameOrdFEdit1_1ButtonStampa2Click);
    collega(l->ButtonAllegati, &TOrdFForm::FrameOrdFEdit1_1ButtonAllegatiClick);
    collega(l->ButtonAggiorna, &TOrdFForm::FrameOrdFEdit1_1ButtonAggiornaClick);
    collega(l->ButtonTesto, &TOrdFForm::FrameOrdFEdit1_1ButtonTestoClick);
    connect(l->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraPagina(PaginaRicerche); });
    connect(l->ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    collega(l->ButtonImpegnaMagazzino, &TOrdFForm::FrameOrdFEdit1_1ButtonImpegnaMagazzinoClick);
    collega(l->ButtonScadenze, &TOrdFForm::FrameOrdFEdit1_1ButtonScadenzeClick);
    collega(l->ButtonPagina2, &TOrdFForm::FrameOrdFEdit1_1ButtonPagina2Click);
    connect(l->InserisciNelPlanner, &QAction::triggered, this,
            plat::guarded([this] { FrameOrdFEdit1_1Inseriscinelplanner1Click(); }, this));
    // Export, labels, production and the other firm's reorder proposals.
    connect(l->ButtonExport, &QPushButton::clicked, this, plat::guarded([this] { EsportaOrdineOrdF(*this); }, this));
    connect(l->ButtonAcqDaQuasso, &QPushButton::clicked, this, plat::guarded([this] { AcquisisciDaQuassoOrdF(*this); }, this));
    connect(l->ButtonProduzione, &QPushButton::clicked, this, plat::guarded([this] { LanciaProduzioneDocumento(*this); }, this));
    connect(l->ButtonStampaEticArt, &QPushButton::clicked, this,
            plat::guarded([this] { StampaEtichetteArticoliOrdF(*this); }, this));

    const std::pair<QAction*, Comando> voci[] = {
        {l->MostraTotaleDaPagare, &TOrdFForm::MostraTotaleDaPagareClick},
        {l->RiportaTotaleDaPagareNelleNote, &TOrdFForm::RiportaTotaleDaPagareNelleNoteClick},
        {l->ImpostaFraseNote, &TOrdFForm::ImpostaFraseNoteClick},
        {l->CopiaOrdineFornitoreInRitaglio, &TOrdFForm::CopiaOrdineClick},
        {l->IncollaOrdineFornitoreDaRitaglio, &TOrdFForm::IncollaOrdineClick},
    };
    for (const auto& [a, c] : voci) connect(a, &QAction::triggered, this, plat::guarded([this, c] { (this->*c)(); }, this));
    connect(&l->TimerScad, &QTimer::timeout, this, plat::guarded([this] { TimerScadTimer(); }, this));
}

// ---------------------------------------------------------------- skeleton steps

void TOrdFForm::ComponiSqlLista(QStringList& sql, ParametriSql& parametri) { FrameOrdFEdit1_1->SQLSelectColonne(sql, parametri); }

QString TOrdFForm::CriteriRicerca(QStringList& sql, ParametriSql& parametri)
{
    // Using the deferred pointer builds the search page if needed, so the criteria always come
    // from a real frame.
    return FrameOrdFRicerche1->AggiungiSQLCriteriDiRicerca(sql, parametri);
}

void TOrdFForm::AnnullaCriteriRicerca()
{
    // A search page that was never built holds no criteria, so there is nothing to cancel and no
    // reason to build it.
    if (TFrameOrdFRicerche* r = FrameOrdFRicerche1.Costruito()) r->AnnullaCriteriDiRicerca();
}

void TOrdFForm::RendiVisibile(const QString& id)
{
    // Without an active selection nothing is done, which also keeps the search page from being
    // built just for this.
    if (SelezioneAttiva()) FrameOrdFRicerche1->PresenzaInGriglia(id);
}

void TOrdFForm::DopoAperturaLista()
{
    // The line's commitment before a print and before a view.
    const TMovimentiLinea m = LeggiMovimentiLinea(LineaCorrente());
    ImpegnaPrimaDiStampa = m.SuStampa;
    ImpegnaPrimaDiVisualizza = m.SuVisualizza;
    FrameOrdFEdit1_1->FormattaVisualizzazioneCampi();
}

void TOrdFForm::PaginaCambiata(int pagina)
{
    // Each frame's controls are active only while its own page is shown. The pages built on demand
    // are asked through Costruito(), so that a page change does not build the ones the user has
    // not opened.
    FrameOrdFEdit1_1->AbilitaControlli(pagina == PaginaLista);
    if (TFrameOrdFRicerche* r = FrameOrdFRicerche1.Costruito()) r->AbilitaControlli(pagina == PaginaRicerche);
    if (TFrameOrdFTestoRapido* r = FrameOrdFTestoRapido1.Costruito()) r->Comandi->PaginaMostrata(pagina);
    paginaTestoMostrata();
}

// Without a data module the line is empty, so the question can be asked at any time.
QString TOrdFForm::LineaCorrente() const { return ModuloDocumenti() ? ModuloDocumenti()->UltimaLineaORDF : QString(); }

TTestataEditor* TOrdFForm::Testata() { return FrameOrdFEdit2_1; }

bool TOrdFForm::TastoEditor(QKeyEvent* e)
{
    // Linking and unlinking keys of the correlation mode.
    if (ModoCorrelazione && tastoCorrelazione(e)) return true;
    // Escape on the quick-rows page closes the rows.
    TFrameOrdFTestoRapido* rapido = FrameOrdFTestoRapido1.Costruito();
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && NoteBook->currentIndex() == PaginaRapida() &&
        rapido) {
        rapido->Comandi->Chiudi();
        return true;
    }
    return false;
}

void TOrdFForm::DisabilitaEditazione()
{
    // The flag outlasts this call: the pop-up reads it at each opening to keep the product grid
    // disabled, while the items below are switched off directly.
    EditazioneDisabilitata = true;
    TestoLibero->setEnabled(false);
    AggiungiOmaggio->setEnabled(false);
    FrameOrdFEdit1_1->DisabilitaEditazione();
}

// ---------------------------------------------------------------- the article history's entry

void RegistraEditorOrdF()
{
    // The instalment loader is the instalment module's own; the other
    // windows have their stand-ins until their subsystems register them.
    RegistraCaricatoreScadenzeOrdF();
    RegistraFinestreProvvisorieOrdF();
    RegistraEditorDocumento(QStringLiteral("ORDF"), [](TRichiestaDocumento& r) {
        // The factory makes the form for the requesting owner and context. The second function can
        // use a static_cast because the editor it receives is the TOrdFForm made by that factory.
        MostraDocumentoDaStorico(
            r, [&r] { return std::make_unique<TOrdFForm>(r.Proprietario, r.SlotContesto); },
            [](TEditorDocumento& f) -> TFrameListaDocumento& { return *static_cast<TOrdFForm&>(f).FrameOrdFEdit1_1; });
    });
}

} // namespace warf
