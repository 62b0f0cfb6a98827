// The barcode import of the quick rows page as the user runs it: a file of
// 2,000 serial barcodes of 200 known articles imported into an empty note
// (recognition, article link, price, row insert, total, commit), beside the
// floor: 2,000 plain bound inserts of the same rows, one prepared
// statement in one transaction, in the same run. The goal is an import
// within 3 times the floor.
//
// Every figure is the median of several runs; each run imports into a
// note of its own.
//
// Usage: bench_testo_rapido [runs] (default 3).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;

using misure_documenti::Archivio;

// Each article comes up in 10 barcodes, so the import meets the same article again and again
// instead of a new one on each line.
constexpr int kArticoli = 200, kBarcode = 2000;

// Pads the number with zeros to six digits: 7 gives MAGLIA000007. The SQL that fills ANAMAG builds
// its codes the same way with LPAD, and the two must stay alike or the barcodes would name
// articles that do not exist.
QString codice(int k) { return QStringLiteral("MAGLIA%1").arg(k, 6, 10, QLatin1Char('0')); }
// Joins article code, extension and a six-digit serial. For i = 205 the article is 205 % 200 = 5,
// which gives MAGLIA000005-001000205. The serial is i itself, so no two barcodes in the file are
// equal even where the article repeats.
QString barcode(int i) { return codice(i % kArticoli) + QStringLiteral("-001") + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_testo_rapido");
    plat::setLibraryFormats();
    // An argument that is not a number reads as 0 and becomes one run; 3 applies when there is no
    // argument.
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    Archivio a;
    a.SetUp();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    a.impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    a.impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard3"));
    // K runs from 0 to 199, the same range as i % kArticoli, and the extension 001 is the one that
    // barcode() writes after the dash.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 0; BEGIN WHILE (K < %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, SCONTO1, STATUS) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'MAGLIA' || LPAD(:K, 6, '0'), '001', 'Maglia ' || :K, 'PZ', 22, 10, 0); "
                         "K = K + 1; END END")
              .arg(kArticoli));
    const QString percorso = a.inst.companyFolder() + QStringLiteral("barcode_bench.txt");
    {
        // The inner scope closes the file, and so flushes it, before any import reads it. Truncate
        // drops what an earlier run may have left under the same name.
        QFile f(percorso);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 0; i < kBarcode; ++i) f.write((barcode(i) + QStringLiteral(";x\n")).toUtf8());
    }
    plat::ScriptedMessages messaggi;
    warf::TTabXForm** slot = a.contesto(a.utente);
    auto form = std::make_unique<warf::TDDTForm>(nullptr, false, slot);
    // Raised before each use, so the first imported note is number 101 and every run gets a new
    // one.
    int numero = 100;
    auto misuraLavoroImporta = [&] {
        // Creating the note, refreshing the list, moving to the note and opening its rows all come
        // before the clock starts; the time covers the import call alone.
        const qint64 id = a.nota(false, QString::number(++numero));
        form->AggiornaLista();
        form->Posiziona(id);
        form->VaiAlTesto(true);
        QElapsedTimer t;
        t.start();
        const bool ok = form->ImportaBarcodeDaFile(percorso);
        const double ms = millisecondi(t);
        // The count must be exactly 2,000, which holds because each run has a note of its own. It
        // is compared as text, since val's result is set against a string. On failure the messages
        // collected by messaggi go into the report, and the run's time is still returned.
        if (!ok || a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)) !=
                       QString::number(kBarcode))
            b.Fallito("bench_testo_rapido", QStringLiteral("import not complete: ") + messaggi.texts().join(QLatin1Char('|')));
        return ms;
    };

    // The floor: the same rows, bound, one prepared statement.
    const qint64 idFloor = a.nota(false, QStringLiteral("999"));
    plat::Database& db = (*slot)->IBDatabase1;
    auto misuraPavimentoImporta = [&] {
        plat::Transaction tr(&db);
        tr.start();
        // The transaction is started before the clock, while preparing the statement, the inserts
        // and the commit are inside it.
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral(
            "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
            "QUANTITAINCIFRE, SCONTO, CODIVA, SERIALE) VALUES (:ID, :N, :C, '001', :D, 'PZ', 1, 10, 22, :S)"));
        st.prepare();
        // Prepared once, the statement is bound afresh for each row from the same functions that
        // wrote the file. For i = 205 that is row 206, article MAGLIA000005, description Maglia 5
        // and the full barcode as serial.
        for (int i = 0; i < kBarcode; ++i) {
            st.setParam(QStringLiteral("ID"), idFloor);
            st.setParam(QStringLiteral("N"), i + 1);
            st.setParam(QStringLiteral("C"), codice(i % kArticoli));
            st.setParam(QStringLiteral("D"), QStringLiteral("Maglia %1").arg(i % kArticoli));
            st.setParam(QStringLiteral("S"), barcode(i));
            st.execQuery();
            st.close();
        }
        // Committed inside the measured time, because the import's time includes its commit too.
        tr.commit();
        const double ms = millisecondi(t);
        // Empties the note once the time is taken, so every floor run inserts its rows into a note
        // without any and the deletion is not counted.
        a.sql(QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(idFloor));
        return ms;
    };
    // The floor is passed before the work, and 3 is the highest ratio allowed between them.
    // Completeness is checked inside misuraLavoroImporta, so no check is passed here.
    const banco::Banco::Esito figuraImporta =
        b.Figura("bench_testo_rapido", 3,
                 "the same rows by one prepared INSERT in one transaction",
                 volte, misuraPavimentoImporta, misuraLavoroImporta);
    const double importa = figuraImporta.Lavoro, piano = figuraImporta.Pavimento;
    // The form works on the context behind slot, so it is destroyed before TearDown.
    form.reset();
    std::fprintf(stderr, "quick import of %d barcodes: %.1f ms\n", kBarcode, importa);
    std::fprintf(stderr, "floor, %d bound inserts in one transaction: %.1f ms\n", kBarcode, piano);
    std::fprintf(stderr, "ratio: %.2f (goal within 3)\n", importa / piano);
    a.TearDown();
    return 0;
}
