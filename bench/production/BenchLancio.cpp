// A production launch of 300 products of 6 components each into stock
// (2,100 movements and the progressives of their articles), beside the
// least writes of its result: the rows one launch wrote, as the engine
// counts them, written again by prepared statements in one commit
// (bench/Impronta.h). Each run is checked (its movements, its status and
// the stock of its articles), then cancelled and collected outside the
// time.
#include "bench/Banco.h"
#include "bench/Impronta.h"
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
    banco::NomeConta = "bench_lancio_produzione";
    testing_support::TestInstallation inst;
    const auto schema = [](warf::Schema& s) {
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaProduzione(s);
    };
    const int articoli = kProdotti * (1 + kComponenti);
    // The progressive rows as the recalculation writes them: a row inserted
    // bare and filled later outgrows its page, and the engine then writes
    // every later update of it with a page written out on the spot (about
    // one per row), which rows born full never need.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), true, true, false}, false, schema);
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
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaApertura(1, 1, QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (int i = 0; i < articoli; ++i) r.AggiungiArticolo(codice(i), QString());
        r.EseguiRicalcolo(false);
        tr.commit();
    }
    warf::VerificaLancio v;
    v.Codice = 1;
    v.Magazzino = 1;
    v.IdApertura = 1;
    v.Data = QDate(2024, 7, 1);
    warf::PopolaVerifica(ctx, v, {});
    warf::VerificaProduzione(v, true);
    QString messaggio;
    plat::Database& db = ctx->IBDatabase1;
    auto valore = [&](const QString& sql) { return archivio_magazzino::valore(db, sql); };
    // The versions collected, then the pages the collection changed
    // written (by the engine's own threads, after the reads) before either
    // side's run: a run started meanwhile pays for those writes, each one
    // a wait for the disk and for a processor, the more the busier the
    // machine.
    auto raccogli = [&] {
        banco::Banco::Raccogli(valore, {"MOVMAG", "PROGMAG"});
        banco::Banco::AttendiScritture();
    };
    const int movimentiPrima = valore(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")).toInt();
    // Each run starts from the archive without the launch's movements, the
    // versions the cancel left collected.
    auto annulla = [&] {
        if (!warf::AnnullaProduzione(ctx, 1, false, messaggio)) std::fprintf(stderr, "cancel: %s\n", qPrintable(messaggio));
        raccogli();
    };
    auto lanciaUna = [&] {
        messaggio.clear();
        if (!warf::LanciaProduzione(ctx, v, messaggio)) {
            if (messaggio.isEmpty()) messaggio = QStringLiteral("the launch failed");
            return false;
        }
        return true;
    };
    auto lancio = [&] {
        annulla();
        return banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            lanciaUna();
            BANCO_CONTA_FINE("-lavoro");
        });
    };
    // The articles whose progressive row is missing or does not hold the
    // stock of their movements.
    const QString progressiviErrati = QStringLiteral(
        "SELECT COUNT(*) FROM ANAMAG A WHERE NOT EXISTS (SELECT 1 FROM PROGMAG P WHERE P.MAGAZZINO = 1 AND "
        "P.IDAPERTURA = 1 AND P.CODICE = A.CODICE AND P.QUANTITAPRESENTE = (SELECT SUM(M.QUANTITA * "
        "C.MOVIMENTAQPRESENTE) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 AND "
        "M.CODICEARTICOLO = A.CODICE))");
    if (const QString n = valore(progressiviErrati); n != QLatin1String("0"))
        b.Fallito("bench_lancio_produzione", QStringLiteral("the recalculation left %1 progressive rows wrong").arg(n));
    // The launch done: its status, a movement for every component and every
    // product, and their articles' stock.
    auto lanciato = [&]() -> QString {
        if (!messaggio.isEmpty()) return QStringLiteral("NOT COMPLETED: ") + messaggio;
        const int nuovi = valore(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")).toInt() - movimentiPrima;
        const QString stato = valore(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 1")).trimmed();
        if (nuovi != kProdotti * (1 + kComponenti) || stato != QLatin1String("1"))
            return QStringLiteral("%1 movements of %2, status %3").arg(nuovi).arg(kProdotti * (1 + kComponenti)).arg(stato);
        if (const QString n = valore(progressiviErrati); n != QLatin1String("0"))
            return QStringLiteral("%1 progressive rows without the stock of their movements").arg(n);
        return QString();
    };
    // One launch counted by the engine: the rows it writes, written again
    // as the floor.
    annulla();
    const banco::Impronta prima = banco::LeggiImpronta(db);
    lanciaUna();
    const banco::Impronta scritte = banco::Differenza(banco::LeggiImpronta(db), prima);
    if (const QString manca = lanciato(); !manca.isEmpty()) b.Fallito("bench_lancio_produzione", manca);
    banco::Banco::Dettaglio("one launch made %lld transactions and wrote rows digested %s",
                            static_cast<long long>(scritte.Transazioni),
                            qPrintable(banco::SommaScritture(db, scritte, prima.Transazioni)));
    // The floor copies the rows this launch wrote: made before the undo.
    QStringList tabelle;
    for (const auto& [t, r] : scritte.Tabelle) tabelle << t;
    std::vector<banco::PavimentoCatena::Archivio> archivi;
    if (scritte.Attacchi > 0) archivi.push_back({&db, scritte.Attacchi});
    banco::PavimentoCatena pavimento(db, scritte, {tabelle}, archivi);
    annulla();
    if (const QString manca = pavimento.Controlla(); !manca.isEmpty()) b.Fallito("bench_lancio_produzione", manca);
    const QByteArray floor = QStringLiteral("the rows the launch writes, as the engine counts them, written again by "
                                            "prepared statements in one commit: %1")
                                 .arg(pavimento.Descrizione())
                                 .toUtf8();
    b.Figura("bench_lancio_produzione", 3, floor.constData(), avvio.volte,
             [&] {
                 raccogli();
                 // Counted as it is timed: its writes and commit (the
                 // region "-pavimento-catena" of banco::PavimentoCatena),
                 // without the copies it makes before its time and the
                 // clean-up of its rows after it.
                 return pavimento.Esegui();
             },
             lancio, lanciato);
    return 0;
}
