/*
 * Runs the price-list window on top of the register base class: a grid with its edit pages on one
 * tab and an embedded search on the other. The list statement is put together from a fixed base,
 * the filter or the search condition, and an optional fixed article code. The base class drives
 * new, edit and store through the overrides here, which pass the work on to the two edit frames.
 * Duplicate and import open their own windows and then reopen the list. Modo is 0 while nothing is
 * being edited, and most commands refuse to run otherwise.
 */
#include "pricelists/window/ListinoForm.h"

#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Semafori.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/search/ZynRicercheForm.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "pricelists/edit/FrameListinoEdit2.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Project and situation codes of the window, its grid and its search page.
constexpr int kProgetto = 200;
constexpr int kSituazioneForm = 9;
// The grid's saved layout is kept in STOASP1 under project, situation and user.
// ForzaOrdinamentoPerID updates the rows with this same code, so the grid and that method must go
// on sharing it.
constexpr int kSituazioneGriglia = 2;
constexpr int kSituazioneFormRicerche = 9;
constexpr int kSituazioneGrigliaRicerche = 10;

QString TestoListinoNonConnesso()
{
    return QStringLiteral("Archivio del listino non connesso: controllare il parametro \"Directory listino\" dell'utente");
}

// The condition on ID gives the statement a WHERE from the start, so that every further criterion
// can be added with a plain "AND".
const QString kSqlBase = QStringLiteral("SELECT * FROM LISTINO WHERE (ID IS NOT NULL)");

} // namespace

// Creates a warehouse module and a heap slot for it, then delegates to the other constructor. The
// two members set afterwards tell the destructor that both belong to this window; with the other
// constructor they stay the caller's.
TListinoForm::TListinoForm(QWidget* owner, TTabXForm** slotContesto)
    : TListinoForm(new TDataModuleBase*(new TDataModuleWarf(slotContesto)), owner)
{
    possiedeModulo_ = true;
    slotProprio_ = SlotDataModule;
}

