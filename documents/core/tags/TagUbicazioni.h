#pragma once
// The location tags of document rows. The location proposal writes into a
// row's notes how its quantity divides between picking-face and bulk-stock
// locations ("<TIPOUBICAZIONE=STOCK>", "<TIPOUBICAZIONE=RIASS>", the mixed
// "<TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>", or the class of a
// location chosen by hand); the picking checks and the invoices read them.
// The pick tags "<PICK=P1:2>" say from which location and how many pieces
// were taken; the location list and the barcode check write them (the
// writer is TagPick of the location list), the split of rows by picks reads
// them here. Only the part of the notes before "<InfoPicking>" holds picks.
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/core/tags/DescrittoriTag.h"

namespace warf::tagnote {

// "<TIPOUBICAZIONE=": appended after a blank by the proposal.
extern const DescrittoreTag TagTipoUbicazione;
// "<PICK=": read only here.
extern const DescrittoreTag TagPickUbicazione;
// Where the picking information that is no pick starts.
extern const QString InizioInfoPicking;

// The kinds of location the proposal tells apart.
extern const QString TipoUbicazioneStock;   // "STOCK": bulk-stock locations
extern const QString TipoUbicazioneRiass;   // "RIASS": picking-face locations

// "<TIPOUBICAZIONE=" + value + ">".
QString TestoTipoUbicazione(const QString& valore);
// The mixed form: quantities by the default number text (decimal comma, no
// thousands separator, no trailing zeros).
QString TestoTipoUbicazioneMista(double qr, double qs, const QString& ur, const QString& us);
// Whether the notes hold a location tag (the opening anywhere).
bool HaTipoUbicazione(const QString& note);
// The notes without their location tags (each with the blank before it),
// the rest kept as it was.
QString SenzaTipoUbicazione(const QString& note);

// The pieces of `testo` cut at every occurrence of `separatore`, read as a
// "|"-delimited list: blanks and control characters before a piece are
// skipped and end a piece too, a piece opening with a double quote runs to
// the closing one (a doubled quote stands for one), and a delimiter at the
// very end adds an empty last piece. An empty text gives no piece.
QStringList Split(const QString& separatore, const QString& testo);

// One pick: the location and the quantity as written.
struct TPick {
    QString Ubicazione;
    QString Quantita;
    bool operator==(const TPick&) const = default;
};
// The picks of a row's notes, in order: each "<PICK=" before
// "<InfoPicking>" up to its ">", the location before the first ":" and the
// quantity after it. A pick without ">" runs to the end of the part read.
std::vector<TPick> PickDelleNote(const QString& note);
// Whether the notes hold a pick tag (before "<InfoPicking>" or not).
bool HaPick(const QString& note);

} // namespace warf::tagnote
