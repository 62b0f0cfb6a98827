// The rows page of a large transport note: a note of 500 rows opened from
// "Testo" to its painted rows grid, beside a plain fetch of the same rows
// in the same run (the floor), and the store of those rows (every row
// deleted and inserted again in one transaction).
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_testo_ddt [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "bench/documents/MisureDocumenti.h"

namespace {

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    const qint64 id = a.nota(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'ART1', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, 'Nota della riga'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction tr(&db);
    tr.start();
    const double pavimento = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        q.fetchAll();
        const double ms = millisecondi(t);
        q.close();
        tr.commitRetaining();
        return ms;
    });

    double apertura = 0, memorizzazione = 0;
    {
        warf::TDDTForm f(nullptr, false, slot);
        f.resize(1200, 800);
        f.show();
        app.processEvents();
        if (!f.Posiziona(id)) {
            std::fprintf(stderr, "nota non trovata\n");
            return 1;
        }
        apertura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.VaiAlTesto();
            f.GridTesto->viewport()->repaint();
            const double ms = millisecondi(t);
            f.ChiudiRighe();
            return ms;
        });
        // Where the opening goes: the list reopened, the lock, the rows read.
        const double lista = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.AggiornaLista(QString::number(id));
            return millisecondi(t);
        });
        f.Stato.IdCorrente = QString::number(id);
        const double blocco = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.Blocca();
            return millisecondi(t);
        });
        const double soloBlocco = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            warf::BloccaDocumento(f.Transazione2, f.Descrittore, QString::number(id));
            return millisecondi(t);
        });
        std::printf("  di cui istruzioni di blocco %.2f ms\n", soloBlocco);
        const double lettura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.Stato.CaricamentoRighe = true;
            f.FrameDDTTestoEdit1->CaricaTesto(QString::number(id));
            f.Stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        const double nucleo = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.Stato.CaricamentoRighe = true;
            f.FrameDDTTestoEdit1->Righe()->Carica(QString::number(id));
            f.Stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        std::printf("  di cui nel nucleo delle righe %.2f ms\n", nucleo);
        std::printf("  lista riaperta %.2f ms, blocco %.2f ms, righe lette nel riquadro %.2f ms\n", lista, blocco, lettura);
        f.VaiAlTesto();
        f.GridTesto->viewport()->repaint();
        const double pittura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.GridTesto->viewport()->repaint();
            return millisecondi(t);
        });
        std::printf("  una pittura della griglia delle righe %.2f ms\n", pittura);
        memorizzazione = mediana(volte, [&] {
            f.Stato.RigheModificate = true;
            QElapsedTimer t;
            t.start();
            f.MemorizzaRigheClick();
            return millisecondi(t);
        });
        f.ChiudiRighe();
    }
    std::printf("Righe della nota: %d\n", righe);
    std::printf("Pavimento (SELECT delle righe letta fino all'ultima): %.2f ms\n", pavimento);
    std::printf("Da \"Testo\" alle righe dipinte: %.2f ms (%.1f volte il pavimento)\n", apertura, apertura / pavimento);
    std::printf("Memorizzazione di tutte le righe (una transazione): %.2f ms\n", memorizzazione);
    a.TearDown();
    return 0;
}
