#pragma once
// Free text made safe for the content of an XML element, as the electronic
// invoice writer and the print-request file of the print engine write it,
// and the decoding of such texts when a received electronic invoice is read.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The text with:
// 1. every acute accent "´" (how the module stores a typed apostrophe)
//    turned into the apostrophe "'";
// 2. every CR LF pair, then every remaining CR, then every remaining LF,
//    turned into one blank;
// 3. each character then copied when it is a letter a-z or A-Z, a digit or
//    one of  ,.-;:_\/()[]=!?^*+@#|%{}'  (the blank included); written as
//    "&#" + its Windows-1252 code in decimal + ";" when it is one of the
//    characters 33, 34, 36, 38, 39, 60, 62, 96, 126, every character the
//    code page defines from 128 to 159, 161-163, 165-171, 176-255 of that
//    code page (so "&" gives "&#38;", "<" "&#60;", "à" "&#224;", "€"
//    "&#128;", "’" "&#146;", "ÿ" "&#255;"); any other character (control
//    characters, tab, 127, the undefined and omitted codes, anything the
//    code page cannot represent) becomes "?".
// The result is plain ASCII.
QString NormalizzaTestoFTE(const QString& testo);

// The length of a normalised text as the schema counts it: a reference
// "&#232;" is the one character it stands for.
qsizetype LunghezzaTestoFTE(const QString& normalizzato);
// A normalised text kept within `lunghezzaMassima` characters as the schema
// counts them: a longer one is cut after its last whole word that leaves
// room for "..." (within its first word when it has no blank there), and
// "..." added; never inside a reference. A limit of 3 or less keeps that
// many characters, 0 or below an empty text. `tagliato`, when given, says
// whether the text was cut.
QString LimitaTestoFTE(const QString& normalizzato, int lunghezzaMassima, bool* tagliato = nullptr);
// A normalised text over pieces of at most `lunghezzaPezzo` characters as
// the schema counts them, for an element that may repeat: a text that fits
// is one piece, as it is; a longer one is cut at the last blank that keeps
// each piece within the limit (within a word that has none there), the
// blanks at a cut dropped, never inside a reference. With more than
// `pezziMassimi` pieces the last one is cut as LimitaTestoFTE cuts it ("..."
// added) and `tagliato`, when given, says so. An empty text has no piece.
QStringList DividiTestoFTE(const QString& normalizzato, int lunghezzaPezzo, int pezziMassimi, bool* tagliato = nullptr);
// LimitaTestoFTE of NormalizzaTestoFTE of the text.
QString TestoFTE(const QString& testo, int lunghezzaMassima, bool* tagliato = nullptr);

// The text of an element of a received electronic invoice, decoded:
// 1. every "&" + name + ";" of the entity names (exclamation, quot, percen,
//    amp, apos, lt, gt, then the Latin-1 names iexcl ... yuml, then OElig,
//    oelig, Scaron, scaron, Yuml, fnof, circ, tilde, beta, mu, euro, trade,
//    asymp) becomes its character, each name in turn on the result of the
//    names before it (so "&amp;lt;" gives "<");
// 2. every "&#" + code + ";" of a character that NormalizzaTestoFTE writes as
//    a reference becomes that character;
// 3. blanks and control characters are trimmed from both ends.
// Names and references outside these two tables are left as they are.
QString DecodificaTestoFTE(const QString& testo);

// The text with every character U+0080 to U+009F that Windows-1252 defines
// replaced by that code page's character (U+0080 by "€", U+0099 by "™"):
// an XML parser turns the reference "&#128;" that NormalizzaTestoFTE writes
// into U+0080, which stands for the Windows-1252 code 128. The five codes
// the code page leaves undefined stay as they are.
QString CaratteriWindows1252DiControllo(const QString& testo);

// The text in the Windows-1252 code page, one byte a character ("è" gives
// the byte E8, "€" 80); a character the code page cannot hold becomes "?".
// The code page of the module's text exports read by desktop programs.
QByteArray CodificaWindows1252(const QString& testo);
// The same bytes appended to `byte`: a file of many lines encoded into one
// array.
void AggiungiWindows1252(QByteArray& byte, const QString& testo);
// The host's Windows-1252 bytes as text (the five undefined codes kept as
// the code points of the same number).
QString TestoDaWindows1252(const QByteArray& byte);
