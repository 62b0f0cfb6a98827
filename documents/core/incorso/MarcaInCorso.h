#pragma once
// The "in progress" mark of a job that leaves the house (an electronic
// invoice written and sent, a receipt sent to the service or handed to the
// fiscal printer): one row of MARCHEINCORSO per job and document.
//
// Taking the mark inserts a hold row on a no-wait transaction kept open
// (never committed: it lives exactly as long as the holder's attachment)
// and commits a trace row before anything is written or sent; both go in
// one commit when the job's outcome is written and the mark released. A
// second user is refused at once: the hold is there. A holder that died (a
// killed process, a lost connection) leaves the trace but not the hold: the
// next attempt takes the mark and is told so, so that it first finds out
// what the dead holder did (its file, the service's log) before it writes
// or sends again.
#include <QDateTime>
#include <QString>
#include <memory>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class Schema;

class TMarcaInCorso {
public:
    enum class TEsito {
        Presa,    // the job is ours; nobody had started it
        Ripresa,  // the job is ours; a holder that died had started it
        Occupata, // another user is doing it now
    };

    // The mark of job `lavoro` (a short name, one per kind of job) on
    // document `id`, taken on `db` by user `utente`.
    TMarcaInCorso(plat::Database& db, const QString& lavoro, qint64 id, int utente);
    // Releases a mark still held; never raises.
    ~TMarcaInCorso();
    TMarcaInCorso(const TMarcaInCorso&) = delete;
    TMarcaInCorso& operator=(const TMarcaInCorso&) = delete;

    // Takes the mark, recording `dettaglio` (what the job is about to
    // produce, e.g. its file). Never waits. Raises the engine's error when
    // the table cannot be read or written.
    TEsito Prendi(const QString& dettaglio = QString());
    // Deletes the trace and ends the hold; call once the outcome is written.
    void Rilascia();
    // Ends the hold and leaves the trace: the next attempt finds it as a
    // dead holder's (after Ripresa, when the user chose not to go on
    // before the outcome is known).
    void Abbandona();
    bool Tenuta() const;

    // After Ripresa: what the dead holder had recorded, who and when.
    const QString& DettaglioPrecedente() const { return dettaglioPrecedente_; }
    int UtentePrecedente() const { return utentePrecedente_; }
    const QDateTime& DataOraPrecedente() const { return dataOraPrecedente_; }

    // The refusal shown to the second user.
    static QString TestoOccupata();

private:
    plat::Database& db_;
    QString lavoro_;
    qint64 id_;
    int utente_;
    QString dettaglio_;
    std::unique_ptr<plat::Transaction> blocco_;
    QString dettaglioPrecedente_;
    int utentePrecedente_ = 0;
    QDateTime dataOraPrecedente_;
};

// MARCHEINCORSO, as the schema applier declares it.
void DichiaraTabellaMarche(Schema& s);

} // namespace warf
