// Marks and cancellations of the match status in the matching window, on a
// real archive: what each mode stores, each refusal, and a command that
// fails halfway storing nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <deque>

#include "ArchivioMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

using namespace warf;
using match_prova::ArchivioMatch;

namespace {

// Answers the two dialogs: the mark's with `status` (Cancel when empty),
// the cancellation's with the next option (Cancel when none is left).
struct Dialoghi {
    // Holds the status each mark dialog showed on opening, read before any change and also when
    // the dialog is then cancelled. Its size is therefore the number of mark dialogs opened.
    QStringList proposte;
    QString status;
    // Each cancellation dialog uses up one option. When a refusal brings the dialog back and the
    // queue is empty, Cancel ends the loop: with {0} and a refusal that reopens, two dialogs are
    // counted.
    std::deque<int> opzioni;
    int annullamenti = 0;
    // Declared last so that the fields its callback uses are built before it and destroyed after
    // it. The callback holds this object's address, so a Dialoghi must stay where it was created.
    plat::ModalDriver drv{[this](plat::Form& f) {
        if (auto* d = dynamic_cast<TMatchFattureStatusForm*>(&f)) {
            EXPECT_EQ(d->caption(), QStringLiteral("Assegna status match"));
            proposte << d->ComboStatus->currentText();
            if (status.isEmpty()) {
                d->ButtonCancel->click();
                return;
            }
            d->ComboStatus->setCurrentText(status);
            d->ButtonOk->click();
            return;
        }
        if (auto* d = dynamic_cast<TMatchFattureAnnStatusForm*>(&f)) {
            EXPECT_EQ(d->caption(), QStringLiteral("Annullamento status match"));
            ++annullamenti;
            if (opzioni.empty()) {
                d->ButtonCancel->click();
                return;
            }
            // The option is the index of the radio button: 0 takes back everything, 1 the current
            // invoice row together with the linked row, 2 the invoice row alone, 3 the linked row
            // alone.
            d->RadioTipoAnnStatus[opzioni.front()]->setChecked(true);
            opzioni.pop_front();
            d->ButtonOk->click();
            return;
        }
        ADD_FAILURE() << "finestra inattesa " << f.caption().toStdString();
    }};
};

// The mode is the index of the radio button: 0 marks the whole invoice, 1 settles the current
// invoice row without a document, 2 marks the whole linked document, 3 ties the current linked row
// to the current invoice row. Modes 1 to 3 ask for a confirmation, so an answer must be queued
// before the call.
void segna(TMatchFattureForm& w, int modo)
{
    w.RadioTipoAssStatus[modo]->setChecked(true);
    w.ButtonSegnaStatus->click();
}

} // namespace

