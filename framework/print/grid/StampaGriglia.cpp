#include "framework/print/grid/StampaGriglia.h"

#include "framework/print/grid/StZynGrid.h"
#include "framework/print/grid/StZynGridForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"

namespace warf {

void StampaGriglia(TZynGrid& griglia)
{
    TZynGridStampa stampa;
    stampa.CodiceProgetto = griglia.CodiceProgetto;
    // The layout the user sees: with the user's layout memory off the grid
    // keeps its current columns under its negative situation code, and that
    // is where it has just stored them.
    stampa.Situazione = griglia.SituazioneInterna();
    stampa.Utente = griglia.Utente;
    stampa.NomeTabella = griglia.NomeTabella;
    if (auto* q = qobject_cast<plat::Query*>(griglia.SorgenteDati())) stampa.SQL = q->sql();
    stampa.DirectoryBin = griglia.DirectoryBin;
    stampa.Database = griglia.DatabaseAspetto();
    if (!griglia.TabellaAspettoGriglia.isEmpty()) stampa.TabellaAspetto = griglia.TabellaAspettoGriglia;

    TStZynGridForm dialogo(stampa, &griglia);
    dialogo.setFont(griglia.font());
    dialogo.showModal();
}

} // namespace warf
