#pragma once
// The reorder calculation: from the movements of the last twelve months it
// fills the proposal table RIORDIN with one row per article and turns the
// quantities into a proposed quantity to order. Three phases, each written
// and committed on the context's main transaction by itself, or rolled back
// whole when a statement fails or the user cancels (the later phases then
// do not run):
//   1. the customer-order movements of the inquiry's articles;
//   2. the stock movements that precede the first order movement found, so
//      that sales made before orders were entered still count;
//   3. the proposal rule on every row with a twelve-month quantity.
// Movements of a replaced article are credited to its replacement (one
// step); descriptions, supplier, status and stock come from the article of
// the first movement read for the credited article.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleWarf;

// ------------------------------------------------------------------ rules

// A month count of an inquiry: a text that is not a whole number, or 0,
// counts as 2.
int MesiRiordino(const QString& testo);

// The causal codes of a setting: "," or ";" ends a code (two in a row give
// an empty code), the text after the last one counts when not empty.
QStringList ListaCausaliRiordino(const QString& valore);

// What the proposal rule makes of one row.
struct TPropostaRiordino {
    double QM = 0;        // monthly average, 2 decimals
    // Empty when the average rounds to 0 (a trend cannot be worked out):
    // the row keeps its trend and proposal empty.
    std::optional<double> TP;   // trend in percent, 2 decimals
    QString Classe;       // "A", "B", "C", "D", "X"
    double TC = 0;        // trend used in the proposal
    double PR = 0;        // whole number, never below 0
};

// The proposal of a row from its twelve-month quantity, its quantity of the
// monitoring window (QV2), its theoretical availability (QT) and the months
// of cover wanted (nAut, at least 1).
TPropostaRiordino CalcolaPropostaRiordino(double quantita12Mesi, double qv2, double qt, int mesiAutonomia);

// The meaning of a trend class ("regolare", ...); empty for any other text.
QString SignificatoClasseTrend(const QString& classe);

// The help text that explains the rule, its lines joined by CR LF.
QString TestoAiutoRiordino();

// ------------------------------------------------------------------ the inquiry

// The filters and periods of a saved inquiry.
struct TInchiestaRiordino {
    QString Codice;
    int MesiMonitoraggio = 2;
    int MesiAutonomia = 2;
    QString Classificazione1, Classificazione2, Fornitore;
    // Used by the criterion with alternative suppliers: how many of them the
    // supplier filter also matches (0-3), and whether the price of the main
    // supplier [0] and of each alternative supplier [1..3] is stored.
    int Livello = 0;
    bool MostraPrezzo[4] = {false, false, false, false};
    // Used by the extended inquiry: which articles are analysed (0 every
    // article; 1 those with a stock movement of the stock causals between
    // the two dates; 2 those with an order movement of causal "OC" between
    // them), whether only proposals above 0 are shown (exposure 1), and
    // whether the supplier list is shown instead of the proposals
    // (display 1; the proposals are then worked out only with exposure 1).
    int TipoAnalisi = 0;
    QDate InizioAnalisi, FineAnalisi;
    int TipoEsposizione = 0;
    int TipoVisualizzazione = 0;
};

// Reads the inquiry by code on the transaction; false when it is not there.
// Raises plat::DbError when the read fails.
bool LeggiInchiestaRiordino(plat::Database& db, plat::Transaction& tr, const QString& codice,
                            TInchiestaRiordino& inchiesta);

// ------------------------------------------------------------------ the calculation

// The causal list of a setting split at commas and blanks (a double-quoted
// item may hold them).
QStringList ListaCausaliPrezzo(const QString& valore);

// Raised when a supplier price is asked for and "CauMagFornRiordino" is not set.
struct TCausaliPrezzoMancanti {};

