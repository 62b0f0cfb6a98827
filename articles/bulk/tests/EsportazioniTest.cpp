// The five exports: the module the host loads holds them, and each opens
// its window for the host with its caption and its registry handle.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "articles/bulk/tests/ArchivioMassivi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"

// Checks the five window openers in two ways: as symbols found in the built module, when there is
// one, and as functions linked into the test and called directly. The calls share one test archive
// and one message collector. For each of them a window-log row is created first and its id handed
// to the export, then the window is looked up by object name, its caption compared and the stored
// handle read back. The window is closed before the next case starts.
extern "C" int32_t ShowOperazioniMassiveFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowDuplicaArtFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowBloccoArticoliFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowManutMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowElabCateneFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(EsportazioniMassive, EachExportOpensItsWindowAndWritesItsHandle)
{
    plat::setLibraryFormats();
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    struct Caso {
        const char* nome;
        int32_t (*apri)(int32_t, int32_t);
        const char* finestra;
        QString titolo;
    };
    const QString utente = QStringLiteral(" - Utente: mario - Ditta: DITTA");
    const std::vector<Caso> casi = {
        {"ShowOperazioniMassiveFormX", ShowOperazioniMassiveFormX, "TOperazioniMassiveForm",
         QStringLiteral("Operazioni massive") + utente + QStringLiteral(" - Magazzino: 1 (Sede)")},
        {"ShowDuplicaArtFormX", ShowDuplicaArtFormX, "TDuplicaArtForm", QStringLiteral("Duplicazione automatica articoli") + utente},
        {"ShowBloccoArticoliFormX", ShowBloccoArticoliFormX, "TBloccoArticoliForm", QStringLiteral("Blocca articoli") + utente},
        {"ShowManutMagFormX", ShowManutMagFormX, "TManutMagForm", QStringLiteral("Manutenzione magazzino") + utente},
        {"ShowElabCateneFormX", ShowElabCateneFormX, "TElabCateneForm", QStringLiteral("Valorizzazione catene ") + utente},
    };
    // Without WARF_BIN_DIR, or without the library in that folder, only the symbol check is
    // skipped; the linked functions are still tested.
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        // RTLD_NOW resolves the undefined symbols while loading, so an unresolved one gives a null
        // handle here and dlerror tells which.
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        for (const Caso& c : casi) EXPECT_NE(dlsym(lib, c.nome), nullptr) << c.nome;
    }
    testing_support::ArchivioMassivi a;
    testing_support::CartellaProgrammi cartella(a.inst.programFolder());
    plat::ScriptedMessages messaggi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int id = a.inst.addWindowLog(a.utente, QString::fromLatin1(c.nome));
        EXPECT_EQ(c.apri(a.utente, id), 0);
        QWidget* w = nullptr;
        // Visibility is part of the match, because a closed window that still exists stays in this
        // list.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(c.finestra) && t->isVisible()) w = t;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titolo);
        // COALESCE makes a handle left NULL read as 0, so it fails just like a stored 0.
        EXPECT_NE(a.inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)),
                  QStringLiteral("0"));
        w->close();
        QApplication::processEvents();
    }
    // The collector spans the whole loop, so a message from any of the five openings fails here.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('\n').toStdString();
}

} // namespace
