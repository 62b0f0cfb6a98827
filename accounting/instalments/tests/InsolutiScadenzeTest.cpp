// Unpaid bank receipts in an editing session, as a user drives them from
// the session page: marking a row or a group unpaid and then paid, the
// checks before each posting, the confirmation dialogs, the registrations
// with the bank's expenses shared out, and the marks committed with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "accounting/instalments/ContPagInsForm.h"
#include "accounting/instalments/ContabInsolutForm.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/InsolutiScadenze.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/payments/CausalePagamento.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// ---------------------------------------------------------------- the expenses' share

TEST(QuoteSpeseInsoluto, TheLastInstalmentTakesTheRemainderEvenWhenItIsNegative)
{
    // spese is shared among n instalments: all but the last get the rounded quotient and the last
    // gets what is left. With 5.00 and 3, 5 / 3 rounds to 1.67, twice makes 3.34, and the last
    // share is 1.66. With 0.01 the first two round to 0.00 and the last takes the whole cent.
    struct Caso {
        double spese;
        int n;
        QList<double> attese;
    };
    const Caso casi[] = {
        {5.00, 3, {1.67, 1.67, 1.66}},   // the shares round up: the remainder is -0,01
        {10.00, 3, {3.33, 3.33, 3.34}},
        {5.00, 1, {5.00}},
        {0.01, 3, {0.00, 0.00, 0.01}},
        {0.00, 2, {0.00, 0.00}},
        {-5.00, 3, {-1.67, -1.67, -1.66}},
        {5.00, 0, {}},                     // a head without members
    };
    for (const Caso& c : casi) {
        const QList<double> q = QuoteSpeseInsoluto(c.spese, c.n);
        // Checked before the loop, which reads both lists with the same index.
        ASSERT_EQ(q.size(), c.attese.size()) << c.spese << " / " << c.n;
        double somma = 0;
        for (int i = 0; i < q.size(); ++i) {
            EXPECT_NEAR(q[i], c.attese[i], 1e-9) << c.spese << " / " << c.n << " #" << i;
            somma += q[i];
        }
        // Without members there are no shares: the sum is 0 while the expenses are 5, so the
        // comparison makes sense only from one member up.
        if (c.n > 0) EXPECT_NEAR(somma, c.spese, 1e-9) << "nothing lost";
    }
    // Half cents are rounded away from zero, for negative amounts too. 1.005 is held in a double
    // as slightly less than that, and multiplying by 100 and rounding would give 1.00: the
    // function has to compensate for this.
    EXPECT_DOUBLE_EQ(ArrotondaCentesimi(-0.005), -0.01);
    EXPECT_DOUBLE_EQ(ArrotondaCentesimi(1.005), 1.01);
}

// ---------------------------------------------------------------- the session

