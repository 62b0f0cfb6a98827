#pragma once
// The archive of the transport-note row tests with the note's row editor
// (TFrameDDTTestoEdit) shown on a note, on its own documents module
// (warehouse 1, opening 0) and editor state.
#include <QApplication>
#include <functional>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

class RigheNotaProva : public ArchivioNote {
protected:
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    // The rows of note `id` (a loading note with `carico`) opened for
    // editing in a frame of 1200 x 400; `prima` adjusts the context before
    // the documents module is made.
    warf::TFrameDDTTestoEdit& apri(bool carico, qint64 id, const std::function<void(warf::TTabXForm&)>& prima = {})
    {
        slot = contesto(utente);
        if (prima) prima(**slot);
        dm = std::make_unique<warf::TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        frame = std::make_unique<warf::TFrameDDTTestoEdit>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->Stato = &stato;
        frame->Inizializza();
        frame->CaricaTesto(QString::number(id));
        frame->AbilitaControlli(true);
        frame->resize(1200, 400);
        frame->show();
        if (finestraAttiva) frame->activateWindow();
        QApplication::processEvents();
        return *frame;
    }

    // The frame's window is made the active one when shown (for typing).
    bool finestraAttiva = false;
    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleLert> dm;
    std::unique_ptr<warf::TFrameDDTTestoEdit> frame;
    warf::TStatoEditor stato;
};

} // namespace testing_support
