#pragma once
// The archive of the editor tests with editor windows of either kind on
// the test user's context, the processing library's stand-in in the
// program folder, and scripted messages.
#include <QFile>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

class FinestraNoteProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1"));
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        finestre.clear();
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The stand-in that records each call, held loaded by the test.
    void elaborazione()
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    }
    QStringList chiamate()
    {
        const QString s = QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")());
        return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void guasto(const char* funzione, const char* testo)
    {
        libreria.function<void (*)(const char*, const char*)>("VelmoElabProvaGuasto")(funzione, testo);
    }
    // A window of the kind; its warehouse is 1, opening 0.
    warf::TDDTForm& finestra(bool carico = false)
    {
        finestre.push_back(std::make_unique<warf::TDDTForm>(nullptr, carico, contesto(utente)));
        warf::TDDTForm& f = *finestre.back();
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        return f;
    }
    // The window stood on the note, as the list page's commands find it.
    warf::TDDTForm& su(qint64 id, bool carico = false)
    {
        warf::TDDTForm& f = finestra(carico);
        EXPECT_TRUE(f.Posiziona(id));
        f.IdDDTCorrente = QString::number(id);
        return f;
    }
    QString t(const QString& s) { return val(s); }
    QString u() const { return QString::number(utente); }

    plat::ScriptedMessages messaggi;
    plat::SiblingLibrary libreria;
    std::vector<std::unique_ptr<warf::TDDTForm>> finestre;
};

} // namespace testing_support
