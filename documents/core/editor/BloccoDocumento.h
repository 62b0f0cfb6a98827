#pragma once
// The lock of a document in work, kept as a committed row of
// BLOCCHIDOCUMENTI naming the document, the holder's attachment and user,
// and the holder's lock transaction: a read-only, read-committed one, which
// holds back none of the engine's clean-up however long the rows stay open.
// The lock lasts while that transaction lives: restarting it lets the
// document go, and so does the end of the holder's attachment (a killed
// process, a lost connection), with nothing left to clear.
//
// A trigger on the header and on the rows of each kind refuses every
// other transaction's update or delete of a held document's rows as the
// engine refuses a row lock (platform/db: plat::kLockRowException), so
// that another user's lock or write fails at once, as it did when the
// lock was a row lock; a writer whose snapshot is older than the lock
// reads the lock row afresh. Once its row is committed, taking the lock
// also reads the header and the rows in a short read-committed
// transaction that reads no older version of a row (ParametriVerificaBlocco):
// a transaction that has written them and not committed yet refuses the
// lock. A document without rows, or whose header is gone, is locked all
// the same.
//
// Whether the holder lives is read from the engine's monitoring tables
// (MON$TRANSACTIONS), which show every attachment's transactions to the
// archive's administrator and owner, the user the module attaches as; a
// user who sees only its own takes another user's row for a live one.
#include <QString>
#include <QStringList>
#include <memory>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class Schema;
struct TDescrittoreDocumento;

enum class TEsitoBlocco {
    Bloccato,
    // Another holder has the document, or another transaction has written
    // its header or some row and not committed yet.
    Conflitto,
    // Any other failure (a missing table, a lost connection): Errore has
    // the engine's text.
    Errore,
};

struct TRisultatoBlocco {
    TEsitoBlocco Esito = TEsitoBlocco::Errore;
    QString Errore;
    // The engine's number of the lock transaction that took the lock (0
    // when it failed): the one the lock row names.
    qint64 Transazione = 0;
    bool Riuscito() const { return Esito == TEsitoBlocco::Bloccato; }
};

// Restarts the lock transaction read-only and read-committed (dropping any
// lock it held; its own parameters serve its next restart), then locks the
// document of ID `id` in a short transaction of its own and keeps the lock
// transaction open across the event loop until its owner ends it. On
// failure the lock transaction is restarted again, so that it holds
// nothing. The ID is bound; a text that is not a whole number is an Errore
// without any statement.
TRisultatoBlocco BloccaDocumento(plat::Transaction& trBlocco, const TDescrittoreDocumento& descrittore,
                                 const QString& id);

// The statement that finds a transaction writing the document: one block
// reading the header and every row (one read per table), :ID the document,
// run in a transaction of ParametriVerificaBlocco; empty when a name of
// `descrittore` is not a plain identifier.
QString TestoBloccoDocumento(const TDescrittoreDocumento& descrittore);
// The parameters of that transaction: read-only, read-committed, without
// record versions, no wait.
QStringList ParametriVerificaBlocco();

// BLOCCHIDOCUMENTI, the refusal and its check, and the triggers of the
// header and rows tables of every kind whose editor takes the lock (each
// made once its table is on the archive).
void DichiaraBloccoDocumenti(Schema& s);
// The check of an archive made with an earlier text of it (one that took a
// document found free by a transaction as free for whatever went on after
// a commit or rollback retaining) replaced by the present one; nothing
// when the archive has no check or already the present one.
void AggiornaVerificaBlocco(plat::Database& db);

// The same lock with its statement kept prepared from one lock to the next
// (an editor locks the same kind of document again and again); prepared
// again on another attachment, freed with the holder.
class TBloccoDocumento {
public:
    TBloccoDocumento();
    ~TBloccoDocumento();
    TRisultatoBlocco Blocca(plat::Transaction& trBlocco, const TDescrittoreDocumento& descrittore, const QString& id);
    // Whether the lock `blocco` took is still held: the lock transaction is
    // the same one that took it (whoever restarted it since let the lock
    // go). False on a failed lock and when the question cannot be asked.
    bool Tenuto(plat::Transaction& trBlocco, const TRisultatoBlocco& blocco);

private:
    struct Istruzioni;
    std::unique_ptr<Istruzioni> istruzioni_;
};

} // namespace warf
