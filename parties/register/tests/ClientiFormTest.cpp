/*
 * Drives the customer window against a temporary installation and checks what the user sees and
 * what the database holds afterwards. The fixture creates the tables, three customers and a user's
 * context; each test then opens a window on that context and clicks its real buttons.
 * ScriptedMessages collects message texts and supplies answers, while ModalDriver handles the
 * modal forms, so both must exist before the click that needs them. The first tests need no window
 * and check the search criteria and the customer folder alone. Modo reads 0 while browsing, 1
 * while inserting and 2 while editing.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/register/VoceFuoriLista.h"
#include "parties/dm/NuovoCliFor.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "parties/register/ClientiForm.h"
#include "platform/db/Query.h"
#include "platform/paradox/TabellaParadox.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/fw/ProfiliProva.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// The members depend on each other in order: the user is added to inst, and slot is the context
// opened for that user. A test that wants another user must replace slot before it calls
// finestra().
class ClientiFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        // The document tables start empty and have just the two columns the tests fill. One row
        // with the customer's code in one of them is enough to stand for a linked document.
        for (const char* t : {"CORRISP", "ORDC", "DDT", "DDTCAR", "FATTURE", "MOVORD", "MOVMAG"})
            inst.companyExec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, CODICECLIENTE VARCHAR(10))").arg(QLatin1String(t)));
        inst.companyExec(QStringLiteral("CREATE TABLE PCONTI (CODICE VARCHAR(11) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(30))"));
        inst.companyExec(QStringLiteral("CREATE TABLE TIPIIVA (CODICE VARCHAR(10), DESCRIZIONE VARCHAR(64))"));
        inst.companyExec(QStringLiteral("CREATE TABLE CODIVA (CODICE INTEGER, DESCRIZIONERIDOTTA VARCHAR(40))"));
        inst.companyExec(QStringLiteral("CREATE TABLE PAGAMENT (CODICE INTEGER, DESCRIZIONE VARCHAR(60))"));
        inst.companyExec(QStringLiteral("CREATE TABLE PORTO (CODICE VARCHAR(5), DESCRIZIONE VARCHAR(40))"));
        inst.companyExec(QStringLiteral("CREATE TABLE PNOTAMOV (CODICEREGISTRAZIONE INTEGER, CONTO VARCHAR(11))"));
        // AB is blocked, and the next customer, ab, differs from it in case alone and carries a
        // warning text. A comparison of codes that ignored case would mix the two up and fail
        // several tests.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, BLOCCO) VALUES ('AB', 'Rossi Mario', '1')"));
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, SEGNALAZIONE, TESTOSEGNALAZIONE) "
                                        "VALUES ('ab', 'Rossi´s', '1', 'Paga tardi')"));
        // C1 has an account code, but no row in PCONTI yet. The tests that need the account insert
        // it themselves.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO) VALUES ('C1', 'Bianchi', '01001000001')"));
        utente = inst.addUser(QStringLiteral("mario"));
        slot = inst.openContext(utente);
    }
    // The window has no parent and makes its own data module on the current slot. The unique_ptr
    // closes its life at the end of the test.
    std::unique_ptr<TClientiForm> finestra()
    {
        auto f = std::make_unique<TClientiForm>(nullptr, slot);
        return f;
    }
    // "&Elimina" on the customer in a fresh window, the confirmations
    // answered with `risposte`; the messages shown.
    QStringList elimina(const QString& codice, std::initializer_list<int> risposte = {})
    {
        auto f = finestra();
        if (!f->PosizionaSuChiave(codice)) return {QStringLiteral("(cliente non in lista)")};
        // The collector is created after the customer has been found, so the returned list holds
        // the messages of the deletion alone.
        plat::ScriptedMessages msg;
        // Answers are queued before the click, because the confirmations open while click() is
        // still running.
        for (int r : risposte) msg.answer(r);
        f->FrameClientiButtonEdit1_1->ButtonElimina->click();
        return msg.texts();
    }
    TestInstallation inst;
    int utente = 0;
    TTabXForm** slot = nullptr;
};

} // namespace

// The code is compared exactly and keeps its case, while the name becomes an upper-case "contains"
// search: "rossi" is bound as %ROSSI%. The two empty criteria add neither a condition nor a
// parameter. The values travel as parameters, and only the summary shows them in the text.
TEST(CriteriClienti, CodeAndNameGiveTwoConditionsWithTheirSummary)
{
    const TFrammentoSql f = CriteriRicercaClienti({QStringLiteral("AB"), QString(), QStringLiteral("rossi"), QString()});
    EXPECT_EQ(f.Testo, QStringLiteral("AND(CODICE = :CRITERIOCODICE)\nAND(UPPER(RAGSOC) LIKE :CRITERIORAGSOC)"));
    EXPECT_EQ(f.Riepilogo, QStringLiteral("CODICE=AB;UPPER(RAGSOC) LIKE %ROSSI%;"));
    ASSERT_EQ(f.Parametri.size(), 2u);
    EXPECT_EQ(f.Parametri[1].second.toString(), QStringLiteral("%ROSSI%"));
}

// AB is padded with eight underscores to reach ten characters. In "../x" the slash becomes an
// underscore, which gives the four characters .._x and six more as padding. A code of twelve
// characters is not cut, and a name of blanks adds nothing to it.
TEST(FileCliente, FolderNameFromCodeAndNormalisedName)
{
    struct Caso {
        QString codice, ragSoc, nome;
    } casi[] = {{QStringLiteral("AB"), QStringLiteral("Rossi & C. S.p.A."), QStringLiteral("AB________Rossi C S p A")},
                {QStringLiteral("../x"), QStringLiteral("X"), QStringLiteral(".._x______X")},
                {QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("  "), QStringLiteral("ABCDEFGHIJKL")}};
    for (const Caso& c : casi) EXPECT_EQ(TFileCliente_Directory(QStringLiteral("/b"), c.codice, c.ragSoc).NomeDirectory, c.nome);
}

// Two halves: a folder already there wins over the name that would be composed now, and a code
// with dots and a slash still ends up below the base.
TEST(FileCliente, ExistingEntryIsReusedAndNewOneStaysInsideTheBase)
{
    testing_support::TempFolder tmp;
    const QString base = tmp.path();
    // The folder has the code in lower case and an old company name, so it can be found only by a
    // prefix match that ignores case.
    QDir().mkpath(base + QStringLiteral("/ab________Vecchio nome"));
    QString cartella, errore;
    ASSERT_TRUE(TFileCliente_Directory(base, QStringLiteral("AB"), QStringLiteral("Rossi")).PreparaDirectory(cartella, errore));
    EXPECT_TRUE(cartella.endsWith(QStringLiteral("/ab________Vecchio nome")));
    ASSERT_TRUE(TFileCliente_Directory(base, QStringLiteral("../x"), QStringLiteral("X")).PreparaDirectory(cartella, errore));
    // PreparaDirectory returns a canonical path, so the base must be made canonical too, or a
    // temporary folder reached through a link would not match.
    EXPECT_TRUE(cartella.startsWith(QFileInfo(base).canonicalFilePath() + QLatin1Char('/')));
}

// The return button of the look-up has three outcomes here: a blocked customer is refused
// outright, a warning answered with No keeps the window open, and a warning answered with Yes
// closes it with mrOk.
TEST_F(ClientiFormTest, LookUpRefusesABlockedCustomerAndAsksAboutAWarning)
{
    auto f = finestra();
    f->SettaPerRicerca();
    // Page 1 of this notebook is the one SettaPerRicerca brings up.
    EXPECT_EQ(f->NoteBookClienti->currentIndex(), 1);
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("AB")));
    {
        plat::ScriptedMessages msg;
        f->FrameClientiRicerche1->ButtonRitorna->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Cliente bloccato")});
        EXPECT_EQ(f->modalResult(), plat::mrNone);
    }
    // PosizionaSuChiave has to tell ab from AB: landing on AB would give the blocked message again
    // in place of the warning.
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("ab")));
    QString visto;
    // No comes first because it leaves modalResult at mrNone, so the window can be asked again.
    // Yes sets mrOk and ends the look-up.
    for (int risposta : {plat::mrNo, plat::mrYes}) {
        plat::ModalDriver drv([&](plat::Form& d) {
            // The cast is unchecked, so the warning has to be the only modal form that opens
            // during this click.
            auto& s = static_cast<TSegnalazSvegliaForm&>(d);
            visto = s.LabelAvviso->text();
            (risposta == plat::mrNo ? s.ButtonNo : s.ButtonSi)->click();
        });
        f->FrameClientiRicerche1->ButtonRitorna->click();
        EXPECT_EQ(visto, QStringLiteral("Segnalazione:\rPaga tardi\rProseguire?"));
        EXPECT_EQ(f->modalResult(), risposta == plat::mrNo ? plat::mrNone : plat::mrOk);
    }
    EXPECT_EQ(f->QueryClienti.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("ab"));
}

// The name search treats the typed apostrophe and the stored acute accent as the same sign, while
// the code search stays exact: c1 does not find C1.
TEST_F(ClientiFormTest, SearchMatchesStoredAccentAndKeepsTheCodeCase)
{
    auto f = finestra();
    f->RicercheClick();
    f->FrameClientiRicerche1->MemoRagSoc->setPlainText(QStringLiteral("rossi's"));
    f->FrameClientiRicerche1->ButtonAttivaSel->click();
    ASSERT_FALSE(f->ListaVuota());
    EXPECT_EQ(f->QueryClienti.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("ab"));
    // The name criterion is cleared first. Otherwise it would be combined with the code, and the
    // empty list below would prove nothing about case.
    f->FrameClientiRicerche1->AnnullaCriteriDiRicerca();
    f->FrameClientiRicerche1->EditCodice->setText(QStringLiteral("c1"));
    // Enter in a criterion activates the selection.
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(f->FrameClientiRicerche1->EditCodice, &invio);
    EXPECT_TRUE(f->ListaVuota());
    // The summary shows the code as typed, which confirms that Enter ran the selection with the
    // new criterion.
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("CODICE=c1;"));
    plat::ScriptedMessages msg;
    // With no row to return, the button reports it instead of closing the window on an empty
    // choice.
    f->FrameClientiRicerche1->ButtonRitorna->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun record trovato")});
}

// The row is held by a second connection, and the window must answer with a message instead of
// waiting for the lock. Once the row is free, the same window edits it and then refuses to close
// until the edit is stored or cancelled.
TEST_F(ClientiFormTest, EditHeldByAnotherAttachmentIsRefusedAtOnceAndClosingWhileEditingIsRefused)
{
    // Setting CODICE to itself changes no data but makes this a pending update, which holds the
    // row until Rilascia is called.
    prova_clifor::AltroUtenteCheBlocca altro(inst, QStringLiteral("UPDATE CLIENTI SET CODICE = CODICE WHERE CODICE = 'C1'"));
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("C1")));
    {
        plat::ScriptedMessages msg;
        EXPECT_FALSE(f->AttivaEditazione());
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il cliente corrente è in uso da un'altro utente")});
    }
    altro.Rilascia();
    // The customer is selected again after the release, and the edit is then expected to start
    // normally.
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("C1")));
    ASSERT_TRUE(f->AttivaEditazione());
    plat::ScriptedMessages msg;
    // close() must be stopped by the open edit. The window is still usable afterwards, as the
    // click on the cancel button shows.
    f->close();
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
    f->FrameClientiButtonEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
}

// The deletion is tried three times on C1, with one obstacle fewer each time: first linked
// documents, then movements on the account, then nothing. The account must survive each refusal
// and disappear together with the customer at the end.
TEST_F(ClientiFormTest, DeleteRunsDocumentChecksBeforeTheAccountAndDeletesBothTogether)
{
    inst.companyExec(QStringLiteral("INSERT INTO PCONTI VALUES ('01001000001', 'Bianchi')"));
    // An order and a delivery note exist together, yet one message about orders is expected. This
    // fixes the order of the checks and that the first hit ends them.
    inst.companyExec(QStringLiteral("INSERT INTO ORDC VALUES (1, 'C1')"));
    inst.companyExec(QStringLiteral("INSERT INTO DDT VALUES (1, 'C1')"));
    EXPECT_EQ(elimina(QStringLiteral("C1")), QStringList{QStringLiteral("Attenzione: presenti ordini collegati al cliente corrente")});
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM PCONTI")), QStringLiteral("1"));
    inst.companyExec(QStringLiteral("DELETE FROM ORDC"));
    inst.companyExec(QStringLiteral("DELETE FROM DDT"));
    // The movement refers to the account and not to the customer, so this refusal depends on the
    // CONTO value stored with C1.
    inst.companyExec(QStringLiteral("INSERT INTO PNOTAMOV VALUES (1, '01001000001')"));
    EXPECT_EQ(elimina(QStringLiteral("C1")),
              QStringList{QStringLiteral("Attenzione: Il cliente non si può eliminare perchè associato ad un conto con movimenti")});
    inst.companyExec(QStringLiteral("DELETE FROM PNOTAMOV"));
    // Two confirmations are asked and both get Yes. The list has size 2 because the questions are
    // the only messages of a deletion that succeeds.
    EXPECT_EQ(elimina(QStringLiteral("C1"), {plat::mrYes, plat::mrYes}).size(), 2);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM PCONTI")), QStringLiteral("0"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'C1'")), QStringLiteral("0"));
}

// Memorizza of a page checks its fields and collects column values without writing to the
// database. Decimals are typed with a comma and handed on with a point, so "1,5" becomes "1.5",
// while a typed "1.5" is refused with a message naming the field.
TEST_F(ClientiFormTest, InformationPageChecksAndStoresItsValues)
{
    auto f = finestra();
    TFrameClientiInfoEdit2& p = *f->FrameClientiInfoEdit2_1;
    p.SettaPerInserimento();
    TAssegnazioni a;
    p.EditInfo[6]->setText(QStringLiteral("1,5"));
    ASSERT_TRUE(p.Memorizza(a));
    // A column missing from the list comes back as "?", which is not null. The check on INFO3
    // therefore proves that the column was assigned and that an empty field gives null.
    auto valore = [&](const QString& c) {
        for (const auto& [n, v] : a)
            if (n == c) return v;
        return QVariant(QStringLiteral("?"));
    };
    EXPECT_EQ(valore(QStringLiteral("INFO6")).toString(), QStringLiteral("1.5"));
    EXPECT_TRUE(valore(QStringLiteral("INFO3")).isNull());
    p.EditInfo[6]->setText(QStringLiteral("1.5"));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(p.Memorizza(a));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per \"Info  6\"")});
}

// The balance is 78 on the credit side. In registration 1 the debit line has a VAT code, so its
// tax of 22 counts; the credit line has code 0, so its total of 100 counts, and 100 - 22 = 78.
// Registration 2 has Esercizio P and its 1000 stays out. Totals on both lines would give 122 - 100
// = 22 in debit instead.
TEST_F(ClientiFormTest, LegacyBalanceCountsTaxOrTotalFromTheParadoxFiles)
{
    testing_support::TempFolder tmp;
    const QString lavoro = tmp.path();
    QDir().mkpath(lavoro + QStringLiteral("/PCONTI"));
    QDir().mkpath(lavoro + QStringLiteral("/PNOTA/PNOTAMOV"));
    QString e;
    ASSERT_TRUE(plat::scriviTabellaParadox(lavoro + QStringLiteral("/PCONTI/PCONTI.DB"), {{QStringLiteral("Codice"), 'A', 11}},
                                           {{{QStringLiteral("Codice"), QStringLiteral("01001000001")}}}, e))
        << e.toStdString();
    ASSERT_TRUE(plat::scriviTabellaParadox(
        lavoro + QStringLiteral("/PNOTA/PNOTA.DB"), {{QStringLiteral("CodiceInterno"), 'I'}, {QStringLiteral("Esercizio"), 'A', 1}},
        {{{QStringLiteral("CodiceInterno"), 1}, {QStringLiteral("Esercizio"), QStringLiteral("C")}},
         {{QStringLiteral("CodiceInterno"), 2}, {QStringLiteral("Esercizio"), QStringLiteral("P")}}},
        e));
    const std::vector<plat::CampoParadox> campi = {{QStringLiteral("CodiceRegistrazione"), 'I'}, {QStringLiteral("Conto"), 'A', 11},
                                                   {QStringLiteral("DareAvere"), 'A', 1},       {QStringLiteral("CodiceIva"), 'I'},
                                                   {QStringLiteral("Imposta"), 'N'},           {QStringLiteral("ImportoTotale"), 'N'}};
    // Builds one movement of the account under test. The registration number ties it to the row of
    // PNOTA that holds its Esercizio.
    auto mov = [](int reg, const char* da, int iva, double imposta, double totale) {
        return plat::RecordParadox{{QStringLiteral("CodiceRegistrazione"), reg}, {QStringLiteral("Conto"), QStringLiteral("01001000001")},
                                   {QStringLiteral("DareAvere"), QString::fromLatin1(da)}, {QStringLiteral("CodiceIva"), iva},
                                   {QStringLiteral("Imposta"), imposta}, {QStringLiteral("ImportoTotale"), totale}};
    };
    ASSERT_TRUE(plat::scriviTabellaParadox(lavoro + QStringLiteral("/PNOTA/PNOTAMOV/PNOTAMOV.DB"), campi,
                                           {mov(1, "D", 22, 22, 122), mov(1, "A", 0, 5, 100), mov(2, "D", 0, 0, 1000)}, e));
    bool trovato = false;
    TSaldoLegacy s;
    // The last argument receives the reason of a failure, and it is printed when the call returns
    // false.
    ASSERT_TRUE(SaldoContabileLegacy(lavoro, QStringLiteral("01001000001"), trovato, s, e)) << e.toStdString();
    EXPECT_TRUE(trovato);
    EXPECT_DOUBLE_EQ(s.Saldo, 78);
    EXPECT_EQ(s.Segno, QStringLiteral("Avere"));
}

namespace {

// Answers the new-customer dialogs: the proposal dialog with OK, then the
// code box with `codice` (the proposal kept when empty); `proposto` is what
// the code box offered.
struct NuovoCodice {
    // The driver's callback keeps a pointer to this object, so the object has to stay where it was
    // built. It also has to be alive during the click that opens the dialogs.
    explicit NuovoCodice(const QString& codice = QString())
        : drv([this, codice](plat::Form& f) {
              // Both dialogs arrive at the same callback and are told apart by type. A form that
              // is not the code box is taken for the proposal dialog without a check.
              if (auto* q = dynamic_cast<TInputQueryForm*>(&f)) {
                  proposto = q->EditValore->text();
                  if (!codice.isEmpty()) q->EditValore->setText(codice);
                  q->ButtonOk->click();
              } else {
                  static_cast<TNuovoCliForForm&>(f).ButtonOk->click();
              }
          })
    {
    }
    // Declared before drv, so it is constructed before the callback that writes to it can exist.
    QString proposto;
    plat::ModalDriver drv;
};

} // namespace

// Follows one window through three uses of the new button: a customer stored, a customer cancelled
// and a code refused. It checks the proposed code, the dates and user numbers on the row, and the
// number of rows left.
TEST_F(ClientiFormTest, NewStoreAndCancelAsUserSevenWithFortyOneCodes)
{
    // Creates the codes 0001 to 0041, padded to four digits, so 0042 is the next one. The
    // fixture's AB, ab and C1 have no influence on the proposal.
    for (int i = 1; i <= 41; ++i)
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('%1', 'Cliente %2')")
                             .arg(i, 4, 10, QLatin1Char('0'))
                             .arg(i));
    // addUser returns the new user's number, so users are added until that number is 7. The
    // assertion after the loop catches a jump past it.
    int sette = utente;
    while (sette < 7) sette = inst.addUser(QStringLiteral("utente%1").arg(sette + 1));
    ASSERT_EQ(sette, 7);
    // The context has to be replaced before finestra() is called, since the window is built on
    // whatever slot holds at that moment.
    slot = inst.openContext(sette);
    auto f = finestra();
    plat::ScriptedMessages msg;
    {
        // The block ends the driver's life right after the click, so it does not answer forms
        // opened later in the test.
        NuovoCodice nuovo;
        f->FrameClientiButtonEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(nuovo.proposto, QStringLiteral("0042"));
    }
    EXPECT_EQ(f->Modo, 1);
    EXPECT_EQ(f->NoteBookClientiEdit()->currentIndex(), 1);
    // The row is in the table as soon as the code is accepted, before anything is stored by the
    // user. It already has the creation date and the creator's number 7, while the date of the
    // last update is still null.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT IIF(DATACREAZIONE = CURRENT_DATE, 'oggi', DATACREAZIONE) || '/' || OP1 || '/' || "
                                                "COALESCE(DATAULTIMOAGGIORNAMENTO, 'null') FROM CLIENTI WHERE CODICE = '0042'")),
              QStringLiteral("oggi/7/null"));
    f->FrameClientiPagina1Edit2_1->MemoRagSoc->setPlainText(QStringLiteral("Verdi Srl"));
    f->FrameClientiButtonEdit2_1->ButtonMemorizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 0);
    // Storing fills the second pair of columns, the update date and OP2, and leaves the list on
    // the new customer.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT RAGSOC || '/' || IIF(DATAULTIMOAGGIORNAMENTO = CURRENT_DATE, 'oggi', DATAULTIMOAGGIORNAMENTO) || '/' || OP2 "
                                                "FROM CLIENTI WHERE CODICE = '0042'")),
              QStringLiteral("Verdi Srl/oggi/7"));
    EXPECT_EQ(f->QueryClienti.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("0042"));

    // Annulla after Nuovo leaves no row.
    {
        NuovoCodice nuovo;
        f->FrameClientiButtonEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(nuovo.proposto, QStringLiteral("0043"));
    }
    ASSERT_EQ(f->Modo, 1);
    f->FrameClientiButtonEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
    // The row inserted by the new button has to be removed by the cancel button, because it was
    // already in the table.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = '0043'")), QStringLiteral("0"));

    // A code typed that another customer has: refused, nothing inserted.
    {
        // Here the proposed code is overwritten with 0007, which belongs to one of the 41
        // customers.
        NuovoCodice nuovo(QStringLiteral("0007"));
        f->FrameClientiButtonEdit1_1->ButtonNuovo->click();
    }
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il codice inserito è già in uso")});
    // The fixture's 3 customers, the 41 added here and the stored 0042 make 45. The cancelled 0043
    // and the refused 0007 add nothing.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), QStringLiteral("45"));
}

// Two copies are followed: from a supplier into the fields of a customer being inserted, and from
// the customer's own address into the first destination. The supplier's values differ from column
// to column, so a value in the wrong field shows up.
TEST_F(ClientiFormTest, DataFromASupplierFillTheNewCustomerAndDuplicaCopiesTheHolder)
{
    inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CITTA, TIPOPAESE, DCITTA1, DTIPOPAESE2, CONTO) "
                                    "VALUES ('F1', 'Tessiture Alpine', 'Como', 'E', 'Lecco', 'C', '02001')"));
    QString richiesta;
    // The external search is a replaceable function shared by the program. It is saved here and
    // put back right after use, so other tests get the original.
    FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    // Stands in for the user picking F1. It also keeps the request text, which is checked below
    // for the supplier table, the two situation values and the caption.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("F1");
        return true;
    };
    auto f = finestra();
    // Only a new customer takes data from a supplier.
    EXPECT_FALSE(f->FrameClientiButtonEdit2_1->ButtonAcqDaForn->isVisible());
    {
        // A code that does not exist yet is typed over the proposal, so the row can be found by it
        // later.
        NuovoCodice nuovo(QStringLiteral("N9"));
        f->FrameClientiButtonEdit1_1->ButtonNuovo->click();
    }
    ASSERT_EQ(f->Modo, 1);
    // The look-up buttons of the input pages work while inserting.
    EXPECT_TRUE(f->FrameClientiPagina1Edit2_1->ButtonConto->isEnabled());
    EXPECT_TRUE(f->FrameClientiPagina2Edit2_1->ButtonCodIvaAbituale->isEnabled());
    f->AcqDaFornClick();
    RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("FORNITO")));
    for (const char* parte : {"<SituazioneForm>65<", "<SituazioneZynGrid>66<", "Ragione sociale"})
        EXPECT_TRUE(richiesta.contains(QLatin1String(parte))) << parte;
    TFrameClientiPagina1Edit2& p1 = *f->FrameClientiPagina1Edit2_1;
    TFrameClientiPagina2Edit2& p2 = *f->FrameClientiPagina2Edit2_1;
    EXPECT_EQ(p1.MemoRagSoc->toPlainText(), QStringLiteral("Tessiture Alpine"));
    EXPECT_EQ(p1.EditCitta->text(), QStringLiteral("Como"));
    EXPECT_EQ(p1.ComboTipo->currentText(), QStringLiteral("E"));
    EXPECT_EQ(p2.EditDCitta1->text(), QStringLiteral("Lecco"));
    EXPECT_EQ(p2.ComboTipoPaese2->currentText(), QStringLiteral("C"));
    // The account is not a column the customer takes.
    EXPECT_TRUE(p1.EditConto->text().isEmpty());
    // The supplier's data are so far only in the fields of the window. The row made by the new
    // button still has a null name.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COALESCE(RAGSOC, 'null') FROM CLIENTI WHERE CODICE = 'N9'")),
              QStringLiteral("null"));

    // "D&uplica" stores, edits on, and after Yes copies the holder into
    // destination 1; the window stays open in edit mode.
    plat::ScriptedMessages msg;
    // One Yes is queued for the question about the copy. The list checked below shows that nothing
    // else is asked.
    msg.answer(plat::mrYes);
    f->AbilitaRitorno(false);
    f->FrameClientiPagina2Edit2_1->ButtonDuplica->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Duplico i dati intestatario fattura in destinatario1?")});
    // The insertion has been stored and the window has gone on to edit the same customer, so Modo
    // moves from 1 to 2.
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'N9'")), QStringLiteral("Tessiture Alpine"));
    EXPECT_EQ(p2.MemoDRagSoc1->toPlainText(), QStringLiteral("Tessiture Alpine"));
    // This field held Lecco from the supplier. Como proves that the copy overwrites a destination
    // that is already filled.
    EXPECT_EQ(p2.EditDCitta1->text(), QStringLiteral("Como"));
    EXPECT_EQ(p2.ComboTipoPaese1->currentText(), QStringLiteral("E"));
}

// Codes deleted from their tables since the customer got them: each list
// shows its value marked, "Memorizza" touching nothing stores every value
// again, a list the user empties clears its column, and the next customer's
// lists no longer hold the entries.
TEST_F(ClientiFormTest, StoredValuesMissingFromTheListsAreShownAndKeptUnlessCleared)
{
    // Each of these lists gets one real entry that differs from the value stored in C1, so the
    // stored value is missing from a list that is not empty.
    inst.companyExec(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere Nord')"));
    inst.companyExec(QStringLiteral("INSERT INTO TIPIPR (CODICE, DESCRIZIONE) VALUES ('D', 'Dettaglio')"));
    inst.companyExec(QStringLiteral("INSERT INTO CLASS1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'GDO', 'Grande distribuzione')"));
    // The two lists run in parallel: the value at an index belongs to the column at the same
    // index. The expectations further down rely on these positions too.
    const QStringList colonne{QStringLiteral("VETTOREABITUALE"), QStringLiteral("TIPOIVA"), QStringLiteral("AGENTE"),
                              QStringLiteral("AGENTEB2B"), QStringLiteral("TIPOPREZZO"), QStringLiteral("PORTO"),
                              QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("ZONA"),
                              QStringLiteral("SPESEINCASSO"), QStringLiteral("TIPOPAESE"), QStringLiteral("DTIPOPAESE1"),
                              QStringLiteral("DTIPOPAESE2"), QStringLiteral("TIPOPERSONA_RITACC")};
    const QStringList valori{QStringLiteral("VX"), QStringLiteral("TX"), QStringLiteral("99"), QStringLiteral("98"),
                             QStringLiteral("Z"), QStringLiteral("PX"), QStringLiteral("VECCHIA"), QStringLiteral("GDO2"),
                             QStringLiteral("EST"), QStringLiteral("SX"), QStringLiteral("Q"), QStringLiteral("X"),
                             QStringLiteral("Y"), QStringLiteral("RT09")};
    QStringList assegna;
    for (int i = 0; i < colonne.size(); ++i) assegna << colonne[i] + QStringLiteral(" = '") + valori[i] + QLatin1Char('\'');
    inst.companyExec(QStringLiteral("UPDATE CLIENTI SET %1 WHERE CODICE = 'C1'").arg(assegna.join(QStringLiteral(", "))));
    // Reads the columns back as one text with bars between them and "-" for null. A cleared column
    // stays visible that way, whereas a null joined with || would make the whole result null.
    auto memorizzati = [&] {
        return inst.companyScalar(QStringLiteral("SELECT %1 FROM CLIENTI WHERE CODICE = 'C1'")
                                      .arg(QStringLiteral("COALESCE(") + colonne.join(QStringLiteral(", '-') || '|' || COALESCE(")) +
                                           QStringLiteral(", '-')")));
    };
    const QString tutti = valori.join(QLatin1Char('|'));
    // Confirms the starting point, so that a later difference can come only from the window.
    ASSERT_EQ(memorizzati(), tutti);

    auto f = finestra();
    TFrameClientiPagina2Edit2& p2 = *f->FrameClientiPagina2Edit2_1;
    TFrameClientiPagina1Edit2& p1 = *f->FrameClientiPagina1Edit2_1;
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("C1")));
    // The read-only page shows a code its list lacks as the code, marked.
    const TFrameClientiPagina2Edit1& v2 = *f->FrameClientiPagina2Edit1_1;
    EXPECT_EQ(v2.StaticVettore->text(), QStringLiteral("VX - (valore non presente in tabella)"));
    EXPECT_EQ(v2.StaticTipoPrezzo->text(), QStringLiteral("Z - (valore non presente in tabella)"));
    plat::ScriptedMessages msg;
    f->FrameClientiButtonEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(p2.ComboVettoreAbituale->currentText(), QStringLiteral("VX - (valore non presente in tabella)"));
    EXPECT_EQ(p2.ComboTipoPaese1->currentText(), QStringLiteral("X - (valore non presente in tabella)"));
    EXPECT_EQ(p1.ComboTipo->currentText(), QStringLiteral("Q - (valore non presente in tabella)"));
    EXPECT_EQ(p1.ComboTipoPersonaRitAcc->currentText(), QStringLiteral("RT09 - (valore non presente in tabella)"));
    // The classification and zone lists pad the code to ten characters before the mark: VECCHIA
    // gets three blanks and EST gets seven. The lists above show the code without padding.
    EXPECT_EQ(p2.ComboClassificazione1->currentText(), QStringLiteral("VECCHIA    - (valore non presente in tabella)"));
    EXPECT_EQ(p1.ComboZona->currentText(), QStringLiteral("EST        - (valore non presente in tabella)"));
    // Nothing was touched between edit and store, yet each list writes its column. An entry that
    // lost its code would change the text compared here.
    f->FrameClientiButtonEdit2_1->ButtonMemorizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(f->Modo, 0);
    EXPECT_EQ(memorizzati(), tutti);

    // The empty entry chosen: that column alone cleared.
    f->FrameClientiButtonEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    // Entry 0 is the empty one and clears the column. The second destination's country type gets
    // entry 1 instead, which is C, to show that a marked value can also be replaced by a regular
    // one.
    p2.ComboVettoreAbituale->setCurrentIndex(0);
    p2.ComboClassificazione1->setCurrentIndex(0);
    p2.ComboTipoPaese2->setCurrentIndex(1);
    f->FrameClientiButtonEdit2_1->ButtonMemorizza->click();
    ASSERT_EQ(f->Modo, 0);
    QStringList attesi = valori;
    // Positions 0 and 6 are VETTOREABITUALE and CLASSIFICAZIONE1, and position 12 is DTIPOPAESE2.
    // The other eleven columns must keep their old values.
    attesi[0] = attesi[6] = QStringLiteral("-");
    attesi[12] = QStringLiteral("C");
    EXPECT_EQ(memorizzati(), attesi.join(QLatin1Char('|')));

    // Another customer: the lists as their tables give them.
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("AB")));
    f->FrameClientiButtonEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    // The price list holds the empty entry and D. If the Z of the previous customer had stayed,
    // the count would be 3.
    EXPECT_EQ(p2.ComboTipoPrezzo->count(), 2);
    EXPECT_EQ(p2.ComboTipoPrezzo->currentIndex(), 0);
    EXPECT_EQ(p2.ComboTipoPaese1->count(), 3);
    EXPECT_EQ(p1.ComboTipoPersonaRitAcc->count(), 3);
    EXPECT_EQ(p1.ComboZona->findText(TestoValoreFuoriLista(), Qt::MatchContains), -1);
    f->FrameClientiButtonEdit2_1->ButtonAnnulla->click();
}

// A new customer's row exists before its first store, so a store that fails must take the row away
// again. The failed statement is also written to Errore.sql, where the test checks that it was a
// single UPDATE.
TEST_F(ClientiFormTest, FailingFirstStoreLeavesNoRowAndSavesTheOneUpdate)
{
    inst.companyExec(QStringLiteral("CREATE EXCEPTION NO_STORE 'archivio in sola lettura'"));
    // The trigger fires before an update and only for one name. The insertion by the new button
    // passes, and the first store with that name fails.
    inst.companyExec(QStringLiteral("CREATE TRIGGER CLIENTI_NO_STORE FOR CLIENTI BEFORE UPDATE AS BEGIN "
                                    "IF (NEW.RAGSOC = 'Rifiutato') THEN EXCEPTION NO_STORE; END"));
    auto f = finestra();
    {
        NuovoCodice nuovo(QStringLiteral("N1"));
        f->FrameClientiButtonEdit1_1->ButtonNuovo->click();
    }
    ASSERT_EQ(f->Modo, 1);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'N1'")), QStringLiteral("1"));
    f->FrameClientiPagina1Edit2_1->MemoRagSoc->setPlainText(QStringLiteral("Rifiutato"));
    // An older file would make the count of statements below meaningless, so it is removed before
    // the click.
    QFile::remove(QDir(CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    plat::ScriptedMessages msg;
    f->FrameClientiButtonEdit2_1->ButtonMemorizza->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    // The count was 1 before the store. Now 0 is expected, although the user did not cancel.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'N1'")), QStringLiteral("0"));
    QFile sql(QDir(CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(sql.readAll());
    EXPECT_EQ(testo.count(QStringLiteral("UPDATE CLIENTI SET")), 1);
    // The update date and the user's number go in the same statement as the data, which is why one
    // UPDATE is enough.
    EXPECT_TRUE(testo.contains(QStringLiteral("DATAULTIMOAGGIORNAMENTO = :DATAULTIMOAGGIORNAMENTO, OP2 = :OP2 WHERE CODICE = :CODICE")))
        << testo.toStdString();
}

// Two deletions that must not go through as usual: C1 has an invoice and an account, and AB is
// deleted behind the window's back after being selected.
TEST_F(ClientiFormTest, DeleteOfARowGoneMeanwhileAndOfAnInvoicedCustomerWithAnAccount)
{
    inst.companyExec(QStringLiteral("INSERT INTO PCONTI VALUES ('01001000001', 'Bianchi')"));
    inst.companyExec(QStringLiteral("INSERT INTO FATTURE VALUES (1, 'C1')"));
    // Two answers are queued, but the invoice stops the deletion before a question is asked. The
    // one message is the refusal, and both the account and the customer remain.
    EXPECT_EQ(elimina(QStringLiteral("C1"), {plat::mrYes, plat::mrYes}),
              QStringList{QStringLiteral("Attenzione: presenti fatture collegate al cliente corrente")});
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM PCONTI")), QStringLiteral("1"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'C1'")), QStringLiteral("1"));

    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("AB")));
    // The window's list still shows AB, while the table no longer has it. The button has to notice
    // this from the database and not from its own row.
    inst.companyExec(QStringLiteral("DELETE FROM CLIENTI WHERE CODICE = 'AB'"));
    plat::ScriptedMessages msg;
    f->FrameClientiButtonEdit1_1->ButtonElimina->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
    // Of the fixture's three customers, ab and C1 are left: the failed deletion took no other row
    // with it.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), QStringLiteral("2"));
}

// No path is set up for the customer folders here, so the chain behind the button has to end at
// its first database check, with a message and without starting the file browser.
TEST_F(ClientiFormTest, CustomerFolderWithoutABasePathIsReported)
{
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("C1")));
    bool aperta = false;
    // A copy is taken, not a reference, because the next line assigns to the same object. It is
    // put back before the checks, so the replacement does not outlive the variable it captures.
    const TClientiForm::FunzioneApriCartella prima = TClientiForm::ApriDirectoryInExplorer();
    // The assignment sets the flag and is also the result, so the replacement reports a successful
    // start.
    TClientiForm::ApriDirectoryInExplorer() = [&](const QString&) { return aperta = true; };
    plat::ScriptedMessages msg;
    f->FrameClientiButtonEdit1_1->ButtonFileCliente->click();
    TClientiForm::ApriDirectoryInExplorer() = prima;
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun percorso base configurato con la situazione \"FileCli\"")});
    EXPECT_FALSE(aperta);
}

// The button loads a library from the program folder and calls it with the user's number, 0 and
// the customer's code. It is clicked first with the library absent and then with a library that
// shows the call in a window and logs it.
TEST_F(ClientiFormTest, ContactHistoryCallsTheLibraryWithUserZeroAndCode)
{
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("C1")));
    f->TabSetClienti->setCurrentIndex(3);
    QPushButton* storico = f->FrameClientiInfoEdit1_1->ButtonStoricoContatti;
    {
        plat::ScriptedMessages msg;
        storico->click();
        // The message names the file with the ending .dll, while the file copied in below ends in
        // .so.
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Non trovato il file Parvolt.dll")});
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(PARVOLT_SO), inst.programFolder() + QStringLiteral("Parvolt.so")));
    QString mostrato;
    // Reads the label in which the library's window repeats its call, then closes the window.
    // Without setModalResult the click would not return.
    plat::ModalDriver drv([&](plat::Form& w) {
        if (auto* l = w.findChild<QLabel*>(QStringLiteral("LabelChiamata"))) mostrato = l->text();
        w.setModalResult(plat::mrOk);
    });
    plat::ScriptedMessages msg;
    storico->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mostrato, QStringLiteral("ShowContattiClienteFormE(%1, 0, C1)").arg(utente));
    QFile log(inst.programFolder() + QStringLiteral("Parvolt.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is the second witness of the same call, with its parts separated by tabs. One line
    // is expected because the click without the library called nothing.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("ShowContattiClienteFormE\t%1\t0\tC1\n").arg(utente));
}

// Saves one image for each of the five tabs and makes no check of its own. Pending events are
// processed first, so that the page is painted when the image is taken.
TEST_F(ClientiFormTest, ScreenshotsOfEachPage)
{
    auto f = finestra();
    f->show();
    for (int i = 0; i < 5; ++i) {
        f->TabSetClienti->setCurrentIndex(i);
        testing_support::ProcessaEventi();
        testing_support::saveScreenshot(f.get(), QStringLiteral("ClientiForm_%1").arg(i));
    }
}

// A wrong code warns once: on leaving its field for another field, or at the
// store when the user goes straight to "Memorizza" (the field's own check
// stays quiet then), and never on "Annulla".
TEST_F(ClientiFormTest, AWrongIbanOrVatNumberWarnsOnce)
{
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('0001', 'Rossi')"));
    auto f = finestra();
    // The checks run when a field loses the focus, which takes a visible and active window.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("0001")));
    plat::ScriptedMessages msg;
    // Counts the messages that contain a given text, so other messages do not disturb the
    // expectation of exactly one warning.
    auto avvisi = [&](const char* parte) {
        int n = 0;
        for (const QString& t : msg.texts()) n += t.contains(QLatin1String(parte)) ? 1 : 0;
        return n;
    };
    // Moves the focus as a mouse click would and then processes events, so that whatever the
    // change of focus has queued is done before the next step.
    auto sposta = [](QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    };
    f->FrameClientiButtonEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    TFrameClientiPagina1Edit2& p = *f->FrameClientiPagina1Edit2_1;
    msg.clear();

    // This IBAN has the right length, but it fails the modulo 97 check that IBANs carry.
    p.EditCodIBAN->setText(QStringLiteral("IT60X0542811101000000123457"));
    sposta(p.EditCodIBAN);
    sposta(p.EditSwift);
    EXPECT_EQ(avvisi("Codice IBAN errato"), 1) << msg.texts().join(QLatin1Char('|')).toStdString();
    msg.clear();
    // Second way to the warning: the focus goes from the field straight to the store button. The
    // count of one shows that the field and the store do not both warn, and the store is refused
    // with Modo still at 2.
    sposta(p.EditCodIBAN);
    sposta(f->FrameClientiButtonEdit2_1->ButtonMemorizza);
    f->FrameClientiButtonEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(avvisi("Codice IBAN errato"), 1) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 2);

    // A wrong VAT number left for "Annulla" says nothing.
    p.EditCodIBAN->clear();
    msg.clear();
    // The check digit for 1234567890 is 3: the odd places add up to 25, the doubled even places to
    // 22, and 47 needs 3 to reach 50. The final 1 is therefore wrong.
    p.EditPi->setText(QStringLiteral("12345678901"));
    sposta(p.EditPi);
    sposta(f->FrameClientiButtonEdit2_1->ButtonAnnulla);
    f->FrameClientiButtonEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(msg.texts().filter(QStringLiteral("IVA")).size(), 0) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 0);

    // "Annulla" from its shortcut, the focus still in a wrong IBAN: the page
    // goes and the field says nothing.
    f->FrameClientiButtonEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    p.EditCodIBAN->setText(QStringLiteral("IT60X0542811101000000123457"));
    sposta(p.EditCodIBAN);
    msg.clear();
    f->FrameClientiButtonEdit2_1->ButtonAnnulla->click();
    // A check queued by the vanishing field would run here, so the count is taken only after the
    // events have been processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(avvisi("Codice IBAN errato"), 0) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 0);
}

extern "C" {
// These declarations repeat the exported definitions and must change with them. With C linkage the
// symbol carries no parameter types, so the linker would not report a difference.
int32_t ShowClientiFormX(int32_t, int32_t);
int32_t ShowFornitoFormX(int32_t, int32_t);
}

// The two party registers under the security profiles, opened as the host
// opens them: a user who reads only browses and looks; every command that
// writes is disabled and, reached anyway, refused with nothing stored.
TEST_F(ClientiFormTest, AUserWhoReadsOnlyChangesNoParty)
{
    inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Tessiture Alpine')"));
    inst.companyExec(QStringLiteral("INSERT INTO PCONTI VALUES ('01001000001', 'Bianchi')"));
    // The currencies the supplier pages list.
    inst.companyExec(QStringLiteral("CREATE TABLE DIVISE (CODICE VARCHAR(3), DESCRIZIONE VARCHAR(40))"));
    // Condenses what the commands could alter into one text: customer count, codes and names, the
    // suppliers' withholding flags and the number of accounts. Comparing two such texts shows
    // whether anything was stored.
    const auto istantanea = [this] {
        return inst.companyScalar(QStringLiteral("SELECT COUNT(*) || '|' || LIST(CODICE || ':' || COALESCE(RAGSOC, '')) "
                                                 "FROM CLIENTI"))
                   .toStdString() +
               '|' +
               inst.companyScalar(QStringLiteral("SELECT COUNT(*) || '|' || LIST(COALESCE(ESISTERITENUTAACC, '-')) "
                                                 "FROM FORNITO"))
                   .toStdString() +
               '|' + inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM PCONTI")).toStdString();
    };
    // A paste would find a party in the clipboard; a dialog reached
    // anyway is cancelled.
    QGuiApplication::clipboard()->setText(QStringLiteral("<CODICE>Z9</CODICE>\r\n<RAGSOC>Incollato</RAGSOC>\r\n"));
    // Calls the commands directly, bypassing the disabled buttons, so the refusal has to come from
    // the commands themselves. The cast to the common base lets the same steps run on both
    // registers.
    const auto scrittura = [](QWidget* w) {
        plat::ModalDriver annulla([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
        auto* f = static_cast<TAnagraficaForm*>(w);
        // Each command gets a collector of its own and must give exactly one message, the one for
        // a user who lacks the right.
        const auto rifiutato = [](const std::function<void()>& comando) {
            plat::ScriptedMessages m;
            comando();
            EXPECT_EQ(m.texts(), QStringList{kUtenteNonAbilitato});
        };
        rifiutato([f] { f->FramePagina1Edit1->Incollaclientedaritaglio1Click(); });
        // The button is tested for null first, since the page is shared and may come without it.
        // The command is tried only where the button exists.
        if (f->FramePagina1Edit1->ButtonDatiRitenuteAcconto)
            rifiutato([f] { f->FramePagina1Edit1->ButtonDatiRitenuteAccontoClick(); });
        rifiutato([f] { f->QRCodeClick(); });
        rifiutato([f] { f->DuplicaClick(); });
        f->EliminaClick();
    };
    // The names must match the object names in the window. The supplier list adds the withholding
    // button to these.
    const QStringList comuni{QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonEdit"), QStringLiteral("ButtonElimina"),
                             QStringLiteral("ButtonQRCode"), QStringLiteral("Incollaclientedaritaglio1")};
    // The edit page's commands wait for an edit.
    const QStringList pagineEdit{QStringLiteral("ButtonConto"), QStringLiteral("ButtonDuplica")};
    const QStringList fornitori = comuni + QStringList{QStringLiteral("ButtonDatiRitenuteAcconto")};
    testing_support::UtentiProfili utenti(inst);
    // Each register is given as exported name, function, window name, two lists of commands and
    // the direct calls. The first list includes the edit page's commands, the second leaves them
    // out. std::ref passes the users object itself, not a copy.
    testing_support::VerificaProfili(inst, std::ref(utenti), istantanea,
                                     {{"ShowClientiFormX", ShowClientiFormX, "ClientiForm", comuni + pagineEdit, comuni, scrittura},
                                      {"ShowFornitoFormX", ShowFornitoFormX, "FornitoForm", fornitori + pagineEdit, fornitori,
                                       scrittura}});
}

// The look-up of another window for editing, run for a user who reads only:
// the edit is refused, the window browses and returns the party.
TEST_F(ClientiFormTest, ALookUpForEditingLetsAUserWhoReadsOnlyPick)
{
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    // The window has to run on this reader's context. The fixture's slot belongs to another user
    // and is left alone.
    TTabXForm** contesto = inst.openContext(lettore);
    plat::ScriptedMessages msg;
    // Starts at a value the window does not use here, so the check for 0 fails if the window was
    // never shown.
    int modo = -1;
    // The request runs the window modally, so its state has to be read and its return button
    // clicked from inside this callback.
    plat::ModalDriver drv([&](plat::Form& w) {
        auto& f = static_cast<TClientiForm&>(w);
        modo = f.Modo;
        EXPECT_FALSE(f.FrameClientiButtonEdit1_1->ButtonEdit->isEnabled());
        f.FrameClientiButtonEdit1_1->ButtonRitorna->click();
    });
    TRichiestaApertura r;
    r.SlotContesto = contesto;
    // The request asks for editing on C1. The refusal must cost the user only the edit, not the
    // look-up itself.
    r.Modo = QStringLiteral("SettaPerEditazione");
    r.Codice = QStringLiteral("C1");
    EseguiRichiestaAnagrafica(new TClientiForm(nullptr, contesto), r);
    EXPECT_EQ(modo, 0);
    // The refusal appears once, and returning the customer afterwards adds no further message.
    EXPECT_EQ(msg.texts(), QStringList{kUtenteNonAbilitato});
    EXPECT_TRUE(r.Scelto);
    // The caller gets the chosen row's columns through the request, so the code is read from there
    // and not from the window.
    EXPECT_EQ(r.Valori[QStringLiteral("CODICE")].toString(), QStringLiteral("C1"));
}
