#include "framework/util/Testo.h"

#include "platform/format/Format.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// ---- Padding and cutting -------------------------------------------------

QString RiempiDestra(const QString& testo, int lunghezza)
{
    if (lunghezza <= 0) return QString();
    if (testo.length() >= lunghezza) return testo.left(lunghezza);
    return testo + QString(lunghezza - testo.length(), QLatin1Char(' '));
}

QString RiempiSinistra(const QString& testo, int lunghezza)
{
    if (lunghezza <= 0) return QString();
    if (testo.length() >= lunghezza) return testo.left(lunghezza);
    return QString(lunghezza - testo.length(), QLatin1Char(' ')) + testo;
}

QString RiempiSinistraZeri(const QString& testo, int lunghezza)
{
    if (lunghezza <= 0) return QString();
    if (testo.length() >= lunghezza) return testo.left(lunghezza);
    return QString(lunghezza - testo.length(), QLatin1Char('0')) + testo;
}

QString RiempiSinistraCon(const QString& testo, int lunghezza, QChar carattere)
{
    if (lunghezza <= testo.length()) return testo;
    return QString(lunghezza - testo.length(), carattere) + testo;
}

QString RiempiDestraCon(const QString& testo, int lunghezza, QChar carattere)
{
    if (lunghezza <= testo.length()) return testo;
    return testo + QString(lunghezza - testo.length(), carattere);
}

// ---- Tokens and lines -----------------------------------------------------

QString EstraiToken(const QString& testo, int n, QChar separatore)
{
    if (n <= 0) return QString();
    QString r = testo;
    for (int i = 1; i < n; ++i) {
        const int p = r.indexOf(separatore);
        if (p < 0) return QString();
        r = r.mid(p + 1);
    }
    const int p = r.indexOf(separatore);
    if (p >= 0) r.truncate(p);
    return r;
}

QString EstraiTokenSenzaSpazi(const QString& testo, int n, QChar separatore)
{
    QString r = EstraiToken(testo, n, separatore);
    r.remove(QLatin1Char(' '));
    return r;
}

QStringList CausaliDaTesto(const QString& testo)
{
    QStringList l;
    for (const QString& c : testo.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty()) l << c.trimmed();
    return l;
}

namespace {

// The character at a 0-based position; beyond the text (or at a NUL) the
// source has ended.
inline QChar carattereA(const QString& s, qsizetype i)
{
    return (i >= 0 && i < s.length()) ? s.at(i) : QChar(0);
}

inline bool fineParola(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c.isNull();
}

// Length of the word starting at the 0-based position, counted up to `max`.
int lunghezzaParola(const QString& s, qsizetype da, int max)
{
    int l = 0;
    while (l < max && !fineParola(carattereA(s, da + l))) ++l;
    return l;
}

// The line splitter of EstraiRigaInBuffer; `fine` tells whether it stopped
// at the end of the source.
int estraiRigaBuffer(const QString& s, QString& d, int p, int w, bool& fine)
{
    fine = false;
    d.clear();
    if (p < 0) p = 0;
    if (w <= 0) return 0;
    int c = 0;
    for (;;) {
        const QChar ch = carattereA(s, p + c);
        if (!fineParola(ch)) {
            d += ch;
            ++c;
        }
        const QChar cur = carattereA(s, p + c);
        if (cur.isNull()) {
            fine = true;
            return c;
        }
        if (cur == QLatin1Char('\r')) {
            // The CR and the LF that follows it; a CR alone is one character,
            // so that the first character of the next line is not lost.
            c += carattereA(s, p + c + 1) == QLatin1Char('\n') ? 2 : 1;
            return c;
        }
        if (cur == QLatin1Char(' ')) {
            const int l = lunghezzaParola(s, p + c + 1, w);
            if (c + l < w) {
                d += QLatin1Char(' ');
                ++c;
            } else {
                ++c;  // the breaking blank is consumed
                return c;
            }
        }
        if (c >= w) return c;
    }
}

} // namespace

int EstraiRigaInBuffer(const QString& sorgente, QString& destinazione, int inizio, int larghezza)
{
    bool fine = false;
    return estraiRigaBuffer(sorgente, destinazione, inizio, larghezza, fine);
}

