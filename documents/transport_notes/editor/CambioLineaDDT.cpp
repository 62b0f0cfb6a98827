// The list page's picking-list conversion and line change.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaCambioLinea() {}

} // namespace warf
