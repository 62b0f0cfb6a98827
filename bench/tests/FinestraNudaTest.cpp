#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <sched.h>
#include <string>
#include <thread>

#include "bench/FinestraNuda.h"

using namespace banco;

namespace {

// Every region of this program says its resources (bench/Banco.h), read
// from the environment at the first region.
const bool risorse = qputenv("WARF_BENCH_RISORSE", "1");

// The figures a region's line said on the error stream, by the region's name.
struct Regione {
    double Muro = -1, Filo = -1, Coda = -1, Dal = -1, Al = -1;
};
std::map<std::string, Regione> Regioni(const std::string& uscita)
{
    std::map<std::string, Regione> r;
    const QRegularExpression riga(QStringLiteral(
        R"(risorse (\S+): muro ([\d.]+) ms, filo ([\d.]+) ms .* in coda ([-\d.]+) ms, dal ([\d.]+) al ([\d.]+) s)"));
    for (const QString& l : QString::fromStdString(uscita).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = riga.match(l);
        if (m.hasMatch())
            r[m.captured(1).toStdString()] = {m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                              m.captured(5).toDouble(), m.captured(6).toDouble()};
    }
    return r;
}

// The main thread busy for `ms` milliseconds.
void Occupato(double ms)
{
    QElapsedTimer t;
    t.start();
    while (Millisecondi(t) < ms) {
    }
}

// A cell painter with a colour of its own for one column, as the module's
// grids paint a column or a row the user coloured: the model knows nothing
// of it.
class ColoreColonna : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() == 2) o->backgroundBrush = QColor(Qt::yellow);
    }
};

// A window with one table of 1000 rows: codes, right-aligned quantities, a
// painter's coloured column with check boxes, empty cells and a row
// coloured by the model, a hidden column, shown from row `prima` on (from
// the end when negative).
struct Finestra {
    QStandardItemModel modello{1000, 5};
    QWidget w;
    QTableView* vista = new QTableView(&w);

    Finestra(int prima, QAbstractItemView::ScrollMode modo)
    {
        for (int r = 0; r < modello.rowCount(); ++r) {
            modello.setItem(r, 0, new QStandardItem(QStringLiteral("ART%1").arg(r)));
            auto* q = new QStandardItem(QStringLiteral("%1,50").arg(r * 7));
            q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            modello.setItem(r, 1, q);
            auto* spunta = new QStandardItem(r % 3 ? QString() : QStringLiteral("sì"));
            spunta->setCheckable(true);
            spunta->setCheckState(r % 2 ? Qt::Checked : Qt::Unchecked);
            modello.setItem(r, 2, spunta);
            auto* nota = new QStandardItem(QStringLiteral("Nota della riga %1, più lunga della colonna").arg(r));
            if (r % 5 == 0) {
                nota->setBackground(QColor(0xCC, 0xFF, 0xCC));
                nota->setForeground(QColor(Qt::red));
            }
            modello.setItem(r, 3, nota);
            modello.setItem(r, 4, new QStandardItem(QStringLiteral("nascosta")));
        }
        vista->setModel(&modello);
        vista->setItemDelegate(new ColoreColonna(vista));
        vista->setColumnHidden(4, true);
        vista->setColumnWidth(3, 120);
        vista->setWordWrap(false);
        vista->setVerticalScrollMode(modo);
        vista->setFocusPolicy(Qt::NoFocus);
        vista->setGeometry(10, 10, 480, 300);
        w.resize(500, 320);
        w.show();
        QCoreApplication::processEvents();
        if (prima > 0) vista->scrollTo(modello.index(prima, 0), QAbstractItemView::PositionAtTop);
        if (prima < 0) vista->scrollToBottom();
        QCoreApplication::processEvents();
    }
};

QImage Dipinta(QAbstractItemView& v)
{
    QImage img(v.viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    v.viewport()->render(&img);
    return img;
}

} // namespace

