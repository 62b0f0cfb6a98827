// The serial proposal of a transport-note row on an article with 5,000
// serial loads and 50,000 movements (each serial loaded once and unloaded
// nine times, partly after the note's date). Measures, in one run, the
// time from creating the proposal window to its list painted beside its
// least reads: one statement, every row fetched, of every movement in the
// note's warehouse of the serials that have a candidate load (a load of the
// article from the start date to the note's date), under any article and
// on any date, with the candidate loads' own columns: the rows the
// proposal's groups and balances are made of (INFO
// bench_proponi_seriale_letture), and those reads plus the same widgets
// built bare (bench/FinestraNuda.h; their cells painted as the window's
// grids paint them), goal 1.5 (RATIO bench_proponi_seriale_letture_nuda).
// Beside it, for information, the earlier floor, one aggregate over the
// article's serial movements (INFO bench_proponi_seriale, and with the
// bare widgets bench_proponi_seriale_nuda): it leaves out the search of
// the candidate loads and the serials' movements under other articles,
// which the balances count, so it lies below what the result must read.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_proponi_seriale [serials] [runs] (default 5000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/seriali/ProponiSerialeForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;
using misure_documenti::PrimoDisegno;

struct Archivio : testing_support::ArchivioSerialiRighe {
    void TestBody() override {}
    using ArchivioSerialiRighe::SetUp;
    using ArchivioSerialiRighe::TearDown;
    using ArchivioSerialiRighe::modulo;
    using ArchivioSerialiRighe::nota;
    using ArchivioSerialiRighe::sql;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_proponi_seriale");
    plat::setLibraryFormats();
    const int seriali = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    Archivio a;
    a.SetUp();
    QElapsedTimer g;
    g.start();
    // Loads of 10 across 2024, then nine unloads of 1, every 20 days.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE S VARCHAR(20); "
                         "DECLARE D DATE; BEGIN WHILE (I <= %1) DO BEGIN "
                         "S = 'SP' || LPAD(:I, 8, '0'); D = DATE '2024-01-01' + MOD(:I, 360); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE, "
                         "NOMEOPERAZIONE, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, "
                         "'CAR', :D, 'ART1', 10, :S, 'Carico', 'DCAR1', :D, :I); K = 1; "
                         "WHILE (K <= 9) DO BEGIN "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SCA', :D + 20 * :K, 'ART1', 1, :S); K = K + 1; END "
                         "I = I + 1; END END")
              .arg(seriali));
    a.sql(QStringLiteral("SET STATISTICS INDEX MOVMAG_SERIALE"));
    a.sql(QStringLiteral("SET STATISTICS INDEX MOVMAG_MAGDATA"));
    a.sql(QStringLiteral("SET STATISTICS INDEX MOVMAG_ARTICOLO"));
    const qint64 nota = a.nota(false, QStringLiteral("1"), QDate(2025, 1, 1));
    std::fprintf(stderr, "archive: %d serial loads, %d movements, built in %.1f s\n", seriali, seriali * 10, g.elapsed() / 1000.0);

    warf::TDataModuleLert& dm = a.modulo();
    warf::TTabXForm* ctx = dm.Contesto();

    // The earlier floor: one aggregate over the article's movements.
    int righe = 0;
    // The window starts transactions inside its time: each floor also
    // tells its fetch timed from just before its transaction's start, the
    // _nuda bounds' (banco::Banco::LetturaConAvvio).
    auto misuraAggregato = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        QElapsedTimer avvio;
        avvio.start();
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        QElapsedTimer t;
        t.start();
        s.setSql(QStringLiteral("SELECT M.NUMEROSERIALE, M.DATA, CAST(SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE) AS "
                                "DECIMAL(15,2)) FROM MOVMAG M JOIN CAUMAG1 C ON M.CAUSALE = C.CODICE WHERE "
                                "M.MAGAZZINO = 1 AND M.CODICEARTICOLO = 'ART1' GROUP BY M.NUMEROSERIALE, M.DATA"));
        righe = 0;
        for (s.execQuery(); !s.eof(); s.next()) ++righe;
        s.close();
        const double ms = millisecondi(t);
        banco::Banco::LetturaConAvvio(millisecondi(avvio));
        tr.commit();
        return ms;
    };
    // The least reads of the result: the candidate loads' serials, then
    // every movement of those serials in the warehouse, the load columns
    // beside each, as one statement; in the search of the loads the causals
    // (a few rows) matched by hash rather than looked up by key for each
    // movement of the warehouse (the cheaper way there, not for the
    // serials' movements). Every row is fetched, none decoded.
    const QString candidato = QStringLiteral("C.MOVIMENTAQPRESENTE = 1 AND M.DATA >= DATE '2020-01-01' AND M.DATA <= "
                                             "DATE '2025-01-01' AND M.CODICEARTICOLO = 'ART1'");
    const QString letture =
        QStringLiteral("SELECT M.NUMEROSERIALE, M.DATA, M.QUANTITA * C.MOVIMENTAQPRESENTE, CASE WHEN ") + candidato +
        QStringLiteral(" THEN 1 ELSE 0 END, M.ID, M.CAUSALE, M.NOMEOPERAZIONE, M.RIFLINEADOC, M.RIFDATADOC, M.RIFNUMDOC, "
                       "M.QUANTITA FROM (SELECT DISTINCT A.NUMEROSERIALE FROM MOVMAG A JOIN CAUMAG1 B ON A.CAUSALE = "
                       "B.CODICE || '' WHERE A.MAGAZZINO = 1 AND A.DATA >= DATE '2020-01-01' AND A.DATA <= DATE "
                       "'2025-01-01' AND B.MOVIMENTAQPRESENTE = 1 AND A.CODICEARTICOLO = 'ART1') S JOIN MOVMAG M ON "
                       "M.NUMEROSERIALE = S.NUMEROSERIALE JOIN CAUMAG1 C ON M.CAUSALE = C.CODICE WHERE "
                       "M.MAGAZZINO = 1");
    int movimentiLetti = 0, carichiLetti = 0;
    auto misuraLetture = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        QElapsedTimer avvio;
        avvio.start();
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.decodeRows = false;
        QElapsedTimer t;
        t.start();
        s.setSql(letture);
        int n = 0, c = 0;
        for (s.execQuery(); !s.eof(); s.next()) {
            ++n;
            c += int(s.integerAt(3));
        }
        s.close();
        const double ms = millisecondi(t);
        banco::Banco::LetturaConAvvio(millisecondi(avvio));
        tr.commit();
        movimentiLetti = n;
        carichiLetti = c;
        return ms;
    };

    int listati = 0;
    bool dipinta = false;
    QString giacenze;   // a listed row whose balances are not those of the archive
    double preselezionati = 0;
    banco::Sagoma sagoma;   // the window as it shows the list, for its bare copy
    auto misuraLavoroFinestra = [&] {
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        auto* f = new warf::TProponiSerialeForm(nullptr, dm, QStringLiteral("ART1"), nota, 3);
        PrimoDisegno disegno(f->GridStorico1->viewport(), t);
        disegno.AlDisegno = [] { BANCO_CONTA_FINE("-lavoro"); };
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const double ms = disegno.ms_;
        listati = f->TabStorico1.recordCount();
        dipinta = disegno.ms_ >= 0;
        sagoma = banco::CalcoFinestra(f);
        // Each serial keeps one piece from its last unload on; on the
        // note's date it holds its load less the unloads up to then.
        giacenze.clear();
        auto& tab = f->TabStorico1;
        const int cSeriale = tab.fieldIndex(QStringLiteral("NUMEROSERIALE")), cData = tab.fieldIndex(QStringLiteral("DATA")),
                  cAllaData = tab.fieldIndex(QStringLiteral("GIACENZA_ALLA_DATA")),
                  cMin = tab.fieldIndex(QStringLiteral("GIACENZA_MIN_SUCC")),
                  cCorrente = tab.fieldIndex(QStringLiteral("GIACENZA_CORRENTE"));
        for (int r = 0; r < listati && giacenze.isEmpty(); ++r) {
            const QDate carico = tab.rowValue(r, cData).toDate();
            int scarichi = 0;
            for (int k = 1; k <= 9; ++k) scarichi += carico.addDays(20 * k) <= QDate(2025, 1, 1) ? 1 : 0;
            const double allaData = tab.rowValue(r, cAllaData).toDouble(), min = tab.rowValue(r, cMin).toDouble(),
                         corrente = tab.rowValue(r, cCorrente).toDouble();
            if (allaData != 10 - scarichi || min != 1 || corrente != 1)
                giacenze = QStringLiteral("%1 of %2: balances %3, %4, %5 where %6, 1, 1")
                               .arg(tab.rowValue(r, cSeriale).toString(), carico.toString(Qt::ISODate))
                               .arg(allaData)
                               .arg(min)
                               .arg(corrente)
                               .arg(10 - scarichi);
        }
        preselezionati = f->Selezione->QuantitaTotale();
        f->close();
        delete f;
        return ms;
    };
    auto verifica = [&]() -> QString {
        // Every load still holds a piece: each is proposed, with its
        // balances; the first cover the three pieces asked for.
        if (!dipinta) return QStringLiteral("the list was not painted within 30 s");
        if (listati != seriali) return QStringLiteral("%1 loads listed of %2").arg(listati).arg(seriali);
        if (!giacenze.isEmpty()) return giacenze;
        if (preselezionati < 3) return QStringLiteral("%1 pieces preselected of 3").arg(preselezionati);
        return QString();
    };
    const char* floorLetture = "one statement, every row fetched: each movement in the warehouse of the serials with a "
                               "candidate load, any article and date, with the load columns";
    // The same widgets built bare, after each opening (bench/FinestraNuda.h).
    // Both grids paint their cells by the module's cell painter: so does the
    // copy.
    auto pittore = [](QAbstractItemView* v) { return new warf::TDelegatoCelle(v); };
    banco::CopiaAlternata copia(sagoma);
    copia.Pittore = pittore;
    const banco::Banco::Esito figura = b.Misure("bench_proponi_seriale_letture", floorLetture, volte, misuraLetture,
                                                misuraLavoroFinestra, verifica, true, copia.Seguito());
    b.Richiedi("bench_proponi_seriale_letture", movimentiLetti == seriali * 10 && carichiLetti == seriali,
               QStringLiteral("the floor read %1 movements with %2 loads, not %3 with %4")
                   .arg(movimentiLetti)
                   .arg(carichiLetti)
                   .arg(seriali * 10)
                   .arg(seriali));
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement piano(&ctx->IBDatabase1, &tr);
        piano.setSql(letture);
        banco::Banco::Dettaglio("plan of the least reads: %s", qPrintable(piano.plan(false)));
        tr.commit();
    }
    b.Informazione("bench_proponi_seriale_letture", figura);
    banco::RapportoNuda(b, "bench_proponi_seriale_letture", copia.Tempo(), figura, 1.5, true);

    // The earlier floor, for information, its copy in its own runs.
    banco::CopiaAlternata copiaVecchia(sagoma);
    copiaVecchia.Pittore = pittore;
    const banco::Banco::Esito vecchia = b.Misure(
        "bench_proponi_seriale",
        "one aggregate over the article's serial movements (it leaves out the search of the candidate loads and the "
        "serials' movements under other articles)",
        volte, misuraAggregato, misuraLavoroFinestra, verifica, true, copiaVecchia.Seguito());
    b.Informazione("bench_proponi_seriale", vecchia);
    const double limite =
        banco::DettaglioCopiaNuda("bench_proponi_seriale", copiaVecchia.Tempo(), vecchia.Pavimento, vecchia.Lavoro,
                                  nullptr, vecchia.PavimentoConAvvio);
    if (limite > 0)
        b.Informazione("bench_proponi_seriale_nuda", vecchia.Lavori,
                       banco::LimitiPerCorsa(copiaVecchia.Tempo(), vecchia, true), limite);
    std::fprintf(stderr, "TProponiSerialeForm created to its painted list (%d loads listed): %.2f ms (%.2f x its least reads, "
                 "%.2f x the aggregate)\n",
                 listati, figura.Lavoro, figura.Lavoro / figura.Pavimento, vecchia.Lavoro / vecchia.Pavimento);

    a.TearDown();
    return 0;
}
