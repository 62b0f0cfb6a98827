/*
 * Turns loosely stored row values and notes into the numbers, texts and addresses a print shows,
 * keeping no state between calls. Input that can't be read gives a fallback (0, an empty text or
 * the caller's value) instead of an error. IndirizzoConCivico feeds BloccoIndirizzo, whose trimmed
 * blocks StessoIndirizzo can compare exactly.
 */
#include "printing/core/ValoriStampa.h"

#include <cmath>

#include "framework/util/Testo.h"

namespace warf {

int InteroStampa(const QString& testo, int seNonNumero)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? n : seNonNumero;
}

double NumeroStampa(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (ok) return d;
    QString t = v.toString().trimmed();
    // A text such as "2,5" fails the first conversion and is read again as 2.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    d = t.toDouble(&ok);
    return ok ? d : 0;
}

QString ValoreTagNote(const QString& note, const QString& apertura, bool finoAllaFine)
{
    const qsizetype i = note.indexOf(apertura);
    if (i < 0) return QString();
    const qsizetype da = i + apertura.size();
    // The search starts after the opening, so a ">" earlier in the notes doesn't close the tag.
    const qsizetype a = note.indexOf(QLatin1Char('>'), da);
    if (a < 0) return finoAllaFine ? note.mid(da).trimmed() : QString();
    return note.mid(da, a - da).trimmed();
}

namespace {
QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }
} // namespace

QString IndirizzoConCivico(const QVariantMap& m)
{
    const QString via = testo(m, "INDIRIZZO"), civico = testo(m, "NUMEROCIVICO");
    return civico.isEmpty() ? via : via + QStringLiteral(", ") + civico;
}

TBloccoIndirizzo BloccoIndirizzo(const QVariantMap& m)
{
    return {testo(m, "RAGSOC"), IndirizzoConCivico(m), testo(m, "CAP"), testo(m, "CITTA"), testo(m, "PROVINCIA"),
            testo(m, "NAZIONE")};
}

bool StessoIndirizzo(const TBloccoIndirizzo& a, const TBloccoIndirizzo& b)
{
    // Nazione stays out of the loop because an empty field here means "different", even when both
    // sides are empty.
    for (const auto& [x, y] : {std::pair{a.RagSoc, b.RagSoc}, std::pair{a.Indirizzo, b.Indirizzo}, std::pair{a.Cap, b.Cap},
                               std::pair{a.Citta, b.Citta}, std::pair{a.Provincia, b.Provincia}})
        if (x.isEmpty() || y.isEmpty() || x != y) return false;
    return a.Nazione == b.Nazione;
}

bool QuantitaIntera(double quantita)
{
    // 2.016 rounds to 2.02 and is not whole; 2.011 rounds to 2.01 and is.
    const double a = Arrotonda(2, quantita);
    return std::fabs(a - std::round(a)) <= 0.01;
}

} // namespace warf
