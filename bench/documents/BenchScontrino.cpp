// The fiscal printer's command file of a 500-row receipt with kits: its
// rows read in one statement, checked, composed and written to a file,
// beside the floor of a plain fetch of the same rows joined to CODIVA on
// the same connection.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_scontrino [rows] [runs] (default 500, 15).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/fiscale/FileScontrino.h"
#include "documents/receipts/fiscale/ScontrinoCorrisp.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_scontrino");
    banco::NomeConta = "bench_scontrino";
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 15;

    misure_documenti::Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("UPDATE CODIVA SET REPARTOCORRISPETTIVI = 'R' || CODICE"));
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, FATTURATO, STAMPATO, SCARICATO) "
                         "VALUES (1, 'CO1', DATE '2025-06-01', '0001', 0, '0', 0)"));
    // Every tenth row opens a kit of three members closed by the row after
    // them; the other rows are articles at 22 % and 4 %, with a long
    // description on every seventh.
    a.sql(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D VARCHAR(255); BEGIN WHILE (I <= %1) DO BEGIN "
              "IF (MOD(I, 10) = 1) THEN D = '<**KIT' || LPAD(I, 5, '0') || '       *   **>2'; "
              "ELSE IF (MOD(I, 10) = 5) THEN D = '<*>'; "
              "ELSE IF (MOD(I, 7) = 0) THEN D = 'Articolo con una descrizione lunga oltre la prima parte numero ' || I; "
              "ELSE D = 'Articolo ' || I; "
              "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, "
              "SCONTO, IMPORTO, CODIVA) VALUES (1, :I, IIF(MOD(:I, 10) IN (1, 5), NULL, 'A' || :I), :D, "
              "IIF(MOD(:I, 10) IN (1, 5), 0, 1 + MOD(:I, 3)), IIF(MOD(:I, 10) IN (1, 5), 0, 1.25 * (1 + MOD(:I, 9))), "
              "MOD(:I, 4) * 5, IIF(MOD(:I, 10) IN (1, 5), 0, (1 + MOD(:I, 3)) * 1.25 * (1 + MOD(:I, 9))), "
              "IIF(MOD(:I, 10) IN (1, 5), NULL, IIF(MOD(:I, 2) = 0, 22, 4))); I = I + 1; END END")
              .arg(righe));
    plat::Database& db = (*a.contesto(a.utente))->IBDatabase1;

    const QString selezione = QStringLiteral(
        "SELECT R.NRIGA, R.CODICEARTICOLO, R.DESCRIZIONE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, "
        "R.QUANTITAINCIFRE, R.IMPORTO, R.CODIVA, I.CODICE AS CODICEIVA, I.ALIQUOTA, I.REPARTOCORRISPETTIVI FROM RCORRISP R "
        "LEFT JOIN CODIVA I ON I.CODICE = R.CODIVA WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA");

    QTemporaryDir cartella;
    int linee = 0, primeLinee = -1;
    bool scritto = false;
    QString controllo;
    QByteArray scritti, primiScritti;
    auto file = [&] {
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        const std::vector<warf::TRigaScontrino> r = warf::LeggiRigheScontrino(db, 1);
        controllo = warf::ControllaRigheScontrino(r);
        const QStringList l = warf::ComponiFileScontrino(r, QStringLiteral("ABCD1234"), QStringLiteral("T1"));
        QFile f(cartella.filePath(warf::NomeFileScontrino(QDateTime::currentDateTime())));
        const QByteArray testo = warf::TestoFileScontrino(l);
        scritto = f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size() && testo.size() > 0;
        f.close();
        BANCO_CONTA_FINE("-lavoro");
        scritti = testo;
        linee = int(l.size());
        return misure_documenti::millisecondi(t);
    };
    // The floor's fetch (PavimentoLettura's one run) on a transaction
    // started before its time, as the region of its instructions.
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        misure_documenti::LeggiTutto(db, tr, selezione, 1);
        BANCO_CONTA_FINE("-pavimento");
        const double ms = misure_documenti::millisecondi(t);
        tr.commit();
        return ms;
    };
    b.Figura("bench_scontrino", 3, "the receipt's rows with their VAT codes fetched by one plain statement", volte,
             pavimento, file, [&]() -> QString {
                 if (!controllo.isEmpty()) return QStringLiteral("the rows were refused: ") + controllo;
                 // Every run composes the lines the first composed for the
                 // rows, and writes them whole.
                 if (primeLinee < 0) {
                     primeLinee = linee;
                     primiScritti = scritti;
                 }
                 if (!scritto) return QStringLiteral("the command file was not written whole");
                 if (scritti != primiScritti) return QStringLiteral("the command file differs from the first run's");
                 return linee > 0 && linee == primeLinee
                            ? QString()
                            : QStringLiteral("%1 lines composed for %2 rows, the first run %3").arg(linee).arg(righe).arg(primeLinee);
             });
    a.TearDown();
    return 0;
}
