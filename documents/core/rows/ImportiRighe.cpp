/*
 * Computes document totals and row amounts from values handed in by the caller, without touching
 * tables or controls. VAT groups become the document's totals, and kit descriptions decide which
 * rows count. That decision comes in two forms: RigheContate scans all the rows at once, while
 * PostiKit gives each row a place that ContataAlPosto and PostoInserito can use for a single row.
 * TSommaImporti holds amounts as whole parts, and the remaining functions convert between net and
 * VAT-included prices.
 */
#include "documents/core/rows/ImportiRighe.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/util/Testo.h"

namespace warf {

// A document dated on the start day itself already takes decimaliTot, as does one where either
// date is invalid.
int DecimaliPerData(int decimali, int decimaliTot, const QDate& inizioArrotondamento, const QDate& dataDoc)
{
    if (inizioArrotondamento.isValid() && dataDoc.isValid() && dataDoc < inizioArrotondamento) return decimali;
    return decimaliTot;
}

namespace {

// An amount below a thousandth of a cent is none.
bool haImporto(double importo) { return std::fabs(importo) > 1e-7; }

} // namespace

// Chooses the group that bears the expenses: the last with an amount, else the last with a rate,
// else the last. No groups give -1.
int GruppoDelleSpese(const std::vector<TGruppoIva>& gruppi)
{
    for (int i = int(gruppi.size()) - 1; i >= 0; --i)
        if (haImporto(gruppi[size_t(i)].Imponibile)) return i;
    for (int i = int(gruppi.size()) - 1; i >= 0; --i)
        if (!gruppi[size_t(i)].SenzaAliquota) return i;
    return int(gruppi.size()) - 1;
}

TTotaliDocumento TotaliDaGruppi(const std::vector<TGruppoIva>& gruppi, double speseTrasporto, double speseImballo)
{
    TTotaliDocumento t;
    long double imponibile = 0, ivato = 0, documento = 0, quantita = 0;
    // With no groups this is -1, no index matches it, and the expenses enter no total.
    const int spese = GruppoDelleSpese(gruppi);
    for (size_t i = 0; i < gruppi.size(); ++i) {
        const TGruppoIva& g = gruppi[i];
        const long double aliquota = g.Aliquota;
        imponibile += g.Imponibile;
        ivato += g.Imponibile + g.Imponibile * aliquota / 100.0L;
        long double base = g.Imponibile;
        // Expenses enter the document total alone: 100 at 22% with 10 of transport gives
        // Imponibile 100, TotaleIvato 122 and TotaleDocumento 134.20.
        if (int(i) == spese) base += static_cast<long double>(speseTrasporto) + speseImballo;
        documento += base + base * aliquota / 100.0L;
        quantita += g.Quantita;
    }
    t.Imponibile = double(imponibile);
    t.TotaleIvato = double(ivato);
    t.TotaleDocumento = double(documento);
    t.Quantita = double(quantita);
    return t;
}

// Counts every row that has data, then lets each kit group overwrite the answer for its own rows.
std::vector<bool> RigheContate(const std::vector<TRigaConteggio>& righe, const TArticoloKit& articoloKit)
{
    using distinta::TipoTestataKit;
    std::vector<bool> contate(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) contate[i] = !righe[i].SenzaDati;

    // The group from its head to `fine` (the closing, or the next head or
    // the end, excluded): a plant with its price counts its head alone, any
    // other group its components with a VAT code alone.
    auto gruppo = [&](bool soloTestata, size_t testata, size_t fine) {
        contate[testata] = soloTestata && !righe[testata].SenzaDati;
        for (size_t i = testata + 1; i < fine; ++i)
            contate[i] = !soloTestata && !righe[i].SenzaDati && !righe[i].SenzaCodiceIva;
    };

    struct Aperto {
        bool soloTestata;
        size_t testata;
    };
    std::optional<Aperto> aperto;
    // The first row after the last head or closing.
    size_t inizio = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
        const QString& d = righe[i].Descrizione;
        // Every head and closing starts with "*" or "<".
        if (d.isEmpty() || (d.front() != QLatin1Char('*') && d.front() != QLatin1Char('<'))) continue;
        const distinta::TTestataKit testata = distinta::LeggiTestataKit(d);
        if (testata.Testata) {
            // Groups do not nest: a new head ends the open group just before itself.
            if (aperto) gruppo(aperto->soloTestata, aperto->testata, i);
            aperto = Aperto{testata.Tipo == TipoTestataKit::SoloImpiantoPrezzo, i};
            inizio = i + 1;
            continue;
        }
        if (!distinta::EChiusuraKit(d)) continue;
        if (aperto) {
            // Passing i + 1 puts the closing row itself under the group's rule.
            gruppo(aperto->soloTestata, aperto->testata, i + 1);
            aperto.reset();
        } else if (d == distinta::ChiusuraKit(TipoTestataKit::SoloImpiantoPrezzo) && articoloKit) {
            // A "###" closing with no head looks back for the nearest row with data that
            // articoloKit accepts and treats it as the head. With inizio 0, the closing at 4 and a
            // match at 1, row 1 counts, rows 2 to 4 do not and row 0 keeps its answer. The index
            // is unsigned, so it is tested before it is decremented.
            for (size_t j = i; j-- > inizio;) {
                if (righe[j].SenzaDati || !articoloKit(j)) continue;
                gruppo(true, j, i + 1);
                break;
            }
        }
        // The next look back must not cross this closing.
        inizio = i + 1;
    }
    // A group never closed runs to the last row.
    if (aperto) gruppo(aperto->soloTestata, aperto->testata, righe.size());
    return contate;
}

