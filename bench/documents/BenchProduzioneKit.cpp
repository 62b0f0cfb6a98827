// The production of a launched kit of 60 components on an archive of
// 100,000 articles: the processing module checks the launch block,
// fulfils the commitments, unloads the 60 components, loads the product,
// advances the terminal work step and recalculates the 61 articles in one
// run; beside the floor of the same run: a plain prepared INSERT of the same
// 61 movements and the recalculation of the same 61 articles in one
// transaction, one commit. The production is cancelled between runs.
//
// Usage: bench_produzione_kit [components] [runs] (default 60, 5).
#include <QApplication>
#include <cstdio>
#include <memory>

#include "articles/bom/TagDistintaDescrizione.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiporto.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace {

struct Archivio : testing_support::ArchivioRiporto {
    void TestBody() override {}
    using ArchivioRiporto::SetUp;
    using ArchivioRiporto::TearDown;
    using ArchivioRiporto::elab;
    using ArchivioRiporto::impostazione;
    using ArchivioRiporto::ordineCliente;
    using ArchivioRiporto::sql;
    using ArchivioRiporto::val;
    using ArchivioRiporto::documenti;
};

const QString kOperazione = QStringLiteral("PROD. BANCO");

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_produzione_kit");
    banco::NomeConta = "bench_produzione_kit";
    plat::setLibraryFormats();
    const auto [componenti, volte] = misure_documenti::RigheEVolte(argc, argv, 60, 5);
    Archivio a;
    a.SetUp();
    a.sql(misure_documenti::ArticoliNumerati(100000));
    a.sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SP', 'Scarico prod.', -1)"));
    a.sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CP', 'Carico prod.', 1)"));
    a.sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'OCE'"));
    a.impostazione(QStringLiteral("CauMagScaricoProd"), QStringLiteral("SP"));
    a.impostazione(QStringLiteral("CauMagCaricoProd"), QStringLiteral("CP"));
    // The kit B100000 of the components B1 .. Bn, two each, in stock.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                         "QUANTITACOMPONENTE, PREZZO) VALUES ('B100000', '0', :I, 'B' || :I, 2, 1.5); "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA, "
                         "PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CP', '2024-06-05', 'CARICO', 'B' || :I, 1000, "
                         "1); I = I + 1; END END")
              .arg(componenti));
    const qint64 id = a.ordineCliente(QStringLiteral("0900"), QDate(2024, 7, 1));
    a.sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE) VALUES (%1, 1, '%2', 0)")
              .arg(id)
              .arg(warf::distinta::ComponiTestataKit(warf::distinta::TipoTestataKit::SenzaPrezzi, QStringLiteral("B100000"),
                                                    QStringLiteral("0"), QStringLiteral("10"))));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, CODIVA) VALUES (%2, :I + 1, 'B' || :I, 'Componente', 20, 1.5, 22); I = I + 1; "
                         "END END")
              .arg(componenti)
              .arg(id));
    a.sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE) VALUES (%1, %2, '***', 0)")
              .arg(id)
              .arg(componenti + 2));
    a.sql(QStringLiteral("INSERT INTO LANCI (ID, ORDINE, CODICEARTICOLO, QUANTITA) VALUES (1, %1, 'B100000', 10)").arg(id));
    a.sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, ORDINE, CODICEARTICOLO, QUANTITA, TERMINALE) VALUES "
                         "(1, %1, 'B100000', 10, 1)")
              .arg(id));
    warf::TDataModuleVelmoElab& elab = a.elab();
    if (!elab.ImpegnoArticoliOrdCLancio(QString::number(id))) {
        std::fprintf(stderr, "bench_produzione_kit: the launch commitment failed\n");
        return 1;
    }
    warf::TTabXForm& ctx = *elab.Contesto();
    const int apertura = a.val(QStringLiteral("SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = 1")).toInt();

    // The floor: the same 61 movements by one prepared INSERT, the same 61
    // articles recalculated in the same transaction, one commit. It keeps
    // across its runs what the job keeps across its own (the batch's
    // recalculation engine, its statements prepared once, and the module's
    // statements): its INSERT and its undo's DELETE prepared once and one
    // engine, made at its first run, each set to the run's transaction as
    // the job's kept engine is.
    plat::Transaction tr(&ctx.IBDatabase1);
    plat::Statement inserisci(&ctx.IBDatabase1, &tr), cancella(&ctx.IBDatabase1, &tr);
    inserisci.setSql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, "
                                    "RIFLINEADOC, RIFDATADOC, RIFNUMDOC, RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, "
                                    "QUANTITA, PREZZO, DATAREGISTRAZIONE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, "
                                    ":CAU, '2024-07-15', 'PAVIMENTO', -1, 'OCE', '2024-07-01', '0900', :N, '1000', "
                                    ":C, :Q, 1.5, CURRENT_DATE)"));
    cancella.setSql(QStringLiteral("DELETE FROM MOVMAG WHERE NOMEOPERAZIONE = 'PAVIMENTO'"));
    std::unique_ptr<warf::TRicalcoloProgMag> motore;
    auto pavimento = [&] {
        auto scrivi = [&](bool misura) {
            QElapsedTimer t;
            t.start();
            tr.start();
            if (misura) {
                for (int n = 1; n <= componenti + 1; ++n) {
                    const bool prodotto = n > componenti;
                    inserisci.setParam(QStringLiteral("CAU"), prodotto ? QStringLiteral("CP") : QStringLiteral("SP"));
                    inserisci.setParam(QStringLiteral("N"), n);
                    inserisci.setParam(QStringLiteral("C"), prodotto ? QStringLiteral("B100000") : QStringLiteral("B%1").arg(n));
                    inserisci.setParam(QStringLiteral("Q"), prodotto ? 1.0 : 2.0);
                    inserisci.execQuery();
                    inserisci.close();
                }
            } else {
                cancella.execQuery();
                cancella.close();
            }
            if (!motore) motore = std::make_unique<warf::TRicalcoloProgMag>(nullptr, &ctx, &tr);
            warf::TRicalcolatoreProgressivi r(nullptr, &ctx, &tr);
            r.ImpostaMotore(motore.get());
            r.ImpostaApertura(1, apertura, QDateTime(QDate::currentDate(), QTime(0, 0)));
            for (int n = 1; n <= componenti; ++n) r.AggiungiArticolo(QStringLiteral("B%1").arg(n), QString());
            r.AggiungiArticolo(QStringLiteral("B100000"), QString());
            r.EseguiRicalcolo(false);
            tr.commit();
            return misure_documenti::millisecondi(t);
        };
        BANCO_CONTA_INIZIO();
        const double ms = scrivi(true);
        BANCO_CONTA_FINE("-pavimento");
        // Outside its time: the floor wrote its movements and its articles'
        // progressive rows hold their stock.
        const int scritti = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE NOMEOPERAZIONE = 'PAVIMENTO'")).toInt();
        const QString errati = a.val(QStringLiteral(
            "SELECT COUNT(*) FROM MOVMAG F WHERE F.NOMEOPERAZIONE = 'PAVIMENTO' AND NOT EXISTS (SELECT 1 FROM PROGMAG P "
            "WHERE P.MAGAZZINO = 1 AND P.IDAPERTURA = %1 AND P.CODICE = F.CODICEARTICOLO AND P.QUANTITAPRESENTE = "
            "(SELECT SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE "
            "M.MAGAZZINO = 1 AND M.CODICEARTICOLO = F.CODICEARTICOLO))")
                                         .arg(apertura));
        if (scritti != componenti + 1 || errati != QLatin1String("0"))
            b.Fallito("bench_produzione_kit", QStringLiteral("the floor wrote %1 movements of %2, %3 progressive rows "
                                                             "without their stock")
                                                  .arg(scritti)
                                                  .arg(componenti + 1)
                                                  .arg(errati));
        scrivi(false);
        return ms;
    };

    // Before every run of either side, outside the time: the row versions
    // the last run's undo left collected and the pages the collection
    // changed written, so that neither side's reads pay for the other's
    // undo (the recalculation reads the same articles' movements).
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"MOVMAG", "PROGMAG", "MOVORD"});
        banco::Banco::AttendiScritture();
    });

    misure_documenti::FasiMisurate fasi;
    misure_documenti::FiguraElaborazione(
        b, "bench_produzione_kit", 3,
        "the same movements by one prepared INSERT and the same articles recalculated, one transaction; kept across the "
        "runs, as the job keeps its own: the INSERT prepared once and one recalculation engine, its statements "
        "prepared once, set to each run's transaction", volte, fasi,
        pavimento,
        [&] {
            BANCO_CONTA_INIZIO();
            const bool ok = elab.ProduciArticolo(QString::number(id), 1, QStringLiteral("B100000"), QString(),
                                                 QStringLiteral("OCL"), QStringLiteral("0900"), QStringLiteral("01/07/2024"),
                                                 QStringLiteral("OCE"), kOperazione, QStringLiteral("1000"), 1,
                                                 QDate(2024, 7, 15));
            BANCO_CONTA_FINE("-lavoro");
            return ok;
        },
        [&]() -> QString {
            const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE NOMEOPERAZIONE = '%1'").arg(kOperazione)).toInt();
            return n == componenti + 1 ? QString() : QStringLiteral("%1 movements written of %2").arg(n).arg(componenti + 1);
        },
        [&] {
            return elab.AnnullaProduzioneOrdine(QString::number(id), QStringLiteral("OCL"), QStringLiteral("0900"),
                                                QStringLiteral("01/07/2024"), kOperazione);
        });
    fasi.stampa();
    a.TearDown();
    return 0;
}
