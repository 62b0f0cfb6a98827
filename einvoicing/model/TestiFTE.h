#pragma once
// Texts, numbers and dates of the electronic-invoice file: the name of an
// outgoing file, the number and date forms of the XML, the readers of the
// values of a received file, and the check of the intermediary's replies.
// The free-text normalisation and its inverse (NormalizzaTestoFTE, TestoFTE,
// DecodificaTestoFTE) are the framework's, shared with the print engine.
#include "framework/util/TestoFTE.h"

#include <QDate>
#include <QDomElement>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// "IT" + sender id + "_" + the progressive with at least five digits
// (zero-padded; a larger one keeps all its digits) + "Zyn.xml":
// progressive 42 gives "IT<id>_00042Zyn.xml".
QString ComponiNomeFileFTE(const QString& idMittente, qint32 progressivo);

// The number written by a format of the file ("###########0.00" amounts,
// "##0.00" rates, "###########0.00####" quantities and prices, "###0"
// integers) with a point as decimal separator: rounded half away from zero
// at the format's last decimal, at least and at most the format's decimals,
// never "-0.00".
QString FormattaNumeroFTE(const QString& formato, double numero);
// "yyyy-mm-dd"; an empty text for a date that is not set.
QString FormattaDataFTE(const QDate& data);

// A free text or code as the writer puts it in an element: normalised
// (NormalizzaTestoFTE), each character 128-159 of Windows-1252 and each one
// above U+00FF written in its ASCII form ("’" as "'", "–" as "-", "…" as
// "...", "€" as "EUR"; "?" when it has none), then kept within the limit
// as the schema counts characters (LimitaTestoFTE: cut at a word, "..."
// added); `tagliato` says whether it was cut.
QString TestoScrittoFTE(const QString& testo, int lunghezzaMassima, bool* tagliato = nullptr);
// True when TestoScrittoFTE cuts the text.
bool TestoOltreLimiteFTE(const QString& testo, int lunghezzaMassima);
// A free text of an element that may repeat (Causale), written as
// TestoScrittoFTE writes it and then over at most `pezziMassimi` elements of
// `lunghezzaPezzo` characters (DividiTestoFTE); `tagliato` says whether the
// last one was cut.
QStringList TestiScrittiFTE(const QString& testo, int lunghezzaPezzo, int pezziMassimi, bool* tagliato = nullptr);
// The Causale elements the writer gives each of the two texts of the
// document (the letter-of-intent wording, the additional text): five of 200
// characters, the room of a line's description.
constexpr int CausaliPerTestoFTE = 5;
constexpr int LunghezzaCausaleFTE = 200;

// A text of the simplified file: each character outside the Latin-1
// range that has an ASCII form written in it, as the ordinary file writes
// it ("€" as "EUR", "’" as "'", "“" as "\""); the others are kept (the
// checks of the simplified file report them).
QString TestoSemplificatoFTE(const QString& testo);

// The transmission format of a file for a recipient code: "FPA12" for the
// six characters of a public office, "FPR12" otherwise.
QString FormatoTrasmissioneFTE(const QString& codiceDestinatario);

// The readers of a value's text; each gives 0 (a null date) when the text
// does not convert. LeggiNumeroFTE takes the point as decimal separator
// ("1234.50" is 1234.5); LeggiDataFTE reads the year from characters 1-4,
// the month from 6-7 and the day from 9-10, and gives a null date for a day
// that does not exist.
qint32 LeggiInteroFTE(const QString& testo);
double LeggiNumeroFTE(const QString& testo);
QDate LeggiDataFTE(const QString& testo);

// The decoded text of an element: the text of its first child when it has
// children (the adjacent text pieces of that child together), else its own
// text; the parser's U+0080-U+009F taken as the Windows-1252 characters the
// references "&#128;" ... of older files stand for; then DecodificaTestoFTE. The other three read that text.
QString TestoNodo(const QDomElement& elemento);
qint32 InteroNodo(const QDomElement& elemento);
double NumeroNodo(const QDomElement& elemento);
QDate DataNodo(const QDomElement& elemento);

// True when one of the characters is a letter A to Z (in either case).
bool ContieneLettere(const QString& testo);

// Returns when the reply of the intermediary's service reports success
// ("success", or else "Success", true); otherwise raises ErroreFTE with the
// texts "error" and "error_description" of its "Error" object, each on a
// line of its own, or "Nessuna descrizione dell'errore riconosciuta nella
// risposta del server BlueNext" when both are missing; with "Risposta non
// riconosciuta" when the reply has no success field or no "Error" object.
void VerificaRispostaBlueNext(const QJsonObject& risposta);
