#pragma once
// Carton articles of the "KELV2012" model: an article of type "B" whose
// code is an article code followed by the barcode of a carton type. Picking
// one writes, for each carton asked, one row per size of the carton type
// with that size's pieces, the carton code and a new carton serial shared
// by the rows of the carton.
#include <QString>

namespace warf {

struct TScritturaRighe;

// The article part and the carton barcode part of a carton article code,
// by the serial composition mode.
struct TPartiCartone {
    QString Articolo, Barcode;
    bool operator==(const TPartiCartone&) const = default;
};
TPartiCartone DividiCodiceCartone(const QString& codice, int modo);

// The serial of a carton: the carton code and the counter in 7 digits.
QString SerialeCartone(const QString& codiceCartone, qint64 contatore);

// Writes the rows of the carton article into the rows (the first into the
// current row, the others appended): nothing when a size of the carton
// type has no article variant (warning), or when the carton count is
// cancelled. A unit price above 0,009 replaces the one of the article's
// decoding. `modo` is the serial composition mode.
void AgganciaArtCartone(const TScritturaRighe& s, const QString& codiceCartone, double prezzo, int modo);

} // namespace warf
