// The forced first opening on a generated archive: by default a warehouse
// without history of 100,000 articles with 10 stock movements each
// (1,000,000): an opening movement on 01/07/2021, then loads and sales
// every five weeks. Alternates the floor (one aggregate statement over the
// same movements grouped by article, and the opening's rows written from it
// by one INSERT ... SELECT) with the forced opening of 01/07/2021 through
// its window, undone after each run.
//
// Usage: bench_prog_da_ape [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_prog_da_ape");
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // The opening movement, loads and sales every five weeks, and the
    // article's row of opening 0 (the warehouse has no opening).
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2021-07-01"), false, false}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    plat::Database& db = contesto.ctx->IBDatabase1;
    // The floor: the aggregate, then the opening's rows the work writes
    // (one per article) by one INSERT ... SELECT of the same aggregate,
    // under an opening of their own, committed; taken away and collected
    // outside the time.
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        double secondi = archivio_magazzino::pavimento(tr, t);
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral(
            "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA, QUANTITAPRESENTE, QACQUISTATA, "
            "ULTIMADATAACQUISTO) SELECT GEN_ID(IDPROGMAGCOUNTER, 1), 1, 9, CODICEARTICOLO, DATE '2021-07-01', Q, A, D FROM "
            "(SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE) AS Q, SUM(M.QUANTITA * C.MOVIMENTAQACQUISTATA) "
            "AS A, MAX(M.DATA) AS D FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 GROUP BY "
            "M.CODICEARTICOLO)"));
        st.prepare();
        t.restart();
        st.execute();
        tr.commit();
        secondi += double(t.elapsed()) / 1000.0;
        archivio_magazzino::esegui(db, "DELETE FROM PROGMAG WHERE IDAPERTURA = 9");
        archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG");
        return 1000 * secondi;
    };

    b.Risposta(QStringLiteral("Forzare la creazione della prima apertura?"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    size_t primo = 0;
    const auto forza = [&] {
        primo = b.Messaggi().shown().size();
        warf::TProgDaApeForm f(modulo);
        f.EditDataApertura->setText(QStringLiteral("01/07/2021"));
        t.restart();
        f.ButtonForzaAperturaClick();
        return banco::Millisecondi(t);
    };
    // After its check each opening is taken away again: the history emptied
    // and the articles' rows of opening 0 written as the archive had them,
    // their garbage collected before the next run.
    const auto verifica = [&]() -> QString {
        const int aperte = archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 "
                                                          "AND DATAAPERTURA = '2021-07-01'")
                               .toInt();
        bool completata = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            completata = completata || b.Messaggi().shown()[i].text.contains(QLatin1String("Elaborazione completata"));
        archivio_magazzino::esegui(db, "DELETE FROM APERTUREMAG WHERE MAGAZZINO = 1");
        archivio_magazzino::esegui(db, "DELETE FROM PROGMAG WHERE MAGAZZINO = 1");
        archivio_magazzino::esegui(db, "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) SELECT "
                                       "GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, CODICEARTICOLO FROM (SELECT DISTINCT CODICEARTICOLO "
                                       "FROM MOVMAG WHERE MAGAZZINO = 1 ORDER BY CODICEARTICOLO)");
        archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG");
        if (!completata) return QStringLiteral("the forced opening did not complete");
        return aperte == articoli ? QString() : QStringLiteral("%1 rows in the opening of %2 articles").arg(aperte).arg(articoli);
    };
    b.Figura("bench_prog_da_ape", 3,
             "one aggregate over the warehouse's movements by article, then the opening's rows, one per article, by one "
             "INSERT ... SELECT of it, one transaction",
             avvio.volte, pavimento, forza,
             verifica);
    return 0;
}
