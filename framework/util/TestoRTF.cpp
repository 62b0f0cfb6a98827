/*
 * Turns an RTF value into plain text in one left-to-right pass, without building a tree of the
 * document. A stack holds the settings of the open groups, and its top decides whether a character
 * reaches the result. Characters, hex escapes and most symbols go through one lambda that also
 * swallows the fallback after a Unicode escape, while line breaks and the Unicode characters
 * themselves are appended directly.
 */
#include "framework/util/TestoRTF.h"

#include <QSet>
#include <vector>

namespace {

// Names are matched whole and case-sensitively; a word outside this set does not by itself hide
// its group's text.
const QSet<QString>& destinazioniSaltate()
{
    static const QSet<QString> s = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("filetbl"), QStringLiteral("object"),
    };
    return s;
}

// The codes undefined in the code page give U+FFFD here, whereas carattereWindows1252 keeps them
// as code points of the same number.
QChar carattere1252(int codice)
{
    // Windows-1252 text of a \'hh escape: Latin-1 except 128-159.
    static const char16_t alti[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    if (codice >= 0x80 && codice < 0xA0) return QChar(alti[codice - 0x80]);
    return QChar(char16_t(codice));
}

} // namespace

QString TestoDaRTF(const QString& testo)
{
    if (!testo.trimmed().startsWith(QLatin1String("{\\rtf"))) return testo;
    struct Stato { bool salta = false; int uc = 1; };
    std::vector<Stato> pila{Stato{}};
    QString r;
    int daSaltare = 0;   // fallback characters still to skip after \uN
    const int n = int(testo.size());
    int i = 0;
    auto emetti = [&](QChar c) {
        // A fallback character is counted even inside a skipped group, so the count stays in step
        // with the source.
        if (daSaltare > 0) { --daSaltare; return; }
        if (!pila.back().salta) r += c;
    };
    while (i < n) {
        const QChar c = testo[i];
        if (c == QLatin1Char('{')) {
            // The inner group starts with a copy of the outer settings, so skipping reaches nested
            // groups: in "{\fonttbl{\f0 Arial;}}Testo" the font name is dropped, and closing the
            // group brings text back.
            pila.push_back(pila.back());
            ++i;
        } else if (c == QLatin1Char('}')) {
            // The base entry is never popped, so a surplus "}" cannot leave pila.back() without an
            // element.
            if (pila.size() > 1) pila.pop_back();
            ++i;
        } else if (c == QLatin1Char('\\')) {
            ++i;
            if (i >= n) break;
            const QChar d = testo[i];
            if (d.isLetter()) {
                int j = i;
                while (j < n && testo[j].isLetter()) ++j;
                const QString parola = testo.mid(i, j - i);
                int k = j;
                if (k < n && (testo[k] == QLatin1Char('-') || testo[k].isDigit())) {
                    ++k;
                    while (k < n && testo[k].isDigit()) ++k;
                }
                bool ok = false;
                const int parametro = testo.mid(j, k - j).toInt(&ok);
                // One blank after a control word belongs to the word: "\par Testo" gives no
                // leading blank.
                if (k < n && testo[k] == QLatin1Char(' ')) ++k;
                i = k;
                if (destinazioniSaltate().contains(parola)) {
                    pila.back().salta = true;
                } else if (parola == QLatin1String("par") || parola == QLatin1String("line")) {
                    if (!pila.back().salta) r += QStringLiteral("\r\n");
                } else if (parola == QLatin1String("tab")) {
                    emetti(QLatin1Char('\t'));
                } else if (parola == QLatin1String("uc") && ok) {
                    pila.back().uc = parametro;
                } else if (parola == QLatin1String("u") && ok) {
                    // The parameter is a signed 16-bit number: -3913 becomes 61623.
                    const int u = parametro < 0 ? parametro + 65536 : parametro;
                    if (!pila.back().salta) r += QChar(char16_t(u));
                    daSaltare = pila.back().uc;
                    // Skips the reset below, which would cancel the count just set.
                    continue;
                }
            } else if (d == QLatin1Char('\'')) {
                const int codice = testo.mid(i + 1, 2).toInt(nullptr, 16);
                i += 3;
                emetti(carattere1252(codice));
                continue;
            } else if (d == QLatin1Char('*')) {
                pila.back().salta = true;
                ++i;
            } else if (d == QLatin1Char('~')) {
                emetti(QChar(0xA0));
                ++i;
            } else if (d == QLatin1Char('\r') || d == QLatin1Char('\n')) {
                if (!pila.back().salta) r += QStringLiteral("\r\n");
                ++i;
            } else {
                emetti(d);   // \\ \{ \} and other symbols stand for themselves
                ++i;
            }
            daSaltare = 0;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;   // line breaks of the source are not text
        } else {
            emetti(c);
            ++i;
        }
    }
    while (r.endsWith(QLatin1String("\r\n"))) r.chop(2);
    return r;
}
