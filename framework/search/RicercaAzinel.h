#pragma once
// Running the universal search of the sibling library "Azinel.dll".
#include <QString>
#include <functional>

namespace warf {

class TZynRicerca;

// Shows the library's search window for the request and user. Risultato is
// cleared on entry and receives the answer (the return values of the chosen
// row joined by ";", empty when nothing was chosen). True when the window
// was shown, chosen or not; false, with a message, when the library or its
// function is missing. The library is loaded for this call only.
bool ApriRicercaAzinel(const QString& richiesta, int utente, QString& risultato);

// How a caller wants the failures of the search told.
struct TRegoleRicercaAzinel {
    // A missing library or function is told (false: skipped silently).
    bool AvvisaMancante = true;
    // Shown (error box) when the call raises; empty: the error goes on to
    // the caller.
    QString TestoEccezione;
    // The article windows, the customer pages and the document dialogs:
    // silent skip, "Errore nell'accesso alla DLL Azinel".
    static TRegoleRicercaAzinel Articoli() { return {false, QStringLiteral("Errore nell'accesso alla DLL Azinel")}; }
};
// ApriRicercaAzinel with the caller's rules; false when skipped or failed.
bool ApriRicercaAzinel(const QString& richiesta, int utente, QString& risultato, const TRegoleRicercaAzinel& regole);

// The warning for a search library that cannot be used: the missing file or
// the missing function; empty when the library and its function are there.
QString AvvisoMancanzaAzinel();

// The search the windows run (the registers, the pages, the document
// dialogs): by default the library's window, a missing library or function
// skipped silently (false), an error of the call passed on. Tests and
// callers that stand in for the library replace it.
using FunzioneRicercaAzinel = std::function<bool(const QString& richiesta, int utente, QString& risposta)>;
FunzioneRicercaAzinel& RicercaAzinelSostituibile();

// The same for a request object, turned into text with GeneraTestoXML.
bool ApriRicercaDaOggetto(const TZynRicerca& ricerca, int utente, QString& risultato);

} // namespace warf
