// Vehicles and their work, lots, cost deviations, attachments and production of a note.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaVeicoli() {}

} // namespace warf
