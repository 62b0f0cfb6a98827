// The warehouse recalculation of the moved articles ("Ricalcola &Mag.") and
// a computed inventory at a date, on a generated archive: by default
// 100,000 articles of the register with 10 stock movements each
// (1,000,000) in one warehouse. Alternates each with the floor (the same
// movements fetched once by one statement, each article's moving averages
// stepped through its movements in date and id order, as the figures need
// (bench/magazzino: leggiOrdinati), and the
// rows the work stores): the recalculation once on rows that hold their
// figures already (it stores none) and once with every row of the period
// wrong (its floor then stores the same rows by one prepared statement):
// the rows written again whole before the runs, and before each run of
// either side moved by one with what the run before left and what the move
// leaves collected to the end, so that every run meets the same archive
// (checked before each run: the same figures, no row split over two pages,
// no version left).
// Beside each, as information, one aggregate over the same movements by
// article and causal (below what the averages need) in the floor's place.
// Prints the recalculation by phase (from the bar's steps: the read of the
// warehouse until the first row is stored, the rows stored, then the
// serials and the commit), and beside it the engine's own time for the same work: its one read of the warehouse, its
// figures with nothing stored, and the same rows stored by one prepared
// statement (rolled back). Checks that the stored rows are the engine's
// figures.
//
// Usage: bench_ricalcolo_inventari [articles] (default 100000).
#include <QElapsedTimer>
#include <QLabel>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "articles/data/SchemaArticoli.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/windows/InventariForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace {

