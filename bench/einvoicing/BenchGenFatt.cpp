// Deferred invoicing: the opening of the window that fills an invoice with
// the uninvoiced transport notes of its customer (document types of every
// note, groups, the rows for the regularity check, list and date rule), on
// a customer with 1,000 notes of five rows (in an archive that holds four
// times as many notes of other customers), beside the floor measured in
// the same run: a plain select of those notes' rows with their headers, to
// the last row (for information: the opening also writes every note's
// invoice type), and the least work of the whole result, that read and the
// type written on the same notes by one UPDATE, committed: on notes opened
// before (`_riapertura`) and on notes without a type (`_scritture`). A
// document-type rule is on, so the prevailing VAT code of every note is
// read too.
//
// Usage: bench_genfatt [notes] [runs] (default 1000, 7; five rows a note).
#include <QApplication>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/genfatt/GenFattForm.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_genfatt");
    const auto [note, volte] = RigheEVolte(argc, argv, 1000, 7);
    const int righePerNota = 5;

    Archivio a;
    a.SetUp();
    a.lineeFatture();
    a.sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEFELAB = 'FTV' WHERE NOME = 'FT1'"));
    a.sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FT1' WHERE NOME = 'DDT1'"));
    a.sql(QStringLiteral("UPDATE TIPIDOC SET DAFATTURARE = '1' WHERE TIPODOCUMENTO = 'DDTV'"));
    a.sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (TIPODOCDDT, CODICEIVAPREMINENTE, TIPODOCFATT) VALUES ('DDTV', 4, 'FTV')"));
    const qint64 id = a.testataFattura(false, QStringLiteral("0001"), QDate(2025, 4, 14));
    // The notes: the 1st to the 14th of April, five regular rows each.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE I INTEGER; DECLARE D INTEGER; BEGIN "
                         "WHILE (N < %1) DO BEGIN D = GEN_ID(IDDDTCOUNTER, 1); "
                         "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                         "SCARICATO, FATTURATO) VALUES (:D, 'DDT1', DATEADD(MOD(:N, 14) DAY TO DATE '2025-04-01'), "
                         "'B' || :N, 'DDTV', '1000', 0, 0); I = 1; WHILE (I <= %2) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:D, :I, 'ART1', 'Articolo uno', 2, 10 + :I, "
                         "2 * (10 + :I), 22); I = I + 1; END N = N + 1; END END")
              .arg(note)
              .arg(righePerNota));
    // The rest of the archive: four times as many notes of other customers,
    // already invoiced, with their rows.
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Altri Srl')"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE I INTEGER; DECLARE D INTEGER; BEGIN "
                         "WHILE (N < %1) DO BEGIN D = GEN_ID(IDDDTCOUNTER, 1); "
                         "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                         "SCARICATO, FATTURATO) VALUES (:D, 'DDT1', DATEADD(MOD(:N, 90) DAY TO DATE '2025-01-01'), "
                         "'A' || :N, 'DDTV', '1001', 0, 1); I = 1; WHILE (I <= %2) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:D, :I, 'ART1', 'Articolo uno', 1, 5, 5, 22); "
                         "I = I + 1; END N = N + 1; END END")
              .arg(note * 4)
              .arg(righePerNota));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString fetch = QStringLiteral(
        "SELECT A.ID, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICEPAGAMENTO, A.CODICEBANCA, A.AGENTE, R.NRIGA, "
        "R.CODICEARTICOLO, R.PREZZOUNITARIO, R.QUANTITAINCIFRE, R.DESCRIZIONE, R.NOTE, R.CODIVA "
        "FROM DDT A INNER JOIN RIGHEDDT R ON A.ID = R.CODICEDOCUMENTO "
        "WHERE A.CODICECLIENTE = '1000' AND A.LINEA = 'DDT1' AND A.FATTURATO = '0' AND :ID > 0 "
        "ORDER BY A.ID, R.NRIGA");
    warf::TDataModuleLert dm(slot);
    warf::TTabXForm* ctx = dm.Contesto();
    int elencate = 0;
    QByteArray impronta;  // what the first opening listed, and the types it wrote
    auto apri = [&] {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        ctx->IBTransaction1.start();
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<warf::TGenFattForm>(nullptr, &dm, false, QString::number(id));
        const double ms = millisecondi(t);
        elencate = w->TabAntepGen2.recordCount();
        if (impronta.isEmpty()) {
            QCryptographicHash h(QCryptographicHash::Sha1);
            for (plat::MemTable* m : {&w->TabAntepGen, &w->TabAntepGen2})
                for (int r = 0; r < m->recordCount(); ++r)
                    for (int c = 0; c < m->fieldCount(); ++c) h.addData(m->rowValue(r, c).toString().toUtf8() + '\x1f');
            h.addData(w->MemoInfo->toPlainText().toUtf8());
            impronta = h.result().toHex().left(12);
        }
        return ms;
    };
    auto verifica = [&]() -> QString {
        return elencate == note ? QString() : QStringLiteral("%1 notes listed of %2").arg(elencate).arg(note);
    };
    // The opening does more than read: it writes on every note the invoice
    // type it takes and commits before it groups them. The read alone stays
    // for information; the goal holds against the read and that write.
    b.Informazione("bench_genfatt", "the customer's uninvoiced notes joined to their rows read by one statement", volte,
                   [&] { return PavimentoLettura(db, fetch, id, 1); }, apri, verifica);

    const QString note1000 = QStringLiteral("FROM DDT WHERE CODICECLIENTE = '1000' AND LINEA = 'DDT1' AND FATTURATO = '0'");
    const QString tipo = a.val(QStringLiteral("SELECT FIRST 1 TIPODOCFATTURA ") + note1000).trimmed();
    banco::Banco::Dettaglio("the list: sha1 %s; types written: %s", impronta.constData(),
                            qPrintable(a.val(QStringLiteral("SELECT LIST(TIPODOCFATTURA || ':' || N, ' ') FROM (SELECT "
                                                            "TIPODOCFATTURA, COUNT(*) AS N FROM DDT GROUP BY 1)"))));
    b.Richiedi("bench_genfatt", !tipo.isEmpty(), QStringLiteral("the opening wrote no invoice type"));
    // The same read and the type written by one UPDATE of the same notes,
    // committed, on notes in the state each opening above leaves them: the
    // type already written by the run before, the context's transaction of
    // that run just ended (outside the time), so that both sides write over
    // the last run's versions.
    auto scrivi = [&] {
        plat::Transaction tr(&db);
        tr.start();
        return banco::Cronometra([&] {
            LeggiTutto(db, tr, fetch, id);
            plat::Statement u(&db, &tr);
            u.setSql(QStringLiteral("UPDATE DDT SET TIPODOCFATTURA = :TIPO WHERE CODICECLIENTE = '1000' AND LINEA = 'DDT1' "
                                    "AND FATTURATO = '0'"));
            u.setParam(QStringLiteral("TIPO"), tipo);
            u.execute();
            tr.commit();
        });
    };
    auto verificaTipi = [&]() -> QString {
        const QString e = verifica();
        if (!e.isEmpty()) return e;
        const int scritte = a.val(QStringLiteral("SELECT COUNT(*) %1 AND TIPODOCFATTURA = '%2'").arg(note1000, tipo)).toInt();
        return scritte == note ? QString() : QStringLiteral("the type written on %1 notes of %2").arg(scritte).arg(note);
    };
    b.Figura("bench_genfatt_riapertura", 3,
             "the same read, and the notes' invoice type written again by one UPDATE of the same notes, committed", volte,
             [&] {
                 if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
                 ctx->IBTransaction1.start();
                 return scrivi();
             },
             apri, verificaTipi);

    // A first opening, on notes that have no type yet: the same read, and
    // the same type written on the same notes by one statement, committed,
    // beside it. Before each run
    // of either side, outside the time, the context's transaction the window
    // used is ended, the notes' type is taken away and the notes are read
    // once, so that each side writes the type afresh on collected rows.
    auto raccogli = [&] {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        a.sql(QStringLiteral("UPDATE DDT SET TIPODOCFATTURA = NULL WHERE CODICECLIENTE = '1000' AND LINEA = 'DDT1' AND "
                             "FATTURATO = '0'"));
        a.val(QStringLiteral("SELECT COUNT(TIPODOCFATTURA) ") + note1000);
    };
    auto scrittura = [&] {
        raccogli();
        return scrivi();
    };
    b.Figura("bench_genfatt_scritture", 3,
             "the same read, and the notes' invoice type written by one UPDATE of the same notes, committed", volte, scrittura,
             [&] {
                 raccogli();
                 return apri();
             },
             verificaTipi);
    a.TearDown();
    return 0;
}
