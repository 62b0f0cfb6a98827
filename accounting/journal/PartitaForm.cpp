#include "accounting/journal/PartitaForm.h"

#include "framework/context/DirittiUtente.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "accounting/contab/DMContabF.h"
#include "accounting/data/SchemaContabilita.h"
#include "accounting/journal/DialoghiContab.h"
#include "accounting/journal/FramePartitaRicerche.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaEdit2Frame.h"
#include "accounting/ledger/FramePartitari.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Connessione.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/differiti/OrdineTab.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

constexpr int kLarghezzaDettaglio = 647;
constexpr int kAltezzaRicerche = 217;
constexpr int kSituazioneFinestra = 1;
constexpr int kSituazioneGriglia = 2;

// The instalment tables a collection or a payment marks as paid and
// posted, by the person of the registration.
struct TScadenzarioPersona {
    const char* colonnaPersona;
    const char* tabella;
};
constexpr TScadenzarioPersona kScadenzari[] = {{"CODICECLIENTE", "SCADCLI"}, {"CODICEFORNITORE", "SCADFOR"}};

// The ledger page "Partitari". Its frame sets the window's least size and
// the width "Grid ON" gives back (the registrations page asks for less), so
// it counts from the opening; made, it is a tenth of the opening. What it
// asks for, least and preferred, is its frame's as the frame is made (no
// ledger shown yet), and depends only on the font, style, resolution and
// style sheet it is laid out in: the first opening of the program in each
// makes the frame and keeps its measure, and a later opening gives the page
// that measure, without the frame, until the frame is first needed
// (TPartitaForm::PaginaPartitario) or the font or style change.
class PaginaLedger : public QWidget {
public:
    struct Misura {
        QSize Minima, Preferita;
    };

    using QWidget::QWidget;

    // What the page is measured under.
    QString ChiaveMisura() const
    {
        return font().key() + QLatin1Char('\x1f') + QFontDatabase::systemFont(QFontDatabase::FixedFont).key() +
               QLatin1Char('\x1f') + QString::number(quintptr(style())) + QLatin1Char('\x1f') +
               QString::number(logicalDpiY()) + QLatin1Char('\x1f') + QString::number(qHash(qApp->styleSheet()));
    }
    // The measure an earlier opening kept under the page's key.
    std::optional<Misura> MisuraNota() const
    {
        const auto it = misure().constFind(ChiaveMisura());
        if (it == misure().constEnd()) return std::nullopt;
        return *it;
    }
    // The frame is in the page: its measure is kept for the openings after.
    // A page whose height follows its width is not kept (a fixed measure
    // would not stand for it).
    void MisuraFatta()
    {
        segnaposto_.reset();
        updateGeometry();
        if (hasHeightForWidth()) return;
        if (misure().size() > 64) misure().clear();
        misure().insert(ChiaveMisura(), Misura{minimumSizeHint(), sizeHint()});
    }
    // Until the frame comes, the page asks for `m`; a change of font or
    // style calls `costruisci` (the frame is made, and measures itself).
    void Segnaposto(const Misura& m, std::function<void()> costruisci)
    {
        segnaposto_ = m;
        costruisci_ = std::move(costruisci);
        updateGeometry();
    }

    QSize sizeHint() const override { return segnaposto_ ? segnaposto_->Preferita : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return segnaposto_ ? segnaposto_->Minima : QWidget::minimumSizeHint(); }

protected:
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (segnaposto_ && costruisci_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange))
            plat::runGuarded(costruisci_, this);
    }

private:
    static QHash<QString, Misura>& misure()
    {
        static QHash<QString, Misura> m;
        return m;
    }
    std::optional<Misura> segnaposto_;
    std::function<void()> costruisci_;
};

// Adds `pagina` to `pila`. The first page a stack gets is shown at once;
// shown while the window is still hidden, its layout would be computed then
// at a size of its own, and again when the window shows at its real size:
// the page's layout waits for the window's first show.
void aggiungiPagina(QStackedWidget* pila, QWidget* pagina)
{
    QLayout* l = pagina->layout();
    const bool differito = l && l->isEnabled() && !pila->window()->isVisible();
    if (differito) l->setEnabled(false);
    pila->addWidget(pagina);
    if (differito) l->setEnabled(true);
}

// The items of the tools menu, in their order: the holder of each, its name
// and text, its key (shown in the menu; the window acts on the key's
// release, tastoRilasciato) and its command (none: the item does nothing).
struct VoceStrumenti {
    plat::Lazy<QAction> TPartitaForm::*azione;
    const char *nome, *testo;
    int tasto;
    void (TPartitaForm::*comando)();
};
constexpr VoceStrumenti kVociStrumenti[] = {
    {&TPartitaForm::Nuovaregistrazioneinsoluto1, "Nuovaregistrazioneinsoluto1", "Registrazione insoluti", 0,
     &TPartitaForm::Nuovaregistrazioneinsoluto1Click},
    {&TPartitaForm::Gestioneacconticlienti1, "Gestioneacconticlienti1", "Gestione acconti clienti", 0, nullptr},
    {&TPartitaForm::Gestioneaccontifornitori1, "Gestioneaccontifornitori1", "Gestione acconti fornitori", 0, nullptr},
    {&TPartitaForm::Mostrapartitari1, "Mostrapartitari1", "Partitario generico", Qt::Key_F10, nullptr},
    {&TPartitaForm::Ricerche1, "Ricerche1", "Ricerche", 0, nullptr},
    {&TPartitaForm::RipartizioneProRata1, "RipartizioneProRata1", "Ripartizione Pro Rata", 0, nullptr},
    {&TPartitaForm::Pagamentofornitore1, "Pagamentofornitore1", "Pagamento fornitore", Qt::Key_F11,
     &TPartitaForm::Pagamentofornitore1Click},
    {&TPartitaForm::Incassocliente1, "Incassocliente1", "Incasso cliente", Qt::Key_F12,
     &TPartitaForm::Incassocliente1Click},
    {&TPartitaForm::Reversecharge1, "Reversecharge1", "Reverse charge", 0, &TPartitaForm::Reversecharge1Click},
    {&TPartitaForm::Infospesometro1, "Infospesometro1", "Info spesometro", 0, nullptr},
    {&TPartitaForm::FatturefornitoreINTRA1, "FatturefornitoreINTRA1", "Fatture fornitore INTRA", 0,
     &TPartitaForm::FatturefornitoreINTRA1Click},
    {&TPartitaForm::Girobolladoganale1, "Girobolladoganale1", "Giro bolla doganale", 0,
     &TPartitaForm::Girobolladoganale1Click},
};

} // namespace

