#pragma once
// The kit explosion of the customer-order row editor: when the article just
// entered on the current row has a bill of materials, the explosion dialog
// asks how the kit stands on the order, and the row core's explosion
// (documents/core/rows/RigheKit.h) rewrites the row and appends the
// components for the order's customer, date, agent and row VAT code.
// Nothing reaches the database until the rows are saved.

namespace warf {

class TFrameOrdCTestoEdit;

// Runs on the frame's current row. Ends silently, changing nothing, when
// kits are off for orders, the article is not a kit (or not of type "K"
// when only those count), it has no bill, or the dialog is cancelled; the
// dialog's discounts start empty. True when the rows were rewritten.
// Raises plat::DbError; the caller's handler keeps it from Qt.
bool CercaDistinta(TFrameOrdCTestoEdit& frame);

} // namespace warf
