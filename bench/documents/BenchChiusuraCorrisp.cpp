// Closing the rows of a large receipt: a receipt of 500 rows (ART1 with its
// linked article ART2 on the row after it, stock enough in the warehouse)
// with the row checks 1 to 8 and the negative-stock warning of its line on,
// opened, every row's note changed (as typed, before the clock starts) and
// closed by "Chiudi": the closing walks every row, stores them all (the
// receipt's rows replaced by the table's), runs the eight checks and the
// negative-stock check and goes back to the list. Each run is checked on
// the rows as stored: every row, in its place, with the values the table
// held and the note of that run. The floor, measured in the same run, is
// the same rows stored again (one DELETE, one prepared INSERT run for each)
// and what the checks read at least, in one transaction. Beside it, each
// step of the closing (the receipt's own steps), the checks alone, and a
// print of the rows and the header the last closing left (to tell that a
// change to the closing stores the same).
//
// Usage: bench_chiusura_corrisp [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/rows/ControlliRigheCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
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
    banco::Banco b("bench_chiusura_corrisp");
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    ArchivioRicevute a;
    a.SetUp();
    // After the archive's own scripted messages: the bench answers from here.
    // One article per code: the archive may hold one of them already (ART1).
    for (const char* c : {"ART1", "ART2"}) {
        if (a.val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = '%1'").arg(QLatin1String(c))) ==
            QLatin1String("0"))
            a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                                 "(GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'Descr %1', 'PZ', 22)")
                      .arg(QLatin1String(c)));
        a.sql(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE = '%1' AND MAGAZZINO = 1 AND IDAPERTURA = 0")
                  .arg(QLatin1String(c)));
        a.sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                             "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', 1000000)")
                  .arg(QLatin1String(c)));
    }
    // The bench's premise: one article and one stock row per code.
    for (const char* t : {"ANAMAG", "PROGMAG"})
        if (a.val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICE IN ('ART1', 'ART2')").arg(QLatin1String(t))) !=
            QLatin1String("2"))
            b.Fallito(QStringLiteral("the archive holds more than one %1 row for ART1 or ART2").arg(QLatin1String(t)));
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
    // The floor: the same rows stored again (one DELETE, one prepared
    // INSERT run for each), then what the checks read at least: the rows
    // joined to their articles, the header with its line, the articles'
    // stock; in one transaction.
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = :ID"));
        st.setParam(QStringLiteral("ID"), id);
        st.execQuery();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                                 "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, AGENTE, PERCPROVVIGIONE, NOTE) VALUES "
                                 "(:ID, :N, :C, :D, 'PZ', 2, 10.5, 21, 22, '1', 5, 'Nota della riga')"));
        st.prepare();
        for (int n = 1; n <= righe; ++n) {
            st.setParam(QStringLiteral("ID"), id);
            st.setParam(QStringLiteral("N"), n);
            st.setParam(QStringLiteral("C"), n % 2 == 1 ? QStringLiteral("ART1") : QStringLiteral("ART2"));
            st.setParam(QStringLiteral("D"), QStringLiteral("Riga numero %1").arg(n));
            st.execQuery();
            st.close();
        }
        std::vector<int> lette;
        for (const QString& sql :
             {QStringLiteral("SELECT R.*, A.CODICE, A.CODICEARTCOLL, A.ESTCODICEARTCOLL FROM RCORRISP R LEFT JOIN ANAMAG A "
                             "ON A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,'') "
                             "WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA"),
              QStringLiteral("SELECT A.SCARICATO, B.SEGNALAZIONENEGATIVI FROM CORRISP A LEFT JOIN LINEE B ON A.LINEA = "
                             "B.NOME WHERE A.ID = :ID"),
              QStringLiteral("SELECT B.CODICEARTICOLO, SUM(B.QUANTITAINCIFRE), MAX(C.QUANTITAPRESENTE) FROM RCORRISP B "
                             "LEFT JOIN PROGMAG C ON C.CODICE = B.CODICEARTICOLO AND C.MAGAZZINO = 1 AND C.IDAPERTURA = 0 "
                             "WHERE B.CODICEDOCUMENTO = :ID GROUP BY B.CODICEARTICOLO")})
            lette.push_back(LeggiTutto(db, tr, sql, id));
        // Each row once (one article per code), the header, and a stock
        // group for each of the two articles.
        b.Richiedi("bench_chiusura_corrisp", lette[0] == righe && lette[1] == 1 && lette[2] == 2,
                   QStringLiteral("the floor read %1 joined rows for the receipt's %2, %3 headers and %4 stock groups")
                       .arg(lette[0])
                       .arg(righe)
                       .arg(lette[1])
                       .arg(lette[2]));
        tr.commit();
        return millisecondi(t);
    };

    warf::TCorrispForm f(nullptr, slot);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    if (!f.Posiziona(id)) b.Fallito(QStringLiteral("the receipt is not in the list"));
    FasiChiusura fasi(f);
    bool chiusa = true;
    int corsa = 0;
    auto notaDellaCorsa = [&] { return QStringLiteral("Nota della corsa %1").arg(corsa); };
    auto chiudi = [&] {
        f.VaiAlTesto();
        app.processEvents();
        // What the user typed before "Chiudi": a new note on every row, so
        // that only a closing that stores every row leaves this run's notes.
        ++corsa;
        plat::MemTable& t = f.FrameCorrispTestoEdit1->Righe();
        t.disableControls();
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName(QStringLiteral("NOTE")).setAsString(notaDellaCorsa());
            t.post();
        }
        t.first();
        t.enableControls();
        f.TestoModificato = true;
        QElapsedTimer tempo;
        fasi.Nuova();
        tempo.start();
        chiusa = f.ChiudiRighe() && f.NoteBook->currentIndex() == warf::TEditorDocumento::PaginaLista;
        return millisecondi(tempo);
    };
    // The rows as stored, against what the closing must leave: the rows
    // the receipt was made with, numbered 1 to `righe`, the amount of each
    // its quantity by its price, the note of this run.
    auto verifica = [&]() -> QString {
        if (!chiusa) return QStringLiteral("the closing stopped before the list");
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, "
                                 "CODIVA, AGENTE, PERCPROVVIGIONE, NOTE FROM RCORRISP WHERE CODICEDOCUMENTO = :ID "
                                 "ORDER BY NRIGA"));
        st.setParam(QStringLiteral("ID"), id);
        QString errore;
        int n = 0;
        for (st.execQuery(); !st.eof() && errore.isEmpty(); st.next()) {
            ++n;
            auto testo = [&](int i) { return st.field(i).isNull() ? QString() : st.field(i).v.toString().trimmed(); };
            auto numero = [&](int i) { return st.field(i).isNull() ? -1.0 : st.field(i).v.toDouble(); };
            const QString attesa = QStringLiteral("%1 %2 'Riga numero %1' PZ 2 10.5 21 22 '1' 5 '%3'")
                                       .arg(n)
                                       .arg(n % 2 == 1 ? QStringLiteral("ART1") : QStringLiteral("ART2"), notaDellaCorsa());
            const QString letta = QStringLiteral("%1 %2 '%3' %4 %5 %6 %7 %8 '%9' %10 '%11'")
                                      .arg(testo(0), testo(1), testo(2), testo(3))
                                      .arg(numero(4))
                                      .arg(numero(5))
                                      .arg(numero(6))
                                      .arg(testo(7), testo(8))
                                      .arg(numero(9))
                                      .arg(testo(10));
            if (letta != attesa) errore = QStringLiteral("row %1 stored as [%2], expected [%3]").arg(n).arg(letta, attesa);
        }
        st.close();
        tr.commit();
        if (errore.isEmpty() && n != righe) errore = QStringLiteral("%1 rows stored of %2").arg(n).arg(righe);
        return errore;
    };
    b.Figura("bench_chiusura_corrisp", 3,
             "the rows stored again by one DELETE and a prepared INSERT each, then the rows joined to their articles, the "
             "header with its line and the articles' stock read, one transaction",
             volte, pavimento, chiudi, verifica);
    fasi.Stampa();
    // The eight checks alone on the stored rows, without the question.
    const QString idTesto = QString::number(id);
    const double controlli = mediana(volte, [&] {
        return banco::Cronometra([&] { warf::ControlliTestoDocCorrisp(db, *dm, idTesto, false); });
    });
    banco::Banco::Dettaglio("the eight checks alone on the stored rows: %.2f ms", controlli);
    banco::Banco::Dettaglio("as the last closing left them: %s; %s",
                            qPrintable(ImprontaRighe(db, QStringLiteral("RCORRISP"),
                                                     QStringLiteral("CODICEDOCUMENTO = %1").arg(id), QStringLiteral("NRIGA"))),
                            qPrintable(ImprontaRighe(db, QStringLiteral("CORRISP"), QStringLiteral("ID = %1").arg(id),
                                                     QStringLiteral("ID"))));
    a.TearDown();
    return 0;
}
