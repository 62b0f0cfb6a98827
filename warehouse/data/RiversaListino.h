#pragma once
// The supplier price list of the price-list archive (LISTINO and its
// generator CONTATOREIDLISTINO), declared as data for archives that the
// module's installations create.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaListinoFornitori(Schema& schema);
// The columns the price-list window adds to a LISTINO of an older archive
// when it opens (DESCRIZIONE1); part of the whole declaration above.
void DichiaraColonneAggiunteListino(Schema& schema);

} // namespace warf
