#pragma once
// The rows of invoices as the row core sees them: the column table of both
// kinds (sales RIGHE, purchase RIGHEFATTURECAR) in the order the rows
// editor reads and writes them, with the grid titles and the columns the
// grid does not show, and the row core's settings of a kind.
#include "documents/core/rows/RigheDocumento.h"

namespace warf {

class TDataModuleLert;

// Every column of invoice rows, with its inclusion flags: the supplier's
// article code and the incoming-note link only on purchase invoices, the
// outgoing-note link only on sales invoices.
const TColonneRighe& TabellaColonneRigheFatture();
TColonneRighe ColonneRigheFatture(bool acquisto);

// The rows of a kind: headers FATTURE or FATTURECAR, rows RIGHE or
// RIGHEFATTURECAR linked by CODICEFATTURA, quantity QUANTITA; shown
// VAT-inclusive (`ivati`) at each row's rate, a code without a rate
// counting as 10 %; no header total written by the save (the store steps
// compute the header's totals) and the document total read from the
// header; the statement files "FattureTesto_Memorizza_1.sql" (deletion)
// and "FattureTesto_Memorizza_2.sql" (insert) in `cartellaProgramma`. The
// row amount is the documents module's rule of the kind (quantity times
// price when the module is null).
TImpostazioniRighe ImpostazioniRigheFatture(bool acquisto, bool ivati, const QString& cartellaProgramma,
                                            TDataModuleLert* modulo);

} // namespace warf
