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
