// The article register on a large archive: 100,000 articles with a stock row
// each in the current warehouse, one in ten with bill-of-materials rows.
// Measures, in one run, the floor (a plain fetch of ANAMAG's first page),
// the time from creating TMagForm to its first painted rows in the default
// order, and the same after the user sorted the list on CODICE (the sort is
// stored in the grid layout and applied at the next opening).
//
// Beside these, the list's own opening: the list statement alone (a fresh
// query reading 100 rows as the floor does, and reading the grid's first
// page), and on the shown window the time from the query's open to the
// grid's rows painted again (the statement composed, the stored layout and
// sort read, the first page fetched, the layout applied, the rows painted).
//
// Every figure is the median of several runs (the machine may be busy).
// Beside the wall-clock time of an opening the benchmark prints the CPU time
// of the main thread over the same span (the embedded engine runs its
// statements on the calling thread), which other processes on a busy machine
// disturb much less, and the part of the opening spent in the constructor.
//
// Usage: bench_magform [articles] [runs] (default 100000 articles, 7 runs).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

namespace {

void esegui(testing_support::ArticoliProva& a, const QString& sql) { a.exec(sql); }

double secondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The CPU time of the calling thread, in seconds.
double cpuThread()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double mediano(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One opening: wall-clock and main-thread CPU time to the first painted
// rows, and the wall-clock time of the constructor alone.
struct Apertura {
    double parete = -1, cpu = 0, costruzione = 0;
    // The list's own opening on the shown window: from the query's open to
    // the grid's rows painted again; the open alone (the grid's first page
    // fetched, the layout applied, the detail page showing the current
    // article); the close before it (the layout stored).
    double lista = -1, listaCpu = 0, listaAperta = 0, chiusura = 0;
};

// The median of the runs of a measure (each answers its seconds).
double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Stops the clock when the grid has painted its rows for the first time:
// the paint event is delivered to the viewport from inside the filter, so the
// time is taken when the rows are on screen.
class PrimoDisegno : public QObject {
public:
    PrimoDisegno(QWidget* viewport, const QElapsedTimer& t) : viewport_(viewport), t_(t) { viewport->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != viewport_ || e->type() != QEvent::Paint || secondi_ >= 0) return false;
        viewport_->removeEventFilter(this);
        QCoreApplication::sendEvent(viewport_, e);
        secondi_ = secondi(t_);
        cpu_ = cpuThread();
        return true;
    }
    double secondi_ = -1;
    double cpu_ = 0;

private:
    QWidget* viewport_;
    const QElapsedTimer& t_;
};

// The list's statement as the window opened it and the engine's plan of
// it, printed once per order (the plan shows whether the first page comes
// from an index walk or after a sort of every row).
void stampaPiano(warf::TMagForm* f, const char* titolo)
{
    std::printf("%s:\n%s\nplan:\n%s\n", titolo, qPrintable(f->QueryMag.sql()), qPrintable(f->QueryMag.plan(true)));
}

Apertura apriEDipingi(warf::TDataModuleBase** modulo, bool ordina, const char* piano = nullptr)
{
    Apertura a;
    QElapsedTimer t;
    const double cpu0 = cpuThread();
    t.start();
    auto* f = warf::TMagForm::CreateConModulo(modulo);
    a.costruzione = secondi(t);
    PrimoDisegno disegno(f->GridMag()->viewport(), t);
    f->show();
    QElapsedTimer attesa;
    attesa.start();
    while (disegno.secondi_ < 0 && attesa.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // What the window does after its first paint (the empty-extension
    // check) runs here, outside the measure.
    testing_support::ProcessaEventi();
    if (piano) stampaPiano(f, piano);
    {
        // The list reopened as the window reopens it (a refresh, a search
        // cancelled): the close, which stores the layout, is outside the measure.
        QElapsedTimer tc;
        tc.start();
        f->QueryMag.close();
        a.chiusura = secondi(tc);
        QElapsedTimer tl;
        PrimoDisegno ridisegno(f->GridMag()->viewport(), tl);
        const double cpuL = cpuThread();
        tl.start();
        f->QueryMag.open();
        a.listaAperta = secondi(tl);
        attesa.restart();
        while (ridisegno.secondi_ < 0 && attesa.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        a.lista = ridisegno.secondi_;
        a.listaCpu = ridisegno.cpu_ - cpuL;
        testing_support::ProcessaEventi();
    }
    if (ordina) f->GridMag()->OrdinaSuTitolo(f->GridMag()->ColonnaDiCampo(QStringLiteral("CODICE")), false);
    f->close();
    delete f;
    a.parete = disegno.secondi_;
    a.cpu = disegno.cpu_ - cpu0;
    return a;
}

// The medians of `volte` openings, printed beside the floor.
double stampaAperture(const char* titolo, int volte, double floor, const std::function<Apertura()>& apri)
{
    std::vector<double> parete, cpu, costruzione, lista, listaCpu, listaAperta, chiusura;
    for (int i = 0; i < volte; ++i) {
        const Apertura a = apri();
        parete.push_back(a.parete);
        cpu.push_back(a.cpu);
        costruzione.push_back(a.costruzione);
        lista.push_back(a.lista);
        listaCpu.push_back(a.listaCpu);
        listaAperta.push_back(a.listaAperta);
        chiusura.push_back(a.chiusura);
    }
    const double la = mediano(listaAperta);
    std::printf("list opened through the grid, first page fetched, %s: %.4f s (%.1f x floor); the close before it %.4f s\n",
                titolo, la, floor > 0 ? la / floor : 0.0, mediano(chiusura));
    const double l = mediano(lista);
    std::printf("list opened to first painted rows, %s: %.4f s (%.1f x floor); main-thread CPU %.4f s\n", titolo, l,
                floor > 0 ? l / floor : 0.0, mediano(listaCpu));
    const double p = mediano(parete);
    std::printf("TMagForm constructed to first painted rows, %s: %.4f s (%.1f x floor); main-thread CPU %.4f s; constructor %.4f s\n",
                titolo, p, floor > 0 ? p / floor : 0.0, mediano(cpu), mediano(costruzione));
    return floor > 0 ? l / floor : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int volte = std::max(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 7);
    plat::ScriptedMessages messaggi;
    testing_support::ArticoliProva a(false);
    QElapsedTimer t;
    t.start();
    esegui(a, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                             "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM, PREZZOVENDITA) VALUES "
                             "(:i + 1, 'ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), IIF(MOD(:i, 10) = 0, 'F', 'C'), "
                             "'Articolo ' || :i, 0, 'NR', MOD(:i, 97) + 0.5); "
                             "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                             "(:i + 1, 1, 1, 'ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), MOD(:i, 50)); "
                             "IF (MOD(:i, 10) = 0) THEN BEGIN "
                             "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                             "VALUES ('ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), '0', 1, 'ART000001', 2); "
                             "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                             "VALUES ('ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), '0', 2, 'ART000002', 3); END "
                             "i = i + 1; END END")
                  .arg(articoli));
    std::printf("archive: %d articles with stock rows, %d with bills, generated in %.1f s\n", articoli, articoli / 10,
                double(t.elapsed()) / 1000.0);

    // Floor: a plain fetch of ANAMAG's first page on the same connection kind.
    auto** slot = a.modulo();
    warf::TTabXForm* ctx = (*slot)->Contesto();
    std::vector<double> floorCpu;
    auto fetchSemplice = [&](int quante) { return mediana(volte, [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT * FROM ANAMAG"));
        QElapsedTimer c;
        const double cpu0 = cpuThread();
        c.start();
        int righe = 0;
        for (st.execQuery(); !st.eof() && righe < quante; st.next()) ++righe;
        const double s = secondi(c);
        floorCpu.push_back(cpuThread() - cpu0);
        st.close();
        tr.commit();
        return s;
    }); };
    const double floor = fetchSemplice(100);
    std::printf("floor, plain fetch of ANAMAG's first page: %.4f s; main-thread CPU %.4f s\n", floor, mediano(floorCpu));
    // The list statement alone, default order, as a fresh query opens it:
    // `righe` rows read.
    auto listaSola = [&](int righe) {
        return mediana(volte, [&] {
            warf::TStatoListaMag stato;
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            stato.CampiAnaMag = warf::CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("ANAMAG"));
            stato.CampiProgMag = warf::CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("PROGMAG"));
            stato.Magazzino = stato.IDApertura = QStringLiteral("1");
            const warf::TFrammentoSql f = warf::ComponiSqlMag(stato);
            plat::Query q(&ctx->IBDatabase1, &tr);
            warf::ImpostaIstruzione(q, f.Testo + QStringLiteral("\nORDER BY ANAMAG.ID"), f.Parametri);
            q.openFetch = righe;
            QElapsedTimer c;
            c.start();
            q.open();
            // Up to the page's last row: one step more would fetch the next batch.
            for (int i = 1; i < righe && !q.eof(); ++i) q.next();
            const double s = secondi(c);
            q.close();
            tr.commit();
            return s;
        });
    };
    const double lista = listaSola(100);
    std::printf("list statement alone, 100 rows as the floor: %.4f s (%.1f x floor)\n", lista, floor > 0 ? lista / floor : 0.0);
    apriEDipingi(a.modulo(), false, "list statement, default order");   // warm-up (catalogue, layout rows); each run on a new context
    {
        // The rows the grid reads at its opening (its first page), and the
        // list statement alone reading as many.
        auto* f = warf::TMagForm::CreateConModulo(a.modulo());
        const int pagina = f->QueryMag.recordCount();
        delete f;
        std::printf("plain fetch of ANAMAG's first %d rows (the grid's page): %.4f s\n", pagina, fetchSemplice(pagina));
        const double l = listaSola(pagina);
        std::printf("list statement alone, the grid's first page (%d rows): %.4f s (%.1f x floor)\n", pagina, l,
                    floor > 0 ? l / floor : 0.0);
    }
    const double rapporto = stampaAperture("default order", volte, floor, [&] { return apriEDipingi(a.modulo(), false); });
    apriEDipingi(a.modulo(), true);    // the user sorts on CODICE: the layout keeps it
    apriEDipingi(a.modulo(), false, "list statement, stored sort on CODICE");
    stampaAperture("stored sort on CODICE", volte, floor, [&] { return apriEDipingi(a.modulo(), false); });
    std::printf("RATIO bench_magform %.2f goal 3\n", rapporto);
    return 0;
}
