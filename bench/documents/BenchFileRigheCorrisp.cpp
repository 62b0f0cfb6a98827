// "Im&port file" of the receipt rows on a line file of 1,000 lines (each
// line a new row hooked to its article and priced), beside a plain
// prepared INSERT of 1,000 receipt rows in one transaction, in the same run.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_file_righe_corrisp [lines] [runs] (default 1000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/rows/FileRigheCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const auto [linee, volte] = RigheEVolte(argc, argv, 1000, 5);
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (1, 'CO1', '2026-03-02', '0500', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'B' || :I, 'Articolo ' || :I, 'PZ', 22, 3.5); I = I + 1; END END")
              .arg(linee));
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("righe.csv"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        for (int i = 1; i <= linee; ++i) f.write(QStringLiteral("B%1;;%2;\r\n").arg(i).arg(i % 7 + 1).toLatin1());
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const double pavimento = mediana(volte, [&] {
        return InserimentoPreparato(db,
                                    QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                                   "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) "
                                                   "VALUES (2, :N, :C, 'Articolo', 2, 3.5, 7, 22)"),
                                    linee, [&] { a.sql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = 2")); });
    });

    double importazione = 0;
    int righe = 0;
    {
        warf::TStatoEditor stato;
        warf::TDataModuleLert dm(slot);
        dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        warf::TFrameCorrispTestoEdit frame;
        frame.ModuloDocumenti = &dm;
        frame.Inizializza(db, (*slot)->IBTransaction1, stato);
        warf::TFileRigheCorrisp righeFile(frame, nullptr);
        righeFile.ScegliFileImport = [&](const QString&, const QString&) { return file; };
        importazione = mediana(volte, [&] {
            stato.CaricamentoRighe = true;
            frame.Carica(QStringLiteral("1"));
            stato.CaricamentoRighe = false;
            QElapsedTimer cronometro;
            cronometro.start();
            righeFile.ButtonImportDaFileClick();
            const double ms = millisecondi(cronometro);
            righe = frame.Righe().recordCount();
            return ms;
        });
    }
    std::printf("Linee del file: %d, righe importate: %d\n", linee, righe);
    std::printf("Import da file: pavimento (INSERT preparato di %d righe) %.2f ms, import %.2f ms (%.2f volte)\n", linee,
                pavimento, importazione, importazione / pavimento);
    std::printf("RATIO bench_file_righe_corrisp %.2f\n", importazione / pavimento);
    a.TearDown();
    return 0;
}
