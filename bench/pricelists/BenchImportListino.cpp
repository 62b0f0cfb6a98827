// The supplier file import in mode "Integra" on a generated file: by default
// 100,000 lines of one supplier, each with codes, description, unit, list
// price and two discounts (net computed), into an empty price list. Prints,
// in one run, the floor (a plain prepared insert of the same rows, bound
// values, in one transaction, rolled back), the import of the file, and the
// ratio of the two. The import is expected within 3 times the floor.
//
// Usage: bench_import_listino [lines] (default 100000).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "bench/Banco.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "pricelists/window/ImportazioneListino.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/RiversaListino.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_import_listino");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

    testing_support::TempFolder cartella;
    plat::Database db;
    db.databaseName = cartella.file("listino.fdb");
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.create();
    {
        warf::Schema s;
        warf::DichiaraSchemaListinoFornitori(s);
        warf::applySchema(db, s);
    }
    // The file.
    const QString file = cartella.file("listino.csv");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(warf::CampiFileListino().join(';').toLatin1() + "\r\n");
        for (int i = 0; i < righe; ++i) {
            QStringList c;
            for (int k = 0; k < 36; ++k) c << QString();
            c[0] = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
            c[2] = QStringLiteral("C2-%1").arg(i);
            c[4] = QStringLiteral("F1");
            c[5] = QStringLiteral("Articolo di prova numero %1").arg(i);
            c[6] = QStringLiteral("PZ");
            c[7] = QStringLiteral("%1,%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0'));
            c[8] = QStringLiteral("10");
            c[9] = QStringLiteral("5");
            f.write(c.join(';').toLatin1() + "\r\n");
        }
    }

    // The floor: the same rows by one prepared insert with bound values.
    QElapsedTimer t;
    double pavimento = 0;
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEART2, CODICEFORN, DESCRIZIONE, UDM, "
                                  "PRLISTINO, SCONTO1, SCONTO2, PRACQNETTO, DATAINIZIOVALIDITA) VALUES (:ID, :CODICE, "
                                  ":ESTENSIONE, :CODICEART2, :CODICEFORN, :DESCRIZIONE, :UDM, :PRLISTINO, :SCONTO1, :SCONTO2, "
                                  ":PRACQNETTO, :INIZIO)"));
        ins.prepare();
        t.start();
        for (int i = 0; i < righe; ++i) {
            const double prezzo = 10 + i % 90 + (i % 100) / 100.0;
            ins.clearParams();
            ins.setParam("ID", i + 1);
            ins.setParam("CODICE", QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
            ins.setParam("ESTENSIONE", QVariant());
            ins.setParam("CODICEART2", QStringLiteral("C2-%1").arg(i));
            ins.setParam("CODICEFORN", QStringLiteral("F1"));
            ins.setParam("DESCRIZIONE", QStringLiteral("Articolo di prova numero %1").arg(i));
            ins.setParam("UDM", QStringLiteral("PZ"));
            ins.setParam("PRLISTINO", prezzo);
            ins.setParam("SCONTO1", 10.0);
            ins.setParam("SCONTO2", 5.0);
            ins.setParam("PRACQNETTO", warf::NettoAcquistoListino(prezzo, 10, 5, 0));
            ins.setParam("INIZIO", QDate(2024, 3, 1));
            ins.execute();
            ins.close();
        }
        pavimento = double(t.elapsed()) / 1000.0;
        tr.rollback();
    }

    double importazione = 0;
    warf::TEsitoImportListino esito;
    {
        plat::Transaction tr(&db);
        tr.start();
        warf::TImportatoreListino imp(db, tr);
        imp.Fornitore = QStringLiteral("F1");
        imp.DataInizio = QDate(2024, 3, 1);
        t.restart();
        esito = imp.Esegui(file);
        tr.commit();
        importazione = double(t.elapsed()) / 1000.0;
    }
    std::fprintf(stderr, "lines: %d (imported %d, failed %d%s)\n", righe, esito.Importati, esito.Falliti,
                esito.Interrotta ? ", interrupted" : "");
    std::fprintf(stderr, "floor, %d bound inserts in one transaction: %8.2f s\n", righe, pavimento);
    std::fprintf(stderr, "import of the file, mode Integra:          %8.2f s\n", importazione);
    std::fprintf(stderr, "ratio import / floor:                      %8.2f (limit 3)\n",
                pavimento > 0 ? importazione / pavimento : 0.0);
    b.Pavimento("bench_import_listino", "the same rows by one prepared INSERT in one transaction");
    b.Rapporto("bench_import_listino", importazione, pavimento, 3);
    db.disconnect();
    return esito.Interrotta || esito.Importati != righe ? 1 : 0;
}
