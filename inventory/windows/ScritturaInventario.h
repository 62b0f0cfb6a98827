#pragma once
// The writer of stock counts: one row of the count log LOGINVENTARIO, the
// adjustment movement when the count differs from the stock, and the
// article's progressive recomputed by the recalculation engine, all in one
// transaction committed together. The manual inventory and the terminal
// inventory call it, each with the columns it fills; the present-quantity
// zeroing shares the adjustment movement and its settings.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <memory>
#include <stdexcept>

#include "framework/db/ErroreSql.h"
#include "inventory/windows/ErroreFase.h"

namespace plat {
class Database;
class Statement;
class Transaction;
} // namespace plat

namespace warf {

class TDataModuleWarf;
class TRicalcoloProgMag;
class TTabXForm;

// The company settings of the counts and of their adjustments, read at the
// point of use (an absent key reads as the empty text).
struct TImpostazioniRettifiche {
    QString NomeInventario;
    QString NomeRettifiche;
    QString CausaleDecremento;
    QString CausaleIncremento;
    QString ClienteDecremento;
    QString FornitoreIncremento;
    bool PrezzoMedio = false;   // "PrezzoMedioInMovInventario" = "1"

    static TImpostazioniRettifiche Leggi(TDataModuleWarf& dm);
    // The inventory name, the adjustments' name and both causals are set.
    bool Configurate() const;
};

// How typed article codes are cleaned: a fixed leading text removed
// (compared without regard to case), then the code cut at its first blank.
struct TPuliziaCodice {
    bool EliminaIniziale = false;
    QString StringaIniziale;
    bool EliminaFinale = false;

    static TPuliziaCodice Leggi(TDataModuleWarf& dm);
    QString Applica(const QString& codice) const;
};

// The adjustment a count calls for: an article counted again in the same
// inventory moves the added quantity up; a first count moves the
// difference from the stock. A quantity of 0.01 or less moves nothing.
struct TRettifica {
    double Quantita = 0;
    bool Incremento = false;
    bool Movimento() const { return Quantita > 0.01; }
};
TRettifica CalcolaRettifica(bool giaInventariato, double rilevata, double presente);

// The increment supplier that is set must exist in FORNITO; the customer
// likewise in CLIENTI; the causals in CAUMAG1. Empty text: the check's
// warning; all set and known: empty.
QString ControlloRettifiche(plat::Database& db, plat::Transaction& tr, const TImpostazioniRettifiche& imp,
                            bool richiediNome);

// The adjustment movement insert, all values bound: MAG, CAU, DATA (or the
// server's date with `dataServer`), NOME, CLI, FOR, COD, EST, Q, PREZZO.
QString TestoMovimentoRettifica(bool dataServer);
// The parameters of one adjustment movement with the settings' causal,
// customer or supplier; `prezzo` null: no price.
ParametriSql ParametriMovimentoRettifica(const TImpostazioniRettifiche& imp, int magazzino, const QDate& data,
                                         const QString& codice, const QString& estensione, double quantita,
                                         bool incremento, const QVariant& prezzo);

// One count as the caller fills it.
struct TConteggio {
    QString NomeInventario;
    int Operatore = 0;
    QString Codice;
    QString Estensione;                  // empty: none
    QVariant Magazzino;                  // null: not written
    double Presente = 0;                 // stock kept when the article was selected
    double Rilevata = 0;
    QDate Data;                          // null: the server's date and time
    QTime Ora;
};

struct TEsitoConteggio {
    int ID = 0;                          // of the log row
    bool GiaInventariato = false;
    TRettifica Rettifica;
    QString Causale;                     // of the movement, when one was written
};

// A count that was not stored: what failed, with the engine's text; the
// transaction has been rolled back and the statement kept in "Errore.sql".
enum class FaseConteggio { Log, Movimento, Ricalcolo };
class ErroreConteggio : public ErroreFase<FaseConteggio> {
public:
    using ErroreFase::ErroreFase;
    // The user's message of the stage.
    QString Messaggio() const;
};

// One scanned serial as the scanner inventory counts it: the log row
// carries the barcode and the carton it came in, no quantities.
struct TLetturaSeriale {
    QString NomeInventario;
    int Operatore = 0;
    QString Codice;
    QString Estensione;                  // empty: none
    int Magazzino = 0;
    QString Barcode;
    QString Cartone;                     // empty: NULL
};

class TScritturaInventario {
public:
    // On the data module's context and its current warehouse and opening;
    // writes on `tr` (started when it is not).
    TScritturaInventario(TDataModuleWarf& dm, plat::Transaction& tr);
    ~TScritturaInventario();

    // A log row of the inventory for the article in the warehouse
    // (committed data of `tr`): an inventory that spans warehouses counts
    // each warehouse's stock on its own.
    bool GiaInventariato(const QString& nomeInventario, const QString& codice, const QString& estensione,
                         const QVariant& magazzino);
    // Stores the count: the log row with the running total of the
    // warehouse's earlier counts, the movement when the adjustment calls for
    // one (with the average price when the settings ask), the progressive;
    // one commit, under the hold of the current warehouse (TPresaRifiutata,
    // nothing written, while a closing holds it). Raises ErroreConteggio
    // after rolling everything back.
    TEsitoConteggio Registra(const TConteggio& c, const TImpostazioniRettifiche& imp);
    // The log row of a scanned serial with the server's date and time, on
    // `tr` without a commit (the caller commits a whole carton at once);
    // the statement is prepared once per writer. A failure is kept in
    // "Errore.sql" and raised as ErroreScrittura.
    void RegistraLettura(const TLetturaSeriale& l);

private:
    TDataModuleWarf& dm_;
    plat::Transaction& tr_;
    std::unique_ptr<TRicalcoloProgMag> motore_;
    std::unique_ptr<plat::Statement> lettura_;
};

} // namespace warf
