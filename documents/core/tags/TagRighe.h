#pragma once
// The tags the row editors write into the notes (NOTE) of document rows,
// one descriptor each: the invoice markers of phrase rows, the second unit
// of measure for orders, production and the printed document, and the
// production tags (materials, finished products, processings, serials)
// that production turns into a launch. Invoicing and production read these
// tags character for character: every writer goes through ScriviTagRiga.
#include <QString>

namespace warf::tagriga {

// Where a tag goes in the notes.
enum class PosizioneTag {
    Accodato,            // appended with no separator
    DopoCR,              // appended after a CR when the notes are not empty
    SostituitoONuovaRiga // the first occurrence's value replaced; else appended on a new line (CR LF)
};

struct DescrittoreTagRiga {
    QString apertura;     // "<DESC. AGG.>" (a whole tag) or "<Q UDM2=" (value, then ">")
    bool conValore;
    PosizioneTag posizione;
};

// Rows of a phrase marked as additional description and excluded from invoicing.
extern const DescrittoreTagRiga TagDescAgg;
extern const DescrittoreTagRiga TagEsclFatt;
// Second unit: quantity for the printed document; quantity and unit for
// orders and production.
extern const DescrittoreTagRiga TagQUdm2Stampa;
extern const DescrittoreTagRiga TagQUdm2Comanda;
extern const DescrittoreTagRiga TagUdm2Comanda;
// Production tags (the value of "<LAV:" and "<SER:" may carry ";" and a
// price or serial value).
extern const DescrittoreTagRiga TagComandaArt;
extern const DescrittoreTagRiga TagComandaFin;
extern const DescrittoreTagRiga TagComandaLav;
extern const DescrittoreTagRiga TagComandaSer;

// The tag's text: the opening, and for a valued tag the value and ">".
QString TestoTagRiga(const DescrittoreTagRiga& d, const QString& valore = QString());
// Writes the tag into the notes by its rule.
void ScriviTagRiga(QString& note, const DescrittoreTagRiga& d, const QString& valore = QString());

// The production value of a processing ("code;price", or the code alone
// when the price is empty) and of a serial ("serial;value", the serial
// alone when the value is empty).
QString ValoreConDettaglio(const QString& codice, const QString& dettaglio);

// What the note's header says about the subject of its processings: the
// line's SOGGETTOLAV, the kind (COLLEGATOACLIOFOR, "C" when not set) of the
// note's document type and of its linked type, the note's customer and
// supplier, and its issuer (outgoing notes) or addressee (incoming ones).
struct TestataLavorazioni {
    QString SoggettoLav, TipoCliFor, TipoCliForCollegato, Cliente, Fornitore, Soggetto;
};
struct SoggettoLavorazioni {
    QString Codice, Tipo;
    bool operator==(const SoggettoLavorazioni&) const = default;
};
// The subject whose processings "<LAV:" offers: with SOGGETTOLAV "A" the
// issuer or addressee, of the linked type's kind; otherwise the supplier
// when the note's type is a supplier's ("F"), else the customer, of the
// note's type's kind.
SoggettoLavorazioni SoggettoDelleLavorazioni(const TestataLavorazioni& t);

// The article of the notes: the code of the last "<ART:" tag, scanning the
// complete tags from the end; a tag whose content holds "SER:" is skipped.
// Empty when there is none.
QString ArticoloDelleNote(const QString& note);

} // namespace warf::tagriga
