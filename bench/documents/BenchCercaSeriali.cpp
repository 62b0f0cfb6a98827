// The serial search on a large archive: 200,000 serials with 1,000,000
// stock movements (five per serial). Measures, in one run, the floor (a
// plain fetch of the statement the window composes, up to the page the
// window asks for at its opening, on a fresh query of the same
// connection), the time from creating the search
// window to the first painted rows of its grid (against that fetch plus the
// same widgets built bare, their cells painted as the window's grid paints
// them), and the information labels
// of one row (both stocks and the creating row's description) beside one
// indexed read of that serial's movements; on the error stream, the list
// reopened and two searches typed by the user beside the first page of
// their own statements.
//
// Every figure is the median of several runs (the machine may be busy):
// 21 by default, the window's sides taking a few milliseconds (seven read
// the window 1.42 at load 9, its floor's spread 51 %, against 1.23 quiet).
//
// Usage: bench_cerca_seriali [serials] [runs] (default 200000, 21).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/seriali/CercaSerialiForm.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "bench/documents/MisureDocumenti.h"
#include "testing/documents/ArchivioSerialiRighe.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;
using misure_documenti::PrimoDisegno;

struct Archivio : testing_support::ArchivioSerialiRighe {
    void TestBody() override {}
    using ArchivioSerialiRighe::SetUp;
    using ArchivioSerialiRighe::TearDown;
    using ArchivioSerialiRighe::contesto;
    using ArchivioSerialiRighe::modulo;
    using ArchivioSerialiRighe::sql;
    using ArchivioSerialiRighe::utente;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_cerca_seriali");
    plat::setLibraryFormats();
    const int seriali = argc > 1 ? std::max(1, atoi(argv[1])) : 200000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 21;
    plat::ScriptedMessages& messaggi = b.Messaggi();

