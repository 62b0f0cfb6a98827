// "Serializza da carichi" over 2,000 component loads of 10 units (20,000
// serials with their serial movements), beside the plain INSERT of the same
// ANASERMAG and MOVSERMAG rows in one transaction.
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
    auto svuota = [&] {
        archivio_magazzino::esegui(ctx->IBDatabase1, "DELETE FROM MOVSERMAG");
        archivio_magazzino::esegui(ctx->IBDatabase1, "DELETE FROM ANASERMAG");
    };
    banco::NomeConta = "bench_serializza_carichi";
    auto lavoro = [&] {
        svuota();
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
        svuota();
        banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_serializza_carichi floor");
        const double ms = banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            plat::Statement ana(&ctx->IBDatabase1, &tr), mov(&ctx->IBDatabase1, &tr);
            ana.setSql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, TIPOCREAZIONE, "
                                      "DATACREAZIONE, TIPOARTICOLO, PRESENTE, PREZZOACQUISTO, CODICEELABCREAZ) VALUES (:S, :A, "
                                      "NULL, 'SER', '2024-07-01', 'C', 1, 4.5, 1)"));
            mov.setSql(QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, NOMEOPERAZIONE, "
                                      "CODICEPERSONA, IMPORTO, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), :S, "
                                      "'SER', '2024-07-01', 'Carico', NULL, 4.5, :M)"));
            qint64 s = 0;
            for (int a = 0; a < kCarichi; ++a) {
                const QString codice = QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'));
                for (int u = 0; u < kUnita; ++u) {
                    ana.setParam(QStringLiteral("S"), ++s);
                    ana.setParam(QStringLiteral("A"), codice);
                    ana.execQuery();
                    mov.setParam(QStringLiteral("S"), s);
                    mov.setParam(QStringLiteral("M"), a);
                    mov.execQuery();
                }
            }
            tr.commit();
            BANCO_CONTA_FINE("-pavimento");
        });
        pagine.Fine();
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!esito.isEmpty()) return QStringLiteral("NOT COMPLETED: ") + esito;
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG"));
        st.execQuery();
        const qint64 n = st.field(0).asInt64();
        st.close();
        tr.commit();
        return n == qint64(kCarichi) * kUnita ? QString() : QStringLiteral("%1 serial movements, not %2").arg(n).arg(kCarichi * kUnita);
    };
    b.Figura("bench_serializza_carichi", 3,
             "prepared INSERT of the same 20,000 ANASERMAG and 20,000 MOVSERMAG rows, one transaction", avvio.volte, pavimento,
             lavoro, verifica);
    return 0;
}
