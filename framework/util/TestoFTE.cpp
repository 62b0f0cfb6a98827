#include "framework/util/TestoFTE.h"

#include <QList>
#include <QStringList>

namespace {

// The characters 128-159 of Windows-1252 that differ from Latin-1 (the
// codes 129, 141, 143, 144 and 157 are undefined in that code page).
struct Carattere1252 { char16_t unicode; int codice; };
const Carattere1252 caratteri1252[] = {
    {0x20AC, 128}, {0x201A, 130}, {0x0192, 131}, {0x201E, 132}, {0x2026, 133}, {0x2020, 134},
    {0x2021, 135}, {0x02C6, 136}, {0x2030, 137}, {0x0160, 138}, {0x2039, 139}, {0x0152, 140},
    {0x017D, 142}, {0x2018, 145}, {0x2019, 146}, {0x201C, 147}, {0x201D, 148}, {0x2022, 149},
    {0x2013, 150}, {0x2014, 151}, {0x02DC, 152}, {0x2122, 153}, {0x0161, 154}, {0x203A, 155},
    {0x0153, 156}, {0x017E, 158}, {0x0178, 159},
};

// The Windows-1252 code of a Unicode code point, -1 when the code page has
// no such character.
int codiceWindows1252(char32_t u)
{
    if (u < 0x80) return int(u);
    if (u >= 0xA0 && u <= 0xFF) return int(u);
    for (const Carattere1252& c : caratteri1252)
        if (c.unicode == u) return c.codice;
    return -1;
}

// The character of a Windows-1252 code (only codes the code page defines
// are asked for).
QChar carattereWindows1252(int codice)
{
    for (const Carattere1252& c : caratteri1252)
        if (c.codice == codice) return QChar(c.unicode);
    return QChar(char16_t(codice));
}

bool copiato(int c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static const char altri[] = " ,.-;:_\\/()[]=!?^*+@#|%{}'";
    for (const char* p = altri; *p; ++p)
        if (*p == c) return true;
    return false;
}

bool riferito(int c)
{
    switch (c) {
    case 33: case 34: case 36: case 38: case 39: case 60: case 62: case 96: case 126:
        return true;
    case 129: case 141: case 143: case 144: case 157:   // undefined in the code page
        return false;
    default:
        return (c >= 128 && c <= 159) || (c >= 161 && c <= 163) || (c >= 165 && c <= 171) ||
               (c >= 176 && c <= 255);
    }
}

} // namespace

QString NormalizzaTestoFTE(const QString& testo)
{
    QString t = testo;
    t.replace(QChar(0x00B4), QLatin1Char('\''));
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));

    QString risultato;
    risultato.reserve(t.size());
    const QList<uint> punti = t.toUcs4();   // a surrogate pair is one character
    for (uint u : punti) {
        const int c = codiceWindows1252(char32_t(u));
        if (c >= 0 && copiato(c))
            risultato += QLatin1Char(char(c));
        else if (c >= 0 && riferito(c))
            risultato += QStringLiteral("&#") + QString::number(c) + QLatin1Char(';');
        else
            risultato += QLatin1Char('?');
    }
    return risultato;
}

namespace {

// The normalised text in the units the schema counts: one character, or a
// whole reference "&#n;" (the text holds "&" only as the start of one).
QStringList unitaTestoFTE(const QString& n)
{
    QStringList unita;
    unita.reserve(n.size());
    for (qsizetype i = 0; i < n.length();) {
        qsizetype lunghezza = 1;
        if (n.at(i) == QLatin1Char('&')) {
            const qsizetype fine = n.indexOf(QLatin1Char(';'), i);
            if (fine > i) lunghezza = fine - i + 1;
        }
        unita.append(n.mid(i, lunghezza));
        i += lunghezza;
    }
    return unita;
}

} // namespace

