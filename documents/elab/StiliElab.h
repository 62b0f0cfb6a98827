#pragma once
// How the operations of the document-processing module use their
// transactions and report a failed statement.
//
// Every write runs through one TAmbitoElab: on the context's main
// transaction, on a transaction of the operation's own, or on the module's
// Transazione2. A statement that fails is saved with its values to the
// statement file of the operation and raised as ErroreScrittura; Conferma
// commits retaining; a scope that ends unconfirmed rolls back retaining.
// A read-only operation uses a TransazioneLettura (framework/db) or the
// main transaction and needs no scope.
#include <QString>
#include <memory>

#include "framework/db/AmbitoScrittura.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleVelmoElab;
class TTabXForm;

enum class StileTransazione {
    Principale, // the context's IBTransaction1
    Proprio,    // a new concurrency, no-wait transaction, freed with the scope
    Modulo,     // the module's Transazione2
};

// The files where the module saves a failed statement.
enum class FileIstruzioni {
    DMVelmoElab,      // "DMVelmoElab.sql" in the "Directory bin" folder
    ErroreInternoSql, // "erroreinternosql.txt"
    ErroreAnaSerMag,  // "erroreAnaSerMag.sql"
    ErroreSql,        // "Errore.sql"
    ErroreMinuscolo,  // "errore.sql"
};

// The file's name, and its path: the user parameter "Directory bin" joined
// with "/" for DMVelmoElab (the current folder when the parameter is
// empty), the folder of the statement writer (CartellaErroreSql) for the
// others.
QString NomeFileIstruzioni(FileIstruzioni file);
QString PercorsoFileIstruzioni(TTabXForm& contesto, FileIstruzioni file);

// "Errore interno durante " + what + the document id + ". Controllare il
// file " + the path of the file: the message of a failed statement.
QString MessaggioErroreIstruzione(TTabXForm& contesto, const QString& cosa, const QString& idDocumento,
                                  FileIstruzioni file = FileIstruzioni::DMVelmoElab);

class TAmbitoElab {
public:
    TAmbitoElab(TDataModuleVelmoElab& modulo, StileTransazione stile, FileIstruzioni file);
    ~TAmbitoElab();
    TAmbitoElab(const TAmbitoElab&) = delete;
    TAmbitoElab& operator=(const TAmbitoElab&) = delete;

    plat::Transaction& Transazione() { return *tr_; }
    // The statement with exactly these values; the rows it touched. A
    // failure saves the file and raises ErroreScrittura.
    qint64 Esegui(const QString& sql, const ParametriSql& parametri = {});
    // Commit retaining; afterwards the scope no longer rolls back.
    void Conferma();
    // The path of this scope's statement file.
    const QString& PercorsoFile() const { return percorso_; }

private:
    std::unique_ptr<plat::Transaction> propria_;
    plat::Transaction* tr_ = nullptr;
    QString percorso_;
    std::unique_ptr<TAmbitoScrittura> ambito_;
};

} // namespace warf
