// The forced first opening on a generated archive: by default a warehouse
// without history of 100,000 articles with 10 stock movements each
// (1,000,000): an opening movement on 01/07/2021, then loads and sales
// every five weeks. Alternates the floor (the opening's rows written by one
// INSERT ... SELECT of the same movements summed by article with no join)
// with the forced opening of 01/07/2021 through its window, undone after
// each run.
//
// Usage: bench_prog_da_ape [articles] (default 100000).
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_prog_da_ape");
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // The opening movement, loads and sales every five weeks, and the
    // article's row of opening 0 (the warehouse has no opening).
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2021-07-01"), false, false}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    plat::Database& db = contesto.ctx->IBDatabase1;
    // The rows of opening 0 as a recalculation of the warehouse leaves
    // them, born whole (archivio_magazzino::RiscriviRigheIntere): each
    // undo writes them back so, as they were before the first run.
    bool ricalcolate = false;
    const archivio_magazzino::RigheIntere iniziali = archivio_magazzino::RicalcolaIntere(contesto.ctx, 0, QDate(), ricalcolate);
    if (!ricalcolate) b.Fallito(QStringLiteral("the rows of opening 0 were not recalculated and written whole before the runs"));
    // Before every run of either side, outside the time: the versions the
    // last run's undo left collected and the pages the collection changed
    // written, to the end (banco::Riposo), so that every run
    // starts from the same archive.
    b.PrimaDiOgniCorsa([&] {
        if (contesto.ctx->IBTransaction1.inTransaction()) {
            if (banco::Risorse::Attive()) banco::Banco::Dettaglio("the context's transaction was open: committed");
            contesto.ctx->IBTransaction1.commit();
        }
        banco::Riposo(db, {"PROGMAG", "APERTUREMAG"});
    });
    // With WARF_BENCH_RISORSE, what each run of either side did with row
    // versions, and with WARF_BENCH_OGNI_CORSA its pages, read outside its
    // time.
    banco::VersioniCorsa versioni(db);
    // The floor: the opening's rows the work writes (one per article) by
    // one INSERT ... SELECT of the aggregate by article with no join
    // (archivio_magazzino::SommeSenzaGiunzione: the causals read once, the
    // movements read once), under an opening of their own, committed;
    // taken away outside the time. At the first run, the rows written are
    // checked against the warehouse benches' floor read.
    bool controllato = false;
    const auto pavimento = [&] {
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "floor");
        plat::Transaction tr(&db);
        tr.start();
        t.restart();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral(
                      "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA, QUANTITAPRESENTE, QACQUISTATA, "
                      "ULTIMADATAACQUISTO) SELECT GEN_ID(IDPROGMAGCOUNTER, 1), 1, 9, COD, DATE '2021-07-01', Q, A, D FROM (%1)")
                      .arg(archivio_magazzino::SommeSenzaGiunzione(tr)));
        if (!controllato) std::fprintf(stderr, "floor's plan: %s\n", qPrintable(st.plan().simplified()));
        double secondi = double(t.elapsed()) / 1000.0;
        st.prepare();
        t.restart();
        st.execute();
        tr.commit();
        secondi += double(t.elapsed()) / 1000.0;
        pagine.Fine();
        versioni.Fine("floor");
        if (!std::exchange(controllato, true)) {
            // The rows written, against the same figures read by the
            // warehouse benches' floor.
            plat::Transaction lt(&db);
            lt.start();
            std::vector<archivio_magazzino::RigaPavimento> attese = archivio_magazzino::leggiPavimento(lt);
            plat::Statement s(&db, &lt);
            s.setSql(QStringLiteral("SELECT CODICE, QUANTITAPRESENTE, QACQUISTATA, ULTIMADATAACQUISTO FROM PROGMAG WHERE "
                                    "IDAPERTURA = 9 ORDER BY CODICE"));
            std::sort(attese.begin(), attese.end(), [](const auto& a, const auto& b) { return a.Codice < b.Codice; });
            size_t i = 0;
            bool uguali = true;
            for (s.execQuery(); !s.eof(); s.next(), ++i)
                uguali = uguali && i < attese.size() && s.field(0).asString().toUtf8() == attese[i].Codice &&
                         s.field(1).asFloat() == attese[i].Presente && s.field(2).asFloat() == attese[i].Acquistata &&
                         s.field(3).asDate() == attese[i].Data;
            s.close();
            lt.commit();
            if (!uguali || i != attese.size())
                b.Fallito("bench_prog_da_ape", QStringLiteral("the floor wrote other rows than the figures by article"));
        }
        archivio_magazzino::esegui(db, "DELETE FROM PROGMAG WHERE IDAPERTURA = 9");
        return 1000 * secondi;
    };

    b.Risposta(QStringLiteral("Forzare la creazione della prima apertura?"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    size_t primo = 0;
    const auto forza = [&] {
        primo = b.Messaggi().shown().size();
        warf::TProgDaApeForm f(modulo);
        f.EditDataApertura->setText(QStringLiteral("01/07/2021"));
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "work");
        t.restart();
        f.ButtonForzaAperturaClick();
        const double ms = banco::Millisecondi(t);
        pagine.Fine();
        versioni.Fine("work");
        return ms;
    };
    // After its check each opening is taken away again: the history emptied
    // and the articles' rows of opening 0 written back as the archive had
    // them before the first run, whole, their versions collected.
    const auto verifica = [&]() -> QString {
        const int aperte = archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 "
                                                          "AND DATAAPERTURA = '2021-07-01'")
                               .toInt();
        bool completata = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            completata = completata || b.Messaggi().shown()[i].text.contains(QLatin1String("Elaborazione completata"));
        archivio_magazzino::esegui(db, "DELETE FROM APERTUREMAG WHERE MAGAZZINO = 1");
        if (!archivio_magazzino::RiscriviRigheIntere(db, iniziali))
            return QStringLiteral("the rows of opening 0 were not all written back");
        if (!completata) return QStringLiteral("the forced opening did not complete");
        return aperte == articoli ? QString() : QStringLiteral("%1 rows in the opening of %2 articles").arg(aperte).arg(articoli);
    };
    b.Figura("bench_prog_da_ape", 3,
             "the opening's rows, one per article, by one INSERT ... SELECT of the warehouse's movements summed by "
             "article with no join (the causals read once), one transaction",
             avvio.volte, pavimento, forza,
             verifica);
    return 0;
}
