#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/ChiamataVelmoElab.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/editor/TestataNuova.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/FrameListaDocumento.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/ricerche/FrameRicercheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/differiti/PannelloDifferito.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/IdleEnd.h"
#include "platform/data/FreeLater.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Lazy.h"

namespace warf {

namespace {

TDataModuleBase** nuovoSlot() { return new TDataModuleBase*(nullptr); }

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Rows that could not be read (or their page made): the document's lock
// let go, and the engine's text told.
void rilasciaDopoErroreTesto(plat::Transaction& blocco, const std::exception& e)
{
    try {
        blocco.restart();
    } catch (const std::exception&) {
    }
    Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testo(e)));
}

// The header page given up as "Annulla" gives it up, without a word and
// without reading the list again: a new document deleted, an edit's typing
// dropped, the header mode back to Consultazione.
void AbbandonaTestata(TEditorDocumento& f)
{
    if (f.Stato.ModoTestata == TModoTestata::Consultazione) return;
    TTabXForm* ctx = f.Contesto();
    if (f.Stato.ModoTestata == TModoTestata::Nuovo && !f.Stato.IdCorrente.isEmpty() && ctx)
        EliminaTestataNuova(*ctx, f.Descrittore.TabellaTestata, f.Stato.IdCorrente, TAvvisoTestataNuova::Silenzio);
    try {
        f.SettaggioInterfaccia(TModoTestata::Consultazione);
    } catch (const std::exception&) {
        f.Stato.ModoTestata = TModoTestata::Consultazione;
    }
}

// Takes the focus from the window's field being typed without telling the
// field: its exit (a look-up of the code typed, its question, its check)
// does not run, as it would when the window hides or its page is disabled.
void LasciaCampoSenzaUscita(QWidget& finestra)
{
    QWidget* campo = finestra.focusWidget();
    if (!campo || !campo->hasFocus()) return;
    struct Muto : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::FocusOut; }
    } muto;
    // Filters run last installed first: the field's own never sees it.
    campo->installEventFilter(&muto);
    campo->clearFocus();
    campo->removeEventFilter(&muto);
}

// A page of the notebook with a vertical layout and no margins.
QVBoxLayout* pagina(QStackedWidget* notebook, const QString& nome, QWidget*& w)
{
    w = new QWidget(notebook);
    w->setObjectName(nome);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    notebook->addWidget(w);
    return l;
}

} // namespace

TEditorDocumento::TEditorDocumento(const TDescrittoreDocumento& descrittore, TTabXForm** slotContesto,
                                   QWidget* parent)
    : TFinestraModulo(nuovoSlot(), parent), Descrittore(descrittore)
{
    slotModulo_ = SlotDataModule;
    try {
        modulo_ = new TDataModuleLert(slotContesto);
    } catch (...) {
        delete slotModulo_;
        SlotDataModule = slotModulo_ = nullptr;
        throw;
    }
    *slotModulo_ = modulo_;
    avvia();
}

TEditorDocumento::TEditorDocumento(const TDescrittoreDocumento& descrittore, TDataModuleLert* modulo, QWidget* parent)
    : TFinestraModulo(nuovoSlot(), parent), Descrittore(descrittore), modulo_(modulo), possiedeModulo_(false)
{
    slotModulo_ = SlotDataModule;
    *slotModulo_ = modulo_;
    avvia();
}

void TEditorDocumento::avvia()
{
    TTabXForm* ctx = Contesto();
    CodiceProgetto = modulo_->CodiceProgetto;
    CodiceSituazione = Descrittore.SituazioneFinestra;
    TransazioneLista.setDatabase(&ctx->IBDatabase1);
    TransazioneLista.params = plat::readOnlyCommittedParams();
    QueryLista.setDatabase(&ctx->IBDatabase1);
    QueryLista.setTransaction(&TransazioneLista);
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    Transazione2.setDatabase(&ctx->IBDatabase1);
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Started by its first statement (the lock's), as the data modules'
    // own: one started here would end unused once the list is shown.
    plat::setEndWhenIdle(Transazione2);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    costruisci();
    PassiChiusuraStandard();
}

TEditorDocumento::~TEditorDocumento()
{
    EliminaAiutanti(*this);
    // The list frame keeps its own pointers to the attachments window and
    // the list, which go before it.
    if (frameLista_) {
        frameLista_->FormAllegati = nullptr;
        frameLista_->QueryLista = nullptr;
        if (frameLista_->SourceLista) frameLista_->SourceLista->setDataSet(nullptr);
    }
    delete FormAllegati.ifBuilt();
    FormAllegati = nullptr;
    if (modulo_ && azinel_ && modulo_->ModuloAzinel == azinel_) modulo_->ModuloAzinel = nullptr;
    delete azinel_;
    azinel_ = nullptr;
    if (GridLista) GridLista->SetSorgenteDati(nullptr);
    if (QTableView* g = GridTesto.ifBuilt()) g->setModel(nullptr);
    QueryLista.beforeOpen = nullptr;
    QueryLista.beforeClose = nullptr;
    QueryLista.afterOpen = nullptr;
    QueryLista.afterClose = nullptr;
    // The window's own parts (the list frame's reactions to the list, the
    // forms they reach) are partly gone by now: closing the queries tells
    // nobody of the change. Their destruction is still told (grids and
    // sources drop their pointer to a query then).
    for (plat::Query* q : {&QueryLista, &QueryAux1, &QueryAux2}) {
        QObject::disconnect(q, &plat::Dataset::afterScroll, nullptr, nullptr);
        QObject::disconnect(q, &plat::Dataset::stateChanged, nullptr, nullptr);
        QObject::disconnect(q, &plat::Dataset::dataReset, nullptr, nullptr);
    }
    QueryLista.close();
    QueryAux1.close();
    QueryAux2.close();
    Transazione2.forceEnd();
    TransazioneLista.forceEnd();
    if (possiedeModulo_) delete modulo_;
    modulo_ = nullptr;
    if (slotModulo_) *slotModulo_ = nullptr;
    delete slotModulo_;
    SlotDataModule = slotModulo_ = nullptr;
}

TDataModuleLert* TEditorDocumento::ModuloDocumenti() const { return modulo_; }

void TEditorDocumento::costruisci()
{
    setMinimumSize(823, 531);
    // Where the user has no stored position, the window opens in the
    // middle of the screen.
    setCentredOnScreen(true);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    NoteBook = new QStackedWidget(this);
    NoteBook->setObjectName(QStringLiteral("NoteBookDDT"));
    l->addWidget(NoteBook, 1);
    // The selection panel, when first needed, between the pages and the tabs.
    auto pannello = [this, l] {
        if (!PanelSelezione.ifBuilt()) {
            QLineEdit* edit = nullptr;
            QPushButton* annulla = nullptr;
            QWidget* p = CreaPannelloSelezione(this, edit, annulla);
            l->insertWidget(l->indexOf(TabSet), p);
            connect(annulla, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
            EditSelezione = edit;
            ButtonAnnullaSelez = annulla;
            PanelSelezione = p;
        }
    };
    PanelSelezione.setBuild([this, pannello] {
        pannello();
        return PanelSelezione.ifBuilt();
    });
    EditSelezione.setBuild([this, pannello] {
        pannello();
        return EditSelezione.ifBuilt();
    });
    ButtonAnnullaSelez.setBuild([this, pannello] {
        pannello();
        return ButtonAnnullaSelez.ifBuilt();
    });
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSetDDT"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(Descrittore.SchedaTestata);
    TabSet->addTab(QStringLiteral("Testo"));
    TabSet->addTab(QStringLiteral("Ricerche"));
    l->addWidget(TabSet);

    QWidget* w = nullptr;
    // Page 0: the inner notebook (list frame or header frame) above the list.
    QVBoxLayout* lista = pagina(NoteBook, QStringLiteral("Pagina 1"), w);
    NoteBookEdit = new QStackedWidget(w);
    NoteBookEdit->setObjectName(QStringLiteral("NoteBookDDTEdit"));
    QWidget* consultazione = new QWidget(NoteBookEdit);
    consultazione->setObjectName(QStringLiteral("Consultazione"));
    LayoutConsultazione = new QVBoxLayout(consultazione);
    LayoutConsultazione->setContentsMargins(0, 0, 0, 0);
    QWidget* inserimento = new QWidget(NoteBookEdit);
    inserimento->setObjectName(QStringLiteral("Inserimento"));
    LayoutInserimento = new QVBoxLayout(inserimento);
    LayoutInserimento->setContentsMargins(0, 0, 0, 0);
    NoteBookEdit->addWidget(consultazione);
    NoteBookEdit->addWidget(inserimento);
    // The inner notebook is as tall as the page it shows, not as its
    // tallest page: the list below keeps the rest of the window.
    auto altezzaPagina = [this](int corrente) {
        for (int i = 0; i < NoteBookEdit->count(); ++i)
            NoteBookEdit->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                                   i == corrente ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        NoteBookEdit->updateGeometry();
    };
    altezzaPagina(0);
    connect(NoteBookEdit, &QStackedWidget::currentChanged, this, altezzaPagina);
    connect(NoteBookEdit, &QStackedWidget::currentChanged, this, [this](int corrente) {
        if (corrente == 1) CostruisciPagina(PaginaTestata);
    });
    lista->addWidget(NoteBookEdit);
    GridLista = new TZynGrid(w);
    GridLista->setObjectName(QStringLiteral("GridDDT"));
    GridLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->addWidget(GridLista, 1);

    // Page 1: the rows frame, the rows grid, the button bar.
    QVBoxLayout* righe = pagina(NoteBook, QStringLiteral("Testo"), w);
    LayoutTestoSopra = new QVBoxLayout;
    righe->addLayout(LayoutTestoSopra);
    LayoutTestoSotto = new QVBoxLayout;
    righe->addLayout(LayoutTestoSotto);
    QWidget* paginaTesto = w;
    GridTesto.setBuild([paginaTesto, righe] {
        // On the Tab key the grid comes right after its page, before the
        // controls made on the page since, as when made with the page.
        QWidget* ultimo = paginaTesto->window()->previousInFocusChain();
        auto* g = new QTableView(paginaTesto);
        g->setObjectName(QStringLiteral("GridTesto"));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setWordWrap(false);
        g->setVerticalHeader(new plat::RowNumberHeader(g));
        g->setHorizontalHeader(new plat::ColumnTitleHeader(g));
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        righe->insertWidget(1, g, 1);   // between the frame's and the bar's layouts
        dettaglio::RiordinaDopoPannello(paginaTesto, ultimo);
        return g;
    });
    GridTesto.buildWhenShown(paginaTesto);

    // Page 2: the search frame; the list grid moves here while it is shown.
    LayoutRicerche = pagina(NoteBook, QStringLiteral("Ricerche"), w);
    for (const QString& nome : Descrittore.PagineAggiuntive) pagina(NoteBook, nome, w);

    TTabXForm* ctx = Contesto();
    GridLista->CodiceProgetto = modulo_->CodiceProgetto;
    GridLista->SetSituazione(Descrittore.SituazioneLista);
    GridLista->Utente = ctx->NumUtente;
    GridLista->NomeTabella = Descrittore.TabellaTestata;
    // The list's order on the header's key takes the key the documents'
    // schema declares, with no look-up in the archive's catalogue at every
    // opening (a table it does not declare is looked up as before).
    GridLista->ChiavePrimariaNota(Descrittore.TabellaTestata,
                                  ChiaveDichiarata(DichiaraSchemaDocumenti, Descrittore.TabellaTestata));
    GridLista->TabellaPiccola = true;
    GridLista->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridLista->Ditta = ctx->Ditta;
    GridLista->OnInizioRicerca = [this](TZynGrid&) {
        ricercaGriglia_ = true;
        primaDellaRicerca_ = IdListaCorrente();
    };
    GridLista->OnFineRicerca = [this](TZynGrid&) {
        ricercaGriglia_ = false;
        dopoLaRicerca_ = IdListaCorrente();
    };
    // The list's own steps first: the grid runs them inside its own, then
    // sorts the list (its stored sort, else the header table's key) and
    // reads its first page only.
    QueryLista.beforeOpen = [this](plat::Dataset&) { listaPrimaDiAprire(); };
    QueryLista.afterOpen = [this](plat::Dataset&) {
        listaSenzaPrecedenti_ = false;
        movimentiLinea_.reset();
        DopoAperturaLista();
    };
    GridLista->SetSorgenteDati(&QueryLista);
    QueryLista.beforeClose = [this](plat::Dataset& ds) {
        // A layout that cannot be stored never keeps the list from closing.
        if (!ricercaGriglia_ && ds.active()) try {
                GridLista->SalvaAspettoGriglia();
            } catch (const std::exception&) {
            }
    };

    connect(TabSet, &QTabBar::currentChanged, this, [this](int i) { tabCambiata(i); });
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this](int p) { paginaCambiata(p); });
}