// Customer 1000 (account 01001000001); term 2 a bank receipt, 3 a transfer;
// our bank 1 posts unpaid bills with causal 30 and charges 5,00.
// Instalments: 40 alone (document 0040 of 03/02/2025, line FT1, 100,00 due
// 31/03/2025); the group 50 (175,00) of 51 (instalment 2, 50,00), 52
// (instalment 1, 100,00, due 28/02/2025) and 53 (instalment 3, 25,00);
// 60 on term 3, 61 without a term, 70 grouped under a head that is not
// there, 80 a head without members.
class InsolutiScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context slot is taken once and handed to the form, which works on the same archive
        // that the tests change through a.
        slot = a.contesto(a.utente);
        // MP12 is the payment mode that the checks require of a bank receipt. Term 3 gets MP05 so
        // that there is a coded term which has to be refused.
        a.sql(QStringLiteral("UPDATE PAGAMENT SET MODALITAPAGAMENTO = 'MP12' WHERE CODICE = 2"));
        a.sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, MODALITAPAGAMENTO) VALUES (3, "
                             "'Bonifico', 1, 'MP05')"));
        // Causal 30 debits the customer and credits two accounts, the first for the bill and the
        // second for the expenses. Every field the checks look at is valid here; the refusal test
        // spoils them one at a time.
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, DATADOCUMENTO, NUMERODOCUMENTO, CLIENTE, FORNITORE, "
                             "DESCRIZIONEAGGIUNTIVA, CONTROLLOIMPORTI, DACLIFOR, CONTO1, DA1, CONTO2, DA2) VALUES (30, "
                             "'Insoluto', 1, 1, 1, 0, 1, 1, 'D', '01003000001', 'A', '04001000003', 'A')"));
        a.sql(QStringLiteral("UPDATE BANCHE SET CAUSALECONTABILEINSOLUTO = 30, SPESEINSOLUTO = 5 WHERE CODICE = 1"));
        // The archive's own instalments are removed, so that the session holds only the rows
        // listed below.
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        // key, instalment, due date, number, amount, term, group code, grouped
        const char* righe[] = {
            "40, 1, '2025-03-31', '0040', 100, 2, 0, 0",
            "50, 1, '2025-02-28', '0050+', 175, 2, -52, 0",
            "51, 2, '2025-03-31', '0051', 50, 2, 50, 1",
            "52, 1, '2025-02-28', '0052', 100, 2, 50, 1",
            "53, 3, '2025-04-30', '0053', 25, 2, 50, 1",
            "60, 1, '2025-03-31', '0060', 10, 3, 0, 0",
            "61, 1, '2025-03-31', '0061', 10, NULL, 0, 0",
            "70, 1, '2025-03-31', '0070', 10, 2, 999, 1",
            "80, 1, '2025-03-31', '0080+', 10, 2, -81, 0",
        };
        // Completes each short row with the columns common to all: customer 1000, document date,
        // line FT1, bank 1 and PAGATO 0. The values are joined as text, so their order in righe
        // must match the first eight columns named here.
        for (const char* r : righe)
            a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, NUMERORATA, DATASCADENZA, NUMERODOCUMENTO, IMPORTORATA, "
                                 "CODICEPAGAMENTO, CODICEINTRAGGRUPP, RAGGRUPPATO, CODICEPERSONA, DATADOCUMENTO, "
                                 "LINEADOCUMENTO, CODICENSBANCA, PAGATO, TIPODOC, EMESSARICHIESTAPAGAMENTO) VALUES (") +
                  QLatin1String(r) + QStringLiteral(", '1000', '2025-02-03', 'FT1', 1, 0, 0, 0)"));
        // The selection starts from 01/01/2025, before the earliest due date of the rows
        // (28/02/2025), so that none of them is cut off by date.
        a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, DATASCADENZAINIZIALE, TIPOREPORT, SELEZIONE, SELEZIONE1, "
                             "ORDINAMENTO, NOTECREDITODETR) VALUES (1, 'Insoluti', '2025-01-01', 1, 4, 2, 0, 0)"));
        f = std::make_unique<TIntScadForm>(nullptr, slot, 0, false);
        f->IntScad_RiapriSu(QStringLiteral("1"));
        // Opening the session asks for a confirmation, so the answer is queued before the click.
        m.answer(plat::mrYes);
        f->FrameIntScadEdit1_1->ButtonEditaScadenze->click();
        ASSERT_TRUE(f->SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
        // The opening question is dropped, so that a test can compare the messages with exactly
        // what its own action produced.
        m.clear();
    }
    // The form goes first, while the archive, its context and the scripted messages are still
    // there.
    void TearDown() override { f.reset(); }

    TEditaScadEdit1Frame& vista() { return *f->findChild<TEditaScadEdit1Frame*>(); }
    // The session row changed as another part of the session would, the
    // list reopened on `chiave`.
    void sessione(const QString& set, qint32 chiave)
    {
        // Written past the form, straight into the table: the open list still shows the old
        // values, so it has to be reopened before a button is pressed. `set` is the bare SQL of
        // the assignments and can change several columns at once.
        a.sql(QStringLiteral("UPDATE EDITASCA SET %1 WHERE CODICESESSIONE = %2 AND CODICEINTERNO = %3")
                  .arg(set, f->CodiceSessioneEdit)
                  .arg(chiave));
        vai(chiave);
    }
    void vai(qint32 chiave)
    {
        // Reopening the list both refreshes the values and places it on the key; the buttons act
        // on the current row, so each test comes through here before clicking. A failed ASSERT
        // ends this helper, not the test that called it.
        RiapriListaAggiornata(f->EditaScad_Query, QStringLiteral("CODICEINTERNO"), chiave);
        ASSERT_EQ(f->EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), chiave);
    }
    qint32 corrente() { return f->EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(); }
    // Columns of the session rows by key.
    QString righe(const QString& colonne, const QString& chiavi)
    {
        // The values come in key order, whatever the order of the keys passed, and rows that do
        // not exist are simply absent. LIST also skips NULLs, so callers wrap nullable columns in
        // COALESCE to keep their place.
        return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM EDITASCA WHERE CODICESESSIONE = %2 AND "
                                    "CODICEINTERNO IN (%3) ORDER BY CODICEINTERNO)")
                         .arg(colonne, f->CodiceSessioneEdit, chiavi));
    }
    QString registrazioni()
    {
        // One text for all the registrations, in key order and separated by " / ". Each reads
        // key:description:amount:movements, and a movement is account, side and amount, for
        // example 01001000001D101.67. The tests cut it at the colons, mostly to leave out the key,
        // which they cannot know beforehand.
        return a.val(QStringLiteral(
            "SELECT LIST(R, ' / ') FROM (SELECT P.CODICEINTERNO || ':' || P.DESCRIZIONESUPPLEMENTARE || ':' || "
            "CAST(P.IMPORTO AS VARCHAR(20)) || ':' || (SELECT LIST(M.CONTO || M.DAREAVERE || CAST(M.IMPORTOTOTALE AS "
            "VARCHAR(20)), ' ') FROM PNOTAMOV M WHERE M.CODICEREGISTRAZIONE = P.CODICEINTERNO) AS R FROM PNOTA P ORDER "
            "BY P.CODICEINTERNO)"));
    }
    // One expression per registration, in key order, for the header columns that registrazioni()
    // does not show.
    QString pnota(const QString& colonne) { return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM PNOTA ORDER BY CODICEINTERNO)").arg(colonne)); }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    plat::ScriptedMessages m;
    // Declared after the archive and the messages: members are destroyed in reverse order, so the
    // form can never outlive what it uses.
    std::unique_ptr<TIntScadForm> f;
};

// ---------------------------------------------------------------- marks