// The engine's period of the recalculation: opening 1 of warehouse 1 up to
// today, as the window sets it.
void periodo(warf::TRicalcoloProgMag& motore)
{
    motore.ImpostaApertura(1, 1, QDateTime(QDate::currentDate(), QTime(0, 0)));
}

} // namespace

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_ricalcolo_inventari");
    const int articoli = avvio.articoli;
    banco::NomeConta = "bench_ricalcolo_inventari_scostati";

    testing_support::TestInstallation inst;
    // Per article: its register row, an opening movement, loads and sales
    // every five weeks, and its row of opening 1.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), true, true}, false,
                                       [](warf::Schema& s) {
                                           warf::DichiaraSchemaArticoli(s);
                                           warf::DichiaraSchemaInventario(s);
                                       });
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;
    warf::TTabXForm* ctx = contesto.ctx;

    QElapsedTimer t;
    auto pavimento = [&] { return archivio_magazzino::pavimento(contesto.ctx, t); };

    const auto pavimentoMs = [&] { return 1000 * pavimento(); };
    // A read of every progressive row after each run, so that the versions
    // the run left behind are collected apart.
    const auto raccogli = [&] {
        archivio_magazzino::valore(ctx->IBDatabase1, "SELECT COUNT(*), SUM(QUANTITAPRESENTE) FROM PROGMAG");
    };
    const auto completata = [&](size_t primo) {
        const auto& mostrati = b.Messaggi().shown();
        for (size_t i = primo; i < mostrati.size(); ++i)
            if (mostrati[i].text.contains(QLatin1String("Elaborazione completata"))) return true;
        return false;
    };
    b.Risposta(QStringLiteral("Avviare il ricalcolo?"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));

    qint64 primoScritto = -1, ultimoScritto = -1;
    size_t primoMessaggio = 0;
    const auto ricalcola = [&] {
        primoMessaggio = b.Messaggi().shown().size();
        primoScritto = ultimoScritto = -1;
        warf::TRicProgMagForm f(modulo);
        // The bar names an article from the first row stored on.
        f.OnAvanza = [&](warf::TElaborazioneFasi& e) {
            if (!e.Info().Label2->text().startsWith(QLatin1String("Articolo "))) return;
            ultimoScritto = t.elapsed();
            if (primoScritto < 0) primoScritto = ultimoScritto;
        };
        t.restart();
        f.ButtonRicalcolaMagClick();
        return banco::Millisecondi(t);
    };
    // The figures of a recalculated warehouse, known once the first
    // recalculation stored what it found wrong: every run leaves them (after
    // the runs that find every row of the period moved by one too).
    QString ricalcolate;
    const auto ricalcoloFatto = [&]() -> QString {
        raccogli();
        if (!completata(primoMessaggio)) return QStringLiteral("the recalculation did not complete");
        const QString ora = archivio_magazzino::ImprontaProgressivi(ctx->IBDatabase1);
        return ora == ricalcolate ? QString()
                                  : QStringLiteral("the progressive rows hold %1, a recalculated warehouse %2").arg(ora, ricalcolate);
    };
    // What a run writes, by the engine's own counts: the first run after
    // the archive's making stores the rows it finds wrong, the next one
    // finds none and must store none.
    auto scritte = [&] {
        const banco::Impronta prima = banco::LeggiImpronta(ctx->IBDatabase1);
        ricalcola();
        const banco::Impronta d = banco::Differenza(banco::LeggiImpronta(ctx->IBDatabase1), prima);
        raccogli();
        const auto p = d.Tabelle.find(QStringLiteral("PROGMAG"));
        return p == d.Tabelle.end() ? qint64(0) : p->second.Inserite + p->second.Aggiornate + p->second.Cancellate;
    };
    const qint64 primaVolta = scritte(), seconda = scritte();
    // The rows then written again whole, as a recalculation's stored rows
    // are born (archivio_magazzino::RiscriviRigheIntere): rows generated
    // bare and filled by the first recalculation are split over two pages,
    // and every later update of one writes its tail wherever a page has
    // room, farther apart at every run.
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    b.Richiedi("bench_ricalcolo_inventari",
               archivio_magazzino::RiscriviRigheIntere(ctx->IBDatabase1, archivio_magazzino::LeggiRigheIntere(ctx->IBDatabase1)),
               QStringLiteral("the progressive rows were not all written again whole"));
    ricalcolate = archivio_magazzino::ImprontaProgressivi(ctx->IBDatabase1);
    // The period's rows as a recalculation leaves them: what the floor of a
    // recalculation of rows all wrong writes again.
    const std::vector<archivio_magazzino::RigaProgressivo> ricalcolati =
        archivio_magazzino::LeggiProgressivi(ctx->IBDatabase1, 1);
    banco::Banco::Dettaglio("progressive rows written: %lld by the first recalculation of the archive, %lld by the next",
                            static_cast<long long>(primaVolta), static_cast<long long>(seconda));
    if (seconda != 0)
        b.Fallito("bench_ricalcolo_inventari",
                  QStringLiteral("a recalculation of a recalculated warehouse wrote %1 progressive rows").arg(seconda));
    // The moving averages need each article's movements one by one in date
    // order, which no aggregate by article and causal gives: the floor is
    // the movements fetched once in that order with each average's
    // arithmetic; the aggregate is timed beside it after every run of the
    // work, and said as information.
    std::vector<double> aggregati;
    const auto aggregatoDopo = [&](std::vector<double>& v, const std::function<double()>& misura) {
        return [&v, misura](const std::function<void()>&, bool contata) {
            const double ms = misura();
            if (contata) v.push_back(ms);
        };
    };
    const banco::Banco::Esito r1 =
        b.Figura("bench_ricalcolo_inventari", 2,
                 "the warehouse's movements fetched once by one statement on a natural scan, each article's sums taken "
                 "and its movements of the averages stepped through its moving average in date and id order (sorted "
                 "by the reader: cheaper than the engine's sort, both timed at the first run) (the rows hold their "
                 "figures already: the "
                 "recalculation stores none, counted by the engine); beside it, as information "
                 "(bench_ricalcolo_inventari_aggregato), one aggregate over the same movements by article and causal, "
                 "below what the averages need",
                 avvio.volte, [&] { return 1000 * archivio_magazzino::pavimentoOrdinato(ctx, t); }, ricalcola,
                 ricalcoloFatto, true, aggregatoDopo(aggregati, pavimentoMs));
    b.Informazione("bench_ricalcolo_inventari_aggregato", r1.Lavori, aggregati);
    // The same with every row of the period wrong: before each run of
    // either side (the aggregate's too), outside the time, each row's stock
    // is moved by one, what the run before left and what the move leaves
    // collected to the end, and the pages the collections changed written
    // (archivio_magazzino::SpostaGiacenze). The floor stores the very rows
    // the recalculation leaves, every value as it leaves it (rows of other
    // values are records of another size, written at another cost). Every
    // run must meet the archive the first met, or the bench fails: the same
    // rows wrong by the same amounts (their figures), none split over two
    // pages and no version of theirs left (what a read of every row meets
    // beside the rows' records). A row split over two pages has its tail
    // written again wherever a page has room at every update of it: rows
    // born bare and filled by the first recalculation were (69,228 of
    // 100,000), and each run wrote more pages than the one before.
    QString scostate;
    int mosse = 0;
    const auto scosta = [&] {
        QElapsedTimer u;
        u.start();
        archivio_magazzino::SpostaGiacenze(ctx, QStringLiteral("MAGAZZINO = 1 AND IDAPERTURA = 1"));
        const double ms = banco::Millisecondi(u);
        // The first read after the move: a version left is collected by the
        // read that meets it.
        const archivio_magazzino::Disposizione d = archivio_magazzino::LeggiDisposizione(ctx->IBDatabase1);
        const QString ora = archivio_magazzino::ImprontaProgressivi(ctx->IBDatabase1);
        if (mosse++ == 0) scostate = ora;
        if (banco::Banco::OgniCorsa())
            banco::Banco::Dettaglio("move %d: the rows moved by one in %.0f ms (the collections included); a read of every "
                                    "row met %lld rows split over two pages, %lld versions",
                                    mosse, ms, static_cast<long long>(d.Frammenti), static_cast<long long>(d.Versioni));
        if (ora != scostate)
            b.Fallito("bench_ricalcolo_inventari_scostati",
                      QStringLiteral("the rows moved by one before a run hold %1, before the first run %2").arg(ora, scostate));
        if (!(d == archivio_magazzino::Disposizione{}))
            b.Fallito("bench_ricalcolo_inventari_scostati",
                      QStringLiteral("the rows moved by one before a run are not as they were born: a read of every row met "
                                     "%1 rows split over two pages and %2 versions")
                          .arg(d.Frammenti)
                          .arg(d.Versioni));
    };
    qsizetype righeScostate = 0;
    banco::VersioniCorsa versioni(ctx->IBDatabase1);
    // The floor of rows all wrong: the read the result needs (the movements
    // in order, as above) or the aggregate (information), then the rows
    // stored, one transaction.
    const auto pavimentoScostati = [&](bool ordinato) {
        scosta();
        versioni.Inizio();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        banco::PagineCorsa pagine(ctx->IBDatabase1, ordinato ? "floor" : "aggregate");
        tr.start();
        BANCO_CONTA_INIZIO();
        BANCO_CONTA_INIZIO();
        double ms = 1000 * (ordinato ? archivio_magazzino::pavimentoOrdinato(tr, t) : archivio_magazzino::pavimento(tr, t));
        if (ordinato)
            BANCO_CONTA_FINE("-pavimento-ordinati");
        else
            BANCO_CONTA_FINE("-aggregato-lettura");
        BANCO_CONTA_INIZIO();
        ms += 1000 * archivio_magazzino::memorizzaRighe(tr, 1, ricalcolati);
        BANCO_CONTA_FINE(ordinato ? "-pavimento-righe" : "-aggregato-righe");
        righeScostate = qsizetype(ricalcolati.size());
        BANCO_CONTA_INIZIO();
        t.restart();
        tr.commit();
        ms += banco::Millisecondi(t);
        BANCO_CONTA_FINE(ordinato ? "-pavimento-commit" : "-aggregato-commit");
        BANCO_CONTA_FINE(ordinato ? "-pavimento" : "-aggregato");
        pagine.Fine();
        versioni.Fine(ordinato ? "floor" : "aggregate");
        return ms;
    };
    std::vector<double> aggregatiScostati;
    const banco::Banco::Esito r3 = b.Figura(
        "bench_ricalcolo_inventari_scostati", 2,
        "the warehouse's movements fetched once by one statement on a natural scan, each article's sums taken and its "
        "movements of the averages stepped through its moving average in date and id order (sorted by the reader), "
        "then every row of the period stored as the recalculation leaves "
        "it by one prepared UPDATE OR INSERT by its key, one transaction; beside it, as information "
        "(bench_ricalcolo_inventari_scostati_aggregato), one aggregate over the same movements by article and causal "
        "(below what the averages need) and the same rows stored",
        avvio.volte, [&] { return pavimentoScostati(true); },
        [&] {
            scosta();
            versioni.Inizio();
            banco::PagineCorsa pagine(ctx->IBDatabase1, "work");
            BANCO_CONTA_INIZIO();
            const double ms = ricalcola();
            BANCO_CONTA_FINE("-lavoro");
            pagine.Fine();
            versioni.Fine("work");
            return ms;
        },
        ricalcoloFatto, true, aggregatoDopo(aggregatiScostati, [&] { return pavimentoScostati(false); }));
    b.Informazione("bench_ricalcolo_inventari_scostati_aggregato", r3.Lavori, aggregatiScostati);
    banco::Banco::Dettaglio("rows of the period: %lld", static_cast<long long>(righeScostate));
    const double ricalcolo = r1.Lavoro / 1000.0;

    // The stored rows against the engine's figures for the same period,
    // handed back and not stored; then the engine's read alone and the
    // engine's whole set path alone.
    int diversi = 0, confrontati = 0;
    double letturaSola = 0, motoreSolo = 0;
    QStringList codici, estensioni;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        std::unordered_map<QString, std::pair<double, double>> memorizzati;
        {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql("SELECT CODICE, QUANTITAPRESENTE, PREZZOMEDIOPONDERATO FROM PROGMAG WHERE MAGAZZINO = 1 AND "
                      "IDAPERTURA = 1");
            for (st.execQuery(); !st.eof(); st.next())
                memorizzati[st.field(0).asString()] = {st.field(1).asFloat(), st.field(2).asFloat()};
            st.close();
        }
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        periodo(motore);
        warf::TRicalcoloProgMag::Passaggio passaggio(motore);
        warf::TRicalcoloProgMag::Articoli movimentati;
        movimentati.righe = false;
        const int p = passaggio.AggiungiPeriodo(motore.PeriodoImpostato(), movimentati);
        t.restart();
        passaggio.Leggi();
        letturaSola = double(t.elapsed()) / 1000.0;
        passaggio.Elenco(p, codici, estensioni);
        warf::TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = false;
        lotto.consegna = [&](qsizetype) {
            const auto it = memorizzati.find(motore.Codice());
            const auto& v = motore.Valori();
            ++confrontati;
            if (it == memorizzati.end() || std::fabs(it->second.first - v.QUANTITAPRESENTE) > 0.006 ||
                std::fabs(it->second.second - v.PREZZOMEDIOPONDERATO) > 0.006)
                ++diversi;
            return true;
        };
        passaggio.Calcola(p, lotto);
        tr.rollback();
    }
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        periodo(motore);
        warf::TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = false;
        t.restart();
        motore.CalcolaArticoli(codici, estensioni, lotto, warf::TRicalcoloProgMag::Percorso::Insieme);
        motoreSolo = double(t.elapsed()) / 1000.0;
        tr.rollback();
    }
    bool ok2 = false;
    const auto calcolaInventario = [&] {
        warf::TInventariForm f(modulo);
        t.restart();
        ok2 = f.Calcola(1, QDate(2025, 12, 31), QStringLiteral("31/12/2025"), nullptr);
        return banco::Millisecondi(t);
    };
    // Each inventory is deleted after its check, and its garbage collected.
    const auto eliminaInventario = [&](const char* data) {
        archivio_magazzino::esegui(ctx->IBDatabase1,
                                   QStringLiteral("DELETE FROM INVENTARI WHERE DATAINVENTARIO = '%1' AND MAGAZZINO = 1").arg(data));
        archivio_magazzino::esegui(
            ctx->IBDatabase1, QStringLiteral("DELETE FROM LISTAINVENTARI WHERE DATAINVENTARIO = '%1' AND MAGAZZINO = 1").arg(data));
        archivio_magazzino::valore(ctx->IBDatabase1, "SELECT COUNT(*) FROM INVENTARI");
    };
    const auto inventarioFatto = [&]() -> QString {
        const int righe = archivio_magazzino::valore(
                              ctx->IBDatabase1, "SELECT COUNT(*) FROM INVENTARI WHERE DATAINVENTARIO = '2025-12-31' AND MAGAZZINO = 1")
                              .toInt();
        eliminaInventario("2025-12-31");
        if (!ok2) return QStringLiteral("the computed inventory did not complete");
        return righe == articoli ? QString() : QStringLiteral("%1 inventory rows of %2 articles").arg(righe).arg(articoli);
    };
    // Its floor: the same aggregate written as the inventory's rows by one
    // INSERT ... SELECT, one commit.
    const auto pavimentoInventario = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql("INSERT INTO INVENTARI (DATAINVENTARIO, MAGAZZINO, ID, IDAPERTURA, CODICE, QUANTITAPRESENTE, QACQUISTATA, "
                  "ULTIMADATAVENDITA) SELECT DATE '2025-12-30', 1, ROW_NUMBER() OVER (ORDER BY M.CODICEARTICOLO), 1, "
                  "M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), SUM(M.QUANTITA * C.MOVIMENTAQACQUISTATA), "
                  "MAX(M.DATA) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 AND M.DATA <= "
                  "DATE '2025-12-31' GROUP BY M.CODICEARTICOLO");
        t.restart();
        st.execQuery();
        st.close();
        tr.commit();
        const double ms = banco::Millisecondi(t);
        eliminaInventario("2025-12-30");
        return ms;
    };
    const banco::Banco::Esito r2 = b.Figura(
        "bench_ricalcolo_inventari_inventario", 2,
        "the aggregate over the warehouse's movements by article written as the inventory's rows by one INSERT ... SELECT",
        avvio.volte, pavimentoInventario, calcolaInventario, inventarioFatto);
    const double inventario = r2.Lavoro / 1000.0;
    // The same rows stored by one prepared statement, the engine's own
    // writing, in a transaction rolled back, on the rows moved by one as
    // before a run of `_scostati`.
    scosta();
    double scritturaSola = 0;
    const qsizetype righeScritte = qsizetype(ricalcolati.size());
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        scritturaSola = archivio_magazzino::memorizzaRighe(tr, 1, ricalcolati);
        tr.rollback();
    }

    const double floor = r1.Pavimento / 1000.0;
    auto riga = [&](const char* nome, double sec) {
        std::fprintf(stderr, "%-58s %10.3f %10.2f\n", nome, sec, sec / floor);
    };
    std::fprintf(stderr, "%-58s %10s %10s\n", "", "seconds", "x floor");
    std::fprintf(stderr, "%-58s %10.3f %10s\n", "floor: the movements in order, averages computed", floor, "1.00");
    riga("(one aggregate over the movements, below the result)", banco::Mediana(aggregati) / 1000.0);
    riga("Ricalcola Mag. (moved articles)", ricalcolo);
    riga("Ricalcola Mag., every row of the period wrong", r3.Lavoro / 1000.0);
    riga("  its floor (the movements in order and the rows stored)", r3.Pavimento / 1000.0);
    riga("  (the aggregate and the rows stored, below the result)", banco::Mediana(aggregatiScostati) / 1000.0);
    if (primoScritto >= 0) {
        riga("  to the first row stored (the read of the warehouse, last run)", double(primoScritto) / 1000.0);
        riga("  the rows stored (last run)", double(ultimoScritto - primoScritto) / 1000.0);
    }
    riga("computed inventory at 31/12/2025", inventario);
    riga("(the engine's one read of the warehouse alone)", letturaSola);
    riga("(the engine's set path alone, nothing stored)", motoreSolo);
    std::fprintf(stderr, "%-58s %10.3f %10.2f   (%lld rows)\n", "(the same rows stored alone by one prepared statement)",
                scritturaSola, scritturaSola / floor, static_cast<long long>(righeScritte));
    std::fprintf(stderr, "stored rows against the engine's figures: %d of %d differ\n", diversi, confrontati);
    if (diversi > 0) b.Fallito(QStringLiteral("%1 stored rows differ from the engine's figures").arg(diversi));
    return 0;
}
