// Progressive recalculation on a generated archive: 10,000 articles with 50
// stock movements each (or as given) and three order movements. Measures, in one run, the
// floor alternated with the batch recalculation of every article by the set
// path (seven runs each, rolled back). The rows the batch stores need each
// article's movements stepped in date order (the weighted moving average,
// the negativity) and its newest purchase's own price, which no aggregate
// gives: the floor fetches every movement once by one statement on a
// natural scan, puts each article's in date and id order and steps them
// through the same arithmetic (bench/magazzino: leggiOrdinati), sums the
// open orders by one statement, then writes the rows the batch stores by one
// prepared INSERT; its rows are checked against the work's at the first run.
// Beside it, as information (bench_recalc_aggregato), the old floor: one
// aggregate over the same movements and one over the open orders, by
// article and causal, the causals read once, then rows written by one
// prepared statement. Then article by article (the engine, one transaction each, rolled
// back after reading a checksum of the stored rows), the single-article text
// path for 100 articles, and the peak memory of the process. The two reads
// of the set path are also timed alone (the warehouse's movement scan and
// its open orders, each fetched to its end), beside one aggregate over the
// movements by article, and the set path once by phase (its reads and computation, then its rows stored).
//
// Usage: bench_recalc [articles] [movements per article] (default 10000 50).
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "testing/fw/TestInstallation.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/data/Decimal.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace {

// The floor's two reads: the warehouse's movements and open orders summed by
// article and causal (the quantities in thousandths), in article order.
const char* const kMovimentiPavimento =
    "SELECT M.CODICEARTICOLO, M.CAUSALE, CAST(SUM(M.QUANTITA) * 1000 AS BIGINT), MAX(M.PREZZO), MAX(M.DATA) FROM MOVMAG M "
    "WHERE M.MAGAZZINO = 1 GROUP BY 1, 2";
const char* const kOrdiniPavimento =
    "SELECT O.CODICEARTICOLO, O.CAUSALE, CAST(SUM(O.QUANTITAORDINATA - O.QUANTITAEVASA) * 1000 AS BIGINT) FROM MOVORD O "
    "WHERE O.MAGAZZINO = 1 GROUP BY 1, 2";
// The floor's read of the open orders: those of the warehouse up to the
// period's end summed by article, causal and no-e-commerce mark (the open
// quantity in thousandths), as the batch reads them.
const char* const kOrdiniPeriodo =
    "SELECT O.CODICEARTICOLO, O.ESTENSIONECODICEART, O.CAUSALE, O.NOECOMMERCE, CAST(SUM(COALESCE(O.QUANTITAORDINATA, 0) "
    "- COALESCE(O.QUANTITAEVASA, 0) - COALESCE(O.QUANTITAANNULLATA, 0)) * 1000 AS BIGINT) FROM MOVORD O WHERE "
    "O.MAGAZZINO = 1 AND O.DATA <= DATE '2024-12-31' GROUP BY 1, 2, 3, 4";

// A text without the blanks a fixed-length column pads it with, as the
// database compares texts.
QByteArrayView senzaSpazi(QByteArrayView v)
{
    while (!v.isEmpty() && v.back() == ' ') v.chop(1);
    return v;
}

