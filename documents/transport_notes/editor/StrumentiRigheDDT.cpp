// The price recalculation of the rows and the rows popup's tools.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaStrumentiRighe() {}

} // namespace warf
