#pragma once
// The row-file import of the quick-rows page of a supplier order: the
// supplier's file (or a workbook under KELV2012) written straight into the
// order's stored rows through the quick-rows pipeline, in one transaction
// with the order's taxable total, the order lock dropped meanwhile and
// taken again after. Either every row of the file that could be imported
// is stored, or none.
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"

namespace warf {

class TFrameOrdFTestoRapido;

// The import on the quick-rows page `pagina` of the editor; true when rows
// were stored. `scegli` answers in place of the open dialog (tests).
bool ImportaTestoRapidoOrdF(TOrdFForm& editor, TFrameOrdFTestoRapido& pagina, const TSceltaFileRighe& scegli = {});

} // namespace warf
