/*
 * Drives the customer pages against a temporary installation and checks what they store, show, ask
 * and refuse. The PagineClienti fixture builds the tables, twenty customers and a user context,
 * and puts the edit page and the detail frame on the same open list. Statements sent through inst
 * are committed outside the context's transaction, so a test calls rileggi before it expects a
 * page to see them. Messages, dialogs, the search library and the accounting service are replaced
 * by scripted ones, which have to be in place before the call that reaches them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "framework/ui/register/VoceFuoriLista.h"
#include "parties/pages/ClientiPagina1Edit1.h"
#include "parties/pages/ClientiPagina1Edit2.h"
#include "parties/pages/ClientiPagina2.h"
#include "parties/pages/HelpTagNoteTec.h"
#include "parties/pages/InsSDIForm.h"
#include "platform/db/Query.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Keeps running events while it waits, so timers fire and labels change in the meantime; a plain
// sleep would hold them back.
void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) testing_support::ProcessaEventi();
}

// Runs the events until every delayed description of the detail frame is shown.
bool decodificato(TFrameClientiPagina1Edit1& f)
{
    // Holds the timers of the detail frame by name. A delayed description added to the frame needs
    // its timer here too, or tests may read its label too early.
    return testing_support::AttendiTimerFermi({&f.TimerNaturaGiuridica, &f.TimerConto, &f.TimerControPartita,
                                               &f.TimerPagamento, &f.TimerNsBanca, &f.TimerIntestatario,
                                               &f.TimerAltroSoggetto, &f.TimerQR});
}

// Holds one installation, one user context and one open customer list for each test. The frames
// are built on demand by pagina and dettaglio, since many tests change data or settings first.
class PagineClienti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: CLIENTI, ZONE, BANCHE, NATGIU and SPESEIN are filled below without
        // being created here. PCONTI and PAGAMENT are created by the fixture itself.
        prova_clifor::PreparaArchivio(inst);
        inst.companyExec(QStringLiteral("CREATE TABLE PCONTI (CODICE VARCHAR(11) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(30))"));
        inst.companyExec(QStringLiteral("CREATE TABLE PAGAMENT (CODICE INTEGER NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(60))"));
        inst.companyExec(QStringLiteral("INSERT INTO PCONTI VALUES ('01001000001', 'Crediti Rossi')"));
        inst.companyExec(QStringLiteral("INSERT INTO PAGAMENT VALUES (1, 'Rimessa diretta')"));
        inst.companyExec(QStringLiteral("INSERT INTO SPESEIN (CODICE, DESCRIZIONE) VALUES ('RB', 'Spese RiBa')"));
        inst.companyExec(QStringLiteral("INSERT INTO ZONE (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES ('N', 'NORD', 'Italia nord')"));
        inst.companyExec(QStringLiteral("INSERT INTO NATGIU (CODICE, DESCRIZIONE) VALUES ('SRL', 'Società a r.l.')"));
        // Bank 1 has an agency and an account number, bank 2 has neither; the tests use the
        // difference to tell a replaced input from one that was only filled.
        inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO) "
                                        "VALUES (1, 'Banca Uno', 'Centro', '01234', '56789', '000111')"));
        inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB) "
                                        "VALUES (2, 'Banca Due', '99999', '88888')"));
        // Codes run from C01 to C20, padded with a zero so that the text order of the list is the
        // numeric one. Only C01 has a VAT number, which makes it the "other customer" of the
        // duplicate check, and only C20 has OP1 = 1, read by the scrolling test on the last row.
        // C01 is the invoice holder of all twenty.
        for (int i = 1; i <= 20; ++i)
            inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, PI, CONTO, CODICEPAGAMENTO, NATURAGIURIDICA, "
                                            "INTESTATARIOFATTURA, ZONA, SPESEINCASSO, OP1) VALUES ('C%1', 'Cliente %1', %2, "
                                            "'01001000001', '1', 'SRL', 'C01', 'NORD', 'RB', %3)")
                                 .arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(i == 1 ? QStringLiteral("'00743110157'") : QStringLiteral("NULL"))
                                 .arg(i == 20 ? 1 : 2));
        utente = inst.addUser(QStringLiteral("mario"));
        slot = inst.openContext(utente);
        // The data module works through the slot, so the context has to be open before it is made.
        dm = std::make_unique<TDataModuleCliForF>(slot);
        // The list reads in the context's own transaction, the one rileggi ends and starts again.
        lista.setDatabase(&(*slot)->IBDatabase1);
        lista.setTransaction(&(*slot)->IBTransaction1);
        lista.setSql(QStringLiteral("SELECT * FROM CLIENTI ORDER BY CODICE"));
        // Opening the context may already have started the transaction; it is started here only if
        // it is not active.
        if (!(*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.start();
        lista.open();
        sorgente.setDataSet(&lista);
        // Stands in for the search library: it records the request and answers with the next entry
        // of risposte. With no entry left the answer is empty, which the pages take as a search
        // closed without a choice.
        TFinestraRegistro::RicercaUniversale() = [this](const QString& r, int, QString& risposta) {
            richieste << r;
            risposta = risposte.isEmpty() ? QString() : risposte.takeFirst();
            return true;
        };
    }
    // Takes things down against the order of their use: the frames point to the data source, the
    // list and the data module, so they go before any of these is detached, closed or freed.
    void TearDown() override
    {
        // The replacement captures this fixture and lives in a shared place, so it must not
        // outlast the test.
        TFinestraRegistro::RicercaUniversale() = nullptr;
        edit2.reset();
        edit1.reset();
        sorgente.setDataSet(nullptr);
        lista.close();
        dm.reset();
    }
    TFrameClientiPagina1Edit2& pagina()
    {
        // A second call destroys the page of the first, and references to it end there.
        edit2 = std::make_unique<TFrameClientiPagina1Edit2>();
        edit2->TabX = slot;
        edit2->DataModule = dm.get();
        edit2->SourceClienti = &sorgente;
        // Inizializza works with the context, data module and source, so the three are set before
        // it.
        edit2->Inizializza();
        return *edit2;
    }
    TFrameClientiPagina1Edit1& dettaglio()
    {
        edit1 = std::make_unique<TFrameClientiPagina1Edit1>();
        edit1->TabX = slot;
        edit1->DataModule = dm.get();
        // The frame has a data source of its own but follows the same list, so moving lista
        // changes the row that the frame shows.
        edit1->SourceClienti.setDataSet(&lista);
        edit1->Inizializza();
        return *edit1;
    }
    QVariant valore(const TAssegnazioni& a, const QString& c)
    {
        // The first assignment with the name wins. A missing column is reported as a failure and
        // not just returned as null, because a test that expects NULL would otherwise pass without
        // the column.
        for (const auto& [n, v] : a)
            if (n == c) return v;
        ADD_FAILURE() << "no assignment for " << c.toStdString();
        return QVariant();
    }
    // What other attachments committed, seen by the context's transaction.
    void rileggi()
    {
        // The list is closed around the commit and opened again in the new transaction. It then
        // stands on its first row, C01, which is the customer the tests change.
        lista.close();
        (*slot)->IBTransaction1.commit();
        (*slot)->IBTransaction1.start();
        lista.open();
    }
    void tabx(const QString& nome, const QString& testo)
    {
        // The text goes into the statement as it is, so it must not hold an apostrophe. Each call
        // adds a row; it does not replace an earlier setting of the same name.
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                             .arg(nome, testo));
    }

    // Declared first and so destroyed last, after the query and the frames that use its database.
    TestInstallation inst;
    int utente = 0;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleCliForF> dm;
    plat::Query lista;
    plat::DataSource sorgente;
    std::unique_ptr<TFrameClientiPagina1Edit2> edit2;
    std::unique_ptr<TFrameClientiPagina1Edit1> edit1;
    // The requests the pages sent, and the answers still to be given; a test adds an answer just
    // before the click that takes it.
    QStringList richieste, risposte;
};

} // namespace

// One table of inputs and the value each column then stores, in the order
// the update sets them.
TEST_F(PagineClienti, Page1AssignmentsFollowTheStoreRules)
{
    // In place before the page is built, so that a message raised during the set-up is caught as
    // well.
    plat::ScriptedMessages msg;
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerInserimento(QStringLiteral("NUOVO"));
    // The page takes name, tax numbers and address from the current row.
    EXPECT_EQ(p.EditPi->text(), QStringLiteral("00743110157"));
    // The number came from C01; left in, it would raise the warning about another customer's VAT
    // number and the check for no messages would fail.
    p.EditPi->clear();
    // In name and warning text the apostrophe is stored as an acute accent, in SWIFT a comma
    // becomes a dot, while the ABI code keeps its apostrophe. The four inputs together show that
    // the replacement depends on the column.
    p.MemoRagSoc->setPlainText(QStringLiteral("L'Emporio"));
    p.EditSwift->setText(QStringLiteral("AB,CD"));
    p.EditCodiceBancaABI->setText(QStringLiteral("0'1"));
    p.EditPercSconto->setText(QStringLiteral("10"));
    p.ComboTipoPersonaRitAcc->setCurrentIndex(2);
    // Entry 0 is the empty one, so 1 is the first row of ZONE. The value stored for it is the
    // description NORD and not the code N.
    p.ComboZona->setCurrentIndex(1);
    p.ComboSpeseIncasso->setCurrentIndex(1);
    p.ComboTipo->setCurrentIndex(2);
    p.EditCodiceNsBanca->setText(QStringLiteral("3"));
    p.CheckSedeDiDestinazioneMerce->setChecked(true);
    p.EditTestoSegnalazione->setText(QStringLiteral("Paga l'anticipo"));
    TAssegnazioni a;
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    QStringList ordine;
    for (const auto& [n, v] : a) ordine << n;
    // Count, first, last and one middle position pin the order without listing all the columns. A
    // new column changes the count, and also the 23 if it comes before PERCSCONTO.
    EXPECT_EQ(ordine.size(), 46);
    EXPECT_EQ(ordine.first(), QStringLiteral("RAGSOC"));
    EXPECT_EQ(ordine.indexOf(QStringLiteral("PERCSCONTO")), 23);
    EXPECT_EQ(ordine.last(), QStringLiteral("UKCOMPANYREGNUM"));
    const struct {
        const char* colonna;
        QVariant atteso;
    } casi[] = {
        {"RAGSOC", QStringLiteral("L´Emporio")},
        {"PI", QVariant()},
        {"SWIFT", QStringLiteral("AB.CD")},
        {"CODICEBANCAABI", QStringLiteral("0'1")},
        {"PERCSCONTO", 10},
        {"BLOCCO", QStringLiteral("0")},
        {"SEGNALAZIONE", QStringLiteral("0")},
        {"TESTOSEGNALAZIONE", QStringLiteral("Paga l´anticipo")},
        {"TIPOPERSONA_RITACC", QStringLiteral("RT02")},
        {"ZONA", QStringLiteral("NORD")},
        {"SPESEINCASSO", QStringLiteral("RB")},
        {"TIPOPAESE", QStringLiteral("E")},
        {"NSBANCA", 3},
        {"SEDEDIDESTINAZIONEMERCE", 1},
    };
    // Null is compared on its own first, because a null and an empty text give the same toString.
    // The rest is compared as text, so an int and a QString of the same digits are equal.
    for (const auto& c : casi) {
        const QVariant v = valore(a, QLatin1String(c.colonna));
        EXPECT_EQ(v.isNull(), c.atteso.isNull()) << c.colonna << " " << v.toString().toStdString();
        if (!c.atteso.isNull()) EXPECT_EQ(v.toString(), c.atteso.toString()) << c.colonna;
    }
}

TEST_F(PagineClienti, Page1ChecksOnStoringAndLeaving)
{
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerInserimento(QStringLiteral("NUOVO"));
    // The checks on leaving an input need the controls enabled; the last block turns them off
    // again to show the difference.
    p.AbilitaControlli(true);
    TAssegnazioni a;
    {
        plat::ScriptedMessages msg;
        // A decimal is refused here, although the whole number 10 is stored in the test above.
        p.EditPercSconto->setText(QStringLiteral("10,5"));
        EXPECT_FALSE(p.Memorizza(a));
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per \"% Sconto\"")});
        p.EditPercSconto->clear();
    }
    // The first is no number at all; the second has only digits but lies beyond 2147483647, the
    // largest 32-bit integer.
    for (const char* nsBanca : {"B1", "99999999999"}) {
        // The own bank is a code of BANCHE: a whole number its key holds.
        plat::ScriptedMessages msg;
        p.EditCodiceNsBanca->setText(QLatin1String(nsBanca));
        EXPECT_FALSE(p.Memorizza(a));
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per \"Ns. Banca\"")}) << nsBanca;
        p.EditCodiceNsBanca->clear();
    }
    {
        plat::ScriptedMessages msg;
        // Ten digits, one too few. The refusal does not end the checks: the SDI message follows in
        // the same call, so the user sees both.
        p.EditPi->setText(QStringLiteral("0074311015"));
        // Six characters; the text stays in the input for the next block, where the same warning
        // alone does not stop the storing.
        p.EditSDI->setText(QStringLiteral("ABCDEF"));
        EXPECT_FALSE(p.Memorizza(a));
        EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Errore: la partita iva ha lunghezza diversa da 11 caratteri"),
                                            QStringLiteral("SDI deve essere di 7 caratteri")}));
    }
    {
        // Another customer's VAT number and a short SDI code: both warn, the page is stored.
        plat::ScriptedMessages msg;
        // This is the number of C01, while the page is inserting NUOVO.
        p.EditPi->setText(QStringLiteral("00743110157"));
        EXPECT_TRUE(p.Memorizza(a));
        EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Attenzione si sta inserendo un cliente con una Partita IVA "
                                                           "appartenente ad un altro cliente"),
                                            QStringLiteral("SDI deve essere di 7 caratteri")}));
        EXPECT_EQ(valore(a, QStringLiteral("SDI_PERFATTURAELETTRONICA")).toString(), QStringLiteral("ABCDEF"));
        // Both inputs are emptied so that the next block sees only messages about the tax code.
        p.EditPi->clear();
        p.EditSDI->clear();
    }
    {
        // A tax code that is a VAT number: leaving warns once, then passes; storing accepts it.
        plat::ScriptedMessages msg;
        p.EditCf->setText(QStringLiteral("00743110157"));
        // Two exits in a row give one message: the first holds the user back, the second lets them
        // go on.
        p.EditCfExit();
        p.EditCfExit();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il codice fiscale è una partita iva (tab per proseguire)")});
        msg.clear();
        EXPECT_TRUE(p.Memorizza(a));
        EXPECT_TRUE(msg.texts().isEmpty());
        p.EditSDI->setText(QStringLiteral("123"));
        p.EditSDIExit();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("SDI deve essere di 7 caratteri")});
    }
    {
        // Leaving checks run only while the window edits.
        plat::ScriptedMessages msg;
        p.AbilitaControlli(false);
        // Three digits would raise the length message if the check ran.
        p.EditPi->setText(QStringLiteral("123"));
        p.EditPiExit();
        EXPECT_TRUE(msg.texts().isEmpty());
    }
}

TEST_F(PagineClienti, Page1ListsLookUpsAndTaxNumberLock)
{
    plat::ScriptedMessages msg;
    // Gives C01 four values that none of the lists offers, to show that opening and storing the
    // page does not lose them.
    inst.companyExec(QStringLiteral("UPDATE CLIENTI SET ZONA = 'PERDUTA', SPESEINCASSO = 'XX', TIPOPAESE = 'Q', "
                                    "TIPOPERSONA_RITACC = 'RT09' WHERE CODICE = 'C01'"));
    rileggi();
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerEditazione();
    // A zone or charge code no longer in its table stays the customer's,
    // shown as such.
    EXPECT_EQ(p.ComboZona->currentText(), QStringLiteral("PERDUTA    - (valore non presente in tabella)"));
    EXPECT_EQ(p.ComboSpeseIncasso->currentText(), QStringLiteral("XX - (valore non presente in tabella)"));
    EXPECT_EQ(p.ComboTipo->currentText(), QStringLiteral("Q - (valore non presente in tabella)"));
    TAssegnazioni a;
    // Nothing was touched in between: each value comes back from the extra entry its list made for
    // it.
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_EQ(valore(a, QStringLiteral("ZONA")).toString(), QStringLiteral("PERDUTA"));
    EXPECT_EQ(valore(a, QStringLiteral("SPESEINCASSO")).toString(), QStringLiteral("XX"));
    EXPECT_EQ(valore(a, QStringLiteral("TIPOPAESE")).toString(), QStringLiteral("Q"));
    EXPECT_EQ(valore(a, QStringLiteral("TIPOPERSONA_RITACC")).toString(), QStringLiteral("RT09"));

    // Zone search closed without a choice empties the zone; payment and bank keep theirs.
    p.ComboZona->setCurrentIndex(1);
    p.EditCodicePagamento->setText(QStringLiteral("1"));
    p.EditCodiceBanca->setText(QStringLiteral("1"));
    // No answers are queued, so all three searches end without a choice.
    p.ButtonZonaClick();
    p.ButtonPagamentoClick();
    p.ButtonBancaClick();
    EXPECT_EQ(p.ComboZona->currentIndex(), 0);
    EXPECT_EQ(p.EditCodicePagamento->text(), QStringLiteral("1"));
    EXPECT_EQ(p.EditCodiceBanca->text(), QStringLiteral("1"));
    EXPECT_TRUE(richieste.first().contains(QStringLiteral("<NomeTabella>ZONE</NomeTabella>")));
    // A bank search replaces ABI, CAB, account and description; leaving the code fills only empty inputs.
    p.EditDescrizioneBanca->setText(QStringLiteral("vecchia"));
    p.EditCodiceBancaABI->setText(QStringLiteral("11111"));
    // Taken by the next click: the search returns bank 1.
    risposte << QStringLiteral("1");
    p.ButtonBancaClick();
    // The old description and ABI code are overwritten, and the agency is joined to the bank's
    // name with " Ag. ".
    EXPECT_EQ(p.EditDescrizioneBanca->text(), QStringLiteral("Banca Uno Ag. Centro"));
    EXPECT_EQ(p.EditCodiceBancaABI->text(), QStringLiteral("01234"));
    EXPECT_EQ(p.EditNContoCorrente->text(), QStringLiteral("000111"));
    // Only the CAB input is emptied before leaving the code. It takes 88888 from bank 2, while the
    // ABI code of bank 1 stays although the bank has changed.
    p.EditCodiceBanca->setText(QStringLiteral("2"));
    p.EditCodiceSportelloCAB->clear();
    p.EditCodiceBancaExit();
    EXPECT_EQ(p.EditCodiceBancaABI->text(), QStringLiteral("01234"));
    EXPECT_EQ(p.EditCodiceSportelloCAB->text(), QStringLiteral("88888"));
    // A failing search library: the pages' message, the value kept.
    TFinestraRegistro::RicercaUniversale() = [](const QString&, int, QString&) -> bool { throw std::runtime_error("x"); };
    p.ButtonPagamentoClick();
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Errore nell'accesso alla DLL Azinel"));
    EXPECT_EQ(p.EditCodicePagamento->text(), QStringLiteral("1"));

    // With invoices and the lock setting, a filled VAT number is read-only, an empty one stays editable.
    inst.companyExec(QStringLiteral("CREATE TABLE FATTURE (ID INTEGER, CODICECLIENTE VARCHAR(10))"));
    inst.companyExec(QStringLiteral("INSERT INTO FATTURE VALUES (1, 'C01')"));
    tabx(QStringLiteral("BloccoPICFCliConFatt"), QStringLiteral("1"));
    rileggi();
    // The lock is worked out anew each time the page is set for editing, so the same page object
    // picks up the new setting and invoice.
    p.SettaPerEditazione();
    EXPECT_TRUE(p.EditPi->isReadOnly());
    // C01 has no tax code, so this input is empty and may still be filled in.
    EXPECT_FALSE(p.EditCf->isReadOnly());
    p.SettaPerInserimento(QStringLiteral("NUOVO"));
    // A new customer has no invoices; setting the page for insertion has to lift the lock left by
    // the edit before.
    EXPECT_FALSE(p.EditPi->isReadOnly());
}

// Payment terms and banks are keyed by whole numbers: a typed code that is
// no such number names nothing, on the edit page and on the detail frame.
TEST_F(PagineClienti, PaymentAndBankCodesThatAreNoNumberFindNothing)
{
    plat::ScriptedMessages msg;
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerInserimento(QStringLiteral("NUOVO"));
    TFrameClientiPagina1Edit1& f = dettaglio();
    // With no delay the timers fire in the next round of events, so a few milliseconds per case
    // are enough.
    for (QTimer* t : {&p.TimerCodicePagamento, &p.TimerNsBanca, &f.TimerPagamento, &f.TimerNsBanca}) t->setInterval(0);
    // "01" finds the row with key 1, so the leading zero does not matter. "2" exists only among
    // the banks, which shows that the two look-ups do not share a table.
    const struct {
        const char* codice;
        const char *pagamento, *banca;   // what the code decodes to
    } casi[] = {
        {"01", "Rimessa diretta", "Banca Uno"},
        {"2", "", "Banca Due"},
        {"RD", "", ""},
        {"B1", "", ""},
        {"1a", "", ""},
        {"-1", "", ""},
        {"9999999999", "", ""},   // beyond a 32-bit key
    };
    for (const auto& c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        p.EditCodicePagamento->setText(codice);
        p.EditCodiceNsBanca->setText(codice);
        // Leaving the bank code fills only empty inputs; without this the description of the case
        // before would stay and be compared again.
        for (QLineEdit* e : {p.EditCodiceBanca, p.EditDescrizioneBanca, p.EditCodiceBancaABI}) e->clear();
        p.EditCodiceBanca->setText(codice);
        p.EditCodiceBancaExit();
        attendi(5);
        EXPECT_EQ(p.StaticPagamento->text(), QString::fromUtf8(c.pagamento)) << c.codice;
        EXPECT_EQ(p.StaticDescrizioneNsBanca->text(), QString::fromUtf8(c.banca)) << c.codice;
        // Bank 1 reads "Banca Uno Ag. Centro"; the part before " Ag. " is the name, and a text
        // without an agency is kept whole.
        EXPECT_EQ(p.EditDescrizioneBanca->text().section(QStringLiteral(" Ag. "), 0, 0), QString::fromUtf8(c.banca)) << c.codice;

        // The detail frame decodes the stored payment code of the row.
        inst.companyExec(QStringLiteral("UPDATE CLIENTI SET CODICEPAGAMENTO = '%1' WHERE CODICE = 'C01'").arg(codice));
        // Opening the list again makes the frame take up the changed row and restart its timers.
        rileggi();
        attendi(5);
        EXPECT_EQ(f.StaticPagamento->text(), QString::fromUtf8(c.pagamento)) << c.codice;
    }
    // A code that names nothing leaves its description empty; it is not reported as an error.
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

// Scrolling quickly asks the archive nothing; the descriptions come 400 ms
// (the invoice holder 1000 ms) after the user stops.
TEST_F(PagineClienti, DetailDescriptionsWaitForTheLastRow)
{
    plat::ScriptedMessages msg;
    TFrameClientiPagina1Edit1& f = dettaglio();
    f.resize(1100, 640);
    // The look-ups of the first row have to finish before the counter is read, or they would be
    // counted as part of the scrolling.
    ASSERT_TRUE(decodificato(f));
    const int prima = ContatoreDecodifiche();
    // Nineteen steps lead from C01 to C20. Each comes 20 ms after the last, far below the delay,
    // so the timers are started again before they can fire.
    for (int i = 0; i < 19; ++i) {
        lista.next();
        attendi(20);
    }
    // The counter is what proves it: empty labels alone could also hide queries whose result was
    // thrown away.
    EXPECT_EQ(ContatoreDecodifiche(), prima);
    EXPECT_TRUE(f.StaticConto->text().isEmpty());
    // Leaves out the timer of the invoice holder on purpose. It is slower than these, so its field
    // must still be empty when they have stopped.
    ASSERT_TRUE(testing_support::AttendiTimerFermi({&f.TimerNaturaGiuridica, &f.TimerConto, &f.TimerControPartita,
                                                    &f.TimerPagamento, &f.TimerNsBanca}));
    EXPECT_EQ(f.StaticConto->text(), QStringLiteral("Crediti Rossi"));
    EXPECT_EQ(f.StaticPagamento->text(), QStringLiteral("Rimessa diretta"));
    EXPECT_EQ(f.StaticNaturaGiuridica->text(), QStringLiteral("Società a r.l."));
    EXPECT_TRUE(f.MemoRagSocIntestatario->text().isEmpty());
    ASSERT_TRUE(decodificato(f));
    EXPECT_EQ(f.MemoRagSocIntestatario->text(), QStringLiteral("Cliente 01"));
    EXPECT_EQ(f.StaticZona->text(), QStringLiteral("Italia nord"));
    EXPECT_EQ(f.EditSpeseIncasso->text(), QStringLiteral("Spese RiBa"));
    EXPECT_EQ(f.StaticOpCreazione->text(), QStringLiteral("mario"));
    // The QR setting is not on in this test, so the panel is hidden and its timer does not run.
    EXPECT_FALSE(f.PanelQR->isVisibleTo(&f));
    EXPECT_FALSE(f.TimerQR.isActive());
    EXPECT_TRUE(msg.texts().isEmpty());
    testing_support::saveScreenshot(&f, QStringLiteral("TFrameClientiPagina1Edit1"));
}

TEST_F(PagineClienti, CopyThenPasteMakesAnEqualCustomer)
{
    plat::ScriptedMessages msg;
    // Gives C01 one value of each difficult kind: a decimal, a date, a text with a line break and
    // an amount. DATACREAZIONE and OP2 are filled to show that a copy does not take them over.
    inst.companyExec(QStringLiteral("UPDATE CLIENTI SET PERCSCONTO = 2.5, DATAULTIMOAGGIORNAMENTO = '2024-03-05', "
                                    "NOTE = 'riga 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'riga 2', SALDO = 1234.5, "
                                    "DATACREAZIONE = '2020-01-01', OP2 = 1 WHERE CODICE = 'C01'"));
    rileggi();
    TFrameClientiPagina1Edit1& f = dettaglio();
    f.Copiaclienteinritaglio1Click();
    // The clipboard text writes 2.5 with a decimal comma, and the paste has to read it back in
    // that form.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("<PERCSCONTO>2,5</PERCSCONTO>\r\n")))
        << QGuiApplication::clipboard()->text().mid(QGuiApplication::clipboard()->text().indexOf(QStringLiteral("<PERCS")), 200).toStdString();
    QString codice = QStringLiteral("NEW1");
    // codice is captured by reference, so the later change to NEW2 alters what the driver types.
    // Forms other than the input query are cancelled.
    plat::ModalDriver drv([&](plat::Form& form) {
        if (auto* q = dynamic_cast<TInputQueryForm*>(&form)) {
            q->EditValore->setText(codice);
            q->ButtonOk->click();
        } else {
            form.setModalResult(plat::mrCancel);  // the new-code dialog: no proposal
        }
    });
    f.Incollaclientedaritaglio1Click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // After the paste the list stands on the new customer and no longer on C01.
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("NEW1"));
    // Joins the columns into one text. COALESCE turns a NULL creation date into "null" and a NULL
    // OP2 into -1; without it a single NULL would make the whole text NULL.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT CAST(PERCSCONTO AS VARCHAR(20)) || '/' || DATAULTIMOAGGIORNAMENTO || "
                                                "'/' || COALESCE(DATACREAZIONE, 'null') || '/' || COALESCE(OP2, -1) || '/' || "
                                                "CAST(SALDO AS VARCHAR(20)) FROM CLIENTI WHERE CODICE = 'NEW1'")),
              QStringLiteral("2.50/2024-03-05/null/-1/1234.50"));
    // Equal in the pasted columns.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI A JOIN CLIENTI B ON B.CODICE = 'C01' WHERE "
                                                "A.CODICE = 'NEW1' AND A.NOTE = B.NOTE AND A.CONTO = B.CONTO AND A.ZONA = B.ZONA "
                                                "AND A.RAGSOC = B.RAGSOC AND A.PI = B.PI AND A.SPESEINCASSO = B.SPESEINCASSO")),
              QStringLiteral("1"));
    // A code in use writes nothing.
    msg.clear();
    // The driver still types NEW1, which exists since the first paste.
    f.Incollaclientedaritaglio1Click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il codice inserito è già in uso")});
    // A date that is not dd/MM/yyyy stops the paste.
    msg.clear();
    codice = QStringLiteral("NEW2");
    // Year first, while the paste expects the day first.
    QGuiApplication::clipboard()->setText(QStringLiteral("<RAGSOC>X</RAGSOC><DATALETTESIVA>2024-03-05</DATALETTESIVA>"));
    f.Incollaclientedaritaglio1Click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: data non valida nel campo DATALETTESIVA")});
    // The name before the bad date was valid; still no row is written, so the fields are not
    // stored one by one.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'NEW2'")), QStringLiteral("0"));
    msg.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("niente"));
    f.Incollaclientedaritaglio1Click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessuna informazione rilevata")});
}

TEST_F(PagineClienti, QrPanelDecodesAndShrinksWithTheFrame)
{
    plat::ScriptedMessages msg;
    // The setting has to be there before the frame is built, as the test reads the panel without
    // changing settings again.
    tabx(QStringLiteral("AbilitaQRCliFor"), QStringLiteral("1"));
    rileggi();
    QString foto;
    // Takes the place of the photo window and keeps the code it was asked for; foto is captured by
    // reference.
    RegistraApertura(Finestre::SceltaFoto, [&](TRichiestaApertura& r) { foto = r.Codice; });
    TFrameClientiPagina1Edit1& f = dettaglio();
    f.resize(1400, 640);
    f.show();
    testing_support::ProcessaEventi();
    f.DisponiQR();
    ASSERT_TRUE(testing_support::AttendiTimerFermi({&f.TimerQR}));
    // The picture is read from a property of the widget, so that the decoder gets the image itself
    // and not a screenshot.
    const QImage img = f.ImageQR->property("immagine").value<QImage>();
    ASSERT_FALSE(img.isNull());
    testing_support::TempFolder dir;
    const QString file = dir.path() + QStringLiteral("/qr.png");
    img.save(file);
    // Needs the program zbarimg on the machine. If it cannot start, waitForFinished returns false
    // and the test stops at the next line.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    // The code holds "CLI" and then the customer code; the photo button asks for the same text.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("CLIC01"));
    EXPECT_TRUE(f.ButtonVykPhoto->isVisibleTo(&f));
    f.ButtonVykPhoto->click();
    EXPECT_EQ(foto, QStringLiteral("CLIC01"));
    // An opening that throws has to be shown with its own text, and the click must return
    // normally.
    RegistraApertura(Finestre::SceltaFoto, [](TRichiestaApertura&) { throw std::runtime_error("Cartella foto mancante"); });
    f.ButtonVykPhoto->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Cartella foto mancante")});
    // The registration is not tied to the test, so it is removed before the next one runs.
    RegistraApertura(Finestre::SceltaFoto, {});
    const int largo = f.PanelQR->width();
    EXPECT_GE(largo, 48);
    // With enough room the side reaches from the top of the frame down to the end of the zone
    // label. QRect::bottom is the last row inside, hence the 1.
    EXPECT_EQ(largo, f.StaticZona->geometry().bottom() + 1);
    testing_support::saveScreenshot(&f, QStringLiteral("TFrameClientiPagina1Edit1QR"));
    // The width left beside the creator label, less a margin of 8. With a label ending at pixel
    // 299 in a frame of 400, this is 400 - 300 - 8 = 92.
    auto spazio = [&] { return f.width() - (f.StaticOpCreazione->geometry().right() + 1) - 8; };
    f.resize(400, 640);
    testing_support::ProcessaEventi();
    // The two ASSERTs prove that this size really gives the middle case, since the label's place
    // depends on fonts and style. Only then does the panel have to equal the free width.
    ASSERT_LT(spazio(), largo);
    ASSERT_GE(spazio(), 48);
    EXPECT_EQ(f.PanelQR->width(), spazio());
    // Less than 48 is free now; the panel stops shrinking there, even if it then covers other
    // parts.
    f.resize(150, 640);
    testing_support::ProcessaEventi();
    ASSERT_LT(spazio(), 48);
    EXPECT_EQ(f.PanelQR->width(), 48);
    EXPECT_EQ(f.PanelQR->height(), 48);
    // One row is left free between the panel and the button, as bottom is still a row of the
    // panel.
    EXPECT_EQ(f.ButtonVykPhoto->y(), f.PanelQR->geometry().bottom() + 2);
}

TEST_F(PagineClienti, SdiDialogHelpAndScreenshots)
{
    plat::ScriptedMessages msg;
    TInsSDIForm sdi;
    // Seven blanks pass: the rule counts characters and does not trim them.
    for (const char* t : {"ABC1234", "       "}) {
        sdi.ImpostaSDI(QString::fromLatin1(t));
        EXPECT_NO_THROW(sdi.VerificaSDI()) << t;
    }
    // One character too few and one too many.
    for (const char* t : {"ABC123", "ABC12345"}) {
        sdi.ImpostaSDI(QString::fromLatin1(t));
        EXPECT_THROW(sdi.VerificaSDI(), std::runtime_error) << t;
    }
    // The dialog still holds "ABC12345" from the loop, so OK turns the exception into a message.
    sdi.ButtonOkClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("I caratteri non sono 7")});
    sdi.ImpostaSDI(QStringLiteral("ABCDEFG"));
    testing_support::saveScreenshot(&sdi, QStringLiteral("TInsSDIForm"));
    THelpTagNoteTecCliForm help;
    EXPECT_EQ(help.caption(), QStringLiteral("Help tag note tecniche"));
    testing_support::saveScreenshot(&help, QStringLiteral("THelpTagNoteTecCliForm"));

    // The SDI button of the page: OK brings the code back.
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerEditazione();
    // The cast is not checked, so the driver fits only while the SDI dialog is the one form opened
    // here.
    plat::ModalDriver drv([](plat::Form& f) {
        auto& d = static_cast<TInsSDIForm&>(f);
        d.EditSDI->setText(QStringLiteral("XYZ1234"));
        d.ButtonOk->click();
    });
    p.ButtonSDIClick();
    EXPECT_EQ(p.EditSDI->text(), QStringLiteral("XYZ1234"));
    p.resize(1100, 640);
    testing_support::saveScreenshot(&p, QStringLiteral("TFrameClientiPagina1Edit2"));
}

namespace {

// The tables of the second page that other subsystems own, as the page reads them.
void tabellePagina2(TestInstallation& inst)
{
    inst.companyExec(QStringLiteral("CREATE TABLE CODIVA (CODICE INTEGER NOT NULL PRIMARY KEY, ALIQUOTA DECIMAL(15,2), "
                                    "DESCRIZIONERIDOTTA VARCHAR(40), DESCRIZIONEESTESA VARCHAR(255))"));
    inst.companyExec(QStringLiteral("CREATE TABLE TIPIIVA (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(64))"));
    inst.companyExec(QStringLiteral("CREATE TABLE PORTO (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(64))"));
    // Code 22 is taxed at 22 per cent and code 81 has rate 0; the check on the letter of intent
    // depends on this difference.
    inst.companyExec(QStringLiteral("INSERT INTO CODIVA VALUES (22, 22, 'IVA 22%', NULL)"));
    inst.companyExec(QStringLiteral("INSERT INTO CODIVA VALUES (81, 0, 'N.I. art.8', NULL)"));
    inst.companyExec(QStringLiteral("INSERT INTO PORTO VALUES ('F', 'Franco')"));
    inst.companyExec(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, CLASSIFICAZIONE1) VALUES ('A1', 'Rossi', NULL)"));
    // The classification AGGIUNTIVO sets A2 apart: with the additional agent enabled, A2 is no
    // longer offered in the ordinary agent list.
    inst.companyExec(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, CLASSIFICAZIONE1) VALUES ('A2', 'Verdi', 'AGGIUNTIVO')"));
    inst.companyExec(QStringLiteral("INSERT INTO CLASS1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES ('G', 'GDO', 'Grande distribuzione')"));
}

} // namespace

TEST_F(PagineClienti, Page2ChecksAndAssignments)
{
    // The tables and the setting have to exist before Inizializza, which fills the lists from
    // them.
    tabellePagina2(inst);
    tabx(QStringLiteral("AbilitaAgenteAggiuntivo"), QStringLiteral("1"));
    // Puts C01 in conflict on purpose: a letter number together with a taxed VAT code, plus an
    // agent and a classification that the lists will not offer.
    inst.companyExec(QStringLiteral("UPDATE CLIENTI SET AGENTE = 'A2', CLASSIFICAZIONE1 = 'SPARITA', CODIVAABITUALE = '22', "
                                    "NUMPROTLETTESIVA = '12' WHERE CODICE = 'C01'"));
    rileggi();
    plat::ScriptedMessages msg;
    // A local and not a fixture member, so it is destroyed before TearDown frees the data module
    // it points to.
    TFrameClientiPagina2Edit2 p;
    p.TabX = slot;
    p.DataModule = dm.get();
    p.SourceClienti = &sorgente;
    p.Inizializza();
    EXPECT_EQ(p.ButtonAgenteB2B->text(), QStringLiteral("Agente Aggiuntivo (B2B)"));
    p.SettaPerEditazione();
    EXPECT_EQ(p.ComboAgente->currentText(), QStringLiteral("A2 - (valore non presente in tabella)"));
    // "SPARITA" has 7 characters and is filled to 10, as the classification list is aligned; the
    // agent list above is not.
    EXPECT_EQ(p.ComboClassificazione1->currentText(), QStringLiteral("SPARITA    - (valore non presente in tabella)"));
    TAssegnazioni a;
    // A letter of intent with a taxed VAT code and no exemption code set.
    EXPECT_FALSE(p.Memorizza(a));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: è stato settato un Codice IVA abituale con un'aliquota "
                                                      "che non implica l'esenzione")});
    // With the exemption code set, Yes stores it in place of the typed one.
    tabx(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    rileggi();
    msg.clear();
    // Queued before the call, because the question is asked and answered inside Memorizza.
    msg.answer(plat::mrYes);
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_EQ(valore(a, QStringLiteral("CODIVAABITUALE")).toString(), QStringLiteral("81"));
    // Agent and classification were not touched, so the values outside the lists are stored again.
    EXPECT_EQ(valore(a, QStringLiteral("AGENTE")).toString(), QStringLiteral("A2"));
    EXPECT_EQ(valore(a, QStringLiteral("CLASSIFICAZIONE1")).toString(), QStringLiteral("SPARITA"));
    EXPECT_EQ(a.size(), 37u);
    EXPECT_EQ(a.back().first, QStringLiteral("AGENTEB2B"));
    // Rate 0 with a letter: no question.
    msg.clear();
    p.EditInfo2->setText(QStringLiteral("1,5"));
    p.EditPlafond->setText(QStringLiteral("1000"));
    // setText does not raise textEdited, so the signal is sent by hand to run the handler for
    // typed text. It turns the dot of "1000.5" into the comma the page uses.
    p.EditPlafond->textEdited(QStringLiteral("1000.5"));
    EXPECT_EQ(p.EditPlafond->text(), QStringLiteral("1000,5"));
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_TRUE(msg.texts().isEmpty());
    // Typed with a comma and stored with a dot; the row "1.5" further down shows that the input
    // itself refuses the dot.
    EXPECT_EQ(valore(a, QStringLiteral("INFO2")).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(valore(a, QStringLiteral("PLAFOND")).toString(), QStringLiteral("1000.5"));
    // Each row spoils one input and names the message it must give. "31/02/2024" has the right
    // form but is no day of the calendar; "99" is a number without a row in CODIVA and "X" is no
    // number, yet both get the same message.
    const struct {
        QLineEdit* edit;
        const char* testo;
        const char* messaggio;
    } rifiuti[] = {
        {p.EditNumProtLettEsIva, "12a", "Specificare un valore numerico valido per \"Num.Lett.\""},
        {p.EditDataLettEsIva, "31/02/2024", "Specificare una data valida per \"Data Lett.\""},
        {p.EditDataFineRegLettEsIva, "2024-01-01", "Specificare una data valida per \"Data fine es.\""},
        {p.EditInfo2, "1.5", "Specificare un valore numerico valido per \"Info 2\""},
        {p.EditCodIvaAbituale, "99", "Impostato per Codice iva abituale un valore inesistente"},
        {p.EditCodIvaAbituale, "X", "Impostato per Codice iva abituale un valore inesistente"},
    };
    for (const auto& r : rifiuti) {
        // The good value is put back after each case, so exactly one input is wrong at a time and
        // one message is expected.
        const QString prima = r.edit->text();
        r.edit->setText(QString::fromLatin1(r.testo));
        msg.clear();
        EXPECT_FALSE(p.Memorizza(a)) << r.testo;
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(r.messaggio)}) << r.testo;
        r.edit->setText(prima);
    }
    p.SettaPerInserimento();
    EXPECT_FALSE(p.CheckAllegatoIVA->isChecked());
    EXPECT_EQ(p.ComboAgente->currentIndex(), 0);
    p.resize(900, 640);
    testing_support::saveScreenshot(&p, QStringLiteral("TFrameClientiPagina2Edit2"));

    TFrameClientiPagina2Edit1 d;
    d.TabX = slot;
    d.DataModule = dm.get();
    d.SourceClienti.setDataSet(&lista);
    d.Inizializza();
    // Not in the filtered list: the code, marked.
    EXPECT_EQ(d.StaticAgente->text(), VoceValoreFuoriLista(QStringLiteral("A2")));
    EXPECT_TRUE(d.StaticClassificazione1->text().isEmpty());
    ASSERT_TRUE(testing_support::AttendiTimerFermi({&d.TimerCodIva}));
    // Memorizza only fills the list of assignments. The row in the database still has code 22,
    // although the edit page went on to 81.
    EXPECT_EQ(d.StaticCodIva->text(), QStringLiteral("IVA 22%"));
    d.resize(900, 640);
    testing_support::saveScreenshot(&d, QStringLiteral("TFrameClientiPagina2Edit1"));
}

// A page-layout script that fails is reported once; the page stays usable.
TEST_F(PagineClienti, FailingLayoutScriptIsReported)
{
    // Folder and file are written in a case of their own, which also tests that the script is
    // found without regard to it.
    QDir().mkpath((*slot)->CartellaProgramma + QStringLiteral("script"));
    QFile f((*slot)->CartellaProgramma + QStringLiteral("script/clientipagina1edit2.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is valid, the second has letters where a number belongs. The order matters:
    // EditPi has to be moved before the error comes.
    f.write("[OggettiStandard]\nEditPi(D0;L30;)\nEditCf(D0;Lxx;)\n");
    f.close();
    // The script runs while the page is being set up, so the catcher has to exist before pagina is
    // called.
    plat::ScriptedMessages msg;
    TFrameClientiPagina1Edit2& p = pagina();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Errore interno durante l'applicazione dello script FormaXF:\r")));
    // L30 of the first line was applied and is not undone by the failure of the second.
    EXPECT_EQ(p.EditPi->x(), 30);
}

namespace {

// The accounting service as the parties see it: a stand-in that normalises
// one code and answers the picker with another.
class ContabilitaProva : public TModuloContabile {
public:
    void CalcolaNRegistrazione(QString& numero, const QDate&) override { numero = QStringLiteral("1"); }
    bool DecodificaConto(QString& codice, QString& descrizione) override
    {
        descrizione.clear();
        // Knows one code only and rewrites it in the caller's variable; for others the code stays
        // as it came and the result is false.
        if (codice != QLatin1String("1.1.1")) return false;
        codice = QStringLiteral("01001000001");
        return true;
    }
    void RicercaSottoConto(QWidget*, const QString& inizio, QString& codice) override
    {
        *inizioVisto = inizio;
        codice = QStringLiteral("04001000001");
    }
    void CalcolaSaldo(const QString&, double& saldo, QString& segno) override { saldo = 0, segno.clear(); }
    bool EsisteConto(const QString&) override { return false; }
    bool ContoPersona(QWidget*, const QString&, const QString&, int, QString&) override { return false; }
    void RicercaCausale(const QString&, QString& codice) override { codice.clear(); }
    // Points to a string of the test, where RicercaSottoConto leaves the start text it was given.
    // It has to be set before that call, which writes through it unchecked.
    QString* inizioVisto = nullptr;
};

} // namespace

TEST_F(PagineClienti, AccountInputsGoThroughTheAccountingService)
{
    plat::ScriptedMessages msg;
    QString inizio;
    // Makes a new service each time it is called. The start text is therefore kept in a local of
    // the test, which outlives the service object.
    RegistraApriModuloContabile([&](TTabXForm**) {
        auto c = std::make_unique<ContabilitaProva>();
        c->inizioVisto = &inizio;
        return c;
    });
    TFrameClientiPagina1Edit2& p = pagina();
    p.SettaPerEditazione();
    p.EditConto->setText(QStringLiteral("1.1.1"));
    p.EditContoExit(p.EditConto);
    // The page takes over the code as the service rewrote it.
    EXPECT_EQ(p.EditConto->text(), QStringLiteral("01001000001"));
    p.EditConto->setText(QStringLiteral("9"));
    p.EditContoExit(p.EditConto);
    EXPECT_EQ(p.EditConto->text(), QStringLiteral("9"));   // not found: left as typed
    // What is already typed goes to the picker as its starting point, and the picked code replaces
    // it.
    p.EditControPartitaAbituale->setText(QStringLiteral("04"));
    p.ButtonControPartitaClick();
    EXPECT_EQ(inizio, QStringLiteral("04"));
    EXPECT_EQ(p.EditControPartitaAbituale->text(), QStringLiteral("04001000001"));
    // Removes the service, which gives the case of a missing accounting module and also drops the
    // reference to the local inizio.
    RegistraApriModuloContabile({});
    p.ButtonControPartitaClick();
    EXPECT_EQ(msg.texts(), QStringList{TestoContabilitaNonDisponibile()});
    // The input still holds "9". Its description comes from PCONTI and not from the service, so it
    // is looked up even with no service registered.
    ASSERT_TRUE(testing_support::AttendiTimerFermi({&p.TimerConto}));
    EXPECT_EQ(p.StaticConto->text(), QString());  // "9" is no account
    p.EditConto->setText(QStringLiteral("01001000001"));
    ASSERT_TRUE(testing_support::AttendiTimerFermi({&p.TimerConto}));
    EXPECT_EQ(p.StaticConto->text(), QStringLiteral("Crediti Rossi"));
}

namespace {

// Whether the edit shows its whole text in the width it has.
bool mostraIntero(const QLineEdit* e)
{
    // Builds the style option by hand because the one of QLineEdit is protected. A frameless edit
    // gets a line width of 0, or its contents would be measured too narrow.
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // The text has to fit into the contents area, without the edit's own margins and with 4 pixels
    // to spare.
    return e->fontMetrics().horizontalAdvance(e->text()) <= r.width() - 4;
}

} // namespace

TEST_F(PagineClienti, VatNumberAccountAndIbanShowWholeOnBothPages)
{
    // An Italian IBAN has 27 characters, which makes this the widest of the three texts.
    const QString iban = QStringLiteral("IT60X0542811101000000123456");
    inst.companyExec(QStringLiteral("UPDATE CLIENTI SET CODICEIBAN = '%1' WHERE CODICE = 'C01'").arg(iban));
    rileggi();
    lista.first();

    // The list page, as small as its layout lets it be.
    TFrameClientiPagina1Edit1& d = dettaglio();
    // The smallest size the layout allows is the hardest case; in a wider frame the fields could
    // only gain room.
    d.resize(d.minimumSizeHint());
    d.show();
    testing_support::ProcessaEventi();
    // Counts the fields found. Without it a renamed column would be skipped by the loop and the
    // test would pass with nothing measured.
    int visti = 0;
    for (plat::DBEdit* e : d.findChildren<plat::DBEdit*>()) {
        if (!QStringList{QStringLiteral("PI"), QStringLiteral("CONTO"), QStringLiteral("CODICEIBAN")}.contains(e->dataField()))
            continue;
        ++visti;
        // An empty edit would fit any width, so the text is checked first.
        EXPECT_FALSE(e->text().isEmpty()) << e->dataField().toStdString();
        EXPECT_TRUE(mostraIntero(e)) << e->dataField().toStdString() << " " << e->width();
    }
    EXPECT_EQ(visti, 3);

    // The edit page.
    plat::ScriptedMessages msg;
    TFrameClientiPagina1Edit2& p = pagina();
    // The three texts are set directly, so the widths are tested without loading a customer into
    // the page.
    p.EditPi->setText(QStringLiteral("00743110157"));
    p.EditConto->setText(QStringLiteral("01001000001"));
    p.EditCodIBAN->setText(iban);
    // Resized after the texts are in, and measured only once the page is shown and its layout has
    // run.
    p.resize(p.minimumSizeHint());
    p.show();
    testing_support::ProcessaEventi();
    for (QLineEdit* e : {p.EditPi, p.EditConto, p.EditCodIBAN})
        EXPECT_TRUE(mostraIntero(e)) << e->objectName().toStdString() << " " << e->width();
}
