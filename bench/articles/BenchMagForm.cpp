// The article register on a large archive: 100,000 articles with a stock row
// each in the current warehouse, one in ten with bill-of-materials rows.
// Measures the time from creating TMagForm to its first painted rows in the
// default order, and the same after the user sorted the list on CODICE (the
// sort is stored in the grid layout and applied at the next opening), each
// beside the floor: the list's own statement as the window composed it (its
// columns, the bill count, the stock join, the order), prepared and read by
// one plain statement to the grid's first page. Every opening is made on a
// context of its own, as a host's opening makes it: the goal stands on the
// same statement read on a new attachment with the reads every opening
// makes there beside it (see LettureApertura and Figura).
//
// Usage: bench_magform [articles] [runs] (default 100000 articles, 7 runs).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "articles/register/MagForm.h"
#include "warehouse/data/DMWarf.h"
#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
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

// One opening: wall-clock and main-thread CPU time to the first painted
// rows, and the wall-clock time of the constructor alone.
struct Apertura {
    double parete = -1, cpu = 0, costruzione = 0;
    // The list's own opening on the shown window: from the query's open to
    // the grid's rows painted again; the open alone (the grid's first page
    // fetched, the layout applied, the detail page showing the current
    // article); the close before it (the layout stored).
    double lista = -1, listaCpu = 0, listaAperta = 0, chiusura = 0;
    banco::Sagoma finestra;   // the widgets the first paint showed, for their bare copy
    int righe = 0;            // the rows of the list's first page at the first paint
};

// The list's statement as the window opened it and the engine's plan of
// it, printed once per order (the plan shows whether the first page comes
// from an index walk or after a sort of every row).
void stampaPiano(warf::TMagForm* f, const char* titolo)
{
    std::fprintf(stderr, "%s:\n%s\nplan:\n%s\n", titolo, qPrintable(f->QueryMag.sql()), qPrintable(f->QueryMag.plan(true)));
}