// ---------------------------------------------------------------- creation

TPartitaForm::TPartitaForm(QWidget* owner, TTabXForm** tabX)
    : plat::Form(owner), TabX(tabX)
{
    moduloProprio_ = new TDataModuleContabF(tabX);
    ModuloContabile = &moduloProprio_;
    PossiedeModuloContabile = true;
    leggiAllApertura();
    costruisci();
    Inizializzazione();
}

TPartitaForm::TPartitaForm(QWidget* owner, TDataModuleContabF** moduloContabile)
    : plat::Form(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX)
{
    PossiedeModuloContabile = false;
    leggiAllApertura();
    costruisci();
    Inizializzazione();
}

TPartitaForm::~TPartitaForm()
{
    qApp->removeEventFilter(this);
    QueryPNota.beforeClose = nullptr;
    QueryPNota.close();
    // The frame's movement queries read on the window's list transaction.
    FramePartitaEdit1_1->QueryMovimenti1.close();
    FramePartitaEdit1_1->QueryMovimenti2.close();
    // The pages go while the module they use is still there.
    delete FramePartitario.ifBuilt();
    FramePartitario = nullptr;
    liberaModulo();
}

void TPartitaForm::liberaModulo()
{
    if (!PossiedeModuloContabile || !moduloProprio_) return;
    for (QTimer* t : {&FramePartitaEdit1_1->TimerCodiceInterno, &FramePartitaEdit1_1->TimerCausale,
                      &FramePartitaEdit1_1->TimerPersona, &FramePartitaEdit1_1->TimerPagamento,
                      &FramePartitaEdit1_1->TimerDivisa})
        t->stop();
    delete moduloProprio_;
    moduloProprio_ = nullptr;
}

void TPartitaForm::costruisci()
{
    resize(1280, 760);
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(2, 2, 2, 2);
    NotebookPartita = new QStackedWidget(this);
    NotebookPartita->setObjectName(QStringLiteral("NotebookPartita"));
    radice->addWidget(NotebookPartita, 1);

    // ---- page 0: detail on the left, registrations or ledger on the right
    auto* pagina1 = new QWidget(NotebookPartita);
    pagina1->setObjectName(QStringLiteral("Pagina1"));
    auto* h = new QHBoxLayout(pagina1);
    h->setContentsMargins(0, 0, 0, 0);
    Pagina1_NotebookEdit = new QStackedWidget(pagina1);
    Pagina1_NotebookEdit->setObjectName(QStringLiteral("Pagina1_NotebookEdit"));
    Pagina1_NotebookEdit->setFixedWidth(kLarghezzaDettaglio);
    FramePartitaEdit1_1 = new TPartitaEdit1Frame(Pagina1_NotebookEdit);
    aggiungiPagina(Pagina1_NotebookEdit, FramePartitaEdit1_1);  // "Consultazione"
    // "Inserimento" is added by PaginaInserimento when first needed.
    h->addWidget(Pagina1_NotebookEdit);
    Pagina1_NotebookGrid = new QStackedWidget(pagina1);
    Pagina1_NotebookGrid->setObjectName(QStringLiteral("Pagina1_NotebookGrid"));
    PaginaRegistrazioni = new QWidget(Pagina1_NotebookGrid);
    PaginaRegistrazioni->setObjectName(QStringLiteral("Registrazioni"));
    auto* vr = new QVBoxLayout(PaginaRegistrazioni);
    vr->setContentsMargins(0, 0, 0, 0);
    LabelRegistrazioni = new QLabel(QStringLiteral("Registrazioni:"), PaginaRegistrazioni);
    vr->addWidget(LabelRegistrazioni);
    areaGrigliaRegistrazioni_ = new QWidget(PaginaRegistrazioni);
    auto* ag = new QVBoxLayout(areaGrigliaRegistrazioni_);
    ag->setContentsMargins(0, 0, 0, 0);
    vr->addWidget(areaGrigliaRegistrazioni_, 1);
    PaginaPartitari = new PaginaLedger(Pagina1_NotebookGrid);
    PaginaPartitari->setObjectName(QStringLiteral("Partitari"));
    (new QVBoxLayout(PaginaPartitari))->setContentsMargins(0, 0, 0, 0);
    aggiungiPagina(Pagina1_NotebookGrid, PaginaRegistrazioni);
    Pagina1_NotebookGrid->addWidget(PaginaPartitari);
    h->addWidget(Pagina1_NotebookGrid, 1);
    aggiungiPagina(NotebookPartita, pagina1);

    // ---- page 1: the search frame above the list
    auto* ricerche = new QWidget(NotebookPartita);
    ricerche->setObjectName(QStringLiteral("Ricerche"));
    auto* vs = new QVBoxLayout(ricerche);
    vs->setContentsMargins(0, 0, 0, 0);
    // The search frame goes above the list area (PaginaRicerche).
    areaGrigliaRicerche_ = new QWidget(ricerche);
    auto* ar = new QVBoxLayout(areaGrigliaRicerche_);
    ar->setContentsMargins(0, 0, 0, 0);
    vs->addWidget(areaGrigliaRicerche_, 1);
    NotebookPartita->addWidget(ricerche);

    GridPNota = new TZynGrid(areaGrigliaRegistrazioni_);
    GridPNota->setObjectName(QStringLiteral("GridPNota"));
    GridPNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ag->addWidget(GridPNota);
    SourcePNota.setDataSet(&QueryPNota);

    PanelSelezione = CreaPannelloSelezione(this, EditSelezione, ButtonAnnullaSelez);
    radice->addWidget(PanelSelezione);

    preparaMenuStrumenti();
    FramePartitaEdit1_1->PanelTestata->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FramePartitaEdit1_1->PanelTestata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuPartita->popup(FramePartitaEdit1_1->PanelTestata->mapToGlobal(p)); });

    // ---- commands
    auto comando = [this](QAbstractButton* b, void (TPartitaForm::*f)()) { collegaComando(b, f); };
    TPartitaEdit1Frame* d = FramePartitaEdit1_1;
    comando(d->ButtonNuovo, &TPartitaForm::NuovoClick);
    comando(d->ButtonEdit, &TPartitaForm::EditClick);
    comando(d->ButtonElimina, &TPartitaForm::EliminaClick);
    comando(d->ButtonRicerche, &TPartitaForm::RicercheClick);
    comando(d->ButtonAggiorna, &TPartitaForm::AggiornaVisualizzazione);
    comando(d->ButtonGridOnOff, &TPartitaForm::GridOnOffClick);
    comando(d->ButtonScadenze, &TPartitaForm::FramePartitaEdit1_1ButtonScadenzeClick);
    comando(d->ButtonRitenuta, &TPartitaForm::FramePartitaEdit1_1ButtonRitenutaClick);
    comando(d->ButtonVisualizzaDoc, &TPartitaForm::FramePartitaEdit1_1ButtonVisualizzaDocClick);
    comando(d->ButtonTempCodiceInterno, &TPartitaForm::TempCodiceInternoClick);
    connect(d->ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    auto naviga = [this](QAbstractButton* b, void (plat::Dataset::*passo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, passo] {
            plat::runGuarded([this, passo] {
                plat::Dataset* n = DatasetNavigatore();
                if (n->active()) (n->*passo)();
            }, this);
        });
    };
    naviga(d->ButtonPrimo, &plat::Dataset::first);
    naviga(d->ButtonPrecedente, &plat::Dataset::prior);
    naviga(d->ButtonSuccessivo, &plat::Dataset::next);
    naviga(d->ButtonUltimo, &plat::Dataset::last);
    connect(d->ButtonMovimenti1_Partitario, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { PaginaPartitario().PartitarioCorrente(); }, this); });
    connect(d->ButtonMovimenti1_PartitarioGen, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { PaginaPartitario().PartitarioGenerale(); }, this); });
    comando(ButtonAnnullaSelez, &TPartitaForm::AnnullaSelezClick);

    GridPNota->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
}

