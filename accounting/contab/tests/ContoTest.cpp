/*
 * Exercises the decoding of account codes, the sub-account picker, the causal search and the
 * balance of a customer on a freshly built company archive. The fixture Conti lays down the
 * accounting tables and six chart rows before it opens the data module; SaldoClienti adds two
 * customers and the movements behind their balances. Modal windows are worked by a callback
 * installed before the call that opens them, which fills the fields and ends the window so that
 * the call can return. Warnings are gathered by ScriptedMessages, so a test can also require that
 * none was shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "accounting/contab/ContoForm.h"
#include "accounting/contab/DMContabF.h"
#include "accounting/contab/RSottoContoForm.h"
#include "accounting/data/SchemaContabilita.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "parties/pages/ClientiInfo.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

class Conti : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaContabilita(s);
        inst.applyCompanySchema(s);
        const char* righe[][4] = {
            {"01", "ATTIVITA", "1", "PA"},
            {"01002", "CREDITI", "2", "PA"},
            {"01002000003", "Cliente d'esempio", "3", "PA"},
            {"01002000004", "Cliente secondo", "3", "PA"},
            {"04", "RICAVI", "1", "ER"},
            {"04001000001", "Merci c/vendite", "3", "ER"},
        };
        for (const auto& r : righe) {
            // A full code splits into 2, 3 and 6 digits: 01002000003 gives 01, 002 and 000003,
            // while 01 leaves the last two parts empty. The apostrophe becomes an acute accent
            // because it would end the SQL literal; the descriptions expected below carry the
            // accent too.
            const QString c = QString::fromLatin1(r[0]);
            inst.companyExec(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) "
                                            "VALUES ('%1', '%2', %3, '%4', '%5', '%6', '%7')")
                                 .arg(c, QString::fromLatin1(r[1]).replace(QLatin1Char('\''), QStringLiteral("´")),
                                      QString::fromLatin1(r[2]), c.left(2), c.mid(2, 3), c.mid(5), QString::fromLatin1(r[3])));
        }
        dm = std::make_unique<TDataModuleContabF>(inst.openContext(inst.addUser(QStringLiteral("mario"))));
    }
    // The module goes before inst, whose context it works on.
    void TearDown() override { dm.reset(); }

    TestInstallation inst;
    std::unique_ptr<TDataModuleContabF> dm;
};

} // namespace

TEST_F(Conti, DecodificaContoNormalisesEveryLevel)
{
    // The code is both input and output. Its parts are padded to 2, 3 and 6 digits, so 1.2.3
    // becomes 01002000003, and a level that is missing or not found is filled with asterisks. In
    // 4.7 the group 04 exists but the account 04007 does not, which gives 04*** and still true;
    // false is kept for a group that cannot be found at all.
    struct Caso {
        const char* testo;
        const char* codice;
        const char* descrizione;
        bool esito;
    } casi[] = {
        {"1.2.3", "01002000003", "Cliente d´esempio", true},
        {"01 002 3", "01002000003", "Cliente d´esempio", true},
        {"  1..2 3", "01002000003", "Cliente d´esempio", true},
        {"1", "01***", "", true},
        {"01.2", "01002******", "", true},
        {"1.2.9", "01002******", "", true},       // a missing sub-account of an existing account
        {"4.7", "04***", "", true},              // only the group exists
        {"0100200000399999", "01002000003", "Cliente d´esempio", true},  // digits beyond 11 ignored
        {"9", "**", "", false},
        {"", "**", "", false},
    };
    for (const Caso& c : casi) {
        // The description starts as "x", so the rows that expect an empty one also prove that the
        // call clears it.
        QString codice = QString::fromLatin1(c.testo), descrizione = QStringLiteral("x");
        EXPECT_EQ(dm->DecodificaConto(codice, descrizione), c.esito) << c.testo;
        EXPECT_EQ(codice, QString::fromLatin1(c.codice)) << c.testo;
        EXPECT_EQ(descrizione, QString::fromUtf8(c.descrizione)) << c.testo;
    }
}

TEST_F(Conti, NatureTextsBothWays)
{
    QString t, c;
    TDataModuleContabF::DecodificaNatConto(QStringLiteral("ER"), t);
    EXPECT_EQ(t, QStringLiteral("ER - Economico Ricavo"));
    TDataModuleContabF::CodificaNatConto(QStringLiteral("PP - Patrimoniale Passivo"), c);
    EXPECT_EQ(c, QStringLiteral("PP"));
    // t still holds the ER text here, so the empty result shows that an unknown code overwrites
    // it.
    TDataModuleContabF::DecodificaNatConto(QStringLiteral("XX"), t);
    EXPECT_TRUE(t.isEmpty());
}

// The picker lists sub-accounts only, filters by the typed parts, completes
// a typed code with Enter, and answers the row the user stands on.
TEST_F(Conti, PickerFiltersAndReturnsTheChosenSubAccount)
{
    plat::ScriptedMessages msg;
    QString scelto;
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& p = static_cast<TRSottoContoForm&>(f);
        // Three of the six chart rows have TIPO 3; the groups and the account must not be listed.
        EXPECT_EQ(p.QueryPConti.recordCount(), 3);
        EXPECT_EQ(p.CodiceSelezionato(), QStringLiteral("01002000004"));  // positioned on the start code
        EXPECT_EQ(p.StaticNatura->text(), QStringLiteral("PA - Patrimoniale Attivo"));
        p.EditCodice->setText(QStringLiteral("1.2.3"));
        // Enter is sent as a key event straight to the field, so the completion to 11 digits and
        // the filter run without a click on the button.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(p.EditCodice, &invio);
        EXPECT_EQ(p.EditCodice->text(), QStringLiteral("01002000003"));
        EXPECT_EQ(p.QueryPConti.recordCount(), 1);
        // The code is emptied first, so the single row found next is due to the description alone.
        p.EditCodice->clear();
        p.EditDescrizione->setText(QStringLiteral("Cliente d'esempio"));  // stored with the accent
        p.ButtonAttivaSelClick();
        EXPECT_EQ(p.QueryPConti.recordCount(), 1);
        // Dropping the filter brings back the three rows but keeps the cursor on the one just
        // found, not on the first row or the start code.
        p.ButtonAnnullaSelClick();
        EXPECT_EQ(p.QueryPConti.recordCount(), 3);
        EXPECT_EQ(p.CodiceSelezionato(), QStringLiteral("01002000003"));
        // Group 04 holds a single sub-account, so 04001000001 is the row the window returns and
        // the value checked after the call.
        p.EditMastro->setText(QStringLiteral("04"));
        p.ButtonAttivaSelClick();
        testing_support::saveScreenshot(&p, QStringLiteral("RSottoContoForm"));
        p.ButtonRitorna->click();
    });
    RicercaSottoConto(nullptr, dm.get(), QStringLiteral("01002000004"), scelto);
    EXPECT_EQ(scelto, QStringLiteral("04001000001"));
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST_F(Conti, PickerWithNothingListedRefusesToReturn)
{
    plat::ScriptedMessages msg;
    // A non-empty start value shows that leaving the window without a choice empties the answer.
    QString scelto = QStringLiteral("x");
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& p = static_cast<TRSottoContoForm&>(f);
        p.EditDescrizione->setText(QStringLiteral("nessuno"));
        p.ButtonAttivaSelClick();
        p.ButtonRitorna->click();
        // mrNone means that the window is still open after the refusal, so the callback has to
        // close it with the other button or the call would not return.
        EXPECT_EQ(p.modalResult(), plat::mrNone);
        p.ButtonChiudi->click();
    });
    RicercaSottoConto(nullptr, dm.get(), QString(), scelto);
    EXPECT_TRUE(scelto.isEmpty());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun sottoconto selezionato")});
}

TEST_F(Conti, CausalSearchIsPositionedAndTellsAMissingLibrary)
{
    QString richiesta;
    // The search function is a global that the test replaces and puts back by hand further down.
    // Use EXPECT rather than ASSERT in between: an ASSERT would leave the test early, with a stub
    // in place that refers to local variables already gone.
    auto prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("12");
        return true;
    };
    QString codice;
    dm->RicercaCausale(QStringLiteral("7"), codice);
    EXPECT_EQ(codice, QStringLiteral("12"));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>CAUSALI</NomeTabella>")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<CodiceProgetto>519</CodiceProgetto>")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<SituazioneForm>3</SituazioneForm>")));
    // The code passed by the caller travels in the request as the value to stand on.
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<ValoreCampo>7</ValoreCampo>"))) << richiesta.toStdString();
    // No search library in the test's program folder: the warning, no code.
    RicercaAzinelSostituibile() = [](const QString&, int, QString&) { return false; };
    plat::ScriptedMessages msg;
    // codice still holds 12 from the first search, so the empty result shows that a failed search
    // clears it.
    dm->RicercaCausale(QString(), codice);
    RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: file \"Azinel.dll\" mancante")});
}

namespace {

// Customers C1 (on the account 01002000003, D 100 and A 40 in the current
// year) and C2 (on 01002000004, no movements), with the in-house ledger.
class SaldoClienti : public Conti {
protected:
    void SetUp() override
    {
        // The base set-up creates PNOTA, PNOTAMOV and the accounts that the rows below refer to,
        // so it has to run first.
        Conti::SetUp();
        prova_clifor::PreparaArchivio(inst);
        for (const char* sql : {
                 "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'ModoContabScad', '1')",
                 "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'Mastro1Cli', '01002')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO) VALUES ('C1', 'Rossi', '01002000003')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO) VALUES ('C2', 'Bianchi', '01002000004')",
                 "INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, ESERCIZIO) VALUES (1, CURRENT_DATE, 'C')",
                 "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                 "VALUES (1, 1, '01002000003', 'D', 100)",
                 "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                 "VALUES (1, 2, '01002000003', 'A', 40)"})
            inst.companyExec(QString::fromLatin1(sql));
        // This context belongs to a second user and is separate from the one behind dm; it is
        // opened once the settings and customers are stored.
        slot = inst.openContext(inst.addUser(QStringLiteral("anna")));
        RegistraModuloContabile();
    }
    TTabXForm** slot = nullptr;
};

} // namespace

TEST_F(SaldoClienti, InformationPageShowsTheBalanceAndAnotherCustomerEmptiesIt)
{
    plat::Query lista;
    lista.setDatabase(&(*slot)->IBDatabase1);
    lista.setTransaction(&(*slot)->IBTransaction1);
    lista.setSql(QStringLiteral("SELECT * FROM CLIENTI ORDER BY CODICE"));
    // The context may already have its transaction running, so it is started only when it is not.
    if (!(*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.start();
    lista.open();
    {
        // The frame lives in an inner block so that it is destroyed before the list it shows is
        // closed.
        TFrameClientiInfoEdit1 f;
        f.TabX = slot;
        f.SourceClienti.setDataSet(&lista);
        f.Inizializza();
        plat::ScriptedMessages msg;
        f.ButtonSaldoContabile->click();
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
        // 100 in D less 40 in A leaves 60, shown with the smaller side, A.
        EXPECT_EQ(f.LabelSaldoContabile->text(), QStringLiteral("60,00 in A"));
        // Moving to C2 must empty the label at once, or the balance of C1 would stand beside
        // another customer. The next click then finds no movements and shows zero without a side.
        lista.next();
        EXPECT_EQ(lista.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("C2"));
        EXPECT_TRUE(f.LabelSaldoContabile->text().isEmpty());
        f.ButtonSaldoContabile->click();
        EXPECT_EQ(f.LabelSaldoContabile->text(), QStringLiteral("0,00"));
        // Detached while the frame is still whole, so that its destruction does not involve the
        // open list.
        f.SourceClienti.setDataSet(nullptr);
    }
    lista.close();
}

TEST_F(SaldoClienti, AccountWindowScreenshot)
{
    // Declared before the window, which holds a pointer to it, and so destroyed after it.
    TDataModuleContabF modulo(slot);
    TContoForm f(nullptr, &modulo, QStringLiteral("C1"), QStringLiteral("01002000003"), 0);
    f.show();
    // Pending events are handled first, so that the screenshot shows a window already laid out and
    // painted.
    testing_support::ProcessaEventi();
    testing_support::saveScreenshot(&f, QStringLiteral("TContoForm"));
    // The code 01002000003 is shown in two parts: the account 01002 in the combo and the remaining
    // six digits in the field.
    EXPECT_EQ(f.EditSottoConto->text(), QStringLiteral("000003"));
    EXPECT_EQ(f.ComboMastroConto->currentText(), QStringLiteral("01002 - CREDITI"));
}
