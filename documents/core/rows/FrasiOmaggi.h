#pragma once
// The gift phrases after the gift rows of a document's rows (price 0,01):
// the phrase of the customer's language ("<DESCRIZIONE2 NEI DOC=SI>" in its
// technical notes chooses the English one) and the "NON" phrase, each for
// the article classes its setting lists, asked once ("Riporto le frasi per
// gli omaggi?") and put in before the row that follows each gift row
// lacking them. Nothing unless "AbilitaRiportoFrasiOmaggi" is "1". One rule
// for every editor's rows. Raises plat::DbError.
#include <QString>

#include "documents/core/rows/StrumentiRiga.h"

namespace warf {

void RiportaFrasiOmaggi(const TScritturaRighe& s, const QString& cliente);

} // namespace warf
