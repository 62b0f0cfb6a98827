// The rows page of a large sales invoice: an invoice of 500 rows opened
// from "Testo" to its painted rows grid in the invoice window, beside a
// plain fetch of the same rows in the same run (the floor), and the store
// of those rows (every row deleted and inserted again, the stamp duty and
// the header's totals, in one transaction), beside one prepared INSERT run
// for as many rows in one transaction (the floor of a write per row). Both
// with the rows shown as stored and shown VAT-inclusive at their rate.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_testo_fatture [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/documents/MisureDocumenti.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using namespace misure_documenti;

struct Misure {
    double apertura = 0, memorizzazione = 0, blocco = 0, riquadro = 0;
    int memorizzate = 0;
};

// The opening and the store in a window made for the setting as it stands.
Misure misura(QApplication& app, warf::TTabXForm** slot, qint64 id, int volte, const char* modo)
{
    Misure m;
    warf::TFattureForm f(nullptr, slot, false);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    if (!f.Posiziona(id)) {
        std::fprintf(stderr, "fattura non trovata\n");
        return m;
    }
    QWidget* viewport = f.GridTesto->viewport();
    m.apertura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        PrimoDisegno disegno(viewport, t);
        f.VaiAlTesto();
        viewport->repaint();
        const double ms = disegno.ms_ >= 0 ? disegno.ms_ : millisecondi(t);
        f.ChiudiRighe();
        return ms;
    });
    // Where the opening goes: the list reopened, the lock, the rows read
    // into the frame (header, rows, totals), the rows alone in the core,
    // one paint of the grid.
    const QString sid = QString::number(id);
    const double lista = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        f.AggiornaLista(sid);
        return millisecondi(t);
    });
    f.Stato.IdCorrente = sid;
    // The lock as an opening takes it: the previous one released before.
    const double blocco = mediana(volte, [&] {
        f.Transazione2.restart();
        QElapsedTimer t;
        t.start();
        f.Blocca();
        return millisecondi(t);
    });
    f.Transazione2.restart();
    warf::TFrameFattureTestoEdit& frame = *f.FrameFattureTestoEdit1;
    auto carica = [&](const std::function<void()>& passo) {
        return mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.Stato.CaricamentoRighe = true;
            passo();
            f.Stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
    };
    const double riquadro = carica([&] { frame.CaricaTesto(sid); });
    const double nucleo = carica([&] { frame.Testo()->Righe().Carica(sid); });
    const double totali = carica([&] { frame.Testo()->RicalcolaTotaleIvato(sid); });
    const double pittura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        viewport->repaint();
        return millisecondi(t);
    });
    std::printf("  %s: lista riaperta %.2f ms, blocco %.2f ms, righe nel riquadro %.2f ms (nel nucleo %.2f ms, totali "
                "riletti %.2f ms), una pittura %.2f ms\n",
                modo, lista, blocco, riquadro, nucleo, totali, pittura);
    m.blocco = blocco;
    m.riquadro = riquadro;
    f.VaiAlTesto();
    // The store of the rows (the rows, stamp and totals written in one
    // transaction, the totals shown again), with the window's lock dropped
    // first as the command does.
    f.Transazione2.restart();
    m.memorizzazione = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        if (!frame.Memorizza(sid)) std::fprintf(stderr, "memorizzazione non riuscita\n");
        return millisecondi(t);
    });
    // The whole command: the store, the list reloaded, the lock taken again.
    const double comando = mediana(volte, [&] {
        f.Stato.RigheModificate = true;
        QElapsedTimer t;
        t.start();
        f.MemorizzaRigheClick();
        const double ms = millisecondi(t);
        if (f.Stato.RigheModificate) std::fprintf(stderr, "memorizzazione non riuscita\n");
        return ms;
    });
    std::printf("  %s: comando Memorizza (con lista riaperta e nuovo blocco) %.2f ms\n", modo, comando);
    m.memorizzate = frame.Righe().recordCount();
    f.ChiudiRighe();
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    // No dialog waits for an answer; what was shown is printed at the end.
    plat::ScriptedMessages messaggi;
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 500, 7);
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    // The stamp step runs its sums: an exempt code with its minimum and value.
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (81, 0, 'Esente')"));
    a.impostazione(QStringLiteral("MinimoPerBollo"), QStringLiteral("77,47"));
    a.impostazione(QStringLiteral("ValBolli"), QStringLiteral("2,00"));
    a.impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                         "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'ART1', 'Riga numero ' || :I, "
                         "'PZ', 2, 10.5, 10, 18.9, IIF(MOD(:I, 2) = 0, 22, 4), 'Nota della riga'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    plat::Database& db = (*slot)->IBDatabase1;
    const double pavimentoLettura =
        PavimentoLettura(db, QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :ID ORDER BY NRIGA"), id, volte);
    // The same rows' columns through one prepared INSERT, on another invoice.
    const qint64 altra = a.testataFattura(false, QStringLiteral("0002"));
    const double pavimentoScrittura = mediana(volte, [&] {
        return InserimentoPreparato(
            db,
            QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                           "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (%1, :N, :C, 'Riga numero', 'PZ', 2, "
                           "10.5, 10, 18.9, 22, 'Nota della riga')")
                .arg(altra),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM RIGHE WHERE CODICEFATTURA = %1").arg(altra)); });
    });

    const Misure netti = misura(app, slot, id, volte, "importi memorizzati");
    a.impostazione(QStringLiteral("ImportiIvatiInTesto"), QStringLiteral("1"));
    (*slot)->IBTransaction1.restart();
    const Misure ivati = misura(app, slot, id, volte, "importi ivati");

    std::printf("Righe della fattura: %d (memorizzate %d, %d)\n", righe, netti.memorizzate, ivati.memorizzate);
    std::printf("Lettura: pavimento (SELECT delle righe letta fino all'ultima) %.2f ms; da \"Testo\" alle righe "
                "dipinte %.2f ms (%.2f volte), importi ivati %.2f ms (%.2f volte); limite 3\n",
                pavimentoLettura, netti.apertura, netti.apertura / pavimentoLettura, ivati.apertura,
                ivati.apertura / pavimentoLettura);
    std::printf("Righe nel riquadro: %.2f volte il pavimento, importi ivati %.2f volte; blocco del documento %.2f ms, "
                "%.2f ms (%.2f volte il pavimento)\n",
                netti.riquadro / pavimentoLettura, ivati.riquadro / pavimentoLettura, netti.blocco, ivati.blocco,
                netti.blocco / pavimentoLettura);
    std::printf("Memorizzazione: pavimento (INSERT preparata, una transazione) %.2f ms; righe, bollo e totali "
                "%.2f ms (%.2f volte), importi ivati %.2f ms (%.2f volte); limite 3\n",
                pavimentoScrittura, netti.memorizzazione, netti.memorizzazione / pavimentoScrittura,
                ivati.memorizzazione, ivati.memorizzazione / pavimentoScrittura);
    std::printf("RATIO bench_testo_fatture %.2f goal 3\n",
                std::max({netti.apertura / pavimentoLettura, ivati.apertura / pavimentoLettura,
                          netti.memorizzazione / pavimentoScrittura, ivati.memorizzazione / pavimentoScrittura}));
    for (const QString& m : messaggi.texts()) std::fprintf(stderr, "messaggio: %s\n", qPrintable(m));
    a.TearDown();
    return 0;
}