// The copy's table shows the rows the window's shows, at its scroll
// position, and paints their cells to the same pixels: texts, alignment,
// check boxes, the model's colours and the painter's own.
TEST(CopiaNuda, PaintsTheWindowsOwnCellsAtItsScrollPosition)
{
    const struct {
        int prima;
        QAbstractItemView::ScrollMode modo;
    } casi[] = {{0, QAbstractItemView::ScrollPerItem},
                {500, QAbstractItemView::ScrollPerItem},
                {733, QAbstractItemView::ScrollPerPixel},
                {-1, QAbstractItemView::ScrollPerItem},
                {-1, QAbstractItemView::ScrollPerPixel}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.prima);
        Finestra f(caso.prima, caso.modo);
        const int prima = f.vista->rowAt(0);
        if (caso.prima >= 0) ASSERT_EQ(prima, caso.prima);
        const Sagoma s = CalcoFinestra(&f.w);
        ASSERT_EQ(s.Figli.size(), 1u);
        const Sagoma& t = s.Figli.front();
        ASSERT_TRUE(t.Celle);
        EXPECT_EQ(t.PrimaRiga, prima);
        const int ultima = f.vista->rowAt(f.vista->viewport()->height() - 1);
        const int mostrate = (ultima < 0 ? 999 : ultima) - prima + 1;
        EXPECT_EQ(t.Celle->size(), size_t(mostrate * 5));

        std::vector<QWidget*> viste, tutti;
        std::unique_ptr<QWidget> copia(dettaglio::Costruisci(s, nullptr, viste, tutti));
        ASSERT_EQ(viste.size(), 1u);
        auto* v = qobject_cast<QTableView*>(viste.front()->parentWidget());
        ASSERT_NE(v, nullptr);
        v->setFocusPolicy(Qt::NoFocus);
        copia->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(v->rowAt(0), prima);
        EXPECT_TRUE(Dipinta(*v) == Dipinta(*f.vista));
        EXPECT_EQ(s.Differenza(CalcoFinestra(copia.get())).toStdString(), "");
    }
}

// The copy's own check says a copy that shows other rows than the window.
TEST(CopiaNuda, TellsACopyShowingOtherRows)
{
    Finestra f(500, QAbstractItemView::ScrollPerItem);
    const Sagoma s = CalcoFinestra(&f.w);
    Sagoma altra = s;
    altra.Figli.front().ScorrimentoVerticale = 0;
    std::vector<QWidget*> viste, tutti;
    std::unique_ptr<QWidget> copia(dettaglio::Costruisci(altra, nullptr, viste, tutti));
    copia->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.Differenza(CalcoFinestra(copia.get())).toStdString(),
              "window/QWidget.0/QTableView shows its rows from 500, the copy from 0");
    CopiaAlternata alternata(s);
    for (int i = 0; i < Banco::Volte(1); ++i) alternata.Corsa({}, true);
    const TempoCopia c = alternata.Tempo();
    EXPECT_EQ(c.Differenza.toStdString(), "");
    EXPECT_TRUE(c.Dipinte);
    EXPECT_EQ(c.Corse, Banco::Volte(1));
}

// A region held by another: each says its own span on the monotonic clock
// (the outer one from its own start, not the inner one's), its wall time
// the span's, and its wait for a processor, none longer than its wall time.
TEST(Risorse, EachRegionSaysItsOwnSpanAndWait)
{
    ASSERT_TRUE(risorse);
    NomeConta = "prova";
    testing::internal::CaptureStderr();
    BANCO_CONTA_INIZIO();
    Occupato(2);
    BANCO_CONTA_INIZIO();
    Occupato(1);
    BANCO_CONTA_FINE("-dentro");
    Occupato(1);
    BANCO_CONTA_FINE("-fuori");
    BANCO_CONTA_FINE("-senza-inizio");   // an end with no region begun says nothing
    const std::map<std::string, Regione> r = Regioni(testing::internal::GetCapturedStderr());
    NomeConta.clear();
    ASSERT_EQ(r.size(), 2u);
    const Regione& dentro = r.at("prova-dentro");
    const Regione& fuori = r.at("prova-fuori");
    EXPECT_LT(fuori.Dal + 0.0015, dentro.Dal);
    EXPECT_LT(dentro.Al + 0.0005, fuori.Al);
    for (const Regione* g : {&dentro, &fuori}) {
        EXPECT_NEAR(g->Muro, (g->Al - g->Dal) * 1000, 0.01);
        EXPECT_GE(g->Coda, 0);
        EXPECT_LE(g->Coda, g->Muro);
    }
    EXPECT_GE(fuori.Muro, 4);
    EXPECT_GE(dentro.Muro, 1);
    EXPECT_LT(dentro.Muro, fuori.Muro - 2);
}

