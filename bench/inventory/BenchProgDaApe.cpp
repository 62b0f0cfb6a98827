// The forced first opening on a generated archive: by default a warehouse
// without history of 100,000 articles with 10 stock movements each
// (1,000,000): an opening movement on 01/07/2021, then loads and sales
// every five weeks. Prints, in one run, the floor (one aggregate statement
// over the same movements grouped by article) and the forced opening of
// 01/07/2021 through its window, side by side.
//
// Usage: bench_prog_da_ape [articles] (default 100000).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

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
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('CH', -1, 1)");
        esegui(db, "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CausaleApertura', 'GI')");
        esegui(db, "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CausaleChiusura', 'CH')");
        // The opening movement, loads and sales every five weeks, and the
        // article's row of opening 0 (the warehouse has no opening).
        esegui(db, QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (a < %1) DO BEGIN "
                       "m = 0; WHILE (m < 10) DO BEGIN "
                       "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, "
                       "RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, IIF(:m = 0, 'GI', IIF(MOD(:m, 3) = 0, 'VEN', "
                       "'CAR')), DATEADD(:m * 35 DAY TO DATE '2021-07-01'), 'ART' || LPAD(:a, 6, '0'), MOD(:a + :m, 17) + 1, "
                       "MOD(:a * 7 + :m, 97) + 0.5, DATEADD(:m * 35 DAY TO DATE '2021-07-01'), :m); m = m + 1; END "
                       "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES "
                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'ART' || LPAD(:a, 6, '0')); "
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
    {
        warf::TProgDaApeForm f(modulo);
        const double floor = pavimento();
        f.EditDataApertura->setText(QStringLiteral("01/07/2021"));
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonForzaAperturaClick();
        const double forzata = double(t.elapsed()) / 1000.0;
        const bool ok = messaggi.contains(QStringLiteral("Elaborazione completata"));
        std::printf("floor, one aggregate statement over the movements: %.3f s\n", floor);
        std::printf("forced first opening:                               %.3f s (%.2f times the floor)%s\n", forzata,
                    forzata / floor, ok ? "" : "  NOT COMPLETED");
        if (!ok) std::printf("messages: %s\n", messaggi.texts().join(QStringLiteral(" | ")).toUtf8().constData());
    }
    delete *modulo;
    delete modulo;
    return 0;
}