TEST_F(InsolutiScadenze, MarkingRefusesWhatCannotBeAnUnpaidReceiptAndChangesNothing)
{
    struct Caso {
        // A pointer to member lets one loop press either button. It is applied to the frame at the
        // moment of the click.
        QPushButton* TEditaScadEdit1Frame::*pulsante;
        qint32 chiave;
        const char* prima;  // session row change, or nullptr
        QString messaggio;
    };
    const auto segna = &TEditaScadEdit1Frame::ButtonSegnaInsoluto;
    const auto pagato = &TEditaScadEdit1Frame::ButtonSegnaPagInsoluto;
    // Row 40 goes from 2 to 3 in the first two cases; 61 has no term and 60 has term 3, as
    // inserted in SetUp. In the last case 60 gets term 9, which is not in PAGAMENT, and the
    // message differs from that of a term of the wrong type.
    const Caso casi[] = {
        {segna, 40, "PAGATO = 2", QStringLiteral("La scadenza selezionata risulta già insoluta")},
        {pagato, 40, "PAGATO = 3", QStringLiteral("Per la scadenza selezionata risulta già pagato l'insoluto")},
        {segna, 61, nullptr, QStringLiteral("La scadenza selezionata non ha un pagamento assegnato")},
        {segna, 60, nullptr,
         QStringLiteral("La scadenza selezionata ha il pagamento \"3\" che non è di tipo Riba (MP12)")},
        {pagato, 60, "CODICEPAGAMENTO = 9",
         QStringLiteral("La scadenza selezionata ha il pagamento \"9\" che non risulta codificato")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        if (c.prima) sessione(QLatin1String(c.prima), c.chiave);
        else vai(c.chiave);
        // Read after the row has been prepared and before the click, so the comparison isolates
        // what the button does. All three rows are read, since a refusal must not touch the others
        // either.
        const QString prima = righe(QStringLiteral("COALESCE(PAGATO, 0)"), QStringLiteral("40, 60, 61"));
        m.clear();
        (vista().*c.pulsante)->click();
        EXPECT_EQ(m.texts(), QStringList{c.messaggio});
        EXPECT_EQ(righe(QStringLiteral("COALESCE(PAGATO, 0)"), QStringLiteral("40, 60, 61")), prima);
    }
    // The flag tells that there is something to save; refusals alone must not set it.
    EXPECT_FALSE(f->SessioneModificata);
}

// Starts from a member, because a group can only be marked through its head, and goes on to the
// paid state and to a head that is missing. The states reached by one step are the starting point
// of the next.
TEST_F(InsolutiScadenze, AGroupIsMarkedFromItsHeadWithItsMembers)
{
    // A member asks to move to its head; No leaves everything as it was.
    vai(51);
    m.answer(plat::mrNo);
    vista().ButtonSegnaInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Scadenza raggruppata: impossibile assegnare insoluto alla singola "
                                                    "scadenza. Mi posiziono sulla scadenza capogruppo?")});
    EXPECT_EQ(corrente(), 51);

    // A search of the grid leaves only the member listed; Yes cancels it,
    // moves to the head, which asks for itself and its members.
    TZynGrid& griglia = *f->EditaScad_Grid;
    // The search works on the grid's current column, so the document number is selected first.
    griglia.SelezionaColonna(griglia.ColonnaDiCampo(QStringLiteral("NUMERODOCUMENTO")));
    {
        // The driver lives only in this block, so it cannot take over the windows opened later in
        // the test.
        plat::ModalDriver ricerca([&](plat::Form& d) {
            auto& r = dynamic_cast<TRZynGridForm&>(d);
            r.EditTipoRicerca->setItemIndex(1);
            r.EditStringa->setText(QStringLiteral("0051"));
            // The search is started with the Enter key, as a user would do, by sending the event
            // to the edit field.
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(r.EditStringa, &invio);
        });
        griglia.RicercaSuCampoCorrente();
    }
    // All the rows are fetched first, so that the count is that of the whole filtered list.
    f->EditaScad_Query.fetchAll();
    // With only 51 listed, its head 50 is out of sight: the move to the head can succeed only if
    // the search is removed first.
    ASSERT_EQ(f->EditaScad_Query.recordCount(), 1) << griglia.UltimaCondizione().toStdString();
    ASSERT_EQ(corrente(), 51);
    m.clear();
    // Two answers for one click: the first accepts the move to the head, the second the marking of
    // the whole group.
    m.answer(plat::mrYes);
    m.answer(plat::mrYes);
    vista().ButtonSegnaInsoluto->click();
    ASSERT_EQ(m.texts().size(), 2);
    EXPECT_EQ(m.texts()[1], QStringLiteral("Scadenza capogruppo: assegnare lo stato di insoluto alla scadenza corrente ed "
                                           "anche alle singole scadenze raggruppate?"));
    // Head and members all take state 2, while the single row 40 and row 70, which belongs to
    // another head, stay at 0.
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || '=' || PAGATO"), QStringLiteral("40, 50, 51, 52, 53, 70")),
              QStringLiteral("40=0 50=2 51=2 52=2 53=2 70=0"));
    EXPECT_EQ(corrente(), 50) << "the list stands on the head";
    EXPECT_TRUE(f->SessioneModificata);
    // Marking writes to the session only. SCADCLI keeps PAGATO 0 until the user saves, so
    // abandoning the session would lose nothing there.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE PAGATO <> 0")), QStringLiteral("0"))
        << "the live instalments wait for the session to be saved";

    // The payment is marked the same way; a single row asks its own question.
    m.clear();
    // One answer is enough now, because the list already stands on the head and no move has to be
    // confirmed.
    m.answer(plat::mrYes);
    vista().ButtonSegnaPagInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Scadenza capogruppo: assegnare lo stato di insoluto pagato alla "
                                                    "scadenza corrente ed anche alle singole scadenze raggruppate?")});
    vai(40);
    m.clear();
    m.answer(plat::mrYes);
    // Row 40 is still at 0 here, so the paid state can be set without going through the unpaid
    // one.
    vista().ButtonSegnaPagInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Settare insoluto pagato della scadenza selezionata?")});
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || '=' || PAGATO"), QStringLiteral("40, 50, 51, 52, 53")),
              QStringLiteral("40=3 50=3 51=3 52=3 53=3"));

    // A member whose head is not in the session.
    vai(70);
    m.clear();
    // Row 70 refers to head 999, which no row has. Yes accepts the move, the search for the head
    // fails, and the last message names the key that was not found.
    m.answer(plat::mrYes);
    vista().ButtonContabilizzaInsoluto->click();
    EXPECT_EQ(m.texts().last(), QStringLiteral("Attenzione: la scadenza raggruppata \"999\" di riferimento non è stata "
                                               "trovata in questa interrogazione"));
}

