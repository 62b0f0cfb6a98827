#pragma once
// The demo's electronic receipts: the settings of the test environment of
// the receipt service (OPENAPI_INI "TEST" with the token of the local
// receipt service of testing/, the company's fiscal id), the company
// settings "OpenAPI_Ambiente" "TEST" and "OpenAPI_DirJson" (the folder
// "tmp/openapi" of the installation, created), each only where the company
// has none (the receipts' cash and card payment terms are the receipt
// demo's). The receipt channel stays the fiscal printer's unless the
// environment variable WARF_DEMO_TIPOSCONTRINI says "1" (electronic) or "0"
// when the demo is built: then "TipoScontrini" takes that value.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction, committed; plat::DbError when a statement fails.
void PreparaScontriniElettroniciDemo(plat::Database& ditta);

} // namespace warfdemo