// The timed opening alone, from the window's creation to its first painted
// rows (its own function, for a profiler's --toggle-collect).
[[gnu::noinline]] warf::TMagForm* apriFinoAlDisegno(warf::TDataModuleBase** modulo, Apertura& a)
{
    QElapsedTimer t;
    const double cpu0 = cpuThread();
    BANCO_CONTA_INIZIO();
    t.start();
    auto* f = warf::TMagForm::CreateConModulo(modulo);
    a.costruzione = secondi(t);
    banco::PrimoDisegno disegno(f->GridMag()->viewport(), t);
    double cpuDisegno = 0;
    // The count ends with the first paint, as the time does (what the
    // window runs after it, in the same pass of events, is left out).
    disegno.AlDisegno = [&] {
        cpuDisegno = cpuThread();
        BANCO_CONTA_FINE("-lavoro");
    };
    f->show();
    QElapsedTimer attesa;
    attesa.start();
    while (disegno.ms_ < 0 && attesa.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    a.parete = disegno.ms_ < 0 ? -1 : disegno.ms_ / 1000;
    a.cpu = cpuDisegno - cpu0;
    return f;
}

Apertura apriEDipingi(warf::TDataModuleBase** modulo, bool ordina, const char* piano = nullptr)
{
    Apertura a;
    auto* f = apriFinoAlDisegno(modulo, a);
    QElapsedTimer attesa;
    a.finestra = banco::CalcoFinestra(f);
    a.righe = f->QueryMag.recordCount();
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
        banco::PrimoDisegno ridisegno(f->GridMag()->viewport(), tl);
        double cpuRidisegno = 0;
        ridisegno.AlDisegno = [&] { cpuRidisegno = cpuThread(); };
        const double cpuL = cpuThread();
        tl.start();
        f->QueryMag.open();
        a.listaAperta = secondi(tl);
        attesa.restart();
        while (ridisegno.ms_ < 0 && attesa.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        a.lista = ridisegno.ms_ < 0 ? -1 : ridisegno.ms_ / 1000;
        a.listaCpu = cpuRidisegno - cpuL;
        testing_support::ProcessaEventi();
    }
    if (ordina) f->GridMag()->OrdinaSuTitolo(f->GridMag()->ColonnaDiCampo(QStringLiteral("CODICE")), false);
    f->close();
    delete f;
    return a;
}

// The reads every opening of the window makes besides the list's, on tables
// the list's statement does not name, in their least form: one plain
// statement each on the opening's own attachment, the rows the window
// reads. On a new attachment each is the first of its table there and its
// prepare reads the table's description, as the window's does: the current
// warehouse and its description (the caption), the columns of the list's
// tables (the sale-unit and bill-quantity checks and the list's column
// lists; a statement naming them, prepared: the list's statement has read
// the tables' description before, so this costs only its own prepare), the
// grid's settings with the user's layout memory switch, the grid's stored
// layout (its rows counted: the least read of them) and the window's stored
// position. The company settings and the user's profile are read on tables
// the context's own opening has read (and its settings' statement kept
// prepared) before the time: left out, as their reads cost the window
// little beyond what this floor would pay to prepare them. `difetto` says
// what a read did not find that the window found.
[[gnu::noinline]] double LettureApertura(warf::TTabXForm* ctx, const QVariant& magazzino, QString& difetto)
{
    plat::Database& db = ctx->IBDatabase1;
    const QVariant utente = ctx->NumUtente;
    QElapsedTimer t;
    BANCO_CONTA_INIZIO();
    t.start();
    plat::Transaction& tr = db.readTransaction();
    bool magazzinoTrovato = false, impostazioni = false, posizione = false;
    int colonne = 0;
    qint64 aspetto = 0;
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), magazzino);
        st.execQuery();
        magazzinoTrovato = !st.eof();
        st.close();
    }
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT FIRST 0 ANAMAG.*, PROGMAG.*, DISTINT.QUANTITACOMPONENTE FROM ANAMAG, PROGMAG, DISTINT"));
        st.prepare();
        colonne = int(st.fieldDefs().size());
    }
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT S.COLORERECORDSELEZ, S.COLORECAMPIINDIC, S.ABILITATIMERRIC, S.ABILITARICF5SEMPRE, "
                                 "S.COLORECAMPOORD, (SELECT FIRST 1 T.TESTO FROM TABX T WHERE T.NOME = "
                                 "'DisabilitaMemPosGriglie' AND T.UTENTE = :U), S.CODICEUTENTE FROM RDB$DATABASE LEFT JOIN "
                                 "SETGRID S ON S.CODICEUTENTE = :U AND S.CODICEPROGETTO = 200"));
        st.setParam(QStringLiteral("U"), utente);
        st.execQuery();
        impostazioni = !st.eof();
        st.close();
    }
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2 "
                                 "AND CODICEUTENTE = :U"));
        st.setParam(QStringLiteral("U"), utente);
        st.execQuery();
        aspetto = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
    }
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT POSX, POSY, DIMX, DIMY FROM STOPOS1 WHERE CODICESITUAZIONE = 1 AND CODICEUTENTE = :U "
                                 "AND CODICEPROGETTO = 200"));
        st.setParam(QStringLiteral("U"), utente);
        st.execQuery();
        posizione = !st.eof();
        st.close();
    }
    const double ms = banco::Millisecondi(t);
    BANCO_CONTA_FINE("-letture-attacco");
    difetto = !magazzinoTrovato ? QStringLiteral("the current warehouse was not found")
              : colonne < 2     ? QStringLiteral("the list's tables showed no columns")
              : !impostazioni   ? QStringLiteral("the grid's settings gave no row")
              : aspetto <= 0    ? QStringLiteral("the grid's stored layout was not found")
              : !posizione      ? QStringLiteral("the window's stored position was not found")
                                : QString();
    return ms;
}

