#pragma once
// The notes of an invoice's article rows as the two check pages (picking
// and packing) read and write them: the rows with their notes, and the
// saved situation written into them in the window's main transaction.
#include <QString>
#include <functional>
#include <vector>

namespace plat {
class Query;
}

namespace warf {

class TTabXForm;

// An article row of the invoice with its notes.
struct TRigaNoteFattura {
    qint64 NRiga = 0;
    QString Codice, Estensione, Note;
};
// The article rows of the invoice (`tabellaRighe`, CODICEFATTURA = id) in
// row order; raises the engine's error.
std::vector<TRigaNoteFattura> RigheNoteFattura(plat::Query& q, const QString& tabellaRighe, const QString& id);

// The tag of one article and extension.
struct TTagArticolo {
    QString Codice, Estensione, Tag;
};

// "&Salva situazione": asks "Salvare la situazione attuale?"; Yes releases
// the lock (`rilascia`), gives every row of each article of `tag` the note
// `componi(note, tag)`, commits (retaining) at the end, takes the lock
// again (`blocca`) and says "Situazione salvata". The first failure keeps
// its statement in "Errore.sql", rolls everything back (retaining) and
// says "Errore interno durante il salvataggio della situazione". True when
// saved.
bool SalvaSituazioneFattura(TTabXForm* ctx, const QString& tabellaRighe, const QString& id,
                            const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                            const std::function<void()>& rilascia, const std::function<bool()>& blocca);

} // namespace warf
