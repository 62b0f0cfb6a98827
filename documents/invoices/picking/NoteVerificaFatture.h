#pragma once
// The saved situation of an invoice's check pages (picking and packing):
// the question, the tags written into the rows' notes by the document
// core (NoteVerifica.h) under the window's lock, and the answer.
#include <QString>
#include <functional>
#include <vector>

#include "documents/core/rows/NoteVerifica.h"

namespace warf {

class TTabXForm;

// "&Salva situazione": asks "Salvare la situazione attuale?"; Yes releases
// the lock (`rilascia`), gives every row of each article of `tag` the note
// `componi(note, tag)` all or nothing, takes the lock again (`blocca`) and
// says "Situazione salvata". A failure is told by the core ("Errore
// interno durante il salvataggio della situazione"). True when saved.
bool SalvaSituazioneFattura(TTabXForm* ctx, const QString& tabellaRighe, const QString& id,
                            const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                            const std::function<void()>& rilascia, const std::function<bool()>& blocca);

} // namespace warf
