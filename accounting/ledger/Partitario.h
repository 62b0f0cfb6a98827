#pragma once
// The ledger of one account: every movement of the account in date order
// with its amount, the running balance, the counterpart and a description
// of the operation, optionally preceded by the totals carried from before
// the start date. TCalcolaPartitario computes it into a TPartitario;
// TMostraPartitario computes it behind a progress window and writes it as a
// session of the work table PARTITARI, from which the journal window's
// ledger page shows it.
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "accounting/contab/TipiContab.h"
#include "framework/db/Schema.h"

class QProgressBar;
class QWidget;

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TCalcoloProgrPConti;
class TDataModuleContabF;
class TTabellaLavoro;

// One ledger row; every field starts empty or zero.
struct TPartitario_Riga {
    qint64 CodiceInterno = 0;
    QDate DataRegistrazione;
    int NRegistrazione = 0;
    QString Causale;
    QString DescrizioneSupplementare;   // at most 30 characters
    double Dare = 0, Avere = 0;
    double Saldo = 0;                   // running balance, rounded to 2 decimals
    QString ContoContropartita;
    QString DescrizioneOperazione;      // at most 60 characters
    int NProtocollo = 0;
    QDate DataDocumento;
    QString NDocumento;
};

struct TPartitario {
    QString Conto;
    TCliFor CliFor = cfNessuno;
    double TotaleDare = 0, TotaleAvere = 0;   // all rows, the opening row included; not rounded
    int NumeroMovimenti = 0;                  // the opening row not counted
    std::vector<TPartitario_Riga> Righe;
};

// ---------------------------------------------------------------- pure steps

// The supplementary description of a ledger row from the movement's text
// and the registration's by the company setting "OrdineDescSupp" (0 the
// registration's first, 1 the movement's first, 2 the movement's or else
// the registration's, any other value none); a movement text "Arrotondata
// imposta" is ignored; line breaks become blanks; at most 30 characters.
QString ComponiDescrizioneSupplementare(int ordine, const QString& movimento, const QString& registrazione);

// What the causal contributes to the description of an operation.
struct TAutoCompCausale {
    bool Esiste = false;                 // the registration has a causal
    bool DescrSint = false;              // AUTOCOMPDESCRSINT 1
    QString DescrizioneSintetica;
    bool NumDoc = false;                 // AUTOCOMPNUMDOC 1
    QString Separatore;                  // AUTOCOMPSEPNUMDATA
    bool DataDoc = false;                // AUTOCOMPDATADOC 1
};
// The description of the operation of a ledger row (at most 60
// characters, line breaks as blanks).
QString ComponiDescrizioneOperazione(const TAutoCompCausale& causale, const QString& nDocumento,
                                     const QDate& dataDocumento, const QString& descrizioneCausale,
                                     const QString& descrizioneSupplementare);

// Another movement of a registration, as the counterpart search sees it.
struct TAltroMovimento {
    int NRiga = 0;
    QString Conto;
    QString DareAvere;         // empty for a null side
    int CodiceIva = 0;         // 0 for null
    QString Descrizione;       // the account's PCONTI.DESCRIZIONE
    bool ContoNelPiano = false;
};
// The counterpart of the movement at `nRiga` with side `segno` among the
// other movements of its registration on other accounts (`altri`, in NRIGA
// order): the rows of the other side (a null side counts as other), at most
// two, nearest first, after the movement for a debit and before it
// otherwise, the other direction when that finds none. The first found
// gives its account's description ("Conto sconosciuto" for an account not
// in the chart, or without a description); "DIVERSI" when the second is its
// neighbour in the direction of the search, on another account and without
// VAT; empty when none is found.
QString ContropartitaMovimento(const std::vector<TAltroMovimento>& altri, int nRiga, const QString& segno);

// ---------------------------------------------------------------- computation

class TCalcolaPartitario {
public:
    // Starts the component's own transaction on the module's company
    // archive. The movements and, beside each, the other movements of its
    // registration (for the counterparts) come from one statement; the
    // causals from another, looked up in memory.
    explicit TCalcolaPartitario(TDataModuleContabF* modulo);
    ~TCalcolaPartitario();
    TCalcolaPartitario(const TCalcolaPartitario&) = delete;
    TCalcolaPartitario& operator=(const TCalcolaPartitario&) = delete;

    QDate DataInizio, DataFine;      // null = open
    bool RiportaTotali = false;
    QProgressBar* BarraProgresso = nullptr;

    // Fills the ledger of partitario.Conto (set by the caller after
    // ResetPartitario); an account without movements in the period leaves
    // the record as it was. A failing read throws.
    void Calcola(TPartitario& partitario);

private:
    TDataModuleContabF* modulo_;
    std::unique_ptr<plat::Transaction> tr_;
    std::unique_ptr<TCalcoloProgrPConti> progressivi_;
};

// The declaration of PARTITARI (one row per ledger row of a session).
TableDecl DichiarazionePartitari();
// PARTITARI and its generator SESSIONE_PARTITARI_COUNTER.
void DichiaraSchemaPartitari(Schema& schema);

class TMostraPartitario {
public:
    explicit TMostraPartitario(TDataModuleContabF* modulo);
    // Deletes the current session's rows (ignoring any failure).
    ~TMostraPartitario();
    TMostraPartitario(const TMostraPartitario&) = delete;
    TMostraPartitario& operator=(const TMostraPartitario&) = delete;

    QDate DataInizio, DataFine;
    bool RiportaTotali = false;
    // Owner of the progress window.
    QWidget* Proprietario = nullptr;

    // Computes the ledger of the account with the settings above and writes
    // it as a new session; true when written. Failures are thrown with the
    // texts the window shows after "Impossibile procedere:".
    bool ComponiPartitario(const QString& conto);
    void OttieniPartitario(TPartitario& partitario) const { partitario = partitario_; }
    const TPartitario& Partitario() const { return partitario_; }
    QString CodiceSessione() const;
    // Makes NRIGA the sort field of the user's saved layout of the ledger
    // grid (situation `situazione`), committing `tr` retaining; a failure is
    // rolled back retaining and thrown.
    void ImpostaOrdinamentoGriglia(int situazione, plat::Transaction& tr);
    // Deletes the rows of the current session and of those 500 codes older.
    bool AzzeraSessione();
    // Writes the current ledger as a new session, all rows or none.
    bool ScriviSessione(QProgressBar* barra = nullptr);

private:
    TDataModuleContabF* modulo_;
    std::unique_ptr<TTabellaLavoro> tabella_;
    qint64 codice_ = 0;   // 0 until the first session is written
    bool tabellaPronta_ = false;
    TPartitario partitario_;
};

} // namespace warf
