#pragma once
// The arithmetic of the serial commands of the note rows: the value a
// serial starts with, the whole units of a quantity, the quantities of the
// rows a proposal of serials splits a row into. Values in, values out.
#include <optional>
#include <vector>

// The unit value a new serial starts with (ValoreInizialeSeriale) is the
// document core's, shared with the invoice rows.
#include "documents/core/seriali/CreazioneSeriali.h"

namespace warf {

// The whole units of a quantity; false when its fractional part is above
// 0.002 (a quantity that cannot be one row per unit).
bool UnitaIntere(double quantita, int& unita);

// The quantities of the rows a row of `quantita` becomes when serials of
// the `scelte` quantities are chosen for it: the first row takes the first
// serial's quantity, each further row what the serial covers of the rest
// (the rest itself, down to 0, when it is smaller).
std::vector<double> QuantitaProposta(double quantita, const std::vector<double>& scelte);

} // namespace warf
