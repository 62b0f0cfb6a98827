/*
 * Loads a library for a single call, runs the caller's functor on the address found in it and
 * frees the library again, telling a missing file, a missing function, an exception or a failed
 * release in the caller's words.
 */
#include "documents/invoices/editor/LibrerieFatture.h"

#include <exception>

#include "framework/ui/dialogs/Avvisi.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

bool ChiamaLibreriaFattura(const QString& libreria, const char* funzione, const TTestiLibreria& testi,
                           const std::function<void(void*)>& chiamata)
{
    plat::SiblingLibrary lib;
    if (!lib.load(libreria)) {
        Errore(testi.FileMancante);
        return false;
    }
    void* f = lib.resolve(funzione);
    bool eseguita = false;
    if (!f) {
        Errore(testi.FunzioneMancante);
    } else {
        try {
            chiamata(f);
            eseguita = true;
        } catch (const std::exception& e) {
            Errore(testi.Accesso + QString::fromUtf8(e.what()));
        } catch (...) {
            Errore(testi.Accesso);
        }
    }
    // Freeing is tried even after a missing function or an exception, and its failure does not
    // change the result.
    if (!lib.unload() && !testi.Rilascio.isEmpty()) Errore(testi.Rilascio + lib.errorText());
    return eseguita;
}

} // namespace warf
