/*
 * Converts between the values of an electronic invoice and the texts its XML holds, in both
 * directions. On the way out, free text is normalised, reduced to Latin-1 by testoLatin1, and only
 * then limited in length or split into pieces. On the way in, TestoNodo extracts and decodes the
 * text of an element, and the integer, number and date readers parse that result. Those readers
 * fall back to 0 or a null date instead of raising, so a caller cannot tell an unreadable value
 * from a real zero. VerificaRispostaBlueNext stands apart: it reports a failed reply by throwing
 * ErroreFTE.
 */
#include "einvoicing/model/TestiFTE.h"

#include "einvoicing/model/ErroreFTE.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

#include <QJsonValue>
#include <QVariant>

QString ComponiNomeFileFTE(const QString& idMittente, qint32 progressivo)
{
    return QStringLiteral("IT") + idMittente + QLatin1Char('_')
           + FormattaNumeroFormato(QStringLiteral("00000"), progressivo) + QStringLiteral("Zyn.xml");
}

QString FormattaNumeroFTE(const QString& formato, double numero)
{
    // The formats of the file have no thousands separator.
    return FormattaNumeroFormato(formato, numero, QLatin1Char('.'), QLatin1Char(','));
}

QString FormattaDataFTE(const QDate& data)
{
    if (!DataImpostata(data)) return QString();
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

qint32 LeggiInteroFTE(const QString& testo)
{
    bool ok = false;
    const qint32 v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double LeggiNumeroFTE(const QString& testo)
{
    QString t = testo;
    // The first point is swapped for the separator in plat::formatSettings(), so the result does
    // not depend on the regional settings in force.
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0) t[punto] = plat::formatSettings().decimalSeparator;
    double v = 0;
    return plat::strToFloat(t, v) ? v : 0;
}

QDate LeggiDataFTE(const QString& testo)
{
    // Only the first ten characters count and the separators are not looked at: "2024-03-15T10:00"
    // and "2024/03/15" both give 15 March 2024.
    if (testo.length() < 10) return QDate();
    bool okA = false, okM = false, okG = false;
    const int anno = testo.mid(0, 4).toInt(&okA);
    const int mese = testo.mid(5, 2).toInt(&okM);
    const int giorno = testo.mid(8, 2).toInt(&okG);
    if (!okA || !okM || !okG) return QDate();
    const QDate d(anno, mese, giorno);
    return d.isValid() ? d : QDate();
}

namespace {

bool pezzoDiTesto(const QDomNode& n) { return n.isText() || n.isCDATASection(); }

// The ASCII form of a character of the Windows-1252 range 128-159 (by its
// Unicode value); empty for one it has none for.
QString formaAscii(char16_t c)
{
    switch (c) {
    case 0x20AC: return QStringLiteral("EUR");
    case 0x201A: return QStringLiteral(",");
    case 0x0192: return QStringLiteral("f");
    case 0x201E: case 0x201C: case 0x201D: return QStringLiteral("\"");
    case 0x2026: return QStringLiteral("...");
    case 0x2020: case 0x2021: return QStringLiteral("+");
    case 0x02C6: return QStringLiteral("^");
    case 0x2030: return QStringLiteral("%o");
    case 0x0160: return QStringLiteral("S");
    case 0x2039: case 0x203A: case 0x2018: case 0x2019: return QStringLiteral("'");
    case 0x0152: return QStringLiteral("OE");
    case 0x017D: return QStringLiteral("Z");
    case 0x2022: return QStringLiteral("*");
    case 0x2013: case 0x2014: return QStringLiteral("-");
    case 0x02DC: return QStringLiteral("~");
    case 0x2122: return QStringLiteral("TM");
    case 0x0161: return QStringLiteral("s");
    case 0x0153: return QStringLiteral("oe");
    case 0x017E: return QStringLiteral("z");
    case 0x0178: return QStringLiteral("Y");
    default: return QString();
    }
}

// The normalised text kept to what the schema admits, Basic Latin and the
// Latin-1 Supplement: each reference "&#128;" ... "&#159;" to a
// Windows-1252 code, and each reference to a character above U+00FF, is
// written as that character's ASCII form ("EUR" for the euro sign), "?"
// when it has none.
QString testoLatin1(const QString& testo)
{
    // Only references are converted. A bare character above U+00FF passes through, which is why
    // the callers hand in the output of NormalizzaTestoFTE.
    if (!testo.contains(QLatin1String("&#"))) return testo;
    QString r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size();) {
        if (testo.at(i) == QLatin1Char('&') && i + 3 < testo.size() && testo.at(i + 1) == QLatin1Char('#')) {
            const qsizetype fine = testo.indexOf(QLatin1Char(';'), i + 2);
            bool ok = false;
            const int codice = fine > 0 ? testo.mid(i + 2, fine - i - 2).toInt(&ok) : 0;
            // Codes below 128 and from 160 to 255 stay as references ("&#233;" is kept), and so
            // does whatever toInt() cannot read, such as a hexadecimal form.
            if (ok && codice >= 128 && (codice <= 159 || codice > 255)) {
                // "&#128;" goes from U+0080 to U+20AC and "&#8364;" is U+20AC already, so both end
                // as "EUR". A code past 0xFFFF does not fit a char16_t; it becomes 0, which has no
                // ASCII form and gives "?".
                const char16_t c = codice <= 159
                                       ? CaratteriWindows1252DiControllo(QString(QChar(char16_t(codice)))).at(0).unicode()
                                       : char16_t(codice > 0xFFFF ? 0 : codice);
                const QString ascii = formaAscii(c);
                r += ascii.isEmpty() ? QStringLiteral("?") : ascii;
                i = fine + 1;
                continue;
            }
        }
        r += testo.at(i);
        ++i;
    }
    return r;
}

} // namespace

