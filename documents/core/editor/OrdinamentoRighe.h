#pragma once
// The sort of a document's rows ("Ordina righe"): the kind of sort chosen
// in "Tipo ordinamento", pending changes stored first, the rows reloaded
// sorted and numbered again, and the new order stored at once, the lock
// taken again after. The read-only and empty-rows checks stay the caller's.
#include <QString>
#include <functional>

namespace warf {

class TEditorDocumento;
class TRigheEditor;

// `caricaOrdinato` reloads the document's rows sorted by the kind
// (raising plat::DbError or std::exception on failure); `correlazioniRimosse`
// is cleared by each successful store.
void OrdinaRigheDocumento(TEditorDocumento& editor, TRigheEditor& righe, const QString& id,
                          const std::function<void(const QString& id, int tipo)>& caricaOrdinato,
                          bool& correlazioniRimosse);

} // namespace warf
