/*
 * Checks VAT numbers, tax codes and IBANs by their form first and their check digits afterwards,
 * so that the arithmetic meets only characters it can turn into numbers. The tax code of a
 * non-person goes through the VAT check, with its message replaced. There are two IBAN checks: one
 * works on the characters and the remainder alone, the other looks the country up in a table,
 * takes the remainder from ResiduoIban and cuts out the bank parts. No state is kept between
 * calls; the verdict and message go back to the caller.
 */
#include "framework/util/CodiciFiscali.h"

#include <cstdint>

namespace {

inline bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
inline bool maiuscola(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
inline int valoreCifra(QChar c) { return c.unicode() - '0'; }

} // namespace

// The checks run from length to digits to check digit to the office code, and each failure returns
// at once with its own message. The later steps rely on the earlier ones: at(10) needs the length,
// and the text comparisons need digits alone.
bool VerificaPartitaIva(const QString& testo, QString& messaggio)
{
    if (testo.length() != 11) {
        messaggio = QStringLiteral("Errore: la partita iva ha lunghezza diversa da 11 caratteri");
        return false;
    }
    bool caratteriOk = true;
    for (QChar c : testo) {
        if (!cifra(c)) {
            // Every wrong character is reported in turn: the last one stays.
            messaggio = QStringLiteral("Errore: il carattere '") + c
                        + QStringLiteral("' non è corretto nella partita iva.");
            caratteriOk = false;
        }
    }
    if (!caratteriOk) return false;

    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = valoreCifra(testo.at(i));
        if (i % 2 == 0) {
            somma += d;  // positions 1, 3, 5, 7, 9
        } else {
            int doppio = 2 * d;
            // Taking 9 away adds up the two digits of the doubled value: 7 gives 14, and 14 - 9 =
            // 5 = 1 + 4.
            if (d > 4) doppio -= 9;
            somma += doppio;
        }
    }
    // The check digit brings the sum up to the next multiple of ten: a sum of 37 asks for 3, a sum
    // of 40 for 0.
    const int controllo = somma % 10 == 0 ? 0 : 10 - somma % 10;
    if (controllo != valoreCifra(testo.at(10))) {
        messaggio = QStringLiteral("Errore: c'è una cifra errata nella partita iva");
        return false;
    }

    // Characters 8 to 10. Comparing them as text orders them like numbers, because both sides have
    // three digits.
    const QString ufficio = testo.mid(7, 3);
    const bool ufficioOk = (ufficio >= QLatin1String("001") && ufficio <= QLatin1String("100"))
                           || ufficio == QLatin1String("120") || ufficio == QLatin1String("121")
                           || ufficio == QLatin1String("888") || ufficio == QLatin1String("999");
    if (!ufficioOk) {
        messaggio = QStringLiteral("C'è un errore nelle ultime quattro cifre della partita iva");
        return false;
    }

    // The first seven digits may not all be zero: "00000000018" has a matching check digit (sum 2,
    // so 8) and the accepted office "001", and is refused only here.
    if (testo.left(7) < QLatin1String("0000001")) {
        messaggio = QStringLiteral("Errore: verificare le cifre della partita iva");
        return false;
    }

    messaggio = QStringLiteral("OK");
    return true;
}

namespace {

// Value of a character in an odd position (1, 3, ..., 15) of the tax code;
// a digit is worth what the letter of the same rank (0 = A) is worth.
int valoreDispari(QChar c)
{
    static const int valori[26] = {
        1,  0,  5,  7,  9,  13, 15, 17, 19, 21,  // A-J (and 0-9)
        2,  4,  18, 20, 11, 3,  6,  8,  12, 14,  // K-T
        16, 10, 22, 25, 24, 23                   // U-Z
    };
    // The character must be a digit or A-Z, or the index would leave the table;
    // VerificaCodiceFiscale makes sure of that before it sums. Both '3' and 'D' have rank 3 and
    // are worth 7.
    const int rango = cifra(c) ? valoreCifra(c) : c.unicode() - 'A';
    return valori[rango];
}

// Value of a character in an even position: digits 0-9, letters 0-25.
int valorePari(QChar c)
{
    return cifra(c) ? valoreCifra(c) : c.unicode() - 'A';
}

} // namespace

