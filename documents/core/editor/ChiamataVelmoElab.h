#pragma once
// How the module calls a function of the processing library "VelmoElab.dll":
// loaded by name from the program folder for the one call and freed after
// it. A missing file or function, an exception during the call and a
// failure to free the library are each shown with the caller's texts, and
// nothing else happens.
#include <QString>
#include <functional>

namespace warf {

// Runs `chiamata` with the function's address; `scopo` completes the texts
// ("lo scarico di magazzino": "Errore nell'accesso alla DLL esterna per lo
// scarico di magazzino"). False when the call did not run to its end.
bool ChiamaVelmoElab(const char* funzione, const QString& scopo, const std::function<void(void*)>& chiamata);

// The texts of a caller whose messages are its own, and how it shows them.
struct TTestiVelmoElab {
    QString FileMancante, FunzioneMancante;
    // The message of a call that raised, from the failure's text (empty
    // when it carries none).
    std::function<QString(const QString&)> Fallita;
    // The message of a library that could not be freed; none when empty.
    QString LiberazioneFallita;
    std::function<void(const QString&)> Mostra;
};
bool ChiamaVelmoElab(const char* funzione, const TTestiVelmoElab& testi, const std::function<void(void*)>& chiamata);

// Whether the library and its function are there, before a command does the
// work that only makes sense with them; a missing one is shown with the same
// texts as a call's, and the library is freed at once. A command whose
// variants share one message names `nomeNelMessaggio` instead.
bool VelmoElabOffre(const char* funzione, const char* nomeNelMessaggio = nullptr);

} // namespace warf
