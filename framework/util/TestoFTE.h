#pragma once
// Free text made safe for the content of an XML element, as the electronic
// invoice writer and the print-request file of the print engine write it.
#include <QString>

// The text with:
// 1. every acute accent "´" (how the module stores a typed apostrophe)
//    turned into the apostrophe "'";
// 2. every CR LF pair, then every remaining CR, then every remaining LF,
//    turned into one blank;
// 3. each character then copied when it is a letter a-z or A-Z, a digit or
//    one of  ,.-;:_\/()[]=!?^*+@#|%{}'  (the blank included); written as
//    "&#" + its Windows-1252 code in decimal + ";" when it is one of the
//    characters 33, 34, 36, 38, 39, 60, 62, 96, 126, 128, 138, 140, 142,
//    152-154, 156, 158, 159, 161-163, 165-171, 176-254 of that code page
//    (so "&" gives "&#38;", "<" "&#60;", "à" "&#224;", "€" "&#128;");
//    any other character (control characters, tab, 127, the undefined and
//    omitted codes, anything the code page cannot represent) becomes "?".
// The result is plain ASCII.
QString NormalizzaTestoFTE(const QString& testo);