void TPartitaForm::collegaComando(QAbstractButton* b, void (TPartitaForm::*f)())
{
    connect(b, &QAbstractButton::clicked, this, [this, f] { plat::runGuarded([this, f] { (this->*f)(); }, this); });
}

// The insert and edit page, the search frame and the ledger page are made
// the first time they are needed: most openings only consult the list.
TPartitaEdit2Frame& TPartitaForm::PaginaInserimento()
{
    if (!FramePartitaEdit2_1) {
        auto* e = new TPartitaEdit2Frame(Pagina1_NotebookEdit);
        Pagina1_NotebookEdit->addWidget(e);  // "Inserimento"
        collegaComando(e->ButtonMemorizza, &TPartitaForm::MemorizzaClick);
        collegaComando(e->ButtonAnnulla, &TPartitaForm::AnnullaClick);
        e->TabX = TabX;
        e->ModuloContabile = ModuloContabile;
        e->SourcePNota = &SourcePNota;
        e->Inizializza();
        e->AbilitaControlli(false);
        FramePartitaEdit2_1 = e;
    }
    return *FramePartitaEdit2_1;
}

TFramePartitaRicerche& TPartitaForm::PaginaRicerche()
{
    if (!FramePartitaRicerche1) {
        QWidget* pagina = areaGrigliaRicerche_->parentWidget();
        auto* r = new TFramePartitaRicerche(pagina);
        r->setFixedHeight(kAltezzaRicerche);
        static_cast<QBoxLayout*>(pagina->layout())->insertWidget(0, r);
        collegaComando(r->ButtonAttivaSel, &TPartitaForm::AttivaSelezClick);
        collegaComando(r->ButtonAnnullaSel, &TPartitaForm::AnnullaSelezClick);
        collegaComando(r->ButtonRitorna, &TPartitaForm::RitornaClick);
        collegaComando(r->ButtonChiudi, &TPartitaForm::ChiudiRicercheClick);
        r->TabX = TabX;
        r->ModuloContabile = ModuloContabile;
        r->SettaSorgente(&SourcePNota);
        r->Inizializza();
        r->AbilitaControlli(NotebookPartita->currentIndex() == 1);
        FramePartitaRicerche1 = r;
    }
    return *FramePartitaRicerche1;
}

TPaginaPartitario& TPartitaForm::PaginaPartitario() { return *FramePartitario; }

// The tools menu opens only on the header's context menu or through its
// items: it is made, with all its items, the first time the menu or one of
// them is reached.
void TPartitaForm::preparaMenuStrumenti()
{
    PopupMenuPartita.setBuild([this] { return costruisciMenuStrumenti(); });
    for (const VoceStrumenti& v : kVociStrumenti)
        (this->*v.azione).setBuild([this, a = v.azione]() -> QAction* {
            PopupMenuPartita.get();
            return (this->*a).ifBuilt();
        });
}

