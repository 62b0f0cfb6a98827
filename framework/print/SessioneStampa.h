#pragma once
// A print session: the rows a print prepares in shared print tables of the
// company archive for the report library to read, kept apart from other
// users' by a session code (the next value of KWELCOUNTER, drawn first).
//
// The session runs on a transaction of its own (concurrency, no wait).
// The print tables are declared as data (TableDecl) and prepared once, when
// a print window opens (PreparaTabelleStampa); the caller fills them
// through TScritturaStampa, commits (Conferma) before handing the request
// to the report library, and the session deletes its rows afterwards
// (Pulisci, also run by the destructor when the caller did not). How the
// rows go depends on the print: each table on its own (a failure leaves the
// others clean), or every table in one transaction (a failure deletes
// nothing, so the session stays whole).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

class TTabXForm;

enum class TEliminazioneSessione { OgniTabella, UnaTransazione };

// What a commit of the session leaves: its transaction going on (retaining)
// for what the print writes next, or ended, a later write beginning its
// own (no transaction begins before it is needed).
enum class TDopoConferma { Continua, Termina };

class TSessioneStampa {
public:
    // Starts the transaction and draws the session code on it; raises the
    // engine's error.
    explicit TSessioneStampa(TTabXForm* ctx, TEliminazioneSessione politica = TEliminazioneSessione::OgniTabella);
    ~TSessioneStampa();
    TSessioneStampa(const TSessioneStampa&) = delete;
    TSessioneStampa& operator=(const TSessioneStampa&) = delete;

    int Codice() const { return codice_; }
    plat::Database& Database() { return db_; }
    plat::Transaction& Transazione() { return tr_; }

    // True when the archive has the table.
    bool EsisteTabella(const QString& nome);
    // Creates the table with `ddl` when it is missing and commits
    // (retaining); the table is then emptied of the session's rows by
    // Pulisci. Raises the engine's error (the work since the last commit is
    // rolled back).
    void PreparaTabella(const QString& nome, const QString& ddl);
    // The session writes into the table (prepared elsewhere): Pulisci
    // empties it of the session's rows.
    void UsaTabella(const QString& nome);
    // Commits what was written: the report library reads it.
    void Conferma(TDopoConferma dopo = TDopoConferma::Continua);
    // Rolls back (retaining) what was written since the last commit.
    void Annulla();

    // Ends the transaction (rolling back what was not committed), then
    // deletes the session's rows of each table that exists, as the policy
    // says. The tables whose rows could not be deleted are named in
    // `errori` with the engine's text (`testi` gets the engine's text
    // alone). True when every delete succeeded.
    bool Pulisci(QStringList* errori = nullptr, QStringList* testi = nullptr);

private:
    bool esiste(plat::Transaction& tr, const QString& nome);
    plat::Database& db_;
    plat::Transaction tr_;
    TEliminazioneSessione politica_;
    int codice_ = 0;
    QStringList tabelle_;
    bool pulito_ = false;
};

// ---- preparing the print tables of a window

// The messages of a window's table check: the creation failure (shown
// alone) and the upgrade failure (followed by a line break and the
// engine's text).
struct TMessaggiTabelleStampa {
    QString Creazione;
    QString Aggiornamento;
};

enum class TEsitoTabelleStampa { Pronte, CreazioneFallita, AggiornamentoFallito };

// Creates the missing tables, in order, each committed at once; a creation
// that fails stops the creations after it (a table another user has just
// created counts as made, silently). With `aggiorna` the tables then get
// the columns they lack and the widening their declarations ask for
// (ColumnDecl::widenExisting). Shows the caller's message and answers how
// it went; the message is followed by the engine's text.
// A print table keyed by the session: CODICESESSIONE and NPAGINA (and, for
// a rows table, NRIGA), all NOT NULL, then the columns of `colonne` ("NAME
// TYPE; NAME TYPE; ..." in order), the key constraint named <table>_PK.
TableDecl TabellaSessioneStampa(const QString& nome, const QString& colonne, bool righe);

