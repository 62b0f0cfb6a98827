/*
 * Asks for a free text and has it written as description rows next to the current one; a cancelled
 * dialog writes no text.
 */
#include "documents/core/rows/TestoLiberoRighe.h"

#include <QPlainTextEdit>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/ui/register/Registro.h"

namespace warf {

bool TestoLiberoRighe(const TScritturaRighe& s)
{
    if (!s.Righe) return false;
    plat::MemTable& t = s.Righe->TableTesto;
    // A new row nothing was typed in does not count as a row.
    ChiudiRigaInCorso(t);
    TTestoLiberoForm d(s.Genitore);
    if (t.isEmpty()) {
        // Index 1 is passed to RiportaTesto as true below; with no rows there is nothing to insert
        // above, so the choice is fixed.
        d.RadioRiportaTesto->SetItemIndex(1);
        d.RadioRiportaTesto->setEnabled(false);
    }
    if (d.showModal() != plat::mrOk) return false;
    RiportaTesto(s, d.MemoTesto->toPlainText(), d.RadioRiportaTesto->ItemIndex() == 1, d.RadioTipoRiporto->ItemIndex() == 1);
    return true;
}

} // namespace warf