bool VerificaCodiceFiscale(const QString& testo, bool persona, QString& messaggio)
{
    if (!persona) {
        if (!VerificaPartitaIva(testo, messaggio)) {
            // Replaces the more detailed message that VerificaPartitaIva has just written.
            messaggio = QStringLiteral("Errore: il codice fiscale interpretato come partita iva è errato");
            return false;
        }
        messaggio = QStringLiteral("OK");
        return true;
    }

    if (testo.length() != 16) {
        messaggio = QStringLiteral("Errore: il codice fiscale ha lunghezza diversa da 16 caratteri");
        return false;
    }
    bool caratteriOk = true;
    // Only the first 15 characters are examined here; the last one is compared with a computed
    // letter below, so anything but that letter fails there.
    for (int i = 0; i < 15; ++i) {
        const QChar c = testo.at(i);
        if (!cifra(c) && !maiuscola(c)) {
            messaggio = QStringLiteral("Errore: nel codice fiscale il carattere '") + c
                        + QStringLiteral("' è errato");
            caratteriOk = false;
        }
    }
    if (!caratteriOk) return false;

    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = testo.at(i);
        // The index starts at 0, so an even index is an odd position of the code.
        somma += (i % 2 == 0) ? valoreDispari(c) : valorePari(c);
    }
    // The remainder of 26 picks the letter. For "AAAAAA00A00A000" the eight odd positions are
    // worth 1 each and the even ones 0: the sum 8 gives 'I'.
    const QChar controllo = QChar(char16_t('A' + somma % 26));
    if (controllo != testo.at(15)) {
        messaggio = QStringLiteral("Errore: c'è un carattere errato nel codice fiscale");
        return false;
    }
    messaggio = QStringLiteral("OK");
    return true;
}

// The message doubles as the state of the check: each stage runs only while it is still empty, so
// the first error found is the one reported. The length test must come first, since it keeps at(0)
// to at(3) within the text.
bool VerificaIban(const QString& testo, QString& messaggio)
{
    const QString t = testo.toUpper();
    messaggio.clear();

    if (t.length() < 5)
        messaggio = QStringLiteral("Codice IBAN errato: la lunghezza minima è di 5 caratteri");

    if (messaggio.isEmpty()) {
        for (QChar c : t) {
            if (!cifra(c) && !maiuscola(c)) {
                messaggio = QStringLiteral("Codice IBAN errato: il carattere ") + QLatin1Char('"') + c
                            + QLatin1Char('"') + QStringLiteral(" non è") + QStringLiteral("valido");
                break;
            }
        }
    }

    if (messaggio.isEmpty() && !(maiuscola(t.at(0)) && maiuscola(t.at(1))))
        messaggio = QStringLiteral("Codice IBAN errato: i primi 2 caratteri devono essere lettere");

    if (messaggio.isEmpty() && !(cifra(t.at(2)) && cifra(t.at(3))))
        messaggio = QStringLiteral("Codice IBAN errato: i caratteri 3 e 4 devono essere numeri");

    if (messaggio.isEmpty()) {
        const QString spostato = t.mid(4) + t.left(4);
        QString numeri;
        for (QChar c : spostato) {
            if (cifra(c))
                numeri += c;
            else
                numeri += QString::number(c.unicode() - 'A' + 10);
        }
        // Reduced modulo 97 eight digits at a time, the remainder so far put
        // in front of each group.
        std::uint64_t resto = 0;
        for (int i = 0; i < numeri.length(); i += 8) {
            // Joining the texts keeps the leading zeros of a group and suits a shorter last group
            // as well. The remainder has at most two digits, so a piece has at most ten. With
            // remainder 12 and group "34567890" the piece is 1234567890, which leaves 2.
            const QString pezzo = QString::number(resto) + numeri.mid(i, 8);
            resto = pezzo.toULongLong() % 97;
        }
        if (resto != 1) messaggio = QStringLiteral("Codice IBAN errato");
    }
    return messaggio.isEmpty();
}

