// "Serializza da carichi" over 2,000 component loads of 10 units (20,000
// serials with their serial movements), beside the plain INSERT of the same
// ANASERMAG and MOVSERMAG rows in one transaction: the serial codes taken
// from the generator the work takes them from, each serial movement naming
// its load. Both sides start on empty serial tables whose deleted rows are
// collected: a serial code given again would meet its deleted row in the
// key's index and pay for it, as the work, whose codes are new, does not.
//
// Usage: bench_serializza_carichi [ignored] [runs] (default 5 runs).
#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "articles/data/SchemaArticoli.h"
#include "picking/data/SchemaPicking.h"
#include "production/data/SchemaProduzione.h"
#include "production/lancio/ElaborazioniKit.h"

namespace {

constexpr int kCarichi = 2000, kUnita = 10;

} // namespace

int main(int argc, char** argv)
{
    archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_serializza_carichi");
    testing_support::TestInstallation inst;
    const auto schema = [](warf::Schema& s) {
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaProduzione(s);
    };
    archivio_magazzino::GeneraArchivio(inst, {kCarichi, QStringLiteral("2024-01-01"), true, true}, false, schema);
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst, schema);
        archivio_magazzino::esegui(db, "UPDATE ANAMAG SET TIPOARTICOLO = 'C'");
        archivio_magazzino::esegui(
            db, QStringLiteral("EXECUTE BLOCK AS DECLARE a INTEGER = 0; BEGIN WHILE (a < %1) DO BEGIN INSERT INTO MOVMAG (ID, "
                               "MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                               "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SER', '2024-07-01', 'Carico', 'ART' || LPAD(:a, 6, '0'), %2, "
                               "4.5); a = a + 1; END END")
                    .arg(kCarichi)
                    .arg(kUnita));
        archivio_magazzino::esegui(db, "INSERT INTO STOKIT (CODICE, DATA, TIPO) VALUES (1, '2024-07-01', 'SERIALIZZA DA CARICHI')");
        archivio_magazzino::impostazione(db, QStringLiteral("CausaliSerializzazione"), QStringLiteral("SER"));
        db.disconnect();
    }
    archivio_magazzino::Contesto contesto(inst);
    warf::TTabXForm* ctx = contesto.ctx;
    QString esito;
    // Before every run of either side, outside its time: the serial tables
    // emptied, the deleted rows collected and the engine's writes of the
    // pages collected waited for, so that no run pays for the last one's.
    b.PrimaDiOgniCorsa([&] {
        archivio_magazzino::esegui(ctx->IBDatabase1, "DELETE FROM MOVSERMAG");
        archivio_magazzino::esegui(ctx->IBDatabase1, "DELETE FROM ANASERMAG");
        archivio_magazzino::esegui(ctx->IBDatabase1, "UPDATE STOKIT SET STATUS = NULL, TOTCOMPCREATI = 0 WHERE CODICE = 1");
        banco::Banco::Raccogli([&](const QString& sql) { return archivio_magazzino::valore(ctx->IBDatabase1, sql); },
                               {"ANASERMAG", "MOVSERMAG"});
        banco::Banco::AttendiScritture();
    });
    // The loads the work serialises, in its order (their ID and article),
    // known to the floor before its time: its writes alone.
    std::vector<std::pair<qint64, QString>> carichi;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT ID, CODICEARTICOLO FROM MOVMAG WHERE CAUSALE = 'SER' ORDER BY DATA, ID"));
        for (st.execQuery(); !st.eof(); st.next()) carichi.emplace_back(st.field(0).asInt64(), st.field(1).asString());
        st.close();
        tr.commit();
    }
    b.Richiedi("bench_serializza_carichi", carichi.size() == size_t(kCarichi),
               QStringLiteral("%1 loads, not %2").arg(carichi.size()).arg(kCarichi));
    banco::NomeConta = "bench_serializza_carichi";
    auto lavoro = [&] {
        banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_serializza_carichi work");
        const double ms = banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            tr.start();
            warf::TElaborazioniKit e(ctx, ctx->IBDatabase1, tr, 1, 1);
            const warf::TElaborazioniKit::Esito r = e.SerializzaDaCarichi();
            esito = r.Ok ? QString() : r.Messaggio;
            tr.commit();
            BANCO_CONTA_FINE("-lavoro");
        });
        pagine.Fine();
        return ms;
    };
    auto pavimento = [&] {
        banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_serializza_carichi floor");
        const double ms = banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            // The codes of all the serials by one call of the work's generator.
            plat::Statement gen(&ctx->IBDatabase1, &tr);
            gen.setSql(QStringLiteral("SELECT GEN_ID(CODICEANASERMAGCOUNTER, %1) FROM RDB$DATABASE").arg(kCarichi * kUnita));
            gen.execQuery();
            qint64 s = gen.field(0).asInt64() - kCarichi * kUnita;
            gen.close();
            plat::Statement ana(&ctx->IBDatabase1, &tr), mov(&ctx->IBDatabase1, &tr);
            ana.setSql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, TIPOCREAZIONE, "
                                      "DATACREAZIONE, TIPOARTICOLO, PRESENTE, PREZZOACQUISTO, CODICEELABCREAZ) VALUES (:S, :A, "
                                      "NULL, 'SER', '2024-07-01', 'C', 1, 4.5, 1)"));
            mov.setSql(QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, NOMEOPERAZIONE, "
                                      "CODICEPERSONA, IMPORTO, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), :S, "
                                      "'SER', '2024-07-01', 'Carico', NULL, 4.5, :M)"));
            for (const auto& [id, codice] : carichi) {
                for (int u = 0; u < kUnita; ++u) {
                    ana.setParam(QStringLiteral("S"), ++s);
                    ana.setParam(QStringLiteral("A"), codice);
                    ana.execQuery();
                    mov.setParam(QStringLiteral("S"), s);
                    mov.setParam(QStringLiteral("M"), id);
                    mov.execQuery();
                }
            }
            tr.commit();
            BANCO_CONTA_FINE("-pavimento");
        });
        pagine.Fine();
        return ms;
    };
    // Every serial made by the run, present, of its load's article, with its
    // movement naming the load, and the run's record with their number.
    auto verifica = [&]() -> QString {
        if (!esito.isEmpty()) return QStringLiteral("NOT COMPLETED: ") + esito;
        const QString visto = archivio_magazzino::valore(
            ctx->IBDatabase1,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM ANASERMAG WHERE CODICEELABCREAZ = 1 AND PRESENTE = 1) || '/' || "
                           "(SELECT COUNT(*) FROM MOVSERMAG S JOIN MOVMAG M ON M.ID = S.CODMOVAGGREGATO AND M.CAUSALE = 'SER' "
                           "JOIN ANASERMAG A ON A.CODICESERIALE = S.CODICESERIALE AND A.CODICEARTICOLO = M.CODICEARTICOLO) || "
                           "'/' || (SELECT TOTCOMPCREATI FROM STOKIT WHERE CODICE = 1) FROM RDB$DATABASE"));
        const QString atteso = QStringLiteral("%1/%1/%1").arg(kCarichi * kUnita);
        return visto == atteso ? QString()
                               : QStringLiteral("serials, their movements of a load, the record's total: %1, not %2").arg(visto, atteso);
    };
    b.Figura("bench_serializza_carichi", 3,
             "prepared INSERT of the same 20,000 ANASERMAG and 20,000 MOVSERMAG rows, their codes from the work's generator "
             "by one call, one transaction, on serial tables collected as the work's", avvio.volte, pavimento,
             lavoro, verifica);
    return 0;
}