// Works in two passes: forward for the groups opened by a head, then backward for the rows before
// a closing with no head, which cannot be known until that closing is met.
std::vector<TPostoKit> PostiKit(const std::vector<TRigaConteggio>& righe)
{
    using distinta::TipoTestataKit;
    std::vector<TPostoKit> posti(righe.size(), TPostoKit::Fuori);
    // The open group: whether its head is a "###" one.
    std::optional<bool> aperto;
    for (size_t i = 0; i < righe.size(); ++i) {
        const QString& d = righe[i].Descrizione;
        const distinta::TTestataKit testata = distinta::LeggiTestataKit(d);
        if (testata.Testata) {
            aperto = testata.Tipo == TipoTestataKit::SoloImpiantoPrezzo;
            posti[i] = *aperto ? TPostoKit::TestataSoloPrezzo : TPostoKit::Testata;
        } else if (distinta::EChiusuraKit(d)) {
            // Tested before aperto is reset, because only a "###" closing with no open group looks
            // back.
            posti[i] = !aperto && d == distinta::ChiusuraKit(TipoTestataKit::SoloImpiantoPrezzo) ? TPostoKit::ChiusuraRitroso
                                                                                                 : TPostoKit::Chiusura;
            aperto.reset();
        } else if (aperto) {
            posti[i] = *aperto ? TPostoKit::ComponenteSoloTestata : TPostoKit::Componente;
        }
    }
    // The rows outside groups that a closing with no head looks back over.
    bool ritroso = false;
    // Each boundary decides anew for the rows above it: two plain rows followed by a "###" closing
    // with no head both become Ritroso, and the marking stops at the previous head or closing.
    for (size_t i = righe.size(); i-- > 0;) {
        if (EConfineKit(posti[i]))
            ritroso = posti[i] == TPostoKit::ChiusuraRitroso;
        else if (ritroso && posti[i] == TPostoKit::Fuori)
            posti[i] = TPostoKit::Ritroso;
    }
    return posti;
}

bool EConfineKit(const QString& descrizione)
{
    return distinta::EChiusuraKit(descrizione) || distinta::LeggiTestataKit(descrizione).Testata;
}

bool EConfineKit(TPostoKit posto)
{
    return posto == TPostoKit::Testata || posto == TPostoKit::TestataSoloPrezzo || posto == TPostoKit::Chiusura ||
           posto == TPostoKit::ChiusuraRitroso;
}

bool ContataAlPosto(TPostoKit posto, const TRigaConteggio& riga)
{
    switch (posto) {
    case TPostoKit::Fuori: return !riga.SenzaDati;
    // Same rule as in RigheContate: a component without a VAT code is left out.
    case TPostoKit::Componente: return !riga.SenzaDati && !riga.SenzaCodiceIva;
    default: return false;
    }
}

// Places a new ordinary row from its neighbours without scanning again; an empty optional means
// there is no neighbour on that side. The answer is never a head or a closing.
TPostoKit PostoInserito(std::optional<TPostoKit> prima, std::optional<TPostoKit> dopo)
{
    if (prima) {
        // Inside a run the new row shares the place of the row above it; only after a boundary
        // does the kind of boundary matter.
        if (!EConfineKit(*prima)) return *prima;
        if (*prima == TPostoKit::Testata) return TPostoKit::Componente;
        if (*prima == TPostoKit::TestataSoloPrezzo) return TPostoKit::ComponenteSoloTestata;
    }
    // After a closing, or first: outside groups, unless a closing with no
    // head follows in the same run.
    if (dopo && (*dopo == TPostoKit::Ritroso || *dopo == TPostoKit::ChiusuraRitroso)) return TPostoKit::Ritroso;
    return TPostoKit::Fuori;
}

