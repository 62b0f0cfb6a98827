// The matching window on a real archive: opening, the elaboration's
// refusals, the session of included and excluded documents, the candidate
// rows of a profile, the preview's refusals and what closing stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "ArchivioMatch.h"
#include "einvoicing/match/SessioneMatch.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "testing/core/TempDir.h"

using namespace warf;
using match_prova::ArchivioMatch;

namespace {

// The background lies in the model, so it is read from the first cell without painting. A row with
// no colour gives an invalid QColor, which is what the tests check for unpaired rows.
QColor colore(TMatchFattureForm& f, QTableView* g, int riga)
{
    return g->model()->index(riga, 0).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class MatchFatture : public ArchivioMatch {};

// Opening runs no pairing: the lower grid lists only rows already stored as matched with this
// invoice, whatever document they come from.
TEST_F(MatchFatture, AperturaMostraSoloLeRigheGiaAbbinate)
{
    const qint64 f = fattura(QDate(2024, 7, 15), 1234.5);
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("Riga A"), 1, 10);
    // Quantity and amount are both 0, so the upper grid leaves this row out: two rows are counted
    // below and the second one is number 3.
    rigaFattura(true, f, 2, QStringLiteral("Z"), QStringLiteral("Riga senza importo"), 0, 0);
    rigaFattura(true, f, 3, QStringLiteral("B"), QStringLiteral("Riga B"), 2, 20);
    // Settles the invoice's side by hand, since abbina() writes only on the document row.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(f));
    const qint64 altra = fattura();
    const qint64 n = nota(true, QStringLiteral("7"), QDate(2024, 7, 2));
    riga(true, n, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    riga(true, n, 2, QStringLiteral("C"), QStringLiteral("C"), 5, 5);
    riga(true, n, 3, QStringLiteral("D"), QStringLiteral("D"), 1, 7);
    abbina(QStringLiteral("RIGHEDDTCAR"), n, 1, f, 1);
    // Of the note's three rows only the first may appear: the second has no mark and this one
    // belongs to another invoice.
    abbina(QStringLiteral("RIGHEDDTCAR"), n, 3, altra, 1);
    const qint64 o = ordine();
    rigaOrdine(o, 1, QStringLiteral("B"), 2, 20.25);
    // The invoice has no row 7. The order row must still be listed and summed, because it is found
    // by the invoice's ID alone.
    abbina(QStringLiteral("RIGHEORDF"), o, 1, f, 7);

    TMatchFattureForm& w = finestra(f);
    EXPECT_EQ(w.caption(), QStringLiteral("Match fatture - Utente: mario - Ditta: ") + ctx()->Ditta);
    EXPECT_EQ(w.TabDatiCorr.recordCount(), 2);
    EXPECT_EQ(w.TabDatiCorr.rowValue(1, 0).toInt(), 3);
    // For an invoice of 15 July the proposed period runs from the first of that month to the
    // invoice's own date.
    EXPECT_EQ(w.EditDataInizio->text(), QStringLiteral("01/07/2024"));
    EXPECT_EQ(w.EditDataFine->text(), QStringLiteral("15/07/2024"));
    EXPECT_EQ(w.LabelValoreFatt->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(w.EditNProfilo->text(), QString());
    EXPECT_TRUE(w.RadioInclusioneAggiunta->isChecked());
    EXPECT_EQ(w.LabelStatusFattura->text(), QStringLiteral("Status fattura: Non assegnato"));
    // Only what is stored as matched with this invoice, green; the sum of
    // its amounts; the settled invoice row knows its pair.
    EXPECT_EQ(righeColl(w), (QStringList{QStringLiteral("DCAR1/%1/1=10").arg(n), QStringLiteral("ORDF1/%1/1=40,5").arg(o)}));
    // 1 * 10 from the note plus 2 * 20.25 from the order: 10 + 40.50 = 50.50.
    EXPECT_EQ(w.LabelValoreRigheMatch->text(), QStringLiteral("50,50"));
    // The dark green marks a stored match; a pair only proposed by an elaboration gets the bright
    // 0, 255, 0 checked in the other tests.
    EXPECT_EQ(colore(w, w.GridColl, 0), QColor(0, 128, 0));
    EXPECT_EQ(colore(w, w.GridColl, 1), QColor(0, 128, 0));
    EXPECT_EQ(colore(w, w.GridCorr, 0), QColor(0, 128, 0));
    EXPECT_FALSE(colore(w, w.GridCorr, 1).isValid());
    EXPECT_EQ(w.RigheCorr()[0].IDDocMatch, n);
    // Invoice row 3 has the same article, B, as the order row but stays without a pair: the stored
    // mark names row 7, and opening the window does not pair by code.
    EXPECT_EQ(w.RigheCorr()[1].IDDocMatch, 0);
    // The hidden columns and the amounts' format.
    EXPECT_EQ(w.ModelloColl->columnOfField(QStringLiteral("Note")), -1);
    EXPECT_EQ(w.ModelloCorr->columnOfField(QStringLiteral("MatchRigDoc")), -1);
    const int c = w.ModelloColl->columnOfField(QStringLiteral("Importo"));
    // The display text has two fixed decimals, while righeColl() reads the raw value and gives
    // 40,5 for the same cell.
    EXPECT_EQ(w.ModelloColl->index(1, c).data().toString(), QStringLiteral("40,50"));
    for (QPushButton* b : {w.ButtonSegnaStatus, w.ButtonAnnullaStatus, w.ButtonExcel}) EXPECT_TRUE(b->isEnabled());

    sql(QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = 'PART' WHERE ID = %1").arg(f));
    // The status was written outside the window's transaction; without a new one the reload would
    // still read the invoice as it was.
    rinfresca();
    w.AggiornaGriglie();
    EXPECT_EQ(w.LabelStatusFattura->text(), QStringLiteral("Status fattura: PART"));
    // 3 is the code whose text is PART.
    EXPECT_EQ(w.StatusFattura, 3);
}

// Each wrong filter must stop the elaboration with a single message and leave the filters in force
// as they were.
TEST_F(MatchFatture, ElaborazioneRifiutaIFiltriSbagliati)
{
    const qint64 f = fattura();
    // Moves the invoice to the second line of the same kind, so that profile 3, which knows only
    // FCAR1, exists but has nothing for it.
    sql(QStringLiteral("UPDATE FATTURECAR SET LINEA = 'FA2' WHERE ID = %1").arg(f));
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    profilo(1, QStringLiteral("FA2"), QStringLiteral("DCAR1"));
    profilo(3, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
    TMatchFattureForm& w = finestra(f);
    // Each case spoils one filter and keeps the rest valid, so the message can only come from that
    // one. The last case is well formed throughout and fails on the profile's content.
    struct Caso {
        const char *profilo, *inizio, *fine, *tolleranza, *messaggio;
    } casi[] = {
        {"", "01/07/2024", "31/07/2024", "0", "È necessario indicare un profilo di match"},
        {"abc", "01/07/2024", "31/07/2024", "0", "È necessario indicare un profilo di match valido"},
        {"1", "32/07/2024", "31/07/2024", "0", "Data inizio non valida"},
        {"1", "01/07/2024", "xx", "0", "Data fine non valida"},
        {"1", "01/08/2024", "31/07/2024", "0", "Il periodo inserito non è valido"},
        {"1", "01/07/2024", "31/07/2024", "1,2,3", "La tolleranza inserita per il match non è valida"},
        {"3", "01/07/2024", "31/07/2024", "0",
         "Non sono state trovate linee di match nel profilo 3 in relazione alla linea del doc. corrente \"FA2\""},
    };
    for (const Caso& c : casi) {
        messaggi.clear();
        elabora(w, QString::fromUtf8(c.profilo), QString::fromUtf8(c.inizio), QString::fromUtf8(c.fine),
                QString::fromUtf8(c.tolleranza));
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.messaggio;
        // Filtri takes the typed values only once they are accepted; 0 shows that a refusal stored
        // nothing.
        EXPECT_EQ(w.Filtri.NumeroProfilo, 0) << c.messaggio;
    }

    // Without a date bound the window asks; No leaves filters and grids.
    const qint64 n = nota(true, QStringLiteral("1"), QDate(2024, 7, 3));
    riga(true, n, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    // The note was added after the window had opened its transaction. Without this the elaboration
    // after the Yes would not find it.
    rinfresca();
    messaggi.clear();
    // The reply has to be queued beforehand, because the question is asked and answered inside the
    // click.
    messaggi.answer(plat::mrNo);
    // One missing bound is enough for the question; the run answered with Yes leaves out both.
    elabora(w, QStringLiteral("1"), QString(), QStringLiteral("31/07/2024"));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].text,
              QStringLiteral("Attenzione: la mancanza di un intervallo date per la selezione influisce negativamente sui "
                             "tempi di elaborazione:\rProseguire lo stesso?"));
    EXPECT_EQ(messaggi.shown()[0].buttons, plat::mbYesNo);
    EXPECT_EQ(w.Filtri.NumeroProfilo, 0);
    EXPECT_TRUE(righeColl(w).isEmpty());
    // Yes elaborates: the note's row is proposed for the invoice row.
    messaggi.answer(plat::mrYes);
    elabora(w, QStringLiteral("1"), QString(), QString());
    EXPECT_EQ(w.Filtri.NumeroProfilo, 1);
    EXPECT_EQ(righeColl(w), QStringList{QStringLiteral("DCAR1/%1/1=10").arg(n)});
    EXPECT_EQ(w.RigheCorr()[0].IDDocMatch, n);
    // The pair is proposed but not stored, hence the bright green on both of its rows.
    EXPECT_EQ(colore(w, w.GridColl, 0), QColor(0, 255, 0));
    EXPECT_EQ(colore(w, w.GridCorr, 0), QColor(0, 255, 0));

    // A point typed in the tolerance is a comma.
    w.EditTolleranza->clear();
    // The point is replaced while typing, so the text has to arrive as key presses; setText()
    // would send none.
    w.EditTolleranza->setFocus();
    for (const char* t : {"0", ".", "5"}) {
        // The key code follows from the character: '5' gives Qt::Key_0 + 5, and the point has a
        // code of its own.
        QKeyEvent e(QEvent::KeyPress, t[0] == '.' ? Qt::Key_Period : Qt::Key_0 + (t[0] - '0'), Qt::NoModifier,
                    QString::fromLatin1(t));
        QApplication::sendEvent(w.EditTolleranza, &e);
    }
    EXPECT_EQ(w.EditTolleranza->text(), QStringLiteral("0,5"));
}

// First the stored session on its own, with chosen start times, then the window's pop-up actions
// and an elaboration whose session fails.
TEST_F(MatchFatture, SessioneDeiDocumentiInclusiEdEsclusi)
{
    auto righeSessione = [&](const QDateTime& s) {
        QStringList out;
        plat::Database& db = ctx()->IBDatabase1;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT TIPO, LINEA, ID FROM MATCH_AUX WHERE SESSIONE = :S ORDER BY TIPO, LINEA, ID"));
        st.setParam(QStringLiteral("S"), s);
        for (st.execQuery(); !st.eof(); st.next())
            out << st.field(0).asString() + '|' + st.field(1).asString() + '|' + st.field(2).asString();
        tr.commit();
        return out;
    };
    const QDateTime ora = QDateTime::currentDateTime();
    {
        // A session is known by its start time. 16 and 14 days back fall on the two sides of the
        // 15-day limit, so the next session must remove the first one's rows and keep the
        // second's.
        TIncEscDoc vecchia(contesto(utente), ora.addDays(-16));
        vecchia.PopolaSessione(QStringLiteral("<DCAR1;1>"), QString());
        TIncEscDoc altra(contesto(utente), ora.addDays(-14));
        altra.PopolaSessione(QString(), QStringLiteral("<DCAR1;2>"));
        TIncEscDoc s(contesto(utente), ora);
        // The first argument holds the excluded documents, the second the included ones. Of the
        // three references only the first counts: "<;4>" has no line and "<ORDF;9" is not closed.
        s.PopolaSessione(QStringLiteral("x<DCAR;8>y<;4><ORDF;9"), QString());
        EXPECT_EQ(righeSessione(ora), QStringList{QStringLiteral("E|DCAR|8")});
        EXPECT_TRUE(s.EsclusiPresenti());
        EXPECT_FALSE(s.InclusiPresenti());
        // The reset of a session took the rows more than 15 days older, not
        // those of a window still open.
        EXPECT_TRUE(righeSessione(ora.addDays(-16)).isEmpty());
        EXPECT_EQ(righeSessione(ora.addDays(-14)), QStringList{QStringLiteral("I|DCAR1|2")});
        // An id that is not a number stores nothing of the texts.
        try {
            // The excluded text is valid and only the included one has a bad id. Neither may be
            // stored, and the row DCAR 8 of the previous call must be gone as well, so the session
            // is found empty below.
            s.PopolaSessione(QStringLiteral("<DCAR1;3>"), QStringLiteral("<DCAR1;abc>"));
            ADD_FAILURE() << "accettato";
        } catch (const ErroreMatch& e) {
            EXPECT_TRUE(e.text().startsWith(
                QStringLiteral("Fallito il popolamento della sessione ausiliaria per l'elaborazione di match:\r")));
            EXPECT_TRUE(e.text().contains(QStringLiteral("<DCAR1;abc>")));
        }
        EXPECT_TRUE(righeSessione(ora).isEmpty());
        EXPECT_FALSE(s.EsclusiPresenti());
        altra.PopolaSessione(QString(), QString());
    }
    // A closed session leaves no rows.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MATCH_AUX")), QStringLiteral("0"));

    // The lower grid's pop-up adds the current document once.
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    TMatchFattureForm& w = finestra(f);
    // The invoice has no matched rows yet, so the lower grid is empty and there is no current
    // document to add.
    w.AggiungiEsclusi->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun documento selezionato")});
    const qint64 n = nota(true, QStringLiteral("1"), QDate(2024, 7, 3));
    riga(true, n, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    // A stored match brings the note into the lower grid with a plain reload, which gives the
    // pop-up a current row without an elaboration.
    abbina(QStringLiteral("RIGHEDDTCAR"), n, 1, f, 1);
    rinfresca();
    w.AggiornaGriglie();
    messaggi.clear();
    // Text already in the memo must survive: the new reference is appended after it.
    w.MemoDocEsclusi->setPlainText(QStringLiteral("<ORDF1;4>"));
    w.AggiungiEsclusi->trigger();
    w.AggiungiEsclusi->trigger();
    // The check for duplicates looks at one memo at a time. The second addition to the excluded
    // ones is refused, while the same document still enters the included ones, so only one message
    // appears.
    w.AggiungiInclusi->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Documento già aggiunto")});
    EXPECT_EQ(w.MemoDocEsclusi->toPlainText(), QStringLiteral("<ORDF1;4><DCAR1;%1>").arg(n));
    EXPECT_EQ(w.MemoDocInclusi->toPlainText(), QStringLiteral("<DCAR1;%1>").arg(n));
    // A failing session stops the elaboration with its text.
    profilo(1, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
    rinfresca();
    // The reference is well formed but its id is not a number. Profile and dates are valid, so the
    // elaboration gets as far as filling the session and fails there.
    w.MemoDocInclusi->setPlainText(QStringLiteral("<DCAR1;x1>"));
    messaggi.clear();
    elabora(w, QStringLiteral("1"));
    ASSERT_EQ(messaggi.shown().size(), 1u) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error) << messaggi.shown()[0].text.toStdString();
    EXPECT_TRUE(messaggi.shown()[0].text.startsWith(QStringLiteral("Elaborazione interrotta:\rFallito il popolamento")));
}

// Follows one invoice through several profiles and filter settings. The steps build on each other:
// memos, boxes and radio buttons keep their state from one elaboration to the next unless they are
// changed.
TEST_F(MatchFatture, CandidatiDelProfilo)
{
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    rigaFattura(true, f, 2, QStringLiteral("B"), QStringLiteral("B"), 2, 15);
    const qint64 altra = fattura();
    const qint64 n1 = nota(true, QStringLiteral("1"), QDate(2024, 7, 3));
    riga(true, n1, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    riga(true, n1, 2, QStringLiteral("B"), QStringLiteral("B"), 2, 15);
    // Identical to invoice row 2 in code, quantity and price, but taken by another invoice: only
    // that mark can keep the two from being paired.
    abbina(QStringLiteral("RIGHEDDTCAR"), n1, 2, altra, 1);
    const qint64 n2 = nota(true, QStringLiteral("2"), QDate(2023, 1, 3));
    // Another supplier and a date of 2023: this note fails both the supplier and the period
    // filter, so it can appear only when it is included by name.
    sql(QStringLiteral("UPDATE DDTCAR SET CODICEFORNITORE = '9999' WHERE ID = %1").arg(n2));
    riga(true, n2, 1, QStringLiteral("X"), QStringLiteral("X"), 1, 99);
    const qint64 u = nota(false, QStringLiteral("5"), QDate(2024, 7, 4));
    riga(false, u, 1, QStringLiteral("U"), QStringLiteral("U"), 1, 15);
    profilo(1, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
    // DDT3 is inserted before DDT2 on purpose, so that the order checked later can only come from
    // the names.
    profilo(2, QStringLiteral("FCAR1"), QStringLiteral("DDT3"));
    profilo(2, QStringLiteral("FCAR1"), QStringLiteral("DDT2"));
    // Same document line as profile 1, but the amount comes from the processing tag in the notes
    // instead of the row.
    profilo(4, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"), QStringLiteral("ImportoDaLavSuNote"));

    TMatchFattureForm& w = finestra(f);
    // The row matched with another invoice is listed, red, never proposed.
    w.CheckCorrFor->setChecked(true);
    elabora(w, QStringLiteral("1"));
    EXPECT_EQ(righeColl(w), (QStringList{QStringLiteral("DCAR1/%1/1=10").arg(n1), QStringLiteral("DCAR1/%1/2=30").arg(n1)}));
    EXPECT_EQ(colore(w, w.GridColl, 1), QColor(255, 0, 0));
    EXPECT_EQ(w.RigheCorr()[0].IDDocMatch, n1);
    EXPECT_EQ(w.RigheCorr()[1].IDDocMatch, 0);
    // Included besides the filters: the other supplier's old note too, until
    // it is excluded as well... in exclusive mode only it, whatever the rest.
    w.MemoDocInclusi->setPlainText(QStringLiteral("<DCAR1;%1>").arg(n2));
    elabora(w, QStringLiteral("1"));
    // The two rows of the first note and the single row of the included one.
    EXPECT_EQ(righeColl(w).size(), 3);
    // Both notes are excluded while the second is also included. In exclusive mode the inclusion
    // prevails, and its one row of 99 is all that remains.
    w.MemoDocEsclusi->setPlainText(QStringLiteral("<DCAR1;%1><DCAR1;%2>").arg(n1).arg(n2));
    w.RadioInclusioneEsclusiva->setChecked(true);
    elabora(w, QStringLiteral("1"));
    EXPECT_EQ(righeColl(w), QStringList{QStringLiteral("DCAR1/%1/1=99").arg(n2)});
    // The filters of the last elaboration hold until the next one.
    w.RadioInclusioneAggiunta->setChecked(true);
    // The radio button has changed but no elaboration has run, so the reload must still use the
    // exclusive filters and give the same single row.
    w.AggiornaGriglie();
    EXPECT_EQ(righeColl(w), QStringList{QStringLiteral("DCAR1/%1/1=99").arg(n2)});

    // An included outgoing note of line DDT1 comes under each DDT line of
    // the profile, named after it, in the lines' name order.
    w.MemoDocEsclusi->clear();
    w.MemoDocInclusi->setPlainText(QStringLiteral("<DDT1;%1>").arg(u));
    w.RadioInclusioneEsclusiva->setChecked(true);
    elabora(w, QStringLiteral("2"));
    // The note has one row but is listed twice, once for each line of the profile, with the same
    // ID and the line's name replaced.
    ASSERT_EQ(w.RigheColl().size(), 2u);
    EXPECT_EQ(w.RigheColl()[0].Linea, QStringLiteral("DDT2"));
    EXPECT_EQ(w.RigheColl()[1].Linea, QStringLiteral("DDT3"));
    EXPECT_EQ(w.RigheColl()[0].ID, u);
    EXPECT_EQ(w.RigheColl()[0].TipoLinea, QStringLiteral("DDT"));

    // The amount from the processing in the notes.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET NOTE = '<LAV:TAGLIO;0,125>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(n1));
    // This tag has no readable number, so the row is listed with amount 0 instead of being dropped
    // or stopping the elaboration.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET NOTE = '<LAV:TAGLIO;abc>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(n1));
    rinfresca();
    w.MemoDocInclusi->clear();
    w.RadioInclusioneAggiunta->setChecked(true);
    elabora(w, QStringLiteral("4"));
    // 0,125 * 1 rounded to two decimals gives 0,12 and not 0,13, because a half goes to the even
    // neighbour.
    EXPECT_EQ(righeColl(w), (QStringList{QStringLiteral("DCAR1/%1/1=0,12").arg(n1), QStringLiteral("DCAR1/%1/2=0").arg(n1)}));
    EXPECT_EQ(w.RigheColl()[0].TipoImporto, QStringLiteral("ImportoDaLavSuNote"));

    // Outgoing notes of a customer's type: listed only when their issuer is
    // the supplier and "Corrispondenza emittente" asks for it (with the
    // supplier's box too, either part suffices).
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2', CODICEEMITTENTE = '2000' WHERE ID = %1").arg(u));
    sql(QStringLiteral("UPDATE LINEE SET TIPOPERSONAEMITTENTE = 'F' WHERE NOME = 'DDT2'"));
    w.CheckCorrFor->setChecked(false);
    elabora(w, QStringLiteral("2"));
    EXPECT_TRUE(w.RigheColl().empty());
    w.CheckCorrEmittente->setChecked(true);
    elabora(w, QStringLiteral("2"));
    ASSERT_EQ(w.RigheColl().size(), 1u);
    EXPECT_EQ(w.RigheColl()[0].Linea, QStringLiteral("DDT2"));
    w.CheckCorrFor->setChecked(true);
    elabora(w, QStringLiteral("2"));
    // With both boxes on, the note matches by its issuer alone. It must be neither lost to the
    // supplier's box nor listed twice.
    EXPECT_EQ(w.RigheColl().size(), 1u);
    // Covers all the elaborations above: none of them may have shown a message.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
}

// Lines of a profile that cannot be searched are reported together in one warning, and the
// elaboration goes on with the others.
TEST_F(MatchFatture, LineaDelProfiloMancanteSegnalataESaltata)
{
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    const qint64 n = nota(true, QStringLiteral("1"), QDate(2024, 7, 3));
    riga(true, n, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    const qint64 o = ordine();
    rigaOrdine(o, 1, QStringLiteral("A"), 1, 10);
    // The lines are inserted out of name order and mixed, usable with unusable, so the sorted
    // lists in the warning cannot come from the insertion order.
    profilo(6, QStringLiteral("FCAR1"), QStringLiteral("XX"));
    profilo(6, QStringLiteral("FCAR1"), QStringLiteral("ORDF1"));
    profilo(6, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
    profilo(6, QStringLiteral("FCAR1"), QStringLiteral("FT1"));
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("6"));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    const QString avviso = messaggi.shown()[0].text;
    EXPECT_TRUE(avviso.contains(QStringLiteral("\"FT1\", \"XX\""))) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains(QStringLiteral("Linee ricercate: \"DCAR1\", \"ORDF1\""))) << avviso.toStdString();
    // The other lines are searched, in their names' order.
    EXPECT_EQ(w.Filtri.NumeroProfilo, 6);
    ASSERT_EQ(w.RigheColl().size(), 2u);
    EXPECT_EQ(w.RigheColl()[0].Linea, QStringLiteral("DCAR1"));
    EXPECT_EQ(w.RigheColl()[1].Linea, QStringLiteral("ORDF1"));
    // Note and order offer the same article, quantity and price. The pair goes to the row listed
    // first, so the order of the lines decides which document is proposed.
    EXPECT_EQ(w.RigheCorr()[0].IDDocMatch, n);
}

// The preview's conditions are met one at a time, each call showing the next refusal; then the
// window is closed and opened again to see what it kept.
TEST_F(MatchFatture, AnteprimaEChiusura)
{
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    TMatchFattureForm& w = finestra(f);
    QStringList mostrati;
    // Takes the place of the real preview: it records the id it was given and fails with a known
    // text. The test can so tell whether the preview was reached and how its exception is shown.
    w.MostraAnteprimaRicevuto = [&](const QString& id) {
        mostrati << id;
        throw ErroreMatch(QStringLiteral("Documento non trovato nel log dei documenti scaricati"));
    };
    TTabXForm* c = ctx();
    auto parametro = [&](const QString& testo) {
        // SetV() returning false is taken to mean that the parameter does not exist yet, and it is
        // then inserted. Later calls change its value.
        if (!c->SetV(QStringLiteral("TempDir"), testo))
            c->Inserisci(QStringLiteral("PAR"), QStringLiteral("TempDir"), QString(), testo, QString(), QString(), QString(),
                         QString(), QString());
    };
    testing_support::TempFolder temp;
    auto prova = [&](const char* atteso) {
        messaggi.clear();
        w.ButtonAnteprimaFE->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(atteso)});
    };
    parametro(QString());
    prova("Attenzione: il percorso file temporanei non è configurato");
    // A folder that does not exist inside the temporary one: the path is configured but cannot be
    // found, which has its own message.
    parametro(temp.path() + QStringLiteral("/manca"));
    prova("Attenzione: il percorso file temporanei non è stato trovato");
    parametro(temp.path());
    prova("Attenzione: l'utente non è abilitato alla visualizzazione dei documenti elettronici");
    // Enables the user and sets the name but not the password; half of the credentials must be
    // refused like none.
    impostazione(QStringLiteral("FTE_AbilitaSoloMostra"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("FTE_NomeUtente"), QStringLiteral("utente"), utente);
    rinfresca();
    prova("Attenzione: le credenziali di accesso al portale non sono configurate");
    // None of the four refusals may have got as far as the preview.
    EXPECT_TRUE(mostrati.isEmpty());
    impostazione(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), utente);
    rinfresca();
    prova("Documento non trovato nel log dei documenti scaricati");
    // The exception from the preview does not leave the click; the window shows its text as an
    // error.
    EXPECT_EQ(messaggi.shown().back().type, plat::MsgType::Error);
    EXPECT_EQ(mostrati, QStringList{QString::number(f)});
    // Without a preview of its own the window asks the received-invoice log.
    w.MostraAnteprimaRicevuto = nullptr;
    prova("Documento non trovato nel log dei documenti scaricati");

    // Closing stores the tolerance, the switch and both layouts.
    w.EditTolleranza->setText(QStringLiteral("0,05"));
    w.CheckDisabilitaRicalcoli->setChecked(true);
    w.show();
    w.close();
    // Read back through the data module and not from the window's fields, so this checks what was
    // stored.
    EXPECT_EQ(dm().ValoreTabX(QStringLiteral("TolleranzaMatch"), true), QStringLiteral("0,05"));
    EXPECT_EQ(dm().ValoreTabX(QStringLiteral("DisabilitaRicalcoliMatch"), true), QStringLiteral("1"));
    for (int situazione : {212, 213})
        EXPECT_NE(val(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 202 AND CODICESITUAZIONE = %1").arg(situazione)), QStringLiteral("0"))
            << situazione;
    // The next window starts from them.
    TMatchFattureForm& w2 = finestra(f);
    EXPECT_EQ(w2.EditTolleranza->text(), QStringLiteral("0,05"));
    EXPECT_TRUE(w2.CheckDisabilitaRicalcoli->isChecked());
    // "Reimposta aspetto base" of the lower grid forgets its layout only.
    w2.ReimpostaColl->trigger();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 202 AND CODICESITUAZIONE = 213")),
              QStringLiteral("0"));
    EXPECT_NE(val(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 202 AND CODICESITUAZIONE = 212")),
              QStringLiteral("0"));
    // Going back to the base layout must not bring the hidden columns into view.
    EXPECT_EQ(w2.ModelloColl->columnOfField(QStringLiteral("Note")), -1);
}