QWidget* TEditorDocumento::PaginaNotebook(int p) const { return NoteBook->widget(p); }

void TEditorDocumento::CostruzioneDifferita(int pagina, std::function<void()> costruisci)
{
    costruzioni_[pagina] = std::move(costruisci);
}

void TEditorDocumento::CostruisciPagina(int pagina)
{
    auto it = costruzioni_.find(pagina);
    if (it == costruzioni_.end()) return;
    // Taken out first: a frame the build reaches again is already there. A
    // build that fails is kept for the next time the page is needed.
    const std::function<void()> costruisci = std::move(it->second);
    costruzioni_.erase(it);
    try {
        costruisci();
    } catch (...) {
        costruzioni_.emplace(pagina, costruisci);
        throw;
    }
    // Frames put on a page already on screen show with it now, not at the
    // next turn of the event loop.
    if (QWidget* contenitore = pagina == PaginaTestata ? NoteBookEdit->widget(1) : NoteBook->widget(pagina))
        plat::showBuiltChildren(contenitore);
    // The rows frame as the page change would have left it.
    if (pagina == PaginaTesto)
        if (TRigheEditor* r = Righe()) r->AbilitaControlli(NoteBook->currentIndex() == PaginaTesto);
}

int TEditorDocumento::PaginaRapida() const
{
    const int i = Descrittore.PagineAggiuntive.indexOf(QStringLiteral("Testo rapido"));
    return i < 0 ? -1 : PaginaBarcodeVer + i;
}

void TEditorDocumento::listaPrimaDiAprire()
{
    if (ricercaGriglia_) return;
    if (QLineEdit* e = EditSelezione.ifBuilt()) e->clear();
    // Without a selection, what the kind's statement reads of the list
    // frame tells whether it is the one composed last (a selection's
    // criteria are read from the search page's fields at every opening).
    const bool selezione = SelezioneAttiva();
    const QString chiave = frameLista_ && !selezione ? frameLista_->ChiaveSelect() : QString();
    if (chiave.isNull() || chiave != chiaveSqlLista_) {
        QStringList sql;
        ParametriSql parametri;
        ComponiSqlLista(sql, parametri);
        chiaveSqlLista_.clear();
        sqlLista_.clear();
        testoSqlLista_.clear();
        parametriLista_.clear();
        if (selezione) {
            const QString riepilogo = CriteriRicerca(sql, parametri);
            EditSelezione->setText(riepilogo);
        }
        const QString testo = sql.join(QLatin1Char('\n'));
        if (!selezione && !chiave.isNull()) {
            chiaveSqlLista_ = chiave;
            sqlLista_ = sql;
            testoSqlLista_ = testo;
            parametriLista_ = parametri;
        }
        ImpostaIstruzione(QueryLista, testo, parametri);
        GridLista->SQLIniziale = sql;
    } else {
        ImpostaIstruzione(QueryLista, testoSqlLista_, parametriLista_);
        GridLista->SQLIniziale = sqlLista_;
    }
    GridLista->CaricaAspettoGriglia();
}

void TEditorDocumento::ApriLista()
{
    try {
        QueryLista.open();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)));
    }
    Stato.CaricamentoRighe = false;
    Stato.EliminazioneRigaInCorso = false;
    MostraPagina(PaginaLista);
    NoteBookEdit->setCurrentIndex(0);
    // Whoever opens the editor (an export, the article history, another
    // window), it is read-only for a read-only user before anything runs.
    ApplicaDirittiUtente();
}

bool TEditorDocumento::ApplicaDiritti(const TDirittiUtente& d)
{
    if (d.Stretta()) DisabilitaEditazione2();
    if (!d.SolaLettura()) return false;
    // A profile ending in 9 keeps its prices hidden only: above 100 the
    // editor still writes nothing.
    if (!Stato.SolaLettura) DisabilitaEditazione();
    Stato.SolaLettura = true;
    return true;
}

bool TEditorDocumento::ScritturaConsentita()
{
    if (!Stato.SolaLettura && !SolaLetturaProfilo()) return true;
    Avviso(kUtenteNonAbilitato);
    return false;
}

bool TEditorDocumento::ListaVuota() const { return !QueryLista.active() || QueryLista.isEmpty(); }