void esegui(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

// Peak resident memory of the process so far, in MiB.
double piccoMemoria()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_recalc");
    banco::NomeConta = "bench_recalc";
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    const int perArticoloMov = argc > 2 ? std::max(1, QString::fromLatin1(argv[2]).toInt()) : 50;

    testing_support::TestInstallation inst;
    plat::Database db;
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    warf::applySchema(db, s);

    QElapsedTimer t;
    t.start();
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, "
               "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ) VALUES ('CAR', 1, 1, '1', '1', '1')");
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA, AGGIORNADATAULTIMAVEND) "
               "VALUES ('VEN', -1, 1, '1')");
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI, AGGIORNAPREZZOMEDIO) "
               "VALUES ('APE', 1, 1, '1')");
    esegui(db, "INSERT INTO CAUORD (CODICE, INCORDFORCONQORD, INCORDCLICONQORD) VALUES ('OF', 1, 0)");
    esegui(db, "INSERT INTO CAUORD (CODICE, INCORDFORCONQORD, INCORDCLICONQORD) VALUES ('OC', 0, 1)");
    esegui(db, "INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2024-01-01')");
    esegui(db, "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CausaleApertura', 'APE')");
    // Movements generated by the server: an opening, then loads and unloads
    // over the year; three order rows per article.
    esegui(db, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (a < %1) DO BEGIN "
                   "m = 0; WHILE (m < %2) DO BEGIN "
                   "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, "
                   "RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, IIF(:m = 0, 'APE', IIF(MOD(:m, 3) = 0, 'VEN', "
                   "'CAR')), DATEADD(:m * 7 DAY TO DATE '2024-01-01'), 'ART' || LPAD(:a, 6, '0'), MOD(:a + :m, 17) + 1, "
                   "MOD(:a * 7 + :m, 97) + 0.5, DATEADD(:m * 7 DAY TO DATE '2024-01-01'), :m); m = m + 1; END "
                   "m = 0; WHILE (m < 3) DO BEGIN "
                   "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
                   "NOECOMMERCE) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, IIF(:m = 1, 'OF', 'OC'), DATE '2024-03-01', "
                   "'ART' || LPAD(:a, 6, '0'), 10, :m, IIF(:m = 2, '1', '0')); m = m + 1; END "
                   "a = a + 1; END END")
                   .arg(articoli)
                   .arg(perArticoloMov));
    std::fprintf(stderr, "archive: %d articles, %d stock movements, %d order movements generated in %.1f s\n", articoli,
                articoli * perArticoloMov, articoli * 3, double(t.elapsed()) / 1000.0);
    db.disconnect();

    const int utente = inst.addUser(QStringLiteral("bench"));
    auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
    (*slot)->SetUserPerNum(utente);
    if (!(*slot)->ConnettiDatabase0(inst.companyArchive()))
        b.Fallito(QStringLiteral("archive not connected"));
    warf::TTabXForm* ctx = *slot;

    // Floor: one aggregate over every movement, grouped by article.
    auto pavimento = [&]() {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), SUM(M.QUANTITA * "
                  "C.MOVIMENTAQACQUISTATA), MAX(M.DATA) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                  "WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO");
        t.restart();
        int righe = 0;
        for (st.execQuery(); !st.eof(); st.next()) ++righe;
        const double sec = double(t.elapsed()) / 1000.0;
        std::fprintf(stderr, "floor, one aggregate statement over the movements: %.3f s (%d groups)\n", sec, righe);
        st.close();
        tr.commit();
        return sec;
    };

    // The rows the work, the floor and the old aggregate stored at their
    // first run, read in their transactions before the rollback; and, once
    // each pair is there, outside every time, the check that the floor
    // stores the work's very rows (every column but the id, which the work
    // draws) and the old aggregate the same sums where the two must agree
    // (the stock, purchased, sold and other loaded quantities, the open
    // orders of customers and suppliers).
    using archivio_magazzino::RigaProgressivo;
    std::vector<RigaProgressivo> righeLavoro, righePavimento, righeAggregato;
    bool confrontatoLavoro = false, confrontatoAggregato = false;
    auto diverse = [](const std::vector<RigaProgressivo>& primi, const std::vector<RigaProgressivo>& secondi,
                      std::initializer_list<int> quantita, bool tutte) -> QString {
        if (primi.size() != secondi.size())
            return QStringLiteral("%1 rows against %2").arg(primi.size()).arg(secondi.size());
        auto resto = [](const RigaProgressivo& r) {
            return QStringList{r.Estensione.toString(), r.Ubicazione.toString(),
                               r.UltimoAcquisto.toDate().toString(Qt::ISODate),
                               r.UltimaVendita.toDate().toString(Qt::ISODate), QString::number(r.Negativita)}
                .join(QLatin1Char('|'));
        };
        for (size_t i = 0; i < primi.size(); ++i) {
            const RigaProgressivo &x = primi[i], &y = secondi[i];
            if (x.Codice != y.Codice) return QStringLiteral("row %1: article %2 against %3").arg(i).arg(x.Codice, y.Codice);
            for (int q : quantita)
                if (x.Quantita[size_t(q)] != y.Quantita[size_t(q)])
                    return QStringLiteral("article %1: %2 %3 against %4")
                        .arg(x.Codice, QLatin1String(archivio_magazzino::kQuantitaProgressivo[q][1]))
                        .arg(x.Quantita[size_t(q)], 0, 'g', 17)
                        .arg(y.Quantita[size_t(q)], 0, 'g', 17);
            if (tutte && (x.Estensione != y.Estensione || x.Ubicazione != y.Ubicazione ||
                          x.UltimoAcquisto != y.UltimoAcquisto || x.UltimaVendita != y.UltimaVendita ||
                          x.Negativita != y.Negativita))
                return QStringLiteral("article %1: extension, location, last purchase, last sale, negativity %2 against %3")
                    .arg(x.Codice, resto(x), resto(y));
        }
        return QString();
    };
    auto confronta = [&] {
        if (!confrontatoLavoro && !righeLavoro.empty() && !righePavimento.empty()) {
            confrontatoLavoro = true;
            const QString d = diverse(righePavimento, righeLavoro, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true);
            banco::Banco::Dettaglio("the floor's rows against the work's: %s (%zu rows)",
                                    d.isEmpty() ? "the same" : qPrintable(d), righePavimento.size());
            if (!d.isEmpty()) b.Fallito("bench_recalc", QStringLiteral("the floor stores other rows than the work: ") + d);
        }
        if (!confrontatoAggregato && !righeAggregato.empty() && !righePavimento.empty()) {
            confrontatoAggregato = true;
            const QString d = diverse(righePavimento, righeAggregato, {0, 1, 2, 3, 9, 10}, false);
            banco::Banco::Dettaglio("the floor's sums against the old aggregate's: %s", d.isEmpty() ? "the same" : qPrintable(d));
            if (!d.isEmpty())
                b.Fallito("bench_recalc", QStringLiteral("the floor's sums are not the old aggregate's: ") + d);
        }
    };

    // The old floor, kept as information (bench_recalc_aggregato): its two
    // reads, each by one statement fetched
    // to its end, and the rows it stores, one a moved article with every
    // column it writes (the greatest price standing for every price and
    // for the quantities an aggregate by causal does not give), by one
    // prepared statement, in one transaction (rolled back untimed, as the
    // batch). The movements are summed by article and
    // causal, the open orders likewise, on their warehouse index with no
    // join (the plans are said at the first run): the few causals, read
    // once as the batch reads them, give each sum its sign; an article's
    // sums are added up in thousandths, exact as the engine's, its greatest
    // price and date taken over its causals that the table knows (as the
    // join did), so that it writes the same rows as before.
    auto aggregatoScritture = [&]() {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement cau(&ctx->IBDatabase1, &tr), kor(&ctx->IBDatabase1, &tr), mov(&ctx->IBDatabase1, &tr),
            ord(&ctx->IBDatabase1, &tr), ins(&ctx->IBDatabase1, &tr);
        cau.setSql("SELECT CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, MOVIMENTAQVENDUTA, MOVIMENTAQALTRICARICHI "
                   "FROM CAUMAG1");
        kor.setSql("SELECT CODICE, INCORDCLICONQORD, INCORDFORCONQORD FROM CAUORD");
        mov.setSql(kMovimentiPavimento);
        ord.setSql(kOrdiniPavimento);
        ins.setSql(warf::TRicalcoloProgMag::IstruzioneMemorizza());
        for (plat::Statement* s : {&cau, &kor, &mov, &ord, &ins}) {
            s->decodeRows = false;
            s->prepare();
        }
        static bool piani = false;
        if (!std::exchange(piani, true))
            for (plat::Statement* s : {&mov, &ord})
                std::fprintf(stderr, "old aggregate's read: %s\n", qPrintable(s->plan().simplified()));
        t.restart();
        BANCO_CONTA_INIZIO();
        // A causal's multipliers, and which of them are null.
        struct Causale {
            QByteArray codice;
            qint64 m[4];
            bool nullo[4];
        };
        auto causali = [](plat::Statement& s, int n) {
            std::vector<Causale> v;
            for (s.execQuery(); !s.eof(); s.next()) {
                Causale c{s.textAt(0).toByteArray(), {0, 0, 0, 0}, {true, true, true, true}};
                for (int i = 0; i < n; ++i)
                    if (!s.isNullAt(1 + i)) {
                        c.m[i] = s.integerAt(1 + i);
                        c.nullo[i] = false;
                    }
                v.push_back(std::move(c));
            }
            return v;
        };
        const std::vector<Causale> cm = causali(cau, 4), co = causali(kor, 2);
        auto trova = [](const std::vector<Causale>& v, QByteArrayView codice) -> const Causale* {
            for (const Causale& c : v)
                if (c.codice == codice) return &c;
            return nullptr;
        };
        // A sum in thousandths: a null multiplier adds nothing, as the
        // engine's SUM skips a null product (and a sum of nothing reads 0,
        // as a null one does).
        struct Somma {
            qint64 v = 0;
            void Aggiungi(qint64 q, const Causale& c, int i)
            {
                if (!c.nullo[i]) v += q * c.m[i];
            }
            double Valore() const { return plat::numericDouble(v, 3); }
        };
        struct Riga {
            QString codice;
            double q[5];
            QDate data;
        };
        std::vector<Riga> righe;
        // The groups (article and causal) the sums used, movements and
        // orders.
        qint64 gruppi[2] = {0, 0};
        {
            QByteArray corrente;
            bool aperta = false;
            Somma s[4];
            double prezzo = 0;
            bool conPrezzo = false;
            QDate data;
            auto chiudi = [&] {
                if (aperta)
                    righe.push_back({QString::fromUtf8(corrente),
                                     {s[0].Valore(), s[1].Valore(), s[2].Valore(), s[3].Valore(), prezzo}, data});
                aperta = false;
            };
            for (mov.execQuery(); !mov.eof(); mov.next()) {
                const Causale* c = trova(cm, mov.textAt(1));
                if (!c) continue;   // no causal: the join leaves the movement out
                ++gruppi[0];
                if (!aperta || mov.textAt(0) != corrente) {
                    chiudi();
                    corrente = mov.textAt(0).toByteArray();
                    aperta = true;
                    for (Somma& x : s) x = Somma{};
                    prezzo = 0;
                    conPrezzo = false;
                    data = QDate();
                }
                if (!mov.isNullAt(2))
                    for (int i = 0; i < 4; ++i) s[i].Aggiungi(mov.integerAt(2), *c, i);
                if (!mov.isNullAt(3) && (!conPrezzo || mov.numberAt(3) > prezzo)) {
                    prezzo = mov.numberAt(3);
                    conPrezzo = true;
                }
                const QDate d = mov.dateAt(4);
                if (d.isValid() && (!data.isValid() || d > data)) data = d;
            }
            chiudi();
        }
        std::vector<std::pair<double, double>> ordini;
        {
            QByteArray corrente;
            bool aperta = false;
            Somma s[2];
            auto chiudi = [&] {
                if (aperta) ordini.emplace_back(s[0].Valore(), s[1].Valore());
                aperta = false;
            };
            for (ord.execQuery(); !ord.eof(); ord.next()) {
                const Causale* c = trova(co, ord.textAt(1));
                if (!c) continue;
                ++gruppi[1];
                if (!aperta || ord.textAt(0) != corrente) {
                    chiudi();
                    corrente = ord.textAt(0).toByteArray();
                    aperta = true;
                    s[0] = s[1] = Somma{};
                }
                if (!ord.isNullAt(2))
                    for (int i = 0; i < 2; ++i) s[i].Aggiungi(ord.integerAt(2), *c, i);
            }
            chiudi();
        }
        const QStringList quantita{"QP", "QA", "QV", "QAC", "UPA"};
        const QStringList altre{"QAS", "QPC", "QPS", "QD", "PM", "PMP", "NECLI", "NEFOR"};
        for (size_t i = 0; i < righe.size(); ++i) {
            const Riga& r = righe[i];
            ins.setParam(QStringLiteral("ID"), qint64(900000000 + i));
            ins.setParam(QStringLiteral("MAG"), 1);
            ins.setParam(QStringLiteral("IDAP"), 1);
            ins.setParam(QStringLiteral("COD"), r.codice);
            ins.setParam(QStringLiteral("EST"), QVariant());
            for (int q = 0; q < quantita.size(); ++q) ins.setParam(quantita[q], r.q[q]);
            for (const QString& q : altre) ins.setParam(q, r.q[4]);
            ins.setParam(QStringLiteral("OCLI"), i < ordini.size() ? ordini[i].first : 0.0);
            ins.setParam(QStringLiteral("OFOR"), i < ordini.size() ? ordini[i].second : 0.0);
            ins.setParam(QStringLiteral("UDA"), r.data);
            ins.setParam(QStringLiteral("UDV"), r.data);
            ins.setParam(QStringLiteral("NEG"), r.q[0] < 0 ? 1 : 0);
            ins.setParam(QStringLiteral("UBI"), QVariant());
            ins.execute();
        }
        const double ms = banco::Millisecondi(t);
        BANCO_CONTA_FINE("-aggregato");
        mov.close();
        ord.close();
        if (righeAggregato.empty()) {
            righeAggregato = archivio_magazzino::LeggiProgressivi(tr, 1);
            confronta();
        }
        tr.rollback();
        // At the first run, outside the time: the groups the sums used
        // against those the join to the causals gives (the causals matched
        // as the database compares texts, as the batch matches them).
        static bool contati = false;
        if (!std::exchange(contati, true)) {
            const qint64 giunti[2] = {
                banco::PrimoValore(ctx->IBDatabase1,
                                   "SELECT COUNT(*) FROM (SELECT M.CODICEARTICOLO, M.CAUSALE FROM MOVMAG M JOIN CAUMAG1 C ON "
                                   "C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 GROUP BY 1, 2)")
                    .toLongLong(),
                banco::PrimoValore(ctx->IBDatabase1,
                                   "SELECT COUNT(*) FROM (SELECT O.CODICEARTICOLO, O.CAUSALE FROM MOVORD O JOIN CAUORD C ON "
                                   "C.CODICE = O.CAUSALE WHERE O.MAGAZZINO = 1 GROUP BY 1, 2)")
                    .toLongLong()};
            std::fprintf(stderr, "old aggregate's groups by article and causal: movements %lld (the join's %lld), orders %lld (the "
                                 "join's %lld)\n",
                         static_cast<long long>(gruppi[0]), static_cast<long long>(giunti[0]),
                         static_cast<long long>(gruppi[1]), static_cast<long long>(giunti[1]));
            if (gruppi[0] != giunti[0] || gruppi[1] != giunti[1])
                b.Fallito("bench_recalc_aggregato",
                          QStringLiteral("the old aggregate's sums use other groups than the join to the causals"));
        }
        if (qsizetype(righe.size()) != articoli)
            b.Fallito("bench_recalc_aggregato",
                      QStringLiteral("the old aggregate wrote %1 rows for %2 articles").arg(righe.size()).arg(articoli));
        return ms;
    };

    // The floor: the least work of the rows the batch stores. Their
    // weighted moving average and negativity step each article's movements
    // in date and id order, and their last purchase price is the newest
    // purchase's own, which no aggregate gives: every movement of the
    // warehouse fetched once by one statement on a natural scan with the
    // columns the batch reads, each article's sums, dates and opening taken
    // as they come and its movements of the averages put in date and id
    // order by the reader (cheaper than the engine's sort) and stepped
    // through the same arithmetic (bench/magazzino: leggiOrdinati for the
    // period, the causals read once); the open orders summed by article,
    // causal and no-e-commerce mark by one statement, the order causals read
    // once; then the rows, every column the batch writes, by one prepared
    // INSERT (the batch's own on a snapshot), in one transaction rolled back
    // untimed, as the batch's. Its statements of the orders and of the rows
    // are prepared outside the time, as the batch keeps its own prepared.
    const archivio_magazzino::PeriodoProgressivo periodo{QDate(2024, 1, 1), QDate(2024, 12, 31), QByteArray("APE")};
    auto pavimentoScritture = [&]() {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement kor(&ctx->IBDatabase1, &tr), ord(&ctx->IBDatabase1, &tr);
        kor.setSql("SELECT CODICE, INCORDFORCONQORD, INCORDCLICONQORD FROM CAUORD");
        ord.setSql(kOrdiniPeriodo);
        for (plat::Statement* s : {&kor, &ord}) {
            s->decodeRows = false;
            s->prepare();
        }
        static bool piano = false;
        if (!std::exchange(piano, true))
            std::fprintf(stderr, "floor's read of the open orders: %s\n", qPrintable(ord.plan().simplified()));
        t.restart();
        BANCO_CONTA_INIZIO();
        const std::vector<archivio_magazzino::RigaOrdinata> movimenti =
            archivio_magazzino::leggiOrdinati(tr, archivio_magazzino::kOrdinePavimento, nullptr, &periodo);
        // The order causals' multipliers for suppliers and for customers (a
        // null one counts 0), by code as the database compares it.
        struct CausaleOrdine {
            QByteArray codice;
            qint64 fornitori = 0, clienti = 0;
        };
        std::vector<CausaleOrdine> causali;
        for (kor.execQuery(); !kor.eof(); kor.next())
            causali.push_back({senzaSpazi(kor.textAt(0)).toByteArray(), kor.integerAt(1), kor.integerAt(2)});
        kor.close();
        // Each article's open orders in thousandths: of suppliers, of
        // customers, and the same of the rows marked no-e-commerce.
        std::unordered_map<std::string, size_t> indice;
        indice.reserve(movimenti.size());
        std::string chiave;
        auto chiaveDi = [&](QByteArrayView codice, QByteArrayView estensione) {
            chiave.assign(codice.data(), size_t(codice.size()));
            chiave.push_back('\0');
            chiave.append(estensione.data(), size_t(estensione.size()));
        };
        for (size_t i = 0; i < movimenti.size(); ++i) {
            chiaveDi(movimenti[i].Codice, movimenti[i].Estensione);
            indice.emplace(chiave, i);
        }
        std::vector<std::array<qint64, 4>> ordini(movimenti.size(), std::array<qint64, 4>{0, 0, 0, 0});
        for (ord.execQuery(); !ord.eof(); ord.next()) {
            if (ord.isNullAt(4)) continue;
            const QByteArrayView codiceCausale = senzaSpazi(ord.textAt(2));
            const CausaleOrdine* k = nullptr;
            for (const CausaleOrdine& c : causali)
                if (c.codice == codiceCausale) k = &c;
            if (!k) continue;   // no causal: counted nowhere, as the batch's join leaves it out
            chiaveDi(ord.textAt(0), ord.textAt(1));
            const auto it = indice.find(chiave);
            if (it == indice.end()) continue;   // an article without stock movements: the batch lists none
            const qint64 aperta = ord.integerAt(4);
            std::array<qint64, 4>& o = ordini[it->second];
            o[0] += aperta * k->fornitori;
            o[1] += aperta * k->clienti;
            if (senzaSpazi(ord.textAt(3)) == "1") {
                o[2] += aperta * k->fornitori;
                o[3] += aperta * k->clienti;
            }
        }
        ord.close();
        // The rows, each column as the batch writes it (an empty extension
        // and a missing date as NULL, no location).
        std::vector<RigaProgressivo> righe(movimenti.size());
        for (size_t i = 0; i < movimenti.size(); ++i) {
            const archivio_magazzino::RigaOrdinata& m = movimenti[i];
            RigaProgressivo& r = righe[i];
            r.Id = 900000000 + int(i);
            r.Codice = QString::fromUtf8(m.Codice);
            if (!m.Estensione.isEmpty()) r.Estensione = QString::fromUtf8(m.Estensione);
            if (m.UltimoAcquisto.isValid()) r.UltimoAcquisto = m.UltimoAcquisto;
            if (m.UltimaVendita.isValid()) r.UltimaVendita = m.UltimaVendita;
            r.Negativita = m.Negativo ? 1 : 0;
            // In the order of kQuantitaProgressivo: the eight totals, the
            // last purchase price, the orders of customers and suppliers,
            // the two averages, the no-e-commerce orders.
            std::copy(m.Totali.begin(), m.Totali.end(), r.Quantita.begin());
            const std::array<qint64, 4>& o = ordini[i];
            r.Quantita[8] = m.UltimoPrezzo;
            r.Quantita[9] = plat::numericDouble(o[1], 3);
            r.Quantita[10] = plat::numericDouble(o[0], 3);
            r.Quantita[11] = m.PrezzoMedio;
            r.Quantita[12] = m.Medio;
            r.Quantita[13] = plat::numericDouble(o[3], 3);
            r.Quantita[14] = plat::numericDouble(o[2], 3);
        }
        double ms = banco::Millisecondi(t);
        ms += 1000 * archivio_magazzino::memorizzaRighe(tr, 1, righe, warf::TRicalcoloProgMag::IstruzioneInserisci());
        BANCO_CONTA_FINE("-pavimento");
        if (righePavimento.empty()) {
            righePavimento = archivio_magazzino::LeggiProgressivi(tr, 1);
            confronta();
        }
        tr.rollback();
        if (qsizetype(righe.size()) != articoli)
            b.Fallito("bench_recalc", QStringLiteral("the floor wrote %1 rows for %2 articles").arg(righe.size()).arg(articoli));
        return ms;
    };

    // The batch, every article in one transaction, by each path; the rows
    // are summed up before the rollback, so that the two can be compared.
    auto batch = [&](warf::TRicalcoloProgMag::Percorso percorso, const char* nome, double floor, double& sec) {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        t.restart();
        const bool conta = percorso == warf::TRicalcoloProgMag::Percorso::Insieme;
        if (conta) BANCO_CONTA_INIZIO();
        warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaPercorso(percorso);
        r.ImpostaApertura(1, 1, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        for (int a = 0; a < articoli; ++a) r.AggiungiArticolo(QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0')), QString());
        r.EseguiRicalcolo(false);
        sec = double(t.elapsed()) / 1000.0;
        if (conta) BANCO_CONTA_FINE("-lavoro");
        std::fprintf(stderr, "batch of %d articles, %s: %.3f s (%.3f ms per article, %.2f times the floor)\n", articoli, nome, sec,
                    sec * 1000.0 / articoli, floor > 0 ? sec / floor : 0.0);
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql("SELECT COUNT(*), SUM(QUANTITAPRESENTE), SUM(QACQUISTATA), SUM(ORDINICLI), SUM(PREZZOMEDIO), "
                  "SUM(PREZZOMEDIOPONDERATO), SUM(ULTIMOPREZZOACQUISTO), SUM(STATUSNEGATIVITA), "
                  "MAX(ULTIMADATAVENDITA) FROM PROGMAG");
        st.execQuery();
        QStringList somme;
        for (int i = 0; i < st.fieldCount(); ++i) somme << st.field(i).asString();
        st.close();
        if (conta && righeLavoro.empty()) {
            righeLavoro = archivio_magazzino::LeggiProgressivi(tr, 1);
            confronta();
        }
        tr.rollback();
        return somme.join(QStringLiteral(" "));
    };
    // The floor and the set path alternated, each run rolled back; the old
    // aggregate after every run of the work, as information.
    QString insieme, primoInsieme;
    std::vector<double> aggregati;
    const banco::Banco::Esito esito = b.Figura(
        "bench_recalc", 1.5,
        "the warehouse's movements fetched once by one statement on a natural scan with the columns the batch reads, "
        "each article's sums, dates and opening taken and its movements put in date and id order by the reader and "
        "stepped through its weighted moving average and the period's average of loads, its last purchase price the "
        "newest purchase's own; the open orders summed by article, causal and no-e-commerce mark by one statement, the "
        "causals read once; then the rows the batch stores, every column it writes, by one prepared INSERT, one "
        "transaction (rows checked against the work's at the first run); beside it, as information "
        "(bench_recalc_aggregato), the old floor: one aggregate over the movements and one over the open orders by "
        "article and causal with no join, the greatest price standing for the prices, then as many rows stored",
        7, pavimentoScritture,
        [&] {
            double sec = 0;
            insieme = batch(warf::TRicalcoloProgMag::Percorso::Insieme, "set path", 0, sec);
            return 1000 * sec;
        },
        // Every run stores a row per article, and the same rows as the
        // first run.
        [&]() -> QString {
            if (insieme.section(QLatin1Char(' '), 0, 0).toInt() != articoli)
                return QStringLiteral("%1 rows stored for %2 articles").arg(insieme.section(QLatin1Char(' '), 0, 0)).arg(articoli);
            if (primoInsieme.isEmpty()) primoInsieme = insieme;
            return insieme == primoInsieme ? QString()
                                           : QStringLiteral("rows unlike the first run's: %1 / %2").arg(insieme, primoInsieme);
        },
        true,
        [&](const std::function<void()>&, bool contata) {
            const double ms = aggregatoScritture();
            if (contata) aggregati.push_back(ms);
        });
    b.Informazione("bench_recalc_aggregato", esito.Lavoro, banco::Mediana(aggregati));
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The phases below are set beside the aggregate alone, its median of
    // three, as before the floor stored the rows.
    std::vector<double> pavimenti;
    for (int i = 0; i < 3; ++i) pavimenti.push_back(pavimento());
    const double floor = mediana(pavimenti);
    std::fprintf(stderr, "peak memory after the set path: %.1f MiB\n", piccoMemoria());

    // The set path once more by phase: its reads and computation until the
    // first row is stored, then the rows stored (the bar's steps tell them
    // apart: one per article).
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaApertura(1, 1, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        QStringList codici, estensioni;
        for (int a = 0; a < articoli; ++a) {
            codici << QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'));
            estensioni << QString();
        }
        qint64 primo = -1;
        warf::TRicalcoloProgMag::Lotto lotto;
        lotto.passo = 1;
        lotto.avanza = [&](qsizetype fatti, qsizetype) {
            if (fatti == 1 && primo < 0) primo = t.elapsed();
            return true;
        };
        t.restart();
        motore.CalcolaArticoli(codici, estensioni, lotto, warf::TRicalcoloProgMag::Percorso::Insieme);
        const double tutto = double(t.elapsed()) / 1000.0;
        tr.rollback();
        const double pav = mediana(pavimenti);
        std::fprintf(stderr, "set path by phase: reads and computation %.3f s (%.2f times the median floor), rows stored "
                    "%.3f s (%.2f)\n",
                    double(primo) / 1000.0, double(primo) / 1000.0 / pav, tutto - double(primo) / 1000.0,
                    (tutto - double(primo) / 1000.0) / pav);
    }

    // The set path's two reads alone, each fetched to its end in a
    // transaction of its own, with the median of three runs beside the
    // median floor: what the writes and the computation add is the rest.
    {
        const warf::ricalcolo::Istruzioni istruzioni(warf::ricalcolo::Politica::Motore(),
                                                     warf::ricalcolo::Impostazioni::Leggi(*ctx));
        warf::ricalcolo::Periodo periodo;
        periodo.magazzino = 1;
        periodo.idApertura = 1;
        periodo.inizio = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        periodo.fine = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        auto lettura = [&](const QString& sql, bool decodifica) {
            std::vector<double> v;
            qint64 righe = 0;
            for (int giro = 0; giro < 3; ++giro) {
                plat::Transaction tr(&ctx->IBDatabase1);
                tr.start();
                plat::Statement st(&ctx->IBDatabase1, &tr);
                st.setSql(sql);
                st.prepare();
                istruzioni.Lega(st, periodo, QString(), QString());
                st.decodeRows = decodifica;
                t.restart();
                righe = 0;
                for (st.execQuery(); !st.eof(); st.next()) ++righe;
                v.push_back(double(t.elapsed()) / 1000.0);
                st.close();
                tr.commit();
            }
            return std::pair{mediana(v), righe};
        };
        const double pav = mediana(pavimenti);
        const auto [mov, righeMov] = lettura(istruzioni.ScansioneMagazzino(), false);
        std::fprintf(stderr, "the warehouse's movement scan alone: %.3f s (%lld rows, %.2f times the median floor)\n", mov,
                    righeMov, pav > 0 ? mov / pav : 0.0);
        const auto [ord, righeOrd] = lettura(istruzioni.OrdiniMagazzino(), false);
        std::fprintf(stderr, "the warehouse's open orders alone: %.3f s (%lld rows, %.2f times the median floor)\n", ord,
                    righeOrd, pav > 0 ? ord / pav : 0.0);
    }

    // The store alone: one prepared UPDATE OR INSERT per article, as the set
    // path writes its rows (texts, NULLs, dates, integers and doubles), in a
    // transaction rolled back; beside the median floor.
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(warf::TRicalcoloProgMag::IstruzioneMemorizza());
        s.prepare();
        const QStringList quantita{"QP", "QA", "QV", "QAC", "QAS", "QPC", "QPS", "QD", "UPA", "OCLI", "OFOR",
                                   "PM", "PMP", "NECLI", "NEFOR"};
        t.restart();
        for (int a = 0; a < articoli; ++a) {
            s.setParam(QStringLiteral("ID"), 900000000 + a);
            s.setParam(QStringLiteral("MAG"), 1);
            s.setParam(QStringLiteral("IDAP"), 1);
            s.setParam(QStringLiteral("COD"), QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0')));
            s.setParam(QStringLiteral("EST"), QVariant());
            for (int q = 0; q < quantita.size(); ++q) s.setParam(quantita[q], a * 0.5 + q);
            s.setParam(QStringLiteral("UDA"), a % 3 ? QVariant(QDate(2024, 1, 1).addDays(a % 300)) : QVariant());
            s.setParam(QStringLiteral("UDV"), QDate(2024, 2, 1).addDays(a % 200));
            s.setParam(QStringLiteral("NEG"), a % 2);
            s.setParam(QStringLiteral("UBI"), a % 5 ? QVariant() : QVariant(QStringLiteral("SCAFFALE %1").arg(a % 97)));
            s.execute();
        }
        const double store = double(t.elapsed()) / 1000.0;
        tr.rollback();
        const double pav = mediana(pavimenti);
        std::fprintf(stderr, "store alone, %d rows by one prepared statement: %.3f s (%.3f ms per row, %.2f times the median "
                    "floor)\n",
                    articoli, store, store * 1000.0 / articoli, pav > 0 ? store / pav : 0.0);
    }
    double sec = 0;
    const QString perArticolo = batch(warf::TRicalcoloProgMag::Percorso::PerArticolo, "article by article", floor, sec);
    std::fprintf(stderr, "stored rows of the two paths: %s (%s)\n", insieme == perArticolo ? "the same" : "DIFFERENT",
                qPrintable(insieme == perArticolo ? insieme : insieme + QStringLiteral(" / ") + perArticolo));
    if (insieme != perArticolo) b.Fallito("bench_recalc", QStringLiteral("the set path and the per-article path differ"));

    // The text path: 100 articles, one call each.
    {
        warf::TDataModuleWarf dm(slot);
        const int n = std::min(100, articoli);
        t.restart();
        QString msg;
        int falliti = 0;
        for (int a = 0; a < n; ++a)
            if (!dm.RicalcoloProgMag("1", "1", "", "31/12/2024", QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0')),
                                     "", msg))
                ++falliti;
        const double sec = double(t.elapsed()) / 1000.0;
        std::fprintf(stderr, "text path, %d articles: %.3f s (%.3f ms per article, %d failed)\n", n, sec, sec * 1000.0 / n,
                    falliti);
    }
    std::fprintf(stderr, "peak memory of the process: %.1f MiB\n", piccoMemoria());
    delete *slot;
    delete slot;
    return 0;
}
