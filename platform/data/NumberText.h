#pragma once
// A number typed by the user for a numeric column, checked before it is
// written into a statement: whole numbers for integer columns within the
// column's range, at most the column's decimals for scaled numerics, any
// number for floating columns.
#include <QString>

#include "platform/data/Dataset.h"

namespace plat {

enum class NumberTextCheck { Ok, NotANumber, NotWhole, TooManyDecimals, OutOfRange };

// True for the column types that hold numbers.
bool isNumericType(FieldType type);
// True for the numeric column types that hold whole numbers only (a
// numeric of scale 0 among them).
bool isWholeNumberType(FieldType type, int scale);

// Checks `text` (library format: decimal ",", a "." accepted when there is
// no ","; blanks around ignored) for a column of `type` and `scale`. On Ok,
// `canonical` is the number as the database reads it in a statement text:
// digits, an optional leading "-" and "." before the decimals.
NumberTextCheck checkNumberText(const QString& text, FieldType type, int scale, QString& canonical);

// The smallest and largest whole number an integer column holds (texts).
QString wholeNumberRange(FieldType type, int scale);

} // namespace plat