QString TEditorDocumento::IdListaCorrente()
{
    if (ListaVuota()) return {};
    return QueryLista.fieldByName(QStringLiteral("ID")).asString();
}

bool TEditorDocumento::Posiziona(qint64 id)
{
    try {
        if (!QueryLista.active()) return QueryLista.openAt(QStringLiteral("ID"), id);
        return QueryLista.locate(QStringLiteral("ID"), id);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)));
        return false;
    }
}

namespace {

// The editor's list read again around document `id` (the current one when
// empty); `scritture`: the window's write transaction, to end with it
// (RiapriListaAggiornata), or none.
bool riapriLista(TEditorDocumento& f, const QString& id, plat::Transaction* scritture)
{
    const QString chiave = id.isEmpty() ? f.IdListaCorrente() : id;
    // The list is closed and read again at once, with nothing shown in
    // between: its grid's model hears the closing not apart but with the
    // reading (one reset, as the reading ends), and the grid paints nothing
    // meanwhile (a message of a failed reading shows it as it stood). A
    // list that does not open again resets the model then.
    struct Fine {
        TEditorDocumento& e;
        plat::DatasetModel* modello = nullptr;
        bool disegna = false;
        ~Fine()
        {
            if (!modello) return;
            if (!e.QueryLista.active()) modello->refreshColumns();
            if (disegna) e.GridLista->setUpdatesEnabled(true);
        }
    } fine{f};
    if (auto* modello = qobject_cast<plat::DatasetModel*>(f.GridLista->model()); modello && f.QueryLista.active()) {
        fine.modello = modello;
        fine.disegna = f.GridLista->updatesEnabled();
        if (fine.disegna) f.GridLista->setUpdatesEnabled(false);
        const QSignalBlocker muto(modello);
        try {
            // The rows it held are freed after the paint of what the
            // window shows next (nothing reads them: the list is closed).
            plat::closeFreeingLater(f.QueryLista);
        } catch (const std::exception&) {
            // Closed again, and the failure told, by the reading below.
        }
    }
    // Read around the document: a new one, at the end of the list, costs
    // no walk through the documents before it.
    return RiapriListaAggiornata(f.QueryLista, QStringLiteral("ID"),
                                 chiave.isEmpty() ? QVariant() : QVariant(chiave.toLongLong()), -1, true, scritture);
}

} // namespace

bool TEditorDocumento::AggiornaLista(const QString& id) { return riapriLista(*this, id, &Contesto()->IBTransaction1); }

bool TEditorDocumento::ChiamaElaborazione(const char* funzione, const QString& scopo,
                                          const std::function<void(void*)>& chiamata, const QString& id)
{
    // Every function of the processing library writes (stock, commitments,
    // documents).
    if (!ScritturaConsentita()) return false;
    bool eseguita = false;
    const bool riuscita = ChiamaVelmoElab(funzione, scopo, [&](void* f) {
        eseguita = true;
        chiamata(f);
    });
    if (eseguita) AggiornaLista(id.isEmpty() ? Stato.IdCorrente : id);
    return riuscita;
}

TMovimentiLinea TEditorDocumento::LeggiMovimentiLinea(const QString& linea)
{
    TMovimentiLinea m;
    if (linea.isEmpty()) return m;
    plat::Statement* st = nullptr;
    try {
        // Read again at each opening of the list: kept prepared.
        QueryAux1.close();
        st = &LetturaLinee(QueryAux1, QStringLiteral("SELECT MOVSUSTAMPA,MOVSUVISUALIZZA,MOVSUUSCITATESTO\nFROM LINEE\n"
                                                     "WHERE NOME=:NOME"));
        st->setParam(QStringLiteral("NOME"), linea);
        st->execQuery();
        if (!st->eof()) {
            auto uno = [&](int c) {
                const plat::Value f = st->field(c);
                return !f.isNull() && f.asString().trimmed() == QLatin1String("1");
            };
            m.SuStampa = uno(0);
            m.SuVisualizza = uno(1);
            m.SuUscitaTesto = uno(2);
        }
        st->close();
    } catch (const std::exception&) {
        // A line without these settings moves nothing by itself.
        if (st) try {
                st->close();
            } catch (const std::exception&) {
            }
    }
    return m;
}

const TMovimentiLinea& TEditorDocumento::MovimentiLineaCorrente()
{
    if (!movimentiLinea_) movimentiLinea_ = LeggiMovimentiLinea(LineaCorrente());
    return *movimentiLinea_;
}

bool TEditorDocumento::ApriFinestraEditor(const QString& nome, TRichiestaApertura& richiesta)
{
    richiesta.SlotContesto = modulo_->SlotContesto;
    richiesta.SlotModulo = slotModulo_;
    richiesta.Padre = this;
    try {
        return ApriFinestra(nome, richiesta);
    } catch (const std::exception& e) {
        Errore(testo(e));
        return false;
    }
}

