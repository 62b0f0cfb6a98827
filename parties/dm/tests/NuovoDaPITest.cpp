/*
 * Exercises the customer dialog's step that starts from a VAT number, up to the point where the
 * helper program would be launched; none of these tests runs it, because its folder or file is
 * absent. Most go through `prova`, which types the number, presses OK and cancels if the dialog
 * stayed open. The others check the argument list built for the helper and the dialog that stores
 * the service key.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/ui/register/Registro.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// The module is kept in `dm` and created at the first `prova`, so settings can be written before
// it opens. It has to be released before the installation, which TearDown does.
class NuovoDaPI : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        utente = inst.addUser(QStringLiteral("mario"));
        // The customer that the duplicate check has to find by this VAT number.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, PI) VALUES ('0007', 'Rossi S.p.A.', '01234567897')"));
    }
    void TearDown() override { dm.reset(); }
    // Stores the service key as a setting; without this row OK stops with the message about the
    // missing key.
    void chiave()
    {
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                        "'ChiaveOpenAPI', 'segreta')"));
    }
    // Runs the customer dialog with the VAT option: the VAT number typed,
    // OK pressed; answers the messages shown and whether it closed with OK.
    QStringList prova(const QString& pi, bool forza, bool& chiuso)
    {
        // Later calls in the same test reuse the module; a test that changes the settings in
        // between resets `dm` first.
        if (!dm) dm = std::make_unique<TDataModuleCliForF>(inst.openContext(utente));
        bool viaPI = false;
        QString codice;
        return prova_clifor::NuovoDaPI(*dm, pi, forza, viaPI, codice, chiuso);
    }

    TestInstallation inst;
    int utente = 0;
    std::unique_ptr<TDataModuleCliForF> dm;
};

} // namespace

TEST_F(NuovoDaPI, ChecksRefuseBeforeAnythingStarts)
{
    struct Caso {
        const char* pi;
        bool forza;
        bool conChiave;
        QString atteso;
    };
    const QString cartella = inst.programFolder() + QStringLiteral("Fetrix");
    // Each row gets past the checks that stopped the ones before it. "0123456789" has 10 digits
    // and fails on length; "0123456789A" has 11 characters and fails on the letter. "01234567897"
    // belongs to customer 0007 and is refused, but with `forza` set it goes on to the missing
    // folder. "11111111111" belongs to nobody, so only the absent key stops it.
    const Caso casi[] = {
        {"0123456789", false, true, QStringLiteral("La partita IVA deve essere di 11 cifre")},
        {"0123456789A", false, true, QStringLiteral("La partita IVA deve contenere solo cifre")},
        {"", false, true, QStringLiteral("Nessuna partita IVA specificata")},
        {"01234567897", false, true,
         QStringLiteral("Esiste il cliente codice 0007, Rag. Soc. \"Rossi S.p.A.\" già inserito con questa partita IVA")},
        {"01234567897", true, true, QStringLiteral("Directory \"") + cartella + QStringLiteral("\" non trovata")},
        {"11111111111", false, false,
         QStringLiteral("Impossibile procedere con NUOVO DA PARTITA IVA, manca chiave OPEN API, contattare il supporto "
                        "tecnico")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pi);
        // Clears the key of the previous case, so that the last one really runs without it.
        inst.companyExec(QStringLiteral("DELETE FROM TABX"));
        if (c.conChiave) chiave();
        dm.reset();
        bool chiuso = true;
        // Comparing the whole list also proves that the first failed check ends the step: a second
        // message would fail the test.
        EXPECT_EQ(prova(QString::fromLatin1(c.pi), c.forza, chiuso), QStringList{c.atteso});
        EXPECT_FALSE(chiuso);
    }
}

TEST_F(NuovoDaPI, MissingHelperProgramIsNamed)
{
    chiave();
    const QString cartella = inst.programFolder() + QStringLiteral("Fetrix");
    // The folder exists but stays empty, which moves the refusal on from the directory to the
    // file.
    ASSERT_TRUE(QDir().mkpath(cartella));
    bool chiuso = true;
    EXPECT_EQ(prova(QStringLiteral("11111111111"), false, chiuso),
              QStringList{QStringLiteral("File \"") + cartella + QStringLiteral("/fetrix\" non trovato")});
    EXPECT_FALSE(chiuso);
}

TEST_F(NuovoDaPI, HelperArgumentsAreTwelveSeparateValuesInOrder)
{
    TFetrixFacade f;
    f.Utente = 7;
    // A company name with quotes, blanks and something that looks like an option. It has to remain
    // one element of the list; joined into a single command line it could be split and read as a
    // second -APITOKEN.
    f.Ditta = QStringLiteral("Bar \"Da Gino\" -APITOKEN x");
    f.TipoSoggetto = QLatin1Char('C');
    f.PIva = QStringLiteral("11111111111");
    f.CodiceSoggetto = QStringLiteral("0042");
    f.ApiToken = QStringLiteral("k");
    QStringList a;
    f.RigaComando(a);
    // Six names, each followed by its value, the user number turned into text.
    EXPECT_EQ(a, (QStringList{"-UTENTE", "7", "-DITTA", "Bar \"Da Gino\" -APITOKEN x", "-TIPOSOGGETTO", "C", "-PIVA",
                              "11111111111", "-CODICESOGGETTO", "0042", "-APITOKEN", "k"}));
}

// No key is stored at the start: looking up a VAT number in the archive needs none, only the step
// that calls the helper does.
TEST_F(NuovoDaPI, VerifyButtonWorksWithoutAKeyAndTheKeyIsStoredMasked)
{
    dm = std::make_unique<TDataModuleCliForF>(inst.openContext(utente));
    plat::ScriptedMessages msg;
    TNuovoCliForForm d(dm.get(), QLatin1Char('C'));
    // The dialog is built directly here, not through NuovoClienteConPI, so the test shows the VAT
    // option itself.
    d.CheckNuovoDaPI->setVisible(true);
    // Qt reports a child as visible only when its window is shown, so the group check below
    // depends on this call.
    d.show();
    d.CheckNuovoDaPI->setChecked(true);
    EXPECT_TRUE(d.GroupNuovoDaPI->isVisible());
    d.EditPI->setText(QStringLiteral("22222222222"));
    d.ButtonVerificaPI->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Partita IVA non presente in anagrafica")});
    testing_support::saveScreenshot(&d, QStringLiteral("TNuovoCliForForm"));

    // Has to be in place before ButtonParametri is pressed, since that click opens the key dialog
    // modally. The cast relies on this being the next modal form.
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& p = static_cast<TNuovoDaPIParamForm&>(f);
        EXPECT_EQ(p.EditChiaveOpenAPI->echoMode(), QLineEdit::Password);
        p.EditChiaveOpenAPI->setText(QStringLiteral("nuova'chiave"));
        testing_support::saveScreenshot(&p, QStringLiteral("TNuovoDaPIParamForm"));
        p.ButtonOk->click();
    });
    d.ButtonParametri->click();
    // The key had no row yet, so it was inserted and its apostrophe became an acute accent, as
    // with other settings.
    EXPECT_EQ(dm->ValoreTabX(QStringLiteral("ChiaveOpenAPI")), QStringLiteral("nuova´chiave"));
    // The help text needs at least two lines separated by CR LF, and the second has to mention the
    // payment.
    EXPECT_TRUE(TNuovoCliForForm::TestoAiuto().split(QStringLiteral("\r\n")).at(1).contains(QStringLiteral("pagamento")));
}