// The register settings come first, then the widgets and the frames, and Inizializzazione last,
// because it uses all of them.
TListinoForm::TListinoForm(TDataModuleBase** slotDataModule, QWidget* owner)
    : TFinestraRegistro(slotDataModule, owner)
{
    setObjectName(QStringLiteral("ListinoForm"));
    Archivio = 2;
    Tabella = QStringLiteral("LISTINO");
    CampoChiave = QStringLiteral("ID");
    ChiaveNumerica = true;
    CodiceProgetto = kProgetto;
    CodiceSituazione = kSituazioneForm;
    SituazioneGriglia = kSituazioneGriglia;
    SqlLista = kSqlBase;
    TestoInUso = QStringLiteral("Attenzione: l'articolo corrente è in uso da un'altro utente");
    // A new row enters the edit page at once; the list shows it after its
    // first store.
    RiapriListaDopoNuovo = false;
    Colonne.SettaEtichetta(QStringLiteral("ID"), QStringLiteral("ID"));
    Colonne.SettaEtichetta(QStringLiteral("CODIVA"), QStringLiteral("Iva (CodIvaDefault)"));
    Colonne.SettaEtichetta(QStringLiteral("UDM"), QStringLiteral("UDM (UDMDefault)"));
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    setFont(f);

    // Page "Pagina 1": the edit notebook above the grid; page "Ricerche":
    // the panel of the embedded search; the selection bar and the tabs at
    // the foot.
    auto* radice = static_cast<QVBoxLayout*>(layout());
    // The base class has already placed these two widgets in its own layout. Taking them out does
    // not delete them; adding them to the layouts of the new page below gives them their new
    // parents.
    radice->removeWidget(NoteBook);
    radice->removeWidget(Griglia);
    NotebookListino = new QStackedWidget(this);
    NotebookListino->setObjectName(QStringLiteral("NotebookListino"));
    auto* pagina1 = new QWidget(NotebookListino);
    auto* p1 = new QVBoxLayout(pagina1);
    p1->setContentsMargins(0, 0, 0, 0);
    NoteBook->setObjectName(QStringLiteral("NotebookListinoEdit"));
    p1->addWidget(NoteBook);
    PanelListinoGridPagina1 = new QWidget(pagina1);
    PanelListinoGridPagina1->setObjectName(QStringLiteral("PanelListinoGridPagina1"));
    auto* pg = new QVBoxLayout(PanelListinoGridPagina1);
    pg->setContentsMargins(0, 0, 0, 0);
    Griglia->setObjectName(QStringLiteral("GridListino"));
    pg->addWidget(Griglia);
    PanelListinoGridPagina1->setMinimumHeight(150);
    p1->addWidget(PanelListinoGridPagina1, 1);
    NotebookListino->addWidget(pagina1);
    PanelListinoRicerche = new QWidget(NotebookListino);
    PanelListinoRicerche->setObjectName(QStringLiteral("PanelListinoRicerche"));
    // The order of the pages must match the order of the tabs added below, since
    // TabSetListinoChange uses the tab index directly as the page index: 0 for the grid, 1 for the
    // search.
    NotebookListino->addWidget(PanelListinoRicerche);
    radice->addWidget(NotebookListino, 1);

    AggiungiPannelloSelezione(radice, true);
    TabSetListino = new QTabBar(this);
    TabSetListino->setObjectName(QStringLiteral("TabSetListino"));
    TabSetListino->setShape(QTabBar::RoundedSouth);
    TabSetListino->addTab(QStringLiteral("Pagina 1"));
    TabSetListino->addTab(QStringLiteral("Ricerche"));
    radice->addWidget(TabSetListino);

    FrameListinoEdit1_1 = new TFrameListinoEdit1(this);
    FrameListinoEdit2_1 = new TFrameListinoEdit2(this);
    FrameListinoEdit2_1->setObjectName(QStringLiteral("FrameListinoEdit2_1"));
    Frame1 = FrameListinoEdit1_1;
    Frame2 = FrameListinoEdit2_1;

    TFrameListinoEdit1* f1 = FrameListinoEdit1_1;
    // Connected after the tabs and frames exist: QTabBar signals a change of current tab when its
    // first tab is added, and the handler uses both frames.
    connect(TabSetListino, &QTabBar::currentChanged, this, [this](int s) { TabSetListinoChange(s); });
    connect(f1->ButtonDuplica, &QPushButton::clicked, this, [this] { DuplicaClick(); });
    connect(f1->ButtonImporta, &QPushButton::clicked, this, [this] { ImportaClick(); });
    connect(f1->ButtonRicerche, &QPushButton::clicked, this, [this] { RicercheClick(); });
    connect(f1->ButtonRitorna, &QPushButton::clicked, this, [this] { RitornaListinoClick(); });
    connect(f1->ButtonRitornaMul, &QPushButton::clicked, this, [this] { RitornaMulClick(); });
    connect(f1->ButtonAggAnagrafica, &QPushButton::clicked, this, [this] { AggAnagraficaClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelezClick(); });
    // Nuovo, Edit and Elimina are the register's own.
    ComandiScrittura({f1->ButtonDuplica, f1->ButtonImporta, f1->ButtonAggAnagrafica});

    resize(980, 760);
    Inizializzazione();
}

// Takes things apart from the outside in: first the search window, then the links between grid,
// query and frame, then the modules they work on.
TListinoForm::~TListinoForm()
{
    liberaRicerche();
    Griglia->SetSorgenteDati(nullptr);
    // The callbacks are cleared before the query closes, so that closing cannot call back into a
    // window that is being destroyed.
    QueryLista.beforeClose = nullptr;
    QueryLista.afterOpen = nullptr;
    QueryLista.close();
    FrameListinoEdit1_1->SetSorgente(nullptr);
    delete ModuloAzinel;
    ModuloAzinel = nullptr;
    // The module and its slot are freed just when this window created them and still points to
    // them. SlotDataModule is then cleared, because the base class destructor runs after this body
    // and must not find a freed slot.
    if (possiedeModulo_ && slotProprio_ && SlotDataModule == slotProprio_) {
        delete *slotProprio_;
        delete slotProprio_;
        SlotDataModule = nullptr;
    }
}

