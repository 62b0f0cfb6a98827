#pragma once
// The order editor's launch windows, filled into the registry of openers
// when the module loads: the kit launch (FinestreOrdC::LancioQ9) and the
// work units (FinestreOrdC::LancioTuvo), each shown modally on the order
// named in the request's Codice.
namespace warf {
void RegistraLavorazioniOrdine();
}