QString TEditorDocumento::CampoLista(const QString& nome)
{
    if (ListaVuota()) return {};
    plat::Field* f = QueryLista.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

bool TEditorDocumento::DataMerceConfermata()
{
    const bool carico = Descrittore.Carico;
    if (!CampoLista(carico ? QStringLiteral("DATAARRIVOMERCE") : QStringLiteral("DATAPARTENZAMERCE")).isEmpty()) return true;
    const QString criterio = carico ? QStringLiteral("CriteriDataArrivo") : QStringLiteral("CriteriDataPartenza");
    if (modulo_->ValoreTabX(criterio, false).trimmed() != QLatin1String("1")) return true;
    return plat::messageDlg(QStringLiteral("Attenzione: data ") + (carico ? QStringLiteral("arrivo") : QStringLiteral("partenza")) +
                                QStringLiteral(" merce non valorizzata.\rSe si procede, verrà automaticamente valorizzata con la "
                                               "data di oggi (ed i movimenti di magazzino riporteranno tale data)\r\rProcedere?"),
                            plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrYes;
}

bool TEditorDocumento::MovimentaDocumento(const char* funzione, int flag)
{
    if (ListaVuota()) return false;
    Stato.IdCorrente = IdListaCorrente();
    const QString scaricato = CampoLista(QStringLiteral("SCARICATO"));
    const bool valuta = CampoLista(QStringLiteral("MOSTRAINVALUTA")) == QLatin1String("1") &&
                        (scaricato.isEmpty() || scaricato == QLatin1String("0"));
    const int utente = Contesto()->GetNumUser();
    const int id = int(Stato.IdCorrente.toLongLong());
    using Movimento = int (*)(int, int, int);
    return ChiamaElaborazione(funzione,
                              Descrittore.Carico ? QStringLiteral("il carico di magazzino") : QStringLiteral("lo scarico di magazzino"),
                              [&](void* f) {
                                  // Told once the library is there, before it works.
                                  if (valuta) Informazione(QStringLiteral("Attenzione: documento in valuta"));
                                  reinterpret_cast<Movimento>(f)(utente, id, flag);
                              },
                              Stato.IdCorrente);
}

void TEditorDocumento::PrecaricoDocumento(const QString& id)
{
    if (id.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    QString data, numero, causale;
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.DATADOCUMENTO,A.NDOCUMENTO,B.CAUPREMAG\nFROM ") + Descrittore.TabellaTestata +
                              QStringLiteral(" A LEFT JOIN TIPIDOC B ON\n(A.TIPODOCUMENTO=B.TIPODOCUMENTO)\nWHERE (A.ID=:ID)"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (!q.isEmpty()) {
            data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asString().trimmed();
            numero = q.fieldByName(QStringLiteral("NDOCUMENTO")).asString().trimmed();
            causale = q.fieldByName(QStringLiteral("CAUPREMAG")).asString().trimmed();
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (data.isEmpty() || numero.isEmpty() || causale.isEmpty()) return;
    const int utente = ctx->GetNumUser();
    const QByteArray tabella = Descrittore.TabellaTestata.toLatin1();
    using PreMovimento = int (*)(int, const char*, int);
    ChiamaElaborazione("PreMovElabDoc", QStringLiteral("il precarico - prescarico di magazzino"),
                       [&](void* f) { reinterpret_cast<PreMovimento>(f)(utente, tabella.constData(), int(id.toLongLong())); },
                       id);
}

bool TEditorDocumento::RiproponiSpeseTrasporto(const QString& id)
{
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    long double spese = 0;
    QString cliente, vettore, porto, aCura;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, QStringLiteral("SELECT SPESETRASPORTO, PORTO, TRASPORTOACURA, VETTORE, CODICECLIENTE FROM ") +
                                  Descrittore.TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        st.execQuery();
        if (st.eof()) return false;
        auto testoDi = [&](const char* c) {
            const plat::Value f = st.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asString().trimmed();
        };
        // A charge that cannot be read counts as none.
        try {
            const plat::Value f = st.fieldByName(QStringLiteral("SPESETRASPORTO"));
            spese = f.isNull() ? 0 : f.asFloat();
        } catch (const std::exception&) {
            spese = 0;
        }
        cliente = testoDi("CODICECLIENTE");
        vettore = testoDi("VETTORE");
        porto = testoDi("PORTO");
        aCura = testoDi("TRASPORTOACURA");
        st.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    if (!modulo_->CheckSpeseTrasporto(cliente, vettore, porto, aCura, spese)) return false;
    try {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, QStringLiteral("UPDATE ") + Descrittore.TabellaTestata +
                                  QStringLiteral(" SET\n  SPESETRASPORTO=:SPESE\nWHERE\n  ID=:ID"),
                          {{QStringLiteral("SPESE"), spese == 0 ? QVariant() : QVariant(double(spese))},
                           {QStringLiteral("ID"), id.toLongLong()}});
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try {
            tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Errore durante il salvataggio delle modifiche\r") + testo(e));
        return false;
    }
    return true;
}

bool TEditorDocumento::ConfermaCopieStampa(const QString& parametro)
{
    TTabXForm* ctx = Contesto();
    TConfStForm conferma(this);
    bool numero = false;
    const int n = ctx->GetV(parametro).trimmed().toInt(&numero);
    conferma.SpinNCopie->setValue(numero && n > 0 ? n : 1);
    if (conferma.showModal() != plat::mrOk) return false;
    ctx->SetV(parametro, QString::number(conferma.SpinNCopie->value()));
    return true;
}

void TEditorDocumento::RipristinaCopieStampa(const QString& parametro)
{
    try {
        Contesto()->SetV(parametro, modulo_->ValoreTabX(parametro, false));
    } catch (const std::exception&) {
    }
}

void TEditorDocumento::CollegaFrameRicerche(TFrameRicercheDocumento& r)
{
    LayoutRicerche->addWidget(&r);
    connect(r.ButtonAttivaSel, &QPushButton::clicked, this, plat::guarded([this] { AttivaSelezioneClick(); }, this));
    connect(r.ButtonAnnullaSel, &QPushButton::clicked, this, plat::guarded([this] { AnnullaSelezioneClick(); }, this));
    connect(r.ButtonRitorna, &QPushButton::clicked, this, plat::guarded([this] { RitornaDaRicercheClick(); }, this));
    connect(r.ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ChiudiRicercheClick(); }, this));
    r.AbilitaControlli(NoteBook->currentIndex() == PaginaRicerche);
}

void TEditorDocumento::CaricaIcona() { ImpostaIconaDocumenti(*this); }

void TEditorDocumento::PreparaFrameLista(TFrameListaDocumento& lista)
{
    if (!modulo_->ModuloAzinel) {
        azinel_ = new TDataModuleAzinel(modulo_->SlotContesto);
        modulo_->ModuloAzinel = azinel_;
    }
    if (!FormAllegati.built()) {
        FormAllegati.setBuild(
            [this] {
                auto* a = new TAllegatiForm(nullptr, modulo_->SlotContesto);
                a->hide();
                return a;
            },
            // Made by the editor, it is the list frame's too.
            [this](TAllegatiForm& a) {
                if (frameLista_) frameLista_->FormAllegati = &a;
            });
    }
    GridLista->AbilitaRicerca = true;
    lista.SlotContesto = modulo_->SlotContesto;
    lista.ModuloDocumenti = modulo_;
    lista.FormAllegati.setBuild([this] { return FormAllegati.get(); });
    lista.QueryLista = &QueryLista;
    frameLista_ = &lista;
}

void TEditorDocumento::CopiaInParametriChiamata(const QString& nome)
{
    TTabXForm* ctx = Contesto();
    // Within an opening that lent its settings to the list frame, the value
    // it read.
    const QString valore = frameLista_ ? frameLista_->ImpostazioneApertura(nome) : modulo_->ValoreTabX(nome, false);
    ctx->Inserisci(QStringLiteral("TBX"), nome, QString(), valore, QString(), QString(), QString(), QString(),
                   QString::number(ctx->NumUtente));
}

void TEditorDocumento::VerificaLineaIniziale(TFrameListaDocumento& lista)
{
    if (!LineaCorrente().isEmpty()) return;
    Avviso(Descrittore.MessaggioLineaNonValida);
    if (lista.ComboLinea && lista.ComboLinea->count() > 0) {
        lista.ComboLinea->setCurrentIndex(0);
        lista.ComboLineaSelect();
    }
}

void TEditorDocumento::CollegaPopupTesto(QMenu* menu)
{
    GridTesto.addPrepare([this, menu](QTableView& g) {
        g.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&g, &QWidget::customContextMenuRequested, this,
                [menu, griglia = &g](const QPoint& p) { menu->popup(griglia->viewport()->mapToGlobal(p)); });
    });
}

void MostraDocumentoDaStorico(TRichiestaDocumento& r, const std::function<std::unique_ptr<TEditorDocumento>()>& crea,
                              const std::function<TFrameListaDocumento&(TEditorDocumento&)>& lista)
{
    r.Trovato = false;
    std::unique_ptr<TEditorDocumento> f;
    try {
        f = crea();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (!f) return;
    f->SalvaUltimaLinea = r.SalvaUltimaLinea;
    TFrameListaDocumento& l = lista(*f);
    const int indice = l.ComboLinea->findText(r.Linea);
    if (indice >= 0) l.ComboLinea->setCurrentIndex(indice);
    l.ComboLineaSelect();
    if (!f->Posiziona(r.ID)) return;
    r.Trovato = true;
    f->setWindowModality(Qt::ApplicationModal);
    f->showModal();
}

// ---------------------------------------------------------------- header modes and pages

void TEditorDocumento::SettaggioInterfaccia(TModoTestata modo)
{
    TTestataEditor* testata = Testata();
    if (testata) testata->AbilitaControlli(false);
    if (modo == TModoTestata::Nuovo) {
        // The document the user stood on: "Nuovo" first cancels the grid's
        // search, which reopens the list at its start.
        // A search the user ran earlier, and moved on from, does not count.
        const QString corrente = IdListaCorrente();
        const bool dallaRicerca = !primaDellaRicerca_.isEmpty() &&
                                  (corrente == dopoLaRicerca_ || corrente == Stato.IdCorrente);
        primaDelNuovo_ = dallaRicerca ? primaDellaRicerca_ : QString();
        if (primaDelNuovo_.isEmpty() && corrente != Stato.IdCorrente) primaDelNuovo_ = corrente;
        primaDellaRicerca_.clear();
        dopoLaRicerca_.clear();
    }
    Stato.ModoTestata = modo;
    const bool consultazione = modo == TModoTestata::Consultazione;
    if (testata && modo == TModoTestata::Nuovo) testata->SettaPerInserimento(Stato.IdCorrente);
    if (testata && modo == TModoTestata::Modifica) testata->SettaPerEditazione();
    GridLista->setEnabled(consultazione);
    TabSet->setEnabled(consultazione);
    NoteBookEdit->setCurrentIndex(consultazione ? 0 : 1);
    if (testata && !consultazione) {
        testata->AbilitaControlli(true);
        if (modo == TModoTestata::Nuovo) testata->SettaFocusIniziale();
    }
    GridLista->viewport()->update();
}

// ---------------------------------------------------------------- document commands

void TEditorDocumento::ModificaClick()
{
    if (!ScritturaConsentita()) return;
    const bool ammessa = ControlliModifica();
    if (ListaVuota()) {
        Informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    if (!ammessa) return;
    Stato.IdCorrente = IdListaCorrente();
    if (!Blocca()) {
        if (ultimoBlocco_.Esito == TEsitoBlocco::Conflitto)
            Avviso(QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente"));
        else
            Errore(TestoErrore(QStringLiteral("Errore interno durante il blocco del documento"), ultimoBlocco_.Errore));
        return;
    }
    SettaggioInterfaccia(TModoTestata::Modifica);
}

void TEditorDocumento::MemorizzaTestataClick()
{
    TTestataEditor* testata = Testata();
    if (!testata) return;
    if (!ScritturaConsentita()) return;
    // The header is written on the main transaction: the window's own lock
    // would make that write fail.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    if (!testata->Memorizza(Stato.IdCorrente, Stato.ModoTestata)) {
        // The header stays in edit only under the lock again: another user
        // who took it meanwhile sends the page back to the list.
        if (Stato.ModoTestata == TModoTestata::Modifica && !Blocca()) {
            if (ultimoBlocco_.Esito == TEsitoBlocco::Conflitto)
                Avviso(QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente"));
            else
                Errore(TestoErrore(QStringLiteral("Errore interno durante il blocco del documento"), ultimoBlocco_.Errore));
            SettaggioInterfaccia(TModoTestata::Consultazione);
            AggiornaLista(Stato.IdCorrente);
            return;
        }
        // A new document whose first store failed is removed by the frame:
        // the page goes back to the list rather than edit a row that is gone.
        if (Stato.ModoTestata == TModoTestata::Nuovo && !testataEsiste(Stato.IdCorrente)) {
            SettaggioInterfaccia(TModoTestata::Consultazione);
            AggiornaLista();
        }
        return;
    }
    const QString id = Stato.IdCorrente;
    DopoMemorizzazioneTestata(id);
    RendiVisibile(id);
    AggiornaLista(id);
    SettaggioInterfaccia(TModoTestata::Consultazione);
}

bool TEditorDocumento::testataEsiste(const QString& id)
{
    try {
        Transazione2.restart();
        ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT ID FROM ") + Descrittore.TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        QueryAux2.open();
        const bool c = !QueryAux2.isEmpty();
        QueryAux2.close();
        return c;
    } catch (const std::exception&) {
        QueryAux2.close();
        return true;
    }
}

void TEditorDocumento::AnnullaTestataClick()
{
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // A new document given up leaves the list on the one it stood on
    // before "Nuovo".
    QString riposiziona = Stato.IdCorrente;
    TTabXForm* ctx = Contesto();
    if (Stato.ModoTestata == TModoTestata::Nuovo && !Stato.IdCorrente.isEmpty() && ctx &&
        EliminaTestataNuova(*ctx, Descrittore.TabellaTestata, Stato.IdCorrente, TAvvisoTestataNuova::Messaggio))
        riposiziona = primaDelNuovo_;
    SettaggioInterfaccia(TModoTestata::Consultazione);
    AggiornaLista(riposiziona);
}

bool TEditorDocumento::EliminaClick()
{
    if (!ScritturaConsentita()) return false;
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return false;
    }
    const QString id = IdListaCorrente();
    Stato.IdCorrente = id;
    return eliminaDocumento(id, false);
}

bool TEditorDocumento::eliminaDocumento(const QString& id, bool silenziosa)
{
    // Every refusal and failure below is told only outside a silent deletion,
    // the editor's steps too (EliminazioneSilenziosa).
    eliminazioneSilenziosa_ = silenziosa;
    struct Fine {
        bool& silenziosa;
        ~Fine() { silenziosa = false; }
    } fine{eliminazioneSilenziosa_};
    auto avviso = [silenziosa](const QString& testo) {
        if (!silenziosa) Avviso(testo);
    };
    auto errore = [silenziosa](const QString& testo) {
        if (!silenziosa) Errore(testo);
    };
    const qint64 numero = id.toLongLong();
    // Read again in the lock transaction, just restarted: what other users
    // committed counts.
    try {
        Transazione2.restart();
        ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT ID FROM ") + Descrittore.TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), numero}});
        QueryAux2.open();
        const bool esiste = !QueryAux2.isEmpty();
        QueryAux2.close();
        if (!esiste) {
            avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
            return false;
        }
        if (!ControlliEliminazione(id)) return false;
        ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT FIRST 1 1 AS C FROM ") + Descrittore.TabellaRighe +
                                         QStringLiteral(" WHERE ") + Descrittore.ColonnaDocumento + QStringLiteral(" = :ID"),
                          {{QStringLiteral("ID"), numero}});
        QueryAux2.open();
        const bool righe = !QueryAux2.isEmpty();
        QueryAux2.close();
        if (righe) {
            avviso(QStringLiteral("Il documento selezionato contiene un testo"));
            return false;
        }
    } catch (const std::exception& e) {
        QueryAux2.close();
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    if (!PrimaDiEliminare(id)) return false;
    if (!silenziosa && !Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return false;
    TTabXForm* ctx = Contesto();
    const QVariant vicino = silenziosa ? QVariant() : DocumentoVicino();
    const int riga = QueryLista.recNo();
    try {
        ctx->IBTransaction1.startIfNeeded();
        if (!PreparaEliminazione(id)) {
            ctx->IBTransaction1.rollbackRetaining();
            return false;
        }
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM ") + Descrittore.TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), numero}});
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"), testo(e)));
        return false;
    }
    DopoEliminazione(id);
    // A window closing (the silent deletion) does not read its list again.
    if (!silenziosa)
        RiapriListaAggiornata(QueryLista, QStringLiteral("ID"), vicino, std::max(riga, 0), true, &Contesto()->IBTransaction1);
    return true;
}

QVariant TEditorDocumento::DocumentoVicino()
{
    // A list read from its start finds the row by its number again.
    if (!QueryLista.active() || !QueryLista.rowsBefore() || QueryLista.isEmpty()) return QVariant();
    try {
        const int c = QueryLista.fieldIndex(QStringLiteral("ID"));
        if (c < 0) return QVariant();
        if (QueryLista.recNo() == 0) QueryLista.fetchBefore(1);
        const int riga = QueryLista.recNo();
        if (riga + 1 >= QueryLista.recordCount()) QueryLista.fetchMore(1);
        if (riga + 1 < QueryLista.recordCount()) return QueryLista.rowValue(riga + 1, c);
        return riga > 0 ? QueryLista.rowValue(riga - 1, c) : QVariant();
    } catch (const std::exception&) {
        return QVariant();
    }
}

// ---------------------------------------------------------------- search page

void TEditorDocumento::AttivaSelezioneClick()
{
    PanelSelezione->show();
    AggiornaLista();
}

void TEditorDocumento::AnnullaSelezioneClick()
{
    const QString id = IdListaCorrente();
    AnnullaCriteriRicerca();
    if (QWidget* p = PanelSelezione.ifBuilt()) p->hide();
    AggiornaLista(id);
}

void TEditorDocumento::RitornaDaRicercheClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    Stato.IdCorrente = IdListaCorrente();
    MostraPagina(PaginaLista);
}

void TEditorDocumento::ChiudiRicercheClick()
{
    AnnullaSelezioneClick();
    MostraPagina(PaginaLista);
}

namespace {

// The notebook `n` turned to page `p` as QStackedWidget turns it, without
// its switching of updates off and on over every widget of every page,
// shown or hidden (that stops a paint between the old page hidden and the
// new one shown, and marks each widget again for a repaint): the notebook
// alone holds its updates for the turn, where nothing can paint (the event
// loop does not run), then is marked once for the repaint of its whole
// area, which repaints the same widgets as the marks of each. The tables
// of the page going lay nothing out for it: a table's header tells its
// view to lay its margins and bars out again at its hide as at its show
// (QHeaderView::geometriesChanged), and the show of the page coming back
// does it for them. The page change is told as the widget tells it: the
// turn done and the updates on.
void voltaPagina(QStackedWidget& n, int p)
{
    if (n.currentIndex() == p || !n.widget(p) || !n.updatesEnabled()) {
        n.setCurrentIndex(p);
        return;
    }
    {
        const QSignalBlocker muto(&n);
        std::vector<QSignalBlocker> tabelleNascoste;
        if (QWidget* vecchia = n.currentWidget())
            for (QHeaderView* h : vecchia->findChildren<QHeaderView*>()) tabelleNascoste.emplace_back(h);
        struct Fermo {
            QStackedWidget& n;
            explicit Fermo(QStackedWidget& w) : n(w) { n.setAttribute(Qt::WA_UpdatesDisabled, true); }
            ~Fermo()
            {
                n.setAttribute(Qt::WA_UpdatesDisabled, false);
                n.update();
            }
        } fermo(n);
        n.setCurrentIndex(p);
    }
    if (n.currentIndex() == p) emit n.currentChanged(p);
}

} // namespace

void TEditorDocumento::MostraPagina(int p)
{
    CostruisciPagina(p);
    const bool stessa = NoteBook->currentIndex() == p;
    voltaPagina(*NoteBook, p);
    const int tab = p == PaginaTesto ? 1 : p == PaginaRicerche ? 2 : 0;
    if (TabSet->currentIndex() != tab) {
        const QSignalBlocker b(TabSet);
        TabSet->setCurrentIndex(tab);
    }
    tabPrecedente_ = tab;
    // The same page again still re-enables what the page shows (a new page
    // has done it through the notebook's own signal).
    if (stessa) paginaCambiata(p);
}

void TEditorDocumento::paginaCambiata(int p)
{
    CostruisciPagina(p);
    Stato.RigheModificate = false;
    TabSet->setVisible(p < PaginaBarcodeVer || p == PaginaRapida());
    if (p == PaginaLista) {
        auto* l = static_cast<QVBoxLayout*>(PaginaNotebook(PaginaLista)->layout());
        if (GridLista->parentWidget() != PaginaNotebook(PaginaLista)) {
            GridLista->setParent(PaginaNotebook(PaginaLista));
            l->addWidget(GridLista, 1);
            GridLista->show();
        }
    } else if (p == PaginaRicerche) {
        if (GridLista->parentWidget() != PaginaNotebook(PaginaRicerche)) {
            GridLista->setParent(PaginaNotebook(PaginaRicerche));
            LayoutRicerche->addWidget(GridLista, 1);
            GridLista->show();
        }
    }
    completaListaMostrata();
    if (PaginaCostruita(PaginaTesto))
        if (TRigheEditor* r = Righe()) r->AbilitaControlli(p == PaginaTesto);
    PaginaCambiata(p);
    // After the geometry the window system still has to deliver.
    QTimer::singleShot(0, this, [this] { allargaPerPagina(); });
}

// A page made after the window opened (the rows, with their buttons) may
// need more room than the window has: the window grows to what its layout
// needs, within the screen when the screen can hold the editor at all.
void TEditorDocumento::allargaPerPagina()
{
    if (!layout()) return;
    layout()->activate();
    QSize serve = layout()->totalMinimumSize().expandedTo(size());
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        if (area.width() >= minimumWidth() && area.height() >= minimumHeight())
            serve = serve.boundedTo(area.size());
    }
    if (serve != size()) resize(serve.expandedTo(size()));
}

void TEditorDocumento::riapriPerIlTesto()
{
    // The rows page hides the list: reopened for the document's own row,
    // the rows before it are read when the list shows again.
    struct Ripristino {
        plat::Query& q;
        const bool prima = q.openFetchBefore;
        ~Ripristino() { q.openFetchBefore = prima; }
    } ripristino{QueryLista};
    QueryLista.openFetchBefore = false;
    {
        // The list's bound controls take the document once, as the reading
        // ends, not at each of its steps (closed, opened, on the row).
        plat::ControlsHeld unaVolta(QueryLista);
        AggiornaLista(Stato.IdCorrente);
    }
    listaSenzaPrecedenti_ = QueryLista.active() && QueryLista.rowsBefore() && QueryLista.recNo() == 0;
}

void TEditorDocumento::completaListaMostrata()
{
    const int p = NoteBook->currentIndex();
    if (p != PaginaLista && p != PaginaRicerche) return;
    if (std::exchange(listaSenzaPrecedenti_, false) && QueryLista.active() && QueryLista.rowsBefore() &&
        QueryLista.recNo() == 0 && !QueryLista.isEditing()) {
        // Read again around the same row, as any opening at a row reads it.
        try {
            QueryLista.refresh();
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)));
        }
    }
    // Its columns as the list's last reading left them (the grid's show
    // does it where the window is on screen).
    GridLista->CompletaVista();
}