// Turns an amount into a whole number of 2^-64 parts, so that adding and later removing the same
// amount cancels exactly, unlike a floating sum.
TSommaImporti::Parti_t TSommaImporti::Parti(double importo)
{
    // NaN and infinities count as 0, so one bad amount cannot spoil the sum.
    if (!std::isfinite(importo) || importo == 0) return 0;
    int esponente = 0;
    const double mantissa = std::frexp(importo, &esponente);
    // importo = intero * 2^(esponente - 53), intero of 53 bits at most;
    // the parts are 2^-64 each, and an amount past 2^62 is held at it.
    const long long intero = static_cast<long long>(std::ldexp(mantissa, 53));
    // For 1.5 the mantissa is 0.75 and the exponent 1, so the shift is 12 and 0.75 * 2^53 becomes
    // 1.5 * 2^64. The cap at 62 limits the shift to 73, which keeps the result below 2^126.
    const int spostamento = std::min(esponente, 62) - 53 + 64;
    // Shifting and rounding work on the magnitude, so an amount and its opposite give exactly
    // opposite parts.
    const Parti_t modulo = intero < 0 ? -Parti_t(intero) : Parti_t(intero);
    Parti_t parti = 0;
    // A right shift first adds half of the last part kept, rounding to the nearest: 5 shifted by 1
    // gives 3. From -64 down the amount is below half a part and stays 0.
    if (spostamento >= 0)
        parti = modulo << spostamento;
    else if (spostamento > -64)
        parti = (modulo + (Parti_t(1) << (-spostamento - 1))) >> -spostamento;
    return intero < 0 ? -parti : parti;
}

double TSommaImporti::Valore() const { return double(std::ldexp(static_cast<long double>(parti_), -64)); }

double ImportoIvatoDaMemorizzato(double memorizzato)
{
    return Arrotonda(2, static_cast<long double>(memorizzato) * 1.1L);
}

// Left unrounded so that the shown amount comes back: 10.00 is stored as 9.0909... and is shown as
// 10.00 again.
double ImportoMemorizzatoDaIvato(double mostrato) { return double(static_cast<long double>(mostrato) / 1.1L); }

double ImportoIvatoDaMemorizzato(double memorizzato, double aliquota)
{
    return Arrotonda(2, static_cast<long double>(memorizzato) * (1.0L + static_cast<long double>(aliquota) / 100.0L));
}

double ImportoMemorizzatoDaIvato(double mostrato, double aliquota)
{
    return double(static_cast<long double>(mostrato) / (1.0L + static_cast<long double>(aliquota) / 100.0L));
}

double PrezzoIvatoRiga(const TRigaIvata& r)
{
    // Discounts apply one after the other, not summed: 100 with 10, 5 and 0 at 22% gives 100 * 0.9
    // * 0.95 * 1.22 = 104.31.
    const long double p = static_cast<long double>(r.Prezzo) * (1 - r.Sconto1 / 100.0L) * (1 - r.Sconto2 / 100.0L) *
                          (1 - r.Sconto3 / 100.0L) * (100.0L + r.Aliquota) / 100.0L;
    // The sign is dropped here; ValoreRigaIvata restores it through prezzoNegativo.
    return Arrotonda(6, std::isfinite(p) ? std::fabs(p) : 0.0L);
}

double ValoreRigaIvata(double prezzoIvato, double quantita, bool prezzoNegativo, int decimali)
{
    // The price is rounded before it is multiplied: 10.376 by 3 with 2 decimals gives 10.38 and
    // then 31.14, where the unrounded price would give 31.13.
    const double prezzo = Arrotonda(decimali, prezzoIvato);
    const double valore = Arrotonda(decimali, static_cast<long double>(prezzo) * quantita);
    return prezzoNegativo ? -valore : valore;
}

double TotaleIvatoPerRiga(const std::vector<TRigaIvata>& righe, int decimali)
{
    long double totale = 0;
    // Adds row values already rounded, so the total matches the sum of the single rows.
    for (const TRigaIvata& r : righe) totale += ValoreRigaIvata(PrezzoIvatoRiga(r), r.Quantita, r.Prezzo < 0, decimali);
    return double(totale);
}

// Takes the VAT off without rounding: 122 at 22% gives 100.
double PrezzoDaPrezzoIvato(double ivato, double aliquota) { return ivato / ((aliquota + 100.0) / 100.0); }

} // namespace warf
