/*
 * Lists the saved instalment queries of customers or suppliers, current or historical, and hosts
 * the editing session opened on one of them. The constructor builds two pages, headers and
 * session, then inizializzazione picks the table and grid layouts and opens the list, and last the
 * Collega functions receive the finished window. Header commands share ModoTestata and
 * IDInterrogazione: a new or edited header is locked through BloccaTestata and freed when it is
 * stored, given up or the window is destroyed. Session, print, export and mail commands run
 * through hooks that the buttons call if they are set. A historical window refuses to create, edit
 * or delete headers.
 */
#include "accounting/instalments/IntScadForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Connessione.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

#if __has_include("accounting/instalments/SessioneScadenze.h")
#include "accounting/instalments/SessioneScadenze.h"
// Defined just when the header above is found at build time; the constructor tests it before
// calling the matching Collega function, which would otherwise be undeclared. The macros below
// work the same way.
#define WARF_SESSIONI_SCADENZE 1
#endif
#if __has_include("accounting/instalments/EsportaRiba.h")
#include "accounting/instalments/EsportaRiba.h"
#define WARF_ESPORTA_RIBA 1
#endif
#if __has_include("accounting/instalments/InsolutiScadenze.h")
#include "accounting/instalments/InsolutiScadenze.h"
#define WARF_INSOLUTI_SCADENZE 1
#endif
#if __has_include("accounting/instalments/PagamentiScadenze.h")
#include "accounting/instalments/PagamentiScadenze.h"
#define WARF_PAGAMENTI_SCADENZE 1
#endif
#if __has_include("accounting/instalments/StampaScadenze.h")
#include "accounting/instalments/StampaScadenze.h"
#define WARF_STAMPA_SCADENZE 1
#endif
#if __has_include("accounting/instalments/RaggruppForm.h")
#include "accounting/instalments/RaggruppForm.h"
#define WARF_DIALOGHI_SESSIONE 1
#endif
#if __has_include("accounting/instalments/MailScadCliForm.h")
#include "accounting/instalments/MailScadCliForm.h"
#define WARF_SEGNALAZIONI_MAIL 1
#endif