void TEditorDocumento::tabCambiata(int nuovo)
{
    if (cambioTab_) return;
    const int vecchio = tabPrecedente_;
    auto ripristina = [&] {
        const QSignalBlocker b(TabSet);
        TabSet->setCurrentIndex(vecchio);
    };
    // A tab change needs documents in the list.
    if (ListaVuota()) {
        ripristina();
        return;
    }
    cambioTab_ = true;
    struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{cambioTab_};
    if (vecchio == 1 && nuovo != 1) {
        // Leaving the rows closes them; a closing that keeps the rows page
        // open keeps the rows tab too, unless the kind leaves the rows
        // whatever the closing did.
        const bool chiuse = ChiudiRighe() && NoteBook->currentIndex() != PaginaTesto;
        if (!chiuse && !Descrittore.UscitaTestoAncheSeChiusuraFerma) {
            ripristina();
            return;
        }
    }
    if (nuovo == 0) {
        MostraPagina(PaginaLista);
    } else if (nuovo == 1) {
        if (!Stato.AperturaTestoInCorso) VaiAlTesto(false);
        const int p = NoteBook->currentIndex();
        if (p != PaginaTesto && p != PaginaRapida()) MostraPagina(PaginaLista);
    } else {
        MostraPagina(PaginaRicerche);
    }
}

