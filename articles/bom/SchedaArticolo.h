#pragma once
// The article card: the article's code, description, picture and notes on
// top, its bill of materials side by side with its processing steps and
// their components below, printed through the report library from a print
// session of ST_SCHEDAART_T and ST_SCHEDAART_R.
#include <QString>

namespace warf {

class TDataModuleWarf;

// The card of the article with that ID: previewed, or its layout opened
// for editing. "Nessun articolo selezionato" when the ID is empty.
void StampaSchedaArticoloV2(TDataModuleWarf* dm, const QString& idArticolo, bool edita);

} // namespace warf
