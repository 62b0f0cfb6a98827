#pragma once
// The import of a supplier's price file into LISTINO (price-list archive):
// one line per article, 36 fields separated by ";" after a header line, for
// the one supplier chosen by the user. Two modes:
// - Integra: each line is merged into the row of its match key (update or
//   insert), changing only the columns the line fills; the row takes a new
//   ID on every write;
// - Aggiungi: the rows of the key still valid after the day before the
//   start date end on that day, and a new row with every column is
//   inserted.
// Every value of the file is bound. Numbers drop "." and read "," as the
// decimal separator; dates are day/month/year (two-digit years accepted).
// A line whose statement fails is counted as failed and logged; a failure
// that ends the run (the file, a start date that is not a date, a failing
// read of the stored row or a failing closing update) undoes every row the
// run wrote.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

enum class ModoImportListino { Integra = 0, Aggiungi = 1 };
enum class MatchImportListino { Codice1Estensione = 0, Codice2 = 1, Codice3 = 2 };

// The 36 field names of the file, in order (the header of the example file).
const QStringList& CampiFileListino();
// The three lines of the example file.
QStringList RigheEsempioListino();

// A number of the file: "." dropped, "," the decimal separator. `dato` is
// false for an empty field; `valido` false for a field that is no number.
double NumeroFileListino(const QString& campo, bool& dato, bool& valido);
// A date of the file (day/month/year with "/"); an invalid date when the
// text is none.
QDate DataFileListino(const QString& campo);
// The date as "MM-DD-YYYY", empty when the text is not a date.
QString ReturnDateSQL(const QString& testo);
// The total of three cascading discounts: 100 - (100-S1)/100*(100-S2)/100*(100-S3).
double ScontoTotaleListino(double s1, double s2, double s3);
// The list price less the total discount, full precision.
double NettoAcquistoListino(double prezzo, double s1, double s2, double s3);

// The statement text followed by its values, one ":NAME = value" a line.
QString TestoIstruzioneConValori(const QString& sql, const ParametriSql& parametri);

// An error that ends the run.
class ErroreImportListino : public std::runtime_error {
public:
    explicit ErroreImportListino(const QString& t) : std::runtime_error(t.toStdString()) {}
};

struct TEsitoImportListino {
    int Importati = 0, Falliti = 0, ChiaviVuote = 0;
    bool Interrotta = false;
    int RigaErrore = 0;
    QString Errore;
};

class TImportatoreListino {
public:
    TImportatoreListino(plat::Database& db, plat::Transaction& tr);
    ~TImportatoreListino();

    ModoImportListino Modo = ModoImportListino::Integra;
    MatchImportListino Match = MatchImportListino::Codice1Estensione;
    QString Fornitore;
    QDate DataInizio;          // the start date of the lines without one
    // Check pass before the writes (see TImportazioneCSV); off by default.
    bool ControlloPreventivo = false;

    std::function<void(const QString&)> Log;
    std::function<void(int)> Avanzamento;

    // Runs the file on the transaction inside a savepoint: on success the
    // rows stay pending on the transaction (the caller commits), on an
    // ending error they are undone.
    TEsitoImportListino Esegui(const QString& nomeFile);

    // One data line (fields from 0): true when written.
    bool ElaboraRiga(const QStringList& campi);

private:
    bool integra(const QStringList& c, const QDate& inizio);
    bool aggiungi(const QStringList& c, const QDate& inizio);
    // Runs `sql`; when `seNessuna` is given and `sql` touched no row, runs
    // that one instead. A failure is logged with the statement and values.
    bool scrivi(const QString& sql, const ParametriSql& p, const QString& codice, const QString& erroreValori,
                const QString* seNessuna = nullptr);
    plat::Statement& istruzione(const QString& sql);
    void registra(const QString& t)
    {
        if (Log) Log(t);
    }
    plat::Database& db_;
    plat::Transaction& tr_;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
    int chiaviVuote_ = 0;
};

// Aligns CONTATOREIDLISTINO to the highest ID + 1 when it is behind, and
// commits retaining; throws on a failure.
void AllineaContatoreListino(plat::Database& db, plat::Transaction& tr);

} // namespace warf
