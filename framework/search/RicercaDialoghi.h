#pragma once
// The universal search as the pages and dialogs call it: a request on one
// table of the company archive (one project code for window and grid, the
// search fields, one return field, the positioning on the caller's current
// value), run through the replaceable search of RicercaAzinel.h with the
// caller's rules for a missing library and for a failure inside the call.
#include <QList>
#include <QPair>
#include <QString>

#include "framework/search/RicercaAzinel.h"

namespace warf {

class TZynRicerca;

// Fills the request: archive "Archivio", the table, project `progetto` for
// form and grid, the two situations, the search fields (name, caption
// pairs), one return field and, when `campoPos` is given, the positioning
// on that field with `valorePos`.
void PreparaRicerca(TZynRicerca& r, const QString& tabella, int progetto, int sitForm, int sitGriglia,
                    const QList<QPair<QString, QString>>& campi, const QString& ritorno, const QString& campoPos,
                    const QString& valorePos);

// What a plain request names: its table, the window and grid situations,
// the search fields (name, caption pairs), the field focused at the start
// and the one returned.
struct TRicercaSemplice {
    QString Tabella;
    int SituazioneForm = 0, SituazioneGriglia = 0;
    QList<QPair<QString, QString>> Campi;
    QString Focus, Ritorno;
};

// PreparaRicerca for it under project `progetto`, with its focus, and
// positioned on the return field only when `inizio` is not empty.
void PreparaRicercaSemplice(TZynRicerca& r, const TRicercaSemplice& d, int progetto, const QString& inizio);

// Runs the request. A library or function that is missing gives false,
// silently or, with `regole.AvvisaMancante`, with the missing-file or
// missing-function warning; a failure of the call gives false with
// `regole.TestoEccezione` (an error box; "Errore nell'accesso alla DLL
// Azinel" when the rules name none). True with the answer (empty: nothing
// chosen). Never raises.
bool EseguiRicerca(const TZynRicerca& r, int utente, QString& risposta,
                   const TRegoleRicercaAzinel& regole = TRegoleRicercaAzinel::Articoli());
// The same for a request already in text form.
bool EseguiRicerca(const QString& richiesta, int utente, QString& risposta,
                   const TRegoleRicercaAzinel& regole = TRegoleRicercaAzinel::Articoli());

} // namespace warf
