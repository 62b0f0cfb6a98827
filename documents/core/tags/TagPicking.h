#pragma once
// The tags the picking and packing checks keep in a row's notes: the saved
// situation of the picking check "<InfoPicking>...</InfoPicking>" (the user,
// the pieces checked and the sequence of the last check), the packing
// check's "<InfoVerImb>...</InfoVerImb>", and the notes rebuilt around the
// pick tags ("<PICK=...>") of the location-class check. Each is a block tag:
// an opening, items "name=value;", a closing.
#include <QString>

namespace warf::tagnote {

struct DescrittoreTagBlocco {
    QString apertura, chiusura;
};
extern const DescrittoreTagBlocco TagInfoPicking;
extern const DescrittoreTagBlocco TagInfoVerImb;

// The text of a tag after `voce` up to the next of the characters `fine`
// (the end when none); empty when the item is absent.
QString VoceInfo(const QString& testo, const QString& voce, const QString& fine);
// A whole number of an item, with the decimal comma; -1 when it is none.
qint64 NumeroInfo(const QString& testo);

// "<InfoPicking>Operatore=<u>;Quantita=<q>;Numero seq=<s>;</InfoPicking>".
QString TestoInfoPicking(int operatore, qint64 quantita, qint64 sequenza);
// The saved quantity and sequence of the first InfoPicking tag of the
// notes; false when the notes hold none. An item that is no number is -1.
bool LeggiInfoPicking(const QString& note, qint64& quantita, qint64& sequenza);
// The notes with `tag` in place of their InfoPicking tag; an empty note
// becomes the tag, a note without one gets a carriage return and the tag.
QString NoteConInfoPicking(const QString& note, const QString& tag);
// The variant of incoming notes, without scan sequence:
// "<InfoPicking>Operatore=<u>;Quantita=<q>;</InfoPicking>". It is written
// in place with NoteConInfoPicking.
QString TestoInfoPickingCarico(int operatore, qint64 quantita);
// The checked pieces of the first InfoPicking tag of the notes: the text
// after its "Quantita=" up to ";" (or the end), when it is a whole number
// not below 0; 0 otherwise and without a tag.
qint64 LeggiInfoPickingCarico(const QString& note);
// The packed pieces of the packing check:
// "<InfoVerImb>Quantita=<pieces>;</InfoVerImb>".
QString TestoInfoVerImb(qint64 quantita);
// The pieces of the first InfoVerImb tag of the notes; false when there is
// none or its quantity is not a whole number.
bool LeggiInfoVerImb(const QString& note, qint64& quantita);
// The notes with `tag` in place of their InfoVerImb tag, as for InfoPicking.
QString NoteConInfoVerImb(const QString& note, const QString& tag);
// The notes rebuilt for the picks `pick` (PICK tags) and the situation tag
// `info`: the old situation tags and picks go, the text before the first
// pick and after the last stays, a packing tag (InfoVerImb) is kept whole
// at the end after a carriage return.
QString NoteConPick(const QString& note, const QString& pick, const QString& info);


} // namespace warf::tagnote
