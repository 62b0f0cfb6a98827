#pragma once
// The article windows' calls of the search and report libraries, with their
// own rules: a missing library or function skips the call silently; an
// error raised by the call shows "Errore nell'accesso alla DLL Azinel", or
// "Errore nell'accesso alla DLL Kwel:" and the error's text.
#include <QString>
#include <functional>

namespace warf {

// The universal search; `risposta` holds the chosen row's return values
// joined by ";" (empty when nothing was chosen or the search was skipped).
bool RicercaUniversaleArticoli(int utente, const QString& richiesta, QString& risposta);
// Splits a two-field answer at the first ";".
void DividiRisposta(const QString& risposta, QString& primo, QString& secondo);
// The print request; the caller's clean-up runs after it whatever happened.
bool StampaArticoli(int utente, const QString& richiesta);

// The two calls as the article windows make them; tests and callers that
// stand in for the sibling libraries replace them (the defaults are the
// library calls above).
using FunzioneRicercaArticoli = std::function<bool(int utente, const QString& richiesta, QString& risposta)>;
FunzioneRicercaArticoli& RicercaArticoliSostituibile();
using FunzioneStampaArticoli = std::function<bool(int utente, const QString& richiesta)>;
FunzioneStampaArticoli& StampaArticoliSostituibile();

} // namespace warf
