// Notes from the pending orders of a customer or supplier.
#include "documents/transport_notes/editor/DDTForm.h"

namespace warf {

void TDDTForm::collegaOrdiniSospesi() {}

} // namespace warf
