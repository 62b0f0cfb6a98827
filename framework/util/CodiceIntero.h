#pragma once
// Typed codes of the tables keyed by a whole number (payment terms, banks):
// what a look-up binds for the text a user typed or a text column holds.
#include <QString>
#include <optional>

// The whole number the code stands for: decimal digits alone, blanks around
// them allowed ("007" is 7). Nothing for an empty text, a sign, any other
// character, or a number beyond what a 32-bit key holds: a look-up given
// nothing finds no row and asks the archive nothing.
std::optional<int> CodiceIntero(const QString& testo);
