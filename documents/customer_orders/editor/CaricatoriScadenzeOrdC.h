#pragma once
// The order editors' instalment loaders, from the instalment data module.

namespace warf {

// Registers the opener FinestreOrdC::CaricaScadCliODocumento on the
// instalment data module's loader of customer orders (SCADCLIO, by date,
// number and line), in place of any other.
void RegistraCaricatoriScadenzeOrdC();

} // namespace warf
