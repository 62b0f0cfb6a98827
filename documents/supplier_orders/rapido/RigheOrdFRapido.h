#pragma once
// The row pipeline of the quick rows of a supplier order: an article code
// and a quantity become stored RIGHEORDF rows. The article is found (by
// code, by its code 2, or through the supplier's price list, created from
// the list on request), priced by the configured priorities, composed into
// the order row and the rows of its additional description, and inserted
// after the order's last row. Every statement is prepared once for the
// object's life, on the context's main transaction (the price list on the
// price-list archive); nothing is committed here: the caller commits or
// rolls back the whole import.
//
// Calling order for one article: a lookup of TOrdF_AgganciaArticolo, then
// TOrdF_ImportiRiga::CalcolaImporti (or its fields set by the caller), then
// TOrdF_ComponiRighe::Componi, then TOrdF_InserisciRighe::InserisciLista.
#include <QString>
#include <memory>
#include <vector>

namespace warf {

class TDataModuleLert;

// One order row being composed. Texts longer than their column are cut
// when the row is composed and when it is inserted (see TagliaRigaOrdFRapido).
struct TRigaOrdFRapido {
    QString CodiceArticolo;   // CODICEARTICOLO, 30
    QString Estensione;       // ESTENSIONECODICE, 3
    QString Codice2;          // CODICEARTICOLOCLIFOR, 30
    QString Descrizione;      // DESCRIZIONE, 50
    QString Udm;              // UDM, 4
    double Quantita = 0;      // QUANTITAINCIFRE
    double Prezzo = 0;        // PREZZOUNITARIO
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;   // SCONTO, SCONTO2, SCONTO3
    int CodIva = 0;           // CODIVA
    QString Note;             // NOTE, unbounded
};

// Every text emptied, every number 0.
void InizializzaRigaOrdFRapido(TRigaOrdFRapido& riga);
// Every text cut to its column's capacity.
void TagliaRigaOrdFRapido(TRigaOrdFRapido& riga);

// The rows of one composition, owned by the list.
class TListRigheOrdFRapido {
public:
    // A new empty row appended to the list.
    TRigaOrdFRapido& NuovaRiga();
    TRigaOrdFRapido& Riga(int i) { return *righe_.at(size_t(i)); }
    const TRigaOrdFRapido& Riga(int i) const { return *righe_.at(size_t(i)); }
    int Count() const { return int(righe_.size()); }
    void Clear() { righe_.clear(); }

private:
    std::vector<std::unique_ptr<TRigaOrdFRapido>> righe_;
};

// The article as the register (ANAMAG) holds it.
struct TDatiArticoloOrdF {
    QString Codice, Estensione, Codice2, Descrizione1, Descrizione2, Udm, Note;
    int CodIva = 0;
    double PrezzoListinoFornitore = 0;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    double PrezzoAcquistoNetto = 0;
    bool Bloccato = false;   // STATUS = 1
};

// The article lookups. Each starts by emptying DatiArticolo and Messaggio;
// a lookup that reports leaves its text in Messaggio. Raises plat::DbError
// when a statement cannot run.
class TOrdF_AgganciaArticolo {
public:
    explicit TOrdF_AgganciaArticolo(TDataModuleLert& modulo);
    ~TOrdF_AgganciaArticolo();
    TOrdF_AgganciaArticolo(const TOrdF_AgganciaArticolo&) = delete;
    TOrdF_AgganciaArticolo& operator=(const TOrdF_AgganciaArticolo&) = delete;

    // The article of the code and extension (empty: none); true when found
    // and not blocked. A missing article reports only with the company
    // switch "ControlloTestoDoc1" on.
    bool AgganciaPerCodice(const QString& codice, const QString& estensione);
    // The article whose CODICE2 is the code; with the switch off a missing
    // one answers true with empty data.
    bool AgganciaPerCodice2(const QString& codice2);
    // The supplier's price-list row of its code 2, then that row's article;
    // an article missing from the register is created from the row after
    // the user's Yes. False without a row (no message).
    bool AgganciaDaListino(const QString& codice2, const QString& fornitore);
    void Azzera();