// ---------------------------------------------------------------- lock and opening of the rows

bool TEditorDocumento::Blocca()
{
    ultimoBlocco_ = blocco_.Blocca(Transazione2, Descrittore, Stato.IdCorrente);
    if (!ultimoBlocco_.Riuscito()) return false;
    ScriviAccesso(Stato.IdCorrente);
    return true;
}

bool TEditorDocumento::Riblocca()
{
    if (Blocca()) return true;
    const bool conflitto = ultimoBlocco_.Esito == TEsitoBlocco::Conflitto;
    QString motivo;
    if (conflitto) {
        const QString nome = NomeDetentore(Stato.IdCorrente);
        motivo = nome.isEmpty() ? QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE")
                                : QStringLiteral("TESTO OCCUPATO DALL'UTENTE ") + nome;
    } else {
        Errore(TestoErrore(QStringLiteral("Errore interno durante il blocco del documento"), ultimoBlocco_.Errore));
    }
    testoSolaLettura_ = true;
    motivo_ = motivo;
    // A rows page not made yet takes the state when its rows open.
    if (PaginaCostruita(PaginaTesto))
        if (TRigheEditor* righe = Righe()) righe->ImpostaSolaLettura(true, motivo);
    GridTesto.addPrepare([](QTableView& g) { g.setEditTriggers(QAbstractItemView::NoEditTriggers); });
    TestoOccupato(conflitto);
    return false;
}

void TEditorDocumento::ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo)
{
    auto intero = [&](const char* colonna) -> qint64 {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(colonna));
        return f && !f->isNull() ? f->asInt64() : 0;
    };
    const bool movimentato = intero("SCARICATO") != 0;
    if (movimentato) {
        solaLettura = true;
        motivo = Descrittore.MotivoMovimentato;
    }
    if (Descrittore.MotivoFatturato.isEmpty() || intero("FATTURATO") != 1) return;
    if (Descrittore.FatturatoSoloSeMovimentato && !movimentato) return;
    if (!Descrittore.EccezioneFatturato.isEmpty() &&
        ModuloDocumenti()->ValoreTabX(Descrittore.EccezioneFatturato, true) == QLatin1String("1"))
        return;
    solaLettura = true;
    motivo = Descrittore.MotivoFatturato;
}

