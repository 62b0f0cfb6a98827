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

// The key of the index of the order movements still open by article
// (MOVORD_APERTIARTICOLO): the movement's article code while its ordered
// quantity less the fulfilled and the cancelled is not zero, NULL once it is;
// with `alias` ("O") as a query names the table. A read compares it with a
// code to go through that article's open movements alone.
QString ChiaveOrdineAperto(const QString& alias);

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