    TDatiArticoloOrdF DatiArticolo;
    QString Messaggio;
    // Read at creation: "ControlloTestoDoc1" = "1", "TipoArtDefListAna" ("C" when empty).
    bool SegnalaInesistenti = false;
    QString TipoArticoloListino;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

// The unit price and three discounts of an article by the priorities
// "AggancioOrdFPriorita1..3" (1 last purchase movement, 2 article register
// or supplier price bands, anything else the price list).
class TOrdF_ImportiRiga {
public:
    enum class Fonte { DaMovMag = 1, DaAnaMag = 2, DaListino = 3 };
    // Reads the order's supplier and its price type at once. Raises plat::DbError.
    TOrdF_ImportiRiga(const QString& idOrdine, TDataModuleLert& modulo);
    ~TOrdF_ImportiRiga();
    TOrdF_ImportiRiga(const TOrdF_ImportiRiga&) = delete;
    TOrdF_ImportiRiga& operator=(const TOrdF_ImportiRiga&) = delete;

    // Zeroes the result, then tries the three sources in order until one
    // succeeds; its success is the answer. Raises plat::DbError.
    bool CalcolaImporti(const TDatiArticoloOrdF& articolo, double quantita);
    bool Calcola(Fonte fonte, const TDatiArticoloOrdF& articolo, double quantita);

    // The result (the caller may set it from its own prices).
    double Prezzo = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    QString Fornitore, TipoPrezzo;
    bool FasceFornitore = false;   // "DocAbilitaFasceFornito"
    Fonte Priorita[3] = {Fonte::DaListino, Fonte::DaListino, Fonte::DaListino};

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

// The order row of an article and the rows of its additional description.
class TOrdF_ComponiRighe {
public:
    // Reads the order's supplier, its usual VAT code and technical notes
    // and the composition settings at once. Raises plat::DbError.
    TOrdF_ComponiRighe(const QString& idOrdine, TDataModuleLert& modulo);
    ~TOrdF_ComponiRighe();
    TOrdF_ComponiRighe(const TOrdF_ComponiRighe&) = delete;
    TOrdF_ComponiRighe& operator=(const TOrdF_ComponiRighe&) = delete;

    // Empties the list and fills it: the article row, then one row per line
    // of the additional description. Raises plat::DbError.
    void Componi(const TDatiArticoloOrdF& articolo, const TOrdF_ImportiRiga& importi, double quantita,
                 TListRigheOrdFRapido& righe);

    QString Fornitore;
    int CodIvaAbituale = 0;
    bool Descrizione2NeiDoc = false;   // "<DESCRIZIONE2 NEI DOC=SI>" in the supplier's notes
    bool PrioritaListino = false, Qta1Auto = false, TagRiportoNoteArt = false;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

// The insert of composed rows after the order's last row.
class TOrdF_InserisciRighe {
public:
    // Reads the order's highest NRIGA at once (0 without rows). Raises plat::DbError.
    TOrdF_InserisciRighe(const QString& idOrdine, TDataModuleLert& modulo);
    ~TOrdF_InserisciRighe();
    TOrdF_InserisciRighe(const TOrdF_InserisciRighe&) = delete;
    TOrdF_InserisciRighe& operator=(const TOrdF_InserisciRighe&) = delete;

    // The row as UltimaRiga + 1 (empty texts and zero numbers NULL, "'" in
    // the description and notes as "´", the amount computed by the insert);
    // then UltimaRiga grows. A failure raises ErroreDocumento
    // "Inserimento riga fallito:" + line break + the engine's text.
    void InserisciRiga(const TRigaOrdFRapido& riga);
    // The rows of the list in list order.
    void InserisciLista(const TListRigheOrdFRapido& righe);

    int UltimaRiga = 0;
    const QString IdOrdine;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

} // namespace warf