class StatusMatch : public ArchivioMatch {
protected:
    // An invoice of three rows (A 10, B 40, C 7) and an incoming note of
    // July with A 10, B 40 and X 25; profile 1 searches the note's line.
    void SetUp() override
    {
        // The base fixture comes first, since the helpers below write into the archive it
        // prepares.
        ArchivioMatch::SetUp();
        f = fattura();
        // The last two arguments are quantity and price, and their product is the amount the rows
        // are paired by: 2 x 20 gives 40 for B on both sides. Invoice row 3 (7) and note row 3
        // (25) are left without a counterpart, and the partial cases rest on this.
        rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
        rigaFattura(true, f, 2, QStringLiteral("B"), QStringLiteral("B"), 2, 20);
        rigaFattura(true, f, 3, QStringLiteral("C"), QStringLiteral("C"), 1, 7);
        n = nota(true, QStringLiteral("5"), QDate(2024, 7, 5));
        riga(true, n, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
        riga(true, n, 2, QStringLiteral("B"), QStringLiteral("B"), 2, 20);
        riga(true, n, 3, QStringLiteral("X"), QStringLiteral("X"), 5, 5);
        profilo(1, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
    }
    qint64 f = 0, n = 0;
};

TEST(PropostaStatus, ComeLeRigheHannoUnPaio)
{
    // Only the matched document's key is filled in, since the proposal depends on nothing else
    // here; 0 means that the row has no pair.
    auto righe = [](std::initializer_list<qint64> doc) {
        std::vector<TRigaCorr> out;
        for (qint64 d : doc) {
            TRigaCorr c;
            c.IDDocMatch = d;
            out.push_back(c);
        }
        return out;
    };
    EXPECT_EQ(PropostaStatusMatch(righe({0, 0})), QStringLiteral("NULL"));
    EXPECT_EQ(PropostaStatusMatch(righe({5, 0})), QStringLiteral("PART"));
    // Two different documents still make a full match: what counts is that each row has a pair,
    // not that they share one.
    EXPECT_EQ(PropostaStatusMatch(righe({5, 6})), QStringLiteral("FULL"));
}

TEST_F(StatusMatch, TuttoSenzaPaiSaldaOgniRigaEMemorizzaOgniCandidato)
{
    // No amount of the invoice is found on the note.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET IMPORTO = IMPORTO + 1 WHERE CODICEFATTURA = %1").arg(f));
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // The amounts are now 11, 41 and 8 against 10, 40 and 25, so nothing pairs, yet the note's
    // three rows are still listed as candidates.
    ASSERT_EQ(w.TabDatiColl.recordCount(), 3);
    Dialoghi d;
    d.status = QStringLiteral("NULL");
    segna(w, 0);
    EXPECT_EQ(d.proposte, QStringList{QStringLiteral("NULL")});
    // NULL is a status word stored on the header. A header without a status reads "-" in these
    // tests.
    EXPECT_EQ(statusFattura(f), QStringLiteral("NULL"));
    // Each entry reads row:match/forced, with "-" for a mark that is not set. Here all three rows
    // are matched and none is forced.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:1/- 2:1/- 3:1/-"));
    // Each entry reads row:invoice/invoice row/forced. Without any pair, all three candidates are
    // tied to invoice row 1.
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:%1/1/- 2:%1/1/- 3:%1/1/-").arg(f));
    EXPECT_EQ(w.LabelStatusFattura->text(), QStringLiteral("Status fattura: NULL"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();

    // With a status every mode is refused, without a dialog.
    for (int modo = 0; modo < 4; ++modo) {
        messaggi.clear();
        segna(w, modo);
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La fattura corrente ha già uno status assegnato: per poter "
                                                               "assegnare un nuovo status bisogna prima annullare quello "
                                                               "corrente")})
            << modo;
    }
    // The count is still 1 from the first mark, so the four refusals came before the dialog could
    // open.
    EXPECT_EQ(d.proposte.size(), 1);
}

TEST_F(StatusMatch, TuttoConPaiParzialiPuntaLeRigheProposte)
{
    // A row of another note matched with another invoice stays as it is.
    const qint64 altra = fattura();
    const qint64 n2 = nota(true, QStringLiteral("6"), QDate(2024, 7, 6));
    // This row has the amount 7 of invoice row 3 and would complete the match, but the link to the
    // other invoice keeps it out. The proposal is therefore PART: rows 1 and 2 have a pair, row 3
    // has none.
    riga(true, n2, 1, QStringLiteral("C"), QStringLiteral("C"), 1, 7);
    abbina(QStringLiteral("RIGHEDDTCAR"), n2, 1, altra, 4);
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // The status starts empty, so the first mark is answered with Cancel.
    Dialoghi d;
    // Cancel stores nothing.
    segna(w, 0);
    EXPECT_EQ(d.proposte, QStringList{QStringLiteral("PART")});
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));

    d.status = QStringLiteral("PART");
    segna(w, 0);
    EXPECT_EQ(statusFattura(f), QStringLiteral("PART"));
    // Marking the whole invoice settles row 3 too, although no document row was found for it.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:1/- 2:1/- 3:1/-"));
    // The proposed rows point at their invoice rows, the candidate without
    // a pair at row 1.
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:%1/1/- 2:%1/2/- 3:%1/1/-").arg(f));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n2), QStringLiteral("1:%1/4/-").arg(altra));
    EXPECT_EQ(w.TabDatiColl.recNo(), 0);
}

