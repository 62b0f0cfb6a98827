#pragma once
// The tags of a customer's technical notes that fill header values of a
// transport note when the customer is linked.
#include <QString>
#include <optional>

namespace warf::tagnote {

// The six values, each present only when its tag is in the text (exact
// upper-case opening, first occurrence, closed by ">"). The transport-by and
// the delivery notes are given in upper case, as the header takes them; the
// others as written.
struct TagNoteTecniche {
    std::optional<QString> Partenza;          // a PARTENZ code
    std::optional<QString> AspettoBeni;       // an ASPETTO code
    std::optional<QString> TipoDocumento;     // a document type of the line
    std::optional<QString> CausaleTrasporto;  // the text written to CAUSALETRASPORTO
    std::optional<QString> TrasportoACura;    // the transport-by text
    std::optional<QString> NoteConsegna;      // text added to the header notes

    static TagNoteTecniche Leggi(const QString& noteTecniche);
};

// Adds the delivery notes value to the header notes: after a line break
// ("\n", the memo's own), or as the whole text when the notes are empty.
void AccodaNoteConsegna(QString& note, const QString& valore);

} // namespace warf::tagnote
