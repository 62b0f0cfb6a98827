#pragma once
// The lock of a document in work: its header row and its rows are updated
// to themselves in the editor's lock transaction (snapshot, no wait), so
// that another user's lock or write fails at once; the lock lasts until
// that transaction restarts. A document without rows, or whose header is
// gone, is locked all the same: the statements simply touch no row.
#include <QString>
#include <memory>

namespace plat {
class Transaction;
}

namespace warf {

struct TDescrittoreDocumento;

enum class TEsitoBlocco {
    Bloccato,
    // Another transaction holds the header or some row.
    Conflitto,
    // Any other failure (a missing table, a lost connection): Errore has
    // the engine's text.
    Errore,
};

struct TRisultatoBlocco {
    TEsitoBlocco Esito = TEsitoBlocco::Errore;
    QString Errore;
    // The engine's number of the lock transaction that took the lock (0
    // when it failed).
    qint64 Transazione = 0;
    bool Riuscito() const { return Esito == TEsitoBlocco::Bloccato; }
};

// Restarts the lock transaction (dropping any lock it held), then locks
// the header of ID `id` and its rows. On failure the transaction is
// restarted again, so that it holds nothing. The ID is bound; a text that
// is not a whole number is an Errore without any statement.
TRisultatoBlocco BloccaDocumento(plat::Transaction& trBlocco, const TDescrittoreDocumento& descrittore,
                                 const QString& id);

// The statement of that lock: one block updating the header and every row
// to themselves (one UPDATE per table), :ID the document; empty when a
// name of `descrittore` is not a plain identifier.
QString TestoBloccoDocumento(const TDescrittoreDocumento& descrittore);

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
