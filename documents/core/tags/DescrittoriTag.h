#pragma once
// The tags of header notes and of the customers' technical notes, one
// descriptor each: how the opening is matched, where the value ends and how
// the tag is written. Readers and writers of these tags go through
// LeggiTag and ScriviTag, so that each tag's rules are stated once, here.
#include <QString>
#include <optional>

namespace warf::tagnote {

// Where the value of a tag ends.
enum class FineValore {
    Nessuna,                // the opening is the whole tag: it holds no value
    ChiusuraObbligatoria,   // up to the first ">" after the opening; without one the tag does not count
    ChiusuraOPenultimo,     // up to the first ">", or to the last character but one of the text
};

// How a tag is written into notes.
enum class ScritturaTag {
    SoloLettura,      // read only, never written here
    Accodato,         // appended at the end with no separator, once more each time
    SpostatoInCoda,   // the old one removed (to its ">", or to the end without one), the new one appended
};

struct DescrittoreTag {
    QString apertura;                 // "<PARTENZA=", or the whole tag "<UDM_STAMPA:UDM2>"
    Qt::CaseSensitivity maiuscole;    // how the opening is matched
    FineValore fine;
    ScritturaTag scrittura;
    // Only the first occurrence of the opening is ever read.
};

// Departure place, goods appearance, document type, transport causal,
// transport-by and delivery notes, in the customers' technical notes.
extern const DescrittoreTag TagPartenza;
extern const DescrittoreTag TagAspettoBeni;
extern const DescrittoreTag TagTipoDocumento;
extern const DescrittoreTag TagCausaleTrasporto;
extern const DescrittoreTag TagTrasportoACuraDel;
extern const DescrittoreTag TagNoteConsegna;
// The rows show the second description in documents.
extern const DescrittoreTag TagDescrizione2NeiDoc;
// The charges percentage of an incoming note's header.
extern const DescrittoreTag TagPercOneriTestata;
// The print shows the second unit of measure where a row gives one; the
// second one also fills the pieces with the standard quantity.
extern const DescrittoreTag TagUdmStampaUdm2;
extern const DescrittoreTag TagUdmStampaUdm2NdaQStd;

// The electronic invoice's tags in invoice notes: a second causal, the
// corrected elements of a simplified credit document, and the company kept
// as the seller of a reverse-charge integration document. The first two
// are written moved to the end (an old one without ">" runs to the end of
// the notes), the third appended each time.
extern const DescrittoreTag TagCausaleXML;
extern const DescrittoreTag TagElementiRettificati;
extern const DescrittoreTag TagEmittenteComeCedente;

// Takes the tag's first occurrence out of the notes (every occurrence of a
// tag without value when `tutte`) and gives its value (empty for a tag
// without value); nothing, and the notes untouched, when the tag is absent
// or does not count.
std::optional<QString> TogliTag(QString& note, const DescrittoreTag& d, bool tutte = false);

// The value of the tag's first occurrence in the notes (empty for a tag
// without value); nothing when the tag is absent or does not count.
std::optional<QString> LeggiTag(const QString& note, const DescrittoreTag& d);

// Writes the tag by its rule: a tag with a value gets opening + value +
// ">", a whole tag its opening. A read-only tag is left alone.
void ScriviTag(QString& note, const DescrittoreTag& d, const QString& valore = QString());

} // namespace warf::tagnote
