#pragma once
// The prints of an order's launch: one page per launch step on sheets
// through the report library (layout "STLANCIO.LST") or one raw label per
// step on a label printer (template "StEticLancio.TXT"), and the order's
// total requirement (layout "STLANC2.LST"). Each fills the print tables of
// a print session and empties them afterwards, whatever happened.
#include <QList>
#include <QString>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

class TTabXForm;
class TSessioneStampa;

std::vector<TableDecl> TabelleStampaLanci();
std::vector<TableDecl> TabelleFabbisognoTotale();

struct TOpzioniStampaLanci {
    QList<qint64> Lanci;   // LANCI.ID in the grid's order: page 1, 2, ...
    bool AggiungiFoto = false;
    bool Termica = false;  // labels instead of sheets
    QString Stampante;     // the label printer, "name,driver,port"
};

// The session's rows of the launch print (header and components of each
// step); raises the engine's error.
void RiempiStampaLanci(TSessioneStampa& sessione, TTabXForm* ctx, qint64 idOrdine, const TOpzioniStampaLanci& opzioni);
// The session's rows of the total requirement; raises the engine's error.
void RiempiFabbisognoTotale(TSessioneStampa& sessione, qint64 idOrdine);

// The requests handed to the report library.
QString RichiestaStampaLanci(TTabXForm* ctx, int sessione);
QString RichiestaFabbisognoTotale(TTabXForm* ctx, int sessione);

// The whole prints, with their messages; true when the print was handed on.
bool StampaLanci(TTabXForm* ctx, qint64 idOrdine, const TOpzioniStampaLanci& opzioni);
bool StampaFabbisognoTotale(TTabXForm* ctx, qint64 idOrdine);

} // namespace warf
