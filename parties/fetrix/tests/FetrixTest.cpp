// The new party from a VAT number end to end: the customer dialog runs the
// stand-in helper program, which writes the row through an attachment of its
// own while the test's context holds the archive open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Before any attachment of this executable: the helper opens the archive
// the test holds.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

class NuovoDaPIEsecuzione : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        prova_clifor::PreparaArchivio(inst);
        utente = inst.addUser(QStringLiteral("mario"));
        // This row makes 0008 the next free code and supplies the number that counts as already
        // known in the forced run.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, PI) VALUES ('0007', 'Rossi S.p.A.', '01234567897')"));
        // The value holds blanks, quotes and a text that looks like a switch, to prove that it
        // reaches the helper as one single argument.
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                        "'ChiaveOpenAPI', 'chiave \"segreta\" -PIVA 1')"));
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        ASSERT_FALSE(bin.isEmpty()) << "WARF_BIN_DIR not set";
        const QString cartella = inst.programFolder() + QStringLiteral("Fetrix");
        ASSERT_TRUE(QDir().mkpath(cartella));
        // QFile::copy does not overwrite, so the target folder must not hold a helper yet.
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/fetrixprova/fetrix"), cartella + QStringLiteral("/fetrix")));
        registro = dir.file(QStringLiteral("argomenti.txt"));
        qputenv("FETRIXPROVA_REGISTRO", QFile::encodeName(registro));
        qputenv("FETRIXPROVA_ARCHIVIO", QFile::encodeName(inst.companyArchive()));
        // qputenv changes the whole process, so values set by another test would still be there
        // without these two calls.
        qunsetenv("FETRIXPROVA_PIVA");
        qunsetenv("FETRIXPROVA_ESITO");
        dm = std::make_unique<TDataModuleCliForF>(inst.openContext(utente));
    }
    // Also runs when SetUp stopped early, with dm still null. Otherwise it closes the context
    // while inst still exists.
    void TearDown() override { dm.reset(); }

    // The customer dialog with the VAT option: the number typed, OK pressed.
    QStringList prova(const QString& pi, bool forza, bool& viaPI, QString& codice, bool& aperto)
    {
        bool chiuso = false;
        const QStringList testi = prova_clifor::NuovoDaPI(*dm, pi, forza, viaPI, codice, chiuso);
        aperto = !chiuso;
        return testi;
    }
    QStringList argomenti()
    {
        // The file has one argument per line. A file that cannot be opened gives an empty list, so
        // the comparisons fail instead of reading nothing.
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }

    testing_support::TempFolder dir;
    TestInstallation inst;
    int utente = 0;
    QString registro;
    std::unique_ptr<TDataModuleCliForF> dm;
};

} // namespace

// The plain case: an unknown number is written under 0008, the code proposed to the helper, and
// the argument list is compared whole, in order.
TEST_F(NuovoDaPIEsecuzione, HelperWritesTheRowAndTheDialogClosesWithOk)
{
    bool viaPI = false, aperto = true;
    QString codice;
    EXPECT_TRUE(prova(QStringLiteral("11111111111"), false, viaPI, codice, aperto).isEmpty());
    EXPECT_FALSE(aperto);
    EXPECT_TRUE(viaPI);
    EXPECT_EQ(codice, QStringLiteral("0008"));
    EXPECT_EQ(argomenti(), (QStringList{"-UTENTE", QString::number(utente), "-DITTA", "DITTA", "-TIPOSOGGETTO", "C",
                                        "-PIVA", "11111111111", "-CODICESOGGETTO", "0008", "-APITOKEN",
                                        "chiave \"segreta\" -PIVA 1"}));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT PI FROM CLIENTI WHERE CODICE = '0008'")), QStringLiteral("11111111111"));
}

TEST_F(NuovoDaPIEsecuzione, ForcedRunOnAKnownNumberAlsoWrites)
{
    bool viaPI = false, aperto = true;
    QString codice;
    EXPECT_TRUE(prova(QStringLiteral("01234567897"), true, viaPI, codice, aperto).isEmpty());
    EXPECT_FALSE(aperto);
    EXPECT_TRUE(viaPI);
    // Two rows are the seeded 0007 and the one the helper has just added.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE PI = '01234567897'")), QStringLiteral("2"));
}

// In the "altra" round the helper is told to use 22222222222 though 11111111111 was asked for; in
// the "nulla" round it is told to write nothing. Both must end in the same message.
TEST_F(NuovoDaPIEsecuzione, RowWithAnotherNumberOrNoRowIsAnAnomalyAndTheDialogStays)
{
    const QString anomalia = QStringLiteral(
        "Anomalia su NUOVO DA PARTITA IVA. Si prega di controllare se tutte le operazioni svolte sono corrette");
    for (const char* esito : {"altra", "nulla"}) {
        SCOPED_TRACE(esito);
        // Removes what the previous round wrote, so both rounds start from customer 0007 alone.
        inst.companyExec(QStringLiteral("DELETE FROM CLIENTI WHERE CODICE <> '0007'"));
        // Wrapped in QByteArray because comparing two const char* would compare addresses, not
        // texts.
        if (QByteArray(esito) == "altra") {
            qputenv("FETRIXPROVA_PIVA", "22222222222");
            qunsetenv("FETRIXPROVA_ESITO");
        } else {
            qunsetenv("FETRIXPROVA_PIVA");
            qputenv("FETRIXPROVA_ESITO", "nulla");
        }
        // The three results start with the opposite of what is expected, so a call that left them
        // untouched would fail.
        bool viaPI = true, aperto = false;
        QString codice = QStringLiteral("x");
        EXPECT_EQ(prova(QStringLiteral("11111111111"), false, viaPI, codice, aperto), QStringList{anomalia});
        EXPECT_TRUE(aperto);
        EXPECT_FALSE(viaPI);
        EXPECT_TRUE(codice.isEmpty());
        // Index 7 is the value after -PIVA, the fourth switch. value() gives an empty text when
        // the list is shorter.
        EXPECT_EQ(argomenti().value(7), QStringLiteral("11111111111"));
    }
}
