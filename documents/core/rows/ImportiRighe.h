#pragma once
// The arithmetic of a document's rows: the decimals amounts are rounded to
// by the document's date, the totals computed from the stored rows grouped
// by VAT rate, and the factor of rows shown VAT-inclusive. Values in,
// values out: no archive, no widget.
#include <QDate>
#include <vector>

namespace warf {

// The decimals a document's amounts are rounded to: `decimali` for a
// document dated before the start of the totals rounding, `decimaliTot` on
// or after it, and always when no start date is set (an invalid date).
int DecimaliPerData(int decimali, int decimaliTot, const QDate& inizioArrotondamento, const QDate& dataDoc);

// The rows of a document that share a VAT rate: their taxable sum, the rate
// in percent (0 for rows without one) and their quantity.
struct TGruppoIva {
    double Imponibile = 0;
    double Aliquota = 0;
    double Quantita = 0;
};

struct TTotaliDocumento {
    double TotaleIvato = 0;
    double TotaleDocumento = 0;
    double Quantita = 0;
};

// The totals of the groups, given by rate descending: the total with VAT of
// every group; the document total, where the transport and packing charges
// are added to the last group (the lowest rate) and take its rate; the
// quantity. Unrounded.
TTotaliDocumento TotaliDaGruppi(const std::vector<TGruppoIva>& gruppiPerAliquotaDecrescente, double speseTrasporto,
                                double speseImballo);

// Rows shown VAT-inclusive use a fixed rate of 10 percent: a stored value is
// shown multiplied by it and rounded to 2 decimals; a shown value is stored
// divided by it, unrounded.
constexpr double kFattoreImportiIvati = 1.1;
double ImportoIvatoDaMemorizzato(double memorizzato);
double ImportoMemorizzatoDaIvato(double mostrato);

} // namespace warf
