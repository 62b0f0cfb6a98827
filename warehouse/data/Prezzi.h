#pragma once
// The article data of a document row as the row editors and the band
// pricing share it (TArticolo), and the declarations of the price-band
// procedures' stand-in bodies for demo and test archives.
#include <QString>

#include "framework/db/Schema.h"

namespace warf {

// The article of a document row: the first part is filled from the article
// register and the progressives by the documents' decoding, the band part
// (prices, discounts, commission, free goods) by
// TDataModuleWarf::PrezzoArticolo.
struct TArticolo {
    QString Codice;       // input of the band pricing
    QString Estensione;   // input; empty for none
    QString Codice2;
    QString Descrizione1;
    QString Descrizione2;
    QString Udm;
    QString Note;
    int CodIva = 0;
    double PrezzoListinoFornitore = 0;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;   // replaced by the band's discounts
    double PrezzoAcquistoNetto = 0;
    double PrezzoVendita = 0;                       // replaced by the band's net price
    double Provvigione = 0;                         // the band's commission
    bool Bloccato = false;
    double QuantitaPresente = 0;
    // The linked article and the second unit, read with the register row by
    // the documents' decoding (CollegatoLetto). GemellaVuota: the code has a
    // row whose extension is a blank text besides the one without extension
    // that an empty extension decodes, so that a match of an empty extension
    // with a blank one (the linked article's) may find that other row.
    bool CollegatoLetto = false;
    bool GemellaVuota = false;
    QString CodiceCollegato;
    QString EstensioneCollegato;
    QString Udm2;
    double CoeffUdm2 = 0;
    // Free goods: -1 / empty when none.
    int OmaSoglia = -1;
    QString OmaCodice;
    QString OmaEstensione;
    int OmaQuantita = -1;
    int OmaMultipli = -1;
};

// Stand-in bodies of the price-band procedures TROVAPREZZICONSCONTI,
// TROVAPREZZICONSCONTIAGE, TROVAPREZZICONSCONTIAGEPV and TROVAPREZZO1, with
// the band tables they read (FASCESC, FASCESCDT, LISTSCDTSCO, FASCESCOMA).
// Applied by the demo and the test archives only: a customer's archive
// holds its own procedures, which the module never creates. The archive must also hold
// LISTSC and LISTSCDTNET (warehouse), ANAMAG (articles) and CLIENTI
// (customers).
//
// For band FASCIA, article, extension ("0" for none), quantity and date:
// the band's lists are taken in row order (FASCESCDT.NRIGA); the net price
// is that of the first list holding a row of the article valid on the date
// for a quantity band not above the quantity (latest start, then highest
// band, first); without one, the article's own PREZZOVENDITA. Discounts and
// commission come from the first discount condition (LISTSCDTSCO) of the
// band's lists valid on the date for the quantity. PREZZONETTO is the net
// price, PREZZOSCONTATO the net price less the three discounts in cascade,
// or -1 when the band has neither a net price nor a condition for the
// article; LISTINO_APP the list that gave the net price and SCONTO the
// three discounts in cascade as one percentage, both -1 with no price. The
// free-goods outputs (OMA_...) come from the band's row of the article in
// FASCESCOMA valid on the date (the latest start first), NULL without one.
// TROVAPREZZO1 (CODICEARTICOLO, ESTENSIONECODICE, IDFASCIA) answers PREZZO,
// the first price of the article in the band's lists valid today, and
// PREZZOMIN, the lowest of them (0 when none).
// The agent variant TROVAPREZZICONSCONTIAGE takes AGENTE in addition, -1
// when there is no agent (no commission then); the plain procedure takes no
// agent at all; the promotional variant TROVAPREZZICONSCONTIAGEPV takes
// CLIENTE in place of FASCIA and uses that customer's band (or that of the
// customer's invoice holder when the customer has none).
// APPLICASCONTISPECIALI (FASCIA, ARTICOLO, ESTENSIONE, QUANTITA, DATA), a
// selectable procedure, answers SCONTO1 to SCONTO3 from the first condition
// of the band's special-discount list (FASCESC.LISTINOSCONTISPEC, a
// LISTSCDTSCO list) valid on the date for the quantity and the article
// (VALORESEL1 empty: every article), zeros without one; SCONTO is the
// three in cascade.
void DichiaraProcedurePrezziDimostrative(Schema& schema);

} // namespace warf
