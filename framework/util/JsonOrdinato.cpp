/*
 * Builds a JSON object as UTF-8 text, appending each member to one growing body in the order of
 * the calls. The typed methods turn their value into JSON and pass it to aggiungi, which adds the
 * comma and the escaped key; Json puts the braces around the result. The object's form decides
 * whether slashes are escaped and which of two number notations is used.
 */
#include "framework/util/JsonOrdinato.h"

#include <QLocale>

#include <cmath>

namespace warf {

QByteArray TOggettoJSON::Stringa(const QString& testo) { return Stringa(testo, TFormaJSON{}); }

QByteArray TOggettoJSON::Stringa(const QString& testo, TFormaJSON forma)
{
    QByteArray r = "\"";
    // Runs of plain characters are converted whole, so that a character
    // outside the basic plane (a surrogate pair) stays one character.
    qsizetype inizio = 0;
    auto chiudi = [&](qsizetype fine) {
        if (fine > inizio) r += QStringView(testo).mid(inizio, fine - inizio).toUtf8();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo.at(i).unicode();
        QByteArray sequenza;
        switch (c) {
        case '"': sequenza = "\\\""; break;
        case '/': if (forma.barraProtetta) sequenza = "\\/"; break;
        case '\\': sequenza = "\\\\"; break;
        case '\b': sequenza = "\\b"; break;
        case '\f': sequenza = "\\f"; break;
        case '\n': sequenza = "\\n"; break;
        case '\r': sequenza = "\\r"; break;
        case '\t': sequenza = "\\t"; break;
        default:
            if (c < 0x20) sequenza = QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')).toLatin1();
        }
        // No escape needed: the character stays in the pending run. For a"b the run a is flushed
        // at the quote, the escape is added and the next run starts at b.
        if (sequenza.isEmpty()) continue;
        chiudi(i);
        r += sequenza;
        inizio = i + 1;
    }
    chiudi(testo.size());
    return r + '"';
}

QByteArray TOggettoJSON::NumeroGenerale(double valore)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(valore)) return "null";
    // Also catches negative zero, which would otherwise keep its sign.
    if (valore == 0) return "0";
    // "d.dddddddddddddde[+-]XX": the 15 significant digits, rounded once.
    const QByteArray e = QByteArray::number(valore, 'e', 14);
    const bool negativo = e.startsWith('-');
    const qsizetype posE = e.indexOf('e');
    QByteArray cifre = e.mid(negativo ? 1 : 0, posE - (negativo ? 1 : 0));
    cifre.remove(1, 1);  // the point
    // Read after rounding, so 999999999999999.9 has become 1 with exponent 15 and is written 1E15.
    const int esponente = e.mid(posE + 1).toInt();
    while (cifre.size() > 1 && cifre.endsWith('0')) cifre.chop(1);

    QByteArray r = negativo ? "-" : "";
    // Up to exponent 14 the 15 digits reach the units place; from 15 on they would not. 0.00000123
    // becomes 1.23E-6.
    if (std::fabs(valore) < 0.00001 || esponente >= 15) {
        r += cifre.left(1);
        if (cifre.size() > 1) r += '.' + cifre.mid(1);
        return r + 'E' + QByteArray::number(esponente);
    }
    // 0.05 has digits 5 and exponent -2: one zero goes after the point.
    if (esponente < 0) return r + "0." + QByteArray(-esponente - 1, '0') + cifre;
    // Whole numbers get back their trimmed zeros: 1500 is digits 15, exponent 3, so two are added.
    // Otherwise the point falls inside the digits, as in 1234.5.
    if (cifre.size() <= esponente + 1) return r + cifre + QByteArray(esponente + 1 - cifre.size(), '0');
    return r + cifre.left(esponente + 1) + '.' + cifre.mid(esponente + 1);
}

QByteArray TOggettoJSON::numero(double valore) const
{
    return forma_.numeriGenerali ? NumeroGenerale(valore)
                                 : QByteArray::number(valore, 'g', QLocale::FloatingPointShortest);
}

TOggettoJSON& TOggettoJSON::aggiungi(const QString& chiave, const QByteArray& valore)
{
    // The value must already be valid JSON, since it is added as is. Keys are not compared, so a
    // repeated key appears twice.
    if (!corpo_.isEmpty()) corpo_ += ',';
    corpo_ += Stringa(chiave, forma_) + ':' + valore;
    return *this;
}

TOggettoJSON& TOggettoJSON::Testo(const QString& chiave, const QString& valore)
{
    return aggiungi(chiave, Stringa(valore, forma_));
}
TOggettoJSON& TOggettoJSON::Numero(const QString& chiave, double valore) { return aggiungi(chiave, numero(valore)); }
// Formatted as an integer, never through double, so values above 2^53 keep every digit.
TOggettoJSON& TOggettoJSON::Intero(const QString& chiave, qint64 valore) { return aggiungi(chiave, QByteArray::number(valore)); }
TOggettoJSON& TOggettoJSON::Logico(const QString& chiave, bool valore)
{
    return aggiungi(chiave, valore ? QByteArray("true") : QByteArray("false"));
}
TOggettoJSON& TOggettoJSON::Nullo(const QString& chiave) { return aggiungi(chiave, "null"); }
// The nested object is copied as text in its own form; later changes to it do not show here.
TOggettoJSON& TOggettoJSON::Oggetto(const QString& chiave, const TOggettoJSON& valore) { return aggiungi(chiave, valore.Json()); }

TOggettoJSON& TOggettoJSON::Elenco(const QString& chiave, const QList<TOggettoJSON>& valori)
{
    QByteArray a = "[";
    for (qsizetype i = 0; i < valori.size(); ++i) a += (i ? "," : "") + valori[i].Json();
    return aggiungi(chiave, a + ']');
}

TOggettoJSON& TOggettoJSON::ElencoTesti(const QString& chiave, const QStringList& valori)
{
    QByteArray a = "[";
    for (qsizetype i = 0; i < valori.size(); ++i) a += (i ? "," : "") + Stringa(valori[i], forma_);
    return aggiungi(chiave, a + ']');
}

// The body is stored without braces, so members can still be added after a call; an empty object
// gives {}.
QByteArray TOggettoJSON::Json() const { return '{' + corpo_ + '}'; }

} // namespace warf
