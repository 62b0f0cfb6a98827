// Closing the rows of a large receipt: a receipt of 500 rows (ART1 with its
// linked article ART2 on the row after it, stock enough in the warehouse)
// with the row checks 1 to 8 and the negative-stock warning of its line on,
// opened and closed with its rows marked changed, so that the closing walks
// every row, stores them all, runs the eight checks and the negative-stock
// check and goes back to the list. The floor, measured in the same run, is
// a plain fetch of those rows to the last; beside it the store's own floor
// (one prepared INSERT run for as many rows in one transaction).
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_chiusura_corrisp [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/rows/ControlliRigheCorrisp.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace {

using namespace misure_documenti;

struct ArchivioRicevute : testing_support::ArchivioCorrisp {
    void TestBody() override {}
    using ArchivioCorrisp::SetUp;
    using ArchivioCorrisp::TearDown;
    using ArchivioCorrisp::contesto;
    using ArchivioCorrisp::idCorrisp;
    using ArchivioCorrisp::impostazione;
    using ArchivioCorrisp::sql;
    using ArchivioCorrisp::utente;
    using ArchivioCorrisp::val;
    using ArchivioCorrisp::messaggi;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    ArchivioRicevute a;
    a.SetUp();
    // No dialog waits for an answer; what was shown is printed at the end.
    plat::ScriptedMessages& messaggi = a.messaggi;
    for (const char* c : {"ART1", "ART2"}) {
        a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                             "(GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'Descr %1', 'PZ', 22)")
                  .arg(QLatin1String(c)));
        a.sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                             "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', 1000000)")
                  .arg(QLatin1String(c)));
    }
    a.sql(QStringLiteral("UPDATE ANAMAG SET CODICEARTCOLL = 'ART2' WHERE CODICE = 'ART1'"));
    a.sql(QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'CO1'"));
    for (int n = 1; n <= 8; ++n) a.impostazione(QStringLiteral("ControlloTestoDoc%1").arg(n), QStringLiteral("1"));
    const qint64 id = a.idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, AGENTE, PERCPROVVIGIONE, NOTE) VALUES (%2, :I, "
                         "IIF(MOD(:I, 2) = 1, 'ART1', 'ART2'), 'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, '1', 5, "
                         "'Nota della riga'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const double floor = PavimentoLettura(
        db, QStringLiteral("SELECT * FROM RCORRISP WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), id, volte);
    const double scrittura = mediana(volte, [&] {
        return InserimentoPreparato(
            db,
            QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (-1, :N, :C, "
                           "'Riga numero', 'PZ', 2, 10.5, 21, 22, 'Nota della riga')"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = -1")); });
    });

    warf::TCorrispForm f(nullptr, slot);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    if (!f.Posiziona(id)) {
        std::fprintf(stderr, "corrispettivo non trovato\n");
        return 1;
    }
    bool chiusa = true;
    auto chiudi = [&] {
        f.VaiAlTesto();
        app.processEvents();
        f.TestoModificato = true;
        QElapsedTimer t;
        t.start();
        chiusa = f.ChiudiRighe() && f.NoteBook->currentIndex() == warf::TEditorDocumento::PaginaLista && chiusa;
        return millisecondi(t);
    };
    chiudi();   // warm-up
    const double chiusura = mediana(volte, chiudi);
    // The eight checks alone on the stored rows, without the question.
    const QString idTesto = QString::number(id);
    const double controlli = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        warf::ControlliTestoDocCorrisp(db, *dm, idTesto, false);
        return millisecondi(t);
    });
    const QString memorizzate = a.val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(id));

    std::printf("Righe del corrispettivo: %d (memorizzate dopo le chiusure: %s; controlli 1-8 e negativi accesi)\n", righe,
                qPrintable(memorizzate));
    std::printf("pavimento (SELECT delle righe letta fino all'ultima):                   %8.2f ms\n", floor);
    std::printf("INSERT preparata per altrettante righe, una transazione:                %8.2f ms  (%.2f volte)\n",
                scrittura, scrittura / floor);
    std::printf("chiusura con le righe modificate (scorrimento, memorizzazione, controlli, negativi, lista): "
                "%8.2f ms  (%.2f volte il pavimento, %.2f volte la INSERT preparata)\n",
                chiusura, chiusura / floor, chiusura / scrittura);
    std::printf("di cui i controlli 1-8 sulle righe memorizzate:                          %8.2f ms  (%.2f volte il pavimento)\n",
                controlli, controlli / floor);
    std::printf("%s\n", chiusa ? "ogni chiusura è tornata alla lista" : "ATTENZIONE: una chiusura si è fermata");
    std::printf("RATIO bench_chiusura_corrisp %.2f\n", chiusura / floor);
    std::printf("RATIO bench_chiusura_corrisp_su_scrittura %.2f\n", chiusura / scrittura);
    for (const QString& m : messaggi.texts()) std::fprintf(stderr, "messaggio: %s\n", qPrintable(m));
    a.TearDown();
    return 0;
}
