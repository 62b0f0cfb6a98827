// The warehouse recalculation of the moved articles ("Ricalcola &Mag.") and
// a computed inventory at a date, on a generated archive: by default
// 100,000 articles of the register with 10 stock movements each
// (1,000,000) in one warehouse. Prints, in one run, the floor (one
// aggregate statement over the same movements grouped by article), the two
// runs, and each against the floor.
//
// Usage: bench_ricalcolo_inventari [articles] (default 100000).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "articles/data/SchemaArticoli.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/windows/InventariForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace {

void esegui(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

    testing_support::TestInstallation inst;
    {
        plat::Database db;
        db.databaseName = inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaInventario(s);
        warf::applySchema(db, s);
        QElapsedTimer t;
        t.start();
        esegui(db, "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, "
                   "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ) VALUES ('CAR', 1, 1, '1', '1', '1')");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA, AGGIORNADATAULTIMAVEND) "
                   "VALUES ('VEN', -1, 1, '1')");
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI, AGGIORNAPREZZOMEDIO) "
                   "VALUES ('GI', 1, 1, '1')");
        esegui(db, "INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2024-01-01')");
        esegui(db, "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CausaleApertura', 'GI')");
        // Per article: its register row, an opening movement, loads and
        // sales every five weeks, and its row of opening 1.
        esegui(db, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (a < %1) DO BEGIN "
                       "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, PREZZOACQUISTONETTO) VALUES "
                       "(GEN_ID(IDANAMAGCOUNTER, 1), 'ART' || LPAD(:a, 6, '0'), 'Articolo ' || :a, 1); "
                       "m = 0; WHILE (m < 10) DO BEGIN "
                       "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, "
                       "RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, IIF(:m = 0, 'GI', IIF(MOD(:m, 3) = 0, 'VEN', "
                       "'CAR')), DATEADD(:m * 35 DAY TO DATE '2024-01-01'), 'ART' || LPAD(:a, 6, '0'), MOD(:a + :m, 17) + 1, "
                       "MOD(:a * 7 + :m, 97) + 0.5, DATEADD(:m * 35 DAY TO DATE '2024-01-01'), :m); m = m + 1; END "
                       "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA) VALUES "
                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'ART' || LPAD(:a, 6, '0'), DATE '2024-01-01'); "
                       "a = a + 1; END END")
                       .arg(articoli));
        std::printf("archive: %d articles, %d stock movements generated in %.1f s\n", articoli, articoli * 10,
                    double(t.elapsed()) / 1000.0);
        db.disconnect();
    }
    const int utente = inst.addUser(QStringLiteral("bench"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    warf::TTabXForm** contesto = inst.openContext(utente);
    auto* modulo = new warf::TDataModuleBase*(new warf::TDataModuleWarf(contesto));
    warf::TTabXForm* ctx = *contesto;

    QElapsedTimer t;
    auto pavimento = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), SUM(M.QUANTITA * "
                  "C.MOVIMENTAQACQUISTATA), MAX(M.DATA) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                  "WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO");
        t.restart();
        int righe = 0;
        for (st.execQuery(); !st.eof(); st.next()) ++righe;
        const double sec = double(t.elapsed()) / 1000.0;
        st.close();
        tr.commit();
        return sec;
    };

    plat::ScriptedMessages messaggi;
    const double floor1 = pavimento();
    double ricalcolo = 0, inventario = 0;
    bool ok1 = false, ok2 = false;
    {
        warf::TRicProgMagForm f(modulo);
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonRicalcolaMagClick();
        ricalcolo = double(t.elapsed()) / 1000.0;
        ok1 = messaggi.contains(QStringLiteral("Elaborazione completata"));
    }
    messaggi.clear();
    const double floor2 = pavimento();
    {
        warf::TInventariForm f(modulo);
        t.restart();
        ok2 = f.Calcola(1, QDate(2025, 12, 31), QStringLiteral("31/12/2025"), nullptr);
        inventario = double(t.elapsed()) / 1000.0;
    }
    // The engine alone on the same articles, figures handed back and not
    // stored: what the two runs add to it is their own reading and writing.
    double motoreSolo = 0;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        QStringList codici, estensioni;
        {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql("SELECT CODICE FROM ANAMAG ORDER BY CODICE");
            for (st.execQuery(); !st.eof(); st.next()) codici << st.field(0).asString();
            st.close();
        }
        for (qsizetype i = 0; i < codici.size(); ++i) estensioni << QString();
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaPeriodo(1, 1, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
        warf::TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = false;
        t.restart();
        motore.CalcolaArticoli(codici, estensioni, lotto, warf::TRicalcoloProgMag::Percorso::Insieme);
        motoreSolo = double(t.elapsed()) / 1000.0;
        tr.rollback();
    }
    const double floor = std::min(floor1, floor2);
    std::printf("%-44s %10s %10s\n", "", "seconds", "x floor");
    std::printf("%-44s %10.3f %10s   (runs: %.3f, %.3f)\n", "floor: one aggregate over the movements", floor, "1.00",
                floor1, floor2);
    std::printf("%-44s %10.3f %10.2f%s\n", "Ricalcola Mag. (moved articles)", ricalcolo, ricalcolo / floor,
                ok1 ? "" : "  NOT COMPLETED");
    std::printf("%-44s %10.3f %10.2f%s\n", "computed inventory at 31/12/2025", inventario, inventario / floor,
                ok2 ? "" : "  NOT COMPLETED");
    std::printf("%-44s %10.3f %10.2f\n", "(the engine's set path alone, nothing stored)", motoreSolo, motoreSolo / floor);
    delete *modulo;
    delete modulo;
    return 0;
}