QString TestoNodo(const QDomElement& elemento)
{
    QString t;
    const QDomNode primo = elemento.firstChild();
    if (primo.isNull()) {
        t = elemento.text();
    } else if (pezzoDiTesto(primo)) {
        // The loop ends at the first sibling that is not text, so a comment node between "12" and
        // "34" leaves just "12".
        for (QDomNode n = primo; !n.isNull() && pezzoDiTesto(n); n = n.nextSibling()) t += n.nodeValue();
    } else if (primo.isElement()) {
        t = primo.toElement().text();
    } else {
        t = primo.nodeValue();
    }
    return DecodificaTestoFTE(CaratteriWindows1252DiControllo(t));
}

qint32 InteroNodo(const QDomElement& elemento) { return LeggiInteroFTE(TestoNodo(elemento)); }
double NumeroNodo(const QDomElement& elemento) { return LeggiNumeroFTE(TestoNodo(elemento)); }
QDate DataNodo(const QDomElement& elemento) { return LeggiDataFTE(TestoNodo(elemento)); }

// Errori() uses this on a tax code to tell a natural person from a company; an empty code gives
// false and so counts as a company.
bool ContieneLettere(const QString& testo)
{
    for (QChar c : testo)
        if (ELettera(c)) return true;
    return false;
}

void VerificaRispostaBlueNext(const QJsonObject& risposta)
{
    const QString nonRiconosciuta = QStringLiteral("Risposta non riconosciuta");
    QJsonValue esito = risposta.value(QLatin1String("success"));
    if (esito.isUndefined()) esito = risposta.value(QLatin1String("Success"));
    if (esito.isUndefined()) throw ErroreFTE(nonRiconosciuta);
    // toBool() is false for whatever is not a JSON boolean, so even the string "true" is handled
    // as a failure.
    if (esito.toBool()) return;

    const QJsonValue errore = risposta.value(QLatin1String("Error"));
    if (!errore.isObject()) throw ErroreFTE(nonRiconosciuta);
    const QJsonObject e = errore.toObject();
    QString testo;
    for (const char* campo : {"error", "error_description"}) {
        // Going through QVariant also turns a numeric value such as 401 into text; a missing or
        // null field gives an empty text and is skipped.
        const QString t = e.value(QLatin1String(campo)).toVariant().toString();
        if (!t.isEmpty()) testo += t + QLatin1Char('\n');
    }
    if (testo.isEmpty())
        testo = QStringLiteral("Nessuna descrizione dell'errore riconosciuta nella risposta del server BlueNext");
    throw ErroreFTE(testo);
}

QString TestoScrittoFTE(const QString& testo, int lunghezzaMassima, bool* tagliato)
{
    // The limit comes last because the earlier steps change the length: one "€" takes three
    // characters once it is "EUR".
    return LimitaTestoFTE(testoLatin1(NormalizzaTestoFTE(testo)), lunghezzaMassima, tagliato);
}

bool TestoOltreLimiteFTE(const QString& testo, int lunghezzaMassima)
{
    bool tagliato = false;
    TestoScrittoFTE(testo, lunghezzaMassima, &tagliato);
    return tagliato;
}

QStringList TestiScrittiFTE(const QString& testo, int lunghezzaPezzo, int pezziMassimi, bool* tagliato)
{
    return DividiTestoFTE(testoLatin1(NormalizzaTestoFTE(testo)), lunghezzaPezzo, pezziMassimi, tagliato);
}

QString TestoSemplificatoFTE(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        // A surrogate pair is seen as two units without an ASCII form, so both are kept and the
        // character survives whole.
        const QString ascii = c.unicode() > 0xFF ? formaAscii(c.unicode()) : QString();
        if (ascii.isEmpty()) r += c;
        else r += ascii;
    }
    return r;
}

QString FormatoTrasmissioneFTE(const QString& codiceDestinatario)
{
    return codiceDestinatario.length() == 6 ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
}
