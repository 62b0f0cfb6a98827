#pragma once
// Helpers on the structure of an archive, read from the engine's system
// tables, and short transactions with given parameters.
//
// Two groups of functions with their own type codes:
// - the table-definition group (TIBFieldDef, TIBFieldDefs, TIBTableDef):
//   reads a table's columns, writes a column's type text back and adds a
//   column to another table; it answers false, nullptr or -1 on failure
//   where said below;
// - the utility group (TCampoSQLList, transaction builders, catalogue
//   queries): raises plat::DbError to the caller.
//
// Names of tables, columns and generators that go into a statement text are
// checked to be plain identifiers first (warf::isPlainIdentifier); names
// used only as values are bound as parameters.
#include <functional>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

#include "platform/data/Dataset.h"

namespace plat {
class Database;
class Transaction;
class Statement;
}

// ============================================================ table-definition group

// Type codes of TIBFieldDef (from RDB$FIELD_TYPE).
enum : quint8 {
    fdNessuno = 0, fdSmallint = 1, fdInteger = 2, fdFloat = 3, fdDate = 4, fdTime = 5, fdChar = 6,
    fdBigint = 7, fdDouble = 8, fdTimestamp = 9, fdVarchar = 10, fdBlobTesto = 11, fdDecimal = 12,
};

struct TIBFieldDef {
    QString Nome;
    quint8 Tipo = fdNessuno;
    qint16 Dimensione = 0;  // characters of CHAR and VARCHAR
    qint16 Precisione = 0;
    qint16 Scala = 0;       // decimal digits (positive)
};

// A list of column definitions; an owning list frees its items when
// cleared or destroyed.
class TIBFieldDefs {
public:
    explicit TIBFieldDefs(bool possiedeElementi) : possiede_(possiedeElementi) {}
    ~TIBFieldDefs() { Clear(); }
    TIBFieldDefs(const TIBFieldDefs&) = delete;
    TIBFieldDefs& operator=(const TIBFieldDefs&) = delete;

    // An owning list takes over the item.
    void Add(TIBFieldDef* def) { items_.push_back(def); }
    void Clear();
    int Count() const { return int(items_.size()); }
    TIBFieldDef* operator[](int i) const { return items_.at(size_t(i)); }
    TIBFieldDef* Items(int i) const { return items_.at(size_t(i)); }
    bool PossiedeElementi() const { return possiede_; }

private:
    bool possiede_;
    std::vector<TIBFieldDef*> items_;
};

struct TIBTableDef {
    QString Nome;
    TIBFieldDefs Campi{true};    // every column, in position order
    TIBFieldDefs Chiavi{false};  // the primary-key columns (the same objects)

    // Appends the name of every column to the list.
    void ElencoNomiCampi(QStringList& Lista) const;
};

// A new transaction on the database with "isc_tpb_concurrency" and
// "isc_tpb_nowait", not started, owned by the caller.
std::unique_ptr<plat::Transaction> NuovaTransazioneNoWait(plat::Database& Database);

// Whether the table has that column; any failure answers false. A null
// transaction: a short one of its own.
bool EsisteCampo(plat::Database& Database, const QString& Tabella, const QString& Campo,
                 plat::Transaction* Transazione = nullptr);

// Makes sure the table has the column: when the catalogue does not list it
// (names compared in upper case), "ALTER TABLE <tabella> ADD <campo> <tipo>"
// runs on the transaction; the transaction then commits retaining its
// context, after a success or a failure alike. False when the column had to
// be added and could not be; `aggiunta` tells whether it was added now.
// Table and column must be plain identifiers, the type a type text of the
// caller's own.
bool AggiungiCampoMancante(plat::Database& Database, plat::Transaction& Transazione, const QString& Tabella,
                           const QString& Campo, const QString& Tipo, bool* aggiunta = nullptr);

// The generator advanced by Passo, read in a no-wait transaction of its own
// that is rolled back (the advance stays); -1 on any failure.
qint64 IncrementaGeneratore(plat::Database& Database, const QString& Generatore, qint64 Passo);

// The number of rows the statement returns, counted over it as a derived
// table on the transaction's database; -1 when the count cannot be read.
qint64 ContaRigheSQL(const QStringList& Righe, plat::Transaction& Transazione);

// The table's columns and key, or nullptr when the table has no columns
// (it does not exist). Database errors reach the caller. A null
// transaction: a short one of its own.
std::unique_ptr<TIBTableDef> CaricaDefinizioneTabella(plat::Database& Database, const QString& Tabella,
                                                      plat::Transaction* Transazione = nullptr);

// The column type text ("VARCHAR(30)", "DECIMAL(15,3)", ...); false and an
// empty text for code 0.
bool TipoSQLCampo(const TIBFieldDef& Definizione, QString& Testo);
// The column type text that holds a dataset column's values as they are
// (the size of texts, the scale of scaled numbers); BLOB for an unknown type.
QString TipoSQLDaCampoDataset(const plat::FieldDef& Definizione);
// The column's name, a blank and its type text; false when the type has no text.
bool DefinizioneSQLCampo(const TIBFieldDef& Definizione, QString& Testo);

// "ALTER TABLE <Tabella> ADD <definition>" in the given transaction (the
// caller commits); nothing for a definition of code 0. Errors (and names
// that are not plain identifiers) raise plat::DbError.
void AggiungiCampoTabella(plat::Database& Database, const QString& Tabella, const TIBFieldDef& Definizione,
                          plat::Transaction& Transazione);