// Unlike VerificaIban it does not change the case, so a lower-case letter makes the result 0. As a
// valid IBAN leaves 1, a caller that compares with 1 refuses such a text without a separate test.
int ResiduoIban(const QString& iban)
{
    const QString spostato = iban.mid(4) + iban.left(4);
    QString cifre;
    for (QChar c : spostato) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifre += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            cifre += QString::number(c.unicode() - 55);
        else
            return 0;
    }
    if (cifre.isEmpty()) return 0;
    // The remainder so far in front of as many following digits as fill
    // nine again.
    QString pezzo;
    int pos = 0;
    int resto = 0;
    while (pos < cifre.length()) {
        // The first pass takes nine digits; later ones take seven after a two-digit remainder and
        // eight after a one-digit one.
        const int servono = 9 - pezzo.length();
        pezzo += cifre.mid(pos, servono);
        // May go past the end on the last pass, where mid gave fewer digits; the loop then stops.
        pos += servono;
        resto = int(pezzo.toLongLong() % 97);
        pezzo = QString::number(resto);
    }
    return resto;
}

namespace {

// One row of the country table. Both ends of a range belong to it, and the check character has a
// single position.
struct NazioneIban {
    const char* sigla;
    int lunghezza;
    int bancaDa, bancaA, sportelloDa, sportelloA, controllo;  // positions from 1, 0 for none
};

// Country, ISO 13616 length, positions of bank code, branch code and check
// character.
const NazioneIban kNazioniIban[] = {
    {"AL", 28, 5, 7, 8, 11, 12},   {"AD", 24, 5, 8, 9, 12, 0},   {"SA", 24, 5, 6, 0, 0, 0},
    {"AT", 20, 5, 9, 0, 0, 0},     {"AZ", 28, 5, 9, 0, 0, 0},    {"BH", 22, 5, 8, 0, 0, 0},
    {"BE", 16, 5, 7, 0, 0, 0},     {"BA", 20, 5, 7, 8, 11, 0},   {"BG", 22, 5, 8, 9, 12, 0},
    {"CR", 22, 5, 7, 0, 0, 0},     {"HR", 21, 5, 11, 0, 0, 0},   {"CY", 28, 6, 8, 9, 13, 0},
    {"DK", 18, 5, 8, 0, 0, 0},     {"EE", 20, 5, 6, 7, 8, 0},    {"FI", 18, 5, 10, 0, 0, 0},
    {"FR", 27, 5, 9, 10, 14, 0},   {"GE", 22, 5, 6, 0, 0, 0},    {"DE", 22, 5, 12, 0, 0, 0},
    {"GI", 23, 5, 8, 0, 0, 0},     {"GR", 27, 5, 7, 8, 11, 0},   {"GL", 18, 5, 8, 0, 0, 0},
    {"IE", 22, 5, 8, 9, 14, 0},    {"IS", 26, 5, 8, 9, 10, 0},   {"FO", 18, 5, 8, 0, 0, 0},
    {"MU", 30, 5, 8, 9, 10, 0},    {"IL", 23, 5, 7, 8, 10, 0},   {"IT", 27, 6, 10, 11, 15, 5},
    {"KZ", 20, 5, 7, 0, 0, 0},     {"KW", 30, 5, 8, 0, 0, 0},    {"LV", 21, 5, 8, 0, 0, 0},
    {"LB", 28, 5, 8, 0, 0, 0},     {"LI", 21, 5, 9, 0, 0, 0},    {"LT", 20, 5, 9, 0, 0, 0},
    {"LU", 20, 5, 7, 0, 0, 0},     {"MK", 19, 5, 7, 0, 0, 0},    {"MT", 31, 5, 8, 9, 13, 0},
    {"MR", 27, 5, 9, 10, 14, 0},   {"MD", 24, 5, 6, 0, 0, 0},    {"ME", 22, 5, 7, 0, 0, 0},
    {"NO", 15, 5, 8, 0, 0, 0},     {"NL", 18, 5, 8, 0, 0, 0},    {"PL", 28, 5, 7, 8, 11, 0},
    {"PT", 25, 5, 12, 0, 0, 0},    {"MC", 27, 5, 9, 10, 14, 0},  {"GB", 22, 5, 8, 9, 14, 0},
    {"CZ", 24, 5, 8, 9, 14, 0},    {"DO", 28, 5, 8, 0, 0, 0},    {"SM", 27, 6, 10, 11, 15, 5},
    {"RO", 24, 5, 8, 0, 0, 0},     {"RS", 22, 5, 7, 0, 0, 0},    {"ES", 24, 5, 8, 9, 12, 0},
    {"CH", 21, 5, 9, 0, 0, 0},     {"HU", 28, 5, 7, 8, 11, 0},   {"BR", 29, 5, 12, 13, 17, 0},
    {"GT", 28, 5, 8, 0, 0, 0},     {"JO", 30, 5, 8, 0, 0, 0},    {"XK", 20, 5, 8, 0, 0, 0},
    {"PK", 24, 5, 8, 0, 0, 0},     {"PS", 29, 5, 8, 0, 0, 0},    {"QA", 29, 5, 8, 0, 0, 0},
    {"SK", 24, 5, 8, 0, 0, 0},     {"SI", 19, 5, 6, 7, 9, 0},    {"SE", 24, 5, 7, 0, 0, 0},
    {"TL", 23, 5, 7, 0, 0, 0},     {"TN", 24, 5, 6, 7, 9, 0},    {"TR", 26, 5, 9, 0, 0, 0},
    {"AE", 23, 5, 7, 0, 0, 0},     {"VG", 24, 5, 8, 0, 0, 0},
};
// Ties the table to the number of countries the header promises: adding or removing a row stops
// the build until both are brought into line.
static_assert(sizeof(kNazioniIban) / sizeof(kNazioniIban[0]) == 68);

// Turns positions counted from 1, both ends included, into an offset and a length: 6 to 10 becomes
// mid(5, 5). A start of 0 gives an empty part.
QString parte(const QString& t, int da, int a) { return da > 0 ? t.mid(da - 1, a - da + 1) : QString(); }

} // namespace