TEsitoTabelleStampa PreparaTabelleStampa(plat::Database& db, const std::vector<TableDecl>& tabelle, bool aggiorna,
                                         const TMessaggiTabelleStampa& messaggi);

// ---- writing the rows

// The value a print column receives: an empty text, an empty or invalid
// value is NULL; a text is cut to the column's length (VARCHAR(n), CHAR(n);
// blobs whole) and, with `apici`, has every "'" made "´"; a number column
// takes a text only when it is a number (else NULL); a text column takes
// other values as their text; other values pass as they are.
QVariant ValoreStampa(const QVariant& valore, const ColumnDecl& colonna, bool apici);
// The same with the column's length (0: not cut) and kind given.
QVariant ValoreStampa(const QVariant& valore, int lunghezza, bool numerica, bool apici);
// The length of a text column ("VARCHAR(50)" gives 50), 0 for any other.
int LunghezzaColonna(const ColumnDecl& colonna);
bool ColonnaNumerica(const ColumnDecl& colonna);

// What an insert does with the columns a row leaves NULL: binds them, one
// statement naming every column (Legate), or leaves them out, one statement
// for each set of columns that hold a value, composed and prepared at the
// first row that sets them (Omesse): the engine then moves only the values
// a row has. A column left out takes NULL, as the print tables declare no
// default.
enum class TColonneNulle { Legate, Omesse };

// One insert of a print table, composed once from the declaration: the
// columns named, each bound by name. Imposta binds through ValoreStampa;
// ImpostaTalQuale binds the value unchanged (the session code, page and
// line numbers); a column not set since the last Esegui goes NULL. With
// `preparate` the insert is kept there, prepared once for the sessions of
// every later print that writes the same columns.
class TScritturaStampa {
public:
    TScritturaStampa(TSessioneStampa& sessione, const TableDecl& tabella, const QStringList& colonne,
                     bool apici = true, TIstruzioniPerTesto* preparate = nullptr,
                     TColonneNulle nulle = TColonneNulle::Legate);
    // Each answers the value bound.
    const QVariant& Imposta(const QString& colonna, const QVariant& valore);
    // As Imposta, quotes kept as they are.
    const QVariant& ImpostaSenzaApici(const QString& colonna, const QVariant& valore);
    const QVariant& ImpostaTalQuale(const QString& colonna, const QVariant& valore);
    // Runs the insert (raises the engine's error) and clears the values.
    void Esegui();
    // The columns the last Esegui named, in order (every column but with
    // TColonneNulle::Omesse).
    QStringList ColonneEseguite() const;

private:
    const ColumnDecl& colonna(const QString& nome) const;
    size_t posizione(const QString& nome);
    plat::Statement& istruzione(const std::vector<bool>& piene);
    QString testo(const std::vector<bool>& piene) const;
    TableDecl tabella_;
    QStringList colonne_;
    QHash<QString, size_t> posizioni_;
    // The positions found since the last Esegui, call by call: a row that
    // sets its columns in the order of the row before finds each by one
    // comparison of its name.
    std::vector<size_t> sequenza_;
    size_t chiamata_ = 0;
    std::vector<int> lunghezze_;
    std::vector<bool> numeriche_;
    std::vector<QVariant> valori_;
    bool apici_;
    plat::Statement propria_;
    plat::Statement* st_ = &propria_;
    TSessioneStampa& sessione_;
    TIstruzioniPerTesto* preparate_;
    TColonneNulle nulle_;
    // With Omesse: the statements by the columns they name (kept in
    // `preparate`, else here), and the columns of the last one run.
    TIstruzioniPerTesto proprie_;
    std::map<std::vector<bool>, std::shared_ptr<plat::Statement>> perColonne_;
    std::vector<bool> eseguite_;
};

} // namespace warf
