#pragma once
// The picture of an article: the file named after the field the company
// chose (TABX "ImmaginiCollegateA"), found in the image folder, and drawn
// scaled and centred into a small area. Shared by the detail page, its
// preview window and the edit page.
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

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

// ---------------------------------------------------------------- the free-name tag

// The "<Immagine=" tags of the notes, each as the positions of its "<" and
// its ">": found case-sensitively from the start, every search starting
// after the ">" of the tag before. `aperto` (when given) tells whether a
// "<Immagine=" without a ">" after it ended the search.
std::vector<std::pair<int, int>> TagImmagine(const QString& note, bool* aperto = nullptr);

// What writing the tag came to.
enum class EsitoTagImmagine {
    Aggiunto,       // no tag: appended at the very end, nothing in between
    Sostituito,     // one tag, overwriting allowed: replaced whole
    NonSovrascrivibile, // one tag, overwriting not allowed
    TroppiTag,      // two or more tags: none can be chosen
    TagAperto,      // a "<Immagine=" left without its ">": the reader would take the new tag into it
    NomeNonValido,  // the name holds "<" or ">", or is empty
};

// The notes with the tag "<Immagine=" + nome + ">" written into them
// (`risultato`, set only for Aggiunto and Sostituito); `sovrascrivi` allows
// replacing the one tag there.
EsitoTagImmagine ScriviTagImmagine(const QString& note, const QString& nome, bool sovrascrivi, QString& risultato);
// The message of a refusal; empty for Aggiunto and Sostituito.
QString MessaggioTagImmagine(EsitoTagImmagine esito);

// The name of a chosen picture relative to the image folder, in upper case
// as the free-name tag keeps it: the chosen path must lie under the image
// folder (compared without regard to case, with either separator) and the
// rest must not climb out of it. Empty when it does not.
QString NomeRelativoImmagine(const QString& cartella, const QString& scelto);

// Whether a picture name built from an article's field is one file of the
// image folder: not empty, no folder separator, not "." or "..".
bool NomeFileImmagineSicuro(const QString& nome);

} // namespace warf::immagine