// ---------------------------------------------------------------- posting unpaid bills

TEST_F(InsolutiScadenze, PostingRefusesInTheOrderOfItsChecks)
{
    // Each case repairs what the one before had spoilt and breaks the next thing checked, so
    // reaching a message proves that the earlier checks passed. What a case does not mention stays
    // as it was: PAGATO is 2 from the second case to the last. Cases must therefore not be moved
    // or removed alone.
    struct Caso {
        const char* sql;  // on the company archive, before the click; nullptr: none
        const char* riga; // session row change of 40
        QString messaggio;
    };
    // Beginning shared by all the messages on the causal; it ends with a space, and the cases add
    // the rest.
    const QString causale = QStringLiteral("La causale \"30\" impostata nella ns. banca per gli insoluti ");
    // An empty message marks the one case where nothing is wrong and the dialog must open. It
    // stands between the checks on the bank and those on the causal's fields, and shows that
    // causal 30 is accepted before it is spoilt.
    const Caso casi[] = {
        {nullptr, "PAGATO = 1", QStringLiteral("La scadenza selezionata non risulta insoluta")},
        {nullptr, "PAGATO = 2, CONTABILIZZATO_INS = 1", QStringLiteral("La scadenza selezionata ha già l'insoluto contabilizzato")},
        {nullptr, "CONTABILIZZATO_INS = 0, CODICEPAGAMENTO = NULL", QStringLiteral("La scadenza selezionata non ha un pagamento assegnato")},
        {nullptr, "CODICEPAGAMENTO = 2, CODICENSBANCA = NULL", QStringLiteral("La scadenza selezionata non ha la ns. banca impostata")},
        {nullptr, "CODICENSBANCA = 1, CODICEPAGAMENTO = 3",
         QStringLiteral("La scadenza selezionata ha il pagamento \"3\" che non è di tipo Riba (MP12)")},
        {nullptr, "CODICEPAGAMENTO = 2, CODICEPERSONA = 'ZZZ'",
         QStringLiteral("La scadenza selezionata ha il cliente \"ZZZ\" che non risulta codificato")},
        {nullptr, "CODICEPERSONA = '1001'",
         QStringLiteral("La scadenza selezionata ha il cliente \"1001\" che non ha un conto impostato")},
        {"UPDATE CLIENTI SET CONTO = '09009000009' WHERE CODICE = '1001'", nullptr,
         QStringLiteral("La scadenza selezionata ha il cliente \"1001\" che ha il conto \"09009000009\" che non è codificato")},
        {nullptr, "CODICEPERSONA = '1000', CODICENSBANCA = 9",
         QStringLiteral("La scadenza selezionata ha la ns. banca \"9\" che non risulta codificata")},
        {"UPDATE BANCHE SET CAUSALECONTABILEINSOLUTO = NULL", "CODICENSBANCA = 1",
         QStringLiteral("La scadenza selezionata ha la ns. banca \"1\" che non ha una causale contabile configurata per gli insoluti")},
        {"UPDATE BANCHE SET CAUSALECONTABILEINSOLUTO = 99", nullptr,
         QStringLiteral("La scadenza selezionata ha la ns. banca \"1\" che ha una causale contabile configurata per gli "
                        "insoluti \"99\" che non è codificata")},
        {"UPDATE BANCHE SET CAUSALECONTABILEINSOLUTO = 30", "CODICEPAGAMENTO = 2", QString()},  // reaches the dialog
        {"UPDATE CAUSALI SET DATADOCUMENTO = 0 WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("non prevede la visualizzazione della data documento")},
        {"UPDATE CAUSALI SET DATADOCUMENTO = 1, DACLIFOR = 'A' WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("non prevede il segno Dare nel cliente")},
        {"UPDATE CAUSALI SET DACLIFOR = 'D', CONTROLLOIMPORTI = NULL WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("non prevede il controllo sugli importi nulli")},
        {"UPDATE CAUSALI SET CONTROLLOIMPORTI = 1, DA1 = 'D' WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("non ha il segno Avere per il conto 1")},
        {"UPDATE CAUSALI SET DA1 = 'A', CONTO1 = '09009000009' WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("ha il conto 1 \"09009000009\" che non è codificato")},
        {"UPDATE CAUSALI SET CONTO1 = '01003000001', CONTO2 = '09009000008' WHERE CODICE = 30", nullptr,
         causale + QStringLiteral("ha il conto 2 \"09009000008\" che non è codificato")},
    };
    int dialoghi = 0;
    // Counts the dialogs and declines each one, so the valid case writes nothing and the count of
    // registrations can be zero at the end.
    plat::ModalDriver driver([&](plat::Form& d) {
        ++dialoghi;
        static_cast<TContabInsolutForm&>(d).ButtonNo->click();
    });
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        // The archive is changed before the list is reopened. Without a change of the row, vai()
        // still reopens it on 40.
        if (c.sql) a.sql(QLatin1String(c.sql));
        if (c.riga) sessione(QLatin1String(c.riga), 40);
        else vai(40);
        m.clear();
        const int prima = dialoghi;
        vista().ButtonContabilizzaInsoluto->click();
        EXPECT_EQ(m.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        // The difference is taken per case: one dialog when no message is expected, none when
        // there is a refusal.
        EXPECT_EQ(dialoghi - prima, c.messaggio.isEmpty() ? 1 : 0);
    }
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0"));
    EXPECT_FALSE(f->SessioneModificata);
}

TEST_F(InsolutiScadenze, AHeadPostsOneRegistrationPerMemberWithTheExpensesShared)
{
    // Only the head is set to unpaid; members 51, 52 and 53 keep PAGATO 0 and are posted all the
    // same, since the state is checked on the row from which the command starts.
    sessione(QStringLiteral("PAGATO = 2"), 50);
    const QDate primaData = f->DataUltimaRegistrazione;

    // No: nothing written, the last date kept.
    QString testo, causale, cliente, data;
    // Both start at the opposite of what is expected, so the checks fail if the dialog never
    // opens.
    bool courier = false, notaCredito = true;
    // The texts are copied while the dialog is open and compared after it is closed by No.
    plat::ModalDriver no([&](plat::Form& d) {
        auto& x = static_cast<TContabInsolutForm&>(d);
        testo = x.MemoRiepilogo->toPlainText();
        causale = x.StaticCausaleCodice->text() + QLatin1Char(' ') + x.StaticCausaleDescrizione->text();
        cliente = x.StaticClienteCodice->text() + QLatin1Char(' ') + x.StaticClienteRagSoc->toPlainText();
        data = x.EditDataRegistraz->text();
        courier = x.MemoRiepilogo->font().family() == QLatin1String("Courier New");
        notaCredito = !x.LabelNotaCred->isHidden();
        x.ButtonNo->click();
    });
    vista().ButtonContabilizzaInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList());
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0"));
    // No leaves the date of the last registration as it was: it changes only when something is
    // posted.
    EXPECT_EQ(f->DataUltimaRegistrazione, primaData);
    EXPECT_FALSE(f->SessioneModificata);
    EXPECT_EQ(causale, QStringLiteral("30 Insoluto"));
    EXPECT_EQ(cliente, QStringLiteral("1000 Rossi Spa"));
    EXPECT_EQ(data, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(courier);
    EXPECT_FALSE(notaCredito);
    const QStringList righe = testo.split(QLatin1Char('\n'));
    // Stops here if the summary is too short, before the comparison of its first nine lines.
    ASSERT_GE(righe.size(), 9);
    const QString trattini(77, QLatin1Char('_'));
    // The first block is member 52, because it is instalment 1, although its key is not the
    // lowest. The customer owes the bill plus the first share of the expenses, 100,00 + 1,67 =
    // 101,67, and the two credits add up to the same figure.
    EXPECT_EQ(righe.mid(0, 9),
              (QStringList{QStringLiteral("Documento n° 0052 del 03/02/2025 (linea FT1)"),
                           QStringLiteral("Rata n° 1 in scadenza al 28/02/2025"), QString(),
                           QStringLiteral("Descrizione aggiuntiva: *INS1*"),
                           QStringLiteral("Conto              Dare           Avere"),
                           QStringLiteral("01001000001 |        101,67 |               | Rossi Spa"),
                           QStringLiteral("01003000001 |               |        100,00 | Effetti all´incasso"),
                           QStringLiteral("04001000003 |               |          1,67 | Rimborso spese incasso"), trattini}))
        << testo.toStdString();
    // One ruled line closes each member's block: three members, three lines.
    EXPECT_EQ(righe.count(trattini), 3);

    // Yes on another date: one registration per member in instalment order,
    // the last with the remainder, each member marked with its own.
    f->DataUltimaRegistrazione = QDate(2025, 4, 2);
    plat::ModalDriver si([&](plat::Form& d) {
        auto& x = static_cast<TContabInsolutForm&>(d);
        // A day that does not exist: the first Yes gives the message and leaves the dialog open,
        // so the same run can correct the date and confirm again.
        x.EditDataRegistraz->setText(QStringLiteral("31/02/2025"));
        x.ButtonSi->click();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("È necessario indicare una data valida")});
        x.EditDataRegistraz->setText(QStringLiteral("05/04/2025"));
        x.ButtonSi->click();
    });
    m.clear();
    vista().ButtonContabilizzaInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("È necessario indicare una data valida")});
    const QString r = registrazioni();
    const QStringList regs = r.split(QStringLiteral(" / "));
    ASSERT_EQ(regs.size(), 3) << r.toStdString();
    // Picks out the key of the i-th registration, to be compared below with the one stored on the
    // member.
    const auto id = [&](int i) { return regs[i].section(QLatin1Char(':'), 0, 0); };
    EXPECT_EQ(regs[0].section(QLatin1Char(':'), 1),
              QStringLiteral("*INS1*:101.67:01001000001D101.67 01003000001A100.00 04001000003A1.67"));
    EXPECT_EQ(regs[1].section(QLatin1Char(':'), 1),
              QStringLiteral("*INS2*:51.67:01001000001D51.67 01003000001A50.00 04001000003A1.67"));
    // The last member takes the remainder: 25.00 + 1.66 = 26.66. The three shares, 1.67, 1.67 and
    // 1.66, give back the 5.00 of the bank.
    EXPECT_EQ(regs[2].section(QLatin1Char(':'), 1),
              QStringLiteral("*INS3*:26.66:01001000001D26.66 01003000001A25.00 04001000003A1.66"));
    // The document numbers come as 0052, 0051, 0053: the registrations were made by instalment
    // number, not by key. All of them bear the date typed in the dialog.
    EXPECT_EQ(pnota(QStringLiteral("DATAREGISTRAZIONE || ' ' || CAUSALE || ' ' || NDOCUMENTO || ' ' || CODICECLIENTE")),
              QStringLiteral("2025-04-05 30 0052 1000 2025-04-05 30 0051 1000 2025-04-05 30 0053 1000"));
    // `this->` is needed because the local list `righe` hides the method. The rows come by key and
    // the registrations by instalment, so 51 holds the second key and 52 the first. The head is
    // marked as posted but has no key, since no registration is its own.
    EXPECT_EQ(this->righe(QStringLiteral("CODICEINTERNO || '=' || CONTABILIZZATO_INS || '/' || "
                                         "COALESCE(ID_CONTABILIZZATO_INS, '-')"),
                          QStringLiteral("50, 51, 52, 53")),
              QStringLiteral("50=1/- 51=1/%1 52=1/%2 53=1/%3").arg(id(1), id(0), id(2)));
    // The confirmed date replaces the 02/04/2025 set before and becomes the form's last date.
    EXPECT_EQ(f->DataUltimaRegistrazione, QDate(2025, 4, 5));
    EXPECT_TRUE(f->SessioneModificata);
    EXPECT_EQ(corrente(), 50);

    // Posted once: the head refuses now.
    m.clear();
    // The mark on the head is enough to refuse a second posting, so the bank's expenses cannot be
    // charged twice.
    vista().ButtonContabilizzaInsoluto->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("La scadenza selezionata ha già l'insoluto contabilizzato")});
}

