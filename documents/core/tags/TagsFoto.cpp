/*
 * Holds a row's notes together with the photo paths read from them. Setters empty the other tag,
 * write their own and reread, because the getters answer from the stored paths and not from the
 * text.
 */
#include "documents/core/tags/TagsFoto.h"

#include "documents/core/tags/TagNote.h"

namespace warf {

void TTagsFoto::rileggi()
{
    fotoVyk_ = tagnote::CercaTagNominato(testo_, TagVyk()).valore;
    fotoAnamag_ = tagnote::CercaTagNominato(testo_, TagAnamag()).valore;
}

void TTagsFoto::LeggiTesto(const QString& note)
{
    testo_ = note;
    rileggi();
}

void TTagsFoto::SettaFotoVyk(const QString& percorso)
{
    tagnote::SettaTagNominato(testo_, TagAnamag(), QString());
    tagnote::SettaTagNominato(testo_, TagVyk(), percorso);
    // Read back rather than copied from percorso, as reading trims blanks around the value.
    rileggi();
}

void TTagsFoto::SettaFotoAnamag(const QString& percorso)
{
    tagnote::SettaTagNominato(testo_, TagVyk(), QString());
    tagnote::SettaTagNominato(testo_, TagAnamag(), percorso);
    rileggi();
}

bool TTagsFoto::OttieniPercorsoFoto(QString& percorso) const
{
    percorso = fotoVyk_.isEmpty() ? fotoAnamag_ : fotoVyk_;
    return !percorso.isEmpty();
}

} // namespace warf
