#pragma once
// The arithmetic of a document's rows: the decimals amounts are rounded to
// by the document's date, the totals computed from the stored rows grouped
// by VAT rate, and the factor of rows shown VAT-inclusive. Values in,
// values out: no archive, no widget.
#include <QDate>
#include <QString>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "framework/util/Testo.h"

namespace warf {

// The decimals a document's amounts are rounded to: `decimali` for a
// document dated before the start of the totals rounding, `decimaliTot` on
// or after it, and always when no start date is set (an invalid date).
int DecimaliPerData(int decimali, int decimaliTot, const QDate& inizioArrotondamento, const QDate& dataDoc);

// The amount of a document row, the one rule of every kind: the price times
// the quantity (0 when the product is not finite), less the discount
// composed of the three one after the other (D = `sconto1`, then D + s ×
// (100 − D) / 100 for the second and the third; a step that is not finite
// keeps the discount reached, a first one that is not finite is 0), the
// result (0 when not finite) rounded half away from zero to `decimali`.
// Inline: the conversions compute it for every row they read.
inline double ImportoRigaDocumento(int decimali, long double prezzo, long double quantita, long double sconto1,
                                   long double sconto2, long double sconto3)
{
    long double totale = prezzo * quantita;
    if (!std::isfinite(totale)) totale = 0;
    // The discount composed and taken off: when it and the net are finite
    // so was every step of the discount (a step past a discount that is not
    // finite is not finite either) and none is looked at alone.
    long double sconto = sconto1 + sconto2 * (100.0L - sconto1) / 100.0L;
    sconto = sconto + sconto3 * (100.0L - sconto) / 100.0L;
    long double netto = totale - totale * sconto / 100.0L;
    if (!std::isfinite(netto + sconto)) {
        sconto = std::isfinite(sconto1) ? sconto1 : 0.0L;
        for (const long double s : {sconto2, sconto3}) {
            const long double d = sconto + s * (100.0L - sconto) / 100.0L;
            if (std::isfinite(d)) sconto = d;
        }
        netto = totale - totale * sconto / 100.0L;
        if (!std::isfinite(netto)) netto = 0;
    }
    return Arrotonda(decimali, netto);
}

// The rows of a document that share a VAT rate: their taxable sum, the rate
// in percent (0 for rows without one) and their quantity.
struct TGruppoIva {
    double Imponibile = 0;
    double Aliquota = 0;
    double Quantita = 0;
    // The rows have no VAT code, or one without a rate.
    bool SenzaAliquota = false;
};

struct TTotaliDocumento {
    double Imponibile = 0;
    double TotaleIvato = 0;
    double TotaleDocumento = 0;
    double Quantita = 0;
};

// The totals of the groups, given by rate descending (the groups without a
// rate last): the taxable sum; the total with VAT of every group; the
// document total, where the transport and packing charges are added to one
// group and take its rate; the quantity. Unrounded.
// The charges go to the last group that holds an amount; when none does, to
// the last group with a rate, else to the last group. A group that holds
// nothing (rows of text alone, say) never takes them while another holds an
// amount.
TTotaliDocumento TotaliDaGruppi(const std::vector<TGruppoIva>& gruppiPerAliquotaDecrescente, double speseTrasporto,
                                double speseImballo);
// The index of the group the charges go to (-1 without groups).
int GruppoDelleSpese(const std::vector<TGruppoIva>& gruppiPerAliquotaDecrescente);

// One row of a document as its totals see it, in row order.
struct TRigaConteggio {
    QString Descrizione;
    // The row's amount, for the caller's sums (RigheContate does not read it).
    double Importo = 0;
    // No code, description, quantity, price, amount or notes.
    bool SenzaDati = false;
    // The row has no VAT code (CODIVA empty).
    bool SenzaCodiceIva = false;
};

// Whether the row, the article of which is `riga`'s code, is a kit (an
// article with a bill); asked only for a closing without an open head.
using TArticoloKit = std::function<bool(size_t riga)>;

// Which rows count in the totals, the VAT summary and the stamp sum of a
// document: an exploded kit counts once, a row without data never. The
// groups are read from the rows' descriptions (heads and closings of
// articles/bom/TagDistintaDescrizione.h); the amounts play no part:
// - a row outside groups counts;
// - a group under a "###" head (the plant with its price) counts the head
//   alone;
// - a group under any other head ("---", "***", "<**") counts its
//   components, never the head;
// - a component (any row of a group after its head, the closing included)
//   without a VAT code counts nowhere: the components carried from an
//   order with the kit's amount each and no VAT code stay out.
// Groups do not nest: a head closes the group open before it. A closing of
// either kind ("***", "<*>") ends the open group; a group left open runs to
// the next head or to the end. A "***" closing with no open head closes a
// "###" group whose head took its article on linking (and with it lost its
// text): the head is the nearest row with data before the closing, after
// the previous head or closing, whose article is a kit (`articoloKit`), and
// the group from it to the closing counts as a "###" group; with none found
// (or no `articoloKit`) the rows before it count as rows outside groups.
std::vector<bool> RigheContate(const std::vector<TRigaConteggio>& righe, const TArticoloKit& articoloKit = {});

// Where a row stands among the groups RigheContate reads, for a total kept
// row by row: a row that is neither a head nor a closing counts by its
// place and its own data alone (ContataAlPosto), except in a run of rows
// that a "***" closing with no open head looks back over (Ritroso): there
// a row's data may move the group, and the rows are counted together.
enum class TPostoKit {
    Fuori,                  // outside groups
    Componente,             // under a head other than "###"
    ComponenteSoloTestata,  // under a "###" head
    Ritroso,                // outside groups, before a "***" closing with no open head
    Testata,                // a head other than "###"
    TestataSoloPrezzo,      // a "###" head
    Chiusura,               // a closing ("***", "<*>") of an open group, or "<*>" with none
    ChiusuraRitroso,        // a "***" closing with no open head
};
// The place of each row, in row order.
std::vector<TPostoKit> PostiKit(const std::vector<TRigaConteggio>& righe);
// Whether the description makes its row a head or a closing.
bool EConfineKit(const QString& descrizione);
bool EConfineKit(TPostoKit posto);
// Whether a row that is no head or closing counts at `posto` (Fuori,
// Componente, ComponenteSoloTestata) as RigheContate counts it there.
bool ContataAlPosto(TPostoKit posto, const TRigaConteggio& riga);
// The place a row that is no head or closing takes between the rows at
// places `prima` and `dopo` (none: it is the first, or the last).
TPostoKit PostoInserito(std::optional<TPostoKit> prima, std::optional<TPostoKit> dopo);

// A sum of amounts that does not depend on the order of its terms nor on
// the terms added and taken away before: each amount is kept exactly to
// 2^-64 (any amount below 2^62), so that a total kept row by row is the
// total summed afresh, to the bit.
class TSommaImporti {
public:
    void Aggiungi(double importo) { parti_ += Parti(importo); }
    void Togli(double importo) { parti_ -= Parti(importo); }
    double Valore() const;

private:
    __extension__ using Parti_t = __int128;
    static Parti_t Parti(double importo);
    Parti_t parti_ = 0;
};

// Rows shown VAT-inclusive use a fixed rate of 10 percent: a stored value is
// shown multiplied by it and rounded to 2 decimals; a shown value is stored
// divided by it, unrounded.
constexpr double kFattoreImportiIvati = 1.1;
double ImportoIvatoDaMemorizzato(double memorizzato);
double ImportoMemorizzatoDaIvato(double mostrato);
// The same at a rate in percent (the fixed factor is a rate of 10).
double ImportoIvatoDaMemorizzato(double memorizzato, double aliquota);
double ImportoMemorizzatoDaIvato(double mostrato, double aliquota);

// ---- The total with VAT computed row by row, and a price typed with VAT.

// One row as the total by row reads it; values missing from the row are 0.
struct TRigaIvata {
    double Prezzo = 0;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    double Quantita = 0;
    double Aliquota = 0;   // 0 for a row without a VAT code or a rate
};
// The VAT-inclusive unit price of the row, always positive: the price less
// the three discounts one after the other, with VAT, to 6 decimals.
double PrezzoIvatoRiga(const TRigaIvata& riga);
// One row's value in the total with VAT row by row: its VAT-inclusive unit
// price (as PrezzoIvatoRiga gives it) rounded to `decimali`, times its
// quantity, rounded again, negative for a row of negative price (a gift).
double ValoreRigaIvata(double prezzoIvato, double quantita, bool prezzoNegativo, int decimali);
// The total with VAT row by row: the sum of the rows' ValoreRigaIvata.
double TotaleIvatoPerRiga(const std::vector<TRigaIvata>& righe, int decimali);
// The price without VAT of a price typed with VAT at `aliquota` percent, unrounded.
double PrezzoDaPrezzoIvato(double ivato, double aliquota);

} // namespace warf