// On success the message stays empty; no "OK" is written here.
bool VerificaIbanNazione(const QString& iban, QString& messaggio, PartiIban& parti)
{
    messaggio.clear();
    // Emptied before any check, so a refused IBAN never leaves the parts of an earlier call
    // behind.
    parti = PartiIban{};
    const QString sigla = iban.left(2);
    const NazioneIban* n = nullptr;
    // The comparison respects case, so "it" is not recognised. The pointer refers to a row of the
    // constant table and needs no release.
    for (const NazioneIban& x : kNazioniIban)
        if (sigla == QLatin1String(x.sigla)) n = &x;
    if (!n) {
        messaggio = QStringLiteral("Non riconosciuta la sigla nazione");
        return false;
    }
    if (iban.length() != n->lunghezza) {
        messaggio = QStringLiteral("Non rispettata la lunghezza corretta (%1)").arg(n->lunghezza);
        return false;
    }
    if (ResiduoIban(iban) != 1) {
        messaggio = QStringLiteral("Codice non valido");
        return false;
    }
    // The parts are cut only now that the length matches the row whose positions are used.
    parti.Banca = parte(iban, n->bancaDa, n->bancaA);
    parti.Sportello = parte(iban, n->sportelloDa, n->sportelloA);
    parti.Controllo = parte(iban, n->controllo, n->controllo);
    return true;
}
