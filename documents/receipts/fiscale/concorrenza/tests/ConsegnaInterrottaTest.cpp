// A cashier's process killed right after the receipt's file reached the
// fiscal printer's folder: the next issue of the receipt warns that it is
// printed already.
//
// The killed process is this executable again, running only the case
// ConsegnaInterrotta.LavoroDiUnCassiere with the receipt in its
// environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <csignal>
#include <memory>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/tests/ProvaScontrino.h"
#include "framework/context/TabXForm.h"
#include "framework/util/FileIntero.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TestProcess.h"

namespace {

// The killed process and the test open the one archive file.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

QString env(const char* nome) { return qEnvironmentVariable(nome); }

// Issues the receipt as the cashier does, confirming the dialog, and dies
// once the file has its name in the receipts folder.
TEST(ConsegnaInterrotta, LavoroDiUnCassiere)
{
    const QString id = env("WARF_CONSEGNA_SCONTRINO");
    if (id.isEmpty()) GTEST_SKIP() << "the process ConsegnaInterrotta kills, started by its other case";
    plat::setProgramFolder(env("WARF_CONSEGNA_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
    warf::TTabXForm* slot = ctx.get();
    ctx->SetUserPerNum(env("WARF_CONSEGNA_UTENTE").toInt());
    ASSERT_TRUE(ctx->ConnettiDatabase0(env("WARF_CONSEGNA_ARCHIVIO")));
    warf::TCorrispForm f(nullptr, &slot);
    ASSERT_TRUE(f.Posiziona(id.toLongLong()));
    plat::ModalDriver conferma([](plat::Form& form) {
        if (auto* d = qobject_cast<warf::TConfermaScontrinoForm*>(&form)) d->ButtonOk->click();
        else form.setModalResult(plat::mrOk);
    });
    DopoNomeFinale() = [](const QString&) { std::raise(SIGKILL); };
    warf::ScontrinoRCH(f);
    ADD_FAILURE() << "not killed: " << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

class ConsegnaInterrottaTest : public testing_support::ProvaScontrino {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        ProvaScontrino::SetUp();
    }
};

TEST_F(ConsegnaInterrottaTest, AKillRightAfterTheHandOverLeavesTheReceiptPrinted)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    // What a context adds to an archive is there before the other process.
    su(id);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("WARF_CONSEGNA_SCONTRINO"), QString::number(id));
    e.insert(QStringLiteral("WARF_CONSEGNA_PROGRAMMI"), inst.programFolder());
    e.insert(QStringLiteral("WARF_CONSEGNA_UTENTE"), QString::number(utente));
    e.insert(QStringLiteral("WARF_CONSEGNA_ARCHIVIO"), inst.companyArchive());
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ConsegnaInterrotta.LavoroDiUnCassiere")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
    // Handed over, and recorded as printed before it went.
    ASSERT_EQ(fileIn(scontrini).size(), 1);
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("1"));

    warf::TCorrispForm& f = su(id);
    testiDialogo.clear();
    conDialoghi([&] { warf::ScontrinoRCH(f); });
    ASSERT_FALSE(testiDialogo.isEmpty());
    EXPECT_TRUE(testiDialogo.first().contains(QStringLiteral("GIA\u00B4 STAMPATO"))) << testiDialogo.first().toStdString();
}

} // namespace
