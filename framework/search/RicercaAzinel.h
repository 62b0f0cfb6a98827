#pragma once
// Running the universal search of the sibling library "Azinel.dll".
#include <QString>

namespace warf {

class TZynRicerca;

// Shows the library's search window for the request and user. Risultato is
// cleared on entry and receives the answer (the return values of the chosen
// row joined by ";", empty when nothing was chosen). True when the window
// was shown, chosen or not; false, with a message, when the library or its
// function is missing. The library is loaded for this call only.
bool ApriRicercaAzinel(const QString& richiesta, int utente, QString& risultato);

// The same for a request object, turned into text with GeneraTestoXML.
bool ApriRicercaDaOggetto(const TZynRicerca& ricerca, int utente, QString& risultato);

} // namespace warf
