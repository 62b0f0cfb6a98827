// "Im&port file" of the receipt rows on a line file of 1,000 lines (each
// line a new row of the rows grid, hooked to its article and priced, not yet
// stored), beside the floor in the same run: the file read and each line's
// article read by its code through one prepared statement (INFO), and
// beside that floor with a bare form of as many fields shown as many values
// a line (`_nuda`, the goal: the rows grid's least work).
//
// Usage: bench_file_righe_corrisp [lines] [runs] (default 1000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/DigitazioneNuda.h"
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
    banco::Banco b("bench_file_righe_corrisp");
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
        if (!f.open(QIODevice::WriteOnly)) b.Fallito(QStringLiteral("cannot write the line file"));
        for (int i = 1; i <= linee; ++i) f.write(QStringLiteral("B%1;;%2;\r\n").arg(i).arg(i % 7 + 1).toLatin1());
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    // The floor: the file's lines read and split, and each line's article
    // read by its code through one prepared statement, in one transaction.
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA FROM ANAMAG WHERE "
                                 "CODICE = :C"));
        st.prepare();
        while (!f.atEnd()) {
            const QList<QByteArray> campi = f.readLine().split(';');
            st.setParam(QStringLiteral("C"), QString::fromLatin1(campi.value(0)));
            for (st.execQuery(); !st.eof(); st.next()) (void)st.field(5).asFloat();
            st.close();
        }
        tr.commit();
        return millisecondi(t);
    };

    int righe = 0;
    warf::TStatoEditor stato;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TFrameCorrispTestoEdit frame;
    frame.ModuloDocumenti = &dm;
    frame.Inizializza(db, (*slot)->IBTransaction1, stato);
    warf::TFileRigheCorrisp righeFile(frame, nullptr);
    righeFile.ScegliFileImport = [&](const QString&, const QString&) { return file; };
    auto importazione = [&] {
        stato.CaricamentoRighe = true;
        frame.Carica(QStringLiteral("1"));
        stato.CaricamentoRighe = false;
        QElapsedTimer cronometro;
        cronometro.start();
        righeFile.ButtonImportDaFileClick();
        const double ms = millisecondi(cronometro);
        righe = frame.Righe().recordCount();
        return ms;
    };
    // The values the rows frame's fields show per imported line, shown as
    // many in a bare form.
    int valori = 0, campi = 0;
    {
        stato.CaricamentoRighe = true;
        frame.Carica(QStringLiteral("1"));
        stato.CaricamentoRighe = false;
        banco::CambiMostrati cambi(frame);
        righeFile.ButtonImportDaFileClick();
        campi = cambi.Campi();
        valori = (cambi.Pieni + linee / 2) / linee;
    }
    banco::FiguraDigitazioneNuda(
        b, "bench_file_righe_corrisp", 3,
        "the file's lines read and each line's article read by its code through one prepared statement",
        "a new row a line and as many values shown", campi, frame.size(), linee, volte, pavimento,
        [&](banco::DigitazioneNuda& f) {
            const double ms = banco::RiempimentoNudo(f, linee, valori);
            b.Richiedi("bench_file_righe_corrisp", f.Righe() == size_t(linee),
                       QStringLiteral("the bare form took %1 rows").arg(f.Righe()));
            return ms;
        },
        importazione,
        [&]() -> QString {
            return righe == linee ? QString() : QStringLiteral("%1 rows imported of %2").arg(righe).arg(linee);
        });
    {
        plat::MemTable& t = frame.Righe();
        if (t.isEditing()) t.post();
        banco::Banco::Dettaglio("rows imported: %s", qPrintable(ImprontaRighe(t)));
    }
    banco::Banco::Dettaglio("values shown per line: %d", valori);
    a.TearDown();
    return 0;
}