// The cast is not checked at run time, so a slot passed in by a caller must hold a
// TDataModuleWarf.
TDataModuleWarf* TListinoForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TListinoForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Listino "));
    ModuloAzinel = new TDataModuleAzinel(DM()->SlotContesto);

    // The frame receives its context, modules and data source before Inizializza is called on it.
    FrameListinoEdit1_1->SlotContesto = DM()->SlotContesto;
    FrameListinoEdit1_1->ModuloWarf = DM();
    FrameListinoEdit1_1->ModuloAzinel = ModuloAzinel;
    FrameListinoEdit1_1->SetSorgente(&SourceLista);
    FrameListinoEdit1_1->Inizializza();
    FrameListinoEdit2_1->Inizializza(DM()->SlotContesto, SlotDataModule, ModuloAzinel, &QueryLista);

    // Both defaults may be empty, which stores NULL in a new row. They are read once here, so a
    // later change of the parameters shows up in a newly opened window.
    CodIvaDefault = ctx->ValoreTabX(QStringLiteral("CodIvaDefault"), false).trimmed();
    UDMDefault = ctx->ValoreTabX(QStringLiteral("UDMDefault"), false).trimmed();
    AggiungiColonneMancanti();

    Griglia->DatabaseImpostazioni = &ctx->IBDatabase2;
    QueryLista.afterOpen = [this](plat::Dataset&) { FrameListinoEdit1_1->FormattaVisualizzazioneCampi(); };

    // The search page: built before the list opens, so that the layout
    // tables it creates in the price-list archive are there for the grid.
    if (ctx->IBDatabase2.connected()) {
        // RicercheListino is not created when the archive is not connected, and the call may also
        // give null, which is why the other methods test the pointer before using it.
        RicercheListino =
            CreaRicercheInPannello(ctx->NumUtente, 0, DM()->SlotContesto, RichiestaRicercaListino(), PanelListinoRicerche);
        if (RicercheListino) {
            IncorporaRicercheInPannello(RicercheListino, PanelListinoRicerche);
            RicercheListino->setGestoreRitorna([this] { RicercheRitornaClick(); });
        }
    }

    // PreparaIstruzioneLista reads both of these, so they are reset before the register is
    // initialised and the first list statement can be built.
    CodiceArticoloFisso.clear();
    SelezioneRicerche = false;
    InizializzaRegistro();
    NotebookListino->setCurrentIndex(0);
    TabSetListino->setCurrentIndex(0);
}

// Describes the search page as XML text. ID is the field it returns, which RicercheRitornaClick
// relies on to find the chosen row.
QString TListinoForm::RichiestaRicercaListino()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("LISTINO"), kProgetto, kSituazioneFormRicerche, kSituazioneGrigliaRicerche,
                   {{QStringLiteral("ID"), QStringLiteral("ID")},
                    {QStringLiteral("CODICE"), QStringLiteral("Cod. Articolo")},
                    {QStringLiteral("CODICEART2"), QStringLiteral("Codice Art. 2")},
                    {QStringLiteral("CODICEART3"), QStringLiteral("Codice Art. 3")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE")}},
                   QStringLiteral("ID"), QString(), QString());
    r.IBDatabase = 2;
    r.ParametroArchivio = QStringLiteral("Directory listino");
    // The supplier code is decoded through FORNITO: the code is matched with CODICE and the name
    // is taken from RAGSOC. The second-level search lets the user look a supplier up in the same
    // table. Both objects are moved into the field, which owns them from then on.
    auto dec = std::make_unique<TZynDecodifica>();
    dec->TabellaCol = QStringLiteral("FORNITO");
    dec->CampoCol = QStringLiteral("CODICE");
    dec->CampoDec = QStringLiteral("RAGSOC");
    dec->Etichetta = QStringLiteral("Fornitore");
    auto sec = std::make_unique<TZynRicercaSecLiv>();
    PreparaRicerca(*sec, QStringLiteral("FORNITO"), 31, 1001, 3001,
                   {{QStringLiteral("CODICE"), QStringLiteral("ID")}, {QStringLiteral("RAGSOC"), QStringLiteral("Ragione sociale")}},
                   QStringLiteral("CODICE"), QString(), QString());
    r.CampiRic.Aggiungi(NuovoCampoRicCompleto(QStringLiteral("CODICEFORN"), QStringLiteral("Codice Forn."),
                                              std::move(dec), std::move(sec)));
    return GeneraTestoXML(r);
}

