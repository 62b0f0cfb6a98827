#pragma once
// The serial windows the document editors open through the registry of
// openers (documents/core/seriali/FinestreSeriali.h).

namespace warf {

// Fills the entries of the serial search, the serial creation of a
// document, the serial proposal of a transport note and the serial creation
// of a supplier order.
void RegistraFinestreSeriali();

} // namespace warf
