#pragma once
// What the bill-of-materials and processing-step pages share: their
// messages and the write, lock and existence steps every row operation
// takes on the context's main transaction and the window's lock
// transaction.
#include <QString>
#include <exception>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace plat {
class Transaction;
}

namespace warf {
class TTabXForm;
}

namespace warf::distinta {

void Avviso(const QString& testo);
void Errore(const QString& testo);
void Informa(const QString& testo);
// Yes/No confirmation; true for Yes. A question whose Yes deletes passes
// TPredefinito::No, so that Enter answers No.
bool Conferma(const QString& testo, TPredefinito predefinito = TPredefinito::Si);
// The engine's text of a failure (or the exception's own).
QString TestoEccezione(const std::exception& e);
// "Errore interno" with the failure's text.
void ErroreInterno(const std::exception& e);

// One write on the context's main transaction, committed (retaining) at
// once. A failure is rolled back (retaining) and shown as `messaggio`
// (followed by a line break and the engine's text with `conTesto`); false
// then.
bool Scrivi(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri, const QString& messaggio,
            bool conTesto = false);
// Locks a row on the lock transaction (restarted first) by the update of
// its key to itself; a refusal restarts it again and shows `messaggio`.
bool Blocca(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri,
            const QString& messaggio);
// True when the select finds a row on the lock transaction (restarted
// first); "Il record selezionato è già stato cancellato da un altro
// utente" otherwise; a failure shows "Errore interno".
bool Esiste(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri);

// True when the select finds a row among what is committed now (a
// read-committed look-up); raises the engine's error.
bool Trova(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri);
// The one update that completes or changes a row ("Errore interno:
// impossibile memorizzare le modifiche" on failure, with the engine's text
// when `conTesto`); when it fails on a row just pre-inserted (`nuova`), the
// row is deleted again (`cancellazione` with `chiave`), `manuale` shown when
// that fails too. True when the update was stored.
bool MemorizzaRiga(TTabXForm* ctx, const QString& aggiornamento, const ParametriSql& parametri, bool conTesto, bool nuova,
                   const QString& cancellazione, const ParametriSql& chiave, const QString& manuale);

// The component of a bill row or material: "Specificare un componente"
// when empty, "Attenzione: il componente specificato non è presente in
// anagrafica" when ANAMAG lacks it (by code and extension, none for an
// empty extension); true when it is there.
bool ControllaComponente(TTabXForm* ctx, const QString& componente, const QString& estensione);

// The next number of a pre-inserted row: the maximum the select gives as
// M, plus 1, or 1 when there is none; read on the lock transaction
// (restarted first). Raises the engine's error.
int ProssimoNumero(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri);

} // namespace warf::distinta
