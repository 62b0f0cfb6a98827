// Operation 1 of the price-list synchronisation ("Crea prodotto non presente
// in listino da anamag per fornitore abituale", cross code "Codice 1") on
// generated archives: by default 100,000 articles of ten usual suppliers in
// the company archive and 100,000 price-list rows in the price-list archive;
// all but 100 articles have their supplier's row (the last 100 rows match no
// article), so the run counts 99,900 unchanged and inserts 100 rows, each
// committed on its own. Alternates the floor (a plain fetch of both tables
// whole, SELECT *, without converting the rows) with the operation, whose
// inserted rows are deleted after each run. The operation is expected within
// 3 times the floor.
//
// Usage: bench_sinc_listino [articles] (default 100000).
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
#include "pricelists/sync/SincListino.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

constexpr int kSenzaRiga = 100;

void crea(plat::Database& db, const QString& file, const warf::Schema& s)
{
    db.databaseName = file;
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.create();
    warf::applySchema(db, s);
}

double leggiTutto(plat::Database& db, const QString& sql, qint64& righe)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement s(&db, &tr);
    s.decodeRows = false;
    s.setSql(sql);
    QElapsedTimer t;
    t.start();
    for (s.execQuery(); !s.eof(); s.next()) ++righe;
    s.close();
    const double secondi = double(t.elapsed()) / 1000.0;
    tr.commit();
    return secondi;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_sinc_listino");
    plat::setLibraryFormats();
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

    testing_support::TempFolder cartella;
    plat::Database ditta, listino;
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaArticoli(s);
        crea(ditta, cartella.file("ditta.fdb"), s);
    }
    {
        warf::Schema s;
        warf::DichiaraSchemaListinoFornitori(s);
        crea(listino, cartella.file("listino.fdb"), s);
    }
    auto codice = [](int i) { return QStringLiteral("ART%1").arg(i, 7, 10, QLatin1Char('0')); };
    auto fornitore = [](int i) { return QStringLiteral("F%1").arg(i % 10); };
    {
        plat::Transaction tr(&ditta);
        tr.start();
        plat::Statement ins(&ditta, &tr);
        ins.setSql(QStringLiteral(
            "INSERT INTO ANAMAG (ID, CODICE, CODICE2, FORNITORE, DESCRIZIONE1, UDM, PREZZOLISTINOFORNITORE, SCONTO1, "
            "PREZZOACQUISTONETTO, PREZZOVENDITA, CODIVA, DATACREAZIONE) VALUES (:ID, :CODICE, :CODICE2, :FORNITORE, "
            ":DESCRIZIONE1, 'PZ', :PREZZO, 10, :NETTO, :VENDITA, 22, '2024-03-01')"));
        for (int i = 0; i < articoli; ++i) {
            ins.clearParams();
            ins.setParam("ID", i + 1);
            ins.setParam("CODICE", codice(i));
            ins.setParam("CODICE2", QStringLiteral("C2-%1").arg(i));
            ins.setParam("FORNITORE", fornitore(i));
            ins.setParam("DESCRIZIONE1", QStringLiteral("Articolo di prova numero %1").arg(i));
            ins.setParam("PREZZO", 10 + i % 90);
            ins.setParam("NETTO", 9 + i % 90);
            ins.setParam("VENDITA", 20 + i % 90);
            ins.execute();
            ins.close();
        }
        tr.commit();
    }
    {
        plat::Transaction tr(&listino);
        tr.start();
        plat::Statement ins(&listino, &tr);
        ins.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEFORN, DESCRIZIONE, UDM, PRLISTINO, "
                                  "PRACQNETTO) VALUES (:ID, :CODICE, :CODICEART2, :CODICEFORN, :DESCRIZIONE, 'PZ', :PREZZO, "
                                  ":NETTO)"));
        for (int i = 0; i < articoli; ++i) {
            const int a = i + kSenzaRiga;   // the first articles have no row
            ins.clearParams();
            ins.setParam("ID", i + 1);
            ins.setParam("CODICE", codice(a));
            ins.setParam("CODICEART2", QStringLiteral("C2-%1").arg(a));
            ins.setParam("CODICEFORN", fornitore(a));
            ins.setParam("DESCRIZIONE", QStringLiteral("Articolo di prova numero %1").arg(a));
            ins.setParam("PREZZO", 10 + a % 90);
            ins.setParam("NETTO", 9 + a % 90);
            ins.execute();
            ins.close();
        }
        tr.commit();
        listino.disconnect();
        listino.connect();
        plat::Transaction g(&listino);
        g.start();
        plat::Statement s(&listino, &g);
        s.setSql(QStringLiteral("ALTER SEQUENCE CONTATOREIDLISTINO RESTART WITH %1").arg(articoli + 1));
        s.execute();
        g.commit();
    }

    // The floor: both tables fetched whole.
    qint64 righe = 0;
    const auto pavimento = [&] {
        righe = 0;
        return 1000 * (leggiTutto(ditta, QStringLiteral("SELECT * FROM ANAMAG"), righe) +
                       leggiTutto(listino, QStringLiteral("SELECT * FROM LISTINO"), righe));
    };

    warf::EsitoSinc esito;
    int errori = 0;
    const auto sincronizza = [&] {
        plat::Transaction trDitta(&ditta), trListino(&listino);
        trDitta.start();
        trListino.start();
        warf::TSincListino m(ditta, trDitta, listino, trListino, 2);
        errori = 0;
        m.OnErrore = [&errori](const plat::DbError& e) {
            if (++errori == 1) std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        };
        QElapsedTimer t;
        t.start();
        esito = m.DaAnagrafica(warf::OperazioneSincAnagrafica::CreaMancanti, warf::IncrocioCodice::Codice1, QString(), false);
        const double ms = banco::Millisecondi(t);
        trDitta.commit();
        trListino.commit();
        return ms;
    };
    // The rows a run inserted are deleted after its check (their ids come
    // after the generated ones), so that every run finds them missing.
    const auto verifica = [&]() -> QString {
        plat::Transaction tr(&listino);
        tr.start();
        plat::Statement s(&listino, &tr);
        s.setSql(QStringLiteral("DELETE FROM LISTINO WHERE ID > %1").arg(articoli));
        s.execute();
        s.close();
        tr.commit();
        qint64 n = 0;
        leggiTutto(listino, QStringLiteral("SELECT * FROM LISTINO"), n);
        if (esito.Errori == 0 && errori == 0 && esito.Inseriti == kSenzaRiga && esito.Invariati == articoli - kSenzaRiga)
            return {};
        return QStringLiteral("%1 unchanged, %2 inserted, %3 errors: expected %4 and %5")
            .arg(esito.Invariati)
            .arg(esito.Inseriti)
            .arg(esito.Errori + errori)
            .arg(articoli - kSenzaRiga)
            .arg(kSenzaRiga);
    };
    b.Figura("bench_sinc_listino", 3, "both tables fetched whole by one plain statement each", 5, pavimento, sincronizza,
             verifica);
    ditta.disconnect();
    listino.disconnect();
    return 0;
}
