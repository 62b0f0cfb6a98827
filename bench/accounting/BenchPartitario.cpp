// The journal window and the account ledger on a journal of 100,000
// registrations and 400,000 movements (four per registration; one account
// holds 30,000 of them):
// - the window from its creation to the list's first paint, beside a plain fetch
//   of as many rows of the list's statement as the window fetched (INFO),
//   and beside that fetch plus the same widgets built bare (RATIO _nuda);
// - the ledger of the 30,000-movement account computed, written as a
//   session and shown on the page, beside a plain fetch of the ledger's
//   movements with their registration and causal and as many session rows
//   written by one prepared INSERT.
// The journal is built once by one EXECUTE BLOCK and kept as an archive
// template when templates are on.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_partitario [runs] (default 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "accounting/contab/DMContabF.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ledger/FramePartitari.h"
#include "accounting/ledger/Partitario.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

constexpr int kRegistrazioni = 100000;
const char* const kConto = "01002000001";

double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Fetches up to `massimo` rows of the statement (all when negative).
int recupera(plat::Database& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& par, int massimo)
{
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_read")};
    tr.start();
    int n = 0;
    {
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        for (const auto& [k, v] : par) s.setParam(k, v);
        for (s.execQuery(); !s.eof() && (massimo < 0 || n < massimo); s.next()) {
            for (int i = 0; i < s.fieldCount(); ++i) (void)s.field(i).asString();
            ++n;
        }
        s.close();
    }
    tr.commit();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_partitario");
    banco::NomeConta = "bench_partitario";
    plat::setLibraryFormats();
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    plat::ScriptedMessages& messaggi = b.Messaggi();

    testing_support::ArchivioContabilita a;
    QElapsedTimer costruzione;
    costruzione.start();
    a.inst.companyStep(QStringLiteral("GiornalePartitario"), [&] {
        // 150 registrations a day from 01/01/2023; the first movement of
        // three in ten (30,000) on the ledger's account, of the others on
        // the bank; then two revenue movements and a VAT movement.
        a.sql(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D DATE; DECLARE C VARCHAR(11); BEGIN "
                  "WHILE (I <= %1) DO BEGIN D = DATEADD(((I - 1) / 150) DAY TO DATE '2023-01-01'); "
                  "INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, "
                  "DESCRIZIONESUPPLEMENTARE, NDOCUMENTO, DATADOCUMENTO) VALUES (:I, :D, MOD(:I - 1, 150) + 1, 'C', "
                  "'3', 'Registrazione ' || :I, :I, :D); "
                  "C = CASE WHEN MOD(:I, 10) < 3 THEN '%2' ELSE '01002000002' END; "
                  "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                  "VALUES (:I, 1, :C, 'D', 100 + MOD(:I, 7)); "
                  "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                  "VALUES (:I, 2, '04001000001', 'A', 60); "
                  "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                  "VALUES (:I, 3, '04001000002', 'A', 20 + MOD(:I, 7)); "
                  "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, CODICEIVA, "
                  "IMPONIBILE, IMPOSTA) VALUES (:I, 4, '02002000001', 'A', 0, 22, 80, 20); "
                  "I = I + 1; END END")
                  .arg(kRegistrazioni)
                  .arg(QLatin1String(kConto)));
        a.sql(QStringLiteral("SET GENERATOR PNOTACODICEINTERNO TO %1").arg(kRegistrazioni));
    });
    const double msCostruzione = millisecondi(costruzione);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const int sulConto = a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CONTO = '%1'").arg(QLatin1String(kConto))).toInt();
    const int movimenti = a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV")).toInt();

    const auto attendiDisegno = [](warf::TPartitaForm& f) {
        QEventLoop l;
        QObject::connect(&f, &warf::TPartitaForm::ListaDisegnata, &l, &QEventLoop::quit);
        QTimer::singleShot(60000, &l, &QEventLoop::quit);
        l.exec();
    };

    // The window to its painted list.
    int righeLista = 0;
    std::vector<double> fasiCostruzione;
    QSize dimensione;
    banco::Sagoma sagomaFinestra, sagomaPartitario;   // the widgets each figure showed, for their bare copy
    const QString sqlLista = QStringLiteral("SELECT * FROM PNOTA WHERE CODICEINTERNO IS NOT NULL");
    bool dipinta = false;
    int primaLista = -1;
    auto apertura = [&] {
        QElapsedTimer t;
        t.start();
        // Counted alone under callgrind: from the creation to the list's
        // first paint.
        BANCO_CONTA_INIZIO();
        auto f = std::make_unique<warf::TPartitaForm>(nullptr, slot);
        fasiCostruzione.push_back(millisecondi(t));
        // To the list's first paint, as every window's figure and its bare
        // copy are timed.
        banco::PrimoDisegno disegno(f->GridPNota->viewport(), t);
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const double ms = disegno.ms_;
        BANCO_CONTA_FINE("-finestra");
        // With WARF_BENCH_SCHERMATE naming a folder, the first opening's
        // window is saved there as it painted its list (outside the time).
        static const QString schermate = qEnvironmentVariable("WARF_BENCH_SCHERMATE");
        static bool salvata = false;
        if (!schermate.isEmpty() && !salvata && ms >= 0)
            salvata = f->grab().save(schermate + QStringLiteral("/bench_partitario-finestra.png"));
        dipinta = ms >= 0;
        righeLista = f->QueryPNota.recordCount();
        dimensione = f->size();
        sagomaFinestra = banco::CalcoFinestra(f.get());
        f->close();
        return ms;
    };
    banco::CopiaAlternata copiaFinestra(sagomaFinestra);   // after each opening (bench/FinestraNuda.h)
    const banco::Banco::Esito esitoFinestra =
        b.Misure("bench_partitario_finestra", "the journal's rows the list shows fetched by one plain statement", volte,
                 [&] {
                     // Counted alone under callgrind too, beside the window's
                     // region: the floor's part of the bound.
                     return banco::Cronometra([&] {
                         BANCO_CONTA_INIZIO();
                         recupera(db, sqlLista, {}, righeLista);
                         BANCO_CONTA_FINE("-pavimento");
                     });
                 },
                 apertura,
                 [&]() -> QString {
                     if (!dipinta) return QStringLiteral("the list was not painted within 60 s");
                     // Every opening shows the page the first showed.
                     if (primaLista < 0) primaLista = righeLista;
                     return righeLista > 0 && righeLista == primaLista
                                ? QString()
                                : QStringLiteral("the list shows %1 registrations, the first opening %2")
                                      .arg(righeLista)
                                      .arg(primaLista);
                 },
                 true, copiaFinestra.Seguito());
    const double finestra = esitoFinestra.Lavoro;
    banco::DettaglioFinestraNuda("bench_partitario_finestra", righeLista, 12, dimensione, esitoFinestra.Pavimento);
    banco::FiguraFinestra(b, "bench_partitario_finestra", "the journal's rows the list shows fetched by one plain statement",
                          copiaFinestra.Tempo(), esitoFinestra);

    // The ledger computed, written and shown on the page.
    auto f = std::make_unique<warf::TPartitaForm>(nullptr, slot);
    f->show();
    attendiDisegno(*f);
    // The open window's list read again (the user's refresh) and painted:
    // the window's own data path, without building its widgets.
    const double aggiorna = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        f->AggiornaVisualizzazione();
        f->GridPNota->viewport()->repaint();
        return millisecondi(t);
    });
    auto* pagina = &static_cast<warf::TFramePartitari&>(f->PaginaPartitario());
    std::vector<double> fCalcolo;
    int righePartitario = 0;
    const QString sqlPartitario = QStringLiteral(
        "SELECT A.CONTO, A.DAREAVERE, A.IMPORTOTOTALE, A.IMPOSTA, A.CODICEIVA, A.DESCRIZIONESUPPLEMENTARE, A.NRIGA, "
        "C.CODICEINTERNO, C.DATAREGISTRAZIONE, C.NREGISTRAZIONE, C.DESCRIZIONESUPPLEMENTARE, C.NPROTOCOLLO, C.NDOCUMENTO, "
        "C.DATADOCUMENTO, K.CODICE, K.DESCRIZIONE FROM PNOTAMOV A JOIN PNOTA C ON A.CODICEREGISTRAZIONE = C.CODICEINTERNO "
        "LEFT JOIN CAUSALI K ON CAST(K.CODICE AS VARCHAR(10)) = C.CAUSALE WHERE A.CONTO = :CONTO "
        "ORDER BY C.DATAREGISTRAZIONE, C.NREGISTRAZIONE, A.NRIGA");
    // The floor writes as many session rows as the ledger has, from the
    // movements it fetched, by one prepared INSERT in one transaction, under
    // a session code of its own each run (removed after, outside its time),
    // drawn as the ledger draws its own, from the sessions' generator: a
    // code below the ledger's, at the other end of the session index, would
    // split its pages where the ledger's growing codes do not.
    auto pavimentoPartitario = [&] {
        const qint64 codice =
            a.val(QStringLiteral("SELECT GEN_ID(SESSIONE_PARTITARI_COUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        const double ms = banco::Cronometra([&] {
            std::vector<std::vector<QVariant>> letti;
            {
                plat::Transaction tr(&db);
                tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                        QStringLiteral("isc_tpb_read")};
                tr.start();
                plat::Statement st(&db, &tr);
                st.setSql(sqlPartitario);
                st.setParam(QStringLiteral("CONTO"), QLatin1String(kConto));
                for (st.execQuery(); !st.eof(); st.next()) {
                    std::vector<QVariant> r;
                    for (int i = 0; i < st.fieldCount(); ++i) r.push_back(st.field(i).v);
                    letti.push_back(std::move(r));
                }
                st.close();
                tr.commit();
            }
            plat::Transaction tr(&db);
            tr.start();
            plat::Statement ins(&db, &tr);
            ins.setSql(QStringLiteral(
                "INSERT INTO PARTITARI (CODICESESSIONE, NRIGA, DATAREGISTRAZIONE, NREGISTRAZIONE, CAUSALE, "
                "DESCRIZIONESUPPLEMENTARE, DARE, AVERE, CONTROPARTITA, DESCRIZIONEOPERAZIONE, NPROTOCOLLO, SALDOPROG, "
                "CODICEINTERNOREG, DATADOCUMENTO, NUMERODOCUMENTO) VALUES (:S, :N, :DR, :NR, :CA, :DS, :D, :A, :CP, :DO, "
                ":NP, :SP, :CI, :DD, :ND)"));
            ins.prepare();
            int n = 0;
            double saldo = 0;
            for (const auto& r : letti) {
                const bool dare = r[1].toString() == QLatin1String("D");
                const double importo = r[2].toDouble();
                saldo += dare ? importo : -importo;
                for (const auto& [k, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                         {"S", codice}, {"N", ++n}, {"DR", r[8]}, {"NR", r[9]}, {"CA", r[14]}, {"DS", r[5]},
                         {"D", dare ? r[2] : QVariant()}, {"A", dare ? QVariant() : r[2]}, {"CP", r[0]}, {"DO", r[15]},
                         {"NP", r[11]}, {"SP", saldo}, {"CI", r[7]}, {"DD", r[13]}, {"ND", r[12]}})
                    ins.setParam(QLatin1String(k), v);
                ins.execute();
                ins.close();
            }
            tr.commit();
        });
        a.sql(QStringLiteral("DELETE FROM PARTITARI WHERE CODICESESSIONE = %1").arg(codice));
        return ms;
    };
    banco::CopiaAlternata copiaPartitario(sagomaPartitario);   // after each run, for its line
    const banco::Banco::Esito esitoPartitario =
        b.Figura("bench_partitario", 3,
                 "the account's movements with their registrations fetched by one plain statement, and as many session "
                 "rows written by one prepared INSERT in one transaction",
                 volte, pavimentoPartitario,
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     if (!f->CaricaPartitario(QLatin1String(kConto)))
                         b.Fallito("bench_partitario",
                                   QStringLiteral("ledger refused: ") + messaggi.texts().join(QStringLiteral(" | ")));
                     pagina->GridPartitario->viewport()->repaint();
                     const double ms = millisecondi(t);
                     righePartitario = int(pagina->Partitario()->Partitario().Righe.size());
                     sagomaPartitario = banco::CalcoFinestra(f.get());
                     return ms;
                 },
                 [&]() -> QString {
                     if (righePartitario >= sulConto) return QString();
                     return QStringLiteral("%1 ledger rows of %2 movements").arg(righePartitario).arg(sulConto);
                 },
                 true, copiaPartitario.Seguito());
    const double partitario = esitoPartitario.Lavoro;
    // The computation alone, for the phases.
    const double calcolo = mediana(volte, [&] {
        warf::TCalcolaPartitario c(*f->ModuloContabile);
        warf::TPartitario p;
        p.Conto = QLatin1String(kConto);
        QElapsedTimer t;
        t.start();
        c.Calcola(p);
        return millisecondi(t);
    });
    // The session write alone (the ledger computed once) and the page's
    // reopening of the session, for the phases.
    const double scrittura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        pagina->Partitario()->ScriviSessione();
        return millisecondi(t);
    });
    const double mostra = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        pagina->MostraSessione();
        pagina->GridPartitario->viewport()->repaint();
        return millisecondi(t);
    });
    f->close();
    f.reset();

    std::fprintf(stderr, "journal: %d registrations, %d movements, %d on %s (built or taken in %.0f ms); runs %d (medians)\n",
                kRegistrazioni, movimenti, sulConto, kConto, msCostruzione, volte);
    std::sort(fasiCostruzione.begin(), fasiCostruzione.end());
    std::fprintf(stderr, "  phases: window built (widgets, list opened) %.1f ms, shown and painted %.1f ms\n",
                fasiCostruzione[fasiCostruzione.size() / 2], finestra - fasiCostruzione[fasiCostruzione.size() / 2]);
    std::fprintf(stderr, "  the open window's list refreshed and painted: %.1f ms\n", aggiorna);
    std::fprintf(stderr, "ledger computed, written and shown (%d rows): %8.1f ms\n", righePartitario, partitario);
    std::fprintf(stderr, "  phases: computation %.1f ms, session write %.1f ms, page reopened %.1f ms\n", calcolo, scrittura, mostra);
    banco::DettaglioCopiaNuda("bench_partitario", copiaPartitario.Tempo(), esitoPartitario.Pavimento, partitario);
    return 0;
}
