#pragma once
// How every function of the library opens its work: the call context of the
// user on an attachment of its own (the company archive of the user's
// "Archivio" parameter), a documents data module on it with that module's
// warehouse data module, and a processing module on both. Everything is
// freed when the work ends; no exception leaves.
//
// A caller that makes many calls in a row (a reception of a hundred orders)
// opens a run with ApriLottoVelmoElab() and closes it with
// ChiudiLottoVelmoElab() before freeing the library. Within the run the
// user's context and its attachment are kept from one call to the next:
// each call still gets data modules of its own, and whatever it left open
// on the attachment is rolled back when it ends, as a disconnection would,
// so that the next call reads what is committed then. A call that raised
// drops its context. Closing the run frees every kept context.
//
// A window that calls the library again and again (the order window, from
// one commitment to the next) holds it loaded and says so with
// TieniContestiVelmoElab(), until LasciaContestiVelmoElab() when it ends:
// meanwhile each call leaves its context, its attachment, its statements
// and its recalculation engine for the next as within a run, but holds its
// warehouses and shows its progress window for itself; a kept context is
// used again only while the user's parameters still lead to it (name,
// company, archive and program folder, read by one kept statement on its
// user database's attachment), and a call that failed leaves nothing
// kept. A run opened meanwhile frees the kept contexts, as it does at its
// start and end.
#include <QString>
#include <functional>

namespace warf {
class TDataModuleVelmoElab;
}

namespace velmoelab {

#define VELMO_ESPORTA extern "C" __attribute__((visibility("default")))

// How `lavoro` uses the context's main transaction.
enum class UsoPrincipale {
    // As every window does: it may write there and end its work there.
    Scritture,
    // It only reads there (the modules' settings, the document's state): its
    // writes go to transactions of their own. The main transaction is then
    // read-only and read committed for the call and reads what is
    // committed; reads that can go to the attachment's read transaction
    // (which the modules' settings reads open) go there, so that the call
    // starts no transaction only to read (each start writes the archive's
    // header page).
    SoloLetture,
};

// Runs `lavoro` on the processing module of user `utente` and answers what
// it answers. When the context cannot be opened (the archive not connected)
// or `lavoro` raises, the failure is shown as "Errore interno" followed by
// `cosa` and the error's text, and the answer is `seFallisce`.
int ConContestoVelmo(int utente, const QString& cosa, int seFallisce,
                     const std::function<int(warf::TDataModuleVelmoElab&)>& lavoro,
                     UsoPrincipale uso = UsoPrincipale::Scritture);

} // namespace velmoelab