TEST_F(InsolutiScadenze, ACreditNoteAloneWithoutASecondAccountTakesTheExpensesOnTheFirst)
{
    // Without a second account there is nowhere to put the expenses apart, so they are added to
    // the first: 100.00 + 5.00 = 105.00 on both sides, and the registration has two movements
    // instead of three.
    a.sql(QStringLiteral("UPDATE CAUSALI SET CONTO2 = NULL, DA2 = NULL WHERE CODICE = 30"));
    // The line 'NO LINEA' is treated as no line: the heading expected below has no "(linea ...)"
    // part, and it carries the credit note notice instead.
    sessione(QStringLiteral("PAGATO = 2, TIPODOC = 1, LINEADOCUMENTO = 'NO LINEA'"), 40);
    QString prima;
    bool notaCredito = false;
    plat::ModalDriver si([&](plat::Form& d) {
        auto& x = static_cast<TContabInsolutForm&>(d);
        prima = x.MemoRiepilogo->toPlainText().section(QLatin1Char('\n'), 0, 0);
        notaCredito = !x.LabelNotaCred->isHidden() && !x.ImageNotaCred->isHidden();
        x.ButtonSi->click();
    });
    vista().ButtonContabilizzaInsoluto->click();
    EXPECT_EQ(prima, QStringLiteral("Documento n° 0040 del 03/02/2025    *** NOTA CREDITO ***"));
    EXPECT_TRUE(notaCredito);
    const QString r = registrazioni();
    // The posting goes on as for an invoice, with the customer still in debit; the credit note
    // changes only what the dialog shows. *INS1* comes from the instalment number of row 40.
    EXPECT_EQ(r.section(QLatin1Char(':'), 1), QStringLiteral("*INS1*:105.00:01001000001D105.00 01003000001A105.00"));
    EXPECT_EQ(righe(QStringLiteral("CONTABILIZZATO_INS || '/' || ID_CONTABILIZZATO_INS"), QStringLiteral("40")),
              QStringLiteral("1/") + r.section(QLatin1Char(':'), 0, 0));
}

