// The supplier file import in mode "Integra" on a generated file: by default
// 100,000 lines of one supplier, each with codes, description, unit, list
// price and two discounts (net computed), into an empty price list,
// alternated with the floor (a plain prepared insert of the same rows, bound
// values, in one transaction, rolled back); the list is emptied after each
// import. The import is expected within 3 times the floor.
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

    // The floor: the same rows by one prepared insert with bound values,
    // rolled back.
    QElapsedTimer t;
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEART2, CODICEFORN, DESCRIZIONE, UDM, "
                                  "PRLISTINO, SCONTO1, SCONTO2, PRACQNETTO, DATAINIZIOVALIDITA) VALUES (:ID, :CODICE, "
                                  ":ESTENSIONE, :CODICEART2, :CODICEFORN, :DESCRIZIONE, :UDM, :PRLISTINO, :SCONTO1, :SCONTO2, "
                                  ":PRACQNETTO, :INIZIO)"));
        ins.prepare();
        t.restart();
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
        const double ms = banco::Millisecondi(t);
        ins.close();
        tr.rollback();
        return ms;
    };

    // The import into the empty list; emptied again after its check, the
    // garbage collected before the next run.
    warf::TEsitoImportListino esito;
    const auto importa = [&] {
        plat::Transaction tr(&db);
        tr.start();
        warf::TImportatoreListino imp(db, tr);
        imp.Fornitore = QStringLiteral("F1");
        imp.DataInizio = QDate(2024, 3, 1);
        t.restart();
        esito = imp.Esegui(file);
        tr.commit();
        return banco::Millisecondi(t);
    };
    const auto esegui = [&](const char* sql) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QLatin1String(sql));
        st.execQuery();
        const QString v = st.eof() ? QString() : st.field(0).asString();
        st.close();
        tr.commit();
        return v;
    };
    const auto verifica = [&]() -> QString {
        const int nella = esegui("SELECT COUNT(*) FROM LISTINO").toInt();
        esegui("DELETE FROM LISTINO");
        esegui("SELECT COUNT(*) FROM LISTINO");
        if (esito.Interrotta) return QStringLiteral("the import was interrupted");
        if (esito.Importati != righe || nella != righe)
            return QStringLiteral("%1 lines imported, %2 rows in the list, of %3").arg(esito.Importati).arg(nella).arg(righe);
        return {};
    };
    b.Figura("bench_import_listino", 3, "the same rows by one prepared INSERT in one transaction", 5, pavimento, importa,
             verifica);
    banco::Banco::Dettaglio("lines: %d, failed %d", righe, esito.Falliti);
    db.disconnect();
    return 0;
}
