// The scanner inventory in the positioning mode on a generated archive: by
// default 100,000 serials of 1,000 articles, all entered in warehouse 1 and
// in stock, none placed yet, and 50 locations. Alternates the floor (what
// each of 1,000 scans must leave: the serial read by its key, placed and
// logged by prepared statements, committed on its own) with
// 1,000 scans through the scanner (a location every 20 scans, each serial
// recognised, checked against the log and the suggested location, counted,
// placed and the location's counts read again; a notice answered as going
// on), each run on serials no earlier run scanned. For reference, 1,000
// one-row inserts each committed on its own (a recorded scan ends with a
// durable commit, which on a disk with forced writes costs more than a
// read).
//
// Usage: bench_scansioni [serials] (default 100000).
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

#include "bench/Banco.h"
#include "articles/data/SchemaArticoli.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/repositioning/Scansionatore.h"
#include "picking/data/SchemaPicking.h"
#include "platform/db/Statement.h"

using archivio_magazzino::esegui;

namespace {

QString seriale(int i)
{
    return QStringLiteral("A%1-042-%2").arg(i / 100, 11, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_scansioni");
    const int seriali = avvio.articoli;
    const int scansioni = 1000;

    testing_support::TestInstallation inst;
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst, [](warf::Schema& s) {
            warf::DichiaraSchemaArticoli(s);
            warf::DichiaraSchemaPicking(s);
            warf::DichiaraSchemaColliDocumenti(s);
            s.addColumns(QStringLiteral("LINEE"), {warf::Colonna("NOME", "VARCHAR(10)", true),
                                                   warf::Colonna("MAGAZZINOCOLLEGATO", "INTEGER")});
            warf::DichiaraSchemaInventario(s);
        });
        QElapsedTimer t;
        t.start();
        esegui(db, "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')");
        esegui(db, "INSERT INTO LINEE (NOME, MAGAZZINOCOLLEGATO) VALUES ('DCAR1', 1)");
        archivio_magazzino::impostazione(db, QStringLiteral("NomeInventario"), QStringLiteral("INVENTARIO"));
        esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE a INTEGER = 0; BEGIN WHILE (a < 50) DO BEGIN "
                                  "INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE) VALUES (1, 'L' || LPAD(:a, 3, '0')); "
                                  "a = a + 1; END END"));
        esegui(db, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE art VARCHAR(12); BEGIN WHILE (a < %1) DO BEGIN "
                       "art = 'A' || LPAD(a / 100, 11, '0'); "
                       "IF (MOD(a, 100) = 0) THEN INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES "
                       "(GEN_ID(IDANAMAGCOUNTER, 1), :art, '042', 'Articolo ' || :art); "
                       "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                       "RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :art || '-042-' || LPAD(:a, 6, '0'), :art, '042', 1, 'DCAR1'); "
                       "a = a + 1; END END")
                       .arg(seriali));
        std::fprintf(stderr, "archive: %d serials of %d articles, 50 locations generated in %.1f s\n", seriali, seriali / 100,
                    double(t.elapsed()) / 1000.0);
        db.disconnect();
    }
    archivio_magazzino::Contesto contesto(inst);
    warf::TTabXForm* ctx = contesto.ctx;
    auto* dm = static_cast<warf::TDataModuleWarf*>(*contesto.modulo);
    // The serials the scans read: spread over the archive. Each run of the
    // scans is undone after its check (the serials unplaced, the log
    // emptied), so that every run finds the archive as the first did.
    QStringList codici;
    for (int i = 0; i < scansioni; ++i) codici << seriale(int((qint64(i) * 7919) % seriali));

    // Each run's placements and log rows taken away again and their
    // versions collected, outside the time, so that every run finds the
    // archive as the first did.
    const auto annulla = [&] {
        esegui(ctx->IBDatabase1, "UPDATE ANASERMAG SET MAGUBIC = NULL, UBICAZIONE = NULL WHERE UBICAZIONE IS NOT NULL");
        esegui(ctx->IBDatabase1, "DELETE FROM LOGINVENTARIO");
        archivio_magazzino::valore(ctx->IBDatabase1, "SELECT COUNT(*) FROM ANASERMAG");
        archivio_magazzino::valore(ctx->IBDatabase1, "SELECT COUNT(*) FROM LOGINVENTARIO");
    };
    // The floor: what each scan must leave, durably, by prepared
    // statements: the serial read by its key, placed by one UPDATE, its
    // log row by one INSERT, committed on its own (a location every 20).
    QElapsedTimer t;
    const auto pavimento = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        plat::Statement leggi(&ctx->IBDatabase1, &tr), colloca(&ctx->IBDatabase1, &tr), registra(&ctx->IBDatabase1, &tr);
        leggi.setSql(QStringLiteral("SELECT CODICEBARCODE, CODICEARTICOLO, PRESENTE, MAGUBIC, UBICAZIONE FROM ANASERMAG "
                                    "WHERE CODICEBARCODE = :B"));
        colloca.setSql(QStringLiteral("UPDATE ANASERMAG SET MAGUBIC = 1, UBICAZIONE = :U WHERE CODICEBARCODE = :B"));
        registra.setSql(QStringLiteral("INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, ORA, OPERATORE, CODICEARTICOLO, "
                                       "ESTENSIONECODICE, NR_MAGAZZINO, BARCODE) VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER, 1), "
                                       "'INVENTARIO', CURRENT_DATE, CURRENT_TIME, 1, :C, '042', 1, :B)"));
        tr.start();
        for (plat::Statement* st : {&leggi, &colloca, &registra}) st->prepare();
        tr.commit();
        t.restart();
        for (int i = 0; i < scansioni; ++i) {
            const QString& c = codici[i];
            tr.start();
            leggi.setParam(QStringLiteral("B"), c);
            leggi.execQuery();
            if (leggi.eof()) throw std::runtime_error("serial " + c.toStdString() + " missing");
            const QString articolo = leggi.field(1).asString();
            leggi.close();
            colloca.setParam(QStringLiteral("U"), QStringLiteral("L%1").arg(i / 20, 3, 10, QLatin1Char('0')));
            colloca.setParam(QStringLiteral("B"), c);
            colloca.execute();
            registra.setParam(QStringLiteral("C"), articolo);
            registra.setParam(QStringLiteral("B"), c);
            registra.execute();
            tr.commit();
        }
        const double ms = banco::Millisecondi(t);
        annulla();
        return ms;
    };
    // The reads alone, for reference: each scanned serial read by its key,
    // a transaction each.
    const auto letture = [&] {
        t.restart();
        for (const QString& c : codici) {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(QStringLiteral("SELECT CODICEBARCODE, CODICEARTICOLO, PRESENTE, MAGUBIC, UBICAZIONE FROM ANASERMAG "
                                     "WHERE CODICEBARCODE = :B"));
            st.setParam(QStringLiteral("B"), c);
            st.execQuery();
            if (st.eof()) throw std::runtime_error("serial " + c.toStdString() + " missing");
            st.close();
            tr.commit();
        }
        return banco::Millisecondi(t);
    };

    // For reference: what durability costs on this disk. A scan must end
    // with a commit of its own; here 1,000 one-row inserts, each committed
    // on its own (rolled off afterwards).
    double scritture = 0;
    {
        esegui(ctx->IBDatabase1, "CREATE TABLE BENCH_COMMIT (N INTEGER)");
        t.restart();
        for (int i = 0; i < scansioni; ++i) {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(QStringLiteral("INSERT INTO BENCH_COMMIT (N) VALUES (:N)"));
            st.setParam(QStringLiteral("N"), i);
            st.execQuery();
            st.close();
            tr.commit();
        }
        scritture = banco::Millisecondi(t);
        esegui(ctx->IBDatabase1, "DROP TABLE BENCH_COMMIT");
    }

    warf::TStatoScansione stato;
    stato.Modalita = warf::ModalitaInventario::FashionConPosizionamento;
    stato.NomeInventario = QStringLiteral("INVENTARIO");
    stato.Magazzino = 1;
    stato.Operatore = 1;
    int rifiutate = 0, avvisi = 0;
    const auto scansiona = [&] {
        rifiutate = avvisi = 0;
        warf::TScansionatore s(nullptr, dm, &stato);
        t.restart();
        for (int i = 0; i < scansioni; ++i) {
            if (i % 20 == 0) {
                auto p = s.Analizza(QStringLiteral("L%1").arg(i / 20, 3, 10, QLatin1Char('0')));
                s.Registra(p.get());
            }
            auto d = s.Analizza(codici[i]);
            // A notice is answered as the user would, going on; a blocking
            // message refuses the scan.
            if (!d || s.Messaggio.tipo == warf::TMessaggio::Bloccante) {
                ++rifiutate;
                continue;
            }
            if (s.Messaggio.tipo == warf::TMessaggio::NonBloccante) ++avvisi;
            s.Registra(d.get());
            if (s.Messaggio.tipo != warf::TMessaggio::Nessuno) ++rifiutate;
        }
        return banco::Millisecondi(t);
    };
    const auto verifica = [&]() -> QString {
        const int collocati =
            archivio_magazzino::valore(ctx->IBDatabase1, "SELECT COUNT(*) FROM ANASERMAG WHERE UBICAZIONE IS NOT NULL").toInt();
        annulla();
        if (collocati != scansioni) return QStringLiteral("%1 serials placed of %2").arg(collocati).arg(scansioni);
        if (rifiutate == 0) return {};
        return QStringLiteral("%1 of %2 scans refused").arg(rifiutate).arg(scansioni);
    };
    b.Figura("bench_scansioni", 3,
             "each scanned serial read by its key, placed by one UPDATE and logged by one INSERT, prepared, committed on "
             "its own",
             avvio.volte, pavimento, scansiona, verifica);
    banco::Banco::Dettaglio("reference: %d one-row inserts, each committed on its own: %.1f ms", scansioni, scritture);
    banco::Banco::Dettaglio("reference: the %d serials read by their key, a transaction each: %.1f ms", scansioni, letture());
    banco::Banco::Dettaglio("%d notices in the last run", avvisi);
    return 0;
}
