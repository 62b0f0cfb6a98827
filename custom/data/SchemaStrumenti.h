#pragma once
// The tables of the customer group's tools, declared as data: the billing
// codes of suspended stores (PS_CLIENTICODICI). The tools also write the
// portal agents' destinations (P_DEST, declared with the portal's tables).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaStrumenti(Schema& schema);

// Registers the upkeep that brings an archive's tables of the tools in
// line when a tool first opens it (once per archive in the process).
void RegistraManutenzioneStrumenti();

} // namespace warf
