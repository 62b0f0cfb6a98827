// Invoice rows from a file and the article panel: importing a 500-line ";"
// rows file of known articles (each line a new row hooked with the band
// price) beside the floor of the same 500 article decodings
// (DecodificaArticolo) and 500 band-procedure calls (PrezzoArticolo) alone;
// then the information panel while the cursor moves over the 500 rows: the
// reads it issued beside the rows passed and the timer expiries.
//
// Every time is the median of several runs (the machine may be busy).
//
// Usage: bench_file_righe_fatture [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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
    plat::ScriptedMessages messaggi;

    // The floor: the decodings and band calls alone.
    const double msPavimento = modulo.pavimento(righe, volte);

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
    carica();
    frame.ButtonImportDaFileClick();
    const double msImport = mediana(volte, [&] {
        carica();
        QElapsedTimer t;
        t.start();
        frame.ButtonImportDaFileClick();
        return millisecondi(t);
    });
    plat::MemTable& t = frame.Righe();
    if (t.isEditing()) t.post();
    const int importate = t.recordCount();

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

    std::printf("Righe importate: %d (ultima %s, prezzo %s), messaggi %d\n", importate,
                qPrintable(t.fieldByName(QStringLiteral("CODICEARTICOLO")).asString()),
                qPrintable(t.fieldByName(QStringLiteral("PREZZOUNITARIO")).asString()), int(messaggi.shown().size()));
    std::printf("Pavimento (%d DecodificaArticolo + %d PrezzoArticolo): %.2f ms; import di %d righe da file: %.2f ms "
                "(%.2f volte, limite 3)\n",
                righe, righe, msPavimento, righe, msImport, msImport / msPavimento);
    std::printf("Pannello informazioni: %d righe percorse in %.0f ms, %d scadenze del timer, %d letture "
                "(una lettura %.2f ms)\n",
                importate, msCorsa, scadenze, letture, msPannello);
    std::printf("RATIO bench_file_righe_fatture %.2f goal 3\n", msImport / msPavimento);
    std::printf("RATIO bench_file_righe_fatture_pannello %.2f goal 1 (letture per scadenza)\n",
                scadenze ? double(letture) / scadenze : double(letture));
    a.TearDown();
    return 0;
}
