#pragma once
// The check the exports of the warehouse tool windows share: the module the
// host loads exports each function, and each one, called as the host calls
// it from the installation's program folder, opens its window visible with
// its caption, writes the window's handle in the window log and shows no
// message on the way.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/TestInstallation.h"

namespace testing_support {

struct FinestraEsportata {
    const char* funzione;                  // the exported name
    int32_t (*esporta)(int32_t, int32_t);  // the function itself, linked in
    const char* finestra;                  // object name of the window it opens
    QString titolo;                        // its caption
};

inline void VerificaFinestreEsportate(TestInstallation& inst, int utente, const std::vector<FinestraEsportata>& casi)
{
    CartellaProgrammi cartella(inst.programFolder());
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        for (const FinestraEsportata& c : casi) EXPECT_NE(dlsym(lib, c.funzione), nullptr) << c.funzione;
    }
    for (const FinestraEsportata& c : casi) {
        SCOPED_TRACE(c.funzione);
        QStringList messaggi;
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                    messaggi << m->text();
                    m->close();
                }
        });
        guardia.start(50);
        const int id = inst.addWindowLog(utente, QString::fromLatin1(c.funzione));
        EXPECT_EQ(c.esporta(utente, id), 0);
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(c.finestra) && t->isVisible()) w = t;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titolo);
        EXPECT_NE(inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1")
                                      .arg(id)),
                  QStringLiteral("0"));
        EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QStringLiteral(" | ")).toStdString();
        w->close();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
}

} // namespace testing_support
