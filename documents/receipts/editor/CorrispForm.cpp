/*
 * Builds the receipt window on top of the shared document editor. A descriptor tells the base
 * class which tables, parameters and messages to use, and the overrides supply the list's SQL, the
 * search criteria, the header and the rows. The constructor creates the list page at once and
 * registers builders for the other pages, then reads the settings, connects the buttons and opens
 * the list. The pages share the form's list query and data module. Code that must not cause a page
 * to be built first checks whether it exists.
 */
#include "documents/receipts/editor/CorrispForm.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/editor/ProvvisorieDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispWebForm.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "documents/receipts/editor/OpenAPICorrisp.h"
#include "documents/receipts/editor/RipetizioniCorrisp.h"
#include "documents/receipts/fiscale/ScontrinoCorrisp.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/list/FrameCorrispRicerche.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Collects what distinguishes receipts from the other documents handled by the base editor. The
// "CORR" line type is also the key under which RegistraEditorCorrisp registers this editor, so the
// two have to change together.
TDescrittoreDocumento descrittore()
{
    TDescrittoreDocumento d;
    d.TipoLinea = QStringLiteral("CORR");
    d.TabellaTestata = QStringLiteral("CORRISP");
    d.TabellaRighe = QStringLiteral("RCORRISP");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    d.Titolo = QStringLiteral("Gestione Corrispettivi");
    d.SchedaTestata = QStringLiteral("CORR");
    d.ParametroUltimaLinea = QStringLiteral("UltimaLineaCorrisp");
    d.MessaggioLineaNonValida = QStringLiteral("Linea Corrispettivi impostata non valida");
    d.MotivoMovimentato = QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO");
    // Receipts are never invoiced, and have no pages after the search page.
    d.PagineAggiuntive = {};
    d.SituazioneFinestra = SituazioneFinestraCorrisp;
    d.SituazioneLista = SituazioneListaCorrisp;
    return d;
}

// A setting is on only when it is exactly "1" once outer blanks are removed: " 1 " gives true,
// while an empty text, "0" or "01" gives false.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

void nonDisponibile() { Informazione(TestoFinestraNonDisponibile()); }

} // namespace

// The descriptor is built at the first call and kept until the program ends, so the reference
// given to the base constructor stays valid for every window opened.
const TDescrittoreDocumento& DescrittoreCorrisp()
{
    static const TDescrittoreDocumento d = descrittore();
    return d;
}

// ---------------------------------------------------------------- construction

TCorrispForm::TCorrispForm(QWidget* owner, TTabXForm** slotContesto)
    : TEditorDocumento(DescrittoreCorrisp(), slotContesto, owner)
{
    setObjectName(QStringLiteral("CorrispForm"));
    NoteBook->setObjectName(QStringLiteral("NoteBookCorrisp"));
    NoteBookEdit->setObjectName(QStringLiteral("NoteBookCorrispEdit"));
    TabSet->setObjectName(QStringLiteral("TabSetCorrisp"));
    GridLista->setObjectName(QStringLiteral("GridCorrisp"));
    resize(1288, 666);
    // Filled before Inizializzazione, which passes the address of this member to the web receipt
    // form. creaFrame also has to come first, because Inizializzazione uses the list frame and the
    // AggiungiOmaggio action straight away.
    cellaModulo_ = ModuloDocumenti();
    creaFrame();
    Inizializzazione();
}

// The helpers are removed in the destructor body, while the form's own members still exist; C++
// destroys those only after the body has finished.
TCorrispForm::~TCorrispForm() { EliminaAiutanti(*this); }

