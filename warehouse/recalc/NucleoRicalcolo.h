#pragma once
// The one computation of a stock progressive row, shared by the recalculation
// engine (TRicalcoloProgMag, batches, on the caller's transaction) and by the
// single-article recalculation of the warehouse data module (committed data,
// text statements). The two differ only where their Politica says so; every
// figure comes from the same statements and the same moving average.
//
// Per article the figures cost two reads: one aggregate statement (movement
// totals, last dates, last purchase price, opening stock and price, open
// orders) and one ordered list of the movements that move the stock on hand
// (for the moving weighted averages and the loads of the period average).
// The engine's set path reads every stock movement of the warehouse (or of
// a chunk of listed codes) once, in no order, with its article's key and
// its causal's code, and builds each article's aggregate in memory
// (AccumuloArticolo, with the causals read once: CausaliInsieme) to the
// same figures; the open orders come grouped by article from the engine.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/db/Statement.h"

namespace warf {

class TTabXForm;

namespace ricalcolo {

// Where the two paths differ by design.
struct Politica {
    // Extension match of movements: true compares COALESCE(column, '') with
    // the extension (a missing and an empty extension match alike); false
    // compares with equality, and with IS NULL for an empty extension.
    bool estensioneVuotaComeNulla = true;
    // Order rows dated before 01/01/1990 are left out.
    bool ordiniDal1990 = false;
    // The row's opening defective stock enters QUANTITADIFETT only for a
    // period with an opening.
    bool difettosiInizialiSoloConApertura = false;
    // The period average divides only above this total quantity.
    double sogliaPrezzoPeriodo = 0.0;
    // Stored values rounded (quantities to 2 decimals, prices to 3) rather
    // than left to the column's scale.
    bool arrotonda = false;
    // The average method and criterion read as switches: only the text "1"
    // chooses them ("01" does not); otherwise read as integers.
    bool metodiComeInterruttori = false;

    static Politica Motore();
    static Politica Testo();
};

// The company settings the recalculation reads.
struct Impostazioni {
    QString causaleApertura;
    QString causaleChiusura;
    int metodoPrezzoMedio = 0;        // 1 = by movement, anything else by period
    int criteriPrMedPonderato = 0;    // 1 = only causals enabled for the average
    bool recuperoUbicazioni = false;

