// The serial proposal of a transport-note row on an article with 5,000
// serial loads and 50,000 movements (each serial loaded once and unloaded
// nine times, partly after the note's date). Measures, in one run, the
// floor (one aggregate statement over those movements: the signed
// quantities per serial and day, every row fetched) and the time from
// creating the proposal window to its list painted; and, as for every
// window, RATIO bench_proponi_seriale_nuda against that floor plus the same
// widgets built bare (bench/FinestraNuda.h), goal 1.5.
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

    // Floor: one aggregate statement over the same movements.
    int righe = 0;
    auto misuraPavimentoFinestra = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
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
        tr.commit();
        return ms;
    };

    int listati = 0;
    bool dipinta = false;
    banco::Sagoma sagoma;   // the window as it shows the list, for its bare copy
    auto misuraLavoroFinestra = [&] {
        QElapsedTimer t;
        t.start();
        auto* f = new warf::TProponiSerialeForm(nullptr, dm, QStringLiteral("ART1"), nota, 3);
        PrimoDisegno disegno(f->GridStorico1->viewport(), t);
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        listati = f->TabStorico1.recordCount();
        dipinta = disegno.ms_ >= 0;
        sagoma = banco::CalcoFinestra(f);
        f->close();
        delete f;
        return disegno.ms_;
    };
    const banco::Banco::Esito figuraFinestra =
        b.Figura("bench_proponi_seriale", 3,
                 "one aggregate over the article's serial movements",
                 volte, misuraPavimentoFinestra, misuraLavoroFinestra, [&]() -> QString {
                     // Every load still holds a piece: each is proposed.
                     if (!dipinta) return QStringLiteral("the list was not painted within 30 s");
                     if (listati != seriali) return QStringLiteral("%1 loads listed of %2").arg(listati).arg(seriali);
                     return QString();
                 });
    // As every window: beside its floor, the same widgets built bare.
    banco::RapportoNuda(b, "bench_proponi_seriale", sagoma, figuraFinestra.Pavimento, figuraFinestra.Lavoro);
    const double finestra = figuraFinestra.Lavoro, floor = figuraFinestra.Pavimento;
    std::fprintf(stderr, "TProponiSerialeForm created to its painted list (%d loads listed): %.2f ms (%.2f x floor)\n", listati,
                finestra, finestra / floor);
    a.TearDown();
    return 0;
}