// A region that never sleeps, its processor shared with a busy thread: its
// wall time is its thread's time plus its wait for the processor, region by
// region (the wait is the region's own, not the thread's so far). A wait
// that falls while a region's figures are read counts in one of them only:
// a pair of regions is tried up to three times.
TEST(Risorse, ARunnableRegionsWallIsItsTimePlusItsWait)
{
    ASSERT_TRUE(risorse);
    cpu_set_t prima, uno;
    ASSERT_EQ(sched_getaffinity(0, sizeof prima, &prima), 0);
    CPU_ZERO(&uno);
    CPU_SET(sched_getcpu(), &uno);
    ASSERT_EQ(sched_setaffinity(0, sizeof uno, &uno), 0);
    std::atomic<bool> fine{false};
    std::thread rivale([&] {
        sched_setaffinity(0, sizeof uno, &uno);
        while (!fine) {
        }
    });
    NomeConta = "condivisa";
    std::string difetto = "no pair of regions was read";
    for (int prova = 0; prova < 3 && !difetto.empty(); ++prova) {
        testing::internal::CaptureStderr();
        for (const char* parte : {"-prima", "-seconda"}) {
            BANCO_CONTA_INIZIO();
            Occupato(8);
            BANCO_CONTA_FINE(parte);
        }
        const std::map<std::string, Regione> r = Regioni(testing::internal::GetCapturedStderr());
        difetto = r.size() == 2 ? "" : "the regions said " + std::to_string(r.size()) + " lines";
        for (const auto& [nome, g] : r)
            if (!(g.Coda > 0.5) || std::abs(g.Muro - (g.Filo + g.Coda)) > 0.3 + 0.05 * g.Muro)
                difetto = nome + ": wall " + std::to_string(g.Muro) + " ms, thread " + std::to_string(g.Filo) +
                          " ms, wait " + std::to_string(g.Coda) + " ms";
    }
    NomeConta.clear();
    fine = true;
    rivale.join();
    sched_setaffinity(0, sizeof prima, &prima);
    EXPECT_EQ(difetto, "");
}

// TestiCelle takes the one table's cells again from its view; an outline
// of two tables is refused.
TEST(CopiaNuda, TestiCelleTakesTheOneTablesCells)
{
    Finestra f(0, QAbstractItemView::ScrollPerItem);
    Sagoma s = CalcoFinestra(&f.w);
    s.Figli.front().Celle.reset();
    ASSERT_TRUE(TestiCelle(s, *f.vista));
    ASSERT_TRUE(s.Figli.front().Celle);
    EXPECT_EQ((*s.Figli.front().Celle)[5].Testo.toString(), QStringLiteral("ART1"));
    s.Figli.push_back(s.Figli.front());
    EXPECT_FALSE(TestiCelle(s, *f.vista));
}