QMenu* TPartitaForm::costruisciMenuStrumenti()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuPartita"));
    for (const VoceStrumenti& v : kVociStrumenti) {
        QAction* a = menu->addAction(QString::fromUtf8(v.testo));
        a->setObjectName(QLatin1String(v.nome));
        if (v.tasto) {
            a->setShortcut(QKeySequence(v.tasto));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        this->*v.azione = a;
        if (v.comando)
            connect(a, &QAction::triggered, this,
                    [this, c = v.comando] { plat::runGuarded([this, c] { (this->*c)(); }, this); });
    }
    return menu;
}

void TPartitaForm::preparaPaginaPartitario()
{
    // Made later than the opening, the frame's controls still come on the
    // Tab key where the opening put them: after what the window had made
    // by then (ancoraTab_).
    auto ultimoPrima = std::make_shared<QPointer<QWidget>>();
    FramePartitario.setBuild(
        [this, ultimoPrima] {
            *ultimoPrima = previousInFocusChain();
            auto* p = new TFramePartitari(PaginaPartitari);
            p->ApriStampa = DialogoStampaPartitario(this, ModuloContabile);
            PaginaPartitari->layout()->addWidget(p);
            return p;
        },
        [this, ultimoPrima](TPaginaPartitario& p) {
            p.Inizializza(*this, dataInizioPartitario_);
            if (ancoraTab_ && *ultimoPrima && ancoraTab_ != ultimoPrima->data())
                RiordinaTabDopo(ancoraTab_, PaginaPartitari, *ultimoPrima);
            static_cast<PaginaLedger*>(PaginaPartitari)->MisuraFatta();
        });
    FramePartitario.buildWhenShown(PaginaPartitari);
}

// What the opening reads of the user and the company, one read after the
// other (and after the accounting module's own) before the window makes its
// controls.
void TPartitaForm::leggiAllApertura()
{
    TTabXForm& ctx = Contesto();
    diritti_ = DirittiUtente(&ctx);
    // The ledger page's start date, read now for the page made later; on
    // the archive's shared read transaction: the opening leaves the
    // context's main transaction as it found it.
    plat::runGuarded(
        [&] {
            const QString nome = QStringLiteral("DataInizioPartitarioDefault");
            dataInizioPartitario_ = ctx.ValoriTabX({nome}, ctx.IBDatabase1.readTransaction()).at(nome);
        },
        this);
}

void TPartitaForm::Inizializzazione()
{
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO"));
    TTabXForm& ctx = Contesto();
    setCaption(QStringLiteral("Gestione partita doppia - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);

    // A read-only profile consults: the write commands are off.
    FramePartitaEdit1_1->SolaLettura = diritti_.SolaLettura();
    if (diritti_.SolaLettura())
        for (QPushButton* b : {FramePartitaEdit1_1->ButtonNuovo, FramePartitaEdit1_1->ButtonEdit,
                               FramePartitaEdit1_1->ButtonElimina})
            b->setEnabled(false);
    // One snapshot for the list and the detail's movements, read-only: the
    // window writes on the main transaction, and a read-write transaction's
    // start writes the archive's header page (at once where writes are
    // forced) at every opening and refresh.
    TransazioneLista.setDatabase(&ctx.IBDatabase1);
    TransazioneLista.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait"),
                                          QStringLiteral("isc_tpb_read")};
    QueryPNota.setDatabase(&ctx.IBDatabase1);
    QueryPNota.setTransaction(&TransazioneLista);
    QueryPNota.beforeOpen = [this](plat::Dataset&) {
        if (!ricercaGriglia_) preparaLista();
    };
    QueryPNota.beforeClose = [this](plat::Dataset&) {
        if (!ricercaGriglia_ && QueryPNota.active()) GridPNota->SalvaAspettoGriglia();
    };
    QueryPNota.afterOpen = [this](plat::Dataset& ds) {
        for (const char* c : {"IMPORTO", "IMPONIBILE", "CAMBIO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->displayText = [](const plat::Value& v) {
                    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
                };
        attendeDisegno_ = true;
        GridPNota->viewport()->update();
    };
    GridPNota->CodiceProgetto = Modulo().CodiceProgetto;
    GridPNota->Utente = ctx.GetNumUser();
    GridPNota->SetSituazione(kSituazioneGriglia);
    GridPNota->NomeTabella = QStringLiteral("PNOTA");
    // The list is ordered on the registration's key as the schema declares
    // it (no catalogue look-up at each opening).
    GridPNota->ChiavePrimariaNota(QStringLiteral("PNOTA"), ChiaveDichiarata(DichiaraSchemaContabilita, QStringLiteral("PNOTA")));
    GridPNota->TabellaPiccola = true;
    GridPNota->DirectoryBin = ctx.GetV(QStringLiteral("BinDir"));
    GridPNota->Ditta = ctx.Ditta;
    GridPNota->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    GridPNota->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    GridPNota->SetSorgenteDati(&QueryPNota);

    FramePartitaEdit1_1->TabX = TabX;
    FramePartitaEdit1_1->ModuloContabile = ModuloContabile;
    FramePartitaEdit1_1->SettaSorgente(&SourcePNota);
    FramePartitaEdit1_1->Inizializza();
    // The movements are read in the list's snapshot.
    FramePartitaEdit1_1->QueryMovimenti1.setTransaction(&TransazioneLista);
    FramePartitaEdit1_1->QueryMovimenti2.setTransaction(&TransazioneLista);

    // The ledger page waits until it is needed, standing in the window with
    // the measure an earlier opening kept; with none kept yet it is made now
    // (its frame sets the window's least width) and its measure kept.
    ancoraTab_ = previousInFocusChain();
    preparaPaginaPartitario();
    auto* pagina = static_cast<PaginaLedger*>(PaginaPartitari);
    if (const auto m = pagina->MisuraNota())
        pagina->Segnaposto(*m, [this] { PaginaPartitario(); });
    else
        PaginaPartitario();

    SettaPagina(0);
    SettaModalitaPagina1(mpRegistrazioni);
    SettaggioInterfaccia(miConsultazione);
    apriLista();

    UltimaDataRegistrazione = QDateTime::currentDateTime();
}

void TPartitaForm::beforeFirstShow()
{
    TTabXForm& ctx = Contesto();
    if (ctx.IBDatabase1.connected())
        CaricaPosizioneForm(this, ctx.GetNumUser(), kSituazioneFinestra, Modulo().CodiceProgetto, ctx.IBDatabase1);
}

// ---------------------------------------------------------------- list

void TPartitaForm::preparaLista()
{
    EditSelezione->clear();
    QString sql = QStringLiteral("SELECT\n  *\nFROM\n  PNOTA\nWHERE\n  CODICEINTERNO IS NOT NULL");
    TFrammentoSql f;
    if (SelezioneAttiva() && FramePartitaRicerche1) f = FramePartitaRicerche1->AggiungiSQLCriteriDiRicerca();
    if (!f.Testo.isEmpty()) sql += QLatin1Char('\n') + f.Testo;
    ImpostaIstruzione(QueryPNota, sql, f.Parametri);
    EditSelezione->setText(f.Riepilogo);
    GridPNota->SQLIniziale = sql.split(QLatin1Char('\n'));
    GridPNota->CaricaAspettoGriglia();
}

void TPartitaForm::apriLista()
{
    try {
        QueryPNota.close();
        QueryPNota.open();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), TestoErroreContabilita(e)));
    }
}

