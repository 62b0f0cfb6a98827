// The document barcode scan of the list page and the transfer of a scanned order into a new note.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaSerDoc() {}

} // namespace warf
