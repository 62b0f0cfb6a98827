// A production launch of 300 products of 6 components each into stock,
// beside the plain INSERT of the same 2,100 movement rows and the set
// recalculation of the same articles, in one transaction.
#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "articles/data/SchemaArticoli.h"
#include "production/data/SchemaProduzione.h"
#include "production/lancio/LancioProduzione.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace {

constexpr int kProdotti = 300, kComponenti = 6;

QString codice(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_lancio_produzione");
    testing_support::TestInstallation inst;
    const auto schema = [](warf::Schema& s) {
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaProduzione(s);
    };
    const int articoli = kProdotti * (1 + kComponenti);
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), true, true}, false, schema);
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst, schema);
        archivio_magazzino::esegui(db, "INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO, STATUS) VALUES (1, "
                                       "'2024-07-01', 'bench', 1, '0')");
        for (int p = 0; p < kProdotti; ++p) {
            archivio_magazzino::esegui(db, QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, "
                                                          "QUANTITARICHIESTA, VALORE_UNITARIO_DA_COMANDA) VALUES (1, %1, "
                                                          "'%2', 2, 5)")
                                               .arg(p + 1)
                                               .arg(codice(p)));
            for (int k = 0; k < kComponenti; ++k)
                archivio_magazzino::esegui(db, QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, "
                                                              "ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                                                              "VALUES ('%1', '0', %2, '%3', 1.5)")
                                                   .arg(codice(p))
                                                   .arg(k + 1)
                                                   .arg(codice(kProdotti + p * kComponenti + k)));
        }
        archivio_magazzino::impostazione(db, QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("VEN"));
        archivio_magazzino::impostazione(db, QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CAR"));
        db.disconnect();
    }
    archivio_magazzino::Contesto contesto(inst);
    warf::TTabXForm* ctx = contesto.ctx;
    warf::VerificaLancio v;
    v.Codice = 1;
    v.Magazzino = 1;
    v.IdApertura = 1;
    v.Data = QDate(2024, 7, 1);
    warf::PopolaVerifica(ctx, v, {});
    warf::VerificaProduzione(v, true);
    QString messaggio;
    // Each run starts from the archive without the launch's movements.
    auto annulla = [&] {
        if (!warf::AnnullaProduzione(ctx, 1, false, messaggio)) std::fprintf(stderr, "cancel: %s\n", qPrintable(messaggio));
        archivio_magazzino::esegui(ctx->IBDatabase1, "DELETE FROM MOVMAG WHERE INFO1 = 'PAVIMENTO'");
    };
    auto lancio = [&] {
        annulla();
        return banco::Cronometra([&] {
            if (!warf::LanciaProduzione(ctx, v, messaggio)) std::fprintf(stderr, "launch: %s\n", qPrintable(messaggio));
        });
    };
    auto pavimento = [&] {
        annulla();
        return banco::Cronometra([&] {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                                     "QUANTITA, PREZZO, INFO1) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, :CAU, '2024-07-01', "
                                     "'GIRO', :COD, :Q, :P, 'PAVIMENTO')"));
            warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
            r.ImpostaApertura(1, 1, QDateTime(QDate::currentDate(), QTime(0, 0)));
            for (int p = 0; p < kProdotti; ++p) {
                for (int k = 0; k < kComponenti; ++k) {
                    const QString c = codice(kProdotti + p * kComponenti + k);
                    st.setParam(QStringLiteral("CAU"), QStringLiteral("VEN"));
                    st.setParam(QStringLiteral("COD"), c);
                    st.setParam(QStringLiteral("Q"), 3.0);
                    st.setParam(QStringLiteral("P"), QVariant());
                    st.execQuery();
                    r.AggiungiArticolo(c, QString());
                }
                st.setParam(QStringLiteral("CAU"), QStringLiteral("CAR"));
                st.setParam(QStringLiteral("COD"), codice(p));
                st.setParam(QStringLiteral("Q"), 2.0);
                st.setParam(QStringLiteral("P"), 5.0);
                st.execQuery();
                r.AggiungiArticolo(codice(p), QString());
            }
            r.EseguiRicalcolo(false);
            tr.commit();
        });
    };
    auto lanciato = [&]() -> QString {
        return messaggio.isEmpty() ? QString() : QStringLiteral("NOT COMPLETED: ") + messaggio;
    };
    b.Figura("bench_lancio_produzione", 3,
             "prepared INSERT of the same 2,100 movements plus the set recalculation of the same articles, one transaction",
             avvio.volte, pavimento, lancio, lanciato);
    return 0;
}
