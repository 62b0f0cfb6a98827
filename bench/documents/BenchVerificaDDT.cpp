// The barcode picking check of a large transport note: a note of 1,000
// article rows from "BARCODE VER." on its rows page to the painted check
// table, beside a plain fetch of the rows it shows with their articles and
// locations (INFO) and beside that fetch
// and the paint of the same widgets built bare (`_nuda`, goal 3); and the
// save of
// the situation with every row checked (a tag in each row's notes, the
// note's lock let go and taken again around it) beside one plain UPDATE of
// as many rows' notes in one transaction (INFO: it neither reads the notes
// nor lets the lock go and takes it again), and beside the least work of
// that save (`_blocco`, goal 3): the lock let go, the notes read and written
// one bound UPDATE a row, the lock taken again as the lock takes it.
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
#include "bench/FinestraNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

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
        // What the check shows of the note: its rows with their articles'
        // codes and description and their default locations, as it reads
        // them.
        const warf::TDataModuleWarf* mag = v->ModuloDocumenti->ModuloMagazzino;
        const QString righeNota =
            QStringLiteral("SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3, A.DESCRIZIONE1, A.CODICE2, "
                           "R.UBICAZIONE, P.UBICAZIONE, R.QUANTITAINCIFRE, R.NOTE FROM RIGHEDDT R LEFT JOIN ANAMAG A ON "
                           "A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                           "LEFT JOIN PROGMAG P ON P.CODICE = R.CODICEARTICOLO AND COALESCE(P.ESTENSIONE, '') = "
                           "COALESCE(R.ESTENSIONECODICE, '') AND P.MAGAZZINO = %1 AND P.IDAPERTURA = %2 WHERE "
                           "R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' ORDER BY R.CODICEARTICOLO, R.NRIGA")
                .arg(mag->MagazzinoCorrente.trimmed().toLongLong())
                .arg(mag->IDAperturaCorrente.trimmed().toLongLong());
        int caricate = 0;
        // The window as the check shows it, for its bare copy.
        banco::Sagoma sagoma;
        // The check's page is shown on a window already made: its bound is
        // the fetch and the paint of the same widgets built bare, made
        // before the floor run that comes between the work and its show.
        banco::CopiaAlternata copia(sagoma, banco::Limite::DallaMostra);
        const char* floorCarico = "the note's rows with their articles and default locations fetched by one plain statement";
        const auto esitoCarico = b.Misure("bench_verifica_ddt_carico", floorCarico, volte,
                 [&] {
                     // The check's page starts transactions inside its
                     // time: its bound's fetch is timed from just before
                     // its own start (banco::Banco::LetturaConAvvio).
                     double conAvvio = -1;
                     const double ms = PavimentoLettura(db, righeNota, id, 1, nullptr, &conAvvio);
                     banco::Banco::LetturaConAvvio(conAvvio);
                     return ms;
                 },
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     BANCO_CONTA_INIZIO();
                     f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
                     v->GridBarcodeVer->viewport()->repaint();
                     BANCO_CONTA_FINE("-lavoro");
                     const double ms = millisecondi(t);
                     caricate = f.NoteBook->currentIndex() == warf::TEditorDocumento::PaginaBarcodeVer
                                    ? v->TabBarcodeVer.recordCount()
                                    : -1;
                     sagoma = banco::CalcoFinestra(&f);
                     v->ButtonFine->click();
                     return ms;
                 },
                 [&]() -> QString {
                     return caricate == righe ? QString() : QStringLiteral("%1 check rows of %2").arg(caricate).arg(righe);
                 },
                 true, copia.Seguito());
        banco::FiguraFinestra(b, "bench_verifica_ddt_carico", floorCarico, copia.Tempo(), esitoCarico, 3, true);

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
        const auto aggiornaUno = [&] {
            plat::Transaction tr(&db);
            tr.start();
            QElapsedTimer t;
            t.start();
            plat::Query q(&db, &tr);
            q.setSql(aggiornamento);
            q.execSQL();
            tr.commit();
            return millisecondi(t);
        };
        const auto salva = [&] {
            QElapsedTimer t;
            t.start();
            salvata = v->SalvaSituazione();
            return millisecondi(t);
        };
        const auto salvataTutta = [&]() -> QString {
            if (!salvata) return QStringLiteral("the save failed");
            const QString n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND "
                                                   "NOTE CONTAINING '<InfoPicking>'")
                                        .arg(id));
            return n == QString::number(righe) ? QString() : QStringLiteral("%1 rows tagged of %2").arg(n).arg(righe);
        };
        b.Informazione("bench_verifica_ddt_situazione", "one UPDATE of as many rows' notes in one transaction", volte,
                       aggiornaUno, salva, salvataTutta);
        // The least work of the save as the window must do it: the note's
        // lock let go (its transaction restarted read-only), the rows' notes
        // read and each row's note written by one prepared UPDATE with its
        // values bound, one commit; then the lock taken again as the lock
        // takes it: its row written and committed, the header and the rows
        // read by a transaction that reads only their last versions. On the
        // other note, whose lock transaction is the floor's own.
        plat::Transaction bloccoAltra(&db);
        bloccoAltra.params = plat::readOnlyCommittedParams();
        bloccoAltra.start();
        // The notes written on a transaction already begun, as the window's;
        // every statement prepared once for all the runs, as the lock keeps
        // its own.
        plat::Transaction tr(&db), w(&db), lettura(&db);
        w.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                    QStringLiteral("isc_tpb_nowait")};
        lettura.params = warf::ParametriVerificaBlocco();
        tr.start();
        plat::Statement l(&db, &tr), u(&db, &tr), numero(&db, &bloccoAltra), riga(&db, &w), se(&db, &lettura);
        l.setSql(QStringLiteral("SELECT NRIGA, NOTE FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"));
        l.prepare();
        u.setSql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = :NOTE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"));
        u.prepare();
        numero.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        numero.prepare();
        w.start();
        riga.setSql(QStringLiteral("UPDATE OR INSERT INTO BLOCCHIDOCUMENTI (TABELLA, IDDOCUMENTO, TRANSAZIONE, ATTACCO, "
                                   "UTENTEDB, DATAORA) VALUES ('DDT', :ID, :N, CURRENT_CONNECTION, CURRENT_USER, "
                                   "CURRENT_TIMESTAMP) MATCHING (TABELLA, IDDOCUMENTO)"));
        riga.prepare();
        w.rollback();
        // The header and the rows read by a transaction that reads no
        // version but the last, as the lock reads them.
        lettura.start();
        se.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                                 "FOR SELECT 1 FROM DDT WHERE ID = %1 INTO :X DO BEGIN END "
                                 "FOR SELECT 1 FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 INTO :X DO BEGIN END END")
                      .arg(altra));
        se.prepare();
        lettura.commit();
        const auto salvataggioMinimo = [&] {
            tr.startIfNeeded();
            QElapsedTimer t;
            t.start();
            bloccoAltra.restart();
            std::vector<std::pair<qint64, QString>> note;
            l.setParam(QStringLiteral("ID"), altra);
            for (l.execQuery(); !l.eof(); l.next()) note.emplace_back(l.field(0).asInt64(), l.field(1).asString());
            l.close();
            for (const auto& [nriga, testo] : note) {
                const qsizetype tag = testo.indexOf(QLatin1String("\r<InfoPicking>"));
                u.setParam(QStringLiteral("NOTE"), (tag < 0 ? testo : testo.left(tag)) +
                                                       QStringLiteral("\r<InfoPicking>Operatore=1;Quantita=%1;Numero seq=%2;"
                                                                      "</InfoPicking>")
                                                           .arg(1 + nriga % 2)
                                                           .arg(nriga));
                u.setParam(QStringLiteral("ID"), altra);
                u.setParam(QStringLiteral("NRIGA"), nriga);
                u.execute();
            }
            tr.commitRetaining();
            numero.execQuery();
            const qint64 detentore = numero.field(0).asInt64();
            numero.close();
            w.start();
            riga.setParam(QStringLiteral("ID"), altra);
            riga.setParam(QStringLiteral("N"), detentore);
            riga.execute();
            w.commit();
            lettura.start();
            se.execute();
            lettura.commit();
            const double ms = millisecondi(t);
            if (note.size() != size_t(righe))
                b.Fallito("bench_verifica_ddt_situazione_blocco", QStringLiteral("the floor read %1 rows").arg(note.size()));
            return ms;
        };
        b.Figura("bench_verifica_ddt_situazione_blocco", 3,
                 "the note's lock let go, its rows' notes read and written by one prepared UPDATE each, one commit, and its "
                 "lock taken again (its row committed, the header and rows read to their last versions)",
                 volte, salvataggioMinimo, salva, salvataTutta);
        v->ButtonFine->click();
    }
    warf::RegistraApertura(warf::Finestre::VerificaBarcodeDDT, {});
    a.TearDown();
    return 0;
}