// A floor that tells its fetch with its transaction's start: Misure keeps
// the told figures of the runs it counts alone (not the warm-up's, not one
// told by an earlier run), none when a counted run told none; the bound of
// a window line then takes that fetch, and says both beside it.
TEST(Banco, AWindowsBoundTakesTheFetchWithItsTransactionsStart)
{
    Banco b("prova");
    auto misura = [&](const std::function<void(int)>& dice) {
        int corsa = 0;
        return b.Misure("prova", "a floor", 5, [&] {
            dice(corsa++);
            return 1.0;
        }, [] { return 2.0; });
    };
    // The warm-up's floor (run 0) tells 100; the counted ones 2 to 6.
    const Banco::Esito e = misura([](int corsa) { Banco::LetturaConAvvio(corsa == 0 ? 100.0 : 1.0 + corsa); });
    EXPECT_EQ(e.Pavimento, 1.0);
    EXPECT_EQ(e.PavimentoConAvvio, 4.0);
    EXPECT_LT(misura([](int corsa) { if (corsa != 3) Banco::LetturaConAvvio(2.0); }).PavimentoConAvvio, 0);
    EXPECT_LT(misura([](int corsa) { if (corsa == 0) Banco::LetturaConAvvio(2.0); }).PavimentoConAvvio, 0);

    TempoCopia c;
    c.Ms = c.Pittura = 2;
    c.Creazione = c.Ripittura = 1;
    c.Corse = Banco::Volte(1);
    c.PerClasse[QStringLiteral("QTableView")] = 1;
    EXPECT_DOUBLE_EQ(DettaglioCopiaNuda("prova", c, 1.0, 10.0), 3.0);
    testing::internal::CaptureStderr();
    EXPECT_DOUBLE_EQ(DettaglioCopiaNuda("prova", c, 1.0, 10.0, nullptr, 1.5), 3.5);
    const std::string detto = testing::internal::GetCapturedStderr();
    EXPECT_NE(detto.find("1.50 ms con l'avvio della sua transazione, 1.00 ms senza"), std::string::npos) << detto;
    EXPECT_NE(detto.find("pavimento 1.50 ms + copia nuda 2.00 ms = 3.50 ms"), std::string::npos) << detto;
}

// What a figure's runs say: a burst of load on a few runs of one side, on
// both sides in the same iterations or in others, on most runs of one
// side, or none. The figure is the median of the runs' own ratios, which
// holds when a burst hits both sides of most iterations alike; beside it the
// ratio of the medians, moved when a burst hits most runs of a side, and
// each side's spread, which a burst on a quarter of the runs or more
// widens.
TEST(Banco, AFiguresRunsSayTheirRatiosSpreadAndWait)
{
    struct Caso {
        const char* nome;
        std::vector<double> pavimento, lavoro;
        double rapporto, medianaDeiRapporti;
        bool sparse;
    };
    const std::vector<Caso> casi = {
        {"steady", {10, 10, 10.2, 9.9, 10, 10.1, 10}, {20, 20.4, 19.8, 20, 20, 20.2, 19.9}, 2.0, 2.0, false},
        {"one work run hit", {10, 10, 10, 10, 10, 10, 10}, {20, 20, 60, 20, 20, 20, 20}, 2.0, 2.0, false},
        {"three work runs hit", {10, 10, 10, 10, 10, 10, 10}, {20, 60, 60, 20, 60, 20, 20}, 2.0, 2.0, true},
        {"four work runs hit", {10, 10, 10, 10, 10, 10, 10}, {20, 60, 60, 60, 60, 20, 20}, 6.0, 6.0, true},
        {"three floor runs hit", {10, 30, 30, 10, 30, 10, 10}, {20, 20, 20, 20, 20, 20, 20}, 2.0, 2.0, true},
        {"both sides hit in the same runs", {10, 30, 30, 30, 30, 10, 10}, {20, 60, 60, 60, 60, 20, 20}, 2.0, 2.0, true},
        {"both sides hit in other runs", {10, 10, 10, 30, 30, 30, 30}, {60, 60, 60, 60, 20, 20, 20}, 2.0, 2.0, true},
        // Most floor runs hit, the work in fewer of the same iterations:
        // each iteration's own ratio holds, the medians' does not.
        {"most floor runs hit, the work in fewer of them", {10, 10, 10, 30, 30, 30, 30}, {20, 20, 20, 20, 60, 60, 60},
         2.0 / 3.0, 2.0, true},
    };
    for (const Caso& c : casi) {
        std::vector<Corsa> corse;
        for (size_t i = 0; i < c.pavimento.size(); ++i) corse.push_back({c.pavimento[i], c.lavoro[i]});
        const LetturaCorse r = LeggiCorse(corse);
        EXPECT_DOUBLE_EQ(r.Rapporto, c.rapporto) << c.nome;
        EXPECT_NEAR(r.MedianaDeiRapporti, c.medianaDeiRapporti, 0.03) << c.nome;
        EXPECT_EQ(std::max(r.DispersionePavimento, r.DispersioneLavoro) > 0.15, c.sparse) << c.nome;
    }
    // A side that told no wait at some run has none in the median.
    std::vector<Corsa> corse(5, Corsa{10, 20, 1, 2});
    EXPECT_DOUBLE_EQ(LeggiCorse(corse).CodaLavoro, 2);
    corse[3].CodaLavoro = -1;
    EXPECT_LT(LeggiCorse(corse).CodaLavoro, 0);
    EXPECT_DOUBLE_EQ(LeggiCorse(corse).CodaPavimento, 1);
}