TEST_F(InsolutiScadenze, EachRegistrationIsCommittedWithItsMarkOrNotAtAll)
{
    struct Caso {
        const char* nome;
        // Called once the dialog is open, so after the checks have passed and before anything is
        // posted. The failure therefore strikes in the middle of the series, at the second member.
        std::function<void()> guasto;  // while the dialog is open
        QString messaggio;
        const char* marche;  // of 50, 51, 52, 53 afterwards
    };
    // Both faults hit member 51, the second to be posted. In the first its row is gone and the
    // mark has nothing to update; in the second the constraint rejects exactly its amount, 50.00 +
    // 1.67 = 51.67. The constraint is not dropped afterwards, so that case has to stay the last.
    const Caso casi[] = {
        {"a mark that fails takes its registration back",
         [&] { a.sql(QStringLiteral("DELETE FROM EDITASCA WHERE CODICEINTERNO = 51")); },
         QStringLiteral("Errore interno durante l'aggiornamento delle scadenze:\r"), "50=0 52=1 53=0"},
        {"a registration that fails leaves its mark out",
         [&] { a.sql(QStringLiteral("ALTER TABLE PNOTA ADD CONSTRAINT PROVA_GUASTO CHECK (IMPORTO <> 51.67)")); },
         QStringLiteral("Errore interno durante il salvataggio della registrazione insoluto per la scadenza cod.Int. 51:\r"),
         "50=0 51=0 52=1 53=0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sessione(QStringLiteral("PAGATO = 2"), 50);
        plat::ModalDriver si([&](plat::Form& d) {
            c.guasto();
            static_cast<TContabInsolutForm&>(d).ButtonSi->click();
        });
        m.clear();
        vista().ButtonContabilizzaInsoluto->click();
        ASSERT_EQ(m.texts().size(), 1);
        EXPECT_TRUE(m.texts()[0].startsWith(c.messaggio)) << m.texts()[0].toStdString();
        // Instalment 1 (52) went through with its mark; 51 and the head did not.
        const QString r = registrazioni();
        // No separator means that there is not more than one registration; the next check makes
        // sure that it is the one of instalment 1.
        ASSERT_EQ(r.count(QStringLiteral(" / ")), 0) << r.toStdString();
        EXPECT_EQ(r.section(QLatin1Char(':'), 1, 1), QStringLiteral("*INS1*"));
        // 53 has no mark either, although nothing was wrong with it: the series stops at the first
        // failure. The head stays at 0, because it is marked only when all its members have gone
        // through.
        EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || '=' || COALESCE(CONTABILIZZATO_INS, 0)"), QStringLiteral("50, 51, 52, 53")),
                  QLatin1String(c.marche));
        EXPECT_TRUE(f->SessioneModificata) << "the committed mark must reach the live instalments";
        // Back to the start for the next case.
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        a.sql(QStringLiteral("UPDATE EDITASCA SET CONTABILIZZATO_INS = 0, ID_CONTABILIZZATO_INS = NULL"));
        // Puts member 51 back only if the case has deleted it. RDB$DATABASE has a single row, so
        // the SELECT yields either one row or, when 51 is still there, none.
        a.sql(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, CODICEINTERNO, NUMERORATA, DATASCADENZA, NUMERODOCUMENTO, "
                             "IMPORTORATA, CODICEPAGAMENTO, CODICEINTRAGGRUPP, RAGGRUPPATO, CODICEPERSONA, DATADOCUMENTO, "
                             "CODICENSBANCA, PAGATO) SELECT %1, 51, 2, '2025-03-31', '0051', 50, 2, 50, 1, '1000', "
                             "'2025-02-03', 1, 2 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM EDITASCA WHERE "
                             "CODICESESSIONE = %1 AND CODICEINTERNO = 51)")
                  .arg(f->CodiceSessioneEdit));
        // Cleared by hand, or the flag left by this case would satisfy the check of the next one.
        f->SessioneModificata = false;
    }
}