void TListinoForm::AggiungiColonneMancanti()
{
    // An archive of an older installation may lack the second description
    // (the window then does not show it) and the look-up indexes.
    AggiornaArchivioListino(Contesto()->IBDatabase2);
}

// Called on closing and again by the destructor; clearing the pointer makes the second call do
// nothing.
void TListinoForm::liberaRicerche()
{
    if (!RicercheListino) return;
    delete RicercheListino;
    RicercheListino = nullptr;
}

// ---------------------------------------------------------------- list

void TListinoForm::PreparaIstruzioneLista()
{
    // The summary is emptied first, so a list without criteria shows no text from the previous
    // selection. The filter of the first page wins over the search condition, and the two are
    // never combined.
    EditSelezione->clear();
    QString sql = kSqlBase;
    ParametriSql parametri;
    if (FrameListinoEdit1_1->FiltroAttivo) {
        const TFrammentoSql f = FrameListinoEdit1_1->AggiungiSQLCriteriDiFiltro();
        if (!f.Testo.isEmpty()) sql += QLatin1Char('\n') + f.Testo;
        parametri.insert(parametri.end(), f.Parametri.begin(), f.Parametri.end());
        EditSelezione->setText(f.Riepilogo);
        SettaSelezioneAttiva(true);
    } else if (SelezioneRicerche && !CondizioneRicerche.trimmed().isEmpty()) {
        sql += QStringLiteral("\n AND ") + CondizioneRicerche;
        EditSelezione->setText(CondizioneRicerche);
        SettaSelezioneAttiva(true);
    }
    // The fixed code is added on top of either selection and is not shown in the summary. With a
    // search condition X and the fixed code A10, the rows must satisfy X and also have CODICE
    // equal to A10.
    if (!CodiceArticoloFisso.isEmpty()) {
        sql += QStringLiteral("\n AND (CODICE = :CODICEARTICOLOFISSO)");
        parametri.emplace_back(QStringLiteral("CODICEARTICOLOFISSO"), CodiceArticoloFisso);
    }
    ImpostaIstruzione(QueryLista, sql, parametri);
    // The grid gets the statement as a list of lines, one for each line break put in above.
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

// Limits the list to one article code; an empty code lifts the limit. The call is ignored during
// an edit. Without a connection the code is kept and applies when the list is next opened.
void TListinoForm::SettaCodiceArticoloFisso(const QString& codice)
{
    if (Modo != 0) return;
    CodiceArticoloFisso = codice;
    if (Contesto()->IBDatabase2.connected()) ApriLista();
}

// ---------------------------------------------------------------- new, edit, store

bool TListinoForm::ForzaOrdinamentoPerID()
{
    TTabXForm* ctx = Contesto();
    QueryLista.close();
    plat::Transaction tr(&ctx->IBDatabase2);
    bool ok = true;
    try {
        tr.start();
        plat::Statement st(&ctx->IBDatabase2, &tr);
        // The first update clears the ordering of all the columns of this user's grid and the
        // second sets it on ID alone. They share one transaction, so a failure in the second
        // leaves the saved ordering as it was.
        ImpostaIstruzione(st,
                          QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = NULL WHERE CODICEPROGETTO = :PROGETTO AND "
                                         "CODICESITUAZIONE = :SITUAZIONE AND CODICEUTENTE = :UTENTE"),
                          {{QStringLiteral("PROGETTO"), kProgetto},
                           {QStringLiteral("SITUAZIONE"), kSituazioneGriglia},
                           {QStringLiteral("UTENTE"), ctx->NumUtente}});
        st.execute();
        ImpostaIstruzione(st,
                          QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 2 WHERE CODICEPROGETTO = :PROGETTO AND "
                                         "CODICESITUAZIONE = :SITUAZIONE AND CODICEUTENTE = :UTENTE AND NOMECAMPO = 'ID'"),
                          {{QStringLiteral("PROGETTO"), kProgetto},
                           {QStringLiteral("SITUAZIONE"), kSituazioneGriglia},
                           {QStringLiteral("UTENTE"), ctx->NumUtente}});
        st.execute();
        tr.commit();
    } catch (const std::exception& e) {
        // The rollback can itself fail, for example when the connection is lost. That second error
        // is swallowed, so that the message below reports the one that caused it.
        try { tr.rollback(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno durante la forzatura dell'ordinamento:\n") + testo(e));
        ok = false;
    }
    Griglia->AnnullaOrdinamento();
    // The query was closed at the start, so this part runs after a failed update too. An active
    // filter, search or selection is cancelled; otherwise the list is simply opened again.
    if (SelezioneAttiva() || FrameListinoEdit1_1->FiltroAttivo || SelezioneRicerche)
        AnnullaSelezClick();
    else
        ApriLista();
    return ok;
}

// Prepares for a new row and gives its ID in codice. A false result means that the user has been
// told why and that codice was not set. A failure to force the ordering is reported but does not
// stop the insertion.
bool TListinoForm::ChiediNuovoCodice(QString& codice)
{
    if (Griglia->RicercaInCorso()) Griglia->AnnullaRicerca();
    if (Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) == QStringLiteral("1"))
        ForzaOrdinamentoPerID();
    // The defaults go into numeric and short columns: a value the column
    // cannot take is named before anything is written.
    for (const auto& [colonna, valore] : {std::pair{QStringLiteral("CODIVA"), CodIvaDefault},
                                          std::pair{QStringLiteral("UDM"), UDMDefault}}) {
        if (valore.isEmpty()) continue;   // stored as NULL
        QString avvisoValore;
        // The converted value is not needed here: the call is made for the message it returns when
        // the column cannot take the default. ValoriSegnaposto converts it again for the row.
        Colonne.Valore(colonna, valore, avvisoValore);
        if (!avvisoValore.isEmpty()) {
            avviso(avvisoValore);
            return false;
        }
    }
    TTabXForm* ctx = Contesto();
    if (!ctx->IBDatabase2.connected()) {
        avviso(TestoListinoNonConnesso());
        return false;
    }
    try {
        TransazioneRegistro().startIfNeeded();
        plat::Statement st(&ctx->IBDatabase2, &TransazioneRegistro());
        // GEN_ID adds 1 and returns the new value: a counter at 500 gives 501. Firebird generators
        // work outside transactions, so two users get different numbers, and a new row that is
        // given up leaves a gap in the IDs.
        st.setSql(QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO,1) AS ID FROM RDB$DATABASE"));
        st.execQuery();
        codice = QString::number(st.fieldByName(QStringLiteral("ID")).asInt64());
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), testo(e)));
        return false;
    }
    return true;
}