// Misure says each side's wait for a processor at every run: a work that
// waits for its processor behind a busy thread tells that wait (and the
// floor, which never waits, none), beside the figure it does not change.
TEST(Banco, MisureTellsEachSidesWaitForAProcessorApart)
{
    cpu_set_t prima, uno;
    ASSERT_EQ(sched_getaffinity(0, sizeof prima, &prima), 0);
    CPU_ZERO(&uno);
    CPU_SET(sched_getcpu(), &uno);
    ASSERT_EQ(sched_setaffinity(0, sizeof uno, &uno), 0);
    std::atomic<bool> fine{false}, rivaleAttivo{false};
    std::thread rivale([&] {
        sched_setaffinity(0, sizeof uno, &uno);
        while (!fine) {
            if (!rivaleAttivo) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    Banco b("prova");
    testing::internal::CaptureStderr();
    const Banco::Esito e = b.Misure(
        "prova", "a floor", 5, [] { return 1.0; },
        [&] {
            rivaleAttivo = true;
            Occupato(8);
            rivaleAttivo = false;
            return 2.0;
        });
    const std::string detto = testing::internal::GetCapturedStderr();
    fine = true;
    rivale.join();
    sched_setaffinity(0, sizeof prima, &prima);
    EXPECT_EQ(e.Pavimento, 1.0);
    EXPECT_EQ(e.Lavoro, 2.0);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(prova: 5 runs, median of the runs' ratios 2.00 \(the figure\), ratio of the medians 2.00; .* floor ([\d.]+) ms, work ([\d.]+) ms)"))
            .match(QString::fromStdString(detto));
    ASSERT_TRUE(m.hasMatch()) << detto;
    EXPECT_LT(m.captured(1).toDouble(), 0.5) << detto;
    EXPECT_GT(m.captured(2).toDouble(), 1.0) << detto;
}

// The figure printed is the median of the iterations' own ratios: the
// floor hit in most iterations and the work in fewer of the same ones (a
// load that came and went) moves the ratio of the medians, on the error
// stream beside it, and not the figure. Esito keeps both medians and each
// iteration's times in order, for the figures a bench composes from them.
TEST(Banco, TheFigurePrintedIsTheMedianOfTheIterationsOwnRatios)
{
    const std::vector<double> pavimenti = {10, 10, 10, 30, 30, 30, 30}, lavori = {20, 20, 20, 20, 60, 60, 60};
    Banco b("prova");
    size_t p = 0, l = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const Banco::Esito e = b.Figura("prova", 1.5, "a floor", 7, [&] { return pavimenti[p++]; }, [&] { return lavori[l++]; },
                                    {}, false);
    const std::string detto = testing::internal::GetCapturedStderr();
    const std::string stampato = testing::internal::GetCapturedStdout();
    EXPECT_EQ(stampato, "RATIO prova 2.00 goal 1.5\n");
    EXPECT_NE(detto.find("7 runs, median of the runs' ratios 2.00 (the figure), ratio of the medians 0.67"),
              std::string::npos)
        << detto;
    EXPECT_EQ(e.Pavimento, 30.0);
    EXPECT_EQ(e.Lavoro, 20.0);
    EXPECT_DOUBLE_EQ(e.Appaiato, 2.0);
    EXPECT_EQ(e.Pavimenti, pavimenti);
    EXPECT_EQ(e.Lavori, lavori);
    EXPECT_EQ(e.ConAvvio, std::vector<double>(7, -1.0));

    // The same from a bench's own vectors, and as information.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    b.Informazione("prova_info", lavori, pavimenti);
    b.Rapporto("prova_mediane", 20.0, 30.0, 1.5);
    const std::string dettoInfo = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO prova_info 2.00\nRATIO prova_mediane 0.67 goal 1.5\n");
    EXPECT_NE(dettoInfo.find("prova_info: median of the 7 runs' ratios 2.00 (the figure); work 20.00 ms, floor 30.00 ms "
                             "(medians), ratio of the medians 0.67"),
              std::string::npos)
        << dettoInfo;
    EXPECT_DOUBLE_EQ(MedianaAppaiata({4, 6, 9}, {2, 0, 3}), 3.0);   // a floor of no time left out
    EXPECT_EQ(MedianaAppaiata({4, 6}, {2}), 0.0);
}

// Sides that are not paired by iteration (a different number of runs) and a
// floor of no time fail the figure, never print it.
TEST(BancoDeathTest, SidesNotPairedFailTheFigure)
{
    Banco b("prova");
    EXPECT_EXIT(b.Rapporto("prova", std::vector<double>{2, 2, 2}, std::vector<double>{1, 1}, 1.5),
                testing::ExitedWithCode(1), "");
    EXPECT_EXIT(b.Informazione("prova", std::vector<double>{2, 2}, std::vector<double>{0, 0}), testing::ExitedWithCode(1),
                "");
}

// What a side tells inside its run (PerCorsa) is kept by the counted
// iteration it came in: nothing from the warm-up, from the floor run again
// before the Seguito, or from the Seguito; the work's too, first in every
// other iteration (OrdineAlterno).
TEST(Banco, APartToldInARunIsKeptByItsIteration)
{
    Banco b("prova");
    b.OrdineAlterno();
    PerCorsa delPavimento, delLavoro;
    int pavimenti = 0, lavori = 0, seguiti = 0;
    std::vector<int> contateNelSeguito;
    testing::internal::CaptureStderr();
    const Banco::Esito e = b.Misure(
        "prova", "a floor", 5,
        [&] {
            delPavimento.Segna(100 + pavimenti++);
            return 1.0;
        },
        [&] {
            delLavoro.Segna(200 + lavori++);
            return 2.0;
        },
        {}, true,
        [&](const std::function<void()>& prima, bool contata) {
            prima();   // the floor once more, untimed
            delPavimento.Segna(-5);
            contateNelSeguito.push_back(Banco::CorsaContata());
            seguiti += contata;
        });
    testing::internal::GetCapturedStderr();
    b.OrdineAlterno(false);
    // Floor runs: 100 warm-up, 101 seguito's; then 102 counted, 103 seguito's, ...
    EXPECT_EQ(delPavimento.Valori(), (std::vector<double>{102, 104, 106, 108, 110}));
    EXPECT_EQ(delLavoro.Valori(), (std::vector<double>{201, 202, 203, 204, 205}));
    EXPECT_EQ(contateNelSeguito, std::vector<int>(6, -1));
    EXPECT_EQ(seguiti, 5);
    EXPECT_EQ(Banco::CorsaContata(), -1);
    EXPECT_EQ(e.Lavori.size(), delLavoro.Valori().size());
}

// A window's goal line from the runs of its figure: each iteration's work
// over its own fetch plus its own copy (the part the bound takes: the whole
// copy, its paint, its paint shown again; the fetch with its transaction's
// start when asked and told), the bound of the medians on the error stream.
TEST(Banco, AWindowsLineTakesEachIterationsBound)
{
    TempoCopia c;
    c.Ms = 12;
    c.Pittura = c.Creazione = c.Ripittura = 6;
    c.Corse = 5;
    c.PerClasse[QStringLiteral("QTableView")] = 1;
    c.MsCorse = {4, 4, 12, 12, 12};
    c.PitturaCorse = {2, 2, 6, 6, 6};
    c.RipitturaCorse = {1, 1, 3, 3, 3};
    Banco::Esito e;
    e.Pavimenti = {1, 1, 3, 3, 3};
    e.Lavori = {10, 10, 10, 30, 30};
    e.ConAvvio = {2, 2, 4, 4, 4};
    e.Pavimento = 3;
    e.Lavoro = 10;
    e.PavimentoConAvvio = 4;
    EXPECT_EQ(LimitiPerCorsa(c, e, false), (std::vector<double>{5, 5, 15, 15, 15}));
    EXPECT_EQ(LimitiPerCorsa(c, e, true), (std::vector<double>{6, 6, 16, 16, 16}));
    c.Da = Limite::DallaMostra;
    EXPECT_EQ(LimitiPerCorsa(c, e, false), (std::vector<double>{3, 3, 9, 9, 9}));
    c.Da = Limite::DallaRimostra;
    EXPECT_EQ(LimitiPerCorsa(c, e.Pavimenti), (std::vector<double>{2, 2, 6, 6, 6}));
    e.PavimentoConAvvio = -1;   // not told at every run: the plain fetch
    EXPECT_EQ(LimitiPerCorsa(c, e, true), (std::vector<double>{2, 2, 6, 6, 6}));
    c.MsCorse.pop_back();   // a copy that missed an iteration pairs with none
    c.Da = Limite::DallaCreazione;
    EXPECT_TRUE(LimitiPerCorsa(c, e, false).empty());
    c.MsCorse.push_back(12);

    Banco b("prova");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RapportoNuda(b, "prova", c, e);
    const std::string detto = testing::internal::GetCapturedStderr();
    // 10/5, 10/5, 10/15, 30/15, 30/15: the median 2; the medians' bound 3 + 12.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RATIO prova_nuda 2.00 goal 1.5\n");
    EXPECT_NE(detto.find("pavimento 3.00 ms + copia nuda 12.00 ms = 15.00 ms"), std::string::npos) << detto;
    EXPECT_NE(detto.find("ratio of the medians 0.67"), std::string::npos) << detto;
}

// A bare copy run as a figure's Seguito keeps each counted iteration's
// times, one an iteration, in the medians' runs: a window line's bound
// then pairs with the figure's runs.
TEST(CopiaNuda, KeepsOneRunAnIterationOfItsFigure)
{
    Finestra f(0, QAbstractItemView::ScrollPerItem);
    const Sagoma sagoma = CalcoFinestra(&f.w);
    CopiaAlternata copia(sagoma);
    Banco b("prova");
    testing::internal::CaptureStderr();
    const Banco::Esito e =
        b.Misure("prova", "a floor", 5, [] { return 1.0; }, [] { return 2.0; }, {}, true, copia.Seguito());
    testing::internal::GetCapturedStderr();
    const TempoCopia t = copia.Tempo();
    ASSERT_EQ(t.Corse, 5);
    ASSERT_EQ(t.MsCorse.size(), 5u);
    ASSERT_EQ(t.PitturaCorse.size(), 5u);
    ASSERT_EQ(t.RipitturaCorse.size(), 5u);
    EXPECT_DOUBLE_EQ(Mediana(t.MsCorse), t.Ms);
    EXPECT_DOUBLE_EQ(Mediana(t.PitturaCorse), t.Pittura);
    for (size_t i = 0; i < t.MsCorse.size(); ++i) EXPECT_GE(t.MsCorse[i], t.PitturaCorse[i]) << i;
    const std::vector<double> limiti = LimitiPerCorsa(t, e, false);
    ASSERT_EQ(limiti.size(), 5u);
    EXPECT_DOUBLE_EQ(limiti[2], 1.0 + t.MsCorse[2]);
}
