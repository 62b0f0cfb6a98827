/*
 * Ties a grid and a query together through the query's open and close handlers, so that the layout
 * follows the data.
 */
#include "framework/ui/grid/GrigliaTabella.h"

#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"

namespace warf {

void ImpostaGrigliaTabella(TZynGrid* g, plat::Query& q, TTabXForm* ctx, int progetto, int situazione, const QString& tabella)
{
    g->CodiceProgetto = progetto;
    g->SetSituazione(situazione);
    g->Utente = ctx->NumUtente;
    g->NomeTabella = tabella;
    g->TabellaPiccola = true;
    g->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    g->Ditta = ctx->Ditta;
    // Shared by the four handlers, which outlive this call; it is true while a search runs.
    auto ricerca = std::make_shared<bool>(false);
    g->OnInizioRicerca = [ricerca](TZynGrid&) { *ricerca = true; };
    g->OnFineRicerca = [ricerca](TZynGrid&) { *ricerca = false; };
    // The handlers hold g and q without owning them, so both must exist whenever the query opens
    // or closes.
    q.beforeOpen = [g, &q, ricerca, tabella](plat::Dataset&) {
        if (*ricerca) return;
        const QString sql = QStringLiteral("SELECT * FROM ") + tabella;
        q.setSql(sql);
        g->SQLIniziale = QStringList{sql};
        g->CaricaAspettoGriglia();
    };
    q.beforeClose = [g, ricerca](plat::Dataset& ds) {
        // A layout under modification in the grid is not overwritten by the closing.
        if (!*ricerca && !g->AspettoInModifica() && ds.active()) g->SalvaAspettoGriglia();
    };
    g->SetSorgenteDati(&q);
}

} // namespace warf