qsizetype LunghezzaTestoFTE(const QString& normalizzato)
{
    if (!normalizzato.contains(QLatin1Char('&'))) return normalizzato.length();
    return unitaTestoFTE(normalizzato).size();
}

QString LimitaTestoFTE(const QString& normalizzato, int lunghezzaMassima, bool* tagliato)
{
    if (tagliato) *tagliato = false;
    if (lunghezzaMassima <= 0) {
        if (tagliato) *tagliato = !normalizzato.isEmpty();
        return QString();
    }
    if (LunghezzaTestoFTE(normalizzato) <= lunghezzaMassima) return normalizzato;
    if (tagliato) *tagliato = true;
    const QStringList unita = unitaTestoFTE(normalizzato);
    const QString puntini = QStringLiteral("...");
    if (lunghezzaMassima <= puntini.size()) return unita.mid(0, lunghezzaMassima).join(QString());
    // The last whole word that leaves room for the dots; a text without a
    // blank there is cut within its first word.
    qsizetype fine = lunghezzaMassima - puntini.size();
    qsizetype parola = fine;
    while (parola > 0 && unita.at(parola) != QLatin1String(" ")) --parola;
    if (parola > 0) fine = parola;
    while (fine > 0 && unita.at(fine - 1) == QLatin1String(" ")) --fine;
    return unita.mid(0, fine).join(QString()) + puntini;
}

QStringList DividiTestoFTE(const QString& normalizzato, int lunghezzaPezzo, int pezziMassimi, bool* tagliato)
{
    if (tagliato) *tagliato = false;
    if (normalizzato.isEmpty() || lunghezzaPezzo <= 0 || pezziMassimi <= 0) {
        if (tagliato) *tagliato = !normalizzato.isEmpty();
        return {};
    }
    if (LunghezzaTestoFTE(normalizzato) <= lunghezzaPezzo) return {normalizzato};
    const QStringList unita = unitaTestoFTE(normalizzato);
    const QString blank = QStringLiteral(" ");
    const qsizetype n = unita.size();
    QStringList pezzi;
    qsizetype pos = 0;
    while (pos < n && unita.at(pos) == blank) ++pos;
    while (pos < n) {
        if (n - pos <= lunghezzaPezzo) {
            pezzi << unita.mid(pos).join(QString());
            break;
        }
        if (pezzi.size() == pezziMassimi - 1) {
            pezzi << LimitaTestoFTE(unita.mid(pos).join(QString()), lunghezzaPezzo);
            if (tagliato) *tagliato = true;
            break;
        }
        // The last blank within the piece's room (the blank right after it
        // counts): the piece ends before it.
        qsizetype fine = pos + lunghezzaPezzo;
        while (fine > pos && unita.at(fine) != blank) --fine;
        if (fine == pos) fine = pos + lunghezzaPezzo;
        qsizetype ultimo = fine;
        while (ultimo > pos && unita.at(ultimo - 1) == blank) --ultimo;
        pezzi << unita.mid(pos, ultimo - pos).join(QString());
        pos = fine;
        while (pos < n && unita.at(pos) == blank) ++pos;
    }
    return pezzi;
}

QString TestoFTE(const QString& testo, int lunghezzaMassima, bool* tagliato)
{
    return LimitaTestoFTE(NormalizzaTestoFTE(testo), lunghezzaMassima, tagliato);
}