void TCorrispForm::creaFrame()
{
    FrameCorrispEdit1_1 = new TFrameCorrispEdit1(this);
    FrameCorrispEdit1_1->setObjectName(QStringLiteral("FrameCorrispEdit1_1"));
    LayoutConsultazione->addWidget(FrameCorrispEdit1_1);
    // The header and search pages are made when first needed.
    CostruzioneDifferita(PaginaTestata, [this] { creaTestata(); });
    // A deferred frame pointer and its page lead to the same builder: needing the frame builds the
    // page, and creaTestata then stores the real frame in the pointer.
    FrameCorrispEdit2_1.Differisci([this] { CostruisciPagina(PaginaTestata); });
    CostruzioneDifferita(PaginaRicerche, [this] { creaRicerche(); });
    FrameCorrispRicerche1.Differisci([this] { CostruisciPagina(PaginaRicerche); });
    CostruzioneDifferita(PaginaTesto, [this] { creaTesto(); });
    // Both rows frames live on one page, so whichever is needed first builds the page and
    // creaTesto fills both pointers.
    FrameCorrispTestoEdit1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    FrameCorrispTestoButton1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    // The rows grid's pop-up; "Libera codice articolo" is also F4 in the grid.
    PopupTesto = new QMenu(PaginaNotebook(PaginaTesto));
    PopupTesto->setObjectName(QStringLiteral("PopupTesto"));
    TestoLibero = PopupTesto->addAction(QStringLiteral("Testo libero"));
    AggiungiOmaggio = PopupTesto->addAction(QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"));
    LiberaCodiceArticolo = PopupTesto->addAction(QStringLiteral("Libera codice articolo"));
    LiberaCodiceArticolo->setShortcut(QKeySequence(Qt::Key_F4));
    CollegaPopupTesto(PopupTesto);
}

void TCorrispForm::creaTesto()
{
    // Each frame is stored in its member as soon as it is created, so that collegaTesto and
    // passiChiusuraCorrisp, called further down, run with both pointers already set.
    auto* e = new TFrameCorrispTestoEdit(this);
    FrameCorrispTestoEdit1 = e;
    e->setObjectName(QStringLiteral("FrameCorrispTestoEdit1"));
    LayoutTestoSopra->addWidget(e);
    auto* b = new TFrameCorrispTestoButton(this);
    FrameCorrispTestoButton1 = b;
    b->setObjectName(QStringLiteral("FrameCorrispTestoButton1"));
    LayoutTestoSotto->addWidget(b);
    collegaTesto();
    passiChiusuraCorrisp();
    // The rows frame on the context's archive and main transaction.
    e->ModuloDocumenti = ModuloDocumenti();
    // The frame needs its data module before this call, and the grid takes the model only after
    // the frame has been initialised on the database, the transaction and the form's state.
    e->Inizializza(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Stato);
    GridTesto->setModel(e->ModelloGriglia());
    // The row being left is completed first, whoever moves the rows.
    e->Righe().beforeScroll = [this](plat::Dataset& d) {
        // Moves made while scorrendoRighe_ is set or while the dataset's controls are disabled
        // skip the completion, so a loop that disables the controls can walk the rows without
        // running it for each one.
        if (scorrendoRighe_ || d.controlsDisabled()) return;
        plat::runGuarded([this] { TableTestoBeforeScroll(); }, this);
    };
    // The bar as the page change would have left it.
    const bool testo = NoteBook->currentIndex() == PaginaTesto;
    // PaginaCambiata returns early while the rows page is not built, so a page built afterwards
    // has to set its own bar here. If it is built while another page is showing, testo is false
    // and the bar starts disabled.
    b->AbilitaControlli(testo);
    // Despite the method's name, the argument is true when the rows may change. With
    // EditazioneDisabilitata false and TestoSolaLettura() true it is false, and the bar is
    // restricted.
    if (testo) b->ControlliSolaLettura(!EditazioneDisabilitata && !TestoSolaLettura());
}

void TCorrispForm::creaTestata()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* t = new TFrameCorrispEdit2(this);
    FrameCorrispEdit2_1 = t;
    t->setObjectName(QStringLiteral("FrameCorrispEdit2_1"));
    LayoutInserimento->addWidget(t);
    t->SlotContesto = dm->SlotContesto;
    t->ModuloDocumenti = dm;
    t->QueryCorrisp = &QueryLista;
    // The flag is copied once, before Inizializza, so Inizializzazione must have read the setting
    // before the header page is built.
    t->GestioneVeicoli = GestioneVeicoli;
    t->Inizializza();
    using Comando = void (TCorrispForm::*)();
    // The first entry spells out the pair type so that the others can be plain braces. The
    // init-capture c = c gives each lambda its own copy of the member pointer, which it needs
    // because the list is gone after the loop. A null button is skipped.
    for (const auto& [b, c] :
         {std::pair<QPushButton*, Comando>{t->ButtonMemorizza, &TCorrispForm::FrameCorrispEdit2_1ButtonMemorizzaClick},
          {t->ButtonAnnulla, &TCorrispForm::FrameCorrispEdit2_1ButtonAnnullaClick},
          {t->ButtonTesto, &TCorrispForm::FrameCorrispEdit2_1ButtonTestoClick},
          {t->ButtonCodiceIntestatarioFattura, &TCorrispForm::FrameCorrispEdit2_1ButtonCodiceIntestatarioFatturaClick}})
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c = c] { (this->*c)(); }, this));
}

void TCorrispForm::creaRicerche()
{
    auto* r = new TFrameCorrispRicerche(this);
    FrameCorrispRicerche1 = r;
    r->setObjectName(QStringLiteral("FrameCorrispRicerche1"));
    r->SlotContesto = ModuloDocumenti()->SlotContesto;
    // The search page receives the address of the form's own query, so it works on the same list
    // that the list page shows.
    r->QueryLista = &QueryLista;
    r->Inizializza();
    CollegaFrameRicerche(*r);
}

