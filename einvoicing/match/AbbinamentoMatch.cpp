/*
 * Pairs the rows of a purchase invoice with those of the documents it settles, and supplies the
 * conversions this needs. Archive values first become whole thousandths or hundredths, which
 * ValoriConcordi then compares within a tolerance. AbbinaRighe uses that comparison in four passes
 * of decreasing strictness and writes each pair into the rows of both vectors. The remaining
 * functions translate status codes and read the tags typed in notes and memos. Nothing here
 * touches the database or keeps state between calls.
 */
#include "einvoicing/match/AbbinamentoMatch.h"

#include <cmath>

#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// The position in the array is the status code, so the order must not change.
const char* const kStatus[] = {"", "NULL", "FULL", "PART", "ERR"};

// Null, invalid and non-numeric values all become 0, so the caller cannot tell them from a real
// zero.
qint64 scalato(const QVariant& valore, int scala)
{
    if (valore.isNull() || !valore.isValid()) return 0;
    if (plat::isDecimal(valore)) {
        plat::Decimal d = valore.value<plat::Decimal>();
        // From the stored scale to the wanted one, halves away from zero.
        qint64 u = d.units;
        int s = d.scale;
        while (s < scala) {
            u *= 10;
            ++s;
        }
        // Division truncates towards zero and the remainder shows whether to step away from it:
        // 12345 at scale 4 becomes 1234 remainder 5, hence 1235 at scale 3. The sign is taken from
        // u because q may already be 0, as with -5, which must give -1.
        if (s > scala) {
            qint64 div = 1;
            for (int i = scala; i < s; ++i) div *= 10;
            const qint64 q = u / div, r = u % div;
            u = q + (2 * (r < 0 ? -r : r) >= div ? (u < 0 ? -1 : 1) : 0);
        }
        return u;
    }
    bool ok = false;
    const double x = valore.toDouble(&ok);
    if (!ok) return 0;
    return std::llround(Arrotonda(scala, x) * std::pow(10.0, scala));
}

// Either code of one row may equal either code of the other. Empty codes are refused first,
// otherwise two rows without codes would agree.
bool codiciConcordi(const TRigaCorr& c, const TRigaColl& d)
{
    auto uno = [&](const QString& codice) {
        return !codice.isEmpty() && (codice == d.CodiceArticolo || codice == d.CodiceArticoloCliFor);
    };
    return uno(c.CodiceArticolo) || uno(c.CodiceArticoloCliFor);
}

} // namespace

QString MatchStatusToStr(int codice)
{
    return codice >= 1 && codice <= 4 ? QString::fromLatin1(kStatus[codice]) : QString();
}

int StrToMatchStatus(const QVariant& testo)
{
    if (testo.isNull() || !testo.isValid()) return 0;
    const QString t = testo.toString();
    for (int i = 1; i <= 4; ++i)
        if (t == QLatin1String(kStatus[i])) return i;
    return 0;
}

bool TipoLineaMatchValido(const QString& tipo)
{
    return tipo == QLatin1String("FCAR") || tipo == QLatin1String("DDT") || tipo == QLatin1String("DCAR") ||
           tipo == QLatin1String("ORDF");
}

qint64 InMillesimi(const QVariant& valore) { return scalato(valore, 3); }
qint64 InCentesimi(const QVariant& valore) { return scalato(valore, 2); }

bool ValoriConcordi(qint64 a, qint64 b, int scala, double tolleranza)
{
    if (tolleranza == 0) return a == b;
    // Both sides in millionths: the difference exactly, the tolerance
    // rounded to six decimals.
    __int128 diff = __int128(a) - __int128(b);
    // With scale 2, 1000 and 1003 differ by 3, which becomes 30000 millionths and agrees with a
    // tolerance of 0.03. The 128-bit type keeps the subtraction and the scaling from overflowing.
    if (diff < 0) diff = -diff;
    for (int s = scala; s < 6; ++s) diff *= 10;
    const __int128 tol = std::llround(Arrotonda(6, tolleranza) * 1e6);
    return diff <= tol;
}

