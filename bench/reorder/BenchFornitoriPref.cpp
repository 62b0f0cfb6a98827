// The preferred-supplier recalculation (N = 4, latest purchase first) on a
// generated archive: by default 20,000 articles, three purchases each from
// three of twenty suppliers since the opening, and two price-list rows each.
// Prints, in one run, the floor (the same purchases and list prices summed
// by one aggregate statement each, and every article updated by one
// statement, in one transaction, rolled back), the run, and their ratio.
// The run is expected within 3 times the floor.
//
// Usage: bench_fornitori_pref [articles] (default 20000).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "articles/data/SchemaArticoli.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "reorder/fornitori_pref/RicalcoloFornitoriPref.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

// Each call closes the statement, so one `s` can take the next text; only the fixed rows go
// through here, the bulk rows use their own bound statements.
void esegui(plat::Statement& s, const QString& sql)
{
    s.setSql(sql);
    s.execute();
    s.close();
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; a value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_fornitori_pref");
    plat::setLibraryFormats();
    // toInt gives 0 for text that is not a number; the archive then has no articles and the floor
    // reports that it read nothing.
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;

    // Declared before the databases, so it is destroyed after them.
    testing_support::TempFolder cartella;
    plat::Database ditta, listino;
    for (auto [db, nome] : {std::pair{&ditta, "ditta.fdb"}, std::pair{&listino, "listino.fdb"}}) {
        db->databaseName = cartella.file(QString::fromLatin1(nome));
        db->params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db->create();
    }
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaArticoli(s);
        // FORNITO gets just the two columns filled below.
        s.addColumns(QStringLiteral("FORNITO"), {warf::Colonna("CODICE", "VARCHAR(10)"), warf::Colonna("BLOCCO", "SMALLINT")});
        warf::DichiaraSchemaFornitoriPref(s);
        warf::applySchema(ditta, s);
        warf::Schema l;
        warf::DichiaraSchemaListinoFornitori(l);
        warf::applySchema(listino, l);
    }
    {
        plat::Transaction tr(&ditta);
        tr.start();
        plat::Statement s(&ditta, &tr);
        // Warehouse 1 and opening 1 are the ones the run asks for, and the date is the one the
        // floor compares with; purchases start on 2 January, so its strict DATA > '2026-01-01'
        // drops none.
        esegui(s, QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2026-01-01')"));
        // F0 to F19, of which F19 alone has BLOCCO = 1.
        for (int f = 0; f < 20; ++f)
            esegui(s, QStringLiteral("INSERT INTO FORNITO (CODICE, BLOCCO) VALUES ('F%1', %2)").arg(f).arg(f == 19 ? 1 : 0));
        // Both texts are set once and only their parameters change from row to row.
        plat::Statement art(&ditta, &tr), mov(&ditta, &tr);
        art.setSql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, FORNITORE) VALUES (:ID, :CODICE, :FORNITORE)"));
        mov.setSql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, CODICEFORNITORE, QUANTITA) "
                                  "VALUES (:ID, 1, 'CF', :DATA, :CODICE, :FORNITORE, :QTA)"));
        int idMov = 0;
        for (int i = 0; i < articoli; ++i) {
            // Padded to six digits, so i = 42 gives ART000042; the price list below must build the
            // same code for its rows to match.
            const QString codice = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
            art.setParam("ID", i + 1);
            art.setParam("CODICE", codice);
            art.setParam("FORNITORE", QStringLiteral("F%1").arg(i % 20));
            art.execute();
            art.close();
            for (int k = 0; k < 3; ++k) {
                mov.setParam("ID", ++idMov);
                // The last k is not always the latest purchase: the days wrap at 300, so for i =
                // 299 the offsets are 299, 0 and 1 and k = 0 is the most recent.
                mov.setParam("DATA", QDate(2026, 1, 2).addDays((i + k) % 300));
                mov.setParam("CODICE", codice);
                // Steps of 7 modulo 20 keep the three suppliers distinct: article 5 buys from F5,
                // F12 and F19.
                mov.setParam("FORNITORE", QStringLiteral("F%1").arg((i + 7 * k) % 20));
                mov.setParam("QTA", 1 + (i * 7 + k) % 50);
                mov.execute();
                mov.close();
            }
        }
        // Committed before any measure, since the floor and the run read through other
        // transactions.
        tr.commit();
        plat::Transaction tl(&listino);
        tl.start();
        plat::Statement lis(&listino, &tl);
        lis.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, PRLISTINO) VALUES (:ID, :CODICE, :FORN, :PR)"));
        for (int i = 0; i < articoli; ++i)
            for (int k = 0; k < 2; ++k) {
                // Two consecutive IDs per article, unique over the table: i = 3 takes 7 and 8.
                lis.setParam("ID", 2 * i + k + 1);
                lis.setParam("CODICE", QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
                // Offsets 3 and 8 never meet the purchases' 0, 7 and 14, so an article has five
                // different suppliers for four slots: article 5 is listed by F8 and F13 besides
                // its three purchases.
                lis.setParam("FORN", QStringLiteral("F%1").arg((i + 3 + 5 * k) % 20));
                lis.setParam("PR", 1.0 + (i + k) % 37);
                lis.execute();
                lis.close();
            }
        tl.commit();
    }

    // The floor: the purchases since the opening summed per article and
    // supplier by one aggregate statement read to the end, the price list's
    // suppliers of each article likewise, and every article given its
    // slots by one UPDATE, in one transaction, rolled back.
    auto pavimento = [&] {
        QElapsedTimer t;
        plat::Transaction tr(&ditta);
        // A snapshot that fails at once on a lock conflict, so waiting for another transaction
        // cannot enter the time.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        // Started after the transaction, whose opening is not counted.
        t.start();
        plat::Statement sel(&ditta, &tr);
        qint64 letti = 0;
        sel.setSql(QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, ''), CODICEFORNITORE, SUM(QUANTITA), "
                                  "MAX(DATA), MAX(ID) FROM MOVMAG WHERE CAUSALE IN ('CF', 'AQ') AND DATA > '2026-01-01' "
                                  "GROUP BY 1, 2, 3"));
        // Field 5 is MAX(ID); IDs start at 1, so every group counts, and testing it makes the loop
        // read a value from each row.
        for (sel.execQuery(); !sel.eof(); sel.next()) letti += sel.field(5).asInt64() > 0;
        sel.close();
        // The price list is a separate database, so `tr` cannot serve it.
        plat::Statement lis(&listino, &listino.readTransaction());
        lis.setSql(QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, ''), CODICEFORN, MIN(PRLISTINO) FROM LISTINO "
                                  "GROUP BY 1, 2, 3"));
        for (lis.execQuery(); !lis.eof(); lis.next()) letti += !lis.field(2).isNull();
        lis.close();
        // Guards against a floor that looks fast because its filters matched no rows.
        if (letti == 0) b.Fallito("bench_fornitori_pref", QStringLiteral("the floor read nothing"));
        // No WHERE, so every article is written; the four columns correspond to the four suppliers
        // the run asks for.
        sel.setSql(QStringLiteral("UPDATE ANAMAG SET FORNITORE = 'F1', INFO1 = 'F2', INFO2 = 'F3', INFO3 = NULL"));
        sel.execute();
        sel.close();
        // Taken before the rollback, which is therefore not timed and puts back the suppliers the
        // archive was generated with.
        const double ms = banco::Millisecondi(t);
        tr.rollback();
        return ms;
    };

    // Outside the lambda because the check and the closing detail line read it after the run; each
    // run overwrites it.
    warf::EsitoRicalcolo esito;
    auto corsa = [&] {
        warf::TRicalcoloFornitoriPref r(ditta, &listino);
        warf::ParametriRicalcolo p;
        p.numeroFornitori = 4;
        // The same two codes as the floor's IN list; the generated movements all carry CF.
        p.causali = QStringLiteral("CF, AQ");
        p.primoUltimoAcquisto = true;
        p.magazzino = QStringLiteral("1");
        p.idApertura = QStringLiteral("1");
        p.data = QDate::currentDate();
        // Building the object and its parameters stays outside the timed callable.
        return banco::Cronometra([&] { esito = r.Esegui(p); });
    };
    b.Figura("bench_fornitori_pref", 3,
             "the purchases and list prices summed by one aggregate statement each, every article updated by one "
             "statement, one transaction",
             5,
             pavimento, corsa, [&]() -> QString {
                 // An empty string means the run is accepted: every article updated, no errors and
                 // the log written.
                 if (esito.aggiornati == articoli && esito.errori == 0 && esito.logScritto) return QString();
                 return QStringLiteral("%1 articles updated of %2, %3 errors").arg(esito.aggiornati).arg(articoli).arg(esito.errori);
             });
    banco::Banco::Dettaglio("articles: %d (updated %d, errors %d, without supplier %d)", esito.articoli, esito.aggiornati,
                            esito.errori, esito.senzaFornitore);
    ditta.disconnect();
    listino.disconnect();
    return 0;
}
