// The rows page of a large transport note: a note of 500 rows opened from
// "Testo" to its painted rows grid, beside a plain fetch of the same rows
// in the same run (INFO: the page needs more than its rows), and beside
// the least the page needs (_nuda, the goal): the same fetch, the note's
// lock statement (the check that no one else writes the header or a row,
// as the editor's lock makes it, on a transaction like the lock's) and one
// paint of the page's grid, made and shown before, right after the fetch
// (the same grid built bare checks its outline, bench/FinestraNuda.h). Then the store of
// those rows (every row deleted and inserted again in one transaction)
// beside the same rows deleted and written again by one prepared INSERT.
//
// Usage: bench_testo_ddt [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "bench/documents/MisureDocumenti.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_testo_ddt");
    banco::NomeConta = "bench_testo_ddt";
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
    const QString selezione = QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA");
    // The store's floor works on another note of as many rows: the window
    // holds the lock of this one.
    const qint64 altra = NotaConRighe(a, righe, QStringLiteral("2"));
    double conAvvio = -1;   // the last run's fetch with its transaction's start
    auto pavimento = [&] {
        int lette = 0;
        const double ms = PavimentoLettura(db, selezione, id, 1, &lette, &conAvvio);
        b.Richiedi("bench_testo_ddt", lette == righe, QStringLiteral("the floor read %1 rows of the note's %2").arg(lette).arg(righe));
        return ms;
    };

    // The engine's own time for the lock the opening takes: the rollback of
    // the lock held before, the header's and the rows' statements.
    double motoreBlocco = 0;  // shown with the phases
    {
        warf::TDDTForm f(nullptr, false, slot);
        f.resize(1200, 800);
        f.show();
        app.processEvents();
        if (!f.Posiziona(id)) b.Fallito(QStringLiteral("the note is not in the list"));
        int caricate = 0;
        bool bloccata = false;
        // The least the page needs (_nuda): the same fetch, the note lock's
        // own statement (the check that no one else writes its header or a
        // row, as the editor's lock runs it, prepared once, on a transaction
        // like the lock's: IstruzioneBlocco) and one paint of the page's grid
        // right after the fetch. The rows page is made and shown by the
        // warm-up, and an opening shows it again with its rows: what the page
        // paints is its grid again, never a first show
        // (PitturaDopoLettura::LetturaEPagina). The same grid built bare,
        // after each opening, checks the page's outline and cells
        // (bench/FinestraNuda.h).
        banco::Sagoma finestra;
        banco::CopiaAlternata copiaGriglia(finestra, banco::Limite::DallaMostra);
        PitturaDopoLettura pitture;
        auto minimo = [&] {
            return pitture.LetturaEPagina(b, "bench_testo_ddt", f, righe, [&] {
                BANCO_CONTA_INIZIO();
                const double lettura = pavimento();
                BANCO_CONTA_FINE("-lettura");
                // The page starts a transaction inside its time: the bound's
                // fetch is timed from just before its own start.
                banco::Banco::LetturaConAvvio(conAvvio);
                return lettura;
            });
        };
        const banco::Banco::Esito e = b.Misure(
            "bench_testo_ddt", "the note's rows fetched by one plain statement (INFO)", volte, minimo,
            [&] {
                QElapsedTimer t;
                t.start();
                BANCO_CONTA_INIZIO();
                f.VaiAlTesto();
                f.GridTesto->viewport()->repaint();
                BANCO_CONTA_FINE("-lavoro");
                const double ms = millisecondi(t);
                caricate = f.FrameDDTTestoEdit1->Righe()->TableTesto.recordCount();
                bloccata = f.BloccoTenuto();
                finestra = SagomaGriglia(*f.GridTesto);
                f.ChiudiRighe();
                return ms;
            },
            [&]() -> QString {
                if (caricate != righe) return QStringLiteral("%1 rows shown of %2").arg(caricate).arg(righe);
                return bloccata ? QString() : QStringLiteral("the rows opened without the note's lock");
            },
            true, copiaGriglia.Seguito());
        b.Informazione("bench_testo_ddt", e);
        if (!(e.PavimentoConAvvio >= 0)) b.Fallito("bench_testo_ddt_nuda", QStringLiteral("the floor's fetch with its start was not timed"));
        RapportoRigheNude(b, "bench_testo_ddt", finestra, copiaGriglia.Tempo(), e.Pavimento, IstruzioneBlocco(f, id, volte),
                          e.Lavoro, 3, pitture.Mediana(), e.PavimentoConAvvio, &e, pitture.Contate.Valori());
        // Where the opening goes.
        FasiApertura(f, id, volte, "bench_testo_ddt", [&] { f.FrameDDTTestoEdit1->CaricaTesto(QString::number(id)); });
        f.ChiudiRighe();
        // The engine's own time for the same lock, statement by statement, in
        // a transaction like the editor's (the rollback of the previous lock
        // apart): the header's and the rows' self-update, and other forms.
        {
            f.Transazione2.restart();  // the form's lock released
            plat::Transaction trProva(&db);
            trProva.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            trProva.start();
            auto istruzione = [&](const QString& sql, bool leggi) {
                return mediana(volte, [&] {
                    trProva.restart();
                    QElapsedTimer t;
                    t.start();
                    plat::Query q(&db, &trProva);
                    q.setSql(sql);
                    if (sql.contains(QStringLiteral(":ID"))) q.setParam(QStringLiteral("ID"), id);
                    if (leggi) {
                        q.open();
                        q.fetchAll();
                    } else {
                        q.execSQL();
                    }
                    const double ms = millisecondi(t);
                    q.close();
                    return ms;
                });
            };
            // Prepared once, run again on a fresh lock transaction each time.
            auto preparata = [&](const QStringList& testi) {
                std::vector<std::unique_ptr<plat::Statement>> st;
                for (const QString& sql : testi) {
                    st.push_back(std::make_unique<plat::Statement>(&db, &trProva));
                    st.back()->setSql(sql);
                    st.back()->prepare();
                }
                return mediana(volte, [&] {
                    trProva.restart();
                    QElapsedTimer t;
                    t.start();
                    for (auto& s : st) {
                        s->setTransaction(&trProva);
                        s->setParam(QStringLiteral("ID"), id);
                        s->execQuery();
                        s->close();
                    }
                    return millisecondi(t);
                });
            };
            const double dueUpdate = preparata({QStringLiteral("UPDATE DDT SET ID = ID WHERE ID = :ID"),
                QStringLiteral("UPDATE RIGHEDDT SET CODICEDOCUMENTO = CODICEDOCUMENTO WHERE CODICEDOCUMENTO = :ID"),
                QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")});
            const double bloccoUpdate = preparata({QStringLiteral(
                "EXECUTE BLOCK (ID BIGINT = :ID) RETURNS (T BIGINT) AS BEGIN UPDATE DDT SET ID = ID WHERE ID = :ID; "
                "UPDATE RIGHEDDT SET CODICEDOCUMENTO = CODICEDOCUMENTO WHERE CODICEDOCUMENTO = :ID; "
                "T = CURRENT_TRANSACTION; SUSPEND; END")});
            const double bloccoLock = preparata({QStringLiteral(
                "EXECUTE BLOCK (ID BIGINT = :ID) RETURNS (T BIGINT) AS DECLARE N INTEGER; BEGIN UPDATE DDT SET ID = ID WHERE ID = :ID; "
                "FOR SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID WITH LOCK INTO :N DO BEGIN END "
                "T = CURRENT_TRANSACTION; SUSPEND; END")});
            std::fprintf(stderr, "  preparate: due UPDATE e numero %.2f ms, un blocco di UPDATE %.2f ms, un blocco WITH LOCK %.2f ms\n",
                         dueUpdate, bloccoUpdate, bloccoLock);
            const double ripartenza = mediana(volte, [&] {
                QElapsedTimer t;
                t.start();
                trProva.restart();
                return millisecondi(t);
            });
            const double testata = istruzione(QStringLiteral("UPDATE DDT SET ID = ID WHERE ID = :ID"), false);
            const double chiave = istruzione(
                QStringLiteral("UPDATE RIGHEDDT SET CODICEDOCUMENTO = CODICEDOCUMENTO WHERE CODICEDOCUMENTO = :ID"), false);
            const double nota = istruzione(QStringLiteral("UPDATE RIGHEDDT SET NOTE = NOTE WHERE CODICEDOCUMENTO = :ID"), false);
            const double conLock = istruzione(
                QStringLiteral("SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID WITH LOCK"), true);
            const double blocco = istruzione(
                QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN FOR SELECT NRIGA FROM RIGHEDDT WHERE "
                               "CODICEDOCUMENTO = %1 WITH LOCK INTO N DO BEGIN END END")
                    .arg(id),
                false);
            std::fprintf(stderr, "  motore: ripartenza %.2f ms, testata %.2f ms, righe su CODICEDOCUMENTO %.2f ms, su NOTE "
                        "%.2f ms, SELECT WITH LOCK %.2f ms, EXECUTE BLOCK WITH LOCK %.2f ms\n",
                        ripartenza, testata, chiave, nota, conLock, blocco);
            // The rollback of a held lock (its 500 versions undone), with the
            // transaction's undo log and without it.
            auto annullamento = [&](const QStringList& parametri) {
                trProva.rollback();
                trProva.params = parametri;
                trProva.start();
                return mediana(volte, [&] {
                    plat::Query q(&db, &trProva);
                    q.setSql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = NOTE WHERE CODICEDOCUMENTO = :ID"));
                    q.setParam(QStringLiteral("ID"), id);
                    q.execSQL();
                    q.close();
                    QElapsedTimer t;
                    t.start();
                    trProva.restart();
                    return millisecondi(t);
                });
            };
            const double conUndo =
                annullamento(QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")});
            const double senzaUndo = annullamento(QStringList{QStringLiteral("isc_tpb_concurrency"),
                                                              QStringLiteral("isc_tpb_nowait"),
                                                              QStringLiteral("isc_tpb_no_auto_undo")});
            std::fprintf(stderr, "  motore: annullamento del blocco %.2f ms, senza registro di annullamento %.2f ms\n", conUndo,
                        senzaUndo);
            motoreBlocco = conUndo + testata + chiave;
            std::fprintf(stderr, "  the rows' read with the engine's own lock (the previous lock undone, the two lock "
                                 "statements): %.2f ms more\n",
                         motoreBlocco);
            trProva.rollback();
        }
        const double nucleo = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.Stato.CaricamentoRighe = true;
            f.FrameDDTTestoEdit1->Righe()->Carica(QString::number(id));
            f.Stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        std::fprintf(stderr, "  di cui nel nucleo delle righe %.2f ms\n", nucleo);
        f.VaiAlTesto();
        f.GridTesto->viewport()->repaint();
        std::fprintf(stderr, "  righe mostrate: %s\n", qPrintable(ImprontaGriglia(*f.GridTesto->model())));
        // With WARF_BENCH_SCHERMATE naming a folder, the rows page is saved
        // there as it shows after an opening.
        SalvaSchermata(f, "bench_testo_ddt");
        // Before each run of either side, outside the time, the row versions
        // the previous run deleted or replaced (the rows of its note, the
        // header's total, the lock's row) are collected and the pages written,
        // as the engine's collector does while a user looks at the stored
        // rows: neither side pays for the other's, and neither for its own
        // previous run's.
        b.PrimaDiOgniCorsa([&] {
            banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHEDDT", "DDT", "BLOCCHIDOCUMENTI"});
            banco::Banco::AttendiScritture();
        });
        b.Figura("bench_testo_ddt_memorizza", 3,
                 "a note's rows deleted and written again by one prepared INSERT, one transaction", volte,
                 [&] {
                     BANCO_CONTA_INIZIO();
                     const double ms = RiscritturaRighe(db, QStringLiteral("RIGHEDDT"), altra, righe);
                     BANCO_CONTA_FINE("-memorizza-pavimento");
                     return ms;
                 },
                 [&] {
                     f.Stato.RigheModificate = true;
                     QElapsedTimer t;
                     t.start();
                     BANCO_CONTA_INIZIO();
                     f.MemorizzaRigheClick();
                     BANCO_CONTA_FINE("-memorizza");
                     return millisecondi(t);
                 },
                 [&]() -> QString {
                     const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)).toInt();
                     return n == righe ? QString() : QStringLiteral("%1 rows stored of %2").arg(n).arg(righe);
                 });
        f.ChiudiRighe();
    }
    a.TearDown();
    return 0;
}
