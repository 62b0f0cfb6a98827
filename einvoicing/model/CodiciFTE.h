#pragma once
// The code tables of the electronic invoice (FatturaPA): each one an
// enumeration whose value 0 means "none", with its conversions to and from
// the codes written in the XML file; the country and currency lists.
//
// The values are fixed: the composer of a sales invoice, the import of a
// received one and other callers store and compare them. The conversion to
// text gives an empty text for 0 (and for a value outside the table); the
// conversion from text gives 0 for any text that is not one of the codes
// (the comparison is exact and case-sensitive).
#include <QString>
#include <QStringList>
#include <cstdint>

// Document types. TD20 follows TD09 (value 10), before TD16.
enum class TFTE_TipoDocumento : std::uint8_t {
    Nessuno, TD01, TD02, TD03, TD04, TD05, TD06, TD07, TD08, TD09, TD20, TD16, TD17, TD18, TD19,
    TD21, TD22, TD23, TD24, TD25, TD26, TD27,
};
QString TestoTipoDocumento(TFTE_TipoDocumento valore);
// Every code except TD07, TD08 and TD09, which belong to the simplified
// format that the reader does not read: they give Nessuno.
TFTE_TipoDocumento TipoDocumentoDaTesto(const QString& testo);
// "Fattura (TD01)" ...: the text of the document-type editor's list.
QString DescrizioneTipoDocumento(TFTE_TipoDocumento valore);

// Tax regimes. There is no RF03: from RF04 on the value is one less than
// the code's number.
enum class TFTE_RegimeFiscale : std::uint8_t {
    Nessuno, RF01, RF02, RF04, RF05, RF06, RF07, RF08, RF09, RF10, RF11, RF12, RF13, RF14, RF15,
    RF16, RF17, RF18, RF19,
};
QString TestoRegimeFiscale(TFTE_RegimeFiscale valore);
TFTE_RegimeFiscale RegimeFiscaleDaTesto(const QString& testo);
// "RF01 Ordinario" ...: the items of the regime choice on the supplier page,
// whose item index is the value (item 0 is empty).
QString DescrizioneRegimeFiscale(TFTE_RegimeFiscale valore);

// VAT natures. N2, N3 and N6 are the generic natures that the standard later
// split into the dotted ones (the validation can report them as obsolete).
enum class TFTE_Natura : std::uint8_t {
    Nessuna, N1, N2, N3, N4, N5, N6, N7, N2_1, N2_2, N3_1, N3_2, N3_3, N3_4, N3_5, N3_6, N6_1,
    N6_2, N6_3, N6_4, N6_5, N6_6, N6_7, N6_8, N6_9,
};
QString TestoNatura(TFTE_Natura valore);
TFTE_Natura NaturaDaTesto(const QString& testo);

// Discount (SC) or surcharge (MG).
enum class TFTE_TipoSconto : std::uint8_t { Nessuno, SC, MG };
QString TestoTipoSconto(TFTE_TipoSconto valore);
TFTE_TipoSconto TipoScontoDaTesto(const QString& testo);

// VAT due: immediate (I), deferred (D), split payment (S).
enum class TFTE_EsigibilitaIVA : std::uint8_t { Nessuna, I, D, S };
QString TestoEsigibilitaIVA(TFTE_EsigibilitaIVA valore);
TFTE_EsigibilitaIVA EsigibilitaIVADaTesto(const QString& testo);

enum class TFTE_CondizioniPagamento : std::uint8_t { Nessuna, TP01, TP02, TP03 };
QString TestoCondizioniPagamento(TFTE_CondizioniPagamento valore);
TFTE_CondizioniPagamento CondizioniPagamentoDaTesto(const QString& testo);

// Payment modes MP01 to MP22; MP05 is the bank transfer.
enum class TFTE_ModalitaPagamento : std::uint8_t {
    Nessuna, MP01, MP02, MP03, MP04, MP05, MP06, MP07, MP08, MP09, MP10, MP11, MP12, MP13, MP14,
    MP15, MP16, MP17, MP18, MP19, MP20, MP21, MP22,
};
QString TestoModalitaPagamento(TFTE_ModalitaPagamento valore);
TFTE_ModalitaPagamento ModalitaPagamentoDaTesto(const QString& testo);

// Withholding types (the kind of the buyer).
enum class TFTE_TipoRitenuta : std::uint8_t { Nessuno, RT01, RT02 };
QString TestoTipoRitenuta(TFTE_TipoRitenuta valore);
TFTE_TipoRitenuta TipoRitenutaDaTesto(const QString& testo);

// Payment reasons of the withholding tax (no F, J, K or Z).
enum class TFTE_CausalePagamento : std::uint8_t {
    Nessuna, A, B, C, D, E, G, H, I, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, L1, M1, O1, V1,
};
QString TestoCausalePagamento(TFTE_CausalePagamento valore);
TFTE_CausalePagamento CausalePagamentoDaTesto(const QString& testo);

// Pension funds TC01 to TC22; TC07 is the agents' fund (ENASARCO).
enum class TFTE_TipoCassa : std::uint8_t {
    Nessuno, TC01, TC02, TC03, TC04, TC05, TC06, TC07, TC08, TC09, TC10, TC11, TC12, TC13, TC14,
    TC15, TC16, TC17, TC18, TC19, TC20, TC21, TC22,
};
QString TestoTipoCassa(TFTE_TipoCassa valore);
TFTE_TipoCassa TipoCassaDaTesto(const QString& testo);

// Country codes: ISO 3166-1 alpha-2 with EL (Greece in EU VAT use), UK and
// XK (Kosovo); 252 codes.
bool PaeseISOValido(const QString& codice);
// The 28 countries of the EU list (Greece both as GR and EL, no GB).
bool PaeseUE(const QString& codice);
// The 179 currency codes of ISO 4217 accepted by the standard.
bool DivisaISOValida(const QString& codice);

// The three lists, in their order.
const QStringList& ElencoPaesiISO();
const QStringList& ElencoPaesiUE();
const QStringList& ElencoDiviseISO();
