#pragma once
// The purchase and sale price chain of the article edit page, without any
// widget: the texts of the nine price fields (list price, three discounts,
// net price, charges, net plus charges, markup, sale price), the three base
// sale discounts and the texts the fields held when the article was loaded.
// The page copies its fields in, calls the exit step of the field the user
// left and copies the fields back.
//
// Computed values are rounded with Arrotonda to `Decimali` decimals and
// written in their shortest form (decimal comma, no thousands separator, no
// trailing zeros). Change detection compares TestoInNumero values, so a
// value and its negative count as the same value.
#include <QString>
#include <array>

namespace warf {

class TCatenaPrezzi {
public:
    enum Campo { Listino, Sconto1, Sconto2, Sconto3, Netto, PercOneri, NettoPiuOneri, Ricarico, Vendita, NumCampi };

    std::array<QString, NumCampi> Campi;      // the fields as shown
    std::array<QString, NumCampi> Caricati;   // the loaded texts (change reference)
    std::array<QString, 3> ScontiVendita;     // "ScV1".."ScV3" (base sale discounts)
    int Decimali = 2;
    // TABX "AbilitaScoBasePrVendita" "1" with "IDFasciaScoBase" set: the
    // sale price comes from the list price less the base sale discounts.
    bool ModoScontiBase = false;
    // The percentages the exit steps derive (the first discount from the
    // list and net prices, the markup from the sale price) rounded like
    // the prices (the article page), or written as computed (the supplier
    // price list).
    bool PercentualiArrotondate = true;

    // Every loaded text set from the field as shown.
    void Carica();
    // Every loaded text cleared (an insertion: any typed price is a change).
    void AzzeraCaricati() { Caricati.fill(QString()); }

    // Recomputes N, U and P (and the markup in base-discount mode).
    void Ricalcolo();
    // The exit step of a field other than the list price; true when the
    // fields changed.
    bool Uscita(Campo campo);
    // Leaving the list price is two steps, so that the page can act between
    // them in base-discount mode: whether the list price changed at all, and
    // the rest of the step.
    bool ListinoCambiato() const;
    void ApplicaListino();

    // A computed value as the fields show it.
    QString Testo(double valore) const;
    // A derived percentage as the fields show it (PercentualiArrotondate).
    QString TestoPercentuale(double valore) const;
    // A field's text as a number, 0 when it does not convert.
    static double Numero(const QString& testo);

private:
    double numero(Campo c) const { return Numero(Campi[c]); }
    double confronto(Campo c) const;
};

} // namespace warf
