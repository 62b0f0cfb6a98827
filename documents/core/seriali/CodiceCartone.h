#pragma once
// Carton codes and carton serials: a carton code is an article code
// followed by the barcode of a carton type; a carton serial is the carton
// code followed by a 7-character counter. How long the article code inside
// is depends on the serial composition mode ("CompSeriali").
#include <QString>

namespace warf {

// Characters of the counter at the end of a carton serial.
constexpr int kCifreContatoreCartone = 7;

// The article code's length inside a carton code for composition modes 0
// to 4 (15, 9, 12, 12, 16); -1 for mode 5 and any other, which do not cut.
int LunghezzaArticoloCodiceCartone(int modo);

// Splits a carton code into the article code and what follows it (the
// carton type's barcode); false, with both parts untouched, when the mode
// does not cut.
bool DividiCodiceCartone(int modo, const QString& codice, QString& articolo, QString& resto);

// The carton code of a carton serial: the serial without its counter.
QString CodiceDaSerialeCartone(const QString& seriale);

} // namespace warf