// What tells the criteria of the calculation apart; the phases, the row
// rule and the proposal rule are the same for all.
struct TCriterioRiordino {
    // Months of monitoring and of cover for every inquiry (0: the inquiry's).
    int MesiFissi = 0;
    // Movements of a replaced article credited to its replacement (one
    // step), the credited article's own movements read first.
    bool AccreditaSostituto = true;
    // Movements credited to the article that names theirs as its previous
    // code (the mapping columns of the movements, kept up to date first).
    bool Mappatura = false;
    // Status 3 (replaced) marks the row blocked, as status 1 does.
    bool BloccaSostituiti = true;
    // Only active articles, or replaced ones, are read; the supplier filter
    // also matches the alternative suppliers up to the inquiry's level, and
    // the suppliers' prices are stored when the inquiry asks for them.
    bool FornitoriAlternativi = false;
    // The stock movements of the whole twelve months count, each quantity
    // the larger of the order and the stock figure (else only those before
    // the first order movement, added to the orders).
    bool MagazzinoDodiciMesi = false;
    // "CauMagRiordino" read from the text column (else the memo column).
    bool CausaliMagazzinoTesto = false;
    // The inquiry's analysis, exposure and display kinds apply.
    bool TipiEstesi = false;
    // The statement files each reading phase writes (empty: none), in the
    // folder of "Errore.sql".
    QString FileFase1, FileFase2;

    // The default criterion; the one with code mapping and supplier prices
    // ("RiordinoCriterio" = "1"); the extended inquiry's.
    static TCriterioRiordino Vendite();
    static TCriterioRiordino Vorna();
    static TCriterioRiordino Esteso();
};

class TCalcoloRiordino {
public:
    // `finestra` owns the progress window (null: none is shown, for runs
    // without a window).
    TCalcoloRiordino(TDataModuleWarf& dm, QWidget* finestra);

    // "DELETE FROM RIORDIN", committed retaining; the error message and
    // false on failure.
    bool LiberaTabRiordin();

    // The whole calculation of the default criterion; true when all three
    // phases ended well. `oggi` is today's date.
    bool Calcola(const TInchiestaRiordino& inchiesta, const QDate& oggi = QDate::currentDate());

    // The criterion with code mapping and supplier prices (setting
    // "RiordinoCriterio" = "1"): movements are credited to the article that
    // names theirs as its previous code, blocked articles are left out unless
    // replaced, the supplier filter also matches the alternative suppliers up
    // to the inquiry's level, the stock movements of the whole twelve months
    // count when larger than the orders, and the supplier prices are stored.
    bool CalcolaVORNA(const TInchiestaRiordino& inchiesta, const QDate& oggi = QDate::currentDate());

    // The calculation of the extended inquiry: months fixed at 2, no
    // replacement nor mapping, the analysis kind checked, the proposals
    // worked out unless the supplier list of every article is asked for,
    // the reading statements written to "Query1.sql" and "Query2.sql".
    bool CalcolaEsteso(const TInchiestaRiordino& inchiesta, const QDate& oggi = QDate::currentDate());

    // The calculation by any criterion.
    bool Calcola(const TCriterioRiordino& criterio, const TInchiestaRiordino& inchiesta,
                 const QDate& oggi = QDate::currentDate());

    // The newest purchase price of the supplier for the article in the
    // current warehouse (causals of "CauMagFornRiordino"), else its list
    // price, else 0; 0 for an empty supplier. Raises TCausaliPrezzoMancanti
    // when the setting is empty.
    double PrezzoFornitore(const QString& fornitore, const QString& codice, const QString& estensione);

    // The earliest order date phase 1 met (today when none).
    QDate DataPrimoOrdine() const { return primoOrdine_; }

    // Called after each row read, with the phase and the rows done: a test
    // seam to cancel or to look at the table mid-run. Answering false
    // cancels, as the progress window's Annulla does.
    std::function<bool(int fase, qint64 righe)> DopoRiga;

private:
    bool esegui(const TCriterioRiordino& criterio, const TInchiestaRiordino& inchiesta, const QDate& oggi);
    void preparaCodiciRiordino();

    TDataModuleWarf& dm_;
    QWidget* finestra_;
    QDate primoOrdine_;
};

} // namespace warf
