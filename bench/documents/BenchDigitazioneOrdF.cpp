// Supplier-order rows hooked by program: on an archive of 100,000 articles,
// 200,000 supplier price-list rows and 200,000 warehouse movements, 500 new
// rows of an order each get an article code and are hooked (decoding, the
// supplier's code, the price sources in the default order), beside the
// floor of the same work done by hand: the article decoding and the three
// price statements (the supplier's code, the price-list row, the last
// purchase), each prepared once and run 500 times.
//
// Every time is the median of several runs (the machine may be busy).
//
// Usage: bench_digitazione_ordf [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/data/RiversaListino.h"

using namespace misure_documenti;

namespace {

const int kArticoli = 100000;

struct ArchivioOrdF : Archivio {
    using ArchivioNote::ordineFornitore;
};

QString codice(int i) { return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_digitazione_ordf");
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 5);
    ArchivioOrdF a;
    a.SetUp();
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore uno')"));
    a.sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAF', 'Carico', 'F')"));
    // The articles, two purchases of each (one from FS1, one from another supplier).
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(20); BEGIN WHILE (I <= %1) DO BEGIN "
                         "C = 'A' || LPAD(:I, 6, '0'); "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOLISTINOFORNITORE, SCONTO1) "
                         "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :C, 'Articolo ' || :I, 'PZ', 22, 10 + MOD(:I, 7), 2); "
                         "INSERT INTO MOVMAG (ID, CODICEARTICOLO, MAGAZZINO, DATA, CAUSALE, CODICEFORNITORE, PREZZO) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :C, 1, DATEADD(-MOD(:I, 300) DAY TO CURRENT_DATE), 'CAF', "
                         "IIF(MOD(:I, 2) = 0, 'FS1', 'F2'), 9); "
                         "INSERT INTO MOVMAG (ID, CODICEARTICOLO, MAGAZZINO, DATA, CAUSALE, CODICEFORNITORE, PREZZO) "
                         "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :C, 1, DATEADD(-MOD(:I, 200) DAY TO CURRENT_DATE), 'CAF', "
                         "'F3', 8); I = I + 1; END END")
              .arg(kArticoli));
    // The price list: two rows of each article, the odd ones of FS1.
    const QString listino = a.inst.companyFolder() + QStringLiteral("listino.fdb");
    {
        plat::Database lis;
        lis.databaseName = listino;
        lis.params = testing_support::ParametriArchivioProva();
        lis.create();
        warf::Schema s;
        warf::DichiaraSchemaListinoFornitori(s);
        warf::applySchema(lis, s);
        plat::Transaction tr(&lis);
        tr.start();
        plat::Statement st(&lis, &tr);
        st.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DESCRIZIONE, PRLISTINO, SCONTO1) "
                                 "VALUES (2 * :I, 'A' || LPAD(:I, 6, '0'), IIF(MOD(:I, 2) = 1, 'FS1', 'F2'), "
                                 "'F-' || :I, 'Listino ' || :I, 12, 5); "
                                 "INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DESCRIZIONE, PRLISTINO, SCONTO1) "
                                 "VALUES (2 * :I + 1, 'A' || LPAD(:I, 6, '0'), 'F4', 'G-' || :I, 'Listino ' || :I, 13, 0); "
                                 "I = I + 1; END END")
                     .arg(kArticoli));
        st.execQuery();
        tr.commit();
        // The index statistics of a loaded archive, as a restore leaves them.
        tr.start();
        for (const char* indice : {"LISTINO_CODICE", "LISTINO_FORNITORE", "RDB$PRIMARY1"}) {
            st.setSql(QStringLiteral("SET STATISTICS INDEX %1").arg(QString::fromLatin1(indice)));
            st.execQuery();
        }
        tr.commit();
        lis.disconnect();
    }
    const qint64 id = a.ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0001"), QDate::currentDate(),
                                        QStringLiteral("FS1"));

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    ctx.IBDatabase2.databaseName = listino;
    ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
    ctx.IBDatabase2.connect();
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    plat::ScriptedMessages& messaggi = b.Messaggi();

    // The articles hooked: spread over the archive.
    auto articolo = [](int i) { return codice(1 + (i * 199) % kArticoli); };

    // The floor: decoding and the three price statements, prepared once.
    auto misuraPavimentoMsAggancio = [&] {
        QElapsedTimer t;
        t.start();
        plat::Transaction trl(&ctx.IBDatabase2);
        trl.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        trl.start();
        ctx.IBTransaction1.startIfNeeded();
        plat::Statement forn(&ctx.IBDatabase2, &trl), lis(&ctx.IBDatabase2, &trl), mov(&ctx.IBDatabase1, &ctx.IBTransaction1);
        forn.setSql(QStringLiteral("SELECT CODICEART2 FROM LISTINO WHERE CODICEFORN = :F AND CODICE = :C AND ESTENSIONE IS NULL "
                                   "AND (DATAINIZIOVALIDITA <= :OGGI OR DATAINIZIOVALIDITA IS NULL) "
                                   "AND (DATAFINEVALIDITA > :OGGI OR DATAFINEVALIDITA IS NULL) ORDER BY ID + 0"));
        lis.setSql(QStringLiteral("SELECT PRACQNETTO, PRLISTINO, SCONTO1, SCONTO2, SCONTO3 FROM LISTINO WHERE CODICEFORN = :F "
                                  "AND CODICE = :C AND COALESCE(CODICEART2, '') = :C2 AND COALESCE(ESTENSIONE, '') = '' "
                                  "ORDER BY ID + 0"));
        mov.setSql(QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M WHERE M.CODICEFORNITORE = :F AND M.CODICEARTICOLO = :C "
                                  "AND M.ESTENSIONECODICEART IS NULL AND M.PREZZO > 0 AND M.CAUSALE IN "
                                  "(SELECT C.CODICE FROM CAUMAG1 C WHERE C.PERSONA = 'F') ORDER BY M.DATA DESC, M.ID DESC"));
        static bool piani = false;
        if (!piani) {
            piani = true;
            for (plat::Statement* st : {&forn, &lis, &mov}) std::fprintf(stderr, "%s\n", qPrintable(st->plan()));
        }
        for (int i = 0; i < righe; ++i) {
            warf::TArticolo art;
            art.Codice = articolo(i);
            QString m;
            dm.DecodificaArticolo(art, m);
            forn.clearParams();
            forn.setParam(QStringLiteral("F"), QStringLiteral("FS1"));
            forn.setParam(QStringLiteral("C"), art.Codice);
            forn.setParam(QStringLiteral("OGGI"), QDate::currentDate());
            forn.execQuery();
            const QString c2 = forn.eof() ? QString() : forn.field(0).asString();
            forn.close();
            lis.clearParams();
            lis.setParam(QStringLiteral("F"), QStringLiteral("FS1"));
            lis.setParam(QStringLiteral("C"), art.Codice);
            lis.setParam(QStringLiteral("C2"), c2);
            lis.execQuery();
            lis.close();
            mov.clearParams();
            mov.setParam(QStringLiteral("F"), QStringLiteral("FS1"));
            mov.setParam(QStringLiteral("C"), art.Codice);
            mov.execQuery();
            mov.close();
        }
        trl.commit();
        return millisecondi(t);
    };

    // The rows hooked by the editor, on a new order's rows each run.
    warf::TStatoEditor stato;
    double prezzoUltimo = 0;
    int agganciate = 0, nelleRighe = 0;
    auto misuraLavoroMsAggancio = [&] {
        warf::TFrameOrdFTestoEdit frame;
        frame.ModuloDocumenti = &dm;
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();
        frame.Inizializza(ctx.IBDatabase1, ctx.IBTransaction1, stato);
        frame.Carica(QString::number(id));
        frame.AbilitaControlli(true);
        plat::MemTable& t = frame.Testo()->Righe().TableTesto;
        QElapsedTimer tempo;
        tempo.start();
        agganciate = 0;
        for (int i = 0; i < righe; ++i) {
            frame.NuovaRiga();
            t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(articolo(i));
            if (frame.AgganciaArticolo()) ++agganciate;
        }
        const double ms = millisecondi(tempo);
        if (t.isEditing()) t.post();
        prezzoUltimo = t.fieldByName(QStringLiteral("PREZZOUNITARIO")).asFloat();
        nelleRighe = t.recordCount();
        return ms;
    };
    const banco::Banco::Esito figuraMsAggancio =
        b.Figura("bench_digitazione_ordf", 3,
                 "the decoding and the three price statements prepared once and run for each row",
                 volte, misuraPavimentoMsAggancio, misuraLavoroMsAggancio, [&]() -> QString {
                     if (agganciate != righe || nelleRighe != righe || !(prezzoUltimo > 0))
                         return QStringLiteral("%1 rows hooked, %2 in the rows, last price %3, of %4 rows priced")
                             .arg(agganciate)
                             .arg(nelleRighe)
                             .arg(prezzoUltimo)
                             .arg(righe);
                     return QString();
                 });
    const double msAggancio = figuraMsAggancio.Lavoro, msPavimento = figuraMsAggancio.Pavimento;

    std::fprintf(stderr, "Righe agganciate: %d su %d (ultimo prezzo %.2f), messaggi %d\n", agganciate, righe, prezzoUltimo,
                int(messaggi.shown().size()));
    std::fprintf(stderr, "Pavimento (%d decodifiche + 3 x %d istruzioni di prezzo preparate una volta): %.2f ms; "
                "%d righe agganciate: %.2f ms (%.2f volte, limite 3)\n",
                righe, righe, msPavimento, righe, msAggancio, msAggancio / msPavimento);
    a.TearDown();
    return 0;
}
