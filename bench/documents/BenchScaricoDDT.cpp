// The stock unload of a large transport note: a note of 500 rows over 500
// articles unloaded by the processing module (movements written, rows
// linked, progressives recalculated, header marked, one commit), beside a
// plain INSERT of the same 500 movement rows in one transaction in the same
// run (the floor). The unload is cancelled between runs.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_scarico_ddt [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/documents/MisureDocumenti.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;

// The runner's phases of each measured run, their medians printed.
struct FasiMisurate {
    std::vector<double> avvio, lettura, lavoro, ricalcolo, conferma;
    void aggiungi()
    {
        const auto& f = warf::TElaborazioneBatch::UltimeFasi();
        avvio.push_back(f.avvio);
        lettura.push_back(std::max(0.0, f.lettura));
        lavoro.push_back(f.lavoro);
        ricalcolo.push_back(f.ricalcolo);
        conferma.push_back(f.conferma);
    }
    static double mediana(std::vector<double> v)
    {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void stampa() const
    {
        std::printf("  phases: opening %.1f ms, reads %.1f ms, writes %.1f ms, recalculation %.1f ms, commit %.1f ms\n",
                    mediana(avvio), mediana(lettura), mediana(lavoro), mediana(ricalcolo), mediana(conferma));
    }
};

struct Archivio : testing_support::ArchivioMovimenti {
    void TestBody() override {}
    using ArchivioMovimenti::SetUp;
    using ArchivioMovimenti::TearDown;
    using ArchivioMovimenti::elab;
    using ArchivioMovimenti::nota;
    using ArchivioMovimenti::sql;
    using ArchivioMovimenti::val;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                         "'B' || :I, 'Articolo ' || :I, 'PZ', 22); I = I + 1; END END")
              .arg(righe));
    const qint64 id = a.nota(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%2, :I, 'B' || :I, 'Riga ' || :I, 2, 10.5, "
                         "10, 18.9, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    warf::TDataModuleVelmoElab& elab = a.elab();
    warf::TTabXForm& ctx = *elab.Contesto();
    plat::ScriptedMessages messaggi;

    // The floor: the same movement rows, one prepared INSERT, one commit.
    const double pavimento = mediana(volte, [&] {
        return misure_documenti::InserimentoPreparato(
            ctx.IBDatabase1,
            QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, "
                           "RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, DATAREGISTRAZIONE) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'VEN', '2024-07-01', 'DDT 1', -1, 'DDT1', :N, '1000', "
                           ":C, 2, 9.45, CURRENT_DATE)"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM MOVMAG WHERE RIFIDDOC = -1")); });
    });

    FasiMisurate fasi;
    const double scarico = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        const bool ok = elab.ScaricaArticoliDDTC(QString::number(id));
        const double ms = millisecondi(t);
        fasi.aggiungi();
        if (!ok || !elab.AnnullaScaricaArticoliDDTC(QString::number(id))) {
            std::fprintf(stderr, "unload failed: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
            std::exit(1);
        }
        return ms;
    });
    elab.ScaricaArticoliDDTC(QString::number(id));
    const QString mossi = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(id));
    const QString progressivi = a.val(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 12"));

    std::printf("rows %d, runs %d (medians)\n", righe, volte);
    std::printf("plain INSERT of the movement rows, one transaction: %8.1f ms\n", pavimento);
    std::printf("unload of the note (ScaricaArticoliDDTC):           %8.1f ms  (%.2f x the floor)\n", scarico,
                scarico / pavimento);
    fasi.stampa();
    std::printf("movements written %s, progressive rows %s\n", qPrintable(mossi), qPrintable(progressivi));
    std::printf("RATIO bench_scarico_ddt %.2f goal 2\n", scarico / pavimento);
    a.TearDown();
    return 0;
}
