#pragma once
// The notes of a document's article rows as the check pages (picking and
// packing) of every editor read and write them: the rows with their notes,
// and one tag per article written into them in the window's main
// transaction, all or nothing.
#include <QString>
#include <functional>
#include <vector>

#include "documents/core/rows/VerificaPicking.h"

namespace plat {
class Query;
}

namespace warf {

class TTabXForm;

// An article row of the document with its notes.
struct TRigaNoteDocumento {
    qint64 NRiga = 0;
    QString Codice, Estensione, Note;
};
// The article rows of the document (`tabellaRighe`, `colonnaDocumento` =
// id) in row order; raises the engine's error.
std::vector<TRigaNoteDocumento> RigheNoteDocumento(plat::Query& q, const QString& tabellaRighe,
                                                   const QString& colonnaDocumento, qint64 id);

// The notes of each article's first row, in the order of the rows.
std::vector<TNotaArticolo> PrimeNoteArticoli(const std::vector<TRigaNoteDocumento>& righe);

// The tag of one article and extension.
struct TTagArticolo {
    QString Codice, Estensione, Tag;
};

// Gives every row of each article of `tag` the note `componi(note, tag)`
// in the context's main transaction and commits it (retaining); when
// another program changed one of the notes after that transaction began,
// the notes are read again and written on a transaction begun for it, so
// that the change is kept. The first failure keeps its statement in
// "Errore.sql", leaves every row as it was and shows `messaggioErrore` with
// the engine's text; false then. The caller releases and takes again the
// document's lock.
bool ScriviTagRighe(TTabXForm* ctx, const QString& tabellaRighe, const QString& colonnaDocumento, qint64 id,
                    const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                    const QString& messaggioErrore);

// "&Salva situazione" of a check page: asks "Salvare la situazione
// attuale?"; Yes releases the lock (`rilascia`), writes the tags as
// ScriviTagRighe does ("Errore interno durante il salvataggio della
// situazione" on failure), takes the lock again (`blocca`) and says
// "Situazione salvata". True when saved; No touches nothing.
bool SalvaSituazioneVerifica(TTabXForm* ctx, const QString& tabellaRighe, const QString& colonnaDocumento,
                             const QString& id, const std::vector<TTagArticolo>& tag,
                             QString (*componi)(const QString&, const QString&), const std::function<void()>& rilascia,
                             const std::function<bool()>& blocca);

} // namespace warf