QString TPartitaForm::codiceCorrente()
{
    if (!QueryPNota.active() || QueryPNota.isEmpty()) return {};
    return QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asString();
}

void TPartitaForm::riapriLista(const QString& codice, int riga)
{
    RiapriListaAggiornata(QueryPNota, QStringLiteral("CODICEINTERNO"),
                          codice.isEmpty() ? QVariant() : QVariant(codice.toLongLong()), riga);
}

void TPartitaForm::AggiornaVisualizzazione() { riapriLista(codiceCorrente()); }

bool TPartitaForm::SelezioneAttiva() const { return !PanelSelezione->isHidden(); }

// ---------------------------------------------------------------- modes and pages

void TPartitaForm::SettaggioInterfaccia(int modo)
{
    ModoInterfaccia = modo;
    FramePartitaEdit1_1->AbilitaControlli(false);
    if (FramePartitaEdit2_1) FramePartitaEdit2_1->AbilitaControlli(false);
    if (modo == miConsultazione) {
        GridPNota->setEnabled(true);
        Pagina1_NotebookEdit->setCurrentIndex(0);
        FramePartitaEdit1_1->AbilitaControlli(true);
    } else {
        GridPNota->setEnabled(false);
        TPartitaEdit2Frame& e = PaginaInserimento();
        if (modo == miInserimento)
            e.SettaPerInserimento(CodiceInterno);
        else
            e.SettaPerEditazione();
        Pagina1_NotebookEdit->setCurrentIndex(1);
        e.AbilitaControlli(true);
        if (modo == miInserimento) e.setFocus();
    }
    GridPNota->viewport()->update();
}

void TPartitaForm::SettaPagina(int pagina)
{
    if (pagina == 1) PaginaRicerche();
    NotebookPartita->setCurrentIndex(pagina);
    FramePartitaEdit1_1->AbilitaControlli(false);
    if (FramePartitaRicerche1) FramePartitaRicerche1->AbilitaControlli(false);
    QWidget* area = pagina == 0 ? areaGrigliaRegistrazioni_ : areaGrigliaRicerche_;
    if (GridPNota->parentWidget() != area) {
        GridPNota->setParent(area);
        area->layout()->addWidget(GridPNota);
        GridPNota->show();
    }
    if (pagina == 0)
        FramePartitaEdit1_1->AbilitaControlli(true);
    else
        PaginaRicerche().AbilitaControlli(true);
}

void TPartitaForm::SettaModalitaPagina1(int modo)
{
    ModoPagina1 = modo;
    if (modo == mpPartitario) {
        PaginaPartitario().MostraSessione();
        Pagina1_NotebookGrid->setCurrentIndex(1);
    } else {
        Pagina1_NotebookGrid->setCurrentIndex(0);
        if (TPaginaPartitario* p = FramePartitario.ifBuilt()) p->ChiudiSessione();
    }
}

plat::Dataset* TPartitaForm::DatasetNavigatore()
{
    if (TPaginaPartitario* p = FramePartitario.ifBuilt(); ModoPagina1 == mpPartitario && p)
        if (plat::DataSource* s = p->SorgentePartitario())
            if (s->dataSet()) return s->dataSet();
    return &QueryPNota;
}

// ---------------------------------------------------------------- checks

bool TPartitaForm::BloccoData(const QDate& data) const
{
    return DataLimiteBlocco.isValid() && data.isValid() && data <= DataLimiteBlocco;
}

bool TPartitaForm::BloccoStampaGiornale(int modo, int n)
{
    switch (modo) {
    case 1: return n > 0 && n != 1000000;
    case 2: return n >= 1000000;
    case 3: return n > 0;
    default: return false;
    }
}

bool TPartitaForm::BloccoStampaGiornale(int n) const { return BloccoStampaGiornale(ModoBloccoGiornale, n); }

bool TPartitaForm::BloccaRegistrazione()
{
    CodiceInterno = codiceCorrente();
    const QString inUso = QStringLiteral(
        "Attenzione: la registrazione selezionata è in uso da parte di un altro utente o è già stata eliminata");
    if (!Modulo().CheckLockPNota(CodiceInterno, true)) {
        Avviso(inUso);
        return false;
    }
    // The lock takes a missing row for a free one: a registration another
    // user deleted meanwhile is refused here.
    TransazioneLettura tr(&Contesto().IBDatabase1);
    plat::Statement s(&Contesto().IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT 1 FROM PNOTA WHERE CODICEINTERNO = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), CodiceInterno.toLongLong());
    s.execQuery();
    if (s.eof()) {
        Modulo().CheckLockPNota(QString(), false);
        Avviso(inUso);
        return false;
    }
    return true;
}