    // Read with ValoreTabX without user; a non-numeric method or criterion
    // counts as 0 (see Politica::metodiComeInterruttori). With `preparate`
    // the read's statement is kept there (LeggiTabXGenerali).
    static Impostazioni Leggi(TTabXForm& contesto, const Politica& politica = Politica::Motore(),
                              TIstruzioniPerTesto* preparate = nullptr);
    // The same from the company archive on the transaction, without a
    // call context (an upgrade of the archive's tables).
    static Impostazioni Leggi(plat::Database& db, plat::Transaction& tr, const Politica& politica = Politica::Motore(),
                              TIstruzioniPerTesto* preparate = nullptr);
    bool operator==(const Impostazioni&) const = default;
};

// Unset bounds of a period.
QDateTime InizioNonImpostato();   // 01/01/0001
QDateTime FineNonImpostata();     // 31/12/9999

struct Periodo {
    int magazzino = 0;
    int idApertura = 0;
    QDateTime inizio;   // null: not set
    QDateTime fine;     // null: not set
    QDateTime inizioEffettivo() const { return inizio.isValid() ? inizio : InizioNonImpostato(); }
    QDateTime fineEffettiva() const { return fine.isValid() ? fine : FineNonImpostata(); }
};

// The figures of a progressive row, under the names of their columns.
struct TValoriProgMag {
    double QUANTITAPRESENTE = 0, QACQUISTATA = 0, QVENDUTA = 0, QALTRICARICHI = 0, QALTRISCARICHI = 0;
    double QPRECARICATA = 0, QPRESCARICATA = 0, QUANTITADIFETT = 0;
    double ORDINICLI = 0, ORDINIFOR = 0, QNOECOMMERCECLI = 0, QNOECOMMERCEFOR = 0;
    double ULTIMOPREZZOACQUISTO = 0, PREZZOMEDIO = 0, PREZZOMEDIOPONDERATO = 0;
    QDate ULTIMADATAACQUISTO, ULTIMADATAVENDITA;   // null: none
    bool STATUSNEGATIVITA = false;
};

// The numeric figures the engine writes: each column with its member.
struct ColonnaScritta {
    const char* colonna;
    double TValoriProgMag::*valore;
};
extern const ColonnaScritta ColonneScritte[15];

// The units a column of `scala` decimals stores for the double `x`, as the
// archive converts a parameter: scaled by the power of ten, then rounded
// half away from zero (a half short by less than 1e-14 counting as one);
// nullopt when it does not fit.
std::optional<qint64> UnitaMemorizzate(double x, int scala);

// A stored row as RigheProgressivoConValori reads it from column `prima`
// (its CODICE) on, with the statement's raw accessors; and whether writing
// the engine's figures, code, extension and location (an empty text written
// as NULL) would leave it as it is, each number compared as
// UnitaMemorizzate stores it.
class RigaMemorizzata {
public:
    static RigaMemorizzata DallaRiga(const plat::Statement& s, int prima);
    bool Invariata(const TValoriProgMag& v, const QString& codice, const QString& estensione,
                   const QString& ubicazione) const;
    // Its reorder figures, which the engine never writes, as a read gives
    // them (null: an empty QVariant).
    const QVariant& ScortaMinima() const { return scortaMinima_; }
    const QVariant& QuantitaRipristino() const { return ripristino_; }

private:
    struct Numero {
        qint64 unita = 0;
        double reale = 0;
        qint8 scala = 0;
        bool nullo = true, decimale = false;
    };
    QString codice_, estensione_, ubicazione_;
    bool estensioneNulla_ = true, ubicazioneNulla_ = true, negativitaNulla_ = true;
    bool acquistoNullo_ = true, venditaNulla_ = true;
    Numero numeri_[15];
    qint64 acquisto_ = 0, vendita_ = 0;   // days from 1 January 1900
    int negativita_ = 0;
    QVariant scortaMinima_, ripristino_;
};

// A movement of the moving weighted average: signed quantity in
// thousandths (exact), unit price, and whether its causal is enabled for
// the average price.
struct MovimentoMedia {
    std::int64_t millesimi = 0;
    double prezzo = 0;
    bool abilitataPrezzoMedio = false;
};

// The moving weighted average, one movement at a time in date order, from
// the opening price p0 and stock q0 (thousandths). Prices are kept in double
// precision throughout.
class MediaMobile {
public:
    MediaMobile() = default;
    MediaMobile(double p0, std::int64_t q0Millesimi, bool soloAbilitate);
    void Passo(const MovimentoMedia& m);
    double prezzo() const { return prezzo_; }
    bool negativo() const { return negativo_; }

private:
    double prezzo_ = 0;
    std::int64_t giacenza_ = 0;
    bool negativo_ = false;
    bool soloAbilitate_ = false;
};

// What a stock causal does to the moving averages, as the per-article
// movement statement reads it through its join and CausaliInsieme reads it
// for every causal: the sign of MOVIMENTAQPRESENTE, whether it is enabled
// for the average price, and whether its movements are loads of the period
// average.
struct CausaleMedie {
    std::int64_t movimentaQPresente = 0;
    bool abilitata = false;
    bool carico = false;
    // From the three columns of the statement starting at `prima`.
    static CausaleMedie DallaRiga(const plat::Statement& s, int prima);
};

class CalcoloArticolo;

// The figures of one article as the aggregate gives them (Aggregato's
// columns); an article without movements has them all zero and no dates.
struct RigaAggregato {
    double QP = 0, QA = 0, QV = 0, QAC = 0, QAS = 0, QPC = 0, QPS = 0, QD = 0;
    QDate ULTVEND, ULTACQ;
    double ULTPREZZO = 0;
    double OFOR = 0, OCLI = 0, NEFOR = 0, NECLI = 0;
    std::int64_t Q0 = 0;   // thousandths
    double P0 = 0;
};

// The statements of the computation for one policy and settings. A
// statement text depends on the extension only under the text policy (IS
// NULL for an empty one); the engine prepares each text once.
class Istruzioni {
public:
    Istruzioni(const Politica& politica, const Impostazioni& impostazioni);

    // The aggregate of one article; parameters MAG, COD, EST (when the text
    // has it), INIZIO, FINE, INIZIOAP (the start when the period has an
    // opening value, else null), CAUAP, CAUCH (when set), DAL (orders'
    // lower bound, text policy only).
    QString Aggregato(bool estensioneVuota) const;
    // The movements of the moving averages, in date order.
    QString Movimenti(bool estensioneVuota) const;
    // The current row of the article in the period: ID, UBICAZIONE,
    // GIACENZAINIZIALEDIF, then the written figures in the order of
    // TValoriProgMag (MAG, IDAP, COD, EST).
    QString RigaProgressivo(bool estensioneVuota) const;