    Archivio a;
    a.SetUp();
    QElapsedTimer g;
    g.start();
    // A thousand incoming notes of one row each create the serials.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                         "INSERT INTO DDTCAR (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICEFORNITORE, "
                         "SCARICATO, FATTURATO) VALUES (:I, 'DCAR1', DATE '2024-01-01', :I, 'DDTA', '2000', 0, 0); "
                         "INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "IMPORTO) VALUES (:I, 1, 'ART1', 'Riga del documento ' || :I, 5, 50); I = I + 1; END END"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S VARCHAR(20); BEGIN WHILE (I <= %1) DO BEGIN "
                         "S = 'SN' || LPAD(:I, 8, '0'); "
                         "INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, "
                         "DATADOC, NUMERODOC, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, QUANTITA, QCAR_TMP, QSCAR_TMP) "
                         "VALUES (GEN_ID(IDSERIALICOUNTER, 1), :S, 'ART' || MOD(:I, 500), 'DCAR1', MOD(:I, 1000) + 1, 1, "
                         "DATE '2024-01-01', MOD(:I, 1000) + 1, '2000', 'Fornitori Srl', 'Articolo ' || MOD(:I, 500), 1, "
                         "3, MOD(:I, 4)); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CAR', DATE '2024-01-01', 'ART1', 3, :S); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SCA', DATE '2024-02-01', 'ART1', 1, :S); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 2, 'CAR', DATE '2024-03-01', 'ART1', 2, :S); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 2, 'SCA', DATE '2024-04-01', 'ART1', 1, :S); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SCA', DATE '2024-05-01', 'ART1', 1, :S); "
                         "I = I + 1; END END")
              .arg(seriali));
    a.sql(QStringLiteral("SET STATISTICS INDEX MOVMAG_SERIALE"));
    std::fprintf(stderr, "archive: %d serials, %d movements, built in %.1f s\n", seriali, seriali * 5, g.elapsed() / 1000.0);

    warf::TDataModuleLert& dm = a.modulo();
    warf::TTabXForm* ctx = dm.Contesto();

    // Floor: the window's statement, the rows of its first page, on a fresh
    // query.
    warf::ParametriSql p;
    const QString sql = warf::TestoRicercaSeriali({}, p);
    int righePagina = 0, colonnePagina = 0;
    int righeFinestra = 0, paginaFinestra = 0;   // the rows the window read, the page it asked for
    // The first `righe` rows of a statement on a plain query.
    auto primaPagina = [&](const QString& testo, const warf::ParametriSql& parametri, int righe) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q;
        q.setDatabase(&ctx->IBDatabase1);
        q.setTransaction(&ctx->IBTransaction1);
        q.setSql(testo);
        for (const auto& v : parametri) q.setParam(v.first, v.second);
        q.openFetch = righe;
        QElapsedTimer t;
        t.start();
        q.open();
        const double ms = millisecondi(t);
        righePagina = q.recordCount();
        colonnePagina = q.fieldCount();
        q.close();
        return ms;
    };
    // The page the window asks for at its opening (known from the work's
    // warm-up run, which comes first): a filter that leaves fewer rows
    // still reads the table until the page is full or the rows end.
    auto misuraPavimentoFinestra = [&] { return primaPagina(sql, p, paginaFinestra); };
    // "Attiva Selez." on a shown window to its rows painted again.
    auto riapertura = [&](warf::TCercaSerialiForm* f) {
        QElapsedTimer t;
        PrimoDisegno disegno(f->GridRicerca->viewport(), t);
        t.start();
        f->ButtonAttivaSel->click();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        f->TimerID.stop();
        return disegno.ms_;
    };

    // The window to its first painted rows.
    std::vector<double> costruzioni;
    QSize dimensione;
    banco::Sagoma sagoma;   // the widgets the window showed, for their bare copy
    bool testiCopiati = true;
    auto misuraLavoroFinestra = [&] {
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        auto* f = new warf::TCercaSerialiForm(nullptr, dm);
        costruzioni.push_back(millisecondi(t));
        PrimoDisegno disegno(f->GridRicerca->viewport(), t);
        disegno.AlDisegno = [] { BANCO_CONTA_FINE("-lavoro"); };
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        f->TimerID.stop();
        dimensione = f->size();
        sagoma = banco::CalcoFinestra(f);
        // The copy's table shows the grid's own texts (else a text in every
        // cell, where most of this page's are empty, paints more).
        testiCopiati = banco::TestiCelle(sagoma, *f->GridRicerca);
        righeFinestra = disegno.ms_ < 0 ? 0 : f->QueryRicerche.recordCount();
        paginaFinestra = f->QueryRicerche.openFetch;
        f->close();
        delete f;
        return disegno.ms_;
    };
    // The same widgets built bare, after each opening (bench/FinestraNuda.h).
    // The window's grid paints its cells by the module's cell painter, which
    // lays each text out once where the style's lays it out three times (on
    // this page about 0.45 ms of the copy's 2.2): the copy paints them so
    // too, else its least is slower than the window it bounds.
    banco::CopiaAlternata copia(sagoma);
    copia.Pittore = [](QAbstractItemView* v) { return new warf::TDelegatoCelle(v); };
    const banco::Banco::Esito figuraFinestra =
        b.Misure("bench_cerca_seriali",
                 "the window's first page read by its statement on a plain query",
                 volte, misuraPavimentoFinestra, misuraLavoroFinestra, [&] {
                     // Once the floor ran, every opening shows the page it read.
                     if (!testiCopiati) return QStringLiteral("the grid's texts were not copied for its bare copy");
                     if (righeFinestra > 0 && costruzioni.size() > 0 && (righePagina == 0 || righeFinestra == righePagina))
                         return QString();
                     return QStringLiteral("the window showed %1 rows, its page read by the floor %2")
                         .arg(righeFinestra)
                         .arg(righePagina);
                 },
                 true, copia.Seguito());
    const double finestra = figuraFinestra.Lavoro, floor = figuraFinestra.Pavimento;
    std::sort(costruzioni.begin(), costruzioni.end());
    std::fprintf(stderr, "TCercaSerialiForm created to first painted rows: %.2f ms (%.2f x floor); the constructor %.2f ms; "
                 "rows read: the window %d of a page of %d, the floor %d\n",
                 finestra, finestra / floor, costruzioni[costruzioni.size() / 2], righeFinestra, paginaFinestra, righePagina);
    banco::DettaglioFinestraNuda("bench_cerca_seriali", righePagina, colonnePagina, dimensione, floor);
    banco::FiguraFinestra(b, "bench_cerca_seriali", "the window's first page read by its statement on a plain query",
                          copia.Tempo(), figuraFinestra);

    // On the shown window: the list reopened ("Attiva Selez." with no
    // filter) to its rows painted again, the window's own construction apart.
    {
        auto* f = new warf::TCercaSerialiForm(nullptr, dm);
        f->show();
        QCoreApplication::processEvents();
        const double lista = mediana(volte, [&] { return riapertura(f); });
        std::fprintf(stderr, "list reopened on the shown window to its rows painted again: %.2f ms (%.2f x floor)\n", lista,
                    lista / floor);
        double chiusura = 0;
        const double apertura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f->QueryRicerche.close();
            chiusura = millisecondi(t);
            t.restart();
            f->QueryRicerche.open();
            const double ms = millisecondi(t);
            QCoreApplication::processEvents();
            return ms;
        });
        std::fprintf(stderr, "  of which: the close (layout stored) %.2f ms, the open (layout read, first page, columns) %.2f ms\n",
                    chiusura, apertura);
        f->close();
        delete f;
    }

    // A search typed by the user, to its rows painted again, beside the
    // first page of the same statement read by a plain query: CONTAINING
    // walks the whole table, as the window's floor does.
    {
        auto* f = new warf::TCercaSerialiForm(nullptr, dm);
        f->show();
        QCoreApplication::processEvents();
        const struct {
            const char* nome;
            QLineEdit* edit;
            QString testo;
        } ricerche[] = {
            {"by serial", f->EditSeriale, QStringLiteral("SN%1").arg(seriali / 2, 8, 10, QLatin1Char('0'))},
            {"by article", f->EditArticolo, QStringLiteral("ART7")},
        };
        for (const auto& r : ricerche) {
            r.edit->setText(r.testo);
            warf::ParametriSql pr;
            const QString sqlFiltro = warf::TestoRicercaSeriali(f->Filtri(), pr);
            riapertura(f);
            const int richieste = f->QueryRicerche.openFetch;
            const double pagina = mediana(volte, [&] { return primaPagina(sqlFiltro, pr, richieste); });
            const double cerca = mediana(volte, [&] { return riapertura(f); });
            banco::Banco::Dettaglio("search %s \"%s\" (%d rows of a page of %d) to its rows painted again: %.2f ms; its "
                                    "statement's first page by a plain query %.2f ms (%.2f x)",
                                    r.nome, qPrintable(r.testo), f->QueryRicerche.recordCount(), richieste, cerca, pagina,
                                    cerca / pagina);
            r.edit->clear();
        }
        f->close();
        delete f;
    }

    // One row's labels beside one indexed read of its movements, a hundred
    // of each per run.
    auto* f = new warf::TCercaSerialiForm(nullptr, dm);
    f->EditSeriale->setText(QStringLiteral("SN%1").arg(seriali / 2, 8, 10, QLatin1Char('0')));
    f->ButtonAttivaSel->click();
    const QString s = f->SerialeSelezionato();
    b.Richiedi("bench_cerca_seriali_etichette", !s.isEmpty(), QStringLiteral("the searched serial is not in the list"));
    constexpr int kLetture = 100;
    plat::Statement letture(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const banco::Banco::Esito figuraEtichette = b.Figura(
        "bench_cerca_seriali_etichette", 1.5, "one indexed read of the serial's movements (quantity, causal, warehouse)",
        volte,
        [&] {
            QElapsedTimer t;
            t.start();
            for (int k = 0; k < kLetture; ++k) {
                warf::ImpostaIstruzione(letture,
                                        QStringLiteral("SELECT QUANTITA, CAUSALE, MAGAZZINO FROM MOVMAG WHERE NUMEROSERIALE = :S"),
                                        {{QStringLiteral("S"), s}});
                letture.execQuery();
                int n = 0;
                for (; !letture.eof(); letture.next()) ++n;
                letture.close();
            }
            return millisecondi(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            for (int k = 0; k < kLetture; ++k) f->TimerIDTimer();
            return millisecondi(t);
        },
        [&] {
            return f->LabelGiacenza->text() == QStringLiteral("Giacenza mag 1: 1  -  Giacenza tot: 3") &&
                           f->LabelDescrizione->text().startsWith(QStringLiteral("Riga del documento "))
                       ? QString()
                       : QStringLiteral("labels \"%1\" / \"%2\"").arg(f->LabelGiacenza->text(), f->LabelDescrizione->text());
        });
    std::fprintf(stderr, "labels of serial %s (%s; %s): %.3f ms; one indexed read of its movements: %.3f ms\n", qPrintable(s),
                qPrintable(f->LabelGiacenza->text()), qPrintable(f->LabelDescrizione->text()),
                figuraEtichette.Lavoro / kLetture, figuraEtichette.Pavimento / kLetture);
    // Its parts, each on statements of its own kept prepared as the window's.
    warf::TLettureSeriale parti(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const double giacenza = mediana(volte * 3, [&] {
        QElapsedTimer t;
        t.start();
        parti.GiacenzaMagazzino(s, QStringLiteral("1"));
        return millisecondi(t);
    });
    const double riga = mediana(volte * 3, [&] {
        QElapsedTimer t;
        t.start();
        parti.RigaCreazione(QStringLiteral("DCAR1"), 5, 1);
        return millisecondi(t);
    });
    const double insieme = mediana(volte * 3, [&] {
        QElapsedTimer t;
        t.start();
        parti.Informazioni(s, QStringLiteral("1"), QStringLiteral("DCAR1"), 5, 1);
        return millisecondi(t);
    });
    {
        plat::Statement piano(&ctx->IBDatabase1, &ctx->IBTransaction1);
        piano.setSql(QStringLiteral("SELECT CAST(COALESCE(SUM(A.QUANTITA * B.MOVIMENTAQPRESENTE), 0) AS DECIMAL(15,2)) "
                                    "FROM MOVMAG A JOIN CAUMAG1 B ON B.CODICE = A.CAUSALE "
                                    "WHERE A.NUMEROSERIALE = :SERIALE AND A.MAGAZZINO + 0 = :MAGAZZINO"));
        std::fprintf(stderr, "plan of the stock: %s\n", qPrintable(piano.plan(false)));
        piano.setSql(sql);
        std::fprintf(stderr, "plan of the list: %s\n", qPrintable(piano.plan(false)));
    }
    std::fprintf(stderr, "  of which: warehouse stock alone %.3f ms, creating row alone %.3f ms, both by one statement %.3f ms\n",
                 giacenza, riga, insieme);

    delete f;
    if (!messaggi.texts().isEmpty()) std::fprintf(stderr, "messages: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    a.TearDown();
    return 0;
}
