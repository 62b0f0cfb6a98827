// The rows page of a large sales invoice: an invoice of 500 rows opened
// from "Testo" to its painted rows grid in the invoice window, beside a
// plain fetch of the same rows in the same run (INFO: the page needs more
// than its rows), and beside the least the page needs (_nuda, the goal):
// the same fetch, the engine's statement of the invoice's lock and one
// paint of the page's grid, made and shown before, right after the fetch
// (the same grid built bare checks its outline, bench/FinestraNuda.h); and the store
// of those rows (every row deleted and inserted again, the stamp duty and
// the header's totals, in one transaction), beside another invoice's rows
// deleted and written again by one prepared INSERT with its total, in one
// transaction. Both with the rows shown as stored and shown VAT-inclusive
// at their rate.
//
// Usage: bench_testo_fatture [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/Banco.h"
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

// The floors of a figure: the rows' read and the rows' store.
struct Pavimenti {
    std::function<double()> lettura, scrittura;
    int righe = 0;
};

// The opening and the store in a window made for the setting as it stands,
// as the figures `nome` and `nome`_memorizza.
Misure misura(banco::Banco& b, const char* nome, const char* nomeMemorizza, const Pavimenti& p, QApplication& app,
              warf::TTabXForm** slot, qint64 id, int volte, const char* modo)
{
    Misure m;
    warf::TFattureForm f(nullptr, slot, false);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    if (!f.Posiziona(id)) b.Fallito(nome, QStringLiteral("the invoice is not in the list"));
    QWidget* viewport = f.GridTesto->viewport();
    int caricate = 0;
    // The least the page needs: the same fetch, the lock's own statement and
    // one paint of the page's grid right after the fetch. The rows page is
    // made and shown by the warm-up, and an opening shows it again with
    // its rows: what the page paints is its grid again, never a first show
    // (PitturaDopoLettura::LetturaEPagina). The same grid built bare, after
    // each opening, checks the page's outline and cells (bench/FinestraNuda.h).
    banco::Sagoma griglia;
    banco::CopiaAlternata copia(griglia, banco::Limite::DallaMostra);
    PitturaDopoLettura pitture;
    auto pavimento = [&] { return pitture.LetturaEPagina(b, nome, f, p.righe, p.lettura); };
    // Three times the runs: each side starts a transaction inside its time,
    // whose wait for the disk on a busy machine falls on either side by
    // chance (a start of 3 ms against 0.2 quiet), and seven pairs of sides
    // of 5 ms left the figure to it (0.72 at load 18).
    const banco::Banco::Esito apertura = b.Misure(nome, "the invoice's rows fetched by one plain statement (INFO)", 3 * volte, pavimento,
                          [&] {
                              QElapsedTimer t;
                              t.start();
                              PrimoDisegno disegno(viewport, t);
                              BANCO_CONTA_INIZIO();
                              f.VaiAlTesto();
                              viewport->repaint();
                              BANCO_CONTA_FINE("-lavoro");
                              const double ms = disegno.ms_ >= 0 ? disegno.ms_ : millisecondi(t);
                              caricate = f.FrameFattureTestoEdit1->Righe().recordCount();
                              griglia = SagomaGriglia(*f.GridTesto);
                              f.ChiudiRighe();
                              return ms;
                          },
                          [&]() -> QString {
                              return caricate == p.righe ? QString()
                                                         : QStringLiteral("%1 rows shown of %2").arg(caricate).arg(p.righe);
                          },
                          true, copia.Seguito());
    m.apertura = apertura.Lavoro;
    b.Informazione(nome, apertura);
    // The page starts a transaction inside its time: the bound's fetch is
    // timed from just before its own start.
    RapportoRigheNude(b, nome, griglia, copia.Tempo(), apertura.Pavimento, IstruzioneBlocco(f, id, volte),
                      apertura.Lavoro, 3, pitture.Mediana(), apertura.PavimentoConAvvio, &apertura,
                      pitture.Contate.Valori());
    // Where the opening goes: the list reopened, the lock, the rows read
    // into the frame (header, rows, totals), the rows alone in the core,
    // one paint of the grid.
    const QString sid = QString::number(id);
    warf::TFrameFattureTestoEdit& frame = *f.FrameFattureTestoEdit1;
    FasiApertura(f, id, volte, modo, [&] { frame.CaricaTesto(sid); });
    f.ChiudiRighe();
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
    std::fprintf(stderr, "  %s: righe nel riquadro %.2f ms (nel nucleo %.2f ms); totali riletti dall'archivio %.2f ms, "
                 "che l'apertura non fa (li somma dalle righe lette)\n", modo, riquadro, nucleo, totali);
    m.blocco = blocco;
    m.riquadro = riquadro;
    f.VaiAlTesto();
    // With WARF_BENCH_SCHERMATE naming a folder, the rows page as an opening
    // leaves it.
    SalvaSchermata(f, qPrintable(QStringLiteral("bench_testo_fatture_%1").arg(QLatin1String(modo))));
    std::fprintf(stderr, "  %s: righe mostrate %s, imponibile %.2f, totale ivato %.2f, totale documento %.2f\n", modo,
                 qPrintable(ImprontaGriglia(*f.GridTesto->model())), frame.Testo()->TotaleImponibile,
                 frame.Testo()->Totali.Totali.TotaleIvato, frame.Testo()->Totali.Totali.TotaleDocumento);
    // The store of the rows (the rows, stamp and totals written in one
    // transaction, the totals shown again), with the window's lock dropped
    // first as the command does.
    f.Transazione2.restart();
    bool memorizzate = false;
    m.memorizzazione =
        b.Figura(nomeMemorizza, 3,
                 "an invoice's rows deleted and written again by one prepared INSERT and its header's totals, one "
                 "transaction",
                 volte, p.scrittura,
                 [&] {
                     return banco::Cronometra([&] {
                         memorizzate = frame.Memorizza(sid);
                     });
                 },
                 [&]() -> QString {
                     return memorizzate && frame.Righe().recordCount() == p.righe ? QString()
                                                                                 : QStringLiteral("the rows were not stored");
                 })
            .Lavoro;
    // The whole command: the store, the list reloaded, the lock taken again.
    const double comando = mediana(volte, [&] {
        f.Stato.RigheModificate = true;
        QElapsedTimer t;
        t.start();
        f.MemorizzaRigheClick();
        const double ms = millisecondi(t);
        if (f.Stato.RigheModificate) b.Fallito(nomeMemorizza, QStringLiteral("the store command did not complete"));
        return ms;
    });
    std::fprintf(stderr, "  %s: comando Memorizza (con lista riaperta e nuovo blocco) %.2f ms\n", modo, comando);
    m.memorizzate = frame.Righe().recordCount();
    f.ChiudiRighe();
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_testo_fatture");
    plat::setLibraryFormats();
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
    const QString selezione = QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :ID ORDER BY NRIGA");
    // The store's floor works on another invoice holding as many rows.
    const qint64 altra = a.testataFattura(false, QStringLiteral("0002"));
    a.sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, PREZZOUNITARIO, "
                         "SCONTO, IMPORTO, CODIVA, NOTE) SELECT %1, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                         "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE FROM RIGHE WHERE CODICEFATTURA = %2")
              .arg(altra)
              .arg(id));
    Pavimenti p;
    p.righe = righe;
    p.lettura = [&] {
        double conAvvio = -1;
        BANCO_CONTA_INIZIO();
        const double ms = PavimentoLettura(db, selezione, id, 1, nullptr, &conAvvio);
        BANCO_CONTA_FINE("-lettura");
        banco::Banco::LetturaConAvvio(conAvvio);
        return ms;
    };
    p.scrittura = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM RIGHE WHERE CODICEFATTURA = :ID"));
        st.setParam(QStringLiteral("ID"), altra);
        st.execQuery();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                                 "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (:ID, :N, 'ART1', :D, 'PZ', 2, 10.5, "
                                 "10, 18.9, :IVA, 'Nota della riga')"));
        st.prepare();
        for (int n = 1; n <= righe; ++n) {
            st.setParam(QStringLiteral("ID"), altra);
            st.setParam(QStringLiteral("N"), n);
            st.setParam(QStringLiteral("D"), QStringLiteral("Riga numero %1").arg(n));
            st.setParam(QStringLiteral("IVA"), n % 2 == 0 ? 22 : 4);
            st.execQuery();
            st.close();
        }
        st.setSql(QStringLiteral("UPDATE FATTURE SET TOTALEDOCUMENTO = :T WHERE ID = :ID"));
        st.setParam(QStringLiteral("T"), 18.9 * righe);
        st.setParam(QStringLiteral("ID"), altra);
        st.execQuery();
        tr.commit();
        return millisecondi(t);
    };

    misura(b, "bench_testo_fatture", "bench_testo_fatture_memorizza", p, app, slot, id, volte, "importi memorizzati");
    a.impostazione(QStringLiteral("ImportiIvatiInTesto"), QStringLiteral("1"));
    (*slot)->IBTransaction1.restart();
    misura(b, "bench_testo_fatture_ivati", "bench_testo_fatture_ivati_memorizza", p, app, slot, id, volte, "importi ivati");
    a.TearDown();
    return 0;
}
