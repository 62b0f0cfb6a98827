// The barcode picking check of a large transport note: a note of 1,000
// article rows from "BARCODE VER." on its rows page to the painted check
// table, beside a plain fetch of the same rows (the floor); and the save of
// the situation with every row checked (a tag in each row's notes, the
// note's lock let go and taken again around it) beside one plain UPDATE of
// as many rows' notes in one transaction.
//
// Usage: bench_verifica_ddt [rows] [runs] (default 1000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_verifica_ddt");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    a.preparaNotePicking();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, CODICE3) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'A' || LPAD(:I, 5, '0'), 'Articolo', 'PZ', 22, 'E' || :I); "
                         "I = I + 1; END END")
              .arg(righe));
    const qint64 id = a.notaConRighe(righe, QStringLiteral("1"), QStringLiteral("Nota della riga"));
    // The save's floor writes another note of as many rows: the window
    // holds the lock of this one.
    const qint64 altra = a.notaConRighe(righe, QStringLiteral("2"), QStringLiteral("Nota della riga"));
    warf::RegistraVerificaBarcodeDDT();
    b.Risposta(QStringLiteral("Uscire lo stesso?"), plat::mrYes);
    b.Risposta(QStringLiteral("Caricare la situazione"), plat::mrNo);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    {
        warf::TDDTForm f(nullptr, false, slot);
        if (!righeNota(f, id)) b.Fallito(QStringLiteral("the note is not in the list"));
        auto* v = dynamic_cast<warf::TFrameDDTBarcodeVer*>(f.FrameDDTBarcodeVer1);
        if (!v) b.Fallito(QStringLiteral("the check's page is empty"));
        const QString righeNota =
            QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA");
        int caricate = 0;
        b.Figura("bench_verifica_ddt_carico", 3, "the note's rows fetched by one plain statement", volte,
                 [&] { return PavimentoLettura(db, righeNota, id, 1); },
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
                     v->GridBarcodeVer->viewport()->repaint();
                     const double ms = millisecondi(t);
                     caricate = f.NoteBook->currentIndex() == warf::TEditorDocumento::PaginaBarcodeVer
                                    ? v->TabBarcodeVer.recordCount()
                                    : -1;
                     v->ButtonFine->click();
                     return ms;
                 },
                 [&]() -> QString {
                     return caricate == righe ? QString() : QStringLiteral("%1 check rows of %2").arg(caricate).arg(righe);
                 });

        // The situation: every row checked, then saved.
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        // Where the entry goes: the check's own load and paint.
        const double carico = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            v->CaricaAnteprimaVerifica(QString::number(id), true);
            v->GridBarcodeVer->viewport()->repaint();
            return millisecondi(t);
        });
        const double blocco = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            v->RilasciaDDT();
            v->LockDDT();
            return millisecondi(t);
        });
        banco::Banco::Dettaglio("of which the check's load and paint %.1f ms, the note's lock let go and taken %.1f ms", carico,
                                blocco);
        for (int r = 0; r < v->TabBarcodeVer.recordCount(); ++r) {
            v->TabBarcodeVer.moveTo(r);
            v->TabBarcodeVer.edit();
            v->TabBarcodeVer.fieldByName(QStringLiteral("QuantitaEvasa")).setValue(1 + r % 2);
            v->TabBarcodeVer.fieldByName(QStringLiteral("Ordine")).setValue(r + 1);
            v->TabBarcodeVer.post();
        }
        bool salvata = false;
        const QString aggiornamento = QStringLiteral(
            "UPDATE RIGHEDDT SET NOTE = 'Nota della riga' || ASCII_CHAR(13) || '<InfoPicking>Operatore=1;Quantita=' || "
            "MOD(NRIGA, 2) || ';Numero seq=' || NRIGA || ';</InfoPicking>' WHERE CODICEDOCUMENTO = %1")
                                           .arg(altra);
        b.Figura("bench_verifica_ddt_situazione", 3, "one UPDATE of as many rows' notes in one transaction", volte,
                 [&] {
                     plat::Transaction tr(&db);
                     tr.start();
                     QElapsedTimer t;
                     t.start();
                     plat::Query q(&db, &tr);
                     q.setSql(aggiornamento);
                     q.execSQL();
                     tr.commit();
                     return millisecondi(t);
                 },
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     salvata = v->SalvaSituazione();
                     return millisecondi(t);
                 },
                 [&]() -> QString {
                     if (!salvata) return QStringLiteral("the save failed");
                     const QString n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND "
                                                            "NOTE CONTAINING '<InfoPicking>'")
                                                 .arg(id));
                     return n == QString::number(righe) ? QString() : QStringLiteral("%1 rows tagged of %2").arg(n).arg(righe);
                 });
        v->ButtonFine->click();
    }
    warf::RegistraApertura(warf::Finestre::VerificaBarcodeDDT, {});
    a.TearDown();
    return 0;
}
