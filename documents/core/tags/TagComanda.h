#pragma once
// Reading the production tags of a document row's notes (the writers are in
// TagRighe.h): the materials, finished products and processings a row names,
// the unit value of its product, the lot of its group and the title of a
// launch made from a document. Pure functions: no archive, no widget.
#include <QList>
#include <QString>
#include <QStringList>

namespace warf::tagriga {

// One material consumed by the row's products.
struct TTagART {
    QString Codice, Seriale, UDM;
    double Quantita = 0; // 0 = not given
    double Valore = 0;   // unit value of the serial
    bool operator==(const TTagART&) const = default;
};
// One finished product made from the row.
struct TTagFIN {
    QString Codice, UDM;
    double Quantita = 0; // 0 = not given
    double ValoreUnitario = 0;
    bool operator==(const TTagFIN&) const = default;
};
// One processing done on the row.
struct TTagLAV {
    QString Codice;
    double Valore = 0; // unit value
    bool operator==(const TTagLAV&) const = default;
};

struct TagComanda {
    QList<TTagFIN> Prodotti;
    QList<TTagART> Materie;
    QList<TTagLAV> Lavorazioni;
    bool operator==(const TagComanda&) const = default;
};

// What a document row brings to the conversion.
struct RigaComanda {
    QString Articolo, Seriale, UDM, Note;
    double Quantita = 0;
};

// The contents of the notes' closed tags in order, without "<" and ">". A
// "<" opens a tag and drops what was collected; a second "<" while a tag is
// open ends the scan of the whole notes; a ">" outside a tag is ignored.
QStringList TagChiusi(const QString& note);

// A number of a tag's value: "," is the decimal separator and no other is
// taken; anything else (empty, a point, letters) is 0.
double NumeroTag(const QString& testo);

// True when the notes make the row a material row (a "<FIN:" anywhere).
bool RigaDiMaterie(const QString& note);

// The tag lists of one row. A product row holds itself as its only product
// and gains a material per "<ART:" (its serial and value from the first
// "<SER:" after it), a processing per "<LAV:"; a material row holds itself
// as its first material and gains a product per "<FIN:", its "<ART:" and
// "<SER:" ignored. "<UDM2:" and "<Q UDM2:" complete the last material
// (product rows) or the last tagged product (material rows) when still
// unset; a "<Q UDM2:" that is no number gives the row's quantity. Numbers
// take "," as the decimal separator; one that is not a number is 0.
TagComanda TagDellaRiga(const RigaComanda& riga);

// The unit value of the row's only product when its tags gave none and the
// row has materials or processings: the materials' values by their
// quantities (the row's quantity when 0) and the processings' values by the
// row's quantity, divided by the product's quantity (the row's when 0). A
// divisor of 0 gives 0. Any other list is returned as it is.
TagComanda ConValoreUnitario(TagComanda tag, double quantitaRiga);

// The lot of the row's group: the first five characters of its first
// material's serial, empty when that serial is shorter.
QString LottoDelGruppo(const TagComanda& tag);

// True when some material of the row has no serial.
bool MaterieSenzaSeriale(const TagComanda& tag);

// What a row gives to a launch's title: its notes and its serial.
struct RigaTitolo {
    QString Note, Seriale;
};
// The title of a launch made from a document: the supplier's description,
// then "-" and the five-character prefixes of the rows' serials (a material
// row's own serial, the "<SER:" serials of the others; shorter ones are
// skipped) joined by ",", added while the title is at most 45 characters
// long. Just the description when there is no prefix.
QString TitoloLancio(const QString& descrizioneFornitore, const QList<RigaTitolo>& righe);

} // namespace warf::tagriga