// With the note "<LAV:A;1,25>", a quantity of 250 and 2 decimals, 2.5 times 1.25 is 3.125; the
// half goes to the even 3.12 and the result is 3120.
qint64 ImportoDaLavorazione(const QString& note, qint64 quantitaCentesimi, int decimali)
{
    const int inizio = note.indexOf(QLatin1String("<LAV:"));
    if (inizio < 0) return 0;
    const int corpo = inizio + 5;
    const int fine = note.indexOf(QLatin1Char('>'), corpo);
    if (fine < 0) return 0;
    const QString campo = EstraiToken(note.mid(corpo, fine - corpo), 2, QLatin1Char(';')).trimmed();
    double valore = 0;
    if (campo.isEmpty() || !plat::strToFloat(campo, valore)) return 0;
    const long double importo = (long double)quantitaCentesimi / 100.0L * valore;
    const int d = decimali < 0 ? 0 : (decimali > 9 ? 9 : decimali);
    return std::llround(Arrotonda(3, ArrotondaMetaPari(d, importo)) * 1000.0);
}

void AbbinaRighe(std::vector<TRigaCorr>& corr, std::vector<TRigaColl>& coll, const TFatturaMatch& fattura,
                 double tolleranza)
{
    auto quantita = [&](const TRigaCorr& c, const TRigaColl& d) {
        return ValoriConcordi(c.Quantita, d.Quantita, 2, tolleranza);
    };
    auto importi = [&](const TRigaCorr& c, const TRigaColl& d) {
        return ValoriConcordi(c.Importo, d.Importo, 3, tolleranza);
    };
    auto haCodice = [](const TRigaCorr& c) { return !c.CodiceArticolo.isEmpty() || !c.CodiceArticoloCliFor.isEmpty(); };
    // Each pass covers all the invoice rows before the next one loosens the conditions, so a pair
    // found by serial is never replaced by a weaker one.
    for (int passo = 1; passo <= 4; ++passo) {
        for (TRigaCorr& c : corr) {
            if (c.IDDocMatch != 0 || c.MatchRigDoc == 1) continue;
            // An invoice row without an amount stays unpaired in every pass; one without a
            // quantity can be paired only by the fourth, on the amount alone.
            if (c.Importo == 0) continue;
            if (passo <= 3 && c.Quantita == 0) continue;
            if (passo <= 2 && !haCodice(c)) continue;
            if (passo == 1 && c.Seriale.isEmpty()) continue;
            for (TRigaColl& d : coll) {
                if (d.MatchRigDoc == 1) continue;
                if (passo == 1 && d.Seriale != c.Seriale) continue;
                if (passo <= 2 && !codiciConcordi(c, d)) continue;
                if (passo <= 3 && !quantita(c, d)) continue;
                if (!importi(c, d)) continue;
                // The pair is written on both sides. If a later invoice row takes the same
                // document row, these three fields are overwritten, while the earlier invoice row
                // keeps its own reference to it.
                d.LineaFattMatch = fattura.Linea;
                d.IDFattMatch = fattura.ID;
                d.RigaFattMatch = c.NRiga;
                c.LineaDocMatch = d.Linea;
                c.IDDocMatch = d.ID;
                c.RigaDocMatch = d.NRiga;
                break;
            }
        }
    }
}

QString TestoRiferimento(const QString& linea, const QString& id)
{
    return QLatin1Char('<') + linea + QLatin1Char(';') + id + QLatin1Char('>');
}

// "<DDT;12> x <DDT>" gives one reference, DDT with 12: the second lacks the id and is dropped. So
// is a reference still open when the text ends.
std::vector<TRiferimentoDoc> EstraiRiferimenti(const QString& testo)
{
    std::vector<TRiferimentoDoc> out;
    bool dentro = false;
    QString raccolto;
    for (const QChar ch : testo) {
        if (!dentro) {
            if (ch == QLatin1Char('<')) {
                dentro = true;
                raccolto.clear();
            }
            continue;
        }
        if (ch == QLatin1Char('>')) {
            dentro = false;
            TRiferimentoDoc r{EstraiToken(raccolto, 1, QLatin1Char(';')), EstraiToken(raccolto, 2, QLatin1Char(';'))};
            if (!r.Linea.isEmpty() && !r.ID.isEmpty()) out.push_back(r);
            continue;
        }
        raccolto += ch;
    }
    return out;
}

} // namespace warf