void TPartitaForm::LeggiBlocchi()
{
    TTabXForm& ctx = Contesto();
    DataChiusura = Modulo().DataUltimaChiusura();
    DataLimiteBlocco = DataLimiteBloccoDitta(ctx);
    bool ok = false;
    ModoBloccoGiornale = ctx.ValoreTabX(QStringLiteral("BloccaReg"), false).trimmed().toInt(&ok);
    if (!ok) ModoBloccoGiornale = 0;
}

bool TPartitaForm::ControllaRegistrazione()
{
    if (!QueryPNota.active() || QueryPNota.isEmpty()) {
        Avviso(QStringLiteral("Nessuna registrazione selezionata"));
        return false;
    }
    if (!BloccaRegistrazione()) return false;
    // The blocks as they stand now: a closing or a blocking date set by
    // another user since the window opened holds at once.
    try {
        LeggiBlocchi();
    } catch (const std::exception& e) {
        Modulo().CheckLockPNota(QString(), false);
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dei blocchi della contabilità"),
                           TestoErroreContabilita(e)));
        return false;
    }
    auto rifiuta = [this](const QString& testo) {
        Modulo().CheckLockPNota(QString(), false);
        Avviso(testo);
        return false;
    };
    const QDate data = QueryPNota.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDate();
    if (BloccoData(data)) return rifiuta(TestoDataBlocco(DataLimiteBlocco));
    const plat::Field& riga = QueryPNota.fieldByName(QStringLiteral("NRIGABOLLATO"));
    if (BloccoStampaGiornale(riga.isNull() ? 0 : riga.asInteger()))
        return rifiuta(QStringLiteral("Attenzione: la registrazione risulta già stampata in definitava nel giornale"));
    if (DataChiusura.isValid() && data.isValid() && data <= DataChiusura)
        return rifiuta(QStringLiteral("Attenzione: la registrazione rientra nella chiusura effettuata il ") +
                       plat::dateToStr(DataChiusura));
    return true;
}

// ---------------------------------------------------------------- new, edit, save, cancel

void TPartitaForm::NuovoClick()
{
    if (!VerificaModifica(diritti_)) return;
    TTabXForm& ctx = Contesto();
    try {
        const QString codice = ctx.ValoreGeneratore(QStringLiteral("PNOTACODICEINTERNO"));
        const QDate data = Modulo().ProponiDataRegistrazione(UltimaDataRegistrazione).date();
        QString numero;
        Modulo().CalcolaNRegistrazione(numero, data);
        const QString causale = FramePartitaEdit1_1->CausaleBloccata;
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        ambito.Esegui(TestoInserimento(QStringLiteral("PNOTA"), {QStringLiteral("DATAREGISTRAZIONE"),
                                                                  QStringLiteral("NREGISTRAZIONE"), QStringLiteral("ESERCIZIO"),
                                                                  QStringLiteral("CODICEINTERNO"), QStringLiteral("CAUSALE")}),
                      {{QStringLiteral("DATAREGISTRAZIONE"), data},
                       {QStringLiteral("NREGISTRAZIONE"), numero.toLongLong()},
                       {QStringLiteral("ESERCIZIO"), QStringLiteral("C")},
                       {QStringLiteral("CODICEINTERNO"), codice.toLongLong()},
                       {QStringLiteral("CAUSALE"), causale.isEmpty() ? QVariant() : QVariant(causale)}});
        ambito.Conferma();
        CodiceInterno = codice;
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'inserimento della nuova registrazione:\n") + TestoErroreContabilita(e));
        return;
    }
    SettaggioInterfaccia(miInserimento);
}

void TPartitaForm::EditClick()
{
    if (!VerificaModifica(diritti_)) return;
    if (!ControllaRegistrazione()) return;
    AggiornaVisualizzazione();
    SettaggioInterfaccia(miModifica);
}

bool TPartitaForm::Memorizzazione()
{
    Modulo().CheckLockPNota(QString(), false);
    bool ok = false;
    try {
        ok = PaginaInserimento().Memorizza(CodiceInterno, ModoInterfaccia);
    } catch (const std::exception& e) {
        Errore(TestoErroreContabilita(e));
        ok = false;
    }
    if (!ok) return false;
    if (ModoInterfaccia == miInserimento) {
        if (ModoPagina1 == mpPartitario) SettaModalitaPagina1(mpRegistrazioni);
        if (QueryPNota.active()) GridPNota->AnnullaRicerca();
        if (SelezioneAttiva()) {
            if (FramePartitaRicerche1) FramePartitaRicerche1->AnnullaCriteriDiRicerca();
            PanelSelezione->hide();
        }
    }
    riapriLista(CodiceInterno);
    if (QueryPNota.active() && !QueryPNota.isEmpty() && codiceCorrente() == CodiceInterno)
        UltimaDataRegistrazione = QueryPNota.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDateTime();
    SettaggioInterfaccia(miConsultazione);
    return true;
}

void TPartitaForm::MemorizzaClick()
{
    if (Memorizzazione()) FramePartitaEdit1_1->CheckScadenze();
}

void TPartitaForm::AnnullaClick()
{
    Modulo().CheckLockPNota(QString(), false);
    if (ModoInterfaccia == miInserimento) {
        TTabXForm& ctx = Contesto();
        try {
            TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
            ambito.Esegui(QStringLiteral("DELETE FROM PNOTA WHERE CODICEINTERNO = :CODICEINTERNO"),
                          {{QStringLiteral("CODICEINTERNO"), CodiceInterno.toLongLong()}});
            ambito.Conferma();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno:\n") + TestoErroreContabilita(e) +
                   QStringLiteral("\n\ncancellare manualmente il record con CODICEINTERNO ") + CodiceInterno);
        }
    }
    SettaggioInterfaccia(miConsultazione);
}

