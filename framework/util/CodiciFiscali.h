#pragma once
// Checks of the Italian VAT number (partita IVA), the Italian tax code
// (codice fiscale) and the international bank account number (IBAN). Each
// returns its verdict with an Italian message that the calling window shows
// as it is. Texts are taken as given: no blanks are removed.
#include <QString>

// True with "OK" for a valid 11-digit VAT number; false with the error
// message otherwise.
bool VerificaPartitaIva(const QString& testo, QString& messaggio);

// persona true: true with "OK" for a valid 16-character personal tax code
// (upper case). persona false: the text is checked as a VAT number, and a
// failure reports "Errore: il codice fiscale interpretato come partita iva è
// errato".
bool VerificaCodiceFiscale(const QString& testo, bool persona, QString& messaggio);

// The IBAN (upper-cased first) checked by the mod-97 rule: the message stays
// empty for a valid IBAN and holds the error otherwise. Returns true when the
// message is empty.
bool VerificaIban(const QString& testo, QString& messaggio);

// The ISO 13616 remainder of an IBAN: the first four characters moved to the
// end, letters A-Z as their numbers (A = 10 ... Z = 35), reduced modulo 97
// nine digits at a time. Any other character makes the result 0.
int ResiduoIban(const QString& iban);

// The parts of an IBAN that Italian bank data keep: the bank code (ABI),
// the branch code (CAB) and the check character (CIN); empty where the
// country's IBAN has none.
struct PartiIban {
    QString Banca, Sportello, Controllo;
};

// The IBAN (without blanks) checked against the 68 countries the bank
// dialogs accept: the country code, the country's length, the remainder.
// True with its parts; false with "Non riconosciuta la sigla nazione",
// "Non rispettata la lunghezza corretta (N)" or "Codice non valido".
bool VerificaIbanNazione(const QString& iban, QString& messaggio, PartiIban& parti);
