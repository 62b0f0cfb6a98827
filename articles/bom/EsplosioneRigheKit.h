#pragma once
// The explosion of a kit typed on a document row, as the line editors do it
// while the user enters rows: the typed row is rewritten (or deleted) and
// the rows of the chosen mode follow it. Pure values: the editor reads the
// kit, the dialog's answer, the bill and the prices, gets back the rows to
// write in order, and writes them with its own row steps (the writer of
// documents/core/rows), including the article links the rows ask for.
//
// Heads and closings are the texts of TagDistintaDescrizione; the prices of
// the components in modes 7 and 8 follow the kit's TRipartizioneKit.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace warf::distinta {

// The dialog's answer: the mode of its button, or none when it was cancelled
// (or answered a text no mode has).
enum class TModoRigheKit {
    Annulla = 0,
    SoloImpianto = 1,
    SenzaPrezzi = 2,
    ConPrezzi = 3,
    SoloDistinta = 4,
    SoloImpiantoPrezzo = 5,
    SenzaEsplosione = 6,
    SenzaPrezziNoScarico = 7,
    ConPrezziNoScarico = 8,
};
// The mode of the dialog's result text ("SOLO IMPIANTO" ...
// "CON PREZZI NO SCARICO ESPL"); Annulla for "CANCEL" and any other text.
TModoRigheKit ModoRigheKitDaScelta(const QString& scelta);

// How modes 7 and 8 price the components of a kit that is not priced by
// band: the kit price spread over them by their bill values
// (RipartisciPrezzoKit), or each component at its bill price with the last
// row of the bill taking what is left of the kit price
// (PrezziDistintaRestoUltimo).
enum class TRipartizioneKit { Proporzionale, RestoAllUltimo };

// The kit as the row and the editor hold it when it is recognised.
struct TKitInRiga {
    TRipartizioneKit Ripartizione = TRipartizioneKit::Proporzionale;
    // The texts of the code and extension fields (extension empty: none).
    QString CodiceDigitato, EstensioneDigitata;
    // The row's CODICEARTICOLO and ESTENSIONECODICE as they stand (the heads
    // of modes 7 and 8 name these).
    QString CodiceRiga, EstensioneRiga;
    // The heads of modes 7 and 8 name a row without extension "0", as the
    // heads of modes 1, 2 and 5 do (else blanks).
    bool EstensioneZeroNoScarico = false;
    // Mode 4 keeps the typed row without code, description and quantity and
    // writes every component of the bill (ticked or not) priced as modes 7
    // and 8 do, without a closing row (else: the typed row is deleted and
    // the ticked components are hooked at their own prices).
    bool SoloDistintaRipartita = false;
    QString DescrizioneKit, UdmKit;   // the kit's register record
    // The VAT code the document proposes for rows (empty: none), and the
    // kit's own (0: none).
    QString CodIvaDocumento;
    int CodIvaKit = 0;
    double PrezzoKit = 0;             // the kit's unit price for the customer
    // The dialog's values.
    double Quantita = 1;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0, Provvigione = 0;
    // Company settings: the opening text of the mode 3 head, and the
    // placeholder component that is never put on a document.
    QString DescrStdArticoliComposti, CodCompNullo, EstCompNullo;
};

// One component: in modes 1 to 5 a row of the dialog's table, in modes 7
// and 8 a row of the bill (or of the sub-kit's bill).
struct TComponenteRigheKit {
    QString Codice, Estensione, Descrizione;
    double Quantita = 0;        // per kit
    double Prezzo = 0;          // the bill's stored price
    bool Selezionato = true;    // ticked in the dialog (modes 1 to 5)
    bool NoStampaFt = false;
    // Modes 7 and 8: the component's register record, when there is one.
    bool InAnagrafica = false;
    QString Udm;
    QVariant CodIva;
    // The sub-kit's band price (0 or -1: the band has none).
    double PrezzoFascia = 0;
};

// How a written row is then completed from its article.
enum class TCollegamentoRigaKit {
    Nessuno,
    PerCodice,    // the editor's link by code and extension
    Decodifica,   // the editor's row decoding of the article
};

// Column values of a row. An unset value leaves the column as it stands on
// the typed row, or empty on a new row; a set null value empties it.
struct TValoriRigaKit {
    std::optional<QVariant> Codice, Estensione, Descrizione, Udm, Quantita, Prezzo, Sconto1, Sconto2, Sconto3, CodIva,
        Provvigione, Note;
};

// One row to write, in order: its values, then the link to its article,
// then the values that must win over what the link wrote (the dialog's
// discounts, the spread price).
struct TRigaEsplosa {
    bool Corrente = false;   // the typed row, rewritten; otherwise appended
    TValoriRigaKit Valori;
    bool UdmSeVuota = false; // Valori.Udm only when the row has none
    TCollegamentoRigaKit Collegamento = TCollegamentoRigaKit::Nessuno;
    QString CodiceCollegamento, EstensioneCollegamento;
    TValoriRigaKit DopoCollegamento;
    bool RicalcolaImporto = false;
    // The typed row is posted and then deleted.
    bool Elimina = false;
    // The empty row appended for the next entry (nothing written).
    bool PerNuovoInserimento = false;
};

// The rows of the mode for the kit and its components, in the order of the
// components given. Modes 7 and 8 price the components that carry a code
// by the kit's Ripartizione (or, `sottoKit`, each from its band); a
// selection plays no part there. Annulla: no rows. Mode 6: the typed row alone.
std::vector<TRigaEsplosa> EsplodiRigheKit(TModoRigheKit modo, const TKitInRiga& kit,
                                         const std::vector<TComponenteRigheKit>& componenti, bool sottoKit);

// The unit prices of the components with a code, in bill order: each its
// bill price to cents, the running total of their amounts (price times
// quantity to cents, the price alone for a quantity up to 0.01) kept; the
// component on the bill's last row takes the rest of the kit price, unless
// its own price already closes the total within 0.005. The components are
// counted against all the rows of the bill: a bill with a row without code
// leaves every component at its own price.
std::vector<double> PrezziDistintaRestoUltimo(double prezzoKit, const std::vector<TComponenteRigheKit>& componenti);

// The head of mode 3: the opening text and a blank (when there is one), the
// code, "-" and the extension ("0" for none).
QString DescrizioneConPrezzi(const QString& apertura, const QString& codice, const QString& estensione);

// The band named in a kit's notes for its sub-kit: the text after
// "<FasciaRiferimento=" up to the first ">" of the notes; empty (no band
// price) when that ">" comes before the tag; "0" when the tag is missing or
// the text is not a whole number.
QString FasciaRiferimento(const QString& note);

} // namespace warf::distinta
