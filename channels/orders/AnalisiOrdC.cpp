/*
 * Three dialogs analyse customer orders: the products to suggest to a customer, how far an order
 * can be fulfilled from stock, and whether its articles can be produced from their components. The
 * dialogs read the database and hand plain structs to free functions, which do the sorting, the
 * status and the stock arithmetic; the results go back to a coloured grid. RegistraAnalisiOrdC
 * ties the dialogs to the window registry, where a request object carries the inputs in and, for
 * the suggestions, the chosen article out. The producibility dialog opens empty: its articles must
 * be added first and the check run after them.
 */
#include "channels/orders/AnalisiOrdC.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Without the icon file the window keeps the icon it already has.
void icona(QWidget* w)
{
    const QString f = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(f)) w->setWindowIcon(QIcon(f));
}

// Reads a number written with a decimal comma or point: "12,5" gives 12.5. Text that is not a
// number, or is empty, gives 0 because the conversion result is not checked.
double numeroTesto(const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// The colours follow the codes of StatoEvadibilita: 1 green, 2 yellow, and red for 3 or whatever
// else comes in.
QColor coloreStato(int stato)
{
    return stato == 1 ? QColor(Qt::green) : stato == 2 ? QColor(Qt::yellow) : QColor(Qt::red);
}

// Two decimals with a comma, whatever the locale of the machine: 2.5 becomes "2,50".
QString due(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The table is created without a parent and gets its owner when the caller adds it to a layout. An
// empty list gives a table without columns, which the fulfilability window uses because its
// columns depend on the summary chosen.
QTableWidget* griglia(const QStringList& colonne)
{
    auto* g = new QTableWidget(0, int(colonne.size()));
    g->setHorizontalHeaderLabels(colonne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// Appends one row and gives its cells to the table, which owns them from then on. The black text
// is set explicitly so that it stays readable on green, yellow or red under a dark theme.
void riga(QTableWidget* g, const QStringList& celle, const QColor& sfondo)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celle.size(); ++c) {
        auto* i = new QTableWidgetItem(celle[c]);
        i->setBackground(sfondo);
        i->setForeground(Qt::black);
        g->setItem(r, c, i);
    }
}

} // namespace

// ---------------------------------------------------------------- suggestions

std::vector<TProdottoSuggerito> OrdinaProdottiSuggeriti(std::vector<TProdottoSuggerito> p, int massimo)
{
    // Most orders first, then the larger quantity, then the higher value; full ties keep the order
    // in which they came. Products with 3 orders and 10 pieces, 3 and 12, 5 and 1 come out as 5/1,
    // 3/12, 3/10.
    std::stable_sort(p.begin(), p.end(), [](const TProdottoSuggerito& a, const TProdottoSuggerito& b) {
        if (a.NOrdinazioni != b.NOrdinazioni) return a.NOrdinazioni > b.NOrdinazioni;
        if (a.QtaTot != b.QtaTot) return a.QtaTot > b.QtaTot;
        return a.ValVen > b.ValVen;
    });
    // The cut comes after the sort, so it drops the lowest ranked. With a limit of 2 the example
    // above loses 3/10; a negative limit keeps the whole list and 0 empties it.
    if (massimo >= 0 && p.size() > size_t(massimo)) p.resize(size_t(massimo));
    return p;
}

namespace {

// The key under which the window position is stored. Loading in the constructor and saving in done
// must use the same number.
constexpr int kSituazioneProdSugg = 2302;

// The articles sold to the customer in warehouse :MAG between :DAL and :AL,
// one row each, with their orders, price and last purchase price.
const char* const kSqlProdottiSuggeriti =
    "SELECT G.ART, G.EST, (SELECT FIRST 1 A.DESCRIZIONE1 FROM ANAMAG A WHERE A.CODICE = G.ART AND "
    "COALESCE(A.ESTENSIONE, '') = G.EST), "
    "(SELECT COUNT(DISTINCT COALESCE(O.RIFLINEADOC, '') || '|' || COALESCE(CAST(O.RIFDATADOC AS VARCHAR(10)), '') || "
    "'|' || COALESCE(O.RIFNUMDOC, '')) FROM MOVORD O WHERE O.CODICEARTICOLO = G.ART AND "
    "COALESCE(O.ESTENSIONECODICEART, '') = G.EST AND O.MAGAZZINO = :MAG AND O.CAUSALE = 'OC' AND "
    "O.DATA BETWEEN :DAL AND :AL), "
    "G.QTA, "
    "(SELECT FIRST 1 P.PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, G.ART, IIF(G.EST = '', '0', G.EST), 1, "
    "CURRENT_DATE) P), "
    "(SELECT FIRST 1 X.PREZZO FROM MOVMAG X JOIN CAUMAG1 K ON K.CODICE = X.CAUSALE WHERE X.CODICEARTICOLO = G.ART AND "
    "COALESCE(X.ESTENSIONECODICEART, '') = G.EST AND X.MAGAZZINO = :MAG AND X.DATA BETWEEN :DAL AND :AL AND "
    "K.MOVIMENTAQACQUISTATA = 1 ORDER BY X.DATA DESC, X.ID DESC) "
    "FROM (SELECT M.CODICEARTICOLO AS ART, COALESCE(M.ESTENSIONECODICEART, '') AS EST, "
    "SUM(COALESCE(M.QUANTITA, 0)) AS QTA FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
    "WHERE M.MAGAZZINO = :MAG AND M.DATA BETWEEN :DAL AND :AL AND C.MOVIMENTAQVENDUTA = 1 AND "
    "M.CODICECLIENTE = :CLIENTE AND M.CODICEARTICOLO IS NOT NULL "
    "GROUP BY M.CODICEARTICOLO, COALESCE(M.ESTENSIONECODICEART, '')) G";

// The band of the customer, else of its invoice holder, else "0".
QString fasciaCliente(plat::Statement& st, const QString& cliente)
{
    // Runs on the caller's statement and closes it before returning, so the same statement can
    // serve the second lookup. A code not found gives an empty band and leaves `titolare`
    // untouched.
    auto leggi = [&](const QString& codice, QString* titolare) {
        ImpostaIstruzione(st, QStringLiteral("SELECT TIPOPREZZO, INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :C"),
                          {{QStringLiteral("C"), codice}});
        st.execQuery();
        QString tipo;
        if (!st.eof()) {
            tipo = st.field(0).asString().trimmed();
            if (titolare) *titolare = st.field(1).asString().trimmed();
        }
        st.close();
        return tipo;
    };
    QString titolare;
    QString fascia = leggi(cliente, &titolare);
    if (fascia.isEmpty()) fascia = QStringLiteral("0");
    // The holder is asked when the customer's own band is missing or "0"; a customer with band "3"
    // keeps it. The holder's own holder is not followed, which is why the second call passes
    // nullptr.
    if (fascia == QLatin1String("0") && !titolare.isEmpty()) {
        const QString f = leggi(titolare, nullptr);
        if (!f.isEmpty()) fascia = f;
    }
    return fascia;
}

QString importo(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
// Up to 12 significant digits without trailing zeros, so whole pieces show no decimals: 3 gives
// "3" and 2.5 gives "2,5".
QString quantita(double v) { return QString::number(v, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// Builds the window, reads the customer's price band once and runs a first search, so the list is
// filled when the window appears. A database error while reading the band leaves the constructor
// as an exception, whereas Interroga reports its own read errors and leaves the list empty.
TProdSuggForm::TProdSuggForm(QWidget* owner, TDataModuleLert* dm, const QString& cliente)
    : QDialog(owner), dm_(dm), cliente_(cliente)
{
    icona(this);
    setWindowTitle(QStringLiteral("Prodotti suggeriti"));
    auto* tutto = new QVBoxLayout(this);
    auto* opzioni = new QHBoxLayout;
    SpinMesi = new QSpinBox;
    SpinMesi->setRange(1, 120);
    SpinMesi->setValue(12);
    SpinMaxProdotti = new QSpinBox;
    SpinMaxProdotti->setRange(10, 500);
    SpinMaxProdotti->setValue(20);
    opzioni->addWidget(new QLabel(QString::fromUtf8("N° mesi da analizzare")));
    opzioni->addWidget(SpinMesi);
    opzioni->addWidget(new QLabel(QString::fromUtf8("N° articoli da esporre")));
    opzioni->addWidget(SpinMaxProdotti);
    ButtonInterroga = new QPushButton(QStringLiteral("&Interroga"));
    opzioni->addWidget(ButtonInterroga);
    opzioni->addStretch();
    tutto->addLayout(opzioni);
    QueryProdotti = griglia({QStringLiteral("PRODOTTO"), QStringLiteral("EST"), QStringLiteral("DESCRIZIONE"),
                             QStringLiteral("N_ORDINAZ"), QStringLiteral("QTA_TOT"), QStringLiteral("PR_VEN"),
                             QStringLiteral("VAL_VEN"), QStringLiteral("ULTIMO_PR_ACQ")});
    QueryProdotti->setSelectionBehavior(QAbstractItemView::SelectRows);
    QueryProdotti->setSelectionMode(QAbstractItemView::SingleSelection);
    QueryProdotti->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (const auto& [c, w] : {std::pair{4, 70}, {5, 70}, {6, 70}, {7, 110}}) QueryProdotti->setColumnWidth(c, w);
    tutto->addWidget(QueryProdotti, 1);
    auto* bottoni = new QHBoxLayout;
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"));
    ButtonRitorna->setDefault(true);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"));
    bottoni->addStretch();
    bottoni->addWidget(ButtonRitorna);
    bottoni->addWidget(ButtonChiudi);
    tutto->addLayout(bottoni);
    connect(ButtonInterroga, &QPushButton::clicked, this, &TProdSuggForm::Interroga);
    connect(ButtonRitorna, &QPushButton::clicked, this, &TProdSuggForm::ButtonRitornaClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // The double click has already made its row the current one, so the cell passed by the signal
    // is not needed.
    connect(QueryProdotti, &QTableWidget::cellDoubleClicked, this, [this] { ButtonRitornaClick(); });
    resize(860, 480);

    TTabXForm* ctx = dm_->Contesto();
    {
        // The enclosing block ends this statement and its transaction before Interroga opens its
        // own.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tr.get());
        fascia_ = fasciaCliente(st, cliente_);
    }
    Interroga();
    // Comes after resize, so that the default size does not overwrite what is restored here.
    plat::runGuarded([&] { CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneProdSugg, dm_->CodiceProgetto, ctx->IBDatabase1); },
                     this);
}

// Empties list and grid together, reads the sold articles again and shows the best ranked. Row n
// of the grid must stay element n of prodotti_, because Corrente uses the row as an index; for
// that reason the grid must not be sorted or filtered on its own.
void TProdSuggForm::Interroga()
{
    prodotti_.clear();
    QueryProdotti->setRowCount(0);
    TTabXForm* ctx = dm_->Contesto();
    TDataModuleWarf* mw = dm_->ModuloMagazzino;
    const QString magazzino = mw ? mw->MagazzinoCorrente : QString();
    bool numerica = false;
    // The band is stored as text but the query wants a number. A band that is not an integer is
    // passed as 0.
    const int fascia = fascia_.toInt(&numerica);
    // The period runs from the same day some months back up to today. Where that day does not
    // exist the last day of the month is taken: one month before 31 March is the end of February.
    const QDate oggi = QDate::currentDate();
    TInfoElabForm info(this);
    info.MostraSoloTesto(QStringLiteral("Caricamento prodotti"));
    // Rows are gathered in a local list, so a read that fails halfway leaves prodotti_ empty, in
    // step with the grid.
    std::vector<TProdottoSuggerito> letti;
    try {
        // What others committed up to now: the sale saved a moment ago
        // is among the suggestions.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tr.get());
        ImpostaIstruzione(st, QString::fromLatin1(kSqlProdottiSuggeriti),
                          {{QStringLiteral("MAG"), magazzino},
                           {QStringLiteral("DAL"), oggi.addMonths(-SpinMesi->value())},
                           {QStringLiteral("AL"), oggi},
                           {QStringLiteral("FASCIA"), numerica ? fascia : 0},
                           {QStringLiteral("CLIENTE"), cliente_}});
        for (st.execQuery(); !st.eof(); st.next()) {
            TProdottoSuggerito p;
            p.Prodotto = st.field(0).asString().trimmed();
            p.Est = st.field(1).asString().trimmed();
            p.Descrizione = st.field(2).asString().trimmed();
            p.NOrdinazioni = st.field(3).asInteger();
            p.QtaTot = st.field(4).asFloat();
            // A band without a price for the article answers a negative one.
            p.PrVen = st.field(5).isNull() ? 0 : qMax(0.0, st.field(5).asFloat());
            // The sold quantity valued at the price of today for one piece, not at the prices of
            // the past sales: 10 pieces at 2.50 count 25.00. It is the last criterion of the
            // ranking.
            p.ValVen = p.QtaTot * p.PrVen;
            p.UltimoPrAcq = st.field(6).isNull() ? 0 : st.field(6).asFloat();
            letti.push_back(p);
        }
        st.close();
    } catch (const plat::DbError& e) {
        // The progress window is closed before the message, so it does not stay open behind it.
        info.close();
        Errore(e.text());
        return;
    }
    info.close();
    // The limit is applied here and not in the query, because the ranking uses the value computed
    // above and so needs all the rows.
    prodotti_ = OrdinaProdottiSuggeriti(std::move(letti), SpinMaxProdotti->value());
    for (const TProdottoSuggerito& p : prodotti_)
        riga(QueryProdotti,
             {p.Prodotto, p.Est, p.Descrizione, QString::number(p.NOrdinazioni), quantita(p.QtaTot), importo(p.PrVen),
              importo(p.ValVen), importo(p.UltimoPrAcq)},
             QColor(Qt::white));
    // With the first row current, the default button can return a product at once.
    if (!prodotti_.empty()) QueryProdotti->setCurrentCell(0, 0);
}

// The pointer goes into prodotti_ and is valid until the next Interroga, which clears that list.
// It is null when no row is current, as with an empty grid.
const TProdottoSuggerito* TProdSuggForm::Corrente() const
{
    const int r = QueryProdotti->currentRow();
    return r >= 0 && size_t(r) < prodotti_.size() ? &prodotti_[size_t(r)] : nullptr;
}

// Refuses to close without a current product, so an accepted dialog has one to hand over.
void TProdSuggForm::ButtonRitornaClick()
{
    if (!Corrente()) {
        Avviso(QStringLiteral("Nessun prodotto selezionato"));
        return;
    }
    accept();
}

// Qt passes through here on acceptance, on refusal and when the window is closed by its frame, so
// the position is stored in all these cases. The base call at the end is what really closes the
// dialog.
void TProdSuggForm::done(int r)
{
    TTabXForm* ctx = dm_->Contesto();
    try {
        SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazioneProdSugg, dm_->CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception&) {
        // The position is a convenience: a failure to store it loses nothing.
    }
    QDialog::done(r);
}

int StatoEvadibilita(double inevasa, double utile)
{
    // Tested first, so no usable stock gives 3 even when nothing is outstanding. For 10
    // outstanding pieces, 12 usable give 1, 4 give 2 and 0 gives 3.
    if (utile <= 0) return 3;
    return utile >= inevasa ? 1 : 2;
}

// Builds both summaries in one pass: a detailed line per group and a grouped line per article. The
// groups must arrive ordered by article, since a group is compared with the last grouped line
// alone; an article coming back later would open a second line.
TRiepiloghiEvadibilita RiepiloghiEvadibilita(const std::vector<TGruppoEvadibilita>& gruppi)
{
    TRiepiloghiEvadibilita r;
    std::vector<TRigaEvadibilita> raggruppato;
    for (const TGruppoEvadibilita& g : gruppi) {
        r.Dettagliato.push_back({g.Articolo, g.Numerata, g.Quantita, g.QuantitaInevasa, g.QuantitaUtile,
                                 StatoEvadibilita(g.QuantitaInevasa, g.QuantitaUtile)});
        if (raggruppato.empty() || raggruppato.back().Articolo != g.Articolo) {
            raggruppato.push_back({g.Articolo, QString(), g.Quantita, g.QuantitaInevasa, g.QuantitaUtile, 0});
        } else {
            TRigaEvadibilita& a = raggruppato.back();
            a.Quantita += g.Quantita;
            a.QuantitaInevasa += g.QuantitaInevasa;
            a.QuantitaUtile += g.QuantitaUtile;
        }
        // Recomputed after each addition, as the sums decide. Two sizes with 5 outstanding each
        // and 8 and 0 usable are 1 and 3 in detail, but 10 against 8 gives 2 for the article.
        raggruppato.back().Status = StatoEvadibilita(raggruppato.back().QuantitaInevasa, raggruppato.back().QuantitaUtile);
    }
    // Lines with nothing outstanding are removed after the sums are complete, so their quantities
    // have already entered the totals of the article.
    std::erase_if(r.Dettagliato, [](const TRigaEvadibilita& x) { return x.QuantitaInevasa <= 0; });
    std::erase_if(raggruppato, [](const TRigaEvadibilita& x) { return x.QuantitaInevasa <= 0; });
    r.Raggruppato = std::move(raggruppato);
    return r;
}

// Works on the caller's data: rows that need no production or have no components are removed from
// `articoli`, and `disponibili` is reduced by what is used. Articles are served in list order from
// the same component stock, so the order can change the outcome.
bool VerificaProducibilita(std::vector<TArticoloProducibile>& articoli,
                           const std::map<TChiaveArticolo, std::vector<TComponente>>& distinte,
                           std::map<TChiaveArticolo, qint64>& disponibili)
{
    std::erase_if(articoli, [](const TArticoloProducibile& a) { return a.QtaPresente >= a.QtaRichiesta; });
    std::erase_if(articoli, [&](const TArticoloProducibile& a) {
        const auto d = distinte.find({a.Articolo, a.Estensione});
        return d == distinte.end() || d->second.empty();
    });
    bool tutti = true;
    for (TArticoloProducibile& a : articoli) {
        a.Producibile = true;
        for (const TComponente& c : distinte.at({a.Articolo, a.Estensione})) {
            // A reference, so that what one article takes is gone for the next. With 10 pieces in
            // stock, an article needing 3 x 2 leaves 4, and the next needing 2 x 3 fails. A
            // component missing from the map is created with 0 and counts as absent.
            qint64& presente = disponibili[{c.Codice, c.Estensione}];
            const double serve = double(a.QtaRichiesta) * c.Quantita;
            if (presente == 0) {
                a.Producibile = false;
            } else if (double(presente) < serve) {
                presente = 0;
                a.Producibile = false;
            } else {
                // The need is compared unrounded but subtracted as whole pieces: 1.5 against a
                // stock of 2 takes 2 and leaves 0. As the stock is whole and covers the need,
                // rounding cannot take it below zero.
                presente -= qint64(std::llround(serve));
            }
            if (!a.Producibile) break;
        }
        tutti = tutti && a.Producibile;
    }
    // True also when no article is left after the two removals.
    return tutti;
}

// ---------------------------------------------------------------- fulfilability

TEvadibilitaForm::TEvadibilitaForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine) : QDialog(owner)
{
    TTabXForm* ctx = dm->Contesto();
    icona(this);
    setWindowTitle(QString::fromUtf8("Evadibilità ordine - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                   ctx->Ditta);
    setMinimumSize(600, 400);
    auto* tutto = new QVBoxLayout(this);
    auto* scelta = new QGroupBox(QStringLiteral(" Riepilogo "));
    auto* ls = new QHBoxLayout(scelta);
    RadioOpzione = new QButtonGroup(this);
    auto* dettagliato = new QRadioButton(QStringLiteral("Dettagliato"));
    auto* raggruppato = new QRadioButton(QStringLiteral("Raggruppato"));
    // The ids 0 and 1 are what RadioOpzioneClick reads back to choose the summary.
    RadioOpzione->addButton(dettagliato, 0);
    RadioOpzione->addButton(raggruppato, 1);
    dettagliato->setChecked(true);
    ls->addWidget(dettagliato);
    ls->addWidget(raggruppato);
    tutto->addWidget(scelta);
    GridRiepilogo = griglia({});
    tutto->addWidget(GridRiepilogo, 1);
    auto* legenda = new QHBoxLayout;
    for (int s = 1; s <= 3; ++s) {
        auto* l = new QLabel(s == 1 ? QStringLiteral("Evadibile (Status: 1)")
                                    : s == 2 ? QStringLiteral("Parzialmente evadibile (Status: 2)")
                                             : QStringLiteral("Non evadibile (Status: 3)"));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        // The same function colours legend and rows, so the two cannot differ.
        p.setColor(QPalette::Window, coloreStato(s));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        legenda->addWidget(l);
    }
    tutto->addLayout(legenda);
    tutto->addWidget(new QLabel(QString::fromUtf8("Nota: gli articoli già completamente evasi sono omessi")));
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    tutto->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(RadioOpzione, &QButtonGroup::idClicked, this, [this] { RadioOpzioneClick(); });
    resize(720, 480);

    TransazioneLettura tr(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tr.get());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT COALESCE(O.SCARICATO, 0), L.MAGAZZINOCOLLEGATO FROM ORDC O LEFT JOIN LINEE L ON "
                                     "L.NOME = O.LINEA WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), idOrdine}});
    st.execQuery();
    const bool impegnato = !st.eof() && numeroTesto(st.field(0).asString()) > 0;
    QString magazzino = st.eof() || st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
    st.close();
    TDataModuleWarf* mw = dm->ModuloMagazzino;
    // A series without a linked warehouse, or with "0", falls back to the current one. Without the
    // warehouse module the name stays empty.
    if (magazzino.isEmpty() || magazzino == QLatin1String("0")) magazzino = mw ? mw->MagazzinoCorrente : QString();
    const QString apertura = mw && magazzino == mw->MagazzinoCorrente ? mw->IDAperturaCorrente
                             : mw                                      ? mw->UltimaAperturaMagazzino(magazzino)
                                                                       : QStringLiteral("0");
    // Needs both the order's SCARICATO above zero and the setting SottraiOrdC at 1; it decides
    // whether the order's own quantity is added to the usable stock below.
    const bool sottrai = impegnato && dm->ValoreTabX(QStringLiteral("SottraiOrdC"), false).trimmed() == QLatin1String("1");

    // Outstanding is ordered less fulfilled less cancelled: 10 - 4 - 1 = 5. The left join keeps
    // rows without a movement, which count as wholly outstanding. RiepiloghiEvadibilita relies on
    // the ORDER BY.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, SUM(COALESCE(R.QUANTITAINCIFRE, 0)), "
                                     "SUM(COALESCE(R.QUANTITAINCIFRE, 0) - COALESCE(M.QUANTITAEVASA, 0) - "
                                     "COALESCE(M.QUANTITAANNULLATA, 0)) FROM RIGHEORDC R LEFT JOIN MOVORD M ON M.RIFIDDOC = "
                                     "R.CODICEDOCUMENTO AND M.RIFNRIGADOC = R.NRIGA WHERE R.CODICEDOCUMENTO = :ID AND "
                                     "R.CODICEARTICOLO IS NOT NULL GROUP BY R.CODICEARTICOLO, R.ESTENSIONECODICE "
                                     "ORDER BY R.CODICEARTICOLO, R.ESTENSIONECODICE"),
                      {{QStringLiteral("ID"), idOrdine}});
    std::vector<TGruppoEvadibilita> gruppi;
    for (st.execQuery(); !st.eof(); st.next())
        gruppi.push_back({st.field(0).asString().trimmed(), st.field(1).asString().trimmed(), st.field(2).asFloat(),
                          st.field(3).asFloat(), 0});
    st.close();
    for (TGruppoEvadibilita& g : gruppi) {
        // Stays "0" without the warehouse module, so the stock then counts as nil.
        QString utile = QStringLiteral("0");
        if (mw) mw->DecodificaQUtileMag(g.Articolo, g.Numerata, magazzino, apertura, utile);
        // With 2 usable and an order of 10 still wholly outstanding, the addition gives 12 and
        // status 1, where 2 alone would give status 2.
        g.QuantitaUtile = numeroTesto(utile) + (sottrai ? g.Quantita : 0);
    }
    riepiloghi_ = RiepiloghiEvadibilita(gruppi);
    // Checking the radio button in code does not emit idClicked, so the first filling is asked for
    // here.
    RadioOpzioneClick();
}

// Redraws the grid from the summaries kept in memory, without reading the database again. The size
// column exists in the detailed view alone, so headings and cells must add it under the same
// condition or the values would shift by one column.
void TEvadibilitaForm::RadioOpzioneClick()
{
    const bool dettagliato = RadioOpzione->checkedId() != 1;
    GridRiepilogo->setRowCount(0);
    QStringList colonne = {QStringLiteral("Articolo")};
    if (dettagliato) colonne << QStringLiteral("Numerata");
    colonne << QStringLiteral("Quantita") << QStringLiteral("QuantitaInevasa") << QStringLiteral("QuantitaUtile")
            << QStringLiteral("Status");
    GridRiepilogo->setColumnCount(int(colonne.size()));
    GridRiepilogo->setHorizontalHeaderLabels(colonne);
    for (const TRigaEvadibilita& r : dettagliato ? riepiloghi_.Dettagliato : riepiloghi_.Raggruppato) {
        QStringList celle = {r.Articolo};
        if (dettagliato) celle << r.Numerata;
        celle << due(r.Quantita) << due(r.QuantitaInevasa) << due(r.QuantitaUtile) << QString::number(r.Status);
        riga(GridRiepilogo, celle, coloreStato(r.Status));
    }
}

// ---------------------------------------------------------------- producibility

TVerificaProdForm::TVerificaProdForm(QWidget* owner, TDataModuleLert* dm) : QDialog(owner), dm_(dm)
{
    icona(this);
    setWindowTitle(QString::fromUtf8("Verifica producibilità"));
    setMinimumSize(980, 230);
    auto* tutto = new QVBoxLayout(this);
    LabelTitolo = new QLabel;
    LabelTitolo->setWordWrap(true);
    tutto->addWidget(LabelTitolo);
    GridAnteprima = griglia({QStringLiteral("Articolo"), QStringLiteral("Estensione"), QStringLiteral("Descrizione"),
                             QStringLiteral("QtaRichiesta"), QStringLiteral("QtaPresente"), QStringLiteral("QtaDaProdurre"),
                             QStringLiteral("Producibile")});
    tutto->addWidget(GridAnteprima, 1);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"));
    tutto->addWidget(ButtonChiudi, 0, Qt::AlignRight);
    connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

// Adds a quantity to an article's row, creating the row at the first call, and loads its
// components and their stock. Repeated calls add up: with 4 in stock, asking 3 and then 5 gives 8
// requested and 4 to produce.
bool TVerificaProdForm::AggiungiArticolo(const QString& codice, const QString& estensione, qint64 quantita)
{
    TDataModuleWarf* mw = dm_->ModuloMagazzino;
    // Usable stock rounded to whole pieces: "7,6" counts as 8. Without the warehouse module it is
    // 0.
    auto utile = [&](const QString& c, const QString& e) {
        QString t = QStringLiteral("0");
        if (mw) mw->DecodificaQUtile(c, e, t);
        return qint64(std::llround(numeroTesto(t)));
    };
    auto it = std::find_if(articoli_.begin(), articoli_.end(),
                           [&](const TArticoloProducibile& a) { return a.Articolo == codice && a.Estensione == estensione; });
    TTabXForm* ctx = dm_->Contesto();
    TransazioneLettura tr(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tr.get());
    if (it == articoli_.end()) {
        // In SQL a null never equals a parameter, so an article without extension needs its own IS
        // NULL condition.
        ImpostaIstruzione(st,
                          estensione.isEmpty()
                              ? QStringLiteral("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :C AND ESTENSIONE IS NULL")
                              : QStringLiteral("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :C AND ESTENSIONE = :E"),
                          estensione.isEmpty() ? ParametriSql{{QStringLiteral("C"), codice}}
                                               : ParametriSql{{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione}});
        st.execQuery();
        const QString descrizione = st.eof() ? QString() : st.field(0).asString().trimmed();
        st.close();
        articoli_.push_back({codice, estensione, descrizione, 0, utile(codice, estensione), 0, false});
        // push_back may move the elements and invalidate the iterator, so it is taken again.
        it = articoli_.end() - 1;
    }
    it->QtaRichiesta += quantita;
    it->QtaDaProdurre = qMax<qint64>(0, it->QtaRichiesta - it->QtaPresente);
    std::vector<TComponente>& distinta = distinte_[{codice, estensione}];
    // The list is read afresh at each call; without clearing, an article added twice would have
    // its components twice. An article without components leaves an empty list, which the check
    // treats like a missing one.
    distinta.clear();
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT CODICECOMPONENTE, ESTENSIONECODICECOMP, QUANTITACOMPONENTE FROM DISTINT WHERE "
                                     "CODICEARTICOLO = :C AND ESTENSIONECODICE = :E ORDER BY NRIGA"),
                      {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
    for (st.execQuery(); !st.eof(); st.next())
        distinta.push_back({st.field(0).asString().trimmed(), st.field(1).asString().trimmed(), st.field(2).asFloat()});
    st.close();
    // A component shared by several articles is looked up once, so they all draw on a single stock
    // figure.
    for (const TComponente& c : distinta)
        if (!disponibili_.count({c.Codice, c.Estensione})) disponibili_[{c.Codice, c.Estensione}] = utile(c.Codice, c.Estensione);
    mostra();
    return true;
}

// Uses up disponibili_ and removes rows from articoli_, so it belongs after the last
// AggiungiArticolo; a second run would start from the stock left by the first.
bool TVerificaProdForm::VerificaProducibilita()
{
    // The qualifier is needed because the method hides the free function of the same name.
    const bool tutti = warf::VerificaProducibilita(articoli_, distinte_, disponibili_);
    mostra();
    return tutti;
}

// Rows not yet checked appear red with 0, since Producibile starts as false.
void TVerificaProdForm::mostra()
{
    GridAnteprima->setRowCount(0);
    for (const TArticoloProducibile& a : articoli_)
        riga(GridAnteprima,
             {a.Articolo, a.Estensione, a.Descrizione, QString::number(a.QtaRichiesta), QString::number(a.QtaPresente),
              QString::number(a.QtaDaProdurre), a.Producibile ? QStringLiteral("1") : QStringLiteral("0")},
             a.Producibile ? QColor(Qt::green) : QColor(Qt::red));
}

// ---------------------------------------------------------------- the entries

namespace {

// A missing slot, an empty one and a module of another type all end in the exception, so the
// dialogs receive a non-null module and use it without testing it.
TDataModuleLert* moduloDocumenti(TRichiestaApertura& r)
{
    auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
    if (!dm) throw plat::DbError(TestoFinestraNonDisponibile());
    return dm;
}

} // namespace

void RegistraAnalisiOrdC()
{
    RegistraApertura(FinestreStrumentiOrdC::ProdSuggeriti(), [](TRichiestaApertura& r) {
        TProdSuggForm f(r.Padre, moduloDocumenti(r), r.Persona);
        // On a refusal the request is left as it came, with Scelto untouched. The values are
        // copied out below while the dialog, a local object, still exists.
        if (f.exec() != QDialog::Accepted || !f.Corrente()) return;
        r.Valori[QStringLiteral("PRODOTTO")] = f.Corrente()->Prodotto;
        r.Valori[QStringLiteral("EST")] = f.Corrente()->Est;
        r.Scelto = true;
    });
    RegistraApertura(FinestreOrdC::Evadibilita(), [](TRichiestaApertura& r) {
        // A code that is not a number becomes 0.
        TEvadibilitaForm f(r.Padre, moduloDocumenti(r), r.Codice.toLongLong());
        f.exec();
    });
    RegistraApertura(FinestreStrumentiOrdC::VerificaProd(), [](TRichiestaApertura& r) {
        TVerificaProdForm f(r.Padre, moduloDocumenti(r));
        if (r.Padre) f.setWindowIcon(r.Padre->windowIcon());
        f.LabelTitolo->setText(r.Valori[QStringLiteral("Titolo")].toString());
        for (const QVariant& v : r.Valori[QStringLiteral("Articoli")].toList()) {
            const QVariantMap m = v.toMap();
            // Quantities are rounded to whole pieces and those not above zero are skipped: 2.5 is
            // added as 3, while 0.4 becomes 0 and is left out. A missing quantity also counts as
            // 0.
            const qint64 q = qint64(std::llround(m.value(QStringLiteral("Quantita")).toDouble()));
            if (q > 0) f.AggiungiArticolo(m.value(QStringLiteral("Codice")).toString().trimmed(), m.value(QStringLiteral("Est")).toString().trimmed(), q);
        }
        // Runs once all articles are in, because they compete for the same components.
        f.VerificaProducibilita();
        f.exec();
    });
}

} // namespace warf