TEST_F(StatusMatch, RigaTenutaDaUnAltroUtenteNonCambiaNulla)
{
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // Another user holds the note's third row in a transaction still open.
    TTabXForm* altro = *contesto(secondoUtente);
    // The second user's context brings its own connection and transaction, so the update below
    // conflicts with the window's write as it would between two workstations.
    plat::Transaction tr(&altro->IBDatabase1);
    tr.start();
    plat::Statement s(&altro->IBDatabase1, &tr);
    s.setSql(QStringLiteral("UPDATE RIGHEDDTCAR SET DESCRIZIONE = 'Y' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(n));
    s.execQuery();

    Dialoghi d;
    d.status = QStringLiteral("PART");
    segna(w, 0);
    // Stops the test unless there is exactly one message, because the lines below read the first
    // one by index.
    ASSERT_EQ(messaggi.shown().size(), 1u);
    const QString prefisso = QStringLiteral("Errore interno durante l'aggiornamento delle righe di match:\r");
    EXPECT_TRUE(messaggi.shown()[0].text.startsWith(prefisso)) << messaggi.shown()[0].text.toStdString();
    // Something must follow the fixed prefix, namely the error's own text. Its wording is not
    // compared.
    EXPECT_GT(messaggi.shown()[0].text.size(), prefisso.size());
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);
    // Lets go of the held row, so the reads below show only what the failed mark left behind.
    tr.rollback();
    // Neither the header, nor the invoice rows, nor the rows before it.
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:-/-/-"));
    // The window has to agree with the archive: the label still says that no status is assigned
    // after the failure.
    EXPECT_EQ(w.LabelStatusFattura->text(), QStringLiteral("Status fattura: Non assegnato"));
}

TEST_F(StatusMatch, SoloRigaFatturaESoloRigaCollegata)
{
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // Invoice row 3 settled by hand; No first changes nothing.
    ASSERT_TRUE(vaiCorr(w, 3));
    // The answer is queued before the command because the question is asked while the click runs.
    messaggi.answer(plat::mrNo);
    segna(w, 1);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Forzare il match della riga fattura corrente senza collegarla ad un documento?")});
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    messaggi.answer(plat::mrYes);
    segna(w, 1);
    // Row 3 becomes 1/1, matched and forced, since it was settled without a document. The other
    // two rows are untouched.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:1/1"));
    // The commands act on the current rows, so the position is set again before each one instead
    // of trusting where the last one left it.
    ASSERT_TRUE(vaiCorr(w, 3));
    messaggi.clear();
    // No answer is queued this time: a row already matched is refused before the confirmation is
    // asked.
    segna(w, 1);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La riga corrente della fattura risulta essere già in match")});

    // The note's row X with invoice row 1, though nothing pairs them.
    ASSERT_TRUE(vaiCorr(w, 1));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    segna(w, 3);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Associo riga documento corrente a riga fattura corrente anche "
                                                           "se non accoppiate da alcun valore di riferimento?")});
    // Mode 3 writes both sides. Invoice row 1 becomes matched and forced, and note row 3 points at
    // invoice f, row 1, also forced, although the amounts are 10 and 25.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:1/1 2:-/- 3:1/1"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:%1/1/1").arg(f));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
    messaggi.clear();
    segna(w, 3);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("La riga corrente del documento collegato risulta essere già in match")});
    // Marks on single rows leave the header without a status, even with two of the three invoice
    // rows settled.
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
}

TEST_F(StatusMatch, SoloDocumentoCollegato)
{
    const QString tutteLeRighe = QStringLiteral("Attenzione: per l'assegnazione status match con l'opzione solo doc. coll., "
                                                "è necessario che tutte le righe del documento collegato siano in match");
    // A second note: row 1 pairs with C, row 2 is matched with another invoice.
    const qint64 altra = fattura();
    const qint64 n2 = nota(true, QStringLiteral("6"), QDate(2024, 7, 6));
    riga(true, n2, 1, QStringLiteral("C"), QStringLiteral("C"), 1, 7);
    riga(true, n2, 2, QStringLiteral("D"), QStringLiteral("D"), 1, 3);
    // Row 2 already belongs to the other invoice, so this note cannot be assigned whole even
    // though its row 1 pairs with invoice row 3.
    abbina(QStringLiteral("RIGHEDDTCAR"), n2, 2, altra, 1);
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // The first note's row X has no proposal; the second note a foreign row.
    for (qint64 doc : {n, n2}) {
        // Placing the window on row 1 is enough to choose the document; the check then covers all
        // its rows.
        ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), doc, 1));
        messaggi.clear();
        segna(w, 2);
        EXPECT_EQ(messaggi.texts(), QStringList{tutteLeRighe}) << doc;
    }
    // The refusal leaves the whole note as it was: row 1 is not marked although it had a valid
    // proposal, and row 2 keeps its link to the other invoice.
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n2), QStringLiteral("1:-/-/- 2:%1/1/-").arg(altra));

    // Without the row X every row of the first note is proposed.
    sql(QStringLiteral("DELETE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(n));
    // The row was deleted by direct SQL, outside the window, so the data is refreshed and the
    // profile elaborated again before the next command.
    rinfresca();
    elabora(w, QStringLiteral("1"));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 2));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    segna(w, 2);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Assegnare il match tra tutte le righe del doc. collegato "
                                                           "selezionato e la fattura corrente?")});
    // Only the invoice rows paired with this note are marked, and not as forced. Row 3 has no
    // counterpart on it and stays open.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:1/- 2:1/- 3:-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:%1/1/- 2:%1/2/-").arg(f));
    // After the mark the window is still on the same note, which lets the next command run without
    // choosing it again.
    EXPECT_EQ(w.TabDatiColl.fieldByName(QStringLiteral("ID")).asInt64(), n);
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
    // Stored whole: nothing left to assign.
    messaggi.clear();
    segna(w, 2);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Tutte le righe del documento collegato hanno il match già assegnato")});
}

