#pragma once
// Text, number and date helpers shared by the whole module: fixed-width
// layout of texts (print files, export records), tokens and lines, character
// classes and cleaning, conversions between texts, numbers and dates,
// rounding of amounts, and the rewriting of quoted dates in statement texts.
//
// Positions are counted from 1 unless said otherwise. Numbers and dates use
// the library's own settings (platform/format/Format.h): decimal ",",
// thousands ".", dates day/month/year. None of these functions shows a
// message; they hold no state.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

// ---- Padding and cutting -------------------------------------------------

// The text followed by blanks up to `lunghezza`; a longer text is cut to its
// first `lunghezza` characters. A length of 0 or below gives an empty text.
QString RiempiDestra(const QString& testo, int lunghezza);
// Blanks followed by the text up to `lunghezza`; a longer text is cut to its
// first `lunghezza` characters (the left part is kept). 0 or below: empty.
QString RiempiSinistra(const QString& testo, int lunghezza);
// As RiempiSinistra with "0" in place of blanks.
QString RiempiSinistraZeri(const QString& testo, int lunghezza);
// The character repeated (lunghezza - text length) times, then the text.
// Never cuts; a length of 0 or below leaves the text unchanged.
QString RiempiSinistraCon(const QString& testo, int lunghezza, QChar carattere);
// The text, then the character repeated (lunghezza - text length) times.
// Never cuts; a length of 0 or below leaves the text unchanged.
QString RiempiDestraCon(const QString& testo, int lunghezza, QChar carattere);

// ---- Tokens and lines -----------------------------------------------------

// The n-th field (from 1) of the text split at each occurrence of the
// separator: "a;b;c" gives "a", "b", "c" for n = 1, 2, 3 and "" for 4.
// Empty for n of 0 or below and when the text has fewer fields.
QString EstraiToken(const QString& testo, int n, QChar separatore);
// As EstraiToken, with every blank removed from the field.
QString EstraiTokenSenzaSpazi(const QString& testo, int n, QChar separatore);
// The codes of a list typed with commas between them: blanks around each
// dropped, empty ones left out.
QStringList CausaliDaTesto(const QString& testo);

// Copies into `destinazione` the next line of at most `larghezza` characters
// of `sorgente`, starting at `inizio` (counted from 0). Lines break at blanks
// (a word that would not fit starts the next line, the breaking blank is
// consumed), at a carriage return (with the line feed that follows it) and
// at the end of the source; a word longer than the width is cut after
// `larghezza` characters and goes on in the next line. A NUL character in the
// source counts as its end. Returns the number of source characters used:
// the caller adds it to `inizio` to reach the next line.
int EstraiRigaInBuffer(const QString& sorgente, QString& destinazione, int inizio, int larghezza);
// As EstraiRigaInBuffer, but returns 1025 when it stopped at the end of the
// source, so that a caller adding the result to its position leaves its loop.
int EstraiRigaInBufferConFine(const QString& sorgente, QString& destinazione, int inizio,
                              int larghezza);
// The text split into lines of at most `larghezza` characters (1 to 1000;
// a width outside is brought into that range), the way the documents spread
// a long description over rows: a CR LF or a lone CR is a line break, a lone
// LF is dropped (joining the text around it); lines break at blanks as in
// EstraiRigaInBuffer, a word longer than the width is cut at the width. Every
// line counts, empty ones included, and a text that ends with a line break
// ends with an empty line. An empty text gives no lines.
QStringList DividiTesto(const QString& testo, int larghezza);
// The text cut at each occurrence of `separatore` into `pezzi` (emptied
// first): the pieces between the separators and the text after the last
// one, so that a text without separator is one piece and an empty text one
// empty piece; a text ending with the separator ends with an empty piece.
// Answers the number of pieces.
int DividiTestoInLista(QStringList& pezzi, const QString& separatore, const QString& testo);
// The string form of the line splitter. `inizio` counts from 1. The count
// starts at 1, so the result is one more than the characters used: the next
// line starts at inizio + result - 1. A blank and the next word are added
// only when (1 + word length) + count < larghezza; the line ends when the
// count exceeds the width, at a carriage return (its line feed is consumed
// too) or at the end of the text.
int EstraiRiga(const QString& testo, QString& riga, int inizio, int larghezza);

// ---- Character classes and cleaning --------------------------------------

bool ELettera(QChar c);                       // A-Z, a-z
bool ECifra(QChar c);                         // 0-9
bool SoloLettereECifre(const QString& testo); // not empty, only ELettera/ECifra
bool SoloCifre(const QString& testo);         // not empty, only ECifra

