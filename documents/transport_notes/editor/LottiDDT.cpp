// Lot links, cost deviations and code 3 regularisation of an incoming note.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaLotti() {}

} // namespace warf