TEST_F(InsolutiScadenze, AHeadWithoutMembersPostsNothing)
{
    // Row 80 is a head by its negative code, but no row names 80 as its group. Both posting
    // commands must say so instead of opening an empty dialog, and each needs its own state first:
    // 2 to post the unpaid bill, 3 to post its payment.
    for (QPushButton* TEditaScadEdit1Frame::*pulsante :
         {&TEditaScadEdit1Frame::ButtonContabilizzaInsoluto, &TEditaScadEdit1Frame::ButtonContabPagInsoluto}) {
        sessione(pulsante == &TEditaScadEdit1Frame::ButtonContabilizzaInsoluto ? QStringLiteral("PAGATO = 2")
                                                                                : QStringLiteral("PAGATO = 3"),
                 80);
        plat::ModalDriver nessuno([&](plat::Form&) { ADD_FAILURE() << "no dialog"; });
        m.clear();
        (vista().*pulsante)->click();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Nessuna scadenza da contabilizzare")});
    }
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0"));
}

// ---------------------------------------------------------------- posting the payment of unpaid bills

TEST_F(InsolutiScadenze, PostingThePaymentRefusesRowsNotPaidOrAlreadyPosted)
{
    // The cases build on the same row 40: each one puts right the value spoilt before and spoils
    // the next. State 2 is refused here, while the other command requires it.
    struct Caso {
        const char* riga;
        QString messaggio;
    };
    // CONTABILIZZATO_PAGINS is a mark of its own, apart from the one for the unpaid bill, so the
    // two postings of an instalment are refused separately.
    const Caso casi[] = {
        {"PAGATO = 2", QStringLiteral("Per la scadenza selezionata non risulta pagato l'insoluto")},
        {"PAGATO = 3, CONTABILIZZATO_PAGINS = 1",
         QStringLiteral("La scadenza selezionata ha già il pagamento dell'insoluto contabilizzato")},
        {"CONTABILIZZATO_PAGINS = 0, CODICEPAGAMENTO = 3",
         QStringLiteral("La scadenza selezionata ha il pagamento \"3\" che non è di tipo Riba (MP12)")},
        {"CODICEPAGAMENTO = 2, CODICEPERSONA = '1001'",
         QStringLiteral("La scadenza selezionata ha il cliente \"1001\" che non ha un conto impostato")},
    };
    plat::ModalDriver nessuno([&](plat::Form&) { ADD_FAILURE() << "no dialog"; });
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        sessione(QLatin1String(c.riga), 40);
        m.clear();
        vista().ButtonContabPagInsoluto->click();
        EXPECT_EQ(m.texts(), QStringList{c.messaggio});
    }
}

TEST_F(InsolutiScadenze, APaymentWhoseMarkFailsIsTakenBackWithItsRegistration)
{
    // Collection causal 1 rests on accounting causal 3. The dialog of the payment asks for a
    // collection causal, so one must exist before Yes can be accepted.
    a.sql(QStringLiteral("INSERT INTO CAUPAGC (ID, TITOLO, DESCRIZIONE, CAUSALECONTABILE, RIPDATANUM, RIPDATANUMDESC) VALUES "
                         "(1, 'Incasso', 'Incasso insoluto', 3, 1, 1)"));
    sessione(QStringLiteral("PAGATO = 3"), 50);
    plat::ModalDriver driver([&](plat::Form& d) {
        auto& x = static_cast<TContPagInsForm&>(d);
        // The causal is typed before the row disappears, so the dialog itself is in order and only
        // the marking of 51 can fail.
        x.CampoCausale->EditCausalePag->setText(QStringLiteral("1"));
        // The second member leaves the session while the dialog is open.
        a.sql(QStringLiteral("DELETE FROM EDITASCA WHERE CODICEINTERNO = 51"));
        x.ButtonSi->click();
    });
    m.clear();
    vista().ButtonContabPagInsoluto->click();
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(
        QStringLiteral("Errore interno durante l'aggiornamento della sessione di editazione scadenze:\r")))
        << m.texts()[0].toStdString();
    // The first instalment (52) went through with its mark; nothing of 51 or of the head.
    const QString r = registrazioni();
    // The registration of 51 had been written before its mark failed, and it is gone: each pair is
    // one unit. The one of 52, completed earlier, stays.
    ASSERT_EQ(r.count(QStringLiteral(" / ")), 0) << r.toStdString();
    // Row 51 is missing from the list because it was deleted. 53 was not reached, and the head is
    // not marked as long as a member is left out.
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || '=' || COALESCE(CONTABILIZZATO_PAGINS, 0)"), QStringLiteral("50, 52, 53")),
              QStringLiteral("50=0 52=1 53=0"));
    EXPECT_TRUE(f->SessioneModificata) << "the committed mark must reach the live instalments";
}