void TCorrispForm::Inizializzazione()
{
    CaricaIcona();
    ImpostaTitolo(Descrittore.Titolo);
    EditazioneDisabilitata = false;
    SalvaUltimaLinea = true;
    // Frames, each on the context, the data module and the receipt list.
    TFrameCorrispEdit1* l = FrameCorrispEdit1_1;
    PreparaFrameLista(*l);
    // The company settings of the opening, the list frame's among them, in
    // one reading: the frame takes its own from it until the opening ends.
    QStringList nomi = TFrameCorrispEdit1::Impostazioni();
    for (const char* n : {"NCopieCorr", "AbilitaGestioneVeicoli", "CodiceArticoloOmaggio", "CodiceIVAOmaggio"})
        nomi << QString::fromLatin1(n);
    // This object has to stay in scope to the end of the method: the list frame's Inizializza runs
    // during its lifetime, and the last line still reads the gift codes from it. The names read
    // through tabx below are all among those added to nomi.
    const TFrameListaDocumento::TImpostazioniApertura tabx(*l, nomi);
    // The copies of the receipt print, handed on in the call parameters.
    CopiaInParametriChiamata(QStringLiteral("NCopieCorr"));
    GestioneVeicoli = acceso(tabx("AbilitaGestioneVeicoli"));
    // Set before l->Inizializza(), so the frame already knows whether vehicles are handled when it
    // sets itself up.
    l->GestioneVeicoli = GestioneVeicoli;
    CorrispWeb = std::make_unique<TCorrispWebForm>(nullptr, &cellaModulo_);
    collegaPulsanti();

    // The list frame selects the user's last receipt line and opens the
    // list on it; a line that is not valid falls back to the first entry.
    l->Inizializza();
    VerificaLineaIniziale(*l);
    ApriLista();

    // Adding a gift row needs both the article and its VAT code; with only one of them configured
    // the menu entry stays disabled.
    AggiungiOmaggio->setEnabled(!tabx("CodiceArticoloOmaggio").isEmpty() && !tabx("CodiceIVAOmaggio").isEmpty());
}

void TCorrispForm::collegaPulsanti()
{
    TFrameCorrispEdit1* l = FrameCorrispEdit1_1;
    // What writes stays disabled for a read-only user, whatever the list's
    // state enables.
    ComandiScrittura({l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonScaricaMagazzino, l->ButtonRiceviWeb,
                      l->ButtonDatiTrasporto, l->ButtonCodiceIntestatarioFattura, l->ButtonScontrino,
                      l->ButtonRipetizioni, l->ButtonProduzione});
    using Comando = void (TCorrispForm::*)();
    // Connects a button to a member command through the guard, and ignores a null button. Commands
    // that are free functions taking the form do not fit this signature and are connected
    // separately below.
    auto collega = [this](QPushButton* b, Comando c) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    };
    collega(l->ButtonNuovo, &TCorrispForm::FrameCorrispEdit1_1ButtonNuovoClick);
    collega(l->ButtonEdit, &TCorrispForm::FrameCorrispEdit1_1ButtonEditClick);
    collega(l->ButtonElimina, &TCorrispForm::FrameCorrispEdit1_1ButtonEliminaClick);
    collega(l->ButtonTesto, &TCorrispForm::FrameCorrispEdit1_1ButtonTestoClick);
    collega(l->ButtonDatiTrasporto, &TCorrispForm::FrameCorrispEdit1_1ButtonDatiTrasportoClick);
    collega(l->ButtonCodiceIntestatarioFattura, &TCorrispForm::FrameCorrispEdit1_1ButtonCodiceIntestatarioFatturaClick);
    collega(l->ButtonAllegati, &TCorrispForm::FrameCorrispEdit1_1ButtonAllegatiClick);
    collega(l->ButtonStampa, &TCorrispForm::FrameCorrispEdit1_1ButtonStampaClick);
    collega(l->ButtonVisualizza, &TCorrispForm::FrameCorrispEdit1_1ButtonVisualizzaClick);
    collega(l->ButtonAggiorna, &TCorrispForm::FrameCorrispEdit1_1ButtonAggiornaClick);
    collega(l->ButtonRiceviWeb, &TCorrispForm::FrameCorrispEdit1_1ButtonRiceviWebClick);
    connect(l->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraPagina(PaginaRicerche); });
    connect(l->ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    collega(l->ButtonScaricaMagazzino, &TCorrispForm::FrameCorrispEdit1_1ButtonScaricaMagazzinoClick);
    collega(l->ButtonProduzione, &TCorrispForm::FrameCorrispEdit1_1ButtonProduzioneClick);
    // "Status" beside the electronic status has no command of its own:
    // it says so.
    connect(l->ButtonStatus, &QPushButton::clicked, this, nonDisponibile);
    CollegaAggStatusScontr(*this);
    connect(l->ButtonRipetizioni, &QPushButton::clicked, this,
            plat::guarded([this] { FrameCorrispEdit1_1ButtonRipetizioniClick(*this); }, this));
    connect(l->ButtonScontrino, &QPushButton::clicked, this,
            plat::guarded([this] { FrameCorrispEdit1_1ButtonScontrinoClick(*this); }, this));
}