namespace warf {

namespace {

// Part of the key under which grid layouts and the window position are kept. Loading and saving
// must use the same value, or a saved position is not found again.
constexpr int kProgetto = 520;

// The three layout numbers of one kind of window. The four sets do not overlap, so customers,
// suppliers and their histories each keep their own position and columns.
struct Situazioni {
    int finestra, testate, sessione;
};

// Window position, header grid and session grid, by kind and history.
Situazioni situazioni(int tipo, bool storico)
{
    // Suppliers' history takes 28, 29, 30, while the current customers' window falls through to
    // 31, 32, 33.
    if (tipo == 1) return storico ? Situazioni{28, 29, 30} : Situazioni{34, 35, 36};
    return storico ? Situazioni{25, 26, 27} : Situazioni{31, 32, 33};
}

// Picks the message by trying the application's exception types first and falls back to what(),
// read as UTF-8. The first matching type wins, so the order of the casts matters if one type
// derives from another.
QString testoEccezione(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

QString testoNessunaTestata() { return QStringLiteral("Nessuna interrogazione selezionata"); }

} // namespace

// A tipo other than 1 becomes 0, so later tests against 1 split cleanly into suppliers and
// customers.
TIntScadForm::TIntScadForm(QWidget* owner, TTabXForm** tabX, int tipo, bool storico)
    : plat::Form(owner), TabX(tabX), TipoScadenze(tipo == 1 ? 1 : 0), ModoStorico(storico)
{
    setObjectName(QStringLiteral("IntScadForm"));
    // Created before the frames are set up, because inizializzazione hands them the address of
    // this pointer.
    ModuloScadenze = new TDataModuleScadPagF(TabX, this);

    auto* l = new QVBoxLayout(this);
    NotebookScad = new QStackedWidget(this);
    NotebookScad->setObjectName(QStringLiteral("NotebookScad"));
    l->addWidget(NotebookScad, 1);

    PaginaIntScad = new QWidget(NotebookScad);
    PaginaIntScad->setObjectName(QStringLiteral("IntScad"));
    auto* l0 = new QVBoxLayout(PaginaIntScad);
    l0->setContentsMargins(0, 0, 0, 0);
    NotebookIntScad = new QStackedWidget(PaginaIntScad);
    NotebookIntScad->setObjectName(QStringLiteral("NotebookIntScad"));
    FrameIntScadEdit1_1 = new TIntScadEdit1Frame(NotebookIntScad);
    FrameIntScadEdit1_1->setObjectName(QStringLiteral("FrameIntScadEdit1_1"));
    FrameIntScadEdit2_1 = new TIntScadEdit2Frame(NotebookIntScad);
    FrameIntScadEdit2_1->setObjectName(QStringLiteral("FrameIntScadEdit2_1"));
    // The order of insertion fixes the indexes: 0 shows the header, 1 edits it.
    // IntScad_SettaggioInterfaccia selects the page by these numbers.
    NotebookIntScad->addWidget(FrameIntScadEdit1_1);
    NotebookIntScad->addWidget(FrameIntScadEdit2_1);
    l0->addWidget(NotebookIntScad);
    IntScad_Grid = new TZynGrid(PaginaIntScad);
    IntScad_Grid->setObjectName(QStringLiteral("IntScad_Grid"));
    IntScad_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l0->addWidget(IntScad_Grid, 1);
    NotebookScad->addWidget(PaginaIntScad);

    PaginaEditaScad = new QWidget(NotebookScad);
    PaginaEditaScad->setObjectName(QStringLiteral("EditaScad"));
    auto* l1 = new QVBoxLayout(PaginaEditaScad);
    l1->setContentsMargins(0, 0, 0, 0);
    // An empty host above the session grid. The constructor gives it just a layout without margins
    // and puts no control in it.
    PanelEditaScadFrame = new QWidget(PaginaEditaScad);
    PanelEditaScadFrame->setObjectName(QStringLiteral("PanelEditaScadFrame"));
    (new QVBoxLayout(PanelEditaScadFrame))->setContentsMargins(0, 0, 0, 0);
    l1->addWidget(PanelEditaScadFrame);
    EditaScad_Grid = new TZynGrid(PaginaEditaScad);
    EditaScad_Grid->setObjectName(QStringLiteral("EditaScad_Grid"));
    EditaScad_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l1->addWidget(EditaScad_Grid, 1);
    // Second page added, hence index 1, which is what SessioneAperta and SettaPagina rely on.
    NotebookScad->addWidget(PaginaEditaScad);

    SourceIntScad.setDataSet(&IntScad_Query);
    SourceIntScad.setAutoEdit(false);
    SourceEditaScad.setDataSet(&EditaScad_Query);
    SourceEditaScad.setAutoEdit(false);
    resize(1000, 680);

    auto g = [this](auto f) { return plat::guarded(f, this); };
    TIntScadEdit1Frame* f1 = FrameIntScadEdit1_1;
    connect(f1->ButtonNuovo, &QPushButton::clicked, this, g([this] { ButtonNuovoClick(); }));
    connect(f1->ButtonEdit, &QPushButton::clicked, this, g([this] { ButtonEditClick(); }));
    connect(f1->ButtonElimina, &QPushButton::clicked, this, g([this] { ButtonEliminaClick(); }));
    connect(f1->ButtonAggiorna, &QPushButton::clicked, this, g([this] { ButtonAggiornaClick(); }));
    connect(f1->ButtonEsporta, &QPushButton::clicked, this, g([this] { ButtonEsportaClick(); }));
    connect(f1->ButtonEditaScadenze, &QPushButton::clicked, this, g([this] { ButtonEditaScadenzeClick(); }));
    connect(f1->ButtonStampa, &QPushButton::clicked, this, g([this] { ButtonStampaClick(); }));
    connect(f1->ButtonStoricizza, &QPushButton::clicked, this, g([this] { ButtonStoricizzaClick(); }));
    connect(f1->ButtonSegnalazioniMail, &QPushButton::clicked, this, g([this] { ButtonSegnalazioniMailClick(); }));
    connect(f1->ButtonChiudi, &QPushButton::clicked, this, g([this] { close(); }));
    connect(FrameIntScadEdit2_1->ButtonMemorizza, &QPushButton::clicked, this, g([this] { IntScad_Memorizzazione(); }));
    connect(FrameIntScadEdit2_1->ButtonAnnulla, &QPushButton::clicked, this, g([this] { ButtonAnnullaClick(); }));
    // The detail frame follows the current row both when the cursor moves and when the whole list
    // is reset.
    auto mostra = [this] { FrameIntScadEdit1_1->MostraRiga(&IntScad_Query); };
    connect(&IntScad_Query, &plat::Dataset::afterScroll, this, mostra);
    connect(&IntScad_Query, &plat::Dataset::dataReset, this, mostra);

    // Runs before the Collega calls below, so that these find the kind, the grids and the queries
    // already set.
    plat::runGuarded([this] { inizializzazione(); }, this);
#ifdef WARF_SESSIONI_SCADENZE
    CollegaSessioniScadenze(*this);
#endif
#ifdef WARF_ESPORTA_RIBA
    CollegaEsportaRiba(*this);
#endif
#ifdef WARF_INSOLUTI_SCADENZE
    CollegaInsolutiScadenze(*this);
#endif
#ifdef WARF_PAGAMENTI_SCADENZE
    CollegaPagamentiScadenze(*this);
#endif
#ifdef WARF_STAMPA_SCADENZE
    CollegaStampaScadenze(*this);
#endif
#ifdef WARF_SEGNALAZIONI_MAIL
    CollegaSegnalazioniMail(*this);
#endif
#ifdef WARF_DIALOGHI_SESSIONE
    CollegaDialoghiSessione(*this);
#endif
}

TIntScadForm::~TIntScadForm()
{
    // The grids let go of their queries and the query handlers are cleared before the queries
    // close. Otherwise closing would run the beforeClose handlers, which save the layout through
    // the grids; onClose has its own closing step with the handlers still in place.
    IntScad_Grid->SetSorgenteDati(nullptr);
    EditaScad_Grid->SetSorgenteDati(nullptr);
    IntScad_Query.beforeOpen = nullptr;
    IntScad_Query.beforeClose = nullptr;
    EditaScad_Query.beforeClose = nullptr;
    IntScad_Query.close();
    EditaScad_Query.close();
    // A header lock still held ends with the window.
    if (ModoTestata != Consultazione && !IDInterrogazione.isEmpty()) BloccaTestata(IDInterrogazione, false);
}

void TIntScadForm::inizializzazione()
{
    TTabXForm* ctx = Contesto();
    setIconFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Grafica/SCADPAG.ICO")));
    ModoInsoluti = false;
    const Situazioni s = situazioni(TipoScadenze, ModoStorico);
    SituazioneFinestra = s.finestra;
    SituazioneTestate = s.testate;
    SituazioneSessione = s.sessione;
    // The one name used for the header table in the list, insert and delete statements: current
    // customers use INTSCAC, suppliers' history STOSCAFORT.
    TabellaInterrogazioni = TipoScadenze == 1 ? (ModoStorico ? QStringLiteral("STOSCAFORT") : QStringLiteral("INTSCAF"))
                                              : (ModoStorico ? QStringLiteral("STOSCACLIT") : QStringLiteral("INTSCAC"));
    setCaption((ModoStorico ? QStringLiteral("Storico interrogazioni scadenze ") : QStringLiteral("Interrogazioni scadenze ")) +
               (TipoScadenze == 1 ? QStringLiteral("fornitori") : QStringLiteral("clienti")) +
               QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);

    IntScad_Query.setDatabase(&ctx->IBDatabase1);
    IntScad_Query.setTransaction(&ctx->IBTransaction1);
    EditaScad_Query.setDatabase(&ctx->IBDatabase1);
    EditaScad_Query.setTransaction(&ctx->IBTransaction1);
    // Gives both grids the same setup. The flag is held by reference in the two search handlers,
    // which outlive this call, so it must be a member of the window and not a local variable.
    auto griglia = [&](TZynGrid* g, int situazione, const QString& tabella, bool& marcatore) {
        g->CodiceProgetto = kProgetto;
        g->SetSituazione(situazione);
        g->Utente = ctx->GetNumUser();
        g->NomeTabella = tabella;
        g->TabellaPiccola = true;
        g->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
        g->Ditta = ctx->Ditta;
        g->OnInizioRicerca = [&marcatore](TZynGrid&) { marcatore = true; };
        g->OnFineRicerca = [&marcatore](TZynGrid&) { marcatore = false; };
    };
    griglia(IntScad_Grid, SituazioneTestate, TabellaInterrogazioni, ricercaTestate_);
    griglia(EditaScad_Grid, SituazioneSessione, QStringLiteral("EDITASCA"), ricercaSessione_);
    // When the grid reopens the query for its own search, the flag is up and the refined statement
    // must stay. Any other opening rebuilds the statement from the window's state.
    IntScad_Query.beforeOpen = [this](plat::Dataset&) {
        if (!ricercaTestate_) preparaIstruzioneTestate();
    };
    // The layout is saved when an open list closes, but not when the closing belongs to a search.
    IntScad_Query.beforeClose = [this](plat::Dataset&) {
        if (!ricercaTestate_ && IntScad_Query.active()) IntScad_Grid->SalvaAspettoGriglia();
    };
    EditaScad_Query.beforeClose = [this](plat::Dataset&) {
        if (!ricercaSessione_ && EditaScad_Query.active()) EditaScad_Grid->SalvaAspettoGriglia();
    };
    IntScad_Grid->SetSorgenteDati(&IntScad_Query);
    EditaScad_Grid->SetSorgenteDati(&EditaScad_Query);

    // The frames need the module, the context, the kind and the data source before Inizializza is
    // called on them, and so do Storico and TabellaTestate below.
    for (TIntScadFrameBase* f : std::initializer_list<TIntScadFrameBase*>{FrameIntScadEdit1_1, FrameIntScadEdit2_1}) {
        f->ModuloScadenze = &ModuloScadenze;
        f->TabX = TabX;
        f->TipoPersona = quint8(TipoScadenze);
        f->SourceIntScad = &SourceIntScad;
    }
    FrameIntScadEdit1_1->Storico = ModoStorico;
    FrameIntScadEdit2_1->TabellaTestate = TabellaInterrogazioni;
    FrameIntScadEdit1_1->Inizializza();
    FrameIntScadEdit2_1->Inizializza();

    NotebookScad->setCurrentIndex(0);
    IntScad_SettaggioInterfaccia(Consultazione);
    // The empty key asks for no particular row. Without a connection the list stays closed, and
    // TestataSelezionata then answers false, so the commands that need a header are refused.
    if (ctx->IBDatabase1.connected()) IntScad_RiapriSu(QString());
    DataUltimaRegistrazione = QDate::currentDate();
    if (ctx->IBDatabase1.connected())
        CaricaPosizioneForm(this, ctx->GetNumUser(), SituazioneFinestra, kProgetto, ctx->IBDatabase1);
}

void TIntScadForm::preparaIstruzioneTestate()
{
    // The condition on ID gives the text a WHERE clause in every case, so the restriction below
    // can simply be appended with AND.
    QString sql = QStringLiteral("SELECT * FROM ") + TabellaInterrogazioni + QStringLiteral(" WHERE ID IS NOT NULL");
    // The grid refines this text with its own searches: the key goes in as
    // a number (checked), not as a parameter the grid would not carry.
    if (ModoInsoluti) {
        bool ok = false;
        const qint64 id = IDInterrogazioneInsoluti.toLongLong(&ok);
        // With "42" the text ends in "AND ID = 42". A key that is not a number gives "ID = NULL",
        // which is true for no row in SQL, so the list comes out empty instead of showing every
        // header.
        sql += QStringLiteral(" AND ID = ") + (ok ? QString::number(id) : QStringLiteral("NULL"));
    }
    ImpostaIstruzione(IntScad_Query, sql, {});
    // The grid gets the same text as the query, as the base for its searches, before its layout is
    // loaded.
    IntScad_Grid->SQLIniziale = QStringList{sql};
    IntScad_Grid->CaricaAspettoGriglia();
}

// Runs f and turns a standard exception into an error message that names the operation. The caller
// is not told of the failure, so whatever depends on success belongs inside f.
template <class F>
void TIntScadForm::comando(const QString& operazione, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante ") + operazione + QLatin1Char('\r') + testoEccezione(e));
    }
}

// ---------------------------------------------------------------- state and pages

bool TIntScadForm::TestataSelezionata() { return IntScad_Query.active() && !IntScad_Query.isEmpty(); }

// The visible page itself is the state: a session is open while page 1 is showing, with no
// separate flag to keep in step.
bool TIntScadForm::SessioneAperta() const { return NotebookScad->currentIndex() == 1; }

// Reopens the header list and looks for the row with this key: "42" is searched as the number 42,
// while an empty or non-numeric id becomes a null key. The frame is then refreshed explicitly.
void TIntScadForm::IntScad_RiapriSu(const QString& id)
{
    bool ok = false;
    const qint64 chiave = id.toLongLong(&ok);
    RiapriListaAggiornata(IntScad_Query, QStringLiteral("ID"), ok ? QVariant(chiave) : QVariant());
    FrameIntScadEdit1_1->MostraRiga(&IntScad_Query);
}

void TIntScadForm::IntScad_Aggiorna()
{
    // The key must be read before the reopening, since the current row belongs to the old result.
    // An empty list leaves the id empty.
    QString id;
    if (TestataSelezionata()) id = IntScad_Query.fieldByName(QStringLiteral("ID")).asString();
    IntScad_RiapriSu(id);
}

// Refreshes the headers with the header controls off and turns them on again just for page 0. For
// the session page the SessioneMostrata hook runs before the page is brought to the front.
void TIntScadForm::SettaPagina(int pagina)
{
    FrameIntScadEdit1_1->AbilitaControlli(false);
    IntScad_Aggiorna();
    if (pagina == 0) {
        FrameIntScadEdit1_1->AbilitaControlli(true);
    } else if (SessioneMostrata) {
        SessioneMostrata(*this);
    }
    NotebookScad->setCurrentIndex(pagina == 1 ? 1 : 0);
}

// Switches the header page between viewing and editing. The grid is disabled outside Consultazione
// so that the user cannot move to another row while IDInterrogazione names the one being edited.
void TIntScadForm::IntScad_SettaggioInterfaccia(int modo)
{
    ModoTestata = modo;
    const bool consultazione = modo == Consultazione;
    IntScad_Grid->setEnabled(consultazione);
    FrameIntScadEdit1_1->AbilitaControlli(consultazione);
    FrameIntScadEdit2_1->AbilitaControlli(!consultazione);
    NotebookIntScad->setCurrentIndex(consultazione ? 0 : 1);
    IntScad_Grid->viewport()->update();
}

// The same switch for the session's rows. The controls of the session are left to the
// SettaggioSessione hook, and canClose refuses to close while this mode is not Consultazione.
void TIntScadForm::EditaScad_SettaggioInterfaccia(int modo)
{
    ModoScadenza = modo;
    EditaScad_Grid->setEnabled(modo == Consultazione);
    if (SettaggioSessione) SettaggioSessione(*this, modo);
    EditaScad_Grid->viewport()->update();
}

// The flag and the key must be set before the reopening, because beforeOpen reads them to build
// the statement. The list, already opened in full by the constructor, shrinks to this one header.
void TIntScadForm::IntScad_InterrogaPerInsoluti(const QString& id)
{
    ModoInsoluti = true;
    IDInterrogazioneInsoluti = id;
    IntScad_RiapriSu(id);
}

// Clears the session's state and returns to the headers. A window opened for unpaid bills closes
// itself at the end; page and mode must be reset first, since canClose refuses while page 1 is
// showing or a row is being edited.
void TIntScadForm::FineSessione()
{
    CodiceSessioneEdit.clear();
    CodiceScadenza.clear();
    SessioneModificata = false;
    ModoScadenza = Consultazione;
    ModoGiroEffetti = false;
    SettaPagina(0);
    if (ModoInsoluti) close();
}

// Takes the header's lock when blocca is true and releases it when false, in the customers' or
// suppliers' register. History headers are not locked and always answer true. ButtonEditClick
// reads a false answer as in use elsewhere.
bool TIntScadForm::BloccaTestata(const QString& id, bool blocca)
{
    if (ModoStorico) return true;
    return TipoScadenze == 1 ? ModuloScadenze->CheckLockIntScaF(id, blocca)
                             : ModuloScadenze->CheckLockIntScaC(id, blocca);
}

// ---------------------------------------------------------------- composition

TComposizione TIntScadForm::ComposizioneCorrente()
{
    // Without a current header the composition is empty, and the callers below treat its empty
    // Righe as nothing to select.
    if (!TestataSelezionata()) return {};
    return warf::ComponiSQLInterrogazione(TipoScadenze, ModoStorico, TFiltriInterrogazione::DaRiga(IntScad_Query));
}

// Appends to the caller's lines and parameters and keeps what they already hold. Both come from
// the same composition, so they must be used together.
void TIntScadForm::ComponiSQLInterrogazione(QStringList& righe, ParametriSql& parametri)
{
    const TComposizione c = ComposizioneCorrente();
    righe << c.Righe;
    parametri.insert(parametri.end(), c.Parametri.begin(), c.Parametri.end());
}

qint64 TIntScadForm::EditaSca_ConteggioInterrogazione(bool esclusione)
{
    const TComposizione c = ComposizioneCorrente();
    // An empty composition counts as 0 without a query to the database.
    if (c.Righe.isEmpty()) return 0;
    return warf::EditaSca_ConteggioInterrogazione(Contesto()->IBDatabase1, Contesto()->IBTransaction1, c, esclusione);
}

// ---------------------------------------------------------------- header commands

void TIntScadForm::ButtonNuovoClick()
{
    if (ModoStorico || ModoTestata != Consultazione) return;
    QString titolo;
    // Asks again until the title is acceptable, keeping the text typed so far; cancelling leaves
    // before anything is written. Only the test for an empty title trims, so spaces count towards
    // the length: 40 characters pass, 41 are refused.
    for (;;) {
        if (!InputQuery(QStringLiteral("Nuova interrogazione"), QStringLiteral("Inserire il titolo"), titolo, this))
            return;
        if (titolo.trimmed().isEmpty()) {
            Avviso(QStringLiteral("Attenzione: è necessario inserire un titolo"));
        } else if (titolo.size() > 40) {
            Avviso(QStringLiteral("Attenzione: il titolo inserito è troppo lungo (max 40 car.)"));
        } else if ((TipoScadenze == 1 ? ModuloScadenze->IDIntScaF(titolo) : ModuloScadenze->IDIntScaC(titolo)) != 0) {
            Avviso(QStringLiteral("Attenzione: il titolo inserito è già stato usato"));
        } else {
            break;
        }
    }
    TTabXForm* ctx = Contesto();
    QString id;
    try {
        // The key is drawn before the write begins. A generator value that is not a number raises
        // EAvviso, which the handler below reports like a database error.
        id = ctx->ValoreGeneratore(TipoScadenze == 1 ? QStringLiteral("IDINTSCAFCOUNTER")
                                                     : QStringLiteral("IDINTSCACCOUNTER"));
        bool ok = false;
        const qint64 chiave = id.toLongLong(&ok);
        if (!ok) throw EAvviso(QStringLiteral("generatore senza valore"));
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        // Writes just the key and the title, so the row exists before the user fills in the rest.
        // This is why ButtonAnnullaClick has to delete it when an insertion is given up.
        ambito.Esegui(TestoInserimento(TabellaInterrogazioni, {QStringLiteral("ID"), QStringLiteral("TITOLO")}),
                      {{QStringLiteral("ID"), chiave}, {QStringLiteral("TITOLO"), titolo}});
        ambito.Conferma();
        // Rewrites the key in plain decimal form, so "007" would become "7", the form in which it
        // is then locked, kept and compared.
        id = QString::number(chiave);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'inserimento della nuova interrogazione:\r") + testoEccezione(e));
        return;
    }
    // The new header is this user's until it is stored or given up.
    BloccaTestata(id, true);
    IDInterrogazione = id;
    IntScad_SettaggioInterfaccia(Inserimento);
    FrameIntScadEdit2_1->SettaPerInserimento(id);
    FrameIntScadEdit2_1->EditTitolo->setFocus();
}

void TIntScadForm::ButtonEditClick()
{
    if (ModoStorico || ModoTestata != Consultazione) return;
    if (!TestataSelezionata()) {
        Avviso(testoNessunaTestata());
        return;
    }
    const QString id = IntScad_Query.fieldByName(QStringLiteral("ID")).asString();
    // The lock comes before the reopening, so the values shown for editing are read once the
    // header is reserved.
    if (!BloccaTestata(id, true)) {
        Avviso(TestoInterrogazioneInUso());
        return;
    }
    IntScad_RiapriSu(id);
    // The header may have been deleted since the list was last read. The cursor is then on another
    // row or on none, and the lock just taken has to be given back.
    if (!TestataSelezionata() || IntScad_Query.fieldByName(QStringLiteral("ID")).asString() != id) {
        BloccaTestata(id, false);
        Avviso(TestoInterrogazioneInUso());
        return;
    }
    IDInterrogazione = id;
    IntScad_SettaggioInterfaccia(Editazione);
    FrameIntScadEdit2_1->SettaPerEditazione();
    FrameIntScadEdit2_1->EditTitolo->setFocus();
}

void TIntScadForm::IntScad_Memorizzazione()
{
    if (ModoTestata == Consultazione) return;
    const QString id = IDInterrogazione;
    BloccaTestata(id, false);
    bool ok = false;
    // A false result and an exception end the same way: the window stays in its editing mode with
    // the user's input, and the list is not reopened.
    try {
        ok = FrameIntScadEdit2_1->Memorizza(id, quint8(ModoTestata));
    } catch (const std::exception& e) {
        Errore(testoEccezione(e));
        ok = false;
    }
    if (!ok) {
        // Still in the form: the header stays this user's.
        BloccaTestata(id, true);
        return;
    }
    IntScad_SettaggioInterfaccia(Consultazione);
    // Reopening on the same key shows the stored values and keeps the cursor on the header, even
    // if its place in the list has changed.
    IntScad_RiapriSu(id);
}

void TIntScadForm::ButtonAnnullaClick()
{
    if (ModoTestata == Consultazione) return;
    const QString id = IDInterrogazione;
    BloccaTestata(id, false);
    // Giving up an edit has nothing to undo in the table, but a new header was already inserted by
    // ButtonNuovoClick and must be removed. If that fails the window still returns to viewing.
    if (ModoTestata == Inserimento) {
        TTabXForm* ctx = Contesto();
        try {
            TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
            ambito.Esegui(QStringLiteral("DELETE FROM ") + TabellaInterrogazioni + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
            ambito.Conferma();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno:\r") + testoEccezione(e) +
                   QStringLiteral("\n\ncancellare manualmente il record con ID ") + id);
        }
    }
    IntScad_SettaggioInterfaccia(Consultazione);
    IntScad_Aggiorna();
}

void TIntScadForm::ButtonEliminaClick()
{
    if (ModoStorico || ModoTestata != Consultazione) return;
    if (!TestataSelezionata()) {
        Avviso(testoNessunaTestata());
        return;
    }
    const QString id = IntScad_Query.fieldByName(QStringLiteral("ID")).asString();
    // Remembered now because after the deletion the key can no longer be found; the list is
    // reopened by position instead.
    const int riga = IntScad_Query.recNo();
    const bool libera = BloccaTestata(id, true);
    BloccaTestata(id, false);
    if (!libera) {
        Avviso(TestoInterrogazioneInUso());
        return;
    }
    // Brings the list up to date before the question, which proposes No as the default answer.
    IntScad_RiapriSu(id);
    if (!Conferma(QStringLiteral("Confermare l'eliminazione dell'interrogazione?"), TPredefinito::No)) return;
    TTabXForm* ctx = Contesto();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(QStringLiteral("DELETE FROM ") + TabellaInterrogazioni + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'eliminazione:\r") + testoEccezione(e));
    }
    // Also reached after a failed deletion, so the list shows what the table really holds.
    RiapriListaAggiornata(IntScad_Query, QStringLiteral("ID"), QVariant(), riga);
    FrameIntScadEdit1_1->MostraRiga(&IntScad_Query);
}

void TIntScadForm::ButtonSegnalazioniMailClick()
{
    if (ModoTestata != Consultazione) return;
    if (TipoScadenze == 1) {
        Avviso(QStringLiteral("Funzione non disponibile per le scadenze fornitori"));
        return;
    }
    if (!TestataSelezionata()) {
        Avviso(testoNessunaTestata());
        return;
    }
    // The count comes first so that the mail hook is not called for a query without instalments.
    // Both steps run inside comando, so a failure in either is reported with this description.
    comando(QStringLiteral("il conteggio delle scadenze"), [this] {
        if (EditaSca_ConteggioInterrogazione(false) == 0) {
            Avviso(ModoStorico
                       ? QStringLiteral("Non sono stati trovati dettagli per questa storicizzazione")
                       : QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente"));
            return;
        }
        if (SegnalazioniMail) SegnalazioniMail(*this, ComposizioneCorrente());
    });
}

namespace {
// The commands on the current header: none while a header is edited, the
// refusal when no header is listed.
template <class H>
void suTestata(TIntScadForm& f, const H& hook)
{
    // A click has no effect while a header is being edited or a session is open.
    if (f.ModoTestata != TIntScadForm::Consultazione || f.SessioneAperta()) return;
    if (!f.TestataSelezionata()) {
        Avviso(QStringLiteral("Nessuna interrogazione selezionata"));
        return;
    }
    // The hook is passed by reference and read at the click, so it may be set after the buttons
    // are connected. An empty one does nothing.
    if (hook) hook(f);
}
} // namespace

void TIntScadForm::ButtonEditaScadenzeClick() { suTestata(*this, EditaScadenze); }
void TIntScadForm::ButtonStoricizzaClick()
{
    // A header that is already history cannot be moved there again, so the click is ignored.
    if (!ModoStorico) suTestata(*this, Storicizza);
}
void TIntScadForm::ButtonStampaClick() { suTestata(*this, Stampa); }
void TIntScadForm::ButtonEsportaClick() { suTestata(*this, Esporta); }

// ---------------------------------------------------------------- closing

bool TIntScadForm::canClose()
{
    // A shutdown of the application is not held up by an open session or by pending changes.
    if (plat::Form::shuttingDown()) return true;
    if (SessioneAperta()) {
        Avviso(QStringLiteral("Non è possibile chiudere in questo modo la finestra durante una sessione di editazione: "
                              "terminare prima la sessione"));
        return false;
    }
    // Covers both levels of editing: a header being inserted or changed, and a session row whose
    // mode has not returned to Consultazione.
    if (ModoTestata != Consultazione || ModoScadenza != Consultazione) {
        Avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    return true;
}

void TIntScadForm::onClose(plat::CloseAction& action)
{
    Q_UNUSED(action);
    // A second closing must not save the position again or repeat the rest of the work.
    if (chiuso_) return;
    chiuso_ = true;
    plat::runGuarded(
        [this] {
            TTabXForm* ctx = Contesto();
            if (ctx && ctx->IBDatabase1.connected())
                SalvaPosizioneForm(this, ctx->GetNumUser(), SituazioneFinestra, kProgetto, ctx->IBDatabase1);
            // The beforeClose handlers are still set here, so closing an open query also saves its
            // grid's layout.
            IntScad_Query.close();
            EditaScad_Query.close();
        },
        this);
}

// ---------------------------------------------------------------- registry

void RegistraAperturaIntScad()
{
    RegistraApertura(Finestre::IntScadForm, [](TRichiestaApertura& r) {
        // The slot is a pointer to the context pointer: both levels are checked, and without a
        // context the request is dropped silently.
        if (!r.SlotContesto || !*r.SlotContesto) return;
        // Spaces around the code do not matter: " 1 " opens suppliers, and any other value, empty
        // included, opens customers. A request without "Storico" opens the current queries.
        const int tipo = r.TipoPersona.trimmed() == QLatin1String("1") ? 1 : 0;
        const auto s = r.Valori.find(QStringLiteral("Storico"));
        const bool storico = s != r.Valori.end() && s->second.toBool();
        // The window lives on the stack, so showModal has to last until it is closed; its
        // destructor then releases a lock still held.
        TIntScadForm finestra(r.Padre, r.SlotContesto, tipo, storico);
        // Narrows the list before the window is shown, so the user sees just the requested header
        // from the start.
        if (r.Modo == QLatin1String("InterrogaPerInsoluti")) finestra.IntScad_InterrogaPerInsoluti(r.Codice);
        finestra.showModal();
    });
}

} // namespace warf
