/*
 * Converts the coded values of an electronic invoice between their file text and enumerations, and
 * checks country and currency codes. For the enumerations, constant tables hold the codes and
 * three templates do the lookups: value to code, value to description and code to value. The
 * public functions mostly just bind one table to one enumeration, so the order of the rows is the
 * contract between this file and the enumerations in the header. Countries and currencies have no
 * enumeration: they are blank-separated lists, parsed at first use and kept for the rest of the
 * run.
 */
#include "einvoicing/model/CodiciFTE.h"

#include <QSet>

namespace {

// One code of a table; the value of the code is its position + 1.
struct Voce {
    const char* codice;
    const char* descrizione;   // nullptr for the tables without descriptions
};

// Rows are not in code order: TD20 stands tenth, so its value is 10, while TD16 has 11 and TD21
// has 15. Sorting the rows or inserting one in the middle would shift the values after it away
// from the enumeration; a new code belongs at the end, in step with the header.
const Voce tipiDocumento[] = {
    {"TD01", "Fattura (TD01)"},
    {"TD02", "Acconto/Anticipo su fattura (TD02)"},
    {"TD03", "Acconto/Anticipo su parcella (TD03)"},
    {"TD04", "Nota di Credito (TD04)"},
    {"TD05", "Nota di Debito (TD05)"},
    {"TD06", "Parcella (TD06)"},
    {"TD07", "Fattura semplificata (TD07)"},
    {"TD08", "Nota di credito semplificata (TD08)"},
    {"TD09", "Nota di debito semplificata (TD09)"},
    {"TD20", "Autofatt. per regolarizz. e integr. delle fatt. (TD20)"},
    {"TD16", "Integr. fatt. rev. charge interno (TD16)"},
    {"TD17", "Integr./autofatt. per acq. servizi dall'estero (TD17)"},
    {"TD18", "Integr. per acquisto di beni intracomunitari (TD18)"},
    {"TD19", "Integr./autofatt. per acq. di beni (TD19)"},
    {"TD21", "Autofatt. per splafonamento (TD21)"},
    {"TD22", "Estraz. beni da Dep. IVA (TD22)"},
    {"TD23", "Estraz. beni da Dep. IVA con versamento dell'IVA (TD23)"},
    {"TD24", "Fattura differita - lett. a) (TD24)"},
    {"TD25", "Fattura differita - lett. b) (TD25)"},
    {"TD26", "Cessione beni ammortizzabili e passaggi interni (TD26)"},
    {"TD27", "Fatt. per autoconsumo o per cessioni gratuite (TD27)"},
};

// There is no row for RF03, so from RF04 on the value is one less than the number in the code:
// RF04 is 3 and RF19 is 18.
const Voce regimiFiscali[] = {
    {"RF01", "RF01 Ordinario"},
    {"RF02", "RF02 Contribuenti minimi"},
    {"RF04", "RF04 Agricoltura e attività connesse e pesca"},
    {"RF05", "RF05 Vendita sali e tabacchi"},
    {"RF06", "RF06 Commercio dei fiammiferi"},
    {"RF07", "RF07 Editoria"},
    {"RF08", "RF08 Gestione di servizi di telefonia pubblica"},
    {"RF09", "RF09 Rivendita di doc. di trasp. pubblico e di sosta"},
    {"RF10", "RF10 Intrattenimenti, giochi e altre attività"},
    {"RF11", "RF11 Agenzie di viaggi e turismo "},
    {"RF12", "RF12 Agriturismo "},
    {"RF13", "RF13 Vendite a domicilio"},
    {"RF14", "RF14 Rivendita di beni usati, di oggetti d'arte, ec.."},
    {"RF15", "RF15 Agenzie di vendite all'asta di oggetti d'arte"},
    {"RF16", "RF16 IVA per cassa P.A."},
    {"RF17", "RF17 IVA per cassa"},
    {"RF18", "RF18 Altro"},
    {"RF19", "RF19 Forfettario"},
};

// The subdivided codes follow the seven plain ones instead of standing next to their parent: N2 is
// 2, but N2.1 is 8, N3.1 is 10 and N6.1 is 16. Numeric order of the values therefore says nothing
// about which code belongs to which group.
const Voce nature[] = {
    {"N1", nullptr},   {"N2", nullptr},   {"N3", nullptr},   {"N4", nullptr},   {"N5", nullptr},
    {"N6", nullptr},   {"N7", nullptr},   {"N2.1", nullptr}, {"N2.2", nullptr}, {"N3.1", nullptr},
    {"N3.2", nullptr}, {"N3.3", nullptr}, {"N3.4", nullptr}, {"N3.5", nullptr}, {"N3.6", nullptr},
    {"N6.1", nullptr}, {"N6.2", nullptr}, {"N6.3", nullptr}, {"N6.4", nullptr}, {"N6.5", nullptr},
    {"N6.6", nullptr}, {"N6.7", nullptr}, {"N6.8", nullptr}, {"N6.9", nullptr},
};

const Voce tipiSconto[] = {{"SC", nullptr}, {"MG", nullptr}};

const Voce esigibilita[] = {{"I", nullptr}, {"D", nullptr}, {"S", nullptr}};

const Voce condizioniPagamento[] = {{"TP01", nullptr}, {"TP02", nullptr}, {"TP03", nullptr}};

// Here the value equals the number in the code (MP05 is 5) because the rows run without gaps; the
// same holds for tipiCassa, but not for the document types or tax regimes.
const Voce modalitaPagamento[] = {
    {"MP01", nullptr}, {"MP02", nullptr}, {"MP03", nullptr}, {"MP04", nullptr}, {"MP05", nullptr},
    {"MP06", nullptr}, {"MP07", nullptr}, {"MP08", nullptr}, {"MP09", nullptr}, {"MP10", nullptr},
    {"MP11", nullptr}, {"MP12", nullptr}, {"MP13", nullptr}, {"MP14", nullptr}, {"MP15", nullptr},
    {"MP16", nullptr}, {"MP17", nullptr}, {"MP18", nullptr}, {"MP19", nullptr}, {"MP20", nullptr},
    {"MP21", nullptr}, {"MP22", nullptr},
};

const Voce tipiRitenuta[] = {{"RT01", nullptr}, {"RT02", nullptr}};

// Single letters come first, with gaps in the alphabet (G follows E, L follows I), then the codes
// with a digit: A is 1, G is 6, Y is 22, L1 is 23 and V1 is 26.
const Voce causaliPagamento[] = {
    {"A", nullptr},  {"B", nullptr},  {"C", nullptr},  {"D", nullptr},  {"E", nullptr},
    {"G", nullptr},  {"H", nullptr},  {"I", nullptr},  {"L", nullptr},  {"M", nullptr},
    {"N", nullptr},  {"O", nullptr},  {"P", nullptr},  {"Q", nullptr},  {"R", nullptr},
    {"S", nullptr},  {"T", nullptr},  {"U", nullptr},  {"V", nullptr},  {"W", nullptr},
    {"X", nullptr},  {"Y", nullptr},  {"L1", nullptr}, {"M1", nullptr}, {"O1", nullptr},
    {"V1", nullptr},
};

const Voce tipiCassa[] = {
    {"TC01", nullptr}, {"TC02", nullptr}, {"TC03", nullptr}, {"TC04", nullptr}, {"TC05", nullptr},
    {"TC06", nullptr}, {"TC07", nullptr}, {"TC08", nullptr}, {"TC09", nullptr}, {"TC10", nullptr},
    {"TC11", nullptr}, {"TC12", nullptr}, {"TC13", nullptr}, {"TC14", nullptr}, {"TC15", nullptr},
    {"TC16", nullptr}, {"TC17", nullptr}, {"TC18", nullptr}, {"TC19", nullptr}, {"TC20", nullptr},
    {"TC21", nullptr}, {"TC22", nullptr},
};

// Finds the row of a value. The table is taken by reference to the array so that N is deduced and
// the bound follows the table when rows are added.
template <std::size_t N>
const Voce* voce(const Voce (&tabella)[N], int valore)
{
    // Value 0, the "none" of the enumerations, has no row and gives nullptr, as does a value
    // beyond the table. With the two rows of tipiSconto, 1 gives SC, 2 gives MG, and 0 or 3 gives
    // nullptr.
    return valore >= 1 && valore <= int(N) ? &tabella[valore - 1] : nullptr;
}

template <std::size_t N>
QString codice(const Voce (&tabella)[N], int valore)
{
    const Voce* v = voce(tabella, valore);
    // A value without a row becomes an empty text, so callers get no error for it. Latin-1 is
    // enough because the codes are plain ASCII.
    return v ? QString::fromLatin1(v->codice) : QString();
}

template <std::size_t N>
QString descrizione(const Voce (&tabella)[N], int valore)
{
    const Voce* v = voce(tabella, valore);
    // Also empty for the tables whose rows carry no description. The descriptions are decoded as
    // UTF-8 because some contain accented letters, such as "attività", which Latin-1 decoding
    // would turn into two wrong characters.
    return v && v->descrizione ? QString::fromUtf8(v->descrizione) : QString();
}

// The inverse of codice. E cannot be deduced from the arguments, so callers name it, and it must
// be the enumeration that matches the table.
template <class E, std::size_t N>
E valoreDi(const Voce (&tabella)[N], const QString& testo)
{
    // The comparison is exact, with no trimming or change of case: "TD04" gives 4, while "td04" or
    // " TD04" matches no row.
    for (std::size_t i = 0; i < N; ++i)
        if (testo == QLatin1String(tabella[i].codice)) return E(i + 1);
    // An unknown text is not reported apart: it gives the same 0 as "none". A caller that needs
    // the original text must keep it itself.
    return E(0);
}

// Splits one long literal into codes. The literals below span several lines that the language
// joins as they are, so each line but the last must end with a blank; without it "BW" and "BR"
// would become the single code "BWBR".
QStringList elenco(const char* codici)
{
    // Skipping empty parts keeps a doubled blank from adding an empty code, which the membership
    // check would then accept.
    return QString::fromLatin1(codici).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A list of codes with its membership set, built once.
struct Elenco {
    // Keeps the order of the literal, which is what the Elenco... functions hand out. It must stay
    // declared before insieme: members are initialised in declaration order, and the set is filled
    // from this list.
    QStringList codici;
    QSet<QString> insieme;
    explicit Elenco(const char* testo) : codici(elenco(testo)), insieme(codici.begin(), codici.end()) {}
};

const Elenco& paesiISO()
{
    // A local static is built on the first call, once even if several threads arrive together, and
    // lives until the program ends, so the references returned stay valid.
    static const Elenco e(
    "AF AL DZ AD AO AI AQ AG SA AR AM AW AU AT AZ BS BH BD BB BE BZ BJ BM BT BY MM BO BA BW "
    "BR BN BG BF BI KH CM CA CV TD CL CN CY VA CO KM KP KR CI CR HR CU CW DK DM EC EG SV AE "
    "ER EE ET FJ PH FI FR GA GM GE GS DE GH JM JP GI DJ JO EL GR GD GL GP GU GT GG GN GW GQ "
    "GY GF HT HN HK IN ID IR IQ IE IS BV IM CX NF AX BQ KY CC CK FO FK HM MP MH UM PN SB VG "
    "VI IL IT JE KZ KE KG KI KW LA LS LV LB LR LY LI LT LU MO MK MG MW MY MV ML MT MA MQ MR "
    "MU YT MX FM MD MN ME MS MZ NA NR NP NI NE NG NU NO NC NZ OM NL PK PW PS PA PG PY PE PF "
    "PL PR PT MC QA GB UK CD CZ CF CG DO RE RO RW RU EH KN LC SH VC BL MF PM WS AS SM ST SN "
    "RS SC SL SG SX SY SK SI SO ES LK US ZA SD SS SR SJ SE CH SZ TW TJ TZ TF IO TH TL TG TK "
    "TO TT TN TR TM TC TV UA UG HU UY UZ VU VE VN WF YE ZM ZW XK");
    return e;
}

const Elenco& paesiUE()
{
    // Greece appears as both GR and EL, hence 28 entries for 27 states. This list is independent
    // of the world list above: a code added here must be added there too, or it would pass PaeseUE
    // and fail PaeseISOValido.
    static const Elenco e(
    "AT BE BG CZ CY HR DK EE FI FR DE GR EL IE IT LV LT LU MT NL PL PT RO SK SI ES SE HU");
    return e;
}

const Elenco& diviseISO()
{
    // Membership is the whole test. The list also holds codes that are not ordinary money, such as
    // XAU for gold and XTS for testing, and these pass too.
    static const Elenco e(
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD "
    "BTN BWP BYR BZD CAD CDF CHE CHF CHW CLF CLP CNY COP COU CRC CUC CUP CVE CZK DJF DKK DOP "
    "DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS "
    "INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LYD "
    "MAD MDL MGA MKD MMK MNT MOP MRO MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR "
    "PAB PEN PGK PHP PKR PLN PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD "
    "SSP STD SYP SZL THB TJS TMT TND TOP TRY TTD TWD TZS UAH UGX USD USN USS UYU UZS VEF VND "
    "VUV WST XAF XAG XAL XAU XBA XBB XBC XBD XCD XCP XDR XFO XFU XOF XPD XPF XPT XTS XXX YER "
    "ZAR ZMW ZWL");
    return e;
}

} // namespace

QString TestoTipoDocumento(TFTE_TipoDocumento valore) { return codice(tipiDocumento, int(valore)); }

// Not a plain inverse of TestoTipoDocumento: the three simplified documents are recognised and
// then refused, so TD07 written from its enumerator does not read back as TD07.
TFTE_TipoDocumento TipoDocumentoDaTesto(const QString& testo)
{
    const TFTE_TipoDocumento v = valoreDi<TFTE_TipoDocumento>(tipiDocumento, testo);
    switch (v) {
    case TFTE_TipoDocumento::TD07:
    case TFTE_TipoDocumento::TD08:
    // The result is the same as for an unknown code. The rows of these three must nevertheless
    // stay in the table, since removing them would move TD20 from 10 to 7.
    case TFTE_TipoDocumento::TD09: return TFTE_TipoDocumento::Nessuno;
    default: return v;
    }
}

// Works from the table alone, so TD07, TD08 and TD09 do have a description here although reading
// their text gives Nessuno.
QString DescrizioneTipoDocumento(TFTE_TipoDocumento valore) { return descrizione(tipiDocumento, int(valore)); }

QString TestoRegimeFiscale(TFTE_RegimeFiscale valore) { return codice(regimiFiscali, int(valore)); }
TFTE_RegimeFiscale RegimeFiscaleDaTesto(const QString& testo) { return valoreDi<TFTE_RegimeFiscale>(regimiFiscali, testo); }
QString DescrizioneRegimeFiscale(TFTE_RegimeFiscale valore) { return descrizione(regimiFiscali, int(valore)); }

QString TestoNatura(TFTE_Natura valore) { return codice(nature, int(valore)); }
// Matches the whole code, so "N2.1" gives 8 and never falls back to the 2 of "N2".
TFTE_Natura NaturaDaTesto(const QString& testo) { return valoreDi<TFTE_Natura>(nature, testo); }

QString TestoTipoSconto(TFTE_TipoSconto valore) { return codice(tipiSconto, int(valore)); }
TFTE_TipoSconto TipoScontoDaTesto(const QString& testo) { return valoreDi<TFTE_TipoSconto>(tipiSconto, testo); }

QString TestoEsigibilitaIVA(TFTE_EsigibilitaIVA valore) { return codice(esigibilita, int(valore)); }
TFTE_EsigibilitaIVA EsigibilitaIVADaTesto(const QString& testo) { return valoreDi<TFTE_EsigibilitaIVA>(esigibilita, testo); }

QString TestoCondizioniPagamento(TFTE_CondizioniPagamento valore) { return codice(condizioniPagamento, int(valore)); }
TFTE_CondizioniPagamento CondizioniPagamentoDaTesto(const QString& testo) { return valoreDi<TFTE_CondizioniPagamento>(condizioniPagamento, testo); }

QString TestoModalitaPagamento(TFTE_ModalitaPagamento valore) { return codice(modalitaPagamento, int(valore)); }
TFTE_ModalitaPagamento ModalitaPagamentoDaTesto(const QString& testo) { return valoreDi<TFTE_ModalitaPagamento>(modalitaPagamento, testo); }

QString TestoTipoRitenuta(TFTE_TipoRitenuta valore) { return codice(tipiRitenuta, int(valore)); }
TFTE_TipoRitenuta TipoRitenutaDaTesto(const QString& testo) { return valoreDi<TFTE_TipoRitenuta>(tipiRitenuta, testo); }

QString TestoCausalePagamento(TFTE_CausalePagamento valore) { return codice(causaliPagamento, int(valore)); }
TFTE_CausalePagamento CausalePagamentoDaTesto(const QString& testo) { return valoreDi<TFTE_CausalePagamento>(causaliPagamento, testo); }

QString TestoTipoCassa(TFTE_TipoCassa valore) { return codice(tipiCassa, int(valore)); }
TFTE_TipoCassa TipoCassaDaTesto(const QString& testo) { return valoreDi<TFTE_TipoCassa>(tipiCassa, testo); }

// These checks are case-sensitive lookups in the sets: "IT" is found, "it" is not.
bool PaeseISOValido(const QString& codice) { return paesiISO().insieme.contains(codice); }
bool PaeseUE(const QString& codice) { return paesiUE().insieme.contains(codice); }
bool DivisaISOValida(const QString& codice) { return diviseISO().insieme.contains(codice); }

// Return references to the shared lists, not copies, in the order of the literals, which is not
// alphabetical by code throughout.
const QStringList& ElencoPaesiISO() { return paesiISO().codici; }
const QStringList& ElencoPaesiUE() { return paesiUE().codici; }
const QStringList& ElencoDiviseISO() { return diviseISO().codici; }
