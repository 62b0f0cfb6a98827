// The present-quantity zeroing on a generated archive: by default 100,000
// articles of one warehouse, each with a load and, for one in five, a sale
// beyond it, so that every progressive row is non-zero (four in five above
// zero, one in five below). Prints, in one run, the floor (a plain prepared
// insert of the same 100,000 adjustment movements in one transaction, rolled
// back, plus one aggregate statement over the warehouse's movements), the
// zeroing through its window, and the ratio of the two.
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
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA) VALUES ('VEN', -1, 1)");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('RN', -1, 1)");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI) VALUES ('RP', 1, 1)");
        archivio_magazzino::apertura(db, QStringLiteral("2025-01-01"));
        for (const auto& [nome, testo] : {std::pair{"NomeRettificheInventario", "AZZERAMENTO"},
                                          std::pair{"CausaleRettificheDecremento", "RN"},
                                          std::pair{"CausaleRettificheIncremento", "RP"},
                                          std::pair{"NomeInventario", "INVENTARIO"}})
            archivio_magazzino::impostazione(db, QLatin1String(nome), QLatin1String(testo));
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

    QElapsedTimer t;
    // The floor: the same movements by one prepared insert, and one
    // aggregate over the warehouse's movements.
    double inserimento = 0, aggregato = 0;
    {
        const warf::TImpostazioniRettifiche imp = warf::TImpostazioniRettifiche::Leggi(*dm);
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        std::vector<std::pair<QString, double>> righe;
        {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql("SELECT CODICE, QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND "
                      "ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE");
            for (st.execQuery(); !st.eof(); st.next()) righe.emplace_back(st.field(0).asString(), st.field(1).asFloat());
            st.close();
        }
        plat::Statement ins(&ctx->IBDatabase1, &tr);
        ins.setSql(warf::TestoMovimentoRettifica(true));
        ins.prepare();
        t.restart();
        for (const auto& [codice, q] : righe) {
            ins.clearParams();
            for (const auto& [nome, valore] :
                 warf::ParametriMovimentoRettifica(imp, 1, QDate(), codice, QString(), std::abs(q), q < 0, QVariant()))
                ins.setParam(nome, valore);
            ins.execute();
            ins.close();
        }
        inserimento = double(t.elapsed()) / 1000.0;
        tr.rollback();

        plat::Transaction tr2(&ctx->IBDatabase1);
        tr2.start();
        plat::Statement st(&ctx->IBDatabase1, &tr2);
        st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), MAX(M.DATA) FROM MOVMAG M JOIN "
                  "CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO");
        t.restart();
        int n = 0;
        for (st.execQuery(); !st.eof(); st.next()) ++n;
        aggregato = double(t.elapsed()) / 1000.0;
        st.close();
        tr2.commit();
    }

    plat::ScriptedMessages messaggi;
    double azzeramento = 0, movimenti = 0;
    bool completato = false;
    {
        warf::TAzzeramentoQtaPresForm f(modulo);
        f.OnAvanza = [&](warf::TInfoElabForm& info) {
            if (movimenti == 0 && info.Label2->text() == QLatin1String("Ricalcolo progressivi"))
                movimenti = double(t.elapsed()) / 1000.0;
        };
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonElaboraClick();
        azzeramento = double(t.elapsed()) / 1000.0;
        completato = messaggi.contains(QStringLiteral("Elaborazione completata"));
    }
    QString residui;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND QUANTITAPRESENTE <> 0");
        st.execQuery();
        residui = st.field(0).asString();
        st.close();
        tr.commit();
    }
    const double pavimento = inserimento + aggregato;
    std::fprintf(stderr, "floor: plain insert of the movements %.3f s + one aggregate statement %.3f s = %.3f s\n", inserimento,
                aggregato, pavimento);
    std::fprintf(stderr, "zeroing through the window: %.3f s (%.2f times the floor; rows left non-zero: %s)%s\n", azzeramento,
                azzeramento / pavimento, residui.toUtf8().constData(), completato ? "" : "  NOT COMPLETED");
    std::fprintf(stderr, "  of which checks, reads and movements %.3f s, recalculation of the progressives %.3f s\n", movimenti,
                azzeramento - movimenti);
    if (!completato || residui != QLatin1String("0"))
        b.Fallito(QStringLiteral("NOT COMPLETED: %1 rows left non-zero; %2").arg(residui, messaggi.texts().join(QStringLiteral(" | "))));
    b.Pavimento("bench_azzeramento", "the same movements by one prepared INSERT and one aggregate over the warehouse's movements");
    b.Rapporto("bench_azzeramento", azzeramento, pavimento, 3);
    return 0;
}