// Gives the first values of a new row. An empty default becomes a null value; CODIVA is converted
// to the type of its column, while UDM is passed as text.
std::vector<std::pair<QString, QVariant>> TListinoForm::ValoriSegnaposto() const
{
    // Checked by ChiediNuovoCodice before the row is asked for.
    QString nonUsato;
    return {{QStringLiteral("CODIVA"),
             CodIvaDefault.isEmpty() ? QVariant() : Colonne.Valore(QStringLiteral("CODIVA"), CodIvaDefault, nonUsato)},
            {QStringLiteral("UDM"), UDMDefault.isEmpty() ? QVariant() : QVariant(UDMDefault)}};
}

// The fixed article code is written after the frame has prepared itself, so that the preparation
// cannot overwrite it.
void TListinoForm::SettaPerInserimento(const QString& codice)
{
    FrameListinoEdit2_1->SettaPerInserimento(codice);
    if (!CodiceArticoloFisso.isEmpty()) FrameListinoEdit2_1->EditCodice->setText(CodiceArticoloFisso);
}

void TListinoForm::SettaPerEditazione() { FrameListinoEdit2_1->SettaPerEditazione(); }

void TListinoForm::MemorizzaClick()
{
    // This extra check concerns the copy opened by ModificaDuplicato, which is edited without a
    // lock. When it refuses, the window stays in edit mode and the typed values are not lost.
    if (Modo == 2 && copiaSenzaBlocco_ && !CopiaLibera()) return;
    // The edit lock is released before the store: the row is updated on
    // the context's price-list transaction, which would otherwise meet it.
    try { Transazione2.restart(); } catch (const std::exception&) {}
    TFinestraRegistro::MemorizzaClick();
}

