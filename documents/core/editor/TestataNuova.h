#pragma once
// The header of a document made with "Nuovo" and given up before it was
// ever stored, deleted again: one deletion for every path that gives it up
// (the header page's "Annulla", a first store of the header that failed, a
// program told to quit on the header page).
#include <QString>

namespace warf {

class TTabXForm;

// A header that cannot be deleted is told ("Errore interno: cancellare
// manualmente il record con ID ..."), or left without a word.
enum class TAvvisoTestataNuova { Messaggio, Silenzio };

// Deletes the header row `id` of `tabella` in one write scope on the
// context's main transaction and commits (retaining): the number the header
// took is free again, the line numbering from its highest number. Only the
// header row goes: a header never stored has no rows of its own. False when
// it could not be deleted: the scope rolled back and its statement is in
// the statement file ("Errore.sql").
bool EliminaTestataNuova(TTabXForm& contesto, const QString& tabella, const QString& id, TAvvisoTestataNuova avviso);

} // namespace warf
