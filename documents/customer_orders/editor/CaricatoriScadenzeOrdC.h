#pragma once
// The order editors' instalment loaders and window, from the instalment
// module.

namespace warf {

// Registers the opener FinestreOrdC::CaricaScadCliODocumento on the
// instalment data module's loader of customer orders (SCADCLIO, by date,
// number and line), and FinestreOrdC::ScadPag on the instalment window
// (kinds 2 and 3 of its record), each in place of any other.
void RegistraCaricatoriScadenzeOrdC();

} // namespace warf
