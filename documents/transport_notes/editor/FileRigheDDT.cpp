// The rows in and out of files and the generic copy and paste of rows.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaFileRighe() {}

} // namespace warf
