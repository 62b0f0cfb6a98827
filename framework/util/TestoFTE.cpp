#include "framework/util/TestoFTE.h"

#include <QList>

namespace {

// The Windows-1252 code of a Unicode code point, -1 when the code page has
// no such character.
int codiceWindows1252(char32_t u)
{
    if (u < 0x80) return int(u);
    if (u >= 0xA0 && u <= 0xFF) return int(u);
    switch (u) {
    case 0x20AC: return 128;
    case 0x201A: return 130;
    case 0x0192: return 131;
    case 0x201E: return 132;
    case 0x2026: return 133;
    case 0x2020: return 134;
    case 0x2021: return 135;
    case 0x02C6: return 136;
    case 0x2030: return 137;
    case 0x0160: return 138;
    case 0x2039: return 139;
    case 0x0152: return 140;
    case 0x017D: return 142;
    case 0x2018: return 145;
    case 0x2019: return 146;
    case 0x201C: return 147;
    case 0x201D: return 148;
    case 0x2022: return 149;
    case 0x2013: return 150;
    case 0x2014: return 151;
    case 0x02DC: return 152;
    case 0x2122: return 153;
    case 0x0161: return 154;
    case 0x203A: return 155;
    case 0x0153: return 156;
    case 0x017E: return 158;
    case 0x0178: return 159;
    default: return -1;
    }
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
    case 128: case 138: case 140: case 142: case 152: case 153: case 154: case 156: case 158: case 159:
        return true;
    default:
        return (c >= 161 && c <= 163) || (c >= 165 && c <= 171) || (c >= 176 && c <= 254);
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
