// The rows of a large receipt: a receipt of 500 rows loaded into the rows
// frame to its painted rows grid, beside a plain fetch of the same rows
// (the floor, goal within 3 times), and the store of those rows (every row
// deleted and written again with the header totals in one transaction),
// beside the same: a receipt's rows deleted, written by one prepared INSERT
// and its totals updated, in one transaction.
//
// Usage: bench_testo_corrisp [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

// Builds a database with two receipts of equal size and takes two figures on them, each pairing a
// floor with the real work and a check of the result. Receipt 1 belongs to the rows frame, which
// loads it and then stores it; receipt 2 is rewritten only by the store's floor, so the two
// writers work on separate rows. The lambdas share the frame, the grid and the row count by
// reference. The order matters: the store figure writes back the rows that the load figure left in
// the frame.
int main(int argc, char** argv)
{
    // Set before QApplication is built, since the platform plugin is chosen there; a value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_testo_corrisp");
    banco::NomeConta = "bench_testo_corrisp";
    // atoi gives 0 for text that is not a number, so the lower bound turns it into 1: arguments "0
    // 3" mean one row and three runs.
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    {
        // The receipts' schema is applied before the inserts into CORRISP and RCORRISP below.
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (1, 'CO1', '2026-03-02', '0500', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (2, 'CO1', '2026-03-02', '0501', '1000', 0, '0', 0)"));
    // The rows are generated inside the engine by one statement. Each amount agrees with its row:
    // 2 x 10.5 = 21, less 10% = 18.9. The VAT code alternates, 4 on odd rows and 22 on even ones.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (1, :I, 'ART1', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 10, 18.9, IIF(MOD(:I, 2) = 0, 22, 4), 'Nota della riga'); "
                         "I = I + 1; END END")
              .arg(righe));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    // The floor of the store: the rows of a receipt of as many rows
    // deleted and written again by one prepared INSERT, and its header's
    // totals, in one transaction.
    a.sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) SELECT 2, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE FROM RCORRISP WHERE "
                         "CODICEDOCUMENTO = 1"));
    auto pavimentoScrittura = [&] {
        plat::Transaction tr(&db);
        // The transaction starts before the timer, while its commit falls inside the measured
        // time.
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = 2"));
        st.execQuery();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                                 "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (2, :N, 'ART1', "
                                 ":D, 'PZ', 2, 10.5, 10, 18.9, :IVA, 'Nota della riga')"));
        // Prepared once outside the loop; each row then costs only its parameters and one
        // execution.
        st.prepare();
        for (int n = 1; n <= righe; ++n) {
            st.setParam(QStringLiteral("N"), n);
            st.setParam(QStringLiteral("D"), QStringLiteral("Riga numero %1").arg(n));
            st.setParam(QStringLiteral("IVA"), n % 2 == 0 ? 22 : 4);
            st.execQuery();
            st.close();
        }
        st.setSql(QStringLiteral("UPDATE CORRISP SET TOTALEIVATO = :T WHERE ID = 2"));
        // With the default 500 rows the total is 18.9 x 500 = 9450.
        st.setParam(QStringLiteral("T"), 18.9 * righe);
        st.execQuery();
        tr.commit();
        return millisecondi(t);
    };

    warf::TStatoEditor stato;
    warf::TDataModuleLert dm(slot);
    warf::TFrameCorrispTestoEdit frame;
    frame.ModuloDocumenti = &dm;
    frame.Inizializza(db, (*slot)->IBTransaction1, stato);
    QTableView griglia;
    griglia.resize(1200, 600);
    griglia.setModel(frame.ModelloGriglia());
    frame.PersonalizzaGriglia(griglia);
    griglia.show();
    // The pending show events are handled here, ahead of the measured runs.
    app.processEvents();
    const QString sid = QStringLiteral("1");
    auto lettura = [&] {
        BANCO_CONTA_INIZIO();
        const double ms = CaricaEDipingi(frame, stato, griglia, sid);
        BANCO_CONTA_FINE("-lavoro");
        return ms;
    };
    // An empty answer accepts the run; a message such as "499 rows loaded of 500" tells what went
    // wrong.
    auto caricate = [&]() -> QString {
        const int n = frame.Righe().recordCount();
        return n == righe ? QString() : QStringLiteral("%1 rows loaded of %2").arg(n).arg(righe);
    };
    b.Figura("bench_testo_corrisp", 3, "the receipt's rows read by one statement", volte,
             [&] {
                 int lette = 0;
                 BANCO_CONTA_INIZIO();
                 const double ms = PavimentoLettura(
                     db, QStringLiteral("SELECT * FROM RCORRISP WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), 1, 1, &lette);
                 BANCO_CONTA_FINE("-pavimento");
                 // A floor that read fewer rows would be compared with a larger load, so its count
                 // is checked too, after its time is taken.
                 b.Richiedi("bench_testo_corrisp", lette == righe,
                            QStringLiteral("the floor read %1 rows of the receipt's %2").arg(lette).arg(righe));
                 return ms;
             },
             lettura, caricate);
    // With WARF_BENCH_SCHERMATE naming a folder, the loaded grid as it shows.
    SalvaSchermata(griglia, "bench_testo_corrisp");
    // Declared outside the lambdas because the store sets it and the check reads it afterwards.
    bool memorizzata = false;
    b.Figura("bench_testo_corrisp_memorizza", 3,
             "a receipt's rows deleted and written again by one prepared INSERT and its header's totals, one transaction",
             volte, pavimentoScrittura,
             [&] {
                 QElapsedTimer t;
                 t.start();
                 memorizzata = frame.Memorizza(sid);
                 return millisecondi(t);
             },
             [&]() -> QString {
                 // The count alone is not enough: a store that failed and was undone would leave
                 // the old rows, still 500, so the result of Memorizza is tested as well.
                 const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = 1")).toInt();
                 if (!memorizzata || n != righe) return QStringLiteral("%1 rows stored of %2").arg(n).arg(righe);
                 return QString();
             });
    a.TearDown();
    return 0;
}
