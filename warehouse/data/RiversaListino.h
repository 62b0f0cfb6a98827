#pragma once
// The supplier price list of the price-list archive (LISTINO and its
// generator CONTATOREIDLISTINO), declared as data for archives that the
// module's installations create.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaListinoFornitori(Schema& schema);
// What a LISTINO of an older archive is given (DESCRIZIONE1 and the
// indexes of the look-ups by the supplier's codes); part of the whole
// declaration above.
void DichiaraAggiunteListino(Schema& schema);
// Gives the connected price-list archive's LISTINO those additions, once a
// process for each archive; an archive without LISTINO, or one that refuses
// the change, is left as it is (and tried again on the next call).
void AggiornaArchivioListino(plat::Database& db);

} // namespace warf
