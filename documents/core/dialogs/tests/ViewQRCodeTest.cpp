/*
 * Takes the QR code window through export, storing a path of the user's own, two failing exports
 * and the copy. The steps build on each other through the files on disk, the stored path and the
 * collected messages, so their order matters. The click handlers are called directly, without a
 * modal run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "documents/core/dialogs/ViewQRCode.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

TEST(QrViewer, ShowsTheSerialCodeAndExportsItPerUser)
{
    testing_support::TestInstallation inst;
    Schema schema;
    DichiaraSchemaParametri(schema);
    inst.applyCompanySchema(schema);
    const int mario = inst.addUser(QStringLiteral("mario"));
    const int lucia = inst.addUser(QStringLiteral("lucia"));
    TTabXForm** ctxMario = inst.openContext(mario);
    TTabXForm** ctxLucia = inst.openContext(lucia);
    testing_support::TempFolder dir;
    plat::ScriptedMessages msg;

    // Builds a fresh window at each call, so a path found by a later window comes from the stored
    // setting and not from the memory of an earlier one.
    auto finestra = [](TTabXForm* ctx) {
        auto f = std::make_unique<TViewQRCodeForm>();
        f->SettaTesto(QStringLiteral("A00042"));
        f->Contesto = ctx;
        f->NomeFileExp = QStringLiteral("qr_ordcli.bmp");
        f->ChiaveIniExp = QStringLiteral("ViewQRCodeIniExp_OrdC");
        return f;
    };
    auto f = finestra(*ctxMario);
    EXPECT_EQ(f->caption(), QStringLiteral("QR Code"));
    testing_support::saveScreenshot(f.get(), QStringLiteral("TViewQRCodeForm"));

    // Without a stored path the export goes to the program folder.
    const QString predefinito = inst.programFolder() + QStringLiteral("qr_ordcli.bmp");
    EXPECT_EQ(f->PercorsoExp(), predefinito);
    f->ButtonExpClick();
    // The steps below read this file, so the test stops here if it is absent.
    ASSERT_TRUE(QFile::exists(predefinito));
    EXPECT_TRUE(msg.contains(QStringLiteral("File \"%1\" salvato").arg(predefinito)));
    QImage salvata(predefinito);
    EXPECT_EQ(salvata.width(), f->Immagine().width());
    // The code is decoded only where zbarimg is installed; elsewhere this check is skipped and the
    // test goes on.
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), predefinito});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("A00042"));
    }

    // "Ini. Exp." stores the chosen file for this user only.
    const QString scelto = dir.file(QStringLiteral("mie/qr.bmp"));
    QDir().mkpath(dir.file(QStringLiteral("mie")));
    QString inizio;
    // Stands in for the file chooser: it records the path offered at the start and returns the
    // chosen one.
    f->ScegliFile = [&](const QString& da) { inizio = da; return scelto; };
    f->ButtonIniExpClick();
    EXPECT_EQ(inizio, predefinito);
    msg.clear();
    f = finestra(*ctxMario);
    f->ButtonExpClick();
    EXPECT_TRUE(QFile::exists(scelto));
    EXPECT_TRUE(msg.contains(QStringLiteral("File \"%1\" salvato").arg(scelto)));
    // Lucia's window uses the same key and still gets the default, so the path is kept by user.
    EXPECT_EQ(finestra(*ctxLucia)->PercorsoExp(), predefinito);

    // The folder of the stored path is gone: a warning, nothing written.
    QFile::remove(scelto);
    // The stored path stays while its folder goes, and the warning is expected to name the folder,
    // not the file.
    QDir(dir.file(QStringLiteral("mie"))).removeRecursively();
    msg.clear();
    f->ButtonExpClick();
    EXPECT_TRUE(msg.contains(QStringLiteral("Percorso file Ini. Exp. \"%1\" non trovato").arg(dir.file(QStringLiteral("mie")))))
        << msg.texts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(scelto));

    // A file that cannot be written is named, never reported as saved.
    const QString bloccata = dir.file(QStringLiteral("bloccata"));
    // The parent folder exists, so the missing-folder warning does not apply and the failure comes
    // from writing the file itself.
    QDir().mkpath(bloccata + QStringLiteral("/qr.bmp"));  // a folder stands where the file should go
    f->ScegliFile = [&](const QString&) { return bloccata + QStringLiteral("/qr.bmp"); };
    f->ButtonIniExpClick();
    msg.clear();
    f->ButtonExpClick();
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    EXPECT_TRUE(msg.shown()[0].text.contains(bloccata + QStringLiteral("/qr.bmp")));
    EXPECT_FALSE(msg.shown()[0].text.contains(QStringLiteral("salvato")));

    msg.clear();
    f->ButtonCopiaClick();
    EXPECT_TRUE(msg.contains(QStringLiteral("Copia effettuata")));
}
