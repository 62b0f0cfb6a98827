#pragma once
// What the fillers of every document print read the same way: a stored
// number whatever its form, the value of a tag in a row's notes, a party's
// address with its street number, the destination that prints as "IDEM",
// and whether a printed quantity is whole.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace warf {

// A stored value as a number: a number as it is, a text with a decimal
// comma or point read, anything else 0.
double NumeroStampa(const QVariant& v);

// A setting read as a whole number (blanks around it ignored), else the
// value given.
int InteroStampa(const QString& testo, int seNonNumero);

// The text after the first `apertura` up to the next ">"; with `finoAllaFine`
// a tag left open runs to the end of the notes, else it gives nothing.
QString ValoreTagNote(const QString& note, const QString& apertura, bool finoAllaFine = false);

// INDIRIZZO followed by ", " and NUMEROCIVICO when the row has one.
QString IndirizzoConCivico(const QVariantMap& riga);

struct TBloccoIndirizzo {
    QString RagSoc, Indirizzo, Cap, Citta, Provincia, Nazione;
};
// The party's block from its row (RAGSOC, the address with its number, CAP,
// CITTA, PROVINCIA, NAZIONE; texts trimmed).
TBloccoIndirizzo BloccoIndirizzo(const QVariantMap& riga);
// Whether a destination prints as the party's own: name, address, postcode,
// town and province equal and not empty on either side, the country equal
// (both empty counts as equal). Exact comparisons.
bool StessoIndirizzo(const TBloccoIndirizzo& a, const TBloccoIndirizzo& b);

// A printed quantity is whole when, rounded to two decimals, it lies within
// 0,01 of an integer.
bool QuantitaIntera(double quantita);

} // namespace warf