TEST_F(InsolutiScadenze, ThePaymentOfAGroupIsPostedOnTheFirstDueDateWithTheCustomersAccount)
{
    // Collection causal 1 on accounting causal 3: one predefined account
    // (01002000001 D), so the customer's account takes the credit.
    a.sql(QStringLiteral("INSERT INTO CAUPAGC (ID, TITOLO, DESCRIZIONE, CAUSALECONTABILE, RIPDATANUM, RIPDATANUMDESC) VALUES "
                         "(1, 'Incasso', 'Incasso insoluto', 3, 1, 1)"));
    // The note is written before the list is reopened on the next line, so the command finds it
    // when it reads the members.
    a.sql(QStringLiteral("UPDATE EDITASCA SET NOTE = 'rata di marzo' WHERE CODICEINTERNO = 51"));
    sessione(QStringLiteral("PAGATO = 3"), 50);
    QString data;
    plat::ModalDriver driver([&](plat::Form& d) {
        auto& x = static_cast<TContPagInsForm&>(d);
        data = x.EditDataRegistraz->text();
        EXPECT_TRUE(x.caption().startsWith(QStringLiteral("Contabilizza pagamento insoluto - Utente: ")));
        EXPECT_TRUE(x.MemoRiepilogo->toPlainText().startsWith(
            QStringLiteral("Documento n° 0052 del 03/02/2025 (linea FT1)\nRata n° 1 in scadenza al 28/02/2025\n") +
            QString(77, QLatin1Char('_'))));
        // Yes without a causal gives the message and keeps the dialog open; the second click, with
        // the causal filled in, posts.
        x.ButtonSi->click();  // no causal yet
        x.CampoCausale->EditCausalePag->setText(QStringLiteral("1"));
        x.ButtonSi->click();
    });
    vista().ButtonContabPagInsoluto->click();
    EXPECT_EQ(data, QStringLiteral("28/02/2025")) << "the first instalment's due date, not today";
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Impostare una causale pagamento")})
        << m.texts().join(QLatin1Char('|')).toStdString();
    const QString r = registrazioni();
    const QStringList regs = r.split(QStringLiteral(" / "));
    ASSERT_EQ(regs.size(), 3) << r.toStdString();
    // The description is cut at 30 characters, in the middle of the date, while NOTE keeps the
    // whole text. The amount is the bare 100.00 of the instalment: the bank's expenses belong to
    // the posting of the unpaid bill and are not repeated.
    EXPECT_EQ(regs[0].section(QLatin1Char(':'), 1),
              QStringLiteral("*PAG. INS.* FT N° 0052 del 03/:100.00:01002000001D100.00 01001000001A100.00"));
    // Member 51 has a note, and it takes the place of the document date in the text; the other two
    // read "del 03/02/2025". All three have the date proposed by the dialog, 28/02/2025, even
    // though the due dates of 51 and 53 are later.
    EXPECT_EQ(pnota(QStringLiteral("DATAREGISTRAZIONE || ' ' || NOTE")),
              QStringLiteral("2025-02-28 *PAG. INS.* FT N° 0052 del 03/02/2025 2025-02-28 *PAG. INS.* FT N° 0051 rata di "
                             "marzo 2025-02-28 *PAG. INS.* FT N° 0053 del 03/02/2025"));
    const auto id = [&](int i) { return regs[i].section(QLatin1Char(':'), 0, 0); };
    // Keys are matched as for the unpaid bills: 52 was posted first and 51 second, and the head is
    // marked without a key.
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || '=' || CONTABILIZZATO_PAGINS || '/' || "
                                   "COALESCE(ID_CONTABILIZZATO_PAGINS, '-')"),
                    QStringLiteral("50, 51, 52, 53")),
              QStringLiteral("50=1/- 51=1/%1 52=1/%2 53=1/%3").arg(id(1), id(0), id(2)));
    EXPECT_TRUE(f->SessioneModificata);

    // With the company's group descriptions the text names the documents.
    a.impostazione(QStringLiteral("StdContabScad"), QStringLiteral("1"));
    // Row 40 has not been used so far in this test, so it can be posted by itself after the group.
    sessione(QStringLiteral("PAGATO = 3, CONTABILIZZATO_PAGINS = 0"), 40);
    // The dialog starts again from nothing, so the causal has to be given once more.
    plat::ModalDriver secondo([&](plat::Form& d) {
        auto& x = static_cast<TContPagInsForm&>(d);
        x.CampoCausale->EditCausalePag->setText(QStringLiteral("1"));
        x.ButtonSi->click();
    });
    vista().ButtonContabPagInsoluto->click();
    // The highest key is the registration just made; those of the group are still in the table.
    // The text now gives document number and due date, and the document date no longer appears.
    EXPECT_EQ(a.val(QStringLiteral("SELECT NOTE FROM PNOTA WHERE CODICEINTERNO = (SELECT MAX(CODICEINTERNO) FROM PNOTA)")),
              QStringLiteral("*PAG. INS.* EF.FT. n.0040 sc.31/03/2025"));
}

} // namespace