    // The set path's statements, for every article of the warehouse at
    // once or for a chunk of listed codes (parameters A0 ...
    // A<kCodiciElenco - 1>, read through the article index; a shorter chunk
    // repeats its first code, LegaElenco), with the key of the article in
    // the columns COD and EST (the rows' extension as the policy matches it:
    // COALESCE(..., '') when empty and missing match alike; the movements'
    // and the orders' as stored, matched so by ChiaveArticolo: the engine's
    // policy alone reads them).
    // - The rows of the period: ID, UBICAZIONE, GIACENZAINIZIALEDIF, COD,
    //   EST, in no order (of an article the reader keeps the lowest ID).
    // - The stock movements, in no order, each once: COD, EST, CAUSALE,
    //   GIORNO (DATA, read as days from 1 January 1900 with GiornoDi), ID,
    //   Q (quantity in thousandths), PREZZO, GIORNORIF (RIFDATADOC, the
    //   same), RIFNRIGADOC;
    //   AccumuloArticolo turns them into what Aggregato and Movimenti give
    //   for one article (one read instead of a grouping and a sorted scan).
    // - The open orders that count, added up per article, causal and
    //   no-e-commerce mark: COD, EST, CAUSALE, NOECOMMERCE, Q (the
    //   open quantity in thousandths); the causals' multipliers
    //   (CausaliOrdini) and the mark (OrdineSenzaEcommerce) make of them
    //   Aggregato's OFOR, OCLI, NEFOR and NECLI (AccumuloArticolo::Ordini).
    // - Every causal with what the accumulation needs (CausaleInsieme).
    // Parameters as for one article, without COD and EST.
    static constexpr int kCodiciElenco = 32;
    QString RigheProgressivoMagazzino() const;
    // The warehouse's rows of the period as RigheProgressivoMagazzino; and
    // the same followed by what the engine writes, as
    // stored: CODICE, ESTENSIONE, the figures in the order of
    // ColonneScritte, then ULTIMADATAACQUISTO and ULTIMADATAVENDITA (as
    // days from 1 January 1900) and STATUSNEGATIVITA; and last the reorder
    // figures SCORTAMINIMA and QUANTITADIRIPRISTINO, which a new opening
    // copies.
    QString RigheProgressivoPassaggio() const;
    QString RigheProgressivoConValori() const;
    QString RigheProgressivoElenco() const;
    QString ScansioneMagazzino() const;
    QString ScansioneElenco() const;
    QString OrdiniMagazzino() const;
    QString OrdiniElenco() const;
    // Every article with an order movement in the warehouse (whatever its
    // date or causal), with the open orders that count summed as
    // OrdiniMagazzino sums them (NULL when none counts).
    QString OrdiniMagazzinoTutti() const;
    // The stock movements of the warehouse with an id above the parameter
    // DOPO, as ScansioneMagazzino gives them (read through the primary key).
    QString ScansioneDopo() const;
    QString CausaliInsieme() const;
    // Every order causal: CODICE and its multipliers for suppliers and for
    // customers (0 when null), as CausaliOrdini reads them.
    static QString CausaliOrdiniInsieme();
    static void LegaElenco(plat::Statement& s, const QStringList& codici);

    // Binds the parameters of the aggregate / movements statements.
    void Lega(plat::Statement& s, const Periodo& periodo, const QString& codice, const QString& estensione) const;

    // Computes the figures with the two statements (already set to the
    // texts above, on the transaction of the caller's choice), adding the
    // row's opening defective stock.
    void Calcola(plat::Statement& aggregato, plat::Statement& movimenti, const Periodo& periodo, const QString& codice,
                 const QString& estensione, double giacenzaInizialeDif, TValoriProgMag& valori) const;

