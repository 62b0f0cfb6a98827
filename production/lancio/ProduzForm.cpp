/*
 * Runs the production launch window: launches are listed, edited, verified, launched and cancelled
 * on five pages of a tab widget whose bar is hidden. A launch passes through the Verifica,
 * Produzione, Lancia and Ok handlers in that order, and they share the Verifica member, which must
 * belong to the launch selected in the list. The three queries and the single-row writes work in
 * TrPrincipale, a long-lived snapshot, while TrLavoro is used for checks that need current data.
 * After work done outside TrPrincipale, the list is closed, that transaction is ended and
 * ApriLista selects the launch again.
 */
#include "production/lancio/ProduzForm.h"

#include "platform/ui/ColonneAdattate.h"

#include <algorithm>

#include <QFile>
#include <limits>
#include <stdexcept>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/GrigliaTabella.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/register/WidgetNominati.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "production/lancio/ProduzDialoghi.h"
#include "production/lancio/RiepAnnProd.h"
#include "production/lancio/RibaltaComanda.h"
#include "production/lancio/SincroSeriali.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kVuota = QStringLiteral("La tabella è vuota");
const QString kPremereNuovo = QStringLiteral("Premere Nuovo per inserire un nuovo record");
const QString kCancellato = QStringLiteral("Il record selezionato è già stato cancellato da un altro utente");

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Reads a column of the current row as trimmed text. A closed or empty dataset, an unknown column
// and a NULL all give an empty string, so callers need one isEmpty test and no checks beforehand.
// It also means that a launch with a NULL STATUS compares as not launched.
QString campo(plat::Dataset& ds, const char* nome)
{
    if (!ds.active() || ds.isEmpty()) return {};
    plat::Field* f = ds.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A number typed with "," or "." as the decimal separator; false for
// anything else.
bool quantitaValida(const QString& t, double& valore)
{
    bool ok = false;
    valore = QString(t.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

// The order of the steps matters. The queries get their database and transaction before costruisci
// hands QueryLista to the grid setup, and the widgets must exist before the series and the list
// are loaded. SolaLettura is read before ApriLista, because lanciaCambiato uses it to enable
// buttons.
TProduzForm::TProduzForm(QWidget* owner, TDataModuleLert& dm) : plat::Dialog(owner), DM(dm)
{
    setObjectName(QStringLiteral("ProduzForm"));
    TTabXForm* ctx = DM.Contesto();
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCaption(QStringLiteral("Produzione - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    for (plat::Transaction* t : {&TrPrincipale, &TrLavoro}) {
        t->setDatabase(&ctx->IBDatabase1);
        // In Firebird, concurrency means a snapshot: every read sees the data as committed when
        // the transaction started, plus its own changes. Later work by other transactions shows up
        // only after this one is ended and started again. With nowait a locked record raises an
        // error at once instead of blocking the window.
        t->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    QueryLista.setDatabase(&ctx->IBDatabase1);
    QueryLista.setTransaction(&TrPrincipale);
    QueryDettaglio.setDatabase(&ctx->IBDatabase1);
    QueryDettaglio.setTransaction(&TrPrincipale);
    QueryProdotti.setDatabase(&ctx->IBDatabase1);
    QueryProdotti.setTransaction(&TrPrincipale);
    costruisci();

    // The kit setting has three outcomes: "1" turns on ModoKit, "2" turns on ModoSeriali, and
    // other values leave both off, so the two modes can't be on together. These flags travel to
    // the verification in v.Modo and decide which cancellation commands and confirmations apply.
    ConsumoDaLista = DM.ValoreTabX(QStringLiteral("AbilitaConsumoMaterieStoProduz"), false).trimmed() == QLatin1String("1");
    const QString kit = DM.ValoreTabX(QStringLiteral("AbilitaSerialiKit"), false).trimmed();
    if (kit == QLatin1String("1"))
        Avviso(QStringLiteral("Attenzione: È abilitata la gestione kit\rLa finestra delle produzioni è stata riadattata per "
                              "funzionare con quantità decimali ma la gestione dei kit funziona solo con quantità intere"));
    ModoSeriali = kit == QLatin1String("2");
    ModoKit = kit == QLatin1String("1");

    // The series for "Acq. Comanda", the user's last choice selected.
    try {
        // The series are read in a short transaction of their own, so TrPrincipale isn't started
        // before the list needs it. If the read fails, the error is shown and the constructor goes
        // on with whatever the combo holds by then.
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT NOME FROM LINEE ORDER BY NOME"));
        for (s.execQuery(); !s.eof(); s.next()) ComboLinea->addItem(s.field(0).asString().trimmed());
        s.close();
        tr.commit();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    // findText gives -1 when the remembered series is no longer in the table or was never saved.
    // The combo then has no selection, its text is empty, and AcqComandaClick asks for a series
    // before doing anything else.
    ComboLinea->setCurrentIndex(ComboLinea->findText(DM.ValoreTabX(QStringLiteral("LineaComanda"), true).trimmed()));
    try {
        CaricaPosizioneFinestra(this, ctx->NumUtente, SituazioneFinestra, CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception&) {
        // A window without a stored place opens where it is.
    }
    SolaLettura = DirittiUtente(ctx).SolaLettura();
    ApriLista();
    Pagine->setCurrentIndex(0);
    comandiScrittura();
}

// Turns off the writing commands for a read-only user. Nothing turns them on again later, because
// the two places that enable buttons, lanciaCambiato and the page change handler, test SolaLettura
// themselves. A new command that writes has to be added to this list, and a keyboard shortcut
// needs its own test, as F4 has in keyPressEvent.
void TProduzForm::comandiScrittura()
{
    if (!SolaLettura) return;
    for (QPushButton* b : {ButtonData, ButtonDettProd, ButtonVerifica, ButtonAnnProd, ButtonAnnProd0, ButtonAnnullaAvanzato,
                           ButtonNuovo, ButtonElimina, ButtonAcqComanda, ButtonSincro, ButtonCodiceArticolo, ButtonQuantita,
                           ButtonNuovoProdotto, ButtonEliminaProdotto, ButtonAzzera, ButtonProduzione, ButtonLancia,
                           ButtonOkLancio})
        b->setEnabled(false);
}

TProduzForm::~TProduzForm()
{
    // The timers are stopped first so that no delayed read starts on a query that is being closed.
    // The datasets are then closed before their transaction ends, since their rows are read
    // through it.
    TimerDettaglio.stop();
    TimerArticolo.stop();
    for (plat::Dataset* d : std::initializer_list<plat::Dataset*>{&QueryLista, &QueryDettaglio, &QueryProdotti})
        if (d->active()) d->close();
    TrPrincipale.forceEnd();
    TrLavoro.forceEnd();
}

// Creates the widgets, the pages and the signal connections. The order in which pages are added
// fixes their numbers: 0 the list, 1 the products, 2 the verification, 3 the production and 4 the
// preview. The handlers jump to these numbers directly, so a page inserted in the middle would
// shift every later jump.
void TProduzForm::costruisci()
{
    TTabXForm* ctx = DM.Contesto();
    Pagine = new QTabWidget(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    Pagine->tabBar()->hide();   // the commands choose the page

    // ---- "Produzioni"
    auto* p0 = new QWidget;
    GridLista = new TZynGrid(p0);
    GridLista->setObjectName(QStringLiteral("GridLista"));
    ImpostaGrigliaTabella(GridLista, QueryLista, ctx, CodiceProgetto, SituazioneGriglia, QStringLiteral("STOPRODUZ"));
    // Launched launches in light green.
    GridLista->OnColoreCella = [this](const QModelIndex& i) -> QColor {
        // The colour can be asked for while the list is closed or has fewer records than the row
        // requested. Both cases, and a list without STATUS, return an invalid QColor before any
        // row value is read.
        const int stato = QueryLista.active() ? QueryLista.fieldIndex(QStringLiteral("STATUS")) : -1;
        if (stato < 0 || i.row() >= QueryLista.recordCount()) return {};
        const QVariant v = QueryLista.rowValue(i.row(), stato);
        return v.toString().trimmed() == QLatin1String("1") ? QColor(0xDF, 0xFF, 0xDF) : ColoreDaValore(clFinestra);
    };
    // Both signals are needed: moving to another row and a change of the dataset's state must each
    // refresh the fields, the launched mark and the buttons. The handler copes with a closed list,
    // because campo and the date test return blanks for it.
    connect(&QueryLista, &plat::Dataset::afterScroll, this, [this] { lanciaCambiato(); });
    connect(&QueryLista, &plat::Dataset::stateChanged, this, [this] { lanciaCambiato(); });

    EditCodice = CampoSolaLettura("EditCodice", p0);
    EditData = CampoSolaLettura("EditData", p0);
    EditTitolo = CampoSolaLettura("EditTitolo", p0);
    CheckSincro = new QCheckBox(QStringLiteral("Sincro seriali con comanda"), p0);
    CheckSincro->setObjectName(QStringLiteral("CheckSincro"));
    CheckSincro->setEnabled(false);
    GridDettaglio = new QTableView(p0);
    GridDettaglio->setObjectName(QStringLiteral("GridDettaglio"));
    // The model presents QueryDettaglio to the view, so reopening the query is enough to refresh
    // the grid. The view is read-only, and products are changed by the commands of page 1.
    modelloDettaglio_ = new plat::DatasetModel(&QueryDettaglio, this);
    GridDettaglio->setModel(modelloDettaglio_);
    GridDettaglio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The product "Cerca ID Lancio" finds is shown as the current row.
    new plat::TableViewLink(GridDettaglio, modelloDettaglio_);
    plat::ColonneAdattateAlleRighe(GridDettaglio);
    LabelStato = new QLabel(p0);
    LabelStato->setObjectName(QStringLiteral("LabelStato"));
    QFont grande = LabelStato->font();
    grande.setPointSize(36);
    grande.setBold(true);
    LabelStato->setFont(grande);
    LabelStato->setStyleSheet(QStringLiteral("color: red"));
    LabelStato->setMinimumWidth(60);
    ComboLinea = new QComboBox(p0);
    ComboLinea->setObjectName(QStringLiteral("ComboLinea"));
    ButtonData = PulsanteNominato(QStringLiteral("Data"), "ButtonData", p0);
    ButtonDettProd = PulsanteNominato(QStringLiteral("Dett. Prod."), "ButtonDettProd", p0);
    ButtonVerifica = PulsanteNominato(QStringLiteral("Verifica"), "ButtonVerifica", p0);
    ButtonAnnProd = PulsanteNominato(QStringLiteral("Ann. Prod."), "ButtonAnnProd", p0);
    ButtonAnnProd0 = PulsanteNominato(QStringLiteral("Ann. Prod.0"), "ButtonAnnProd0", p0);
    ButtonAnnullaAvanzato = PulsanteNominato(QStringLiteral("Annulla Avanzato"), "ButtonAnnullaAvanzato", p0);
    ButtonAiutoAnn = PulsanteNominato(QStringLiteral("?"), "ButtonAiutoAnn", p0);
    ButtonAiutoAnn0 = PulsanteNominato(QStringLiteral("?"), "ButtonAiutoAnn0", p0);
    ButtonNuovo = PulsanteNominato(QStringLiteral("Nuovo"), "ButtonNuovo", p0);
    ButtonElimina = PulsanteNominato(QStringLiteral("Elimina"), "ButtonElimina", p0);
    ButtonLinea = PulsanteNominato(QStringLiteral("Linea doc. comanda"), "ButtonLinea", p0);
    ButtonLinea->setFlat(true);
    ButtonAcqComanda = PulsanteNominato(QStringLiteral("Acq. Comanda"), "ButtonAcqComanda", p0);
    ButtonSincro = PulsanteNominato(QStringLiteral("Sincro seriali"), "ButtonSincro", p0);
    ButtonCercaID = PulsanteNominato(QStringLiteral("Cerca ID Lancio"), "ButtonCercaID", p0);
    ButtonChiudi = PulsanteNominato(QStringLiteral("Chiudi"), "ButtonChiudi", p0);
    for (QPushButton* b : {ButtonAiutoAnn, ButtonAiutoAnn0}) b->setMaximumWidth(28);

    auto* campi = new QGridLayout;
    campi->addWidget(new QLabel(QStringLiteral("Codice"), p0), 0, 0);
    campi->addWidget(EditCodice, 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("Data"), p0), 0, 2);
    campi->addWidget(EditData, 0, 3);
    campi->addWidget(CheckSincro, 0, 4);
    campi->addWidget(new QLabel(QStringLiteral("Titolo"), p0), 1, 0);
    campi->addWidget(EditTitolo, 1, 1, 1, 4);
    auto* comandi = new QGridLayout;
    int r = 0;
    for (QPushButton* b : {ButtonData, ButtonDettProd, ButtonVerifica}) comandi->addWidget(b, r++, 0, 1, 2);
    // Each cancel command shares its row with its "?" button. The row number is therefore used
    // without advancing for the first and advanced with the second, while the other commands span
    // both columns.
    for (auto [b, aiuto] : {std::pair{ButtonAnnProd, ButtonAiutoAnn}, std::pair{ButtonAnnProd0, ButtonAiutoAnn0}}) {
        comandi->addWidget(b, r, 0);
        comandi->addWidget(aiuto, r++, 1);
    }
    for (QPushButton* b : {ButtonAnnullaAvanzato, ButtonNuovo, ButtonElimina, ButtonLinea}) comandi->addWidget(b, r++, 0, 1, 2);
    comandi->addWidget(ComboLinea, r++, 0, 1, 2);
    for (QPushButton* b : {ButtonAcqComanda, ButtonSincro, ButtonCercaID}) comandi->addWidget(b, r++, 0, 1, 2);
    // The stretch row takes up the free height, which keeps the large status letter and Chiudi at
    // the bottom of the command column.
    comandi->setRowStretch(r++, 1);
    comandi->addWidget(LabelStato, r++, 0, 1, 2, Qt::AlignRight);
    comandi->addWidget(ButtonChiudi, r++, 0, 1, 2);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel(QStringLiteral("Produzioni:"), p0));
    sinistra->addWidget(GridLista, 3);
    sinistra->addLayout(campi);
    sinistra->addWidget(new QLabel(QStringLiteral("Dettaglio produzioni:"), p0));
    sinistra->addWidget(GridDettaglio, 2);
    auto* l0 = new QHBoxLayout(p0);
    l0->addLayout(sinistra, 1);
    l0->addLayout(comandi);
    Pagine->addTab(p0, QStringLiteral("Produzioni"));

    // ---- "Dettaglio Prod."
    auto* p1 = new QWidget;
    EditNRiga = CampoSolaLettura("EditNRiga", p1);
    EditArticolo = CampoSolaLettura("EditArticolo", p1);
    EditEstensione = CampoSolaLettura("EditEstensione", p1);
    EditDescrizione1 = CampoSolaLettura("EditDescrizione1", p1);
    EditDescrizione2 = CampoSolaLettura("EditDescrizione2", p1);
    EditQuantita = CampoSolaLettura("EditQuantita", p1);
    EditQtaPresente = CampoSolaLettura("EditQtaPresente", p1);
    EditQtaProdotta = CampoSolaLettura("EditQtaProdotta", p1);
    ButtonCodiceArticolo = PulsanteNominato(QStringLiteral("&Codice articolo"), "ButtonCodiceArticolo", p1);
    ButtonQuantita = PulsanteNominato(QStringLiteral("&Q.tà da prod."), "ButtonQuantita", p1);
    GridProdotti = new QTableView(p1);
    GridProdotti->setObjectName(QStringLiteral("GridProdotti"));
    modelloProdotti_ = new plat::DatasetModel(&QueryProdotti, this);
    GridProdotti->setModel(modelloProdotti_);
    GridProdotti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new plat::TableViewLink(GridProdotti, modelloProdotti_);
    plat::ColonneAdattateAlleRighe(GridProdotti);
    ButtonNuovoProdotto = PulsanteNominato(QStringLiteral("&Nuovo (F4)"), "ButtonNuovoProdotto", p1);
    ButtonEliminaProdotto = PulsanteNominato(QStringLiteral("&Elimina"), "ButtonEliminaProdotto", p1);
    ButtonAzzera = PulsanteNominato(QStringLiteral("A&zzera tutto"), "ButtonAzzera", p1);
    ButtonTorna = PulsanteNominato(QStringLiteral("Torna a Sto."), "ButtonTorna", p1);
    auto* d = new QGridLayout;
    d->addWidget(new QLabel(QStringLiteral("N° Riga"), p1), 0, 0);
    d->addWidget(EditNRiga, 0, 1);
    d->addWidget(ButtonCodiceArticolo, 1, 0);
    d->addWidget(EditArticolo, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Est."), p1), 1, 2);
    d->addWidget(EditEstensione, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Prima descrizione"), p1), 2, 0);
    d->addWidget(EditDescrizione1, 2, 1, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Seconda descrizione"), p1), 3, 0);
    d->addWidget(EditDescrizione2, 3, 1, 1, 3);
    d->addWidget(ButtonQuantita, 4, 0);
    d->addWidget(EditQuantita, 4, 1);
    d->addWidget(new QLabel(QStringLiteral("Q.tà presente"), p1), 4, 2);
    d->addWidget(EditQtaPresente, 4, 3);
    d->addWidget(new QLabel(QStringLiteral("Q.tà prodotta"), p1), 5, 2);
    d->addWidget(EditQtaProdotta, 5, 3);
    auto* bd = new QVBoxLayout;
    for (QPushButton* b : {ButtonNuovoProdotto, ButtonEliminaProdotto, ButtonAzzera}) bd->addWidget(b);
    bd->addStretch();
    bd->addWidget(ButtonTorna);
    auto* sx1 = new QVBoxLayout;
    sx1->addWidget(new QLabel(QStringLiteral("Dettaglio produzione"), p1));
    sx1->addLayout(d);
    sx1->addWidget(GridProdotti, 1);
    auto* l1 = new QHBoxLayout(p1);
    l1->addLayout(sx1, 1);
    l1->addLayout(bd);
    Pagine->addTab(p1, QStringLiteral("Dettaglio Prod."));

    // ---- the pages of the verification and the launch.
    const auto tabella = [](const char* nome, QWidget* padre) {
        auto* t = new QTableWidget(padre);
        t->setObjectName(QString::fromLatin1(nome));
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        return t;
    };
    // Builds one page from pairs of label and widget, then a right-aligned row of buttons, and
    // adds it as the next tab. A null label means the widget has no heading, as with GridProduz
    // and CheckNegativo. Each call takes the next page number, so the order of the three calls
    // gives pages 2, 3 and 4.
    const auto pagina = [&](const char* titolo, std::initializer_list<std::pair<const char*, QWidget*>> parti,
                            std::initializer_list<QWidget*> bottoni) {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        for (const auto& [etichetta, w] : parti) {
            if (etichetta) v->addWidget(new QLabel(QString::fromUtf8(etichetta), p));
            w->setParent(p);
            v->addWidget(w);
        }
        auto* h = new QHBoxLayout;
        h->addStretch();
        for (QWidget* b : bottoni) {
            b->setParent(p);
            h->addWidget(b);
        }
        v->addLayout(h);
        Pagine->addTab(p, QString::fromUtf8(titolo));
    };
    // Each call makes a new button, because a widget can sit on one page only. Its click just
    // shows page 0: Verifica keeps its contents and the list isn't read again, unlike TornaClick
    // on the products page.
    const auto torna = [&] {
        auto* b = PulsanteNominato(QStringLiteral("Torna a Sto."), "ButtonTornaPagina", nullptr);
        connect(b, &QPushButton::clicked, this, [this] { Pagine->setCurrentIndex(0); });
        return b;
    };
    GridArticoli = tabella("GridArticoli", nullptr);
    GridDaElim = tabella("GridDaElim", nullptr);
    ButtonProduzione = PulsanteNominato(QStringLiteral("Produzione"), "ButtonProduzione", nullptr);
    pagina("Verifica", {{"Articoli necessari:", GridArticoli}, {"Articoli senza distinta che verranno eliminati:", GridDaElim}},
           {ButtonProduzione, torna()});
    GridProduz = tabella("GridProduz", nullptr);
    GridMancanti = tabella("GridMancanti", nullptr);
    CheckNegativo = new QCheckBox(QStringLiteral("Abilita produzione mandando in negativo gli articoli base mancanti"));
    CheckNegativo->setObjectName(QStringLiteral("CheckNegativo"));
    ButtonLancia = PulsanteNominato(QStringLiteral("Lancia"), "ButtonLancia", nullptr);
    pagina("Produzione", {{nullptr, GridProduz}, {"Articoli mancanti:", GridMancanti}, {nullptr, CheckNegativo}},
           {ButtonLancia, torna()});
    GridAnteprima = tabella("GridAnteprima", nullptr);
    ButtonOkLancio = PulsanteNominato(QStringLiteral("Ok"), "ButtonOkLancio", nullptr);
    ButtonCancelLancio = PulsanteNominato(QStringLiteral("Cancel"), "ButtonCancelLancio", nullptr);
    // Going back from the preview returns to page 3 with Verifica intact. Up to this point
    // LanciaClick has only filled a grid, so there is nothing to undo and the user can press
    // Lancia again.
    connect(ButtonCancelLancio, &QPushButton::clicked, this, [this] { Pagine->setCurrentIndex(3); });
    pagina("Antep. Prod.", {{"Articoli da movimentare:", GridAnteprima}}, {ButtonOkLancio, ButtonCancelLancio});
    auto* l = new QVBoxLayout(this);
    l->addWidget(Pagine);
    resize(1000, 680);

    // Connects a button to a handler of this class through plat::guarded, the same wrapper the
    // timers and the help buttons use. The handlers leave several database calls without a catch
    // of their own, so they should not be connected directly.
    const auto collega = [this](QPushButton* b, void (TProduzForm::*f)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, f] { (this->*f)(); }, this));
    };
    collega(ButtonNuovo, &TProduzForm::NuovoClick);
    collega(ButtonData, &TProduzForm::DataClick);
    collega(ButtonElimina, &TProduzForm::EliminaClick);
    collega(ButtonDettProd, &TProduzForm::DettProdClick);
    collega(ButtonAnnullaAvanzato, &TProduzForm::AnnullaAvanzatoClick);
    collega(ButtonVerifica, &TProduzForm::VerificaClick);
    collega(ButtonProduzione, &TProduzForm::ProduzioneClick);
    collega(ButtonLancia, &TProduzForm::LanciaClick);
    collega(ButtonOkLancio, &TProduzForm::OkLancioClick);
    collega(ButtonAnnProd, &TProduzForm::AnnProdClick);
    collega(ButtonAnnProd0, &TProduzForm::AnnProd0Click);
    connect(ButtonAiutoAnn, &QPushButton::clicked, this, plat::guarded([this] {
                Informazione(QStringLiteral("Annulla produzione: annulla a ritroso le varie produzioni, partendo dalla più "
                                            "recente presente."));
            }, this));
    connect(ButtonAiutoAnn0, &QPushButton::clicked, this, plat::guarded([this] {
                Informazione(QStringLiteral("Annulla produzione 0: funziona solo se si seleziona una produzione con status a "
                                            "zero (colore bianco).\rServe per pulire anomalie su produzioni che ufficialmente "
                                            "non risultano lanciate e non dovrebbero avere dati collegati."));
            }, this));
    collega(ButtonAcqComanda, &TProduzForm::AcqComandaClick);
    collega(ButtonSincro, &TProduzForm::SincroSerialiClick);
    collega(ButtonCercaID, &TProduzForm::CercaIDLancioClick);
    collega(ButtonCodiceArticolo, &TProduzForm::CodiceArticoloClick);
    collega(ButtonQuantita, &TProduzForm::QuantitaClick);
    collega(ButtonNuovoProdotto, &TProduzForm::NuovoProdottoClick);
    collega(ButtonEliminaProdotto, &TProduzForm::EliminaProdottoClick);
    collega(ButtonAzzera, &TProduzForm::AzzeraClick);
    collega(ButtonTorna, &TProduzForm::TornaClick);
    connect(ButtonLinea, &QPushButton::clicked, ComboLinea, [this] { ComboLinea->setFocus(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // The product editing commands only on their page.
    connect(Pagine, &QTabWidget::currentChanged, this, [this](int i) {
        for (QPushButton* b : {ButtonCodiceArticolo, ButtonQuantita, ButtonNuovoProdotto, ButtonEliminaProdotto, ButtonAzzera})
            b->setEnabled(i == 1 && !SolaLettura);
    });
    // Each move in the list restarts this single-shot timer, so holding an arrow key doesn't run a
    // query per row. Passing three launches in 300 ms runs the detail query once, 400 ms after the
    // last move. TimerArticolo does the same for the article data of page 1.
    TimerDettaglio.setSingleShot(true);
    TimerDettaglio.setInterval(400);
    connect(&TimerDettaglio, &QTimer::timeout, this, plat::guarded([this] { apriDettaglio(); }, this));
    TimerArticolo.setSingleShot(true);
    TimerArticolo.setInterval(400);
    connect(&TimerArticolo, &QTimer::timeout, this, plat::guarded([this] { mostraArticolo(); }, this));
    // The columns already in the query are shown at once. The two descriptions and the present
    // quantity come from other tables, so they are blanked straight away; otherwise the previous
    // article's values would stand beside the new code until mostraArticolo runs.
    connect(&QueryProdotti, &plat::Dataset::afterScroll, this, [this] {
        EditNRiga->setText(campo(QueryProdotti, "NRIGA"));
        EditArticolo->setText(campo(QueryProdotti, "ARTICOLO"));
        EditEstensione->setText(campo(QueryProdotti, "ESTENSIONE"));
        EditQuantita->setText(campo(QueryProdotti, "QUANTITARICHIESTA"));
        EditQtaProdotta->setText(campo(QueryProdotti, "QUANTITAPRODOTTA"));
        for (QLineEdit* e : {EditDescrizione1, EditDescrizione2, EditQtaPresente}) e->clear();
        TimerArticolo.start();
    });
}

// campo takes a non-const dataset because its reading methods aren't const, hence the cast; the
// query isn't changed. The result is the code as text, empty when there is no current launch, and
// callers must test that before toLongLong, which would turn it into 0.
QString TProduzForm::CodiceCorrente() const { return campo(const_cast<plat::Query&>(QueryLista), "CODICE"); }
QString TProduzForm::RigaCorrente() const { return campo(const_cast<plat::Query&>(QueryProdotti), "NRIGA"); }

bool TProduzForm::lanciato() const { return campo(const_cast<plat::Query&>(QueryLista), "STATUS") == QLatin1String("1"); }

// Reopens the list and selects the given launch, or the first row when that launch isn't there.
// startIfNeeded keeps a running transaction and with it the old snapshot, so to see changes made
// elsewhere the caller must end TrPrincipale first. Because of the fall back to the first row, a
// caller that depends on the launch must compare CodiceCorrente with its code afterwards.
void TProduzForm::ApriLista(const QString& codice)
{
    try {
        QueryLista.close();
        TrPrincipale.startIfNeeded();
        QueryLista.open();
        if (!codice.isEmpty() && !QueryLista.locate(QStringLiteral("CODICE"), codice.toLongLong())) QueryLista.first();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    // Runs after a failure too: with the list closed it blanks the fields instead of leaving those
    // of the launch shown before.
    lanciaCambiato();
}

// Brings the fields, the status letter and the commands into line with the current row. A launched
// production can't have its products edited, be deleted or be verified, so those three buttons go
// off. The detail grid follows later through the timer, so code that needs it immediately must
// call apriDettaglio itself.
void TProduzForm::lanciaCambiato()
{
    EditCodice->setText(CodiceCorrente());
    // The order of the tests matters: the field is looked up only once the list is known to be
    // open and not empty, and converted only when it isn't NULL. A launch without a date shows a
    // blank field.
    EditData->setText(QueryLista.active() && !QueryLista.isEmpty() && !QueryLista.fieldByName(QStringLiteral("DATA")).isNull()
                          ? plat::dateToStr(QueryLista.fieldByName(QStringLiteral("DATA")).asDate())
                          : QString());
    EditTitolo->setText(campo(QueryLista, "TITOLO"));
    CheckSincro->setChecked(campo(QueryLista, "SINCROSERIALICONCOMANDA") == QLatin1String("1"));
    const bool l = lanciato();
    LabelStato->setText(l ? QStringLiteral("P") : QString());
    // (A verification may have left its green "V".)
    LabelStato->setStyleSheet(QStringLiteral("color: red"));
    for (QPushButton* b : {ButtonDettProd, ButtonElimina, ButtonVerifica}) b->setEnabled(!l && !SolaLettura);
    TimerDettaglio.start();
}

void TProduzForm::apriDettaglio()
{
    // This method is also called directly, not just by the timer. Stopping a pending timer avoids
    // a second reload, which would put the grid back on its first row.
    TimerDettaglio.stop();
    QueryDettaglio.close();
    // Without a current launch the parameter is NULL. In SQL a comparison with NULL is never true,
    // so the query opens with no rows and the grid is emptied with no special case.
    ImpostaIstruzione(QueryDettaglio,
                      QStringLiteral("SELECT NRIGA, ARTICOLO, ESTENSIONE, QUANTITARICHIESTA, QUANTITAPRODOTTA, IDLANCIOMATER, "
                                     "LOTTO, SERIALE, UDM, VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C "
                                     "ORDER BY NRIGA"),
                      {{QStringLiteral("C"), CodiceCorrente().isEmpty() ? QVariant() : QVariant(CodiceCorrente().toLongLong())}});
    QueryDettaglio.open();
}

// Reloads the products of page 1 and returns to row nriga if one is given, so an edit doesn't move
// the user away from it. It expects a current launch, which its callers check first. The reopened
// query sees the edits made by scrivi because both work in TrPrincipale.
void TProduzForm::apriProdotti(const QString& nriga)
{
    QueryProdotti.close();
    ImpostaIstruzione(QueryProdotti,
                      QStringLiteral("SELECT NRIGA, ARTICOLO, ESTENSIONE, QUANTITARICHIESTA, QUANTITAPRODOTTA, UDM FROM RSTOPRODUZ "
                                     "WHERE CODICEPRODUZ = :C ORDER BY NRIGA"),
                      {{QStringLiteral("C"), CodiceCorrente().toLongLong()}});
    TrPrincipale.startIfNeeded();
    QueryProdotti.open();
    if (!nriga.isEmpty()) QueryProdotti.locate(QStringLiteral("NRIGA"), nriga.toLongLong());
    // Emitted by hand so that the fields are filled whether or not opening the query or locating
    // the row produced a scroll. After the last product is deleted, for instance, there is no row
    // to move to, and this call is what blanks the fields.
    emit QueryProdotti.afterScroll();
}

// Completes the article's data once the selection has rested for the timer's interval. It works
// from the text in the fields, which the scroll handler has just set. If the article isn't found,
// the descriptions and the quantity stay blank as that handler left them.
void TProduzForm::mostraArticolo()
{
    const QString articolo = EditArticolo->text().trimmed();
    if (articolo.isEmpty()) return;
    TTabXForm* ctx = DM.Contesto();
    // A separate read-committed transaction gives the stock as it stands now, where TrPrincipale
    // would give the figure at the start of its snapshot. With rec_version a record being changed
    // by someone else is read in its last committed version instead of causing a conflict.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    const QString est = EditEstensione->text().trimmed();
    // An equals sign never matches NULL, so a blank extension needs IS NULL and then has no :E
    // parameter; the SQL text and the parameter list must switch together. The join uses IS NOT
    // DISTINCT FROM so that two NULL extensions match. Since it is a LEFT JOIN, an article without
    // a stock row still shows its descriptions.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 A.DESCRIZIONE1, A.DESCRIZIONE2, P.QUANTITAPRESENTE FROM ANAMAG A LEFT JOIN "
                                     "PROGMAG P ON P.CODICE = A.CODICE AND P.ESTENSIONE IS NOT DISTINCT FROM "
                                     "A.ESTENSIONE WHERE A.CODICE = :C AND ") +
                          (est.isEmpty() ? QStringLiteral("A.ESTENSIONE IS NULL") : QStringLiteral("A.ESTENSIONE = :E")),
                      est.isEmpty() ? ParametriSql{{QStringLiteral("C"), articolo}}
                                    : ParametriSql{{QStringLiteral("C"), articolo}, {QStringLiteral("E"), est}});
    s.execQuery();
    if (!s.eof()) {
        EditDescrizione1->setText(s.field(0).isNull() ? QString() : s.field(0).asString().trimmed());
        EditDescrizione2->setText(s.field(1).isNull() ? QString() : s.field(1).asString().trimmed());
        EditQtaPresente->setText(s.field(2).isNull() ? QString() : plat::floatToStr(s.field(2).asFloat()));
    }
    s.close();
    tr.commit();
}

// Executes one writing statement and makes it permanent, or undoes it and shows the error. The
// retaining forms of commit and rollback keep the transaction open, so the datasets based on it
// can go on being used. It returns true only after the commit, and callers that reload the
// products do so on that result. A change made of several statements doesn't belong here, as each
// call commits by itself.
bool TProduzForm::scrivi(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri, const QString& messaggio,
                         const QString& aCapo, bool salvaIstruzione)
{
    plat::Statement s(QueryLista.database(), &TrPrincipale);
    try {
        TrPrincipale.startIfNeeded();
        ImpostaIstruzione(s, sql, parametri);
        s.execQuery();
        s.close();
        TrPrincipale.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // The statement is closed before the rollback. The message is the caller's text, the
        // separator aCapo and the database's own words, while salvaIstruzione decides whether the
        // SQL and its parameters are also recorded.
        s.close();
        TrPrincipale.rollbackRetaining();
        if (salvaIstruzione) SalvaErroreSql(sql, parametri);
        Errore(messaggio + aCapo + testo(e));
        return false;
    }
}

// Tells whether a query finds a row in the data committed up to now. Ending and restarting
// TrLavoro gives a new snapshot, so rows deleted or added by other users count, which TrPrincipale
// could miss. TrLavoro is left open on return, and EliminaClick continues its work in it.
bool TProduzForm::esisteOra(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri)
{
    TrLavoro.forceEnd();
    TrLavoro.start();
    plat::Statement s(QueryLista.database(), &TrLavoro);
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    const bool c = !s.eof();
    s.close();
    return c;
}

bool TProduzForm::ancoraPresente(const QString& codice)
{
    const bool c = esisteOra(QStringLiteral("SELECT 1 FROM STOPRODUZ WHERE CODICE = :C"), {{QStringLiteral("C"), codice.toLongLong()}});
    if (!c) Avviso(kCancellato);
    return c;
}

// ---------------------------------------------------------------- page 0

void TProduzForm::NuovoClick()
{
    TNProduzForm f(this);
    if (!f.exec()) return;
    QString codice;
    const QString sql = QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO) VALUES (:CODICE, :DATA, :TITOLO)");
    try {
        TrPrincipale.startIfNeeded();
        plat::Statement s(QueryLista.database(), &TrPrincipale);
        // The code is taken before the insert so that ApriLista can select the new launch
        // afterwards. Generators work outside transactions: two users can't receive the same
        // number, and a failed insert leaves a gap in the codes. RDB$DATABASE is the one-row
        // system table used to read a single value.
        s.setSql(QStringLiteral("SELECT GEN_ID(CODICESTOPRODUZCOUNTER, 1) FROM RDB$DATABASE"));
        s.execQuery();
        codice = QString::number(s.field(0).asInt64());
        s.close();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno: impossibile inserire il nuovo record\n\n") + testo(e));
        return;
    }
    if (!scrivi(sql, {{QStringLiteral("CODICE"), codice.toLongLong()}, {QStringLiteral("DATA"), f.Data()},
                      {QStringLiteral("TITOLO"), ApiceAcuto(f.Titolo())}},
                QStringLiteral("Errore interno: impossibile inserire il nuovo record")))
        return;
    ApriLista(codice);
}

void TProduzForm::DataClick()
{
    const QString codice = CodiceCorrente();
    if (codice.isEmpty()) {
        Informazione(QStringLiteral("Selezionare una produzione"));
        return;
    }
    if (lanciato()) {
        Avviso(QStringLiteral("La data si può modificare solo se non è ancora avvenuto il lancio. Valutare eventuale "
                              "annullamento."));
        return;
    }
    TProduzDataForm f(QueryLista.fieldByName(QStringLiteral("DATA")).asDate(), this);
    if (!f.exec()) return;
    // The result isn't tested because the list is reopened in both cases, and after a failure the
    // user sees the date that is still stored. The message uses a single line break, and this
    // statement isn't recorded on error.
    scrivi(QStringLiteral("UPDATE STOPRODUZ SET DATA = :D WHERE CODICE = :C"),
           {{QStringLiteral("D"), f.Data()}, {QStringLiteral("C"), codice.toLongLong()}},
           QStringLiteral("Errore interno durante il salvataggio delle modifiche:"), QStringLiteral("\n"), false);
    ApriLista(codice);
}

// Deletes a launch with its products and, when materials come from the list, their materials and
// operations. It first checks that another user hasn't already deleted it, then asks with No as
// the default. After an error everything done in TrLavoro is rolled back, and the list stays as it
// was.
void TProduzForm::EliminaClick()
{
    const QString codice = CodiceCorrente();
    if (codice.isEmpty()) {
        Avviso(kVuota);
        return;
    }
    if (!ancoraPresente(codice)) return;
    if (!Conferma(QStringLiteral("Eliminare il record selezionato e tutti i dettagli collegati?"), TPredefinito::No)) return;
    // The position is noted while the list is still open, so the selection can return near it
    // after the reload.
    const int posizione = QueryLista.recNo();
    // There is no start here because ancoraPresente has just begun TrLavoro through esisteOra.
    // Moving or removing that check would leave these statements without a started transaction.
    plat::Statement s(QueryLista.database(), &TrLavoro);
    const ParametriSql p{{QStringLiteral("C"), codice.toLongLong()}};
    const auto esegui = [&](const QString& sql) {
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        s.close();
    };
    // The whole launch goes in one transaction: never a header without its
    // products or a group's materials left behind.
    try {
        // The groups to clear are found through IDLANCIOMATER in RSTOPRODUZ, so these two
        // deletions must precede that of the products. In the opposite order the subquery would
        // find nothing and the groups' rows would stay behind. Nothing is committed until the
        // header has been deleted too.
        if (ConsumoDaLista) {
            esegui(QStringLiteral("DELETE FROM STOPRODUZMATER WHERE IDLANCIO IN (SELECT IDLANCIOMATER FROM RSTOPRODUZ WHERE "
                                  "CODICEPRODUZ = :C AND IDLANCIOMATER IS NOT NULL)"));
            esegui(QStringLiteral("DELETE FROM STOPRODUZLAV WHERE IDLANCIO IN (SELECT IDLANCIOMATER FROM RSTOPRODUZ WHERE "
                                  "CODICEPRODUZ = :C AND IDLANCIOMATER IS NOT NULL)"));
        }
    } catch (const std::exception& e) {
        s.close();
        TrLavoro.rollback();
        Errore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato.\n\n") + testo(e));
        return;
    }
    try {
        esegui(QStringLiteral("DELETE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C"));
        esegui(QStringLiteral("DELETE FROM STOPRODUZ WHERE CODICE = :C"));
        TrLavoro.commit();
    } catch (const std::exception& e) {
        s.close();
        TrLavoro.rollback();
        Errore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato\n\n") + testo(e));
        return;
    }
    // The list's snapshot would still hold the launch.
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista();
    // The same position now holds the launch that followed the deleted one. If the deleted one was
    // at the end, the index is brought back: position 4 with 4 records left becomes 3. An empty
    // list is skipped, since the limit would be -1.
    if (!QueryLista.isEmpty()) QueryLista.moveTo(std::min(posizione, QueryLista.recordCount() - 1));
}

void TProduzForm::DettProdClick()
{
    if (CodiceCorrente().isEmpty()) {
        Avviso(kPremereNuovo);
        return;
    }
    // The products are loaded before the page is shown, so page 1 never appears with those of
    // another launch. The page change then enables the editing commands.
    apriProdotti();
    Pagine->setCurrentIndex(1);
}

namespace {

// Refills a table from scratch. clear removes the headings along with the cells, so they are set
// each time, and the column count must come first because QTableWidget applies labels only to
// columns that exist. The first cell becomes current when there are rows.
void riempi(QTableWidget* t, const QStringList& colonne, const std::vector<QStringList>& righe)
{
    t->clear();
    t->setColumnCount(int(colonne.size()));
    t->setHorizontalHeaderLabels(colonne);
    t->setRowCount(int(righe.size()));
    // A cell beyond the headings would be dropped by the grid (and never
    // freed): a row holds at most one value per heading.
    for (int r = 0; r < int(righe.size()); ++r) {
        Q_ASSERT(righe[size_t(r)].size() <= colonne.size());
        for (int c = 0; c < int(std::min(righe[size_t(r)].size(), colonne.size())); ++c)
            t->setItem(r, c, new QTableWidgetItem(righe[size_t(r)][c]));
    }
    if (!righe.empty()) t->setCurrentCell(0, 0);
}

// A column of an article list: its heading and its cell. Each list names
// its columns once, so that headings and cells cannot part.
struct ColonnaArticolo {
    const char* Titolo;
    QString (*Valore)(const ArticoloVerifica&);
};

QString cellaArticolo(const ArticoloVerifica& x) { return x.Articolo; }
QString cellaEstensione(const ArticoloVerifica& x) { return x.Estensione; }
QString cellaDescrizione(const ArticoloVerifica& x) { return x.PrimaDescrizione; }
QString cellaRichiesta(const ArticoloVerifica& x) { return plat::floatToStr(x.QRich); }
QString cellaDisponibile(const ArticoloVerifica& x) { return plat::floatToStr(x.QDisp); }
QString cellaTipo(const ArticoloVerifica& x) { return x.Tipo; }

const ColonnaArticolo kColonneArticoli[] = {{"Articolo", cellaArticolo},          {"Estensione", cellaEstensione},
                                            {"Descrizione", cellaDescrizione},    {"Q. richiesta", cellaRichiesta},
                                            {"Q. disponibile", cellaDisponibile}, {"Tipo", cellaTipo}};
const ColonnaArticolo kColonneDaElim[] = {{"Articolo", cellaArticolo}, {"Estensione", cellaEstensione},
                                          {"Descrizione", cellaDescrizione}};
// This list reuses cellaDisponibile under the heading "Q. presente", so a change to that function
// shows in the verification's "Q. disponibile" column as well.
const ColonnaArticolo kColonneMancanti[] = {{"Articolo", cellaArticolo},       {"Estensione", cellaEstensione},
                                            {"Descrizione", cellaDescrizione}, {"Q. richiesta", cellaRichiesta},
                                            {"Q. presente", cellaDisponibile}};

// Taking the array by reference lets the compiler deduce N, so the column count can't be passed
// wrongly. The headings and every row are built from the same table and have N entries each, which
// is what riempi asserts.
template <size_t N>
void riempiArticoli(QTableWidget* t, const ColonnaArticolo (&colonne)[N], const std::vector<ArticoloVerifica>& a)
{
    QStringList titoli;
    for (const ColonnaArticolo& c : colonne) titoli << QString::fromUtf8(c.Titolo);
    std::vector<QStringList> righe;
    for (const ArticoloVerifica& x : a) {
        QStringList l;
        for (const ColonnaArticolo& c : colonne) l << c.Valore(x);
        righe.push_back(l);
    }
    riempi(t, titoli, righe);
}

} // namespace

// Prepares a command that needs a launch with products. The first check uses a new transaction,
// then the list is reopened on a new snapshot and the launch must still be in it. On true the
// current row holds current data, so callers should read STATUS, MAGAZZINO and the date after this
// call. On false the user has already been told why.
bool TProduzForm::conDettagliRiletto(const QString& codice)
{
    if (!esisteOra(QStringLiteral("SELECT FIRST 1 1 FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C"),
                   {{QStringLiteral("C"), codice.toLongLong()}})) {
        Avviso(QStringLiteral("Inserire prima i dettagli di produzione"));
        return false;
    }
    // Another user's changes count: the list is read again.
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista(codice);
    if (CodiceCorrente() != codice) {
        Avviso(kCancellato);
        return false;
    }
    return true;
}

// Discards the previous verification together with the grids that show it, so its figures can't be
// carried into the launch of another production. ProduzioneClick and LanciaClick refuse to proceed
// when Verifica.Codice is 0.
void TProduzForm::svuotaVerifica()
{
    Verifica = VerificaLancio();
    for (QTableWidget* t : {GridArticoli, GridDaElim, GridProduz, GridMancanti, GridAnteprima}) {
        t->clear();
        t->setRowCount(0);
    }
}

// First step of a launch: works out which articles are needed and which lack a bill of materials,
// then shows them on page 2. The old verification is discarded once the user confirms, and the new
// one is built in a local variable. Verifica is assigned only when that is complete, so an
// interruption leaves no half-filled result for the next steps.
void TProduzForm::VerificaClick()
{
    if (QueryLista.isEmpty()) {
        Avviso(QStringLiteral("Inserire prima un record nello storico"));
        return;
    }
    const QString codice = CodiceCorrente();
    if (!conDettagliRiletto(codice)) return;
    // The warehouse stored with the launch comes first. When it is NULL or blank, the current
    // warehouse of the warehouse module is used, and the same value then serves both the
    // verification and the stock calculation.
    const QVariant m = QueryLista.fieldByName(QStringLiteral("MAGAZZINO")).value();
    const QString magazzino = m.isNull() || m.toString().trimmed().isEmpty() ? DM.ModuloMagazzino->MagazzinoCorrente
                                                                             : m.toString();
    if (!Conferma(QStringLiteral("Eseguire la verifica di producibilità?"))) return;
    svuotaVerifica();
    VerificaLancio v;
    v.Modo = {ConsumoDaLista, ModoSeriali, ModoKit};
    v.Codice = codice.toLongLong();
    v.Magazzino = magazzino.toInt();
    v.IdApertura = DeterminaApeRif(DM.Contesto(), v.Magazzino);
    v.Data = QueryLista.fieldByName(QStringLiteral("DATA")).asDate();
    const QString ape = QString::number(v.IdApertura), fine = v.Data.toString(QStringLiteral("dd/MM/yyyy"));
    QStringList avvisi;
    QString rifiuto;
    {
        // The inner block ends the life of the wait box before the warnings collected in avvisi
        // are shown. On the early return the box is closed explicitly, since it would otherwise
        // still exist while the refusal is displayed.
        TInfoElabForm attesa(this);
        attesa.MostraSoloTesto(QStringLiteral("Verifica in corso..."));
        // Materials from the list: every product gets its group first; a
        // refusal leaves the verification empty, on the list.
        if (ConsumoDaLista && !CheckStoProduzMater(DM.Contesto(), v.Codice, v.Modo, rifiuto)) {
            attesa.close();
            QueryLista.close();
            TrPrincipale.forceEnd();
            ApriLista(codice);
            Pagine->setCurrentIndex(0);
            // One text carries both kinds of refusal, and its first word picks the box: a message
            // starting with "Errore" is shown as an error, the others as warnings. Changing how
            // those messages begin changes the box the user sees.
            if (rifiuto.startsWith(QLatin1String("Errore")))
                Errore(rifiuto);
            else
                Avviso(rifiuto);
            return;
        }
        // PopolaVerifica asks for stock through the callback, which fixes the warehouse, its
        // opening reference and the launch date. Only the article and its extension vary, so every
        // quantity in one verification refers to the same situation.
        PopolaVerifica(
            DM.Contesto(), v,
            [&](const QString& c, const QString& e) {
                return DM.ModuloMagazzino->CalcolaQuantitaPresente(magazzino, ape, QString(), fine, c, e);
            },
            &avvisi);
    }
    for (const QString& a : avvisi) Avviso(a);
    Verifica = v;
    riempiArticoli(GridArticoli, kColonneArticoli, Verifica.TabMemArticoli);
    // A row turns red when the stock is below the need: 3 available against 5 required is red, 5
    // against 5 isn't. The cells can be used without a null check because riempiArticoli has
    // created one for each column.
    for (int r = 0; r < int(Verifica.TabMemArticoli.size()); ++r)
        if (Verifica.TabMemArticoli[size_t(r)].QDisp < Verifica.TabMemArticoli[size_t(r)].QRich)
            for (int c = 0; c < GridArticoli->columnCount(); ++c) GridArticoli->item(r, c)->setForeground(Qt::red);
    riempiArticoli(GridDaElim, kColonneDaElim, Verifica.TabMemDaElim);
    // The green "V" depends only on there being no article without a bill of materials. Red rows
    // for missing stock don't prevent it, as that is judged per product in the next step. The next
    // call to lanciaCambiato removes the letter.
    if (Verifica.TabMemDaElim.empty()) {
        LabelStato->setText(QStringLiteral("V"));
        LabelStato->setStyleSheet(QStringLiteral("color: green"));
    }
    Pagine->setCurrentIndex(2);
}

void TProduzForm::ProduzioneClick()
{
    // The code is compared with the selected row because "Torna a Sto." lets the user pick another
    // launch while Verifica still holds the first. Without the test, the second would be shown
    // with the first one's articles.
    if (Verifica.Codice == 0 || QString::number(Verifica.Codice) != CodiceCorrente()) {
        Avviso(QStringLiteral("Eseguire prima la verifica di producibilità"));
        return;
    }
    QStringList avvisi;
    {
        TInfoElabForm attesa(this);
        attesa.MostraSoloTesto(QStringLiteral("Caricamento in corso..."));
        VerificaProduzione(DM.Contesto(), Verifica, CheckNegativo->isChecked(), &avvisi);
    }
    // Keeps the state of the checkbox with which the products were judged. The box can still be
    // clicked on page 3, and LanciaClick compares the two to explain that ticking it now has no
    // effect until the verification is repeated.
    NegativoVerificato = CheckNegativo->isChecked();
    for (const QString& a : avvisi) Avviso(a);
    mostraProduzione();
    Pagine->setCurrentIndex(3);
}

// Shows the outcome for each product: Status 1 is "Pronto" in green, 2 is "Non pronto" in red, and
// anything else is "Da verificare" in yellow. Colours are set in a second pass, since the cells
// exist only after riempi; it relies on the rows keeping the order of TabProduz.
void TProduzForm::mostraProduzione()
{
    std::vector<QStringList> righe;
    for (const ProdottoProduz& p : Verifica.TabProduz)
        righe.push_back({p.Articolo, p.Estensione, p.Descrizione1, plat::floatToStr(p.QProd), plat::floatToStr(p.QPres),
                         p.Status == 1 ? QStringLiteral("Pronto") : p.Status == 2 ? QStringLiteral("Non pronto")
                                                                                  : QStringLiteral("Da verificare")});
    riempi(GridProduz, {QStringLiteral("Articolo"), QStringLiteral("Estensione"), QStringLiteral("Descrizione"),
                        QStringLiteral("Q. prod."), QStringLiteral("Q. pres."), QStringLiteral("Status")},
           righe);
    for (int r = 0; r < int(Verifica.TabProduz.size()); ++r) {
        const int st = Verifica.TabProduz[size_t(r)].Status;
        for (int c = 0; c < GridProduz->columnCount(); ++c)
            GridProduz->item(r, c)->setBackground(st == 1 ? QColor(Qt::green) : st == 2 ? QColor(Qt::red) : QColor(Qt::yellow));
    }
    riempiArticoli(GridMancanti, kColonneMancanti, Verifica.TabMemArtBase);
}

// Checks that the launch may go ahead and fills the preview, without writing to the database. A
// product still at Status 0 asks for the verification, and a single one at Status 2 stops the
// whole launch. Both stock movement reasons must also be set, for unloading components and for
// loading products, before page 4 is reached.
void TProduzForm::LanciaClick()
{
    if (Verifica.Codice == 0 || QString::number(Verifica.Codice) != CodiceCorrente() ||
        std::any_of(Verifica.TabProduz.begin(), Verifica.TabProduz.end(), [](const ProdottoProduz& p) { return p.Status == 0; })) {
        Avviso(QStringLiteral("Eseguire prima la verifica di producibilità"));
        return;
    }
    if (std::any_of(Verifica.TabProduz.begin(), Verifica.TabProduz.end(), [](const ProdottoProduz& p) { return p.Status == 2; })) {
        // The box judges the products only when they are verified again.
        if (CheckNegativo->isChecked() && !NegativoVerificato)
            Avviso(QStringLiteral("Non è possibile lanciare la produzione: i prodotti sono stati verificati senza \"Abilita "
                                  "produzione mandando in negativo gli articoli base mancanti\".\rPer applicarla ripetere "
                                  "la verifica: \"Torna a Sto.\", \"Verifica\", \"Produzione\", poi \"Lancia\"."));
        else
            Avviso(QStringLiteral("Non è possibile lanciare la produzione"));
        return;
    }
    if (DM.ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: manca l'impostazione della causale di scarico componenti per produzione"));
        return;
    }
    if (DM.ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: manca l'impostazione della causale di carico componenti per produzione"));
        return;
    }
    std::vector<QStringList> righe;
    // Products of a group are represented by the one marked PrimoDelGruppo, and the others add no
    // rows. With two products in a group and three components on the first, the preview has three
    // rows, each naming that first product.
    for (const ProdottoProduz& p : Verifica.TabProduz) {
        if (p.Status != 1 || !p.PrimoDelGruppo) continue;
        for (const ComponenteProduz& c : p.Distinta)
            righe.push_back({c.Codice, c.Estensione, plat::floatToStr(c.Quantita), p.Articolo});
    }
    riempi(GridAnteprima, {QStringLiteral("Articolo"), QStringLiteral("Estensione"), QStringLiteral("Quantità"),
                           QStringLiteral("Prodotto")},
           righe);
    Pagine->setCurrentIndex(4);
}

void TProduzForm::OkLancioClick()
{
    // The code is copied before svuotaVerifica resets Verifica, because it is still needed to
    // select the launch in the reopened list.
    const QString codice = QString::number(Verifica.Codice);
    QString messaggio;
    const bool ok = LanciaProduzione(DM.Contesto(), Verifica, messaggio, [&](const QString& prefisso) {
        QString seriale;
        return DM.GeneraSeriale(prefisso, seriale);
    });
    // The verification is dropped after a failure as well as after a success, so a second attempt
    // must start again from Verifica. The list is reloaded on a new snapshot before the message,
    // and the grid behind it already shows the real status.
    svuotaVerifica();
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista(codice);
    Pagine->setCurrentIndex(0);
    if (!ok) {
        Errore(messaggio);
        return;
    }
    Informazione(QStringLiteral("Produzione effettuata"));
}

// Serial mode with materials from the list: the summary of what uses the
// launch's serials, confirmed (true) or not.
bool TProduzForm::confermaRiepilogo(const QString& codice, bool avanzato)
{
    // The unique_ptr destroys the dialog on return; with the window as its only owner it would
    // remain until the window closed. The advanced form is handled through its base type, and
    // QWidget's virtual destructor makes that deletion correct.
    std::unique_ptr<TRiepAnnProdForm> f(avanzato ? new TRiepAnnAvProdForm(this, DM, codice)
                                                 : new TRiepAnnProdForm(this, DM, codice));
    return f->exec();
}

// Common end of the three cancel commands, which have already checked the launch and obtained the
// confirmation. soloLanciato is true for launched productions and false for those at status 0. The
// list is reloaded whatever the outcome, and a false result with an empty message ends without a
// box.
void TProduzForm::annulla(const QString& codice, bool soloLanciato)
{
    DialogoAnnullamento dialogo;
    dialogo.avvisa = [](const QString& t) { Avviso(t); };
    // Asks for a password in two steps: first whether to go on, with No as the default, then the
    // password itself. Declining either one returns false to AnnullaProduzione.
    dialogo.chiediPassword = [this](const QString& t, QString& password) {
        if (!Conferma(t, TPredefinito::No)) return false;
        return InputQuery(QStringLiteral("Elaborazione da sbloccare"), QStringLiteral("Inserire password"), password, this,
                          true);
    };
    QString messaggio;
    bool ok = false;
    ok = AnnullaProduzione(DM.Contesto(), codice.toLongLong(), soloLanciato, messaggio, dialogo);
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista(codice);
    if (!ok) {
        if (!messaggio.isEmpty()) Errore(messaggio);
        return;
    }
    Informazione(QStringLiteral("Annullamento effettuato"));
}

// Cancels the most recent launch, not the one selected by the user. The list is reloaded and moved
// to that launch first, so the user sees what the confirmation is about. If it can't be selected
// in the grid, the command stops there.
void TProduzForm::AnnProdClick()
{
    if (QueryLista.isEmpty()) {
        Informazione(QStringLiteral("Non ci sono produzioni da annullare"));
        return;
    }
    const qint64 ultimo = UltimoLancioEffettuato(DM.Contesto());
    if (ultimo == 0) {
        Informazione(QStringLiteral("Nessun lancio di produzione effettuato"));
        return;
    }
    const QString codice = QString::number(ultimo);
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista(codice);
    if (CodiceCorrente() != codice) {
        Avviso(QStringLiteral("L'ultimo lancio di produzione effettuato non è visualizzato in griglia"));
        return;
    }
    // With serials and materials from the list, the summary of what uses the launch's serials
    // takes the place of the plain question. In the other modes a simple confirmation is enough.
    if (ModoSeriali && ConsumoDaLista) {
        if (!confermaRiepilogo(codice, false)) return;
    } else if (!Conferma(QStringLiteral("Annullare l'ultimo lancio di produzione effettuato?"), TPredefinito::No)) {
        return;
    }
    annulla(codice, true);
}

// Cancels the selected launch even when it isn't the latest. It needs serial mode, consumption
// from the list and a setting that enables the user, each refused with its own message. The list
// is then read again, since the launch may have been deleted in another session in the meantime.
void TProduzForm::AnnullaAvanzatoClick()
{
    if (!ModoSeriali) {
        Avviso(QStringLiteral("Non è abilita la gestione seriali per stock omogenei"));
        return;
    }
    if (!ConsumoDaLista) {
        Avviso(QStringLiteral("Non è abilito il consumo materie da storico"));
        return;
    }
    if (DM.ValoreTabX(QStringLiteral("AbilitaEliminaAvanzato"), true).trimmed() != QLatin1String("1")) {
        Avviso(QStringLiteral("Utente non abilitato ad Annulla Avanzato"));
        return;
    }
    const QString codice = CodiceCorrente();
    if (codice.isEmpty()) {
        Informazione(QStringLiteral("Selezionare una produzione da annullare"));
        return;
    }
    if (!lanciato()) {
        Avviso(QStringLiteral("La produzione selezionata non è stata lanciata"));
        return;
    }
    QueryLista.close();
    TrPrincipale.forceEnd();
    ApriLista(codice);
    if (CodiceCorrente() != codice) {
        Avviso(QStringLiteral("Il record selezionato è stato propabilmente cancellato in un'altra sessione"));
        return;
    }
    if (!confermaRiepilogo(codice, true)) return;
    annulla(codice, true);
}

// Handles the opposite case to AnnProdClick: a launch whose status isn't 1 but which may still
// have linked data. It passes false for soloLanciato, so the status test here is what keeps
// launched productions out of this path.
void TProduzForm::AnnProd0Click()
{
    const QString codice = CodiceCorrente();
    if (codice.isEmpty()) {
        Informazione(QStringLiteral("Non ci sono produzioni da annullare"));
        return;
    }
    if (lanciato()) {
        Avviso(QStringLiteral("Questa operazione è valida solo per lanci con status 0"));
        return;
    }
    if (!ancoraPresente(codice)) return;
    if (!Conferma(QStringLiteral("Annullare il lancio di produzione selezionato?"), TPredefinito::No)) return;
    annulla(codice, false);
}

void TProduzForm::AcqComandaClick()
{
    const QString linea = ComboLinea->currentText().trimmed();
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("È necessario indicare una linea comanda"));
        return;
    }
    QString tipo, magazzino;
    {
        plat::Transaction tr(QueryLista.database());
        tr.start();
        plat::Statement s(QueryLista.database(), &tr);
        ImpostaIstruzione(s, QStringLiteral("SELECT TIPO, MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :N"),
                          {{QStringLiteral("N"), linea}});
        s.execQuery();
        // If the series no longer exists, tipo stays empty. RicercaDocumento then refuses it as an
        // unrecognised type, so no separate check is needed here.
        if (!s.eof()) {
            tipo = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
            magazzino = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
        }
        s.close();
        tr.commit();
    }
    QString id;
    if (!RicercaDocumento(linea, tipo, id) || id.trimmed().isEmpty()) return;
    // The code goes in as the launch shown on the page and may come back as another one, since
    // RibaltaComanda takes it by reference. ApriLista then selects whichever launch the code names
    // at the end.
    QString codice = EditCodice->text();
    try {
        if (!RibaltaComanda(tipo, magazzino, id, codice)) {
            Errore(QStringLiteral("Errore durante il ribaltamento comanda"));
            return;
        }
    } catch (const plat::DbError& e) {
        Errore(e.text());
        return;
    }
    ApriLista(codice);
}

// Copies an order into a launch, both for the button and for the registered opening at the end.
// The three queries are closed first because their transaction is handed to the function that does
// the work. The warf:: prefix is required, as the method's own name hides that function. The list
// is reopened on a false result too.
bool TProduzForm::RibaltaComanda(const QString& tipoLinea, const QString& magazzino, const QString& idDoc, QString& codiceProduz)
{
    QueryLista.close();
    QueryDettaglio.close();
    QueryProdotti.close();
    const bool esito = warf::RibaltaComanda(*QueryLista.database(), TrPrincipale,
                                            {tipoLinea, magazzino, idDoc, DM.Contesto()->NumUtente}, codiceProduz);
    ApriLista(codiceProduz);
    return esito;
}

// Builds the text of the search request for the documents of a series. The table links each type
// to a document table and a grid number: "DCAR" gives DDTCAR and 207, "FCAR" gives FATTURECAR and
// 208. A type not listed would leave an empty table name and 0, so RicercaDocumento filters the
// types before calling.
QString TProduzForm::RichiestaRicercaDocumento(const QString& nomeLinea, const QString& tipoLinea)
{
    static const std::pair<const char*, std::pair<const char*, int>> tabelle[] = {
        {"DDT", {"DDT", 204}},       {"ORDC", {"ORDC", 205}},       {"ORDF", {"ORDF", 206}},
        {"DCAR", {"DDTCAR", 207}},   {"FCAR", {"FATTURECAR", 208}}, {"CORR", {"CORRISP", 209}},
    };
    QString tabella;
    int situazione = 0;
    for (const auto& [t, v] : tabelle)
        if (tipoLinea == QLatin1String(t)) {
            tabella = QString::fromLatin1(v.first);
            situazione = v.second;
        }
    // Wraps a value in an opening and a closing element of the given name. The value isn't
    // escaped, because it is often made of nested elements built by the same helper. Text coming
    // from data must therefore be escaped by whoever passes it.
    const auto e = [](const QString& nome, const QString& valore) {
        return QLatin1Char('<') + nome + QLatin1Char('>') + valore + QStringLiteral("</") + nome + QLatin1Char('>');
    };
    const auto campoRic = [&](const char* nome, const char* etichetta) {
        return e(QStringLiteral("CampoRic"), e(QStringLiteral("Nome"), QString::fromLatin1(nome)) +
                                                 e(QStringLiteral("Etichetta"), QString::fromUtf8(etichetta)));
    };
    // The series' name is a value of the request: escaped, its quotes
    // made "´" as every quoted value of a filter.
    const QString filtro = QStringLiteral("´") + ApiceAcuto(nomeLinea).toHtmlEscaped() + QStringLiteral("´");
    // ID is the one field requested back, and RicercaDocumento relies on it being the first value
    // of the answer. The filter limits the search to documents whose LINEA is the chosen series.
    return e(QStringLiteral("ZynForm"),
             e(QStringLiteral("CodiceProgettoForm"), QStringLiteral("202")) + e(QStringLiteral("SituazioneForm"), QStringLiteral("202")) +
                 e(QStringLiteral("CodiceProgetto"), QStringLiteral("202")) + e(QStringLiteral("NomeTabella"), tabella) +
                 e(QStringLiteral("SituazioneZynGrid"), QString::number(situazione)) +
                 e(QStringLiteral("CampiRic"), campoRic("DATADOCUMENTO", "Data doc.") + campoRic("NDOCUMENTO", "N° Doc.") +
                                                   campoRic("ID", "ID")) +
                 e(QStringLiteral("FocusIniziale"), QStringLiteral("DATADOCUMENTO")) +
                 e(QStringLiteral("CampiRitorno"), e(QStringLiteral("CampoRitorno"), QStringLiteral("ID"))) +
                 e(QStringLiteral("Filtro"), e(QStringLiteral("Query"), filtro) + e(QStringLiteral("CampoFiltro"), QStringLiteral("LINEA"))));
}

// Lets the user choose a document and returns its ID. idDoc is emptied at the start, so it holds
// nothing after a refusal or a cancelled search. The type is trimmed and put in capitals, so "ddt
// " is accepted as DDT. True doesn't guarantee an ID, and AcqComandaClick also tests for an empty
// one.
bool TProduzForm::RicercaDocumento(const QString& nomeLinea, const QString& tipoLinea, QString& idDoc)
{
    idDoc.clear();
    const QString tipo = tipoLinea.trimmed().toUpper();
    if (tipo == QLatin1String("FT")) {
        Avviso(QStringLiteral("Documenti fatture attualmente non gestiti"));
        return false;
    }
    static const QStringList noti{QStringLiteral("DDT"),  QStringLiteral("ORDC"), QStringLiteral("ORDF"),
                                  QStringLiteral("DCAR"), QStringLiteral("FCAR"), QStringLiteral("CORR")};
    if (!noti.contains(tipo)) {
        Avviso(QStringLiteral("La linea \"") + nomeLinea + QStringLiteral("\" è di tipo \"") + tipoLinea +
               QStringLiteral("\" che non è tra quelli riconosciuti"));
        return false;
    }
    QString risposta;
    if (!Ricerca(RichiestaRicercaDocumento(nomeLinea, tipo), DM.Contesto()->NumUtente, risposta)) return false;
    // The answer is a list separated by semicolons and the ID is its first part: "123;abc" gives
    // "123". An answer without a semicolon is taken whole.
    idDoc = risposta.section(QLatin1Char(';'), 0, 0).trimmed();
    return true;
}

// Has two outcomes depending on the status just read again. Before the launch it only sets the
// flag, and the synchronisation takes place with the production. After the launch it runs at once,
// and the flag is set once it has succeeded. ValutaSincro reports an obstacle by throwing, which
// ends the command before any question is asked.
void TProduzForm::SincroSerialiClick()
{
    const QString codice = CodiceCorrente();
    if (codice.isEmpty()) {
        Avviso(QStringLiteral("Inserire prima un record nello storico"));
        return;
    }
    if (!conDettagliRiletto(codice)) return;
    try {
        ValutaSincro(*QueryLista.database(), TrPrincipale, codice.toLongLong());
    } catch (const std::exception& e) {
        Avviso(QStringLiteral("Non è possibile eseguire il sincro seriali:\n") + testo(e));
        return;
    }
    if (!lanciato()) {
        if (!Conferma(QStringLiteral("Settare la spunta \"Sincro seriali con comanda\"?\r(Il sincro seriali verrà eseguito "
                                     "contestualmente alla produzione)")))
            return;
    } else {
        if (!Conferma(QStringLiteral("Eseguire il sincro seriali?"))) return;
        try {
            EseguiSincro(*QueryLista.database(), DM, codice.toLongLong());
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Impossibile eseguire il sincro seriali\n") + testo(e));
            return;
        }
    }
    // A launch that already has the flag isn't written again. The list is reopened in both cases
    // to show the current state.
    if (campo(QueryLista, "SINCROSERIALICONCOMANDA") != QLatin1String("1"))
        scrivi(QStringLiteral("UPDATE STOPRODUZ SET SINCROSERIALICONCOMANDA = 1 WHERE CODICE = :C"),
               {{QStringLiteral("C"), codice.toLongLong()}},
               QStringLiteral("Impossibile settare il flag Sincro seriali con comanda:"), QStringLiteral("\n"), false);
    ApriLista(codice);
}

void TProduzForm::CercaIDLancioClick()
{
    QString id;
    qint64 gruppo = 0;
    // Repeats until the ID is valid or the user cancels. The typed text stays in id, so it is
    // offered again for correction.
    for (;;) {
        if (!InputQuery(QStringLiteral("Cerca ID Lancio"), QStringLiteral("Inserire un ID:"), id, this)) return;
        if (id.trimmed().isEmpty()) {
            Avviso(QStringLiteral("Inserire un ID"));
            continue;
        }
        bool ok = false;
        gruppo = id.trimmed().toLongLong(&ok);
        // The text is converted as a 64-bit number and then limited to the 32-bit range, so
        // 2147483648 is refused here with a clear message instead of reaching the query.
        if (ok && gruppo >= std::numeric_limits<qint32>::min() && gruppo <= std::numeric_limits<qint32>::max()) break;
        Avviso(QStringLiteral("Inserire un ID valido"));
    }
    // Rewrites the ID from the number, so the messages show its plain form: "007" becomes "7".
    id = QString::number(gruppo);
    QString codice, nriga;
    {
        TrLavoro.forceEnd();
        TrLavoro.start();
        plat::Statement s(QueryLista.database(), &TrLavoro);
        ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 CODICEPRODUZ, NRIGA FROM RSTOPRODUZ WHERE IDLANCIOMATER = :G"),
                          {{QStringLiteral("G"), gruppo}});
        s.execQuery();
        if (!s.eof()) {
            codice = s.field(0).asString().trimmed();
            nriga = s.field(1).asString().trimmed();
        }
        s.close();
    }
    if (codice.isEmpty()) {
        Avviso(QStringLiteral("ID Lancio ") + id + QStringLiteral(" non trovato"));
        return;
    }
    GridLista->AnnullaRicerca();
    // The group was found in current data, but the list may hold an older snapshot or fewer rows.
    // A launch that exists without being in the grid is therefore reported with its code instead
    // of being called missing.
    if (!QueryLista.active() || !QueryLista.locate(QStringLiteral("CODICE"), codice.toLongLong())) {
        Avviso(QStringLiteral("ID Lancio ") + id + QStringLiteral(" risulta associato alla produzione ") + codice +
               QStringLiteral(" che non è stata trovata nella griglia"));
        return;
    }
    lanciaCambiato();
    // The detail is loaded now instead of waiting for the timer that lanciaCambiato has just
    // started, because the product must be located straight away. apriDettaglio also stops that
    // timer; a reload 400 ms later would lose the row found.
    apriDettaglio();
    if (!QueryDettaglio.locate(QStringLiteral("NRIGA"), nriga.toLongLong()))
        Avviso(QStringLiteral("ID Lancio ") + id + QStringLiteral(" risulta associato alla riga ") + nriga +
               QStringLiteral(" che non è stata trovata nella griglia"));
}

// ---------------------------------------------------------------- page 1

bool TProduzForm::dettaglioModificabile()
{
    // Products can be changed freely unless materials come from the list. In that mode, once
    // materials exist for any group of the launch, all its products are locked, because the
    // materials refer to them through IDLANCIOMATER. The check uses current data, as another user
    // may have just created them.
    if (!ConsumoDaLista) return true;
    const bool materie = esisteOra(QStringLiteral("SELECT FIRST 1 1 FROM STOPRODUZMATER WHERE IDLANCIO IN (SELECT IDLANCIOMATER "
                                                  "FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C AND IDLANCIOMATER IS NOT NULL)"),
                                   {{QStringLiteral("C"), CodiceCorrente().toLongLong()}});
    if (materie)
        Avviso(QStringLiteral("Attenzione: la tabella STOPRODUZMATER è valorizzata.\rImpossibile modificare il dettaglio della "
                              "produzione"));
    return !materie;
}

// Opens the article search through the window registry; the request object carries the starting
// values in and the chosen ones out. codice and estensione are filled before the bill of materials
// is checked, so on a false result the caller must ignore them.
bool TProduzForm::scegliArticolo(QString& codice, QString& estensione, const QString& daCodice, const QString& daEstensione)
{
    TRichiestaApertura r;
    r.SlotContesto = DM.SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    r.Codice = daCodice;
    r.Estensione = daEstensione;
    r.RicercaPreimpostata = true;
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return false;
    codice = r.Valori[QStringLiteral("CODICE")].toString().trimmed();
    estensione = r.Valori[QStringLiteral("ESTENSIONE")].toString().trimmed();
    // Only an article with a bill of materials can be produced: its own
    // extension's rows, or those of "0" when it has none.
    plat::Statement s(QueryLista.database(), &TrPrincipale);
    // Bills of materials store a missing extension as "0", while the product rows store NULL. An
    // article chosen without an extension is thus looked up here under "0" and saved by the
    // callers with NULL.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 1 FROM DISTINT WHERE CODICEARTICOLO = :C AND ESTENSIONECODICE = :E"),
                      {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
    s.execQuery();
    const bool distinta = !s.eof();
    s.close();
    if (!distinta) Avviso(QStringLiteral("Selezionare un'articolo con distinta"));
    return distinta;
}

bool TProduzForm::chiediQuantita(const QString& prompt, QString& quantita)
{
    for (;;) {
        if (!InputQuery(QStringLiteral("Quantità da produrre"), prompt, quantita, this)) return false;
        double q = 0;
        if (quantitaValida(quantita, q)) {
            quantita = QString::number(q, 'f', 4);
            return true;
        }
        Avviso(QStringLiteral("Specificare una quantità valida"));
    }
}

// Replaces the article of the current product. A blank extension is written as NULL, the form
// mostraArticolo looks for with IS NULL. The products are reloaded on the same row only if the
// write succeeded.
void TProduzForm::CodiceArticoloClick()
{
    const QString nriga = RigaCorrente();
    if (nriga.isEmpty()) {
        Avviso(kPremereNuovo);
        return;
    }
    if (!dettaglioModificabile()) return;
    QString codice, estensione;
    if (!scegliArticolo(codice, estensione, EditArticolo->text().trimmed(), EditEstensione->text().trimmed())) return;
    if (scrivi(QStringLiteral("UPDATE RSTOPRODUZ SET ARTICOLO = :A, ESTENSIONE = :E WHERE CODICEPRODUZ = :C AND NRIGA = :N"),
               {{QStringLiteral("A"), codice}, {QStringLiteral("E"), estensione.isEmpty() ? QVariant() : QVariant(estensione)},
                {QStringLiteral("C"), CodiceCorrente().toLongLong()}, {QStringLiteral("N"), nriga.toLongLong()}},
               QStringLiteral("Errore interno: impossibile cambiare articolo")))
        apriProdotti(nriga);
}

// Changes the requested quantity of the current product, starting from the one shown. The row
// number is taken before the dialog and used again for the reload, so the selection stays on the
// edited product.
void TProduzForm::QuantitaClick()
{
    const QString nriga = RigaCorrente();
    if (nriga.isEmpty()) {
        Avviso(kPremereNuovo);
        return;
    }
    if (!dettaglioModificabile()) return;
    QString q = EditQuantita->text().trimmed();
    if (!chiediQuantita(QStringLiteral("Modificare la quantità"), q)) return;
    if (scrivi(QStringLiteral("UPDATE RSTOPRODUZ SET QUANTITARICHIESTA = :Q WHERE CODICEPRODUZ = :C AND NRIGA = :N"),
               {{QStringLiteral("Q"), q.toDouble()}, {QStringLiteral("C"), CodiceCorrente().toLongLong()},
                {QStringLiteral("N"), nriga.toLongLong()}},
               QStringLiteral("Errore interno: impossibile modificare la quantità")))
        apriProdotti(nriga);
}

// Adds a product, from the button or with F4. The insert selects the highest row number plus one:
// after rows 1, 2 and 5 the new one is 6. With no products the MAX is NULL, COALESCE makes it 0
// and the first row is 1; the aggregate returns one row even then, so the insert always has
// something to add.
void TProduzForm::NuovoProdottoClick()
{
    if (CodiceCorrente().isEmpty() || !dettaglioModificabile()) return;
    QString codice, estensione;
    if (!scegliArticolo(codice, estensione)) return;
    QString q;
    if (!chiediQuantita(QStringLiteral("Inserire una quantità"), q)) return;
    // The row number is taken in the insert itself.
    if (scrivi(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, ESTENSIONE, QUANTITARICHIESTA) SELECT :C, "
                              "COALESCE(MAX(NRIGA), 0) + 1, :A, :E, :Q FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C"),
               {{QStringLiteral("C"), CodiceCorrente().toLongLong()}, {QStringLiteral("A"), codice},
                {QStringLiteral("E"), estensione.isEmpty() ? QVariant() : QVariant(estensione)}, {QStringLiteral("Q"), q.toDouble()}},
               QStringLiteral("Errore interno: impossibile aggiungere una nuova riga"))) {
        apriProdotti();
        // The query is sorted by NRIGA and the new row has the highest number, so the last record
        // is the product just added.
        QueryProdotti.last();
    }
}

void TProduzForm::EliminaProdottoClick()
{
    const QString nriga = RigaCorrente();
    if (nriga.isEmpty()) {
        Avviso(kVuota);
        return;
    }
    if (!dettaglioModificabile()) return;
    // The row is looked up in current data before the question, so a product already removed by
    // another user gives a message and no pointless confirmation. The remaining rows keep their
    // numbers after a deletion.
    if (!esisteOra(QStringLiteral("SELECT 1 FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C AND NRIGA = :N"),
                   {{QStringLiteral("C"), CodiceCorrente().toLongLong()}, {QStringLiteral("N"), nriga.toLongLong()}})) {
        Avviso(kCancellato);
        return;
    }
    if (!Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    if (scrivi(QStringLiteral("DELETE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C AND NRIGA = :N"),
               {{QStringLiteral("C"), CodiceCorrente().toLongLong()}, {QStringLiteral("N"), nriga.toLongLong()}},
               QStringLiteral("Errore interno: impossibile eliminare il record selezionato")))
        apriProdotti();
}

void TProduzForm::AzzeraClick()
{
    if (!QueryProdotti.active() || QueryProdotti.isEmpty()) {
        Avviso(kVuota);
        return;
    }
    if (!dettaglioModificabile()) return;
    if (!Conferma(QStringLiteral("Azzerare i dettagli della produzione?"), TPredefinito::No)) return;
    // Removes every product of the launch in one statement, while the header in STOPRODUZ remains
    // and can receive new products.
    if (scrivi(QStringLiteral("DELETE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C"), {{QStringLiteral("C"), CodiceCorrente().toLongLong()}},
               QStringLiteral("Errore interno: impossibile effettuare l'azzeramento")))
        apriProdotti();
}

void TProduzForm::TornaClick()
{
    Pagine->setCurrentIndex(0);
    // Reopening the list on the same launch also starts the timer that reloads its detail grid,
    // which would otherwise still show the products as they were before the edits on page 1.
    ApriLista(CodiceCorrente());
}

void TProduzForm::keyPressEvent(QKeyEvent* e)
{
    // A key press doesn't depend on the state of the buttons, so the page and the read-only flag
    // are tested here as well. Once handled, F4 isn't passed on to the dialog.
    if (e->key() == Qt::Key_F4 && Pagine->currentIndex() == 1 && !SolaLettura) {
        plat::runGuarded([this] { NuovoProdottoClick(); }, this);
        return;
    }
    plat::Dialog::keyPressEvent(e);
}

void TProduzForm::salvaLinea()
{
    // Stores the name of the chosen series under the key the constructor reads to select it again
    // at the next opening.
    DM.SettaValoreTabX(QStringLiteral("LineaComanda"), ComboLinea->currentText(), true);
}

void TProduzForm::onClose(plat::CloseAction& action)
{
    plat::runGuarded(
        [this] {
            // The position is saved with the same user, window and project numbers with which the
            // constructor loads it; changing them in one place only would lose the stored
            // position.
            salvaLinea();
            QueryLista.close();
            TTabXForm* ctx = DM.Contesto();
            SalvaPosizioneForm(this, ctx->NumUtente, SituazioneFinestra, CodiceProgetto, ctx->IBDatabase1);
        },
        this);
    plat::Dialog::onClose(action);
}

// ---------------------------------------------------------------- registry

void RegistraAperturaProduzione()
{
    // Registers how the rest of the program opens this window. In the normal case it is simply
    // shown. In "RibaltaComanda" mode the order is copied first, the new launch's code is returned
    // in Valori, and the window is shown only if the copy succeeded. The form is a local object,
    // so it lives until showModal returns.
    RegistraApertura(FinestreDocumenti::Produz(), [](TRichiestaApertura& r) {
        // The cast gives null for a module of another type, and a missing slot gives null as well.
        // Both end in the exception, because the form takes the module by reference and can't be
        // built without one.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw std::runtime_error("Produzione: modulo documenti mancante");
        TProduzForm f(r.Padre, *dm);
        if (r.Modo == QStringLiteral("RibaltaComanda")) {
            QString codice;
            r.Esito = f.RibaltaComanda(r.Valori[QStringLiteral("Tipo")].toString(), r.Valori[QStringLiteral("Magazzino")].toString(),
                                       r.Codice, codice);
            // On a failed copy the window is destroyed without being shown, and the caller learns
            // of it from Esito.
            if (!r.Esito) return;
            r.Valori[QStringLiteral("CodiceLancio")] = codice;
        }
        f.showModal();
    });
}

} // namespace warf
