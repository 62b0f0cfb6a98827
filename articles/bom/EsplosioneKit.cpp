/*
 * Builds the rows that take a kit row's place on a document, working only on the values passed in.
 * EsplodiKit picks the rows by mode: the heads come from soloTesto or testataPrezzata, and the
 * components go through componentiPrezzati when the caller has set their prices, or
 * componentiRipartiti when the prices come from a band or from RipartisciPrezzoKit. ModoDaScelta
 * and LeggiTagIntero stand apart and turn a dialog text or a notes tag into a number. No state is
 * kept between calls, and the order of the rows in the result is the order they are meant to have.
 */
#include "articles/bom/EsplosioneKit.h"

#include <cmath>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/util/Testo.h"

namespace warf::distinta
{

namespace
{

const QString kNoStampaFt = QStringLiteral("<NOSTAMPAFT>");

// Null counts as 0 in the arithmetic only; the rows still receive the original null.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Compared as text because the code may arrive as a number or a string: null, blanks and "0" count
// as missing, "00" does not.
bool vuotoOZero(const QVariant& v)
{
    if (v.isNull()) return true;
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// With the fallback on, a kit lacking both codes gives null, not 0. With it off, a 0 passes
// through unchanged.
QVariant ivaTestata(const TRigaKitOrigine& kit, const TPoliticaKit& p)
{
    if (!p.IvaAbitualeSeManca || !vuotoOZero(kit.CodIva)) return kit.CodIva;
    return vuotoOZero(kit.CodIvaAbituale) ? QVariant() : kit.CodIvaAbituale;
}

TRigaKit soloTesto(const QString& descrizione)
{
    TRigaKit r;
    r.Descrizione = descrizione;
    return r;
}

QString testata(TipoTestataKit tipo, const TRigaKitOrigine& kit, double quantita)
{
    return ComponiTestataKit(tipo, kit.Codice, kit.Estensione, quantita);
}

void scontiDa(TRigaKit& r, const TRigaKitOrigine& kit)
{
    r.Sconto1 = kit.Sconto1;
    r.Sconto2 = kit.Sconto2;
    r.Sconto3 = kit.Sconto3;
}

// The head that stands for the whole kit row (modes 5 and 6).
TRigaKit testataPrezzata(const TRigaKitOrigine& kit, const TPoliticaKit& p, double quantita)
{
    TRigaKit r;
    r.Quantita = quantita;
    r.Prezzo = kit.Prezzo;
    scontiDa(r, kit);
    r.Importo = kit.Importo;
    if (p.Provvigioni) {
        r.Provvigione = kit.Provvigione;
        r.Agente = kit.Agente;
    }
    r.CodIva = ivaTestata(kit, p);
    r.Note = kit.Note;
    r.DatiOrigine = true;
    return r;
}

// Quantities are per kit, so 2 per kit on a row of 3 kits gives 6. The kit's discounts go on every
// component row, and its VAT code and commission on none.
void componentiPrezzati(std::vector<TRigaKit>& righe, const TRigaKitOrigine& kit,
                        const std::vector<TComponenteKit>& componenti, const TPoliticaKit& p)
{
    for (const TComponenteKit& c : componenti) {
        TRigaKit r;
        r.Codice = c.Codice;
        r.Estensione = c.Estensione;
        r.Descrizione = c.Descrizione;
        r.Udm = c.Udm;
        const double q = c.Quantita * kit.Quantita;
        r.Quantita = q;
        r.Prezzo = c.PrezzoRiga;
        if (c.NoStampaFt) r.Note = kNoStampaFt;
        scontiDa(r, kit);
        // The kit's own amount wins over the policy's function. That function is tested first
        // because calling an empty std::function throws; without one the amount stays null.
        if (p.ImportoKitSuiComponenti)
            r.Importo = kit.Importo;
        else if (p.Importo)
            r.Importo = p.Importo(c.PrezzoRiga, q, numero(kit.Sconto1), numero(kit.Sconto2), numero(kit.Sconto3));
        righe.push_back(r);
    }
}

// `prezzi` runs parallel to `componenti`: both branches must yield one price per component, in the
// same order, or the indexing below breaks.
void componentiRipartiti(std::vector<TRigaKit>& righe, const TRigaKitOrigine& kit,
                         const std::vector<TComponenteKit>& componenti, const TPoliticaKit& p, bool conCodice)
{
    std::vector<double> prezzi;
    if (kit.PrezziDaFascia) {
        for (const TComponenteKit& c : componenti)
            prezzi.push_back(c.PrezzoFascia == 0 || c.PrezzoFascia == -1 ? c.Prezzo : c.PrezzoFascia);
    } else {
        std::vector<TVoceRipartizione> voci;
        // The quantity per kit is used here, not the one multiplied by the kit quantity, because
        // the price being spread is that of a single kit.
        for (const TComponenteKit& c : componenti) voci.push_back({c.Prezzo, c.Quantita});
        prezzi = RipartisciPrezzoKit(numero(kit.Prezzo), voci);
    }
    for (size_t i = 0; i < componenti.size(); ++i) {
        const TComponenteKit& c = componenti[i];
        TRigaKit r;
        if (conCodice) {
            r.Codice = c.Codice;
            r.Estensione = c.Estensione;
        }
        r.Descrizione = c.Descrizione;
        const double q = c.Quantita * kit.Quantita;
        r.Quantita = q;
        r.Udm = c.Udm;
        r.CodIva = c.CodIva;
        r.Prezzo = prezzi[i];
        if (c.NoStampaFt) r.Note = kNoStampaFt;
        scontiDa(r, kit);
        if (p.Provvigioni) r.Provvigione = kit.Provvigione;
        if (p.Importo)
            r.Importo = p.Importo(prezzi[i], q, numero(kit.Sconto1), numero(kit.Sconto2), numero(kit.Sconto3));
        righe.push_back(r);
    }
}

} // namespace

// Numbers count as empty only when null: a row holding just a quantity of 0 is not empty. A field
// added to the row must be tested here too.
bool TRigaKit::Vuota() const
{
    return Codice.isEmpty() && Estensione.isEmpty() && Descrizione.isEmpty() && Udm.isEmpty() && Note.isEmpty() &&
           Numerata.isNull() && Quantita.isNull() && Prezzo.isNull() && Sconto1.isNull() && Sconto2.isNull() &&
           Sconto3.isNull() && Importo.isNull() && Provvigione.isNull() && Agente.isNull() && CodIva.isNull() &&
           !DatiOrigine;
}

std::vector<TRigaKit> EsplodiKit(int modo, const TRigaKitOrigine& kit, const std::vector<TComponenteKit>& componenti,
                                 const TPoliticaKit& p)
{
    std::vector<TRigaKit> righe;
    switch (modo) {
    case 1:
    case 2: {
        const TipoTestataKit tipo = modo == 1 ? TipoTestataKit::SoloImpianto : TipoTestataKit::SenzaPrezzi;
        righe.push_back(soloTesto(testata(tipo, kit, kit.QuantitaTestata)));
        componentiPrezzati(righe, kit, componenti, p);
        righe.push_back(soloTesto(ChiusuraKit(tipo)));
        break;
    }
    case 3: {
        QString t = kit.DescrStdArticoliComposti.isEmpty()
                        ? kit.Codice
                        : kit.DescrStdArticoliComposti + QLatin1Char(' ') + kit.Codice;
        // Without an extension no dash is added, unlike DescrizioneConPrezzi, which writes "-0".
        if (!kit.Estensione.isEmpty()) t += QLatin1Char('-') + kit.Estensione;
        righe.push_back(soloTesto(t));
        componentiPrezzati(righe, kit, componenti, p);
        break;
    }
    case 4: componentiPrezzati(righe, kit, componenti, p); break;
    case 5: {
        TRigaKit t = p.TestataModo5Prezzata ? testataPrezzata(kit, p, kit.QuantitaTestata) : TRigaKit();
        t.Descrizione = testata(TipoTestataKit::SoloImpiantoPrezzo, kit, kit.QuantitaTestata);
        // The unpriced head still carries its quantity; price, discounts and amount stay null.
        if (!p.TestataModo5Prezzata) t.Quantita = kit.QuantitaTestata;
        righe.push_back(t);
        righe.push_back(soloTesto(ChiusuraKit(TipoTestataKit::SoloImpiantoPrezzo)));
        break;
    }
    case 6: {
        TRigaKit t = testataPrezzata(kit, p, kit.Quantita);
        t.Descrizione = kit.Descrizione;
        t.Udm = kit.Udm;
        if (p.Numerata) t.Numerata = kit.Numerata;
        righe.push_back(t);
        break;
    }
    // The article code goes on one side only: on the head in mode 7, on the components in mode 8.
    case 7:
    case 8: {
        TRigaKit t;
        if (modo == 7) {
            t.Codice = kit.Codice;
            t.Estensione = kit.Estensione;
        }
        t.Descrizione = testata(TipoTestataKit::NoScaricoEsplosione, kit, kit.Quantita);
        t.Udm = kit.Udm;
        if (p.Provvigioni) t.Provvigione = kit.Provvigione;
        t.CodIva = ivaTestata(kit, p);
        t.Note = kit.Note;
        t.DatiOrigine = true;
        righe.push_back(t);
        componentiRipartiti(righe, kit, componenti, p, modo == 8);
        righe.push_back(soloTesto(ChiusuraKit(TipoTestataKit::NoScaricoEsplosione)));
        break;
    }
    default: break;
    }
    if (p.RigaVuotaDopoGruppo) righe.push_back(TRigaKit());
    return righe;
}

// For example, a kit at 10 with three components at 5, quantity 1: the list total is 15, the
// discount 33.33%, and each price becomes 3.33. The first two make 6.66; adding 3.33 misses 10 by
// 0.01, so the last becomes 3.34.
std::vector<double> RipartisciPrezzoKit(double prezzoKit, const std::vector<TVoceRipartizione>& voci)
{
    double s = 0;
    for (const TVoceRipartizione& v : voci) s = Arrotonda(2, s + v.Prezzo * v.Quantita);
    // A list total of zero gives no discount, which avoids the division and leaves the whole kit
    // price to the last component. A kit dearer than its list total gives a negative discount: 120
    // against 100 is -20, and a price of 50 rises to 60.
    const double d = s <= 0.0000001 ? 0.0 : 100.0 - prezzoKit / s * 100.0;
    std::vector<double> prezzi;
    double totale = 0;
    const size_t n = voci.size();
    for (size_t i = 0; i < n; ++i) {
        const double p = voci[i].Prezzo, q = voci[i].Quantita;
        const bool piccola = q <= 0.01;
        const double x = piccola ? Arrotonda(2, p - p / 100.0 * d) : Arrotonda(2, (p * q - q * p / 100.0 * d) / q);
        // Written as i + 1 < n because n is unsigned and n - 1 would wrap on an empty list.
        if (i + 1 < n) {
            totale += piccola ? x : Arrotonda(2, q * x);
            prezzi.push_back(x);
        } else if (piccola) {
            prezzi.push_back(std::fabs(prezzoKit - (x + totale)) <= 0.005 ? x : prezzoKit - totale);
        } else {
            prezzi.push_back(std::fabs(prezzoKit - (Arrotonda(2, q * x) + totale)) <= 0.005
                                 ? x
                                 : Arrotonda(2, (prezzoKit - totale) / q));
        }
    }
    return prezzi;
}

// The position in the table gives the mode, index 0 being mode 2, so the order of the texts must
// not change. The match is exact, case included.
int ModoDaScelta(const QString& scelta)
{
    static const char* const kTesti[] = {"SENZA PREZZI",
                                         "CON PREZZI",
                                         "SOLO DISTINTA",
                                         "SOLO IMPIANTO PREZZO",
                                         "SENZA ESPLOSIONE",
                                         "SENZA PREZZI NO SCARICO ESPL",
                                         "CON PREZZI NO SCARICO ESPL"};
    for (int i = 0; i < 7; ++i)
        if (scelta == QLatin1String(kTesti[i])) return i + 2;
    return 1;
}

// Only the first occurrence of the tag is read, and `tag` must include the "=" for the number to
// follow it. `valore` is 0 both for a real 0 and for a failure, so callers must look at the
// result. `testo` keeps its blanks: " 4 " reads as 4 but comes back untrimmed.
EsitoTag LeggiTagIntero(const QString& note, const QString& tag, int& valore, QString& testo)
{
    valore = 0;
    testo.clear();
    const qsizetype i = note.indexOf(tag, 0, Qt::CaseInsensitive);
    if (i < 0) return EsitoTag::Assente;
    const qsizetype inizio = i + tag.size();
    const qsizetype fine = note.indexOf(QLatin1Char('>'), inizio);
    if (fine < 0) return EsitoTag::Assente;
    testo = note.mid(inizio, fine - inizio);
    bool ok = false;
    valore = testo.trimmed().toInt(&ok);
    if (!ok) valore = 0;
    return ok ? EsitoTag::Intero : EsitoTag::NonIntero;
}

} // namespace warf::distinta
