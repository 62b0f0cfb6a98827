// The serial search on a large archive: 200,000 serials with 1,000,000
// stock movements (five per serial). Measures, in one run, the floor (a
// plain fetch of the first page of the statement the window composes, on a
// fresh query of the same connection), the time from creating the search
// window to the first painted rows of its grid, and the information labels
// of one row (both stocks and the creating row's description) beside one
// indexed read of that serial's movements.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_cerca_seriali [serials] [runs] (default 200000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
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
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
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

    // Floor: the window's statement, first page, on a fresh query.
    warf::ParametriSql p;
    const QString sql = warf::TestoRicercaSeriali({}, p);
    int righePagina = 0;
    auto misuraPavimentoFinestra = [&] {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q;
        q.setDatabase(&ctx->IBDatabase1);
        q.setTransaction(&ctx->IBTransaction1);
        q.setSql(sql);
        QElapsedTimer t;
        t.start();
        q.open();
        const double ms = millisecondi(t);
        righePagina = q.recordCount();
        q.close();
        return ms;
    };

    // The window to its first painted rows.
    std::vector<double> costruzioni;
    QSize dimensione;
    auto misuraLavoroFinestra = [&] {
        QElapsedTimer t;
        t.start();
        auto* f = new warf::TCercaSerialiForm(nullptr, dm);
        costruzioni.push_back(millisecondi(t));
        PrimoDisegno disegno(f->GridRicerca->viewport(), t);
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        f->TimerID.stop();
        dimensione = f->size();
        f->close();
        delete f;
        return disegno.ms_;
    };
    const banco::Banco::Esito figuraFinestra =
        b.Figura("bench_cerca_seriali", 1.5,
                 "the first page of the serials read by a plain statement",
                 volte, misuraPavimentoFinestra, misuraLavoroFinestra);
    const double finestra = figuraFinestra.Lavoro, floor = figuraFinestra.Pavimento;
    std::sort(costruzioni.begin(), costruzioni.end());
    std::fprintf(stderr, "TCercaSerialiForm created to first painted rows: %.2f ms (%.2f x floor); the constructor %.2f ms\n",
                finestra, finestra / floor, costruzioni[costruzioni.size() / 2]);
    banco::DettaglioFinestraNuda("bench_cerca_seriali", righePagina, 12, dimensione, floor);

    // On the shown window: the list reopened ("Attiva Selez." with no
    // filter) to its rows painted again, the window's own construction apart.
    {
        auto* f = new warf::TCercaSerialiForm(nullptr, dm);
        f->show();
        QCoreApplication::processEvents();
        const double lista = mediana(volte, [&] {
            QElapsedTimer t;
            PrimoDisegno disegno(f->GridRicerca->viewport(), t);
            t.start();
            f->ButtonAttivaSel->click();
            QElapsedTimer attesa;
            attesa.start();
            while (disegno.ms_ < 0 && attesa.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            f->TimerID.stop();
            return disegno.ms_;
        });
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

    // One row's labels beside one indexed read of its movements.
    auto* f = new warf::TCercaSerialiForm(nullptr, dm);
    f->EditSeriale->setText(QStringLiteral("SN%1").arg(seriali / 2, 8, 10, QLatin1Char('0')));
    f->ButtonAttivaSel->click();
    const QString s = f->SerialeSelezionato();
    plat::Statement letture(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const double lettura = mediana(volte * 3, [&] {
        QElapsedTimer t;
        t.start();
        warf::ImpostaIstruzione(letture, QStringLiteral("SELECT QUANTITA, CAUSALE, MAGAZZINO FROM MOVMAG WHERE NUMEROSERIALE = :S"),
                                {{QStringLiteral("S"), s}});
        letture.execQuery();
        int n = 0;
        for (; !letture.eof(); letture.next()) ++n;
        letture.close();
        return millisecondi(t);
    });
    const double etichette = mediana(volte * 3, [&] {
        QElapsedTimer t;
        t.start();
        f->TimerIDTimer();
        return millisecondi(t);
    });
    std::fprintf(stderr, "labels of serial %s (%s): %.3f ms; one indexed read of its movements: %.3f ms (%.2f x)\n", qPrintable(s),
                qPrintable(f->LabelGiacenza->text()), etichette, lettura, etichette / lettura);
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
    {
        plat::Statement piano(&ctx->IBDatabase1, &ctx->IBTransaction1);
        piano.setSql(QStringLiteral("SELECT CAST(COALESCE(SUM(A.QUANTITA * B.MOVIMENTAQPRESENTE), 0) AS DECIMAL(15,2)) "
                                    "FROM MOVMAG A JOIN CAUMAG1 B ON B.CODICE = A.CAUSALE "
                                    "WHERE A.NUMEROSERIALE = :SERIALE AND A.MAGAZZINO + 0 = :MAGAZZINO"));
        std::fprintf(stderr, "plan of the stock: %s\n", qPrintable(piano.plan(false)));
        piano.setSql(sql);
        std::fprintf(stderr, "plan of the list: %s\n", qPrintable(piano.plan(false)));
    }
    std::fprintf(stderr, "  of which: warehouse stock %.3f ms, creating row %.3f ms\n", giacenza, riga);
    delete f;
    if (!messaggi.texts().isEmpty()) std::fprintf(stderr, "messages: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    a.TearDown();
    return 0;
}