// ---------------------------------------------------------------- skeleton steps

void TCorrispForm::ComponiSqlLista(QStringList& sql, ParametriSql& parametri)
{
    FrameCorrispEdit1_1->SQLSelectColonne(sql, parametri);
}

QString TCorrispForm::CriteriRicerca(QStringList& sql, ParametriSql& parametri)
{
    // Going through the deferred pointer means that the search page is built here if it does not
    // exist yet.
    return FrameCorrispRicerche1->AggiungiSQLCriteriDiRicerca(sql, parametri);
}

void TCorrispForm::AnnullaCriteriRicerca()
{
    // Costruito() returns the frame only if it has been built. A search page never opened holds no
    // criteria to clear, so it is not created just for that.
    if (TFrameCorrispRicerche* r = FrameCorrispRicerche1.Costruito()) r->AnnullaCriteriDiRicerca();
}

void TCorrispForm::RendiVisibile(const QString& id)
{
    if (SelezioneAttiva()) FrameCorrispRicerche1->PresenzaInGriglia(id);
}

void TCorrispForm::DopoAperturaLista() { FrameCorrispEdit1_1->FormattaVisualizzazioneCampi(); }

void TCorrispForm::PaginaCambiata(int pagina)
{
    FrameCorrispEdit1_1->AbilitaControlli(pagina == PaginaLista);
    if (TFrameCorrispRicerche* r = FrameCorrispRicerche1.Costruito()) r->AbilitaControlli(pagina == PaginaRicerche);
    // Without this check, the two calls below would build the rows page at any page change, even
    // when moving between the list and the header.
    if (!PaginaCostruita(PaginaTesto)) return;
    FrameCorrispTestoButton1->AbilitaControlli(pagina == PaginaTesto);
    FrameCorrispTestoEdit1->AbilitaControlli(pagina == PaginaTesto);
    // Rows that may not change (stock unloaded, another user's lock, a
    // read-only profile) leave only the bar's Chiudi usable.
    if (pagina == PaginaTesto)
        FrameCorrispTestoButton1->ControlliSolaLettura(!EditazioneDisabilitata && !TestoSolaLettura());
}

bool TCorrispForm::TastoEditor(QKeyEvent* e)
{
    // Only a plain F4 in the focused rows grid is taken; Shift+F4, or F4 on another page, returns
    // false and is left to other handling. ifBuilt() is tested before hasFocus() so that a key
    // press does not create the grid.
    if (e->key() != Qt::Key_F4 || e->modifiers() != Qt::NoModifier || !GridTesto.ifBuilt() || !GridTesto->hasFocus() ||
        NoteBook->currentIndex() != PaginaTesto)
        return false;
    LiberaCodiceArticolo->trigger();
    return true;
}

QString TCorrispForm::LineaCorrente() const
{
    return ModuloDocumenti() ? ModuloDocumenti()->UltimaLineaCorrisp : QString();
}

TTestataEditor* TCorrispForm::Testata() { return FrameCorrispEdit2_1; }

TRigheEditor* TCorrispForm::Righe() { return FrameCorrispTestoEdit1; }

void TCorrispForm::DisabilitaEditazione()
{
    // The flag outlasts this call: creaTesto and PaginaCambiata read it, so a rows page built
    // later is restricted as well.
    EditazioneDisabilitata = true;
    TestoLibero->setEnabled(false);
    AggiungiOmaggio->setEnabled(false);
    FrameCorrispEdit1_1->DisabilitaEditazione();
}

// ---------------------------------------------------------------- the article history's entry

void RegistraEditorCorrisp()
{
    // The cast to TCorrispForm is valid because the first lambda creates exactly that type. That
    // lambda captures the request by reference, so it must run before this callback returns.
    RegistraEditorDocumento(QStringLiteral("CORR"), [](TRichiestaDocumento& r) {
        MostraDocumentoDaStorico(
            r, [&r] { return std::make_unique<TCorrispForm>(r.Proprietario, r.SlotContesto); },
            [](TEditorDocumento& f) -> TFrameListaDocumento& { return *static_cast<TCorrispForm&>(f).FrameCorrispEdit1_1; });
    });
}

} // namespace warf