bool TListinoForm::CopiaLibera()
{
    // The store's transaction waits for a row that another transaction
    // holds, and the copy of a duplicate is edited without a lock: another
    // user (or another window of this program, which would then never let
    // go) may be editing it now. A lock taken without waiting tells.
    int esito = TDBRecordLocker::Rifiutato;
    try {
        Transazione2.restart();
        TDBRecordLocker locker;
        locker.ImpostaTransazione(&Transazione2);
        locker.Tabella = Tabella;
        locker.Chiavi = QStringList{CampoChiave};
        locker.Parametro(CampoChiave) = ChiaveModifica.value(0);
        esito = locker.Blocca();
        // The lock was taken just to learn whether the row is free. Restarting the transaction
        // releases it, so that it cannot block the store that follows.
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // An exception leaves the starting value Rifiutato, so a check that could not be completed
    // counts as a refusal and shows the in-use message. A row that no longer exists gets its own
    // message.
    if (esito == TDBRecordLocker::Bloccato) return true;
    avviso(esito == TDBRecordLocker::NessunaRiga ? TestoRecordCancellato() : TestoInUso);
    return false;
}

bool TListinoForm::Memorizza(const QString& codice, int modo) { return FrameListinoEdit2_1->Memorizza(codice, modo); }

// Any mode other than 2 ends the edit of a copy, so the flag cannot carry over to a later edit of
// another row. The tabs can be used in mode 0 alone.
void TListinoForm::SettaggioInterfaccia(int modo)
{
    if (modo != 2) copiaSenzaBlocco_ = false;
    TFinestraRegistro::SettaggioInterfaccia(modo);
    TabSetListino->setEnabled(modo == 0);
}

void TListinoForm::DisabilitaEditazione()
{
    FrameListinoEdit1_1->DisabilitaEditazione();
    TFinestraRegistro::DisabilitaEditazione();
}

// ---------------------------------------------------------------- pages, search, selection

void TListinoForm::TabSetListinoChange(int scheda)
{
    // During an edit the tab goes back to the first page. Signals are blocked meanwhile, so that
    // the correction does not call this handler again.
    if (Modo != 0 && scheda != 0) {
        QSignalBlocker b(TabSetListino);
        TabSetListino->setCurrentIndex(0);
        return;
    }
    NotebookListino->setCurrentIndex(scheda);
    // The controls of both frames are switched off first, and those of the first frame come back
    // just when its page is the one on view.
    FrameListinoEdit1_1->AbilitaControlli(false);
    FrameListinoEdit2_1->AbilitaControlli(false);
    if (scheda == 0) {
        FrameListinoEdit1_1->AbilitaControlli(NoteBook->currentIndex() == 0);
        SpostaGriglia(PanelListinoGridPagina1);
    } else if (RicercheListino) {
        try {
            // The search query is closed and opened again whenever its page is entered, so its
            // rows are read anew.
            RicercheListino->QueryMain.close();
            RicercheListino->QueryMain.open();
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)));
        }
    }
}