void TEditorDocumento::VaiAlTesto(bool rapido)
{
    Stato.AperturaTestoInCorso = true;
    struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{Stato.AperturaTestoInCorso};
    if (ListaVuota()) {
        Informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    // The list read again below is for the rows page, which hides it: its
    // grid follows the rows, and lays its columns out when it shows again.
    TZynGrid::TVistaRinviata vista(GridLista);
    // Whatever stops the opening short, a list page left on screen shows
    // the document among its neighbours.
    struct ListaMostrata {
        TEditorDocumento& e;
        ~ListaMostrata() { e.completaListaMostrata(); }
    } mostrata{*this};
    Stato.IdCorrente = IdListaCorrente();
    riapriPerIlTesto();
    if (IdListaCorrente() != Stato.IdCorrente) {
        Informazione(QStringLiteral("Il documento che si voleva consultare è stato cancellato da un altro utente"));
        return;
    }
    bool solaLettura = false;
    QString motivo;
    // A read-only window never takes the document lock: another user may
    // edit the document meanwhile.
    const bool consultazione = Stato.SolaLettura;
    const bool bloccato = !consultazione && Blocca();
    TestoOccupato(false);
    if (consultazione) {
        solaLettura = true;
        motivo = MotivoSolaConsultazione;
    } else if (!bloccato) {
        solaLettura = true;
        if (ultimoBlocco_.Esito == TEsitoBlocco::Conflitto) {
            const QString nome = NomeDetentore(Stato.IdCorrente);
            motivo = nome.isEmpty() ? QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE")
                                    : QStringLiteral("TESTO OCCUPATO DALL'UTENTE ") + nome;
            TestoOccupato(true);
        } else {
            // Not another user's lock: the engine's text, and the rows open
            // read-only without naming anybody.
            Errore(TestoErrore(QStringLiteral("Errore interno durante il blocco del documento"), ultimoBlocco_.Errore));
        }
    }
    ControlliSolaLettura(Stato.IdCorrente, solaLettura, motivo);
    AvvisiDocumento(Stato.IdCorrente);
    if (!solaLettura && Stato.SolaLettura) solaLettura = true;
    testoSolaLettura_ = solaLettura;
    motivo_ = motivo;
    // The quick rows leave the rows page alone (it may not be made yet); a
    // rows page that cannot be made is told as rows that cannot be read.
    TRigheEditor* righe = nullptr;
    try {
        if (!rapido) righe = Righe();
    } catch (const std::exception& e) {
        rilasciaDopoErroreTesto(Transazione2, e);
        return;
    }
    if (rapido || !righe) {
        // A kind without the quick-rows page whose rows frame is not built
        // yet opens its rows page empty, under the lock just taken.
        const int p = PaginaRapida();
        MostraPagina(p >= 0 ? p : PaginaTesto);
        return;
    }
    Stato.CaricamentoRighe = true;
    righe->ImpostaSolaLettura(solaLettura, motivo);
    try {
        caricaRighe(*righe);
    } catch (const std::exception& e) {
        Stato.CaricamentoRighe = false;
        rilasciaDopoErroreTesto(Transazione2, e);
        return;
    }
    applicaLayoutGrigliaTesto();
    Stato.CaricamentoRighe = false;
    {
        // The page's own step finds the grid personalised on these rows.
        grigliaTestoPersonalizzata_ = true;
        struct Fine {
            bool& f;
            ~Fine() { f = false; }
        } personalizzata{grigliaTestoPersonalizzata_};
        MostraPagina(PaginaTesto);
    }
    Stato.RigheModificate = false;
    solaLettura = testoSolaLettura_;
    GridTesto->setEditTriggers(solaLettura ? QAbstractItemView::NoEditTriggers
                                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed);
    if (!solaLettura && righe->Righe().isEmpty()) NuovaRigaClick();
    righe->SettaFocusIniziale();
}

void TEditorDocumento::caricaRighe(TRigheEditor& righe)
{
    righe.Carica(Stato.IdCorrente);
    bool solaLettura = testoSolaLettura_;
    QString motivo = motivo_;
    righe.DopoCaricamento(Stato.IdCorrente, solaLettura, motivo);
    if (solaLettura == testoSolaLettura_ && motivo == motivo_) return;
    testoSolaLettura_ = solaLettura;
    motivo_ = motivo;
    righe.ImpostaSolaLettura(solaLettura, motivo);
    if (solaLettura) GridTesto->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TEditorDocumento::applicaLayoutGrigliaTesto()
{
    TRigheEditor* righe = Righe();
    if (!righe || !GridTesto->model()) return;
    TTabXForm* ctx = Contesto();
    try {
        CaricaColonneGriglia(ctx->IBDatabase1, ctx->NumUtente, modulo_->CodiceProgetto, righe->SituazioneGriglia(),
                             GridTesto);
    } catch (const std::exception&) {
        // The grid keeps its columns as they are.
    }
    righe->PersonalizzaGriglia(*GridTesto);
    nascondiColonnePrezzi();
}

void TEditorDocumento::PersonalizzaGrigliaTesto()
{
    if (std::exchange(grigliaTestoPersonalizzata_, false)) return;
    if (TRigheEditor* righe = Righe()) righe->PersonalizzaGriglia(*GridTesto);
}

void TEditorDocumento::nascondiColonnePrezzi()
{
    TRigheEditor* righe = Righe();
    auto* modello = qobject_cast<plat::DatasetModel*>(GridTesto->model());
    if (!righe || !modello) return;
    if (!Diritti().Stretta()) return;
    for (const QString& c : righe->ColonnePrezzi()) {
        const int col = modello->columnOfField(c);
        if (col >= 0) GridTesto->setColumnHidden(col, true);
    }
}

// ---------------------------------------------------------------- row commands

void TEditorDocumento::NuovaRigaClick()
{
    if (!ScritturaConsentita()) return;
    if (TRigheEditor* r = Righe()) r->NuovaRiga();
}

void TEditorDocumento::InserisciRigaClick()
{
    if (!ScritturaConsentita()) return;
    if (TRigheEditor* r = Righe()) r->InserimentoRiga();
}

bool RigaSenzaDati(plat::Dataset& righe)
{
    for (const char* nome : {"CODICEARTICOLO", "DESCRIZIONE", "QUANTITAINCIFRE", "PREZZOUNITARIO", "IMPORTO", "NOTE"}) {
        plat::Field* f = righe.findField(QString::fromLatin1(nome));
        if (f && !f->isNull() && !f->asString().trimmed().isEmpty()) return false;
    }
    return true;
}

void ChiudiRigaInCorso(plat::Dataset& righe)
{
    if (!righe.isEditing()) return;
    if (righe.state() == plat::Dataset::Insert && RigaSenzaDati(righe))
        righe.cancel();
    else
        righe.post();
}

void TEditorDocumento::MemorizzaRigheClick()
{
    TRigheEditor* righe = Righe();
    if (!righe || !Stato.RigheModificate) return;
    if (!ScritturaConsentita()) return;
    // The empty row left open for the next entry is not one to store.
    ChiudiRigaInCorso(righe->Righe());
    // The save runs on the main transaction: the window's own lock would
    // make it fail, so the lock is dropped first and taken again after. Its
    // transaction is ended, not started again: the lock starts its own.
    const auto lasciaBlocco = [this] {
        try {
            Transazione2.rollback();
        } catch (const std::exception&) {
        }
    };
    lasciaBlocco();
    if (!righe->Memorizza(Stato.IdCorrente)) {
        // The rows stay as typed; the document is locked again for a retry.
        Riblocca();
        return;
    }
    // The store's own transaction, retained by its commit, ends by itself
    // once control is back in the event loop (it ends when idle): ended
    // here, the versions of the rows the store deleted would be collected
    // by the lock taken again below, which reads every row of the document,
    // while the user waits; kept to the end of the command they are
    // collected by the engine's collector once the window waits. What the
    // rest of the command reads on it is the picture the store wrote.
    riapriLista(*this, Stato.IdCorrente, nullptr);
    lasciaBlocco();
    Stato.RigheModificate = false;
    // A closing that lets the lock go drops it at its next step: it is not
    // taken again (and undone) in between.
    if (!chiusuraInCorso_ || tieniBlocco_) Riblocca();
    DopoMemorizzazione(Stato.IdCorrente);
}

void TEditorDocumento::AnnullaRigheClick()
{
    TRigheEditor* righe = Righe();
    if (!righe) return;
    if (!Stato.RigheModificate) {
        Avviso(QStringLiteral("Nessuna modifica da annullare"));
        return;
    }
    if (!Conferma(QStringLiteral("Annullare le modifiche apportate?"), TPredefinito::No)) return;
    Stato.CaricamentoRighe = true;
    try {
        caricaRighe(*righe);
    } catch (...) {
        Stato.CaricamentoRighe = false;
        throw;
    }
    applicaLayoutGrigliaTesto();
    Stato.CaricamentoRighe = false;
    Stato.RigheModificate = false;
}

void TEditorDocumento::EliminaRigaClick()
{
    TRigheEditor* righe = Righe();
    if (!righe) return;
    if (!ScritturaConsentita()) return;
    plat::MemTable& t = righe->Righe();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (!Conferma(QStringLiteral("Confermare eliminazione?"), TPredefinito::No)) return;
    righe->EliminaRigaCorrente();
    Stato.RigheModificate = true;
}

void TEditorDocumento::FrasiClick(const std::function<void(const QString& codice, bool inCoda)>& riporta)
{
    TRigheEditor* righe = Righe();
    if (!righe || TestoSolaLettura() || !ScritturaConsentita()) return;
    TDataModuleLert* cella = modulo_;
    const QString codice = ScegliFrase(this, &cella);
    if (codice.isEmpty()) return;
    plat::MemTable& t = righe->Righe();
    ChiudiRigaInCorso(t);
    riporta(codice, InCodaAlleRighe(t));
    Stato.RigheModificate = true;
}

// ---------------------------------------------------------------- closing the rows

void TEditorDocumento::PassiChiusuraStandard()
{
    PassiChiusura = {
        {QStringLiteral("Memorizzazione"),
         [this] {
             TRigheEditor* righe = Righe();
             if (!righe || !Stato.RigheModificate) return true;
             ChiudiRigaInCorso(righe->Righe());
             MemorizzaRigheClick();
             // A failed save keeps the rows page open with the rows as typed.
             return !Stato.RigheModificate;
         }},
        {QStringLiteral("Rilascio blocco"),
         [this] {
             Stato.RigheModificate = false;
             // The lock goes with its transaction, ended and not started
             // again (a start writes the archive's header page): it ends
             // when idle, and its next use (the next lock, a read) starts
             // it with a snapshot of then.
             if (!tieniBlocco_) try {
                     Transazione2.rollback();
                 } catch (const std::exception&) {
                     // A lock transaction that cannot end holds nothing either.
                 }
             return true;
         }},
        {QStringLiteral("Ricarica lista"),
         [this] {
             // A closing that keeps the lock and has written nothing since
             // the list was last reloaded (a save reloads it) finds the
             // document as the list shows it: the window held it meanwhile.
             // The rows page still hides the list: its grid lays its
             // columns out once, when the list shows again, and the
             // controls bound to it hear the reload once, as it ends (the
             // record it stands on then, not the closed list's first).
             TZynGrid::TVistaRinviata vista(GridLista);
             plat::ControlsHeld tenuti(QueryLista);
             if (!tieniBlocco_) AggiornaLista(Stato.IdCorrente);
             return true;
         }},
        {QStringLiteral("Ritorno alla lista"),
         [this] {
             if (NoteBook->currentIndex() != PaginaLista) {
                 TRigheEditor* righe = Righe();
                 if (righe && GridTesto->model()) {
                     TTabXForm* ctx = Contesto();
                     try {
                         SalvaColonneGriglia(ctx->IBDatabase1, ctx->NumUtente, modulo_->CodiceProgetto,
                                             righe->SituazioneGriglia(), GridTesto);
                     } catch (const std::exception&) {
                     }
                 }
                 MostraPagina(PaginaLista);
             }
             return true;
         }},
    };
}

bool TEditorDocumento::DocumentoVuoto()
{
    TRigheEditor* righe = Righe();
    if (!righe) return false;
    plat::MemTable& t = righe->Righe();
    if (t.recordCount() != 0 || (t.state() == plat::Dataset::Insert && !RigaSenzaDati(t))) return false;
    // The number as stored (the header page may be left with one typed).
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT NDOCUMENTO FROM ") + Descrittore.TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), Stato.IdCorrente.toLongLong()}});
        q.open();
        return !q.isEmpty() && (q.field(0)->isNull() || q.field(0)->asString().trimmed().isEmpty());
    } catch (const std::exception&) {
        // A document whose number cannot be read is not taken for empty.
        return false;
    }
}

void TEditorDocumento::eliminaVuotoAllArresto()
{
    // The closing leaves a read-only window's document, and rows opened
    // read-only (held by another user, moved) are not this window's to delete.
    if (!Descrittore.ChiusuraEliminaVuoto || NoteBook->currentIndex() != PaginaTesto || Stato.SolaLettura ||
        SolaLetturaProfilo() || TestoSolaLettura() || Stato.IdCorrente.isEmpty())
        return;
    if (!DocumentoVuoto()) return;
    // The kind's steps of the deletion read the list's row of the document.
    if (IdListaCorrente() != Stato.IdCorrente && !Posiziona(Stato.IdCorrente.toLongLong())) return;
    eliminaDocumento(Stato.IdCorrente, true);
}

TPassoChiusura TEditorDocumento::PassoChiusura(const std::vector<TPassoChiusura>& passi, const QString& nome)
{
    for (const TPassoChiusura& p : passi)
        if (p.Nome == nome) return p;
    return TPassoChiusura{nome, {}};
}

TPassoChiusura TEditorDocumento::PassoFineModifica(QWidget* frame)
{
    return {QStringLiteral("Fine modifica"), [this, frame] {
                QWidget* w = focusWidget();
                if (Stato.RigheModificate && w && frame && frame->isAncestorOf(w) &&
                    (qobject_cast<plat::DBEdit*>(w) || qobject_cast<plat::DBMemo*>(w)))
                    GridTesto->setFocus();
                return true;
            }};
}

void TEditorDocumento::PrimaDiScrivere()
{
    if (!tieniBlocco_) return;
    tieniBlocco_ = false;
    RilasciaBlocco();
}

void TEditorDocumento::RilasciaBlocco()
{
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
        // A lock transaction that cannot start again holds nothing either.
    }
}

