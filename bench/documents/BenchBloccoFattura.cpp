// What the document lock's check costs a run that writes many documents:
// an invoice filled from 200 transport notes of five rows by the
// processing module (one unit of work a note on the context's snapshot
// transaction: the invoice's rows, charges and totals written, the note
// marked invoiced), beside the same run with the lock's triggers on the
// notes' and the invoices' headers and rows made inactive, in the same run
// (INFO: without its check the run is not the same result). The notes are
// made uninvoiced again between runs, outside the time.
//
// Usage: bench_blocco_fattura [notes] [runs] (default 200, 5).
#include <QApplication>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/elab/DMVelmoElab.h"
#include "platform/format/Format.h"
#include "testing/elab/ArchivioFatture.h"

namespace {

struct Archivio : testing_support::ArchivioFatture {
    void TestBody() override {}
    using ArchivioFatture::SetUp;
    using ArchivioFatture::TearDown;
    using ArchivioFatture::documento;
    using ArchivioFatture::elab;
    using ArchivioFatture::nota;
    using ArchivioFatture::nuovaVista;
    using ArchivioFatture::sql;
    using ArchivioFatture::val;
};

const char* const kTrigger[] = {"BLOCCO_DDT", "BLOCCO_RIGHEDDT", "BLOCCO_FATTURE", "BLOCCO_RIGHE"};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_blocco_fattura");
    plat::setLibraryFormats();
    const auto [numeroNote, volte] = misure_documenti::RigheEVolte(argc, argv, 200, 5);
    Archivio a;
    a.SetUp();
    std::vector<qint64> note;
    for (int n = 0; n < numeroNote; ++n) note.push_back(a.nota(false, QString::number(n + 1)));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE D BIGINT; DECLARE I INTEGER; BEGIN "
                         "FOR SELECT ID FROM DDT INTO :D DO BEGIN I = 1; WHILE (I <= 5) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:D, :I, 'ART1', 'Articolo uno', 2, 10 + :I, "
                         "2 * (10 + :I), 22); I = I + 1; END END END"));
    warf::TDataModuleVelmoElab& elab = a.elab();
    qint64 fattura = 0;
    auto prepara = [&](bool attivi) {
        a.sql(QStringLiteral("UPDATE DDT SET FATTURATO = 0, IDFATTURA = NULL, DATAFATTURA = NULL, NUMEROFATTURA = NULL"));
        a.sql(QStringLiteral("DELETE FROM RIGHE"));
        a.sql(QStringLiteral("DELETE FROM FATTURE"));
        for (const char* t : kTrigger)
            a.sql(QStringLiteral("ALTER TRIGGER %1 %2").arg(QLatin1String(t), attivi ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
        fattura = a.documento();
        a.nuovaVista();
        banco::Banco::Raccogli([&](const QString& s) { return a.val(s); }, {"DDT", "RIGHEDDT", "FATTURE", "RIGHE"});
    };
    auto gira = [&](bool attivi) {
        prepara(attivi);
        return banco::Cronometra([&] {
            for (qint64 n : note)
                if (elab.GiraDDTSuFTI(QString::number(n), QString::number(fattura), 0) != fattura)
                    b.Fallito("bench_blocco_fattura", QStringLiteral("note %1 not invoiced").arg(n));
        });
    };
    auto verifica = [&]() -> QString {
        const int fatturate = a.val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE FATTURATO = 1 AND IDFATTURA = %1").arg(fattura)).toInt();
        return fatturate == numeroNote ? QString() : QStringLiteral("%1 notes invoiced of %2").arg(fatturate).arg(numeroNote);
    };
    b.Informazione("bench_blocco_fattura", "the same invoice from the same notes with the lock's triggers inactive", volte,
                   [&] { return gira(false); }, [&] { return gira(true); }, verifica);
    prepara(true);
    a.TearDown();
    return 0;
}