TEST_F(StatusMatch, RifiutiDellAnnullamento)
{
    const QString nessunoStatus = QStringLiteral("La fattura corrente non ha uno status assegnato: non è possibile "
                                                 "annullare lo status match con l'opzione \"Tutto\"");
    const QString soloTutto = QStringLiteral("La fattura corrente ha uno status assegnato: è possibile annullare lo "
                                             "status match solo con l'opzione \"Tutto\"");
    const QString fattSenza = QStringLiteral("La riga della fattura corrente non ha il match assegnato");
    const QString collSenza = QStringLiteral("La riga del documento collegato non ha il match assegnato");
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    // Invoice row 3 and the note's row 3 unmatched (current rows).
    struct Caso {
        // Tells whether the window should believe that the invoice has a status. Option 0 needs
        // one, while options 1, 2 and 3 are refused when there is one.
        bool conStatus;
        int opzione;
        QString messaggio;
        bool ancora;   // the dialog comes back
    } casi[] = {
        {false, 0, nessunoStatus, true}, {true, 1, soloTutto, true}, {false, 1, fattSenza, false},
        {true, 2, soloTutto, true},      {false, 2, fattSenza, false}, {true, 3, soloTutto, true},
        {false, 3, collSenza, true},
    };
    for (const Caso& c : casi) {
        // Sets the window's own field only, and the header in the archive is not written. With 0
        // the window treats the invoice as having no status, with 3 as having one.
        w.StatusFattura = c.conStatus ? 3 : 0;
        ASSERT_TRUE(vaiCorr(w, 3));
        ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
        messaggi.clear();
        // A new set of answers for each pass starts the dialog count from zero and drops any
        // option left over.
        Dialoghi d;
        d.opzioni = {c.opzione};
        w.ButtonAnnullaStatus->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio}) << c.opzione << c.conStatus;
        // The single option answers the first dialog. If the refusal brings the dialog back, the
        // empty queue cancels it and the count is 2; otherwise the command ends with a count of 1.
        EXPECT_EQ(d.annullamenti, c.ancora ? 2 : 1) << c.opzione << c.conStatus;
    }
    // The invoice row matched, the note's row not: the second refusal.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = %1 AND NRIGA = 3").arg(f));
    rinfresca();
    // Reloads the grids after the direct update without elaborating the profile again.
    w.AggiornaGriglie();
    ASSERT_TRUE(vaiCorr(w, 3));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
    messaggi.clear();
    Dialoghi d;
    // The last case above set the window's status to 0, so option 1 gets past the status check.
    // With the invoice row now matched, its next check is the one on the linked row.
    d.opzioni = {1};
    w.ButtonAnnullaStatus->click();
    EXPECT_EQ(messaggi.texts(), QStringList{collSenza});
    // The dialog does not come back here, although the same message under option 3 alone reopens
    // it.
    EXPECT_EQ(d.annullamenti, 1);
    // The invoice row keeps its mark: when the linked row is refused, option 1 does not undo the
    // other half.
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:1/-"));
}