// Every run of blanks reduced to one blank (a leading blank is kept).
QString CompattaSpazi(const QString& testo);
// The text without trailing blanks.
QString TogliSpaziFinali(const QString& testo);
// Every carriage return and line feed replaced by a blank.
QString ACapoInSpazi(const QString& testo);
// With `togliFinale`, one final CR LF, or else one final CR, or else one final
// LF is removed first; then every CR LF, every CR and every LF is replaced by
// `sostituto`.
QString SostituisciACapo(const QString& testo, const QString& sostituto, bool togliFinale);
// Every apostrophe replaced by `sostituto`.
QString SostituisciApici(const QString& testo, const QString& sostituto);
// Each of the nine characters \ / : * ? " < > | replaced by `sostituto`.
QString SostituisciCaratteriNomeFile(const QString& testo, const QString& sostituto);

// ---- Numbers --------------------------------------------------------------

// The number written by the text's digits and decimal separators alone; every
// other character (signs, blanks, thousands separators, letters) is dropped.
// 0 when what remains is not a number (empty, two separators).
double TestoInNumero(const QString& testo);
// The text's digits up to the first character that is neither a digit nor
// "." (points are skipped): "1.234,56" gives "1234".
QString EstraiParteIntera(const QString& testo);
// The value rounded half away from zero to `decimali` decimals (0 or below:
// to a whole number), computed in extended precision with a bias of
// 0.5000001: x >= 0 gives trunc(x * 10^d + 0.5000001) / 10^d, a negative x
// trunc(x * 10^d - 0.5000001) / 10^d; the result is the number closest to
// that decimal text (2.675 to 2 decimals gives 2.68, -2.675 gives -2.68).
// More than 9 decimals throw std::invalid_argument.
double Arrotonda(int decimali, long double valore);
// The value rounded to `decimali` decimals (0 to 9) with halves to the even
// neighbour: a value whose scaled fraction lies within 1e-9 of one half
// counts as a half (so that 0.125 to 2 decimals gives 0.12 and 0.135
// gives 0.14, whatever their binary form), any other to the nearest. The
// result is the number closest to its decimal text, as Arrotonda's. More
// than 9 decimals throw std::invalid_argument.
double ArrotondaMetaPari(int decimali, long double valore);
// The value with thousands separators and no decimals; empty text for 0.
QString FormattaIntero(double valore);
// The value with thousands separators and two decimals; empty for 0.
QString FormattaDueDecimali(double valore);
// The value written by a number format made of '0' (a digit always
// written), '#' (a digit written when significant), ',' (anywhere in the
// integer part: thousands separators) and '.' (the decimals follow):
// "00000" gives 42 as "00042", "##0.00" gives 2.5 as "2,50", "0.00####"
// writes from two to six decimals, "###,###,##0.##" 1234.5 as "1.234,5".
// The value is first rounded by Arrotonda to the format's last decimal, so
// 2.675 with two decimals gives "2,68"; a value that rounds to zero carries
// no minus sign. The separators are the library's unless given. More than
// 9 decimals throw std::invalid_argument, as Arrotonda does.
QString FormattaNumeroFormato(const QString& formato, double valore, QChar decimale = QChar(),
                              QChar migliaia = QChar());
// The value as the amount format "###,##0.00" writes it: thousands
// separators, two decimals, "0,00" for 0.
QString FormattaImporto(double valore);

// ---- Dates and statement texts -------------------------------------------

// The two "no date" values of TestoInData, the day serials 0 and -1 of the
// system's date type: 30/12/1899 (empty text) and 29/12/1899 (not a date).
QDate DataZero();
QDate DataNonValida();
// The date written in the text (day/month/year); DataZero() for an empty
// text, DataNonValida() when the text is not a date.
QDate TestoInData(const QString& testo);
// False for DataZero(), DataNonValida() and a null date; true otherwise.
bool DataImpostata(const QDate& data);
// The statement text with every quoted day/month/year date ('5/3/2021',
// '05/03/21', ...) rewritten month/day/year ('3/5/2021'); every other "/"
// (divisions, paths) is left alone.
QString ConvertiDateInSQL(const QString& sql);

// ---- The quote rule of stored texts ---------------------------------------

// The text with every single quote replaced by the acute accent "´", as a
// user's text is stored throughout the system.
QString ApiceAcuto(const QString& testo);
// The text with the letters a to z turned into capitals, every other
// character (accented letters among them) left as it is.
QString MaiuscoleAscii(const QString& testo);
