// The quick-rows commands of a supplier order on large orders: the
// renumbering "ORD. COD BOX TAGLIA" of 5,000 rows (the rows read once in
// order, each written once to its new number, keeping the one it had)
// beside one plain UPDATE of the same rows, each given a new number (a key,
// whose index entries the renumbering writes too) and keeping its first
// (the goal), and beside the same UPDATE keeping each row's number (for
// information: it writes no key), all timed as the writes alone; the split of 200 rows of 10 pieces into 2,000 rows beside
// the writes its result needs (each row updated once, its copies inserted
// by their values, in one statement), both timed as the writes alone. Each
// write is undone after its measure, and every run of either side starts on
// rows whose earlier runs are collected; every time is the median of
// several runs, the split's of three times as many: it and its floor make
// the same synchronous page writes (13-22 a run, the index's page splits,
// the same on either side), which under load are most of either time, so
// that the medians of five runs read 0.89-1.47 at load 10 where the
// instructions read 1.08.
//
// Usage: bench_testo_rapido_ordf [rows] [runs] (default 5000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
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

    banco::NomeConta = "bench_testo_rapido_ordf";
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    plat::Database& db = ctx.IBDatabase1;
    plat::Transaction& tr = ctx.IBTransaction1;

    // Both figures are measured on orders whose earlier runs are collected,
    // as the engine collects them between two clicks, and the pages collected
    // written, before every run of either side: each run and its undo leave
    // their row versions (2,000 of the split's), and a run that met them read
    // them again (the split 21 ms clean, 56-84 ms after a few runs) and wrote
    // the pages it collected, paying for the other side's last run.
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHEORDF"});
        banco::Banco::AttendiScritture();
    });

    // Floors: one UPDATE of every row of the order, each row given a new
    // number (a key, as the renumbering gives each row its new one: its
    // index entries are written too) and keeping its first, the renumbering's
    // writes in one statement (the goal); and, for information, the same
    // UPDATE keeping each row's number, which writes no key.
    auto aggiornamento = [&](bool chiave) {
        tr.startIfNeeded();
        banco::PagineCorsa pagine(db, chiave ? "bench_testo_rapido_ordf_riordino_chiave floor"
                                             : "bench_testo_rapido_ordf_riordino floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Statement s(&db, &tr);
        s.setSql(chiave ? QStringLiteral("UPDATE RIGHEORDF SET NRIGAORIG = COALESCE(NRIGAORIG, NRIGA), NRIGA = -NRIGA "
                                         "WHERE CODICEDOCUMENTO = :ID")
                        : QStringLiteral("UPDATE RIGHEORDF SET NRIGAORIG = NRIGA WHERE CODICEDOCUMENTO = :ID"));
        s.setParam(QStringLiteral("ID"), grande);
        s.execQuery();
        BANCO_CONTA_FINE(chiave ? "_riordino_chiave-pavimento" : "_riordino-pavimento");
        const double ms = millisecondi(t);
        pagine.Fine();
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
            banco::PagineCorsa pagine(db, "bench_testo_rapido_ordf_riordino work");
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            warf::RiordinaRigheRapido(ambito, grande, warf::TOrdinamentoRapido::CodBoxTaglia);
            BANCO_CONTA_FINE("_riordino-lavoro");
            ms = millisecondi(t);
            pagine.Fine();
            esitoRiordino = riordinate();
        }
        tr.rollback();
        return ms;
    };
    // Floor: the writes the split's result needs and no more, in one
    // statement and one transaction: each of the 200 rows updated once, by
    // its record key, to its new number and one piece, from the last up (the
    // number is a key),
    // and its 9 copies inserted by their values (not read from the row);
    // timed as the writes alone (the split's undo is not in its time
    // either) and undone after. Writing all 2,000 rows anew is no floor: it
    // inserts 200 rows the split only updates (it read 0.96-1.19 against
    // the split under load).
    auto scritture = [&] {
        plat::Transaction t2(&db);
        t2.start();
        banco::PagineCorsa pagine(db, "bench_testo_rapido_ordf_esplosione floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Statement st(&db, &t2);
        st.setSql(QStringLiteral(
            "EXECUTE BLOCK (ID INTEGER = :ID) AS DECLARE R INTEGER; DECLARE K INTEGER; "
            "DECLARE CHIAVE CHAR(8) CHARACTER SET OCTETS; BEGIN "
            "FOR SELECT NRIGA, RDB$DB_KEY FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA DESC INTO :R, :CHIAVE "
            "DO BEGIN UPDATE RIGHEORDF SET NRIGA = :R * 10 - 9, QUANTITAINCIFRE = 1 WHERE RDB$DB_KEY = :CHIAVE; "
            "K = 1; WHILE (K < 10) DO BEGIN INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
            "QUANTITAINCIFRE) VALUES (:ID, :R * 10 - 9 + :K, 'A' || MOD(:R, 50), 'Riga ' || :R, 1); K = K + 1; END "
            "END END"));
        st.setParam(QStringLiteral("ID"), pezzi);
        st.execute();
        BANCO_CONTA_FINE("_esplosione-pavimento");
        const double ms = millisecondi(t);
        pagine.Fine();
        t2.rollback();
        return ms;
    };
    int ottenute = 0, giuste = 0;
    auto esplosione = [&] {
        double ms = 0;
        {
            warf::TAmbitoScrittura ambito(db, tr);
            banco::PagineCorsa pagine(db, "bench_testo_rapido_ordf_esplosione work");
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            warf::EsplodiQuantita(ambito, ctx, pezzi);
            BANCO_CONTA_FINE("_esplosione-lavoro");
            ms = millisecondi(t);
            pagine.Fine();
            // Before the undo, what it left: rows 1 to 2,000, each of one
            // piece, the ten pieces of row r on rows 10r-9 to 10r.
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT COUNT(*), SUM(IIF(QUANTITAINCIFRE = 1 AND DESCRIZIONE = 'Riga ' || "
                                    "((NRIGA - 1) / 10 + 1) AND CODICEARTICOLO = 'A' || MOD((NRIGA - 1) / 10 + 1, 50), "
                                    "1, 0)) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND NRIGA BETWEEN 1 AND 2000"));
            s.setParam(QStringLiteral("ID"), pezzi);
            s.execQuery();
            ottenute = s.field(0).asInteger();
            giuste = s.field(1).isNull() ? 0 : s.field(1).asInteger();
        }
        tr.rollback();
        return ms;
    };

    b.Informazione("bench_testo_rapido_ordf_riordino", "one UPDATE of the same rows, each keeping its number", volte,
                   [&] { return aggiornamento(false); }, riordino, [&] { return esitoRiordino; });
    b.Figura("bench_testo_rapido_ordf_riordino_chiave", 3,
             "one UPDATE of the same rows, each given a new number (a key) and keeping its first", volte,
             [&] { return aggiornamento(true); }, riordino, [&] { return esitoRiordino; });
    b.Figura("bench_testo_rapido_ordf_esplosione", 3,
             "the 200 rows updated once each and their 1,800 copies inserted by their values, in one statement, the "
             "writes alone", 3 * volte, scritture, esplosione, [&] {
                 if (ottenute != 2000) return QStringLiteral("%1 rows numbered 1 to 2000 after the split").arg(ottenute);
                 return giuste == 2000 ? QString()
                                       : QStringLiteral("%1 rows of 2000 with their piece, number and article after the split")
                                             .arg(giuste);
             });
    a.TearDown();
    return 0;
}