// A figure's lines. INFO `nome`: the opening against the list's statement
// on an attachment that has read its tables before; INFO `nome`_nuda:
// against that plus the window's widgets built bare (bench/FinestraNuda.h).
// Both floors lack what every opening of the window does: it runs on the
// attachment its own context made, where the list's statement is the first
// of its tables and its prepare reads their description. INFO
// `nome`_attacco_nuda: against the same statement on a new attachment,
// `pavimentoNuovo`, plus the same bare widgets. That floor lacks the reads
// every opening makes on tables the list's statement does not name, each
// the first of its table on the new attachment (see LettureApertura). The
// goal, RATIO `nome`_attacco_letture_nuda: against the statement on the new
// attachment with those reads, `pavimentoLetture`, plus the same bare widgets.
// Each line is the median of the iterations' own ratios: `e`, the runs of
// the figure (the copy `c` alternated with them), `nuovi` and `letture`
// the two floors on the new attachment by iteration; the medians' bounds
// on the error stream.
void Figura(banco::Banco& b, const char* nome, const char* floor, const banco::TempoCopia& c, const banco::Banco::Esito& e,
            const std::vector<double>& nuovi, const std::vector<double>& letture)
{
    const double pavimento = e.Pavimento, lavoro = e.Lavoro;
    const double pavimentoNuovo = banco::Mediana(nuovi), pavimentoLetture = banco::Mediana(letture);
    b.Pavimento(nome, floor);
    b.Informazione(nome, e);
    const QByteArray nuda = QByteArray(nome) + "_nuda", attacco = QByteArray(nome) + "_attacco_nuda",
                     conLetture = QByteArray(nome) + "_attacco_letture_nuda";
    QString perche;
    const double limite = banco::DettaglioCopiaNuda(nome, c, pavimento, lavoro, &perche);
    if (!(limite > 0)) b.Fallito(conLetture.constData(), perche);
    b.Pavimento(nuda.constData(), "the floor of its INFO line and the same widgets built bare, from their creation to "
                                  "their first paint (bench/FinestraNuda.h), each from the same iteration");
    b.Informazione(nuda.constData(), e.Lavori, banco::LimitiPerCorsa(c, e, false), limite);
    const double copia = limite - pavimento, limiteNuovo = pavimentoNuovo + copia, limiteLetture = pavimentoLetture + copia;
    banco::Banco::Dettaglio("%s limite su un attacco nuovo: pavimento %.2f ms + copia nuda %.2f ms = %.2f ms, %.2f volte il "
                            "pavimento; la figura %.2f volte, %s %.2f ms",
                            nome, pavimentoNuovo, copia, limiteNuovo, limiteNuovo / pavimentoNuovo, lavoro / pavimentoNuovo,
                            lavoro > limiteNuovo ? "sopra il limite di" : "sotto il limite di", std::abs(lavoro - limiteNuovo));
    b.Pavimento(attacco.constData(), "the list's own statement prepared and read to the grid's first page on a new "
                                     "attachment (its connection made before the time, as the window's), and the same "
                                     "widgets built bare from their creation to their first paint (bench/FinestraNuda.h), "
                                     "each from the same iteration");
    b.Informazione(attacco.constData(), e.Lavori, banco::LimitiPerCorsa(c, nuovi), limiteNuovo);
    banco::Banco::Dettaglio("%s: the list's statement on a new attachment with the opening's reads %.2f ms (the statement "
                            "alone %.2f ms), with the bare copy %.2f ms",
                            conLetture.constData(), pavimentoLetture, pavimentoNuovo, limiteLetture);
    b.Pavimento(conLetture.constData(), "the floor of its _attacco_nuda line with the reads every opening makes on the new "
                                     "attachment beside the list's, one plain statement each: the current warehouse, the "
                                     "columns of the list's tables, the grid's settings, its stored layout, the window's "
                                     "stored position");
    b.Rapporto(conLetture.constData(), e.Lavori, banco::LimitiPerCorsa(c, letture), 1.5, limiteLetture);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int volte = std::max(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 7);
    banco::Banco b("bench_magform");
    // The regions' instruction counts under callgrind (bench/Banco.h): each
    // opening to its first painted rows (magform-lavoro), the floor's
    // statement on the first attachment (-pavimento) and on a new one
    // (-pavimento-attacco), the bare copy's paint shown again (-ripittura).
    banco::NomeConta = "magform";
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
    banco::Banco::Dettaglio("archive: %d articles with stock rows, %d with bills, generated in %.1f s", articoli,
                            articoli / 10, double(t.elapsed()) / 1000.0);

    // The floor: the list's statement as the window opened it, with its
    // bound values, prepared and read by one plain statement up to the
    // grid's first page.
    auto** slot = a.modulo();
    warf::TTabXForm* ctx = (*slot)->Contesto();
    struct Lista {
        QString sql;
        std::vector<std::pair<QString, QVariant>> valori;
        int pagina = 1, colonne = 0;
    };
    auto listaDellaFinestra = [&] {
        Lista l;
        auto* f = warf::TMagForm::CreateConModulo(a.modulo());
        l.sql = f->QueryMag.sql();
        for (const QString& n : f->QueryMag.paramNames()) l.valori.emplace_back(n, f->QueryMag.param(n));
        l.pagina = std::max(1, f->QueryMag.recordCount());
        l.colonne = f->QueryMag.fieldCount();
        delete f;
        return l;
    };
    auto primaPaginaSu = [&](warf::TTabXForm* ctx, const Lista& l, const char* parte) {
        QElapsedTimer c;
        BANCO_CONTA_INIZIO();
        c.start();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(l.sql);
        st.setParams(l.valori);
        int n = 0;
        for (st.execQuery(); !st.eof() && n < l.pagina; st.next()) ++n;
        st.close();
        tr.commit();
        const double ms = 1000 * secondi(c);
        BANCO_CONTA_FINE(parte);
        return ms;
    };
    auto primaPagina = [&](const Lista& l) { return primaPaginaSu(ctx, l, "-pavimento"); };
    // Every opening of the window is made on a context of its own, whose
    // attachment the opening made (connected before the time, as a host's
    // opening connects before it creates the window): the list's statement
    // is then the first of its tables on that attachment, and its prepare
    // reads their description from the catalogue. The same statement on a
    // new attachment, after each run of the floor above: the least the
    // window's own fetch can take.
    // After it, on the same attachment, the reads every opening makes
    // besides the list's (LettureApertura), timed apart: with the statement
    // they are the goal's floor.
    std::vector<double> suAttaccoNuovo, conLetture;
    QString difettoLetture;
    const QVariant magazzino = static_cast<warf::TDataModuleWarf*>(*slot)->MagazzinoCorrente.toInt();
    auto dueFloor = [&](const Lista& l) {
        const double ms = primaPagina(l);
        warf::TTabXForm* nuovo = (*a.modulo())->Contesto();
        const double statement = primaPaginaSu(nuovo, l, "-pavimento-attacco");
        suAttaccoNuovo.push_back(statement);
        QString difetto;
        conLetture.push_back(statement + LettureApertura(nuovo, magazzino, difetto));
        if (difettoLetture.isEmpty()) difettoLetture = difetto;
        return ms;
    };
    // The floor's reads found what the window reads (checked after every
    // run, the first defect kept).
    auto lettureTrovate = [&](const char* nome) {
        if (!difettoLetture.isEmpty()) b.Fallito((QByteArray(nome) + "_attacco_letture_nuda").constData(), difettoLetture);
    };
    apriEDipingi(a.modulo(), false, "list statement, default order");   // warm-up (catalogue, layout rows)
    const Lista perId = listaDellaFinestra();
    const int pagina = perId.pagina, colonne = perId.colonne;
    Apertura ultima;
    // The phases of every opening of a figure, for their medians.
    std::vector<double> costruzioni, mostre, cpu;
    auto apri = [&] {
        ultima = apriEDipingi(a.modulo(), false);
        costruzioni.push_back(1000 * ultima.costruzione);
        mostre.push_back(1000 * (ultima.parete - ultima.costruzione));
        cpu.push_back(1000 * ultima.cpu);
        return 1000 * ultima.parete;
    };
    // The same widgets built bare after each opening, the floor between
    // (bench/FinestraNuda.h): that floor run is untimed, its reads on the
    // new attachment kept out of their medians too.
    auto copiaDopo = [&](banco::CopiaAlternata& copia) -> banco::Banco::Seguito {
        return [&, c = &copia](const std::function<void()>& prima, bool contata) {
            c->Corsa(
                [&] {
                    const size_t n = suAttaccoNuovo.size(), l = conLetture.size();
                    prima();
                    suAttaccoNuovo.resize(n);
                    conLetture.resize(l);
                },
                contata);
        };
    };
    auto fasi = [&](const char* nome) {
        banco::Banco::Dettaglio("%s, medians of the openings: constructor %.1f ms, show to the first painted rows %.1f ms, "
                                "main thread's processor time to the first painted rows %.1f ms",
                                nome, banco::Mediana(costruzioni), banco::Mediana(mostre), banco::Mediana(cpu));
        costruzioni.clear();
        mostre.clear();
        cpu.clear();
    };
    // Every opening paints the first page the window's list holds.
    auto dipinta = [&]() -> QString {
        if (ultima.parete < 0) return QStringLiteral("the list was never painted");
        return ultima.righe == pagina ? QString()
                                      : QStringLiteral("the list showed %1 rows on its first page, not %2").arg(ultima.righe).arg(pagina);
    };
    banco::CopiaAlternata copia(ultima.finestra);
    const banco::Banco::Esito esito =
        b.Misure("bench_magform", "the list's own statement (ordered by ID) prepared and read by one plain statement to the grid's first page",
                 volte, [&] { return dueFloor(perId); }, apri, dipinta, true, copiaDopo(copia));
    fasi("bench_magform");
    // The warm-up's run left out, as Misure leaves it.
    const std::vector<double> perIdNuovo(suAttaccoNuovo.begin() + 1, suAttaccoNuovo.end());
    const std::vector<double> perIdLetture(conLetture.begin() + 1, conLetture.end());
    lettureTrovate("bench_magform");
    suAttaccoNuovo.clear();
    conLetture.clear();
    banco::Banco::Dettaglio("last opening: list reopened on the shown window %.1f ms (its open %.1f ms)", 1000 * ultima.lista,
                            1000 * ultima.listaAperta);
    banco::DettaglioFinestraNuda("bench_magform", pagina, colonne, QSize(1000, 700), esito.Pavimento);
    Figura(b, "bench_magform", "the list's own statement (ordered by ID) prepared and read by one plain statement to the grid's first page",
           copia.Tempo(), esito, perIdNuovo, perIdLetture);
    apriEDipingi(a.modulo(), true);    // the user sorts on CODICE: the layout keeps it
    apriEDipingi(a.modulo(), false, "list statement, stored sort on CODICE");
    const Lista perCodice = listaDellaFinestra();
    if (!perCodice.sql.contains(QStringLiteral("ORDER BY ANAMAG.CODICE")))
        b.Fallito("bench_magform_ordinato", QStringLiteral("the stored sort on CODICE was not applied"));
    banco::CopiaAlternata copiaOrdinato(ultima.finestra);
    const banco::Banco::Esito ordinato = b.Misure(
        "bench_magform_ordinato",
        "the list's own statement (ordered by CODICE) prepared and read by one plain statement to the grid's first page",
        volte, [&] { return dueFloor(perCodice); }, apri, dipinta, true, copiaDopo(copiaOrdinato));
    fasi("bench_magform_ordinato");
    const std::vector<double> perCodiceNuovo(suAttaccoNuovo.begin() + 1, suAttaccoNuovo.end());
    const std::vector<double> perCodiceLetture(conLetture.begin() + 1, conLetture.end());
    lettureTrovate("bench_magform_ordinato");
    Figura(b, "bench_magform_ordinato",
           "the list's own statement (ordered by CODICE) prepared and read by one plain statement to the grid's first page",
           copiaOrdinato.Tempo(), ordinato, perCodiceNuovo, perCodiceLetture);
    return 0;
}
