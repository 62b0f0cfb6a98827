#pragma once
// Kits and composite articles in the printed lines of a document: every
// kit written into the rows as a head row, its components and a closing
// row prints as one priced kit line, its components as descriptive lines
// and one taxable line per VAT code of the kit; the rows outside kits print
// one for one, with the customer's own article codes (TRANSCAD). One writer
// for every print session: what differs between the transport-note and the
// invoice print (table, columns, price marks, the customer layout of 2019)
// is the writer's policy.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

#include "framework/db/Schema.h"

namespace plat {
class Statement;
}

namespace warf {

class TTabXForm;
class TSessioneStampa;
class TInserimentoStampa;

// ---------------------------------------------------------------- the pure pieces

// A row description read as a kit head: it holds "***" or "<**", it is not
// three characters long and, in an invoice, it is not a transport-note
// reference ("***D.D.T"). Code (4-18) and extension (20-22) trimmed; the
// quantity from 26 on, a number with decimal comma: unreadable or 0 leaves
// QuantitaValida false.
struct TTestataDistinta {
    bool Testata = false;
    QString Codice, Estensione;
    QString TestoQuantita;
    double Quantita = 0;
    bool QuantitaValida = false;
};
TTestataDistinta LeggiTestataDistinta(const QString& descrizione, bool fattura);

// The marks at 23-25 of a description of 25 characters or more: "---" the
// kit prints alone with its head row's VAT code, "###" alone at the head
// row's own unit, quantity, price, discounts and amount.
struct TMarcheDistinta {
    bool SoloImpianto = false;        // "---"
    bool SoloImpiantoPrezzo = false;  // "###"
    bool Componenti() const { return !SoloImpianto && !SoloImpiantoPrezzo; }
};
void AggiornaMarche(TMarcheDistinta& marche, const QString& descrizione);

// One of the five VAT slots of a kit.
struct TSlotIva {
    int CodIva = -1;          // -1: free
    QString DescrizioneIva;   // DESCRIZIONERIDOTTA of the code
    double Imponibile = 0;
    double Aliquota = -1;     // -1 until decoded
};

// The kit being printed.
struct TDatiArticoloComposto {
    QString Codice, Estensione, Descrizione, Udm;
    QString Codice2;          // the article's second code
    double Quantita = 0, Prezzo = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0, Importo = 0;
    std::array<TSlotIva, 5> CastellettoIva;
    int RifDDT = -1, RifMovOrd = -1;
};

void IniDatiArticoloComposto(TDatiArticoloComposto& d);
// Adds the unit-price share and the amount to the kit, and the amount to
// the first slot that holds the code or is free (which then holds it); the
// amount of a sixth code reaches no slot. The quantity is not kept.
void AssegnaTotali(TDatiArticoloComposto& d, int codIva, double quotaPrezzo, double importo, double quantita);
// A component's share of the kit's unit price: price × quantity / kit
// quantity (0 for a kit quantity of 0).
double QuotaPrezzoComponente(double prezzo, double quantita, double quantitaKit);
// The kit's taxable before its discounts: the slots' sum divided by
// (100 - d) and multiplied by 100 for each discount d above 0, in order.
double ImponibileLordo(const TDatiArticoloComposto& d);
// A number in its shortest form with decimal comma ("22", "2,5").
QString NumeroInTesto(double valore);
// "Tot.Imp. " + the VAT's short description filled or cut to 12 + " " +
// the amount with thousands points and two decimals.
QString DescrizioneTotaleImponibile(const TSlotIva& slot);
// The head description with " PZ: " and the quantity, shortened first when
// the whole would pass 50 characters.
QString DescrizioneConPezzi(const QString& descrizione, double quantita);

// ---------------------------------------------------------------- the writer

// What one print session asks of the writer.
struct TPoliticaDistinte {
    // The invoice rules ("***D.D.T" not a head, RIFDDT/RIFMOVORD on every
    // line, the summary rows always written); the transport-note rules
    // otherwise.
    bool Fattura = false;
    TableDecl Tabella;                               // ST_DDT_R or ST_FT_R
    QString ColonnaQuantita;                         // of the print table and the row source
    QString ColonnaNote = QStringLiteral("NOTE2");   // the row notes in the row source
    // The document's own rows, read once for the kits' totals.
    QString TabellaRighe, ChiaveRighe, QuantitaRighe;
    qint64 IdDocumento = 0;
    QString Cliente;                                 // TRANSCAD's customer; empty: no look-up
    int RighePerPagina = 0;                          // below 1: every line on one page
    // Transport notes: METTIPREZZI of every line (invalid: not written),
    // whether the kits' taxable lines print, the discounts and amount of
    // the kit line hidden.
    QVariant MettiPrezzi;
    bool TotaliImponibile = true;
    bool NascondiSconti = false;
    // Invoices: the 2019 customer layout, a purchase (RIFDDT NULL).
    bool StdFtBrivon2019 = false;
    bool Acquisto = false;
    // Called before every insert with the insert (the invoice's running ID).
    std::function<void(TInserimentoStampa&)> Completa;
};

struct TEsitoDistinte {
    bool Ok = true;
    int Pagina = 1, Riga = 1;                 // the next free position
    int TotRighe = 0, TotPagine = 1, RigheRiempimento = 0;
    bool QuantitaIntere = true;
};

// Writes every line of the open row source `righe` (executed, on its first
// row) into the policy's table of the session; the source is left at its
// end. Failed inserts are reported and the writing goes on.
TEsitoDistinte ScriviRigheDistinte(TTabXForm* ctx, TSessioneStampa& s, plat::Statement& righe, const TPoliticaDistinte& p);

} // namespace warf
