#pragma once
// What the rows pages of the editors with a delete padlock share: the
// delete of the current row or of every row (closed padlock: the cause
// asked, proposed from and stored back to the user's setting, and the rows
// written to the kind's deletion log and committed before anything else;
// open padlock: the plain confirmation), and the moves between the
// documents of the list from the rows page.
#include <QString>
#include <functional>

class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TDataModuleLert;
class TEditorDocumento;
struct TTabellaLogRighe;

struct TEliminazioneConStorico {
    QWidget* Genitore = nullptr;
    // The window's documents data module cell (the cause dialog reads the
    // user's last cause through it) and the module the log is written with.
    TDataModuleLert** SlotModulo = nullptr;
    TDataModuleLert* Modulo = nullptr;
    // The user's setting of the last cause ("OrdF_CauDelRighe").
    QString ChiaveCausale;
    const TTabellaLogRighe* Log = nullptr;
    QString IdDocumento;
    // After rows were logged (the deleted-rows counter).
    std::function<void()> DopoLog;
};

// Whether the current row (`tutte`: every row) may be deleted: with the
// padlock closed (`conStorico`) once the cause was chosen and the rows
// logged and committed; a log that fails shows "Fallita storicizzazione
// eliminazione riga:" and the engine's text and answers false, nothing of
// it kept. With the padlock open once the user confirmed ("Confermare
// eliminazione?", "Eliminare tutte le righe?"). A row being edited is
// posted first; nothing is deleted here.
bool ConfermaEliminazioneRighe(const TEliminazioneConStorico& e, plat::MemTable& righe, bool conStorico, bool tutte);

// The moves "|<", "<", ">", ">|" (`verso` 0..3) from the rows page: the rows
// are closed first; only when that went back to the list the list moves
// and `apriTesto` opens the rows of the document reached. When the list
// did not move to another document the same rows are opened again and the
// user told ("Questo è già il primo record", "Questo è il primo record",
// "Questo è l'ultimo record", "Questo è già l'ultimo record").
void MuoviDocumento(TEditorDocumento& editor, int verso, const std::function<void()>& apriTesto);

} // namespace warf
