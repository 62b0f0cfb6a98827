#pragma once
// The rows of transport notes as the row core sees them: the column table
// of both kinds with the grid titles, the columns of outgoing notes only and
// the package count column, the rule of the second article code, and the
// settings of the row core for a kind.
#include <QString>

#include "documents/core/rows/RigheDocumento.h"

namespace warf {

class TDataModuleLert;

// Every column of transport-note rows, in grid order, with its inclusion flags.
const TColonneRighe& TabellaColonneRigheDDT();
// The columns of the rows of one kind; the package count only with the
// company switch "IncludiColliDDT".
TColonneRighe ColonneRigheDDT(bool carico, bool includiColli);

// How the second article code (customer's or supplier's code) is handled.
enum class TSecondoCodice {
    Nascosto,      // not shown, stored empty
    SolaLettura,   // shown as loaded, not typed into
    Modificabile,  // shown and typed into
};
// Typed into when the company enables it for the kind; shown read-only on
// incoming notes and on outgoing notes of a supplier-kind type ("F");
// hidden otherwise.
TSecondoCodice RegolaSecondoCodice(bool carico, bool secondoCodiceAbilitato, const QString& tipoCliForDoc);

// The row core's settings for a kind: "DDT"/"RIGHEDDT" or "DDTCAR"/
// "RIGHEDDTCAR", the amount rule of the kind from the documents data module.
TImpostazioniRighe ImpostazioniRigheDDT(bool carico, bool includiColli, bool importiIvati, TDataModuleLert* modulo);

} // namespace warf