int EstraiRigaInBufferConFine(const QString& sorgente, QString& destinazione, int inizio,
                              int larghezza)
{
    bool fine = false;
    const int c = estraiRigaBuffer(sorgente, destinazione, inizio, larghezza, fine);
    return fine ? 1025 : c;
}

QStringList DividiTesto(const QString& testo, int larghezza)
{
    QStringList righe;
    if (testo.isEmpty()) return righe;
    QString s = testo;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.remove(QLatin1Char('\n'));
    // A NUL would end the splitter's source early: it is no character of a
    // text line.
    s.remove(QChar(0));
    const int w = std::clamp(larghezza, 1, 1000);
    int p = 0;
    while (p < s.length()) {
        QString riga;
        bool fine = false;
        p += estraiRigaBuffer(s, riga, p, w, fine);
        righe << riga;
        if (fine) break;
    }
    if (s.endsWith(QLatin1Char('\r'))) righe << QString();
    return righe;
}

int DividiTestoInLista(QStringList& pezzi, const QString& separatore, const QString& testo)
{
    pezzi.clear();
    if (separatore.isEmpty()) {
        pezzi << testo;
        return 1;
    }
    int da = 0;
    for (int i = testo.indexOf(separatore); i >= 0; i = testo.indexOf(separatore, da)) {
        pezzi << testo.mid(da, i - da);
        da = i + separatore.length();
    }
    pezzi << testo.mid(da);
    return int(pezzi.size());
}

int EstraiRiga(const QString& testo, QString& riga, int inizio, int larghezza)
{
    riga.clear();
    if (inizio < 1) inizio = 1;
    // With the count c, the character looked at is testo[inizio + c - 1]
    // (1-based), that is the 0-based index inizio + c - 2.
    auto at = [&](int c) { return carattereA(testo, qsizetype(inizio) + c - 2); };
    int c = 1;
    while (inizio + c - 1 <= testo.length() && c <= larghezza) {
        const QChar ch = at(c);
        if (!fineParola(ch)) {
            riga += ch;
            ++c;
        }
        const QChar cur = at(c);
        if (cur.isNull()) break;
        if (cur == QLatin1Char('\r')) {
            ++c;
            if (at(c) == QLatin1Char('\n')) ++c;  // the LF belongs to this break
            break;
        }
        if (cur == QLatin1Char(' ')) {
            const int l = 1 + lunghezzaParola(testo, qsizetype(inizio) + c - 1, larghezza);
            if (l + c < larghezza) {
                riga += QLatin1Char(' ');
                ++c;
            } else {
                ++c;
                break;
            }
        }
    }
    return c;
}

// ---- Character classes and cleaning --------------------------------------

bool ELettera(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool ECifra(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

bool SoloLettereECifre(const QString& testo)
{
    if (testo.isEmpty()) return false;
    for (QChar c : testo)
        if (!ELettera(c) && !ECifra(c)) return false;
    return true;
}

bool SoloCifre(const QString& testo)
{
    if (testo.isEmpty()) return false;
    for (QChar c : testo)
        if (!ECifra(c)) return false;
    return true;
}

QString CompattaSpazi(const QString& testo)
{
    QString r;
    r.reserve(testo.length());
    bool spazio = false;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ')) {
            if (!spazio) r += c;
            spazio = true;
        } else {
            r += c;
            spazio = false;
        }
    }
    return r;
}

QString TogliSpaziFinali(const QString& testo)
{
    qsizetype n = testo.length();
    while (n > 0 && testo.at(n - 1) == QLatin1Char(' ')) --n;
    return testo.left(n);
}

