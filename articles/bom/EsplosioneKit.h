#pragma once
// The explosion of a kit row into the rows that replace it on a document:
// a head row naming the kit, the component rows and the closing rows, in
// one of the eight explosion modes. One pure function for every caller
// (the line editors and the order transfer): the caller reads the bill,
// the prices and the settings, hands them over with a policy for the
// points where callers differ, and writes the rows it gets back.
//
// Also here: the spread of a kit price over its components (modes 7 and
// 8) and the reading of a numeric tag in a notes text.
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace warf::distinta
{

// One component of the kit as the caller read it from the bill and the
// article register.
struct TComponenteKit {
    QString Codice, Estensione, Descrizione;
    QString Udm;         // the component's unit in the register
    QVariant CodIva;     // the component's VAT code (null: none)
    double Prezzo = 0;   // the list price of the bill row
    double Quantita = 0; // the quantity per kit
    bool NoStampaFt = false;
    // The price the caller gives the component row in modes 1 to 4.
    double PrezzoRiga = 0;
    // With band pricing (modes 7 and 8): the band's price; 0 or -1 mean the
    // band has none and the list price is used.
    double PrezzoFascia = 0;
};

// The kit row being exploded. Null values stay null on the rows made.
struct TRigaKitOrigine {
    QString Codice, Estensione; // the kit
    QString Descrizione, Udm, Note;
    QVariant Numerata;
    double Quantita = 0;        // the quantity carried (component rows multiply it)
    double QuantitaTestata = 0; // the quantity the head texts of modes 1, 2, 5 show
    QVariant Prezzo, Sconto1, Sconto2, Sconto3;
    QVariant Importo; // the kit row's own amount
    QVariant Provvigione, Agente;
    QVariant CodIva;         // the row's VAT code
    QVariant CodIvaAbituale; // the customer's usual one
    // The opening text of the mode 3 head (setting DescrStdArticoliComposti).
    QString DescrStdArticoliComposti;
    // Modes 7 and 8: the components are priced from a band (PrezzoFascia)
    // rather than by spreading the kit price.
    bool PrezziDaFascia = false;
};

// Where callers differ.
struct TPoliticaKit {
    // The row amount of a price, a quantity and three discounts, rounded as
    // the document kind rounds it.
    std::function<double(double prezzo, double quantita, double sconto1, double sconto2, double sconto3)> Importo;
    // Modes 1 to 4: each component row takes the kit row's amount (true),
    // or the amount of its own price and quantity (false).
    bool ImportoKitSuiComponenti = false;
    // Mode 5: the head keeps the kit row's quantity, price, discounts and
    // amount (true), or only its text (false).
    bool TestataModo5Prezzata = false;
    // One row with every field empty after each group (and alone for a
    // mode outside 1 to 8).
    bool RigaVuotaDopoGruppo = false;
    // Heads of modes 5 and 6 carry the commission and the agent, heads and
    // components of modes 7 and 8 the commission.
    bool Provvigioni = true;
    // The head of mode 6 carries NUMERATA.
    bool Numerata = true;
    // The VAT code of the head rows: the row's own when neither empty nor
    // 0, else the customer's usual one (true); the row's own as it is
    // (false).
    bool IvaAbitualeSeManca = false;
};

// A row to write. Null values are written as NULL.
struct TRigaKit {
    QString Codice, Estensione, Descrizione, Udm, Note;
    QVariant Numerata, Quantita, Prezzo, Sconto1, Sconto2, Sconto3, Importo, Provvigione, Agente, CodIva;
    // The row takes over the kit row's serial, location, expiry date and
    // order movement (the caller holds those).
    bool DatiOrigine = false;
    bool Vuota() const;
};

// The rows that replace the kit row in explosion mode `modo` (1 to 8; any
// other number gives only the empty row the policy asks for). Components
// in the order given.
std::vector<TRigaKit> EsplodiKit(int modo, const TRigaKitOrigine& kit, const std::vector<TComponenteKit>& componenti,
                                 const TPoliticaKit& politica);

// The unit prices that spread the kit's unit price over the components
// (list price, quantity per kit): the list values give a discount that
// every component shares, rounded to cents; the last component absorbs the
// rounding so that the prices weighted by their quantities add up to the
// kit price within 0.005. A quantity up to 0.01 is priced without dividing
// by it.
struct TVoceRipartizione {
    double Prezzo = 0;
    double Quantita = 0;
};
std::vector<double> RipartisciPrezzoKit(double prezzoKit, const std::vector<TVoceRipartizione>& voci);

// The mode of the explosion dialog's result text ("SENZA PREZZI" 2 ...
// "CON PREZZI NO SCARICO ESPL" 8); any other text, "SOLO IMPIANTO" too, 1.
int ModoDaScelta(const QString& scelta);

// A numeric tag in a notes text ("<TIPO ESPLOSIONE DISTINTA=4>"): the text
// from just after `tag` (compared in any case) to the next ">".
enum class EsitoTag { Assente, Intero, NonIntero };
EsitoTag LeggiTagIntero(const QString& note, const QString& tag, int& valore, QString& testo);

} // namespace warf::distinta
