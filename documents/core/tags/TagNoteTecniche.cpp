/*
 * Gathers a customer's header values by reading each tag independently from the same text, so the
 * order of the tags does not matter, and joins delivery notes to the header notes.
 */
#include "documents/core/tags/TagNoteTecniche.h"

#include "documents/core/tags/DescrittoriTag.h"

namespace warf::tagnote {

TagNoteTecniche TagNoteTecniche::Leggi(const QString& testo)
{
    TagNoteTecniche t;
    t.Partenza = LeggiTag(testo, TagPartenza);
    t.AspettoBeni = LeggiTag(testo, TagAspettoBeni);
    t.TipoDocumento = LeggiTag(testo, TagTipoDocumento);
    t.CausaleTrasporto = LeggiTag(testo, TagCausaleTrasporto);
    // Upper-casing needs a value, so an absent tag skips the assignment and the field stays empty.
    if (const auto v = LeggiTag(testo, TagTrasportoACuraDel)) t.TrasportoACura = v->toUpper();
    if (const auto v = LeggiTag(testo, TagNoteConsegna)) t.NoteConsegna = v->toUpper();
    return t;
}

void AccodaNoteConsegna(QString& note, const QString& valore)
{
    if (note.isEmpty()) note = valore;
    else note += QLatin1Char('\n') + valore;
}

} // namespace warf::tagnote
