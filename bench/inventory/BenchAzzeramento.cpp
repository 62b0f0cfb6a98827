// The present-quantity zeroing on a generated archive: by default 100,000
// articles of one warehouse, each with a load and, for one in five, a sale
// beyond it, so that every progressive row is non-zero (four in five above
// zero, one in five below). Alternates the floor (a plain prepared insert of
// the same 100,000 adjustment movements in one transaction, rolled back,
// plus one aggregate statement over the warehouse's movements) with the
// zeroing through its window, undone after each run.
//
// Usage: bench_azzeramento [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>
#include <utility>

#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/AzzeramentoQtaPresForm.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/ScritturaInventario.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using archivio_magazzino::esegui;

// Fills a fresh test database over a connection of its own, closes it, then does the measured work
// through the context's database. Two lambdas each return the milliseconds of one run, the floor
// and the zeroing, and share one timer that each restarts, so runs must not overlap. A third
// lambda judges the zeroing just done and then rebuilds the archive, so the next run finds the
// same quantities. The adjustment settings have to be stored before they are read for the floor's
// parameters.
int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_azzeramento");
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst);
        QElapsedTimer t;
        t.start();
        esegui(db, "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO) "
                   "VALUES ('CAR', 1, 1, '1')");
        // The sign in MOVIMENTAQPRESENTE gives the direction of a movement: sales and RN take
        // stock away, loads and RP add it. The floor's aggregate multiplies each quantity by it.
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA) VALUES ('VEN', -1, 1)");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('RN', -1, 1)");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI) VALUES ('RP', 1, 1)");
        archivio_magazzino::apertura(db, QStringLiteral("2025-01-01"));
        // RN and RP must match the causals inserted above, and the undo after each run deletes the
        // adjustments by these same two codes.
        for (const auto& [nome, testo] : {std::pair{"NomeRettificheInventario", "AZZERAMENTO"},
                                          std::pair{"CausaleRettificheDecremento", "RN"},
                                          std::pair{"CausaleRettificheIncremento", "RP"},
                                          std::pair{"NomeInventario", "INVENTARIO"}})
            archivio_magazzino::impostazione(db, QLatin1String(nome), QLatin1String(testo));
        // Each progressive row is written directly with the totals of its article's movements, so
        // no recalculation is needed before the first run. Article 5 gets q = 6 and v = 8, hence
        // -2; article 6 gets q = 7 and no sale, hence 7. A sold article ends at -2 whatever its q,
        // and no article ends at zero.
        esegui(db, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE q INTEGER; DECLARE v INTEGER; BEGIN "
                       "WHILE (a < %1) DO BEGIN q = MOD(a, 17) + 1; v = IIF(MOD(a, 5) = 0, q + 2, 0); "
                       "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                       "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CAR', DATE '2025-02-01', 'ART' || LPAD(:a, 6, '0'), :q, 3.5); "
                       "IF (v > 0) THEN INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, "
                       "PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'VEN', DATE '2025-03-01', 'ART' || LPAD(:a, 6, '0'), "
                       ":v, 7); "
                       "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA, QUANTITAPRESENTE, QACQUISTATA, "
                       "QVENDUTA) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'ART' || LPAD(:a, 6, '0'), DATE '2025-01-01', "
                       ":q - :v, :q, :v); a = a + 1; END END")
                       .arg(articoli));
        std::fprintf(stderr, "archive: %d articles, their progressive rows and their movements generated in %.1f s\n", articoli,
                    double(t.elapsed()) / 1000.0);
        db.disconnect();
    }
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;
    warf::TTabXForm* ctx = contesto.ctx;
    auto* dm = static_cast<warf::TDataModuleWarf*>(*modulo);

    // Captured by reference in both sides and read by the progress callback too; the generation
    // above used another timer.
    QElapsedTimer t;
    plat::Database& db = ctx->IBDatabase1;
    // The floor: the same movements by one prepared insert (rolled back),
    // and one aggregate over the warehouse's movements.
    const warf::TImpostazioniRettifiche imp = warf::TImpostazioniRettifiche::Leggi(*dm);
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        std::vector<std::pair<QString, double>> righe;
        {
            // The rows to adjust are read into memory before the timer starts, so the floor's
            // insert time holds no reading.
            plat::Statement st(&db, &tr);
            st.setSql("SELECT CODICE, QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND "
                      "ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE");
            for (st.execQuery(); !st.eof(); st.next()) righe.emplace_back(st.field(0).asString(), st.field(1).asFloat());
            st.close();
        }
        plat::Statement ins(&db, &tr);
        ins.setSql(warf::TestoMovimentoRettifica(true));
        ins.prepare();
        t.restart();
        for (const auto& [codice, q] : righe) {
            // Drops the previous article's values before the new ones are set by name.
            ins.clearParams();
            // The quantity goes in as a magnitude with its sign apart: a stock of -2 is passed as
            // 2 and true, one of 7 as 7 and false.
            for (const auto& [nome, valore] :
                 warf::ParametriMovimentoRettifica(imp, 1, QDate(), codice, QString(), std::abs(q), q < 0, QVariant()))
                ins.setParam(nome, valore);
            ins.execute();
            ins.close();
        }
        const double inserimento = banco::Millisecondi(t);
        ins.close();
        // Outside the time already taken. It leaves no adjustment behind, so the aggregate below
        // and the next zeroing meet only the generated movements.
        tr.rollback();

        plat::Transaction tr2(&db);
        tr2.start();
        plat::Statement st(&db, &tr2);
        st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), MAX(M.DATA) FROM MOVMAG M JOIN "
                  "CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO");
        t.restart();
        int n = 0;
        // Fetches to the end, since the time must cover every article's group and not just the
        // first one; the count itself is not used.
        for (st.execQuery(); !st.eof(); st.next()) ++n;
        const double aggregato = banco::Millisecondi(t);
        st.close();
        tr2.commit();
        return inserimento + aggregato;
    };

    b.Risposta(QStringLiteral("Individuate "), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    std::vector<double> movimenti;
    size_t primo = 0;
    const auto azzera = [&] {
        // Marks where this run's messages begin, so that the check cannot take an earlier run's
        // completion message for this one's.
        primo = b.Messaggi().shown().size();
        double fino = 0;
        warf::TAzzeramentoQtaPresForm f(modulo);
        f.OnAvanza = [&](warf::TInfoElabForm& info) {
            // Keeps only the first moment the label shows the recalculation; later steps under the
            // same label find fino already set. It stays 0 if that label never appears.
            if (fino == 0 && info.Label2->text() == QLatin1String("Ricalcolo progressivi")) fino = banco::Millisecondi(t);
        };
        // Restarted after the window is built, so its construction is not timed; the callback
        // measures from this same start.
        t.restart();
        f.ButtonElaboraClick();
        const double ms = banco::Millisecondi(t);
        movimenti.push_back(fino);
        return ms;
    };
    // After its check each zeroing is undone: its movements deleted, the
    // progressive rows written again as the archive had them, the garbage
    // collected before the next run.
    const auto verifica = [&]() -> QString {
        // Counted before the undo below, which makes the rows non-zero again.
        const int residui =
            archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND QUANTITAPRESENTE <> 0").toInt();
        bool completata = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            completata = completata || b.Messaggi().shown()[i].text.contains(QLatin1String("Elaborazione completata"));
        // The adjustments go first, leaving in MOVMAG just the loads and sales from which the rows
        // are summed again: 6 loaded and 8 sold give -2 as at generation. The rows get new IDs.
        esegui(db, "DELETE FROM MOVMAG WHERE CAUSALE IN ('RN', 'RP')");
        esegui(db, "DELETE FROM PROGMAG");
        esegui(db, "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA, QUANTITAPRESENTE, QACQUISTATA, "
                   "QVENDUTA) SELECT GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, CODICEARTICOLO, DATE '2025-01-01', Q - V, Q, V FROM "
                   "(SELECT CODICEARTICOLO, SUM(IIF(CAUSALE = 'CAR', QUANTITA, 0)) AS Q, SUM(IIF(CAUSALE = 'VEN', "
                   "QUANTITA, 0)) AS V FROM MOVMAG WHERE MAGAZZINO = 1 GROUP BY CODICEARTICOLO ORDER BY CODICEARTICOLO)");
        // The results are discarded: it is the visit to every row that lets the engine clear the
        // versions left by the deletes.
        archivio_magazzino::valore(db, "SELECT COUNT(*) FROM MOVMAG");
        archivio_magazzino::valore(db, "SELECT COUNT(*) FROM PROGMAG");
        // Reported only after the undo, so a failed run still leaves the archive restored. An
        // empty string means the run passed.
        if (!completata) return QStringLiteral("the zeroing did not complete");
        return residui == 0 ? QString() : QStringLiteral("%1 rows left non-zero").arg(residui);
    };
    b.Figura("bench_azzeramento", 3, "the same movements by one prepared INSERT and one aggregate over the warehouse's movements",
             avvio.volte, pavimento, azzera, verifica);
    // The median of the times at which the recalculation label first appeared, that is, of the
    // part of each zeroing before it.
    banco::Banco::Dettaglio("of the zeroing: checks, reads and movements %.1f ms, then the recalculation",
                            banco::Mediana(movimenti));
    return 0;
}