void TListinoForm::RicercheClick() { TabSetListino->setCurrentIndex(1); }

void TListinoForm::RicercheRitornaClick()
{
    if (!RicercheListino || !RicercheListino->ButtonRitornaFrameClick()) return;
    // The first part of the answer is the ID: "512;A10" gives 512. An empty one reopens the list
    // without looking for a row.
    const QString id = RicercheListino->ValoriRitorno.section(QLatin1Char(';'), 0, 0).trimmed();
    const QString condizione = RicercheListino->CondizioneRicerca;
    if (!condizione.trimmed().isEmpty()) {
        SelezioneRicerche = true;
        CondizioneRicerche = condizione;
        // The first page's filter has to be dropped here, because PreparaIstruzioneLista would
        // otherwise prefer it and ignore the condition just chosen.
        FrameListinoEdit1_1->AnnullaCriteriDiFiltro();
    } else {
        SelezioneRicerche = false;
        CondizioneRicerche.clear();
    }
    ApriLista();
    if (!id.isEmpty()) PosizionaSuChiave(ValoreChiave(id));
    // A picker returns the row chosen on the search page, made current.
    if (ModoRicerca) {
        setModalResult(plat::mrOk);
        return;
    }
    TabSetListino->setCurrentIndex(0);
}

// Clears every source of the selection: the filter, the search page and the stored condition. The
// fixed article code is left in place.
void TListinoForm::AnnullaSelezClick()
{
    if (Modo != 0) return;
    AnnullaSelezione([this] {
        FrameListinoEdit1_1->AnnullaCriteriDiFiltro();
        if (RicercheListino) RicercheListino->ButtonAnnSelClick();
        SelezioneRicerche = false;
        CondizioneRicerche.clear();
    });
    FrameListinoEdit1_1->AbilitaFiltri();
}

// ---------------------------------------------------------------- picker and commands

void TListinoForm::SettaPerRicerca()
{
    ModoRicerca = true;
    ModoRitorno = true;
    FrameListinoEdit1_1->ButtonRitorna->show();
    FrameListinoEdit1_1->ButtonRitornaMul->show();
}

// Embedded in a host page, the window has no modal result to give, so it calls the host's function
// instead.
void TListinoForm::RitornaListinoClick()
{
    if (Incorporata) {
        if (TornaIncorporata) TornaIncorporata();
        return;
    }
    // With no row the caller finds no current row and checks for one.
    setModalResult(plat::mrOk);
}

void TListinoForm::Incorpora(QWidget* pagina, bool conRitorno, std::function<void()> torna)
{
    Incorporata = true;
    TornaIncorporata = std::move(torna);
    IncorporaRicercheInPannello(this, pagina);
    FrameListinoEdit1_1->PanelFornAlt->show();
    FrameListinoEdit1_1->ButtonAggAnagrafica->show();
    FrameListinoEdit1_1->ButtonRitorna->setVisible(conRitorno);
    // The page is not a window of its own: "Ch&iudi" hands back to the host.
    disconnect(FrameListinoEdit1_1->ButtonChiudi, &QPushButton::clicked, this, nullptr);
    // The host gets control back in mode 0 alone, so an edit in progress has to be stored or
    // cancelled first.
    connect(FrameListinoEdit1_1->ButtonChiudi, &QPushButton::clicked, this, [this] {
        if (Modo == 0 && TornaIncorporata) TornaIncorporata();
    });
}

void TListinoForm::RitornaMulClick() { setModalResult(mrRitornaMultiplo); }

