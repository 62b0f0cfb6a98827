#pragma once
// The warehouse tables, declared as data: openings (APERTUREMAG), stock
// progressives (PROGMAG), stock and order causals and movements (CAUMAG1,
// MOVMAG, CAUORD, MOVORD), warehouses (MAGAZZINI), stock by location
// (UBICAZIONIGIACENZE), dated list prices (LISTSCDTNET), issued random codes
// (RANDOMCODE), the sixteen classification lists, the serial figures the
// recalculation writes (SERIALI) and the work table of the location import
// (TMPMOVMAG), the holds of the movement writers and closings (PRESEMAG),
// with their keys, indexes and generators.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaMagazzino(Schema& schema);

// Single table declarations, also used by the restructuring of the
// progressive table (DiagnosticaApertureMag).
//
// PROGMAG as it is now: with the opening columns, its key and indexes.
TableDecl DichiarazioneProgMag();
// The progressive table before openings existed (the columns of the work
// copy TMPPROGMAG), under the given table and key names.
TableDecl DichiarazioneProgMagStorica(const QString& tabella, const QString& nomeChiave);
// APERTUREMAG with its key.
TableDecl DichiarazioneApertureMag();

} // namespace warf