namespace {

// The entity names of the decoding, in the order they are replaced, each with
// the Windows-1252 code of its character.
struct Entita { const char* nome; int codice; };
const Entita entita[] = {
    {"exclamation", 33}, {"quot", 34}, {"percen", 37}, {"amp", 38}, {"apos", 39}, {"lt", 60},
    {"gt", 62}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"yen", 165}, {"brvbar", 166},
    {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170}, {"laquo", 171}, {"reg", 174},
    {"macr", 175}, {"deg", 176}, {"plusmn", 177}, {"sup2", 178}, {"sup3", 179}, {"acute", 180},
    {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184}, {"sup1", 185}, {"ordm", 186},
    {"raquo", 187}, {"frac14", 188}, {"frac12", 189}, {"frac34", 190}, {"iquest", 191},
    {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194}, {"Atilde", 195}, {"Auml", 196},
    {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201},
    {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206},
    {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211},
    {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214}, {"times", 215}, {"Oslash", 216},
    {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219}, {"Uuml", 220}, {"Yacute", 221},
    {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225}, {"acirc", 226},
    {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230}, {"ccedil", 231},
    {"egrave", 232}, {"eacute", 233}, {"ecirc", 234}, {"euml", 235}, {"igrave", 236},
    {"iacute", 237}, {"icirc", 238}, {"iuml", 239}, {"eth", 240}, {"ntilde", 241},
    {"ograve", 242}, {"oacute", 243}, {"ocirc", 244}, {"otilde", 245}, {"ouml", 246},
    {"divide", 247}, {"oslash", 248}, {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251},
    {"uuml", 252}, {"yacute", 253}, {"thorn", 254}, {"yuml", 255}, {"OElig", 140},
    {"oelig", 156}, {"Scaron", 138}, {"scaron", 154}, {"Yuml", 159}, {"fnof", 131},
    {"circ", 136}, {"tilde", 152}, {"beta", 223}, {"mu", 181}, {"euro", 128}, {"trade", 153},
    {"asymp", 152},
};

} // namespace

QString DecodificaTestoFTE(const QString& testo)
{
    QString t = testo;
    if (t.contains(QLatin1Char('&'))) {
        // Each replacement works on the result of the previous ones.
        for (const Entita& e : entita)
            t.replace(QLatin1Char('&') + QLatin1String(e.nome) + QLatin1Char(';'),
                      QString(carattereWindows1252(e.codice)));
        for (int c = 0; c < 256; ++c)
            if (riferito(c))
                t.replace(QStringLiteral("&#") + QString::number(c) + QLatin1Char(';'),
                          QString(carattereWindows1252(c)));
    }
    qsizetype inizio = 0, fine = t.length();
    while (inizio < fine && t.at(inizio).unicode() <= ' ') ++inizio;
    while (fine > inizio && t.at(fine - 1).unicode() <= ' ') --fine;
    return t.mid(inizio, fine - inizio);
}

QString CaratteriWindows1252DiControllo(const QString& testo)
{
    QString t = testo;
    for (QChar& c : t)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = carattereWindows1252(c.unicode());
    return t;
}

QByteArray CodificaWindows1252(const QString& testo)
{
    QByteArray r;
    r.reserve(testo.size());
    AggiungiWindows1252(r, testo);
    return r;
}

void AggiungiWindows1252(QByteArray& byte, const QString& testo)
{
    // One byte a character at most: the room taken at once, what a surrogate
    // pair leaves unused given back at the end.
    const qsizetype inizio = byte.size();
    byte.resize(inizio + testo.size());
    char* d = byte.data() + inizio;
    const QChar* p = testo.constData();
    const QChar* const fine = p + testo.size();
    for (; p < fine; ++p) {
        const char16_t u = p->unicode();
        if (u < 0x80) {
            *d++ = char(u);
            continue;
        }
        // A surrogate pair is one character, outside the code page; a lone
        // surrogate is none of its characters either.
        if (p->isHighSurrogate() && p + 1 < fine && p[1].isLowSurrogate()) ++p;
        const int c = p->isSurrogate() ? -1 : codiceWindows1252(char32_t(u));
        *d++ = c < 0 ? '?' : char(c);
    }
    byte.truncate(d - byte.constData());
}

QString TestoDaWindows1252(const QByteArray& byte)
{
    QString r;
    for (char b : byte) {
        const int c = int(quint8(b));
        r.append(c >= 0x80 && c <= 0x9F ? carattereWindows1252(c) : QChar(char16_t(c)));
    }
    return r;
}