// True means refused, with the message already shown. Callers test it after Modo, so that the
// message does not appear during an edit.
bool TListinoForm::RifiutaSolaLettura()
{
    if (!SolaLettura) return false;
    avviso(kUtenteNonAbilitato);
    return true;
}

void TListinoForm::DuplicaClick()
{
    if (!ModificaConsentita()) return;
    if (Modo != 0 || RifiutaSolaLettura()) return;
    if (ListaVuota()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("Duplica");
    r.Codice = ChiaveCorrente().toString();
    try {
        // The source row travels as the text of its key, and the ID of the copy comes back in
        // Valori. The edit starts only if the window reports a choice.
        if (ApriFinestra(Finestre::DuplicaListino, r) && r.Scelto) ModificaDuplicato(r.Valori["ID"].toLongLong());
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TListinoForm::ModificaDuplicato(qint64 id)
{
    const QVariant chiave(id);
    // The current row is compared by key, because after reopening the list may stand on another
    // row when the copy is not part of it.
    auto suDuplicato = [&] { return !ListaVuota() && ChiaveCorrente().toLongLong() == id; };
    RiapriLista(chiave);
    // A selection that leaves the copy out is dropped, so that the copy is
    // the row the edit page shows.
    if (!suDuplicato() && (SelezioneAttiva() || FrameListinoEdit1_1->FiltroAttivo || SelezioneRicerche)) {
        AnnullaSelezClick();
        PosizionaSuChiave(chiave);
    }
    // This can still happen after the selection is dropped, because the fixed code stays: with A10
    // fixed, a copy saved under B20 is not in the list. The copy exists, so the user is given its
    // ID.
    if (!suDuplicato()) {
        plat::messageDlg(QStringLiteral("Il nuovo record (ID %1) è stato inserito ma non fa parte dell'elenco corrente")
                             .arg(id),
                         plat::MsgType::Information, plat::mbOK);
        return;
    }
    // The copy is edited without a lock: nobody else knew of it until now.
    Codice = QString::number(id);
    ChiaveModifica = QVariantList{chiave};
    SettaggioInterfaccia(2);
    // Makes MemorizzaClick test through CopiaLibera that nobody else holds the row before it is
    // stored.
    copiaSenzaBlocco_ = true;
}

void TListinoForm::ImportaClick()
{
    if (!ModificaConsentita()) return;
    if (Modo != 0 || RifiutaSolaLettura()) return;
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    try {
        // A false answer leaves the list untouched. After an exception the message is shown and
        // the list is still reopened below.
        if (!ApriFinestra(Finestre::ImportaListino, r)) return;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    RiapriLista(ChiaveCorrente());
}

// The work belongs to the host, which supplies OnAggAnagrafica; without it the command does
// nothing.
void TListinoForm::AggAnagraficaClick()
{
    if (!ModificaConsentita()) return;
    if (Modo != 0 || !OnAggAnagrafica || RifiutaSolaLettura()) return;
    try {
        OnAggAnagrafica();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// F11 goes back one tab and F12 opens the search from the first page, provided the list has rows.
// True means that the key was used; during an edit both keys are left alone.
bool TListinoForm::keyPressed(QKeyEvent* e)
{
    if (Modo != 0) return false;
    if (e->key() == Qt::Key_F11 && TabSetListino->currentIndex() > 0) {
        TabSetListino->setCurrentIndex(TabSetListino->currentIndex() - 1);
        if (TabSetListino->currentIndex() == 0) Griglia->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F12 && TabSetListino->currentIndex() == 0 && !ListaVuota()) {
        TabSetListino->setCurrentIndex(1);
        return true;
    }
    return false;
}

// The search window is deleted before the base class handles the closing, while the context it
// works on is still there.
void TListinoForm::onClose(plat::CloseAction& action)
{
    liberaRicerche();
    TFinestraRegistro::onClose(action);
}

} // namespace warf
