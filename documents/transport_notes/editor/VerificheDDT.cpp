// The verification frames' own part: the note's lock let go and taken back
// around a write through the calls the editor hands them.
#include "documents/transport_notes/editor/VerificheDDT.h"

#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

void TFrameVerificaDDT::RilasciaNota()
{
    if (RilasciaDDT) RilasciaDDT();
}

bool TFrameVerificaDDT::RibloccaNota()
{
    if (!LockDDT || LockDDT()) return true;
    // Another user took the note while it was free for the write: what
    // this check holds stays on screen, nothing more is written.
    if (!SolaLettura)
        Avviso(QStringLiteral("Il documento è stato preso in carico da un altro utente: la verifica prosegue in sola "
                              "lettura e non salva più nulla"));
    SolaLettura = true;
    return false;
}

bool TFrameVerificaDDT::Scrivibile()
{
    if (!SolaLettura) return true;
    Avviso(QStringLiteral("Testo in sola lettura"));
    return false;
}

} // namespace warf