    const Politica& politica() const { return politica_; }
    const Impostazioni& impostazioni() const { return impostazioni_; }
    void ImpostaRecuperoUbicazioni(bool attivo) { impostazioni_.recuperoUbicazioni = attivo; }

private:
    // Which articles a statement reads: the one of the parameters COD and
    // EST, every article of the warehouse (grouped or ordered by key), or
    // the articles of a chunk of listed codes (grouped or ordered as the
    // warehouse's).
    enum class Ambito { Articolo, Magazzino, Elenco };
    QString aggregato(Ambito ambito, bool estensioneVuota) const;
    QString movimenti(Ambito ambito, bool estensioneVuota) const;
    QString scansione(Ambito ambito) const;
    QString colonneScansione() const;
    QString ordiniPerArticolo(Ambito ambito) const;
    // The open quantity of an order row (O, causal K) counted for
    // suppliers and for customers, and its no-e-commerce factor; the
    // condition of the orders that count.
    struct EspressioniOrdini {
        QString aperta, fornitori, clienti, noEcommerce, condizione;
    };
    EspressioniOrdini espressioniOrdini() const;
    // valoreDiColonna: the extension is a key column of the outer row (an
    // empty extension there is ''), not a parameter.
    QString condizioneEstensione(const QString& colonna, const QString& valore, bool estensioneVuota,
                                 bool valoreDiColonna = false) const;
    QString chiaveEstensione(const QString& colonna) const;
    QString condizioneArticolo(const QString& alias, const QString& codice, const QString& estensione,
                               bool estensioneVuota, bool valoreDiColonna = false) const;
    QString selezione(const QString& alias, Ambito ambito, bool estensioneVuota) const;
    QString escluseAperturaChiusura(const QString& colonnaCausale) const;
    QString condizioneCausaleMedie(const QString& colonnaCausale) const;
    Politica politica_;
    Impostazioni impostazioni_;
};

// An article as the database matches it: code and extension compared as
// texts are compared there, trailing blanks not counting. Written as the
// UTF-8 bytes of the two, a zero byte between, into `k`, which a scan
// reuses from row to row.
void ChiaveArticolo(QByteArrayView codice, QByteArrayView estensione, std::string& k);
// Two texts (UTF-8) in the database's order of the default collation: byte
// by byte, the shorter one padded with blanks; below, equal or above zero.
int ConfrontaTesti(QByteArrayView a, QByteArrayView b);

// One article's figures as the rows of its two statements arrive: the row
// of the aggregate (per article or per warehouse), then the movements of the
// averages in date order; the per-article and the set path both compute
// through it.
class CalcoloArticolo {
public:
    // From the current row of `aggregato`, or from no row (null: an article
    // without stock or order movements), adding the row's opening defective
    // stock as the policy says.
    void Inizia(const Istruzioni& istruzioni, const Periodo& periodo, const plat::Statement* aggregato,
                double giacenzaInizialeDif);
    void Inizia(const Istruzioni& istruzioni, const Periodo& periodo, const RigaAggregato& riga,
                double giacenzaInizialeDif);
    // The current row of the per-article movement statement (its first
    // five columns: Q, PREZZO and the causal's columns of CausaleMedie).
    void Movimento(const plat::Statement& movimenti);
    // A movement: quantity in thousandths (quantitaNulla when missing: it
    // counts as zero), unit price, and its causal.
    void Movimento(std::int64_t millesimi, bool quantitaNulla, double prezzo, const CausaleMedie& causale);
    // Every written figure, the averages included.
    void Concludi(TValoriProgMag& valori) const;

private:
    TValoriProgMag valori_;
    std::int64_t q0_ = 0, qCarichi_ = 0, soglia_ = 0;
    double p0_ = 0, vCarichi_ = 0;
    bool perMovimento_ = false;
    MediaMobile medio_, ponderato_;
};

// A causal as the set path's accumulation sees it (a row of
// CausaliInsieme): its multipliers of the eight totals, whether its
// movements count in the totals (present, not ignored, not the closing
// causal), which dates and price it updates, whether it enters the moving
// averages and how.
struct CausaleInsieme {
    std::int64_t moltiplicatori[8] = {};
    bool totale = false;
    bool dataVendita = false, dataAcquisto = false, prezzoAcquisto = false;
    bool medie = false;
    CausaleMedie perMedie;
    static CausaleInsieme DallaRiga(const plat::Statement& s);
};

// Every causal of CausaliInsieme by its code as the database matches it
// (ChiaveArticolo of the code alone), and the opening causal's code.
class CausaliPerCodice {
public:
    // Reads them with `s` (already set to CausaliInsieme and bound).
    void Leggi(plat::Statement& s, const Impostazioni& impostazioni);
    // The causal of column `colonna` of the current row of a scan (null
    // when missing or unknown); `apertura` when it is the opening causal.
    const CausaleInsieme* Trova(const plat::Statement& s, int colonna, bool& apertura);
    // The same for a causal's code as stored (UTF-8).
    const CausaleInsieme* Trova(QByteArrayView codice, bool& apertura);

private:
    std::unordered_map<std::string, CausaleInsieme> causali_;
    std::string apertura_, k_;
    bool conApertura_ = false;
};

// An order causal's multipliers of the open quantity, for suppliers and for
// customers.
struct CausaleOrdine {
    std::int64_t fornitori = 0, clienti = 0;
};

// Every order causal of CausaliOrdiniInsieme by its code as the database
// matches it (ChiaveArticolo of the code alone).
class CausaliOrdini {
public:
    // Reads them with `s` (already set to CausaliOrdiniInsieme).
    void Leggi(plat::Statement& s);
    // The causal of column `colonna` of the current row (null when missing
    // or unknown: the order counts nowhere, as the join left it out).
    const CausaleOrdine* Trova(const plat::Statement& s, int colonna);

private:
    std::unordered_map<std::string, CausaleOrdine> causali_;
    std::string k_;
};

// Whether column `colonna` of the current row holds the no-e-commerce mark
// ('1', as the aggregate compares it).
bool OrdineSenzaEcommerce(const plat::Statement& s, int colonna);

// The date of column `colonna` of the current row as days from 1 January
// 1900 (0 when null: test the column first).
std::int64_t GiornoDi(const plat::Statement& s, int colonna);

// One article's aggregate built from its stock movements as a scan gives
// them, in any order, and its orders' row: the same figures as Aggregato
// (exact sums in thousandths, the newest dates, the last purchase price of
// the last purchase date, the opening values), and the movements of the
// moving averages kept to be handed over in date and id order.
class AccumuloArticolo {
public:
    // The period as whole days from 1 January 1900 (a movement's DATA is a
    // date): first and last day in it, the opening's day (none: no opening
    // values).
    struct Giorni {
        std::int64_t primo = 0, ultimo = 0;
        bool conApertura = false;
        std::int64_t apertura = 0;
        static Giorni DelPeriodo(const Periodo& periodo);
    };
    // A movement; `causale` null when its causal is missing or unknown,
    // `apertura` when its causal is the opening causal.
    void Movimento(const Giorni& giorni, const CausaleInsieme* causale, bool apertura, bool giornoNullo,
                   std::int64_t giorno, std::int64_t id, bool quantitaNulla, std::int64_t millesimi, bool prezzoNullo,
                   double prezzo, bool rifNullo, std::int64_t giornoRif, bool nrigaNulla, std::int64_t nriga);
    void Ordini(double ofor, double ocli, double nefor, double necli);
    // A group of the article's open orders of one causal (in thousandths,
    // exact), without or with the no-e-commerce mark; the four sums are
    // then read as the engine's three-decimal sums.
    void Ordini(std::int64_t aperta, bool noEcommerce, const CausaleOrdine& causale);
    RigaAggregato Riga() const;
    // The movements of the averages in date and id order, then forgotten.
    void ConsegnaMedie(CalcoloArticolo& calcolo);

private:
    std::int64_t totali_[8] = {};
    bool conVendita_ = false, conAcquisto_ = false;
    std::int64_t ultimaVendita_ = 0, ultimoAcquisto_ = 0;
    struct Prezzo {
        std::int64_t giornoRif, nriga, id;
        bool nrigaNulla, prezzoNullo;
        double prezzo;
    };
    std::vector<Prezzo> prezzi_;
    std::int64_t q0_ = 0;
    bool conApertura_ = false, conP0N_ = false;
    double p0n_ = 0, p0d_ = 0;
    double ofor_ = 0, ocli_ = 0, nefor_ = 0, necli_ = 0;
    bool conOrdiniMillesimi_ = false;
    std::int64_t ordiniMillesimi_[4] = {};   // OFOR, OCLI, NEFOR, NECLI
    struct Media {
        std::int64_t giorno, id, millesimi;
        bool quantitaNulla;
        double prezzo;
        const CausaleInsieme* causale;
    };
    std::vector<Media> medie_;
};

// The opening of a given id (its date, null when missing or without date)
// and the opening in force at a date (the newest dated strictly before it;
// id 0 and a null date when none), read with `s` on its transaction; `s`
// holds the text of SqlDataApertura / SqlAperturaAllaData.
QString SqlDataApertura();
QString SqlAperturaAllaData();
QDateTime DataApertura(plat::Statement& s, int magazzino, int idApertura);
void AperturaAllaData(plat::Statement& s, int magazzino, const QDateTime& data, int& idApertura, QDateTime& inizio);

// A failure of a statement with a text of the caller's, keeping the
// database's codes.
[[noreturn]] void Rilancia(const QString& testo, const std::exception& e);
QString TestoErrore(const std::exception& e);

} // namespace ricalcolo
} // namespace warf
