#pragma once
// The EAN-13 codes the articles are given: a six-digit company prefix, a
// six-digit running number and the check digit; the checks of the current
// code, the state of a stored code, and the lines of an assignment file.
// Functions of values only.
#include <QString>
#include <QStringList>
#include <optional>

namespace warf::ean {

bool SoloCifre(const QString& testo);
// The check digit of the first 12 characters (digits), as in
// TDataModuleWarf::CalcolaDigitEAN; none when they are not 12 digits.
std::optional<QChar> Digit(const QString& codice);
// 13 characters, the first 12 digits, the 13th their check digit.
bool Valido(const QString& codice);

// The current code shown: the prefix and the running number, zero-filled
// to six digits.
QString CodiceCorrente(const QString& prefisso, qint64 numero);
// The code given for a running number: prefix, six digits and check digit;
// none, with the warning in `avviso`, when the prefix is not six digits or
// the number passes 999999.
std::optional<QString> CodiceAssegnato(const QString& prefisso, qint64 numero, QString& avviso);
// The warning that refuses a current code typed for "&Modifica" (or, with
// `assegnazione`, for "&Assegna"); empty when it is accepted.
QString VerificaCodiceCorrente(const QString& testo, bool assegnazione);

// What a stored reference code is for the report and the digit fixes.
enum class Stato {
    Vuoto,          // null or empty
    SenzaDigit,     // 12 characters
    Regolare,       // 13 characters with the right check digit
    NonRegolare,    // 13 characters, the 13th not the check digit (or the first 12 not digits)
    Altro,
};
Stato StatoCodice(const QString& codice);
// The codes as one comma-separated text, those holding blanks, commas or
// double quotes between double quotes (inner quotes doubled).
QString ElencoCodici(const QStringList& codici);

// One line of an assignment file: the code field (the article code, or its
// second code for layout 2), the extension (layout 3) and the EAN.
struct RigaFile {
    QString Codice, Estensione, EAN;
};
// None when the line's code or EAN is empty.
std::optional<RigaFile> LeggiRigaFile(const QString& riga, int layout);

// The preview's five lists.
enum Lista { Aggiornabili = 1, NonPresenti = 2, EANDiverso = 3, EANUguale = 4, EANErrato = 5 };
// Where a line goes: no article, an invalid EAN, an empty reference field,
// the same EAN, another EAN, in this order.
Lista ListaRiga(bool trovato, const QString& riferimento, const QString& eanFile);

} // namespace warf::ean
