// The quick-rows commands of a supplier order on large orders: the
// renumbering "ORD. COD BOX TAGLIA" of 5,000 rows (the rows read once in
// order, each written once to its new number, keeping the one it had)
// beside one plain UPDATE of the same rows (the number kept; the new
// number, a key, costs its index entries besides), both timed as the
// writes alone; the split of 200 rows of 10
// pieces into 2,000 rows beside 2,000 prepared inserts. Each write is
// undone after its measure; every time is the median of several runs.
//
// Usage: bench_testo_rapido_ordf [rows] [runs] (default 5000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_testo_rapido_ordf");
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 5000, 5);
    Archivio a;
    a.SetUp();
    a.ordiniFornitori();
    const qint64 grande = 900000, pezzi = 900001;
    for (qint64 id : {grande, pezzi})
        a.sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                             "SCARICATO) VALUES (%1, 'OFB', CURRENT_DATE, '%1', '2000', 0, '0', 0)")
                  .arg(id));
    // Articles of 50 codes, 5 sizes and 7 cartons, in no order.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, SERIALECARTONE, "
                         "DESCRIZIONE, QUANTITAINCIFRE) VALUES (%2, :I, 'A' || MOD(:I * 37, 50), MOD(:I, 5), "
                         "'B' || MOD(:I * 11, 7), 'Riga ' || :I, 1); I = I + 1; END END")
              .arg(righe)
              .arg(grande));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE) "
                         "VALUES (%1, :I, 'A' || MOD(:I, 50), 'Riga ' || :I, 10); I = I + 1; END END")
              .arg(pezzi));

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    plat::Database& db = ctx.IBDatabase1;
    plat::Transaction& tr = ctx.IBTransaction1;

    // Floor: one UPDATE of every row of the order.
    auto aggiornamento = [&] {
        tr.startIfNeeded();
        QElapsedTimer t;
        t.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("UPDATE RIGHEORDF SET NRIGAORIG = NRIGA WHERE CODICEDOCUMENTO = :ID"));
        s.setParam(QStringLiteral("ID"), grande);
        s.execQuery();
        const double ms = millisecondi(t);
        tr.rollback();
        return ms;
    };
    // Measured like the floor: the statement alone, its undo after the clock.
    // Before the undo, what it left: the rows numbered 1 to n in the order
    // of article, box and size, each keeping its first number.
    auto riordinate = [&]() -> QString {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT NRIGA, NRIGAORIG, CODICEARTICOLO, SERIALECARTONE, ESTENSIONECODICE FROM RIGHEORDF "
                                "WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"));
        s.setParam(QStringLiteral("ID"), grande);
        int n = 0;
        QStringList prima;
        for (s.execQuery(); !s.eof(); s.next()) {
            ++n;
            const QStringList chiave{s.field(2).asString(), s.field(3).asString(), s.field(4).asString()};
            if (s.field(0).asInteger() != n || s.field(1).isNull() || chiave < prima)
                return QStringLiteral("row %1 out of order after the reordering").arg(n);
            prima = chiave;
        }
        s.close();
        return n == righe ? QString() : QStringLiteral("%1 rows of %2 after the reordering").arg(n).arg(righe);
    };
    QString esitoRiordino;
    auto riordino = [&] {
        double ms = 0;
        {
            warf::TAmbitoScrittura ambito(db, tr);
            QElapsedTimer t;
            t.start();
            warf::RiordinaRigheRapido(ambito, grande, warf::TOrdinamentoRapido::CodBoxTaglia);
            ms = millisecondi(t);
            esitoRiordino = riordinate();
        }
        tr.rollback();
        return ms;
    };
    // Floor: 2,000 rows written by one prepared insert.
    auto inserimenti = [&] {
        return InserimentoPreparato(db,
                                    QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                                   "DESCRIZIONE, QUANTITAINCIFRE) VALUES (900002, :N, :C, 'Riga', 1)"),
                                    2000, [&] { a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = 900002")); });
    };
    int ottenute = 0;
    auto esplosione = [&] {
        QElapsedTimer t;
        t.start();
        {
            warf::TAmbitoScrittura ambito(db, tr);
            warf::EsplodiQuantita(ambito, ctx, pezzi);
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"));
            s.setParam(QStringLiteral("ID"), pezzi);
            s.execQuery();
            ottenute = s.field(0).asInteger();
        }
        const double ms = millisecondi(t);
        tr.rollback();
        return ms;
    };

    b.Figura("bench_testo_rapido_ordf_riordino", 3, "one UPDATE of the same rows", volte, aggiornamento, riordino,
             [&] { return esitoRiordino; });
    b.Figura("bench_testo_rapido_ordf_esplosione", 3, "the same rows by one prepared INSERT in one transaction", volte,
             inserimenti, esplosione, [&] {
                 return ottenute == 2000 ? QString() : QStringLiteral("%1 rows of 2000 after the split").arg(ottenute);
             });
    a.TearDown();
    return 0;
}