QString ACapoInSpazi(const QString& testo)
{
    QString r = testo;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

QString SostituisciACapo(const QString& testo, const QString& sostituto, bool togliFinale)
{
    QString r = testo;
    if (togliFinale) {
        if (r.endsWith(QLatin1String("\r\n")))
            r.chop(2);
        else if (r.endsWith(QLatin1Char('\r')) || r.endsWith(QLatin1Char('\n')))
            r.chop(1);
    }
    r.replace(QLatin1String("\r\n"), sostituto);
    r.replace(QLatin1Char('\r'), sostituto);
    r.replace(QLatin1Char('\n'), sostituto);
    return r;
}

QString SostituisciApici(const QString& testo, const QString& sostituto)
{
    QString r = testo;
    r.replace(QLatin1Char('\''), sostituto);
    return r;
}

QString SostituisciCaratteriNomeFile(const QString& testo, const QString& sostituto)
{
    static const QString vietati = QStringLiteral("\\/:*?\"<>|");
    QString r;
    r.reserve(testo.length());
    for (QChar c : testo) {
        if (vietati.contains(c))
            r += sostituto;
        else
            r += c;
    }
    return r;
}

// ---- Numbers --------------------------------------------------------------

double TestoInNumero(const QString& testo)
{
    const QChar dec = plat::formatSettings().decimalSeparator;
    QString kept;
    for (QChar c : testo)
        if (ECifra(c) || c == dec) kept += c;
    double v = 0;
    if (!plat::strToFloat(kept, v)) return 0;
    return v;
}

QString EstraiParteIntera(const QString& testo)
{
    QString r;
    for (QChar c : testo) {
        if (ECifra(c))
            r += c;
        else if (c != QLatin1Char('.'))
            break;
    }
    return r;
}

namespace {
// The scaled, already rounded whole value `t` as the number closest to its
// decimal text with `n` decimals.
double daTestoDecimale(long double t, int n, long double m)
{
    // The number closest to the decimal text with exactly n decimals. While
    // the whole value and 10^n are both exact doubles, their quotient is
    // rounded once to the nearest double, which is that number: no text is
    // made. Larger values pass through the text and back.
    if (fabsl(t) <= 9007199254740992.0L && n <= 22) {
        const double r = double(t) / double(m);
        return r == 0 ? 0.0 : r;  // no negative zero
    }
    if (fabsl(t) < 9.0e18L) {
        const long long ti = static_cast<long long>(t);
        QString digits = QString::number(ti < 0 ? -ti : ti);
        if (n > 0) {
            if (digits.length() <= n) digits = QString(n - digits.length() + 1, QLatin1Char('0')) + digits;
            digits.insert(digits.length() - n, QLatin1Char('.'));
        }
        if (ti < 0) digits.prepend(QLatin1Char('-'));
        bool ok = false;
        const double r = QLocale::c().toDouble(digits, &ok);
        if (ok) return r == 0 ? 0.0 : r;  // no negative zero
    }
    return double(t / m);
}

// 10 to the decimals (0 or below: 1), with the decimals used in `n`; more
// than 9 throw.
long double scalaDecimali(int decimali, const char* errore, int& n)
{
    if (decimali > 9) throw std::invalid_argument(errore);
    n = decimali > 0 ? decimali : 0;
    long double m = 1.0L;
    for (int i = 0; i < n; ++i) m *= 10.0L;
    return m;
}
} // namespace

namespace {
// The whole part of `x` (finite), as truncl gives it, with the x87
// control word left as it is: truncl sets its rounding to zero and back
// around the rounding (two loads of the control word, each of which waits
// for every operation before it, the long chain of a row's amount that has
// just been computed among them); here the number is rounded in the mode
// in force, giving one of the two integers beside it, and taken one step
// back towards zero when it went past `x`. Exact: a number that is not
// whole lies below 2^63, where a step of one is exact, and its whole part
// is the integer beside it nearer zero.
[[gnu::always_inline]] inline long double parteIntera(long double x)
{
    long double r = __builtin_rintl(x);
    if (fabsl(r) > fabsl(x)) r = x < 0 ? r + 1.0L : r - 1.0L;
    return r;
}
} // namespace

double Arrotonda(int decimali, long double valore)
{
    // 10 to the decimals as scalaDecimali makes it (every one exact), told
    // without its loop: the rows round every price and amount here.
    static constexpr long double potenze[10] = {1.0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};
    if (decimali > 9) throw std::invalid_argument("Arrotonda: al massimo 9 decimali");
    const int n = decimali > 0 ? decimali : 0;
    const long double m = potenze[n];
    if (!std::isfinite(valore)) return double(valore);
    const long double t = valore >= 0 ? parteIntera(valore * m + 0.5000001L)
                                      : parteIntera(valore * m - 0.5000001L);
    // daTestoDecimale's first case, inline.
    if (fabsl(t) <= 9007199254740992.0L) {
        const double r = double(t) / double(m);
        return r == 0 ? 0.0 : r;  // no negative zero
    }
    return daTestoDecimale(t, n, m);
}

double ArrotondaMetaPari(int decimali, long double valore)
{
    int n = 0;
    const long double m = scalaDecimali(decimali, "ArrotondaMetaPari: al massimo 9 decimali", n);
    if (!std::isfinite(valore)) return double(valore);
    const long double x = fabsl(valore) * m;
    const long double base = floorl(x);
    const long double frazione = x - base;
    long double t;
    if (fabsl(frazione - 0.5L) <= 1e-9L)
        t = fmodl(base, 2.0L) == 0 ? base : base + 1;
    else
        t = frazione > 0.5L ? base + 1 : base;
    return daTestoDecimale(valore < 0 ? -t : t, n, m);
}

namespace {

// The number from its digits: the integer digits (no sign, possibly with
// leading zeros) grouped by threes when `migliaia` is not null, then the
// decimal separator and the decimal digits when there are any; a minus sign
// only when the value is negative and some digit is not zero (no "-0,00").
QString componiNumero(QString parteIntera, const QString& decimali, bool negativo, QChar decimale,
                      QChar migliaia)
{
    QString r;
    for (int i = 0; i < parteIntera.length(); ++i) {
        if (!migliaia.isNull() && i > 0 && (parteIntera.length() - i) % 3 == 0) r += migliaia;
        r += parteIntera.at(i);
    }
    if (!decimali.isEmpty()) r += decimale + decimali;
    bool zero = true;
    for (QChar c : parteIntera + decimali)
        if (c != QLatin1Char('0')) zero = false;
    if (negativo && !zero) r.prepend(QLatin1Char('-'));
    return r;
}

// The value with thousands separators and `decimali` decimals, rounded half
// away from zero on its exact value, in the library's separators.
QString formattaNumero(double valore, int decimali)
{
    if (!std::isfinite(valore)) return plat::floatToStr(valore);
    // The exact decimal expansion of the value (every double has a finite
    // one), rounded by hand at the wanted place with ties away from zero.
    const QString full = QString::number(std::fabs(valore), 'f', 60);
    const int punto = full.indexOf(QLatin1Char('.'));
    QString parteIntera = punto >= 0 ? full.left(punto) : full;
    const QString parteDecimale = punto >= 0 ? full.mid(punto + 1) : QString();
    QString cifre = parteIntera + parteDecimale.left(decimali).leftJustified(decimali, QLatin1Char('0'));
    if (parteDecimale.length() > decimali && parteDecimale.at(decimali) >= QLatin1Char('5')) {
        int i = cifre.length() - 1;
        while (i >= 0 && cifre[i] == QLatin1Char('9')) cifre[i--] = QLatin1Char('0');
        if (i >= 0)
            cifre[i] = QChar(cifre[i].unicode() + 1);
        else
            cifre.prepend(QLatin1Char('1'));
    }
    const int lunghezzaIntera = cifre.length() - decimali;
    QString intPart = cifre.left(lunghezzaIntera);
    while (intPart.length() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    const plat::FormatSettings& f = plat::formatSettings();
    return componiNumero(intPart, cifre.mid(lunghezzaIntera), valore < 0, f.decimalSeparator,
                         f.thousandSeparator);
}

} // namespace

QString FormattaIntero(double valore)
{
    if (valore == 0) return QString();
    return formattaNumero(valore, 0);
}

QString FormattaDueDecimali(double valore)
{
    if (valore == 0) return QString();
    return formattaNumero(valore, 2);
}

QString FormattaNumeroFormato(const QString& formato, double valore, QChar decimale, QChar migliaia)
{
    const plat::FormatSettings& f = plat::formatSettings();
    if (decimale.isNull()) decimale = f.decimalSeparator;
    if (migliaia.isNull()) migliaia = f.thousandSeparator;
    if (!std::isfinite(valore)) return plat::floatToStr(valore);

    // The layout of the format: '0' digits that are always written, '#'
    // digits written when significant, a ',' in the integer part for the
    // thousands, the '.' before the decimals.
    int cifreIntere = 0, minimoDecimali = 0, massimoDecimali = 0;
    bool conMigliaia = false, inDecimali = false;
    for (QChar c : formato) {
        if (c == QLatin1Char('.')) {
            inDecimali = true;
        } else if (c == QLatin1Char(',')) {
            if (!inDecimali) conMigliaia = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inDecimali) {
                ++massimoDecimali;
                if (c == QLatin1Char('0')) minimoDecimali = massimoDecimali;
            } else if (c == QLatin1Char('0')) {
                ++cifreIntere;
            }
        }
    }

    const double arrotondato = Arrotonda(massimoDecimali, valore);
    const QString testo = QString::number(std::fabs(arrotondato), 'f', massimoDecimali);
    const int punto = testo.indexOf(QLatin1Char('.'));
    QString parteIntera = punto >= 0 ? testo.left(punto) : testo;
    QString decimali = punto >= 0 ? testo.mid(punto + 1) : QString();
    while (decimali.length() > minimoDecimali && decimali.endsWith(QLatin1Char('0'))) decimali.chop(1);
    if (parteIntera == QLatin1String("0")) parteIntera.clear();
    if (parteIntera.length() < cifreIntere)
        parteIntera = QString(cifreIntere - parteIntera.length(), QLatin1Char('0')) + parteIntera;
    return componiNumero(parteIntera, decimali, arrotondato < 0, decimale,
                         conMigliaia ? migliaia : QChar());
}

QString FormattaImporto(double valore) { return formattaNumero(valore, 2); }

// ---- Dates and statement texts -------------------------------------------

QDate DataZero() { return QDate(1899, 12, 30); }
QDate DataNonValida() { return QDate(1899, 12, 29); }

QDate TestoInData(const QString& testo)
{
    if (testo.isEmpty()) return DataZero();
    QDate d;
    if (!plat::strToDate(testo, d)) return DataNonValida();
    return d;
}

bool DataImpostata(const QDate& data)
{
    return data.isValid() && data != DataZero() && data != DataNonValida();
}

QString ConvertiDateInSQL(const QString& sql)
{
    QString s = sql;
    const QChar apice = QLatin1Char('\'');
    const QChar barra = QLatin1Char('/');
    // Positions below are 0-based; `at` gives NUL beyond the text.
    auto at = [&](qsizetype i) { return carattereA(s, i); };
    qsizetype i = 0;
    while (i < s.length()) {
        if (s.at(i) != barra || i < 3) {
            ++i;
            continue;
        }
        // The day: one digit (apostrophe two places before) or two digits
        // (apostrophe three places before).
        qsizetype inizioGiorno = -1;
        if (at(i - 2) == apice)
            inizioGiorno = i - 1;
        else if (at(i - 3) == apice)
            inizioGiorno = i - 2;
        if (inizioGiorno < 0) {
            ++i;
            continue;
        }
        // The month and year shapes, in order: m/yy, mm/yy, m/yyyy, mm/yyyy.
        struct Forma { int mese; int anno; };
        static const Forma forme[] = {{1, 2}, {2, 2}, {1, 4}, {2, 4}};
        bool trovata = false;
        for (const Forma& f : forme) {
            const qsizetype seconda = i + 1 + f.mese;
            const qsizetype chiusura = seconda + 1 + f.anno;
            if (at(seconda) == barra && at(chiusura) == apice) {
                const QString giorno = s.mid(inizioGiorno, i - inizioGiorno);
                const QString mese = s.mid(i + 1, f.mese);
                const QString nuovo = mese + barra + giorno;
                s.replace(inizioGiorno, seconda - inizioGiorno, nuovo);
                // Same length: the scan goes on after the closing apostrophe.
                i = chiusura + 1;
                trovata = true;
                break;
            }
        }
        if (!trovata) ++i;
    }
    return s;
}

// ---- The quote rule of stored texts ---------------------------------------

QString ApiceAcuto(const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1Char('\''), QChar(0x00B4));
    return t;
}

QString MaiuscoleAscii(const QString& testo)
{
    QString r = testo;
    for (QChar& c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return r;
}
