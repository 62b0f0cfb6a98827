#pragma once
// The archive of the note editor's tests (editor, rows commands) with
// editor windows of either kind on the test user's context, the processing
// library's stand-in in the program folder, and scripted messages.
#include <QFile>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "platform/data/MemTable.h"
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
        finestra_.reset();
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
    // A window of the kind for the user `chi` (the first user when 0); its
    // warehouse is 1, opening 0.
    warf::TDDTForm& finestra(bool carico = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<warf::TDDTForm>(nullptr, carico, contesto(chi ? chi : utente)));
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
    // The window on the note's rows page, no new row pending; the window
    // before goes first (it holds the note's lock until then).
    warf::TDDTForm& apri(qint64 id, bool carico = false)
    {
        finestra_.reset();
        finestra_ = std::make_unique<warf::TDDTForm>(nullptr, carico, contesto(utente));
        EXPECT_TRUE(finestra_->Posiziona(id));
        finestra_->VaiAlTesto();
        EXPECT_EQ(finestra_->NoteBook->currentIndex(), warf::TEditorDocumento::PaginaTesto);
        plat::MemTable& r = righe();
        if (r.state() == plat::Dataset::Insert) r.cancel();
        return *finestra_;
    }
    plat::MemTable& righe() { return finestra_->FrameDDTTestoEdit1->TableTesto(); }
    // One column of every row in the table, joined by "|".
    QString colonna(const char* nome)
    {
        plat::MemTable& r = righe();
        QStringList v;
        const int i = r.fieldIndex(QString::fromLatin1(nome));
        for (int n = 0; n < r.recordCount(); ++n) v << r.rowValue(n, i).toString();
        return v.join(QLatin1Char('|'));
    }
    QString t(const QString& s) { return val(s); }
    QString u() const { return QString::number(utente); }

    plat::ScriptedMessages messaggi;
    plat::SiblingLibrary libreria;
    std::vector<std::unique_ptr<warf::TDDTForm>> finestre;
    std::unique_ptr<warf::TDDTForm> finestra_;   // the one apri opened
};

} // namespace testing_support
