#pragma once
// The article windows' calls of the search and report libraries, with their
// own rules: a missing library or function skips the call silently; an
// error raised by the call shows "Errore nell'accesso alla DLL Azinel", or
// "Errore nell'accesso alla DLL Kwel:" and the error's text.
#include <QString>
#include <functional>

class QWidget;

namespace warf {

class TDataModuleWarf;
class TTabXForm;

// The universal search; `risposta` holds the chosen row's return values
// joined by ";" (empty when nothing was chosen or the search was skipped).
bool RicercaUniversaleArticoli(int utente, const QString& richiesta, QString& risposta);
// "Iva" of the article dialogs and pages: with "ModoContabScad" not "1" and
// hook 3 on, the hook's answer for the field's text; otherwise the universal
// search of the VAT codes positioned on that text, whose answer (empty when
// nothing was chosen) becomes the field's text.
QString RicercaCodIvaArticoli(TDataModuleWarf* dm, const QString& attuale);
// "Fornitore" of the article pages: with "ModoContabScad" not "1" and hook 1
// on, the hook's answer for the field's text; otherwise the supplier
// register as a look-up over `padre`, whose chosen code is the answer.
// Without a choice the answer is `attuale`.
QString RicercaFornitoreArticoli(TDataModuleWarf* dm, QWidget* padre, const QString& attuale);
// The supplier's name of a code: hook 2 when it is on (and "ModoContabScad"
// is not "1"), otherwise the supplier register read in a short no-wait
// transaction of its own; empty for an empty or unknown code.
QString RagSocFornitoreArticoli(TDataModuleWarf* dm, const QString& codice);
// "Ubicazione" of the article dialogs and pages: with location management
// on ("GestioneUbicazioni" neither empty nor "0"), the universal search of
// the locations of the current warehouse, positioned on `attuale` and that
// warehouse; the chosen location code, empty when nothing was chosen, the
// management is off or the search was skipped.
QString RicercaUbicazioneArticoli(TDataModuleWarf* dm, const QString& attuale);
// Location management on: "GestioneUbicazioni" neither empty nor "0".
bool GestioneUbicazioniAttiva(TTabXForm* ctx);
// The rate and short description of a VAT code; false when there is none
// (or the text is not a code).
bool DecodificaCodIvaArticoli(TTabXForm* ctx, const QString& codice, QString& aliquota, QString& descrizione);

// The rate and short description shown beside a VAT code field: both
// empty when there is no such code or it cannot be read (a help only,
// without a message).
void AiutoCodIva(TTabXForm* ctx, const QString& codice, QString& aliquota, QString& descrizione);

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