// ---------------------------------------------------------------- delete

void TPartitaForm::EliminaClick()
{
    if (!VerificaModifica(diritti_)) return;
    if (!ControllaRegistrazione()) return;
    Modulo().CheckLockPNota(QString(), false);

    auto testo = [this](const char* c) { return QueryPNota.fieldByName(QLatin1String(c)).asString().trimmed(); };
    const QString tipoReg = testo("TIPOREGISTROIVA"), numReg = testo("NREGISTROIVA"), protocollo = testo("NPROTOCOLLO");
    const QDate data = QueryPNota.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDate();
    const bool senzaRegistro = tipoReg.isEmpty() && numReg.isEmpty();
    const bool documento = !testo("NDOCUMENTO").isEmpty() && !QueryPNota.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull();
    std::vector<const TScadenzarioPersona*> scadenzari;
    for (const TScadenzarioPersona& s : kScadenzari)
        if (documento && senzaRegistro && !testo(s.colonnaPersona).isEmpty()) scadenzari.push_back(&s);
    const int riga = QueryPNota.recNo();
    TTabXForm& ctx = Contesto();

    // Protocol: the last of its register and year goes back one.
    QString domanda = QStringLiteral("Confermare l'eliminazione della registrazione?");
    bool decrementa = false;
    if (!tipoReg.isEmpty() && !numReg.isEmpty()) {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT MAX(NPROTOCOLLO) AS MASSIMO FROM PNOTA WHERE TIPOREGISTROIVA = :TIPO AND "
                                "NREGISTROIVA = :NUMERO AND EXTRACT(YEAR FROM DATAREGISTRAZIONE) = :ANNO"));
        s.setParam(QStringLiteral("TIPO"), tipoReg);
        s.setParam(QStringLiteral("NUMERO"), numReg.toLongLong());
        s.setParam(QStringLiteral("ANNO"), data.year());
        s.execQuery();
        const plat::Value massimo = s.eof() ? plat::Value() : s.fieldByName(QStringLiteral("MASSIMO"));
        if (!massimo.isNull() && !protocollo.isEmpty()) {
            if (massimo.asInt64() != protocollo.toLongLong()) {
                domanda = QStringLiteral(
                    "Attenzione\n\nQuesta registrazione non è l'ultima nella sequenza dei protocolli: rimarrà un \"buco\" "
                    "che dovrà essere recuperato \nmanualmente. Se questo non verrà fatto, ci sarà un'anomalia bloccante "
                    "in fase di produzione registri IVA\n\nConfermare l'eliminazione della registrazione?");
            } else {
                domanda = QStringLiteral("Attenzione: verrà decrementato il progressivo N. Protocollo nel registro "
                                         "corrente\n\nConfermare l'eliminazione della registrazione?");
                decrementa = true;
            }
        }
    }
    AggiornaVisualizzazione();
    if (plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes) return;

    // Collections and payments: the instalments this registration marked.
    const qint64 codice = CodiceInterno.toLongLong();
    const QString condizioneRate =
        QStringLiteral(" WHERE ID_CONTABILIZZATO = :CODICE AND PAGATO = 1 AND CONTABILIZZATO = 1");
    qint64 rate = 0;
    for (const TScadenzarioPersona* sc : scadenzari) {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(sc->tabella) + condizioneRate);
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        rate += s.fieldByName(QStringLiteral("N")).asInt64();
    }

    // The movements, the header and the register's counter: all or nothing.
    {
        const char* fase = "Errore interno durante l'eliminazione:";
        try {
            TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
            ambito.Esegui(QStringLiteral("DELETE FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
            ambito.Esegui(QStringLiteral("DELETE FROM PNOTA WHERE CODICEINTERNO = :CODICE"), {{QStringLiteral("CODICE"), codice}});
            if (decrementa) {
                fase = "Errore interno durante l'aggiornamento del numero protocollo:";
                ambito.Esegui(QStringLiteral("UPDATE REGIVA SET NUMEROULTIMOPROTOCOLLO = NUMEROULTIMOPROTOCOLLO - 1 "
                                             "WHERE CODICE = :TIPO AND NUMERO = :NUMERO"),
                              {{QStringLiteral("TIPO"), tipoReg}, {QStringLiteral("NUMERO"), numReg.toLongLong()}});
            }
            ambito.Conferma();
        } catch (const std::exception& e) {
            Errore(QString::fromUtf8(fase) + QLatin1Char('\n') + TestoErroreContabilita(e));
            riapriLista(QString::number(codice), riga);
            return;
        }
    }

    if (rate > 0 && Conferma(QStringLiteral("Aggiornare lo scadenzario?"))) {
        try {
            TransazionePropria t(&ctx.IBDatabase1);
            plat::Statement s(&ctx.IBDatabase1, &t.tr);
            for (const TScadenzarioPersona* sc : scadenzari) {
                s.setSql(QStringLiteral("UPDATE ") + QLatin1String(sc->tabella) +
                         QStringLiteral(" SET PAGATO = 0, CONTABILIZZATO = 0, ID_CONTABILIZZATO = NULL") + condizioneRate);
                s.setParam(QStringLiteral("CODICE"), codice);
                s.execQuery();
                s.close();
            }
            t.tr.commit();
        } catch (const std::exception& e) {
            Avviso(QStringLiteral("Errore durante l'aggiornamento dello scadenzario:\n") + TestoErroreContabilita(e));
        }
    }
    riapriLista(QString(), riga);
}

// ---------------------------------------------------------------- selection

void TPartitaForm::RicercheClick() { SettaPagina(1); }

void TPartitaForm::AttivaSelezClick()
{
    PanelSelezione->show();
    apriLista();
}

void TPartitaForm::AnnullaSelezClick()
{
    const QString codice = codiceCorrente();
    if (FramePartitaRicerche1) FramePartitaRicerche1->AnnullaCriteriDiRicerca();
    PanelSelezione->hide();
    apriLista();
    if (!codice.isEmpty() && QueryPNota.active()) QueryPNota.locate(QStringLiteral("CODICEINTERNO"), codice.toLongLong());
}

void TPartitaForm::RitornaClick()
{
    if (!QueryPNota.active() || QueryPNota.isEmpty()) {
        Avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    CodiceInterno = codiceCorrente();
    SettaPagina(0);
}

void TPartitaForm::ChiudiRicercheClick()
{
    AnnullaSelezClick();
    SettaPagina(0);
}

void TPartitaForm::ImpostaRicercaRegistrazioneSingola(const QString& codiceInterno)
{
    TFramePartitaRicerche& r = PaginaRicerche();
    r.AnnullaCriteriDiRicerca();
    if (QueryPNota.active()) GridPNota->AnnullaRicerca();
    r.EditCodiceInterno->setText(codiceInterno);
    // The registration may have just been written by a tool: the list
    // reads a fresh snapshot.
    PanelSelezione->show();
    riapriLista(codiceInterno);
}

void TPartitaForm::TempCodiceInternoClick()
{
    const QString c = FramePartitaEdit1_1->ButtonTempCodiceInterno->text();
    if (c == QLatin1String("Temp Cod.")) {
        Avviso(QStringLiteral("Nessuna registrazione collegata al lucchetto"));
        return;
    }
    ImpostaRicercaRegistrazioneSingola(c);
    SettaModalitaPagina1(mpRegistrazioni);
}

bool TPartitaForm::CaricaPartitario(const QString& conto)
{
    return PaginaPartitario().CaricaPartitario(conto);
}

// ---------------------------------------------------------------- grid on/off

void TPartitaForm::GridOnOffClick()
{
    QPushButton* b = FramePartitaEdit1_1->ButtonGridOnOff;
    // The list half keeps its width while hidden: "Grid ON" widens the
    // window by the width "Grid OFF" took away.
    const int w = Pagina1_NotebookGrid->width();
    if (!Pagina1_NotebookGrid->isHidden()) {
        Pagina1_NotebookGrid->hide();
        Pagina1_NotebookEdit->setMinimumWidth(0);
        Pagina1_NotebookEdit->setMaximumWidth(QWIDGETSIZE_MAX);
        // The window's least width drops with the hidden half now, not
        // when the layouts from the half up to the window have each had
        // their turn in the event loop: it would hold the window at its
        // width.
        for (QWidget* w = Pagina1_NotebookGrid->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (QLayout* l = w->layout()) l->activate();
        resize(qMax(kLarghezzaDettaglio, width() - w), height());
        b->setText(QStringLiteral("Grid &ON"));
    } else {
        // The width before the half shows: showing it raises the window's
        // least width at once, and the window with it.
        const int prima = width();
        Pagina1_NotebookEdit->setFixedWidth(kLarghezzaDettaglio);
        Pagina1_NotebookGrid->show();
        resize(prima + qMax(w, Pagina1_NotebookGrid->minimumSizeHint().width()), height());
        b->setText(QStringLiteral("Grid &OFF"));
    }
}

// ---------------------------------------------------------------- keys, painting, closing

bool TPartitaForm::tastoRilasciato(QKeyEvent* e)
{
    if (NotebookPartita->currentIndex() != 0 || e->modifiers() != Qt::NoModifier) return false;
    const bool consultazione = ModoInterfaccia == miConsultazione;
    switch (e->key()) {
    case Qt::Key_F7:
        FramePartitaEdit1_1->ButtonCalcolaSaldoClick();
        return true;
    case Qt::Key_F8:
        if (!consultazione || GridPNota->hasFocus()) return false;
        PaginaPartitario().PartitarioCorrente();
        return true;
    case Qt::Key_F10:
        if (!consultazione) return false;
        PaginaPartitario().PartitarioGenerale();
        return true;
    case Qt::Key_F11:
    case Qt::Key_F12:
        if (!consultazione) return false;
        (e->key() == Qt::Key_F11 ? Pagamentofornitore1 : Incassocliente1)->trigger();
        return true;
    default:
        return false;
    }
}

bool TPartitaForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == this && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            bool consumato = false;
            plat::runGuarded([&] { consumato = tastoRilasciato(static_cast<QKeyEvent*>(e)); }, this);
            if (consumato) return true;
        }
    } else if (e->type() == QEvent::Paint && watched == GridPNota->viewport() && attendeDisegno_) {
        attendeDisegno_ = false;
        QMetaObject::invokeMethod(this, &TPartitaForm::ListaDisegnata, Qt::QueuedConnection);
    }
    return plat::Form::eventFilter(watched, e);
}

bool TPartitaForm::canClose()
{
    return ConsentiChiusura(ModoInterfaccia != miConsultazione, [this] { AnnullaClick(); });
}

void TPartitaForm::onClose(plat::CloseAction& action)
{
    if (chiusa_) return;
    chiusa_ = true;
    TTabXForm& ctx = Contesto();
    try {
        if (ctx.IBDatabase1.connected()) {
            SalvaPosizioneForm(this, ctx.GetNumUser(), kSituazioneFinestra, Modulo().CodiceProgetto, ctx.IBDatabase1);
            if (!ricercaGriglia_ && QueryPNota.active()) GridPNota->SalvaAspettoGriglia();
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoErroreContabilita(e)));
    }
    if (TPaginaPartitario* p = FramePartitario.ifBuilt()) p->Chiusura();
    QueryPNota.beforeClose = nullptr;
    liberaModulo();
    plat::Form::onClose(action);
}

} // namespace warf
