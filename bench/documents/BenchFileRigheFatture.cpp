// Invoice rows from a file and the article panel: importing a 500-line ";"
// rows file of known articles (each line a new row hooked with the band
// price) beside the floor: the 500 articles' columns a row takes read by
// their code and their band prices by the band procedure, each by one
// prepared statement in one transaction (INFO), and beside that floor with
// a bare form shown as many values a line (`_nuda`, the goal); then the
// information panel while the cursor moves over the 500 rows, whose reads
// must be no more than the timer's expiries (one each), or the bench fails.
//
// Usage: bench_file_righe_fatture [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/DigitazioneNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace misure_documenti;

namespace {

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_file_righe_fatture");
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 5);
    Archivio a;
    a.SetUp();
    // Customer 1000 on band 3: every article at its own net price, 5 % off;
    // stock and a sale of every article in warehouse 1, for the panel.
    a.sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNADATAULTIMAVEND) VALUES ('VZ', 'Vendita', 'C', '1')"));
    a.preparaFasce(righe, QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, "
                                         "ORDINICLI) VALUES (100000 + :I, 1, 0, 'B' || LPAD(:I, 3, '0'), :I, 1); "
                                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, "
                                         "QUANTITA, PREZZO, RIFDATADOC, RIFIDDOC) VALUES (100000 + :I, 1, 'VZ', "
                                         "'2024-06-01', '1000', 'B' || LPAD(:I, 3, '0'), 1, 12, '2024-06-01', :I);"));
    const qint64 id = a.testataFattura(false);

    const ModuloFasce modulo(a);

    // The rows file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("righe.csv"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= righe; ++i) f.write((CodiceFascia(i) + QStringLiteral(";;2;\r\n")).toUtf8());
    }

    warf::TStatoEditor stato;
    warf::TFrameFattureTestoEdit frame;
    const auto carica = modulo.apriRighe(frame, stato, id);
    frame.ScegliFileImportRighe = [&](const QString&, const QString&) { return file; };
    plat::MemTable& t = frame.Righe();
    // The values the editor's fields show per imported line, shown as many
    // in a bare form.
    int valori = 0, campi = 0;
    {
        carica();
        banco::CambiMostrati cambi(frame);
        frame.ButtonImportDaFileClick();
        campi = cambi.Campi();
        valori = (cambi.Pieni + righe / 2) / righe;
    }
    if (t.isEditing()) t.post();
    banco::FiguraDigitazioneNuda(
        b, "bench_file_righe_fatture", 3,
        "each article's columns a row takes read by its code and its band price at the file's quantity by the band "
        "procedure, each by one prepared statement, one transaction",
        "a new row a line and as many values shown", campi, frame.size(), righe, volte,
        [&] { return modulo.pavimento(righe, 2); },
        [&](banco::DigitazioneNuda& f) {
            const double ms = banco::RiempimentoNudo(f, righe, valori);
            b.Richiedi("bench_file_righe_fatture", f.Righe() == size_t(righe),
                       QStringLiteral("the bare form took %1 rows").arg(f.Righe()));
            return ms;
        },
        [&] {
            carica();
            QElapsedTimer c;
            c.start();
            frame.ButtonImportDaFileClick();
            return millisecondi(c);
        },
        [&]() -> QString {
            const int n = t.recordCount() + (t.state() == plat::Dataset::Insert ? 1 : 0);
            return n == righe ? QString() : QStringLiteral("%1 rows imported of %2").arg(n).arg(righe);
        });
    if (t.isEditing()) t.post();
    const int importate = t.recordCount();
    banco::Banco::Dettaglio("rows imported: %s", qPrintable(ImprontaRighe(t)));
    banco::Banco::Dettaglio("values shown per line: %d", valori);

    // The panel while the cursor runs over the rows, the events of each
    // step processed as a user's arrow key would let them through.
    auto scadenza = [&] {
        QElapsedTimer attesa;
        attesa.start();
        while (frame.TimerInfo->Attivo() && attesa.elapsed() < 5000)
            app.processEvents(QEventLoop::AllEvents, 20);
    };
    scadenza();
    const int letturePrima = frame.LettureInfo;
    int scadenze = 0;
    QElapsedTimer corsa;
    corsa.start();
    for (t.first(); !t.eof(); t.next()) {
        const bool attivo = frame.TimerInfo->Attivo();
        app.processEvents();
        if (attivo && !frame.TimerInfo->Attivo()) ++scadenze;
    }
    const double msCorsa = millisecondi(corsa);
    if (frame.TimerInfo->Attivo()) ++scadenze;
    scadenza();
    const int letture = frame.LettureInfo - letturePrima;
    // One refresh alone, for scale.
    const double msPannello = mediana(volte, [&] {
        QElapsedTimer p;
        p.start();
        frame.DecodificaInfo();
        return millisecondi(p);
    });

    // The panel reads once per expiry of its timer, never per row passed: a
    // run that read more fails the bench.
    b.Richiedi("bench_file_righe_fatture", letture <= std::max(1, scadenze),
               QStringLiteral("the panel read %1 times over %2 rows for %3 expiries of its timer")
                   .arg(letture)
                   .arg(importate)
                   .arg(scadenze));
    banco::Banco::Dettaglio("panel: %d rows passed in %.0f ms, %d timer expiries, %d reads (one read %.2f ms)", importate,
                            msCorsa, scadenze, letture, msPannello);
    a.TearDown();
    return 0;
}