TEST_F(StatusMatch, AnnullamentiTogliendoIMatch)
{
    const qint64 altra = fattura();
    const qint64 o = ordine();
    // Profile 1 searches only the DCAR1 line, so this order row is not among the window's
    // candidates.
    rigaOrdine(o, 1, QStringLiteral("Q"), 1, 1);
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    Dialoghi d;
    d.status = QStringLiteral("PART");
    segna(w, 0);
    ASSERT_EQ(statusFattura(f), QStringLiteral("PART"));
    // Matched meanwhile from elsewhere, never listed in this window.
    abbina(QStringLiteral("RIGHEORDF"), o, 1, f, 3);
    // Taking back everything has to find the linked rows by the invoice they point at and not by
    // the list on screen; otherwise the order row would keep pointing at an invoice without a
    // status.
    d.opzioni = {0};
    w.ButtonAnnullaStatus->click();
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:-/-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEORDF"), o), QStringLiteral("1:-/-/-"));
    EXPECT_EQ(w.LabelStatusFattura->text(), QStringLiteral("Status fattura: Non assegnato"));

    // One pair stored by hand, then taken back row by row.
    ASSERT_TRUE(vaiCorr(w, 1));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    messaggi.answer(plat::mrYes);
    // Rows A and A agree on the amount 10, yet the mark is stored as forced: linking by hand
    // always does so here, whether or not the amounts agree.
    segna(w, 3);
    ASSERT_EQ(marcheFattura(f), QStringLiteral("1:1/1 2:-/- 3:-/-"));
    ASSERT_TRUE(vaiCorr(w, 1));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    // Option 1 clears both sides of the pair in one command, the invoice row and the note row that
    // points at it.
    d.opzioni = {1};
    w.ButtonAnnullaStatus->click();
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:-/-/-"));

    // "Solo riga fatt." leaves the linked rows; "Solo riga coll." takes
    // even another invoice's match.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1, MATCHFORZATO = 1 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(f));
    // Ties note row 2 to the other invoice while invoice row 2 is matched with no document, so the
    // two sides can be taken back separately.
    abbina(QStringLiteral("RIGHEDDTCAR"), n, 2, altra, 1);
    rinfresca();
    w.AggiornaGriglie();
    ASSERT_TRUE(vaiCorr(w, 2));
    d.opzioni = {2};
    w.ButtonAnnullaStatus->click();
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    // The link to the other invoice survives option 2, which clears only the marks on the invoice
    // row.
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:%1/1/- 3:-/-/-").arg(altra));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 2));
    d.opzioni = {3};
    w.ButtonAnnullaStatus->click();
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:-/-/-"));
    // Four cancellations opened four dialogs, so none was refused and reopened.
    EXPECT_EQ(d.annullamenti, 4);
}

// A user who reads only consults the match: the two commands are
// disabled, and a mark, a cancellation or a correction reached anyway is
// refused and writes nothing.
TEST_F(StatusMatch, UnUtenteInSolaLetturaNonScrive)
{
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    TDataModuleLert modulo(contesto(lettore));
    // The window is built directly on the reader's module, because the rights come from that
    // module's user. The module is declared first so that it outlives the window.
    TMatchFattureForm w(nullptr, &modulo, QString::number(f));
    elabora(w, QStringLiteral("1"));
    ASSERT_EQ(w.TabDatiColl.recordCount(), 3);
    EXPECT_FALSE(w.ButtonSegnaStatus->isEnabled());
    EXPECT_FALSE(w.ButtonAnnullaStatus->isEnabled());
    // Exporting only reads, so that button stays available to this user.
    EXPECT_TRUE(w.ButtonExcel->isEnabled());
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    Dialoghi d;
    // Both answers are ready, so a command that got as far as its dialog would go on to write and
    // the checks at the end would show it.
    d.status = QStringLiteral("NULL");
    d.opzioni = {0};
    // The handlers are called directly because click() does nothing on a disabled button. The
    // refusal must therefore be in the command itself and not only in the button's state.
    for (auto comando : {&TMatchFattureForm::ButtonSegnaStatusMatchClick, &TMatchFattureForm::ButtonAnnullaStatusMatchClick}) {
        messaggi.clear();
        (w.*comando)();
        EXPECT_EQ(messaggi.texts(), QStringList{kUtenteNonAbilitato});
    }
    messaggi.clear();
    // The two corrections have no button in this check and must refuse on their own, each with its
    // own message.
    w.ModificaImportoRiga();
    w.ModificaValoreLavorazione();
    EXPECT_EQ(messaggi.texts(), (QStringList{kUtenteNonAbilitato, kUtenteNonAbilitato}));
    // No mark dialog and no cancellation dialog was opened, so the rights are checked before
    // anything is asked.
    EXPECT_TRUE(d.proposte.isEmpty());
    EXPECT_EQ(d.annullamenti, 0);
    EXPECT_EQ(statusFattura(f), QStringLiteral("-"));
    EXPECT_EQ(marcheFattura(f), QStringLiteral("1:-/- 2:-/- 3:-/-"));
    EXPECT_EQ(marcheDoc(QStringLiteral("RIGHEDDTCAR"), n), QStringLiteral("1:-/-/- 2:-/-/- 3:-/-/-"));
}