// The row count of the statement with the values its parameters hold now,
// bound as parameters of the count statement; -1 on failure.
qint64 ContaRigheIBSQL(plat::Statement& Istruzione);

// ============================================================ utility group

// Type codes of TCampoSQLList.
enum : quint8 {
    csAltro = 0, csInteger = 1, csBigint = 2, csSmallint = 3, csFloat = 4, csDate = 5, csTime = 6,
    csDecimal = 7, csTimestamp = 8, csVarchar = 9, csChar = 10, csDouble = 11, csBlob = 12,
};

struct TCampoSQL {
    QString Nome;          // at most 31 characters
    quint8 Tipo = csAltro;
    qint16 Lunghezza = 0;  // characters
    quint8 Precisione = 0;
    quint8 Scala = 0;
    bool ChiavePrimaria = false;
};

class TCampoSQLList {
public:
    TCampoSQL& Campo(int Indice) { return *items_.at(size_t(Indice)); }
    const TCampoSQL& Campo(int Indice) const { return *items_.at(size_t(Indice)); }
    // The first record whose name equals Nome exactly (case counts), or -1.
    int IndiceDi(const QString& Nome) const;
    // A new zeroed record appended to the list.
    TCampoSQL& NuovoCampo();
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }

private:
    std::vector<std::unique_ptr<TCampoSQL>> items_;
};

// Transaction parameter sets: bit n (1..20) stands for the parameter of
// code n, written as the line "isc_tpb_<name>".
enum ParametroTransazione : int {
    tpConsistency = 1, tpConcurrency, tpShared, tpProtected, tpExclusive, tpWait, tpNowait, tpRead,
    tpWrite, tpLockRead, tpLockWrite, tpVerbTime, tpCommitTime, tpIgnoreLimbo, tpReadCommitted,
    tpAutocommit, tpRecVersion, tpNoRecVersion, tpRestartRequests, tpNoAutoUndo,
};
using TParametriTransazione = std::set<int>;

// The parameter lines of a set, in bit order; a bit outside 1..20 raises
// plat::DbError.
QStringList ParametriTransazioneTesto(const TParametriTransazione& Insieme);

// Ends the transaction (rolling back what it held), empties its parameters
// and adds one line per set bit in bit order.
void ImpostaParametriTransazione(plat::Transaction& Transazione, const TParametriTransazione& Insieme);
// A new transaction with those parameters, started, owned by the caller.
std::unique_ptr<plat::Transaction> AvviaTransazione(plat::Database& Database, const TParametriTransazione& Insieme);
// Concurrency + nowait.
std::unique_ptr<plat::Transaction> AvviaTransazioneNoWait(plat::Database& Database);
// Read committed + rec_version.
std::unique_ptr<plat::Transaction> AvviaTransazioneReadCommitted(plat::Database& Database);

// Whether the archive has a relation (generator) of that name; starts the
// transaction when needed. A null transaction: a short one of its own.
bool EsisteTabella(const QString& Tabella, plat::Database& Database, plat::Transaction* Transazione = nullptr);
bool EsisteGeneratore(const QString& Generatore, plat::Database& Database, plat::Transaction* Transazione = nullptr);

// Creates an object of the archive once, however many attachments try it
// at the same moment: `crea` runs unless `esiste` answers true, and a
// failing `crea` counts as done when `esiste` answers true within about a
// second (another attachment created it meanwhile); otherwise its failure
// is raised. `esiste` must read on a fresh transaction each time.
void CreaSeManca(const std::function<bool()>& esiste, const std::function<void()>& crea);

// What this program has already made sure of on an archive (its tables
// there, say), so that later attachments need not ask again: noted by
// `cosa` for the archive of the attachment, told by its name and, for a
// local file, by the file itself (a file put in its place is another
// archive, asked again).
bool AccertatoSuArchivio(const plat::Database& Database, const QString& cosa);
void AnnotaAccertatoSuArchivio(const plat::Database& Database, const QString& cosa);

// GEN_ID(Generatore, Passo) in a transaction of its own (server defaults),
// committed; or on `Transazione` when given (a generator stands outside
// transactions: the value is taken whatever becomes of it).
qint64 ValoreGenID(const QString& Generatore, plat::Database& Database, qint64 Passo,
                   plat::Transaction* Transazione = nullptr);

// Appends the names of the user tables (names without "$"), trimmed, in
// name order.
void ElencoTabelle(QStringList& Lista, plat::Database& Database);
void ElencoTabelleTr(QStringList& Lista, plat::Database& Database, plat::Transaction& Transazione);

// As ContaRigheSQL and ContaRigheIBSQL, raising errors instead of -1.
qint64 ContaRecordSQL(const QStringList& Righe, plat::Transaction& Transazione);
qint64 ContaRecordIBSQL(plat::Statement& Istruzione);

// Empties the list and fills it with the table's columns in position order,
// read in `Transazione` (started when needed) or, without one, in a
// transaction of its own; false for an empty name or a table without
// columns.
bool CaricaCampiTabella(const QString& Tabella, plat::Database& Database, TCampoSQLList& Lista,
                        plat::Transaction* Transazione = nullptr);

quint8 TipoCampoSQLDaFieldType(plat::FieldType tipo);
quint8 TipoCampoSQLDaRDB(int tipo, int sottotipo);
// The table-definition group's code of an RDB$FIELD_TYPE and sub-type.
quint8 TipoIBFieldDefDaRDB(int tipo, int sottotipo);
