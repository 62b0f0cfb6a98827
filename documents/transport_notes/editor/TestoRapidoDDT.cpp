// The quick rows page of a note and the barcode import into it.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaTestoRapido() {}

} // namespace warf