bool TEditorDocumento::BloccoTenuto() { return blocco_.Tenuto(Transazione2, ultimoBlocco_); }

bool TEditorDocumento::ChiudiRighe(bool tieniBlocco)
{
    // The steps are the editor's own once its rows page is built.
    CostruisciPagina(PaginaTesto);
    // Only a lock still held is kept (rows opened read-only hold none).
    tieniBlocco_ = tieniBlocco && BloccoTenuto();
    chiusuraInCorso_ = true;
    struct Fine {
        bool& f;
        bool& inCorso;
        ~Fine() { f = inCorso = false; }
    } fine{tieniBlocco_, chiusuraInCorso_};
    // A read-only window leaves its rows without a step that writes (the
    // save, the numbering, the stock movement, the removal of an empty
    // document): the lock dropped, the list reloaded, back to the list.
    const bool consultazione = Stato.SolaLettura;
    for (const TPassoChiusura& p : PassiChiusura) {
        if (consultazione && p.Nome != QLatin1String("Rilascio blocco") && p.Nome != QLatin1String("Ricarica lista") &&
            p.Nome != QLatin1String("Ritorno alla lista"))
            continue;
        if (p.Esegui && !p.Esegui()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- keys and close

bool TEditorDocumento::keyPressed(QKeyEvent* e)
{
    if (Stato.ModoTestata != TModoTestata::Consultazione) return TastoEditor(e);
    const int pag = NoteBook->currentIndex();
    // Escape on the list, with nothing in edit, closes the window as in the
    // registers (the rows and search pages keep their own keys).
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && pag == PaginaLista && !Stato.RigheModificate) {
        close();
        return true;
    }
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
        if (pag == PaginaLista) {
            VaiAlTesto(false);
            return true;
        }
        if (pag == PaginaTesto) {
            if (ChiudiRighe() && NoteBook->currentIndex() == PaginaLista) MostraPagina(PaginaRicerche);
            return true;
        }
    }
    if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        if (pag == PaginaTesto) {
            if (ChiudiRighe()) {
                MostraPagina(PaginaLista);
                GridLista->setFocus();
            }
            return true;
        }
        if (pag == PaginaRicerche) {
            VaiAlTesto(false);
            return true;
        }
    }
    return TastoEditor(e);
}

bool TEditorDocumento::canClose()
{
    if (Stato.ModoTestata != TModoTestata::Consultazione || Stato.RigheModificate) {
        if (plat::Form::shuttingDown()) return true;
        Avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    return true;
}

void TEditorDocumento::onClose(plat::CloseAction& action)
{
    // A program told to quit gives up the field being typed, on any page:
    // nobody answers what its exit would ask.
    if (plat::Form::shuttingDown()) LasciaCampoSenzaUscita(*this);
    TTabXForm* ctx = Contesto();
    if (SalvaUltimaLinea && ctx && !Descrittore.ParametroUltimaLinea.isEmpty()) {
        try {
            ctx->ScriviParametroQorvine(ctx->Ditta, Descrittore.ParametroUltimaLinea, LineaCorrente());
        } catch (const std::exception&) {
        }
    }
    // A program told to quit closes on the rows as they are stored: the
    // closing of the rows would store the rows being typed, ask its checks
    // and move stock, none of which the user chose. The lock goes below.
    if (Descrittore.ChiudiRigheAllaChiusura && NoteBook->currentIndex() == PaginaTesto && !plat::Form::shuttingDown())
        ChiudiRighe();
    if (!ricercaGriglia_ && QueryLista.active()) {
        try {
            GridLista->SalvaAspettoGriglia();
        } catch (const std::exception&) {
        }
    }
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // A program told to quit on the rows page of a document that the
    // closing of the rows would delete as empty deletes it as the closing
    // does, without a word (none of the closing's other steps runs).
    if (plat::Form::shuttingDown()) {
        try {
            eliminaVuotoAllArresto();
        } catch (const std::exception&) {
        }
    }
    // A program told to quit gives the header page up as "Annulla" does,
    // without a word: a document made with "Nuovo" and never stored goes,
    // an edited header keeps its stored values (the lock went above).
    if (plat::Form::shuttingDown()) AbbandonaTestata(*this);
    TFinestraModulo::onClose(action);
}

} // namespace warf
