#pragma once
// The texts of an invoice print as values in, values out: the causal tag
// of the invoice notes and the note lines, the note width, and the
// delivery-time wording split off a line's description.
#include <QString>
#include <QStringList>
#include <utility>

namespace warf {

struct TNoteFattura {
    QString Causale;     // the text of the causal tag, empty when none
    QStringList Righe;   // the printed note lines, the first one empty
};

// The notes without line feeds; the causal tag found in any letter case,
// its text taken up to the next ">" (or the end); the tag as written in
// capitals removed once; what is left cut into lines: an empty one first,
// then a line at each carriage return (also an empty one) and whenever a
// line reaches `larghezza` characters, the unfinished last one when not
// empty. Notes left empty give no lines.
TNoteFattura DividiNoteFattura(const QString& note, int larghezza);

// The width of note lines: 50, or with `formatta` "PERS" the personal
// width when given (50 when it is not a number; below 1 counts as 50).
int LarghezzaNoteFattura(const QString& formatta, const QString& lunghezzaPers);

// The description before the first "\" and the wording after it (empty
// when none); without a "\" the whole text and nothing.
std::pair<QString, QString> DividiConsegnaOraria(const QString& descrizione);

} // namespace warf
