#pragma once
// The picture of an article: the file named after the field the company
// chose (TABX "ImmaginiCollegateA"), found in the image folder, and drawn
// scaled and centred into a small area. Shared by the detail page, its
// preview window and the edit page.
#include <QSize>
#include <QString>

class QLabel;

namespace warf::immagine {

// The free name of the "<Immagine=" tag of the notes: from right after the
// first "<Immagine=" to the next ">", or, when none follows, to the end of
// the notes less their last character; every "´" turned back into "'".
// `trovato` (when given) tells whether the tag is there; empty when not.
QString NomeLibero(const QString& note, bool* trovato = nullptr);

// The naming field of each mode (0 CODICE, 1 CODICE2, 2 CODICE3, 3-8
// CLASSIFICAZIONE1-6; 9, the free name, has none: empty).
QString CampoDelModo(int modo);

// The picture file of an article: in `cartella` the free name of the notes
// (mode 9: `valore` is the notes; "´" turned back into "'") or the naming
// value (`valore`, made safe for a file name) followed by ".JPG"; looked for
// in `cartella2` when it is not in the first. Empty when neither holds it
// or the image folder is not set.
QString FileImmagine(const QString& cartella, const QString& cartella2, int modo, const QString& valore);

// A path as the module composes it ("\" between folders, names in any
// letter case) as it stands on this file system: every "\" is a folder
// separator and each part of the path is found without regard to case, so
// ".JPG" and ".jpg" name one file. The path with "/" when nothing matches.
QString PercorsoLocale(const QString& percorso);
// True when a file is at the path (found as PercorsoLocale finds it).
bool EsisteFile(const QString& percorso);

// The size a picture is drawn with in an area: its own size when it fits;
// a square picture larger than the area a square of the area's height;
// otherwise both sides shrunk by 10% (each rounded to the nearest whole
// number) until both are smaller than the area's, stopping when a step
// shrinks neither side (a picture of a pixel or two). An empty area, or an
// empty picture, gives an empty size.
QSize DimensioniDisegno(const QSize& immagine, const QSize& area);

// Clears the label's area to the window colour and, when the file can be
// read as a picture, draws it scaled by DimensioniDisegno and centred in
// the area. An area without size returns at once, drawing nothing. True
// when a picture was drawn; an unreadable file leaves the area clear.
bool DisegnaImmagine(QLabel* area, const QString& percorso);

} // namespace warf::immagine
