#pragma once
// The state a document editor shares with its frames: one object per
// editor window, handed by reference to the list, header and row frames.
#include <QString>

namespace warf {

// What the header part of the editor is doing.
enum class TModoTestata { Consultazione = 0, Nuovo = 1, Modifica = 2 };

struct TStatoEditor {
    TModoTestata ModoTestata = TModoTestata::Consultazione;
    // The in-memory rows hold changes not yet written.
    bool RigheModificate = false;
    // Rows may be appended to the in-memory rows only while this is set,
    // and deleted from them only while EliminazioneRigaInCorso is set
    // (both refusals are silent).
    bool CaricamentoRighe = false;
    bool EliminazioneRigaInCorso = false;
    // The rows are being opened (a tab click then does not open them again).
    bool AperturaTestoInCorso = false;
    // The window was made read-only by its caller.
    bool SolaLettura = false;
    // The ID of the document in work, as text.
    QString IdCorrente;
};

} // namespace warf
