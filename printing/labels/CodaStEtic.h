#pragma once
// The article label queue of a user: one row per article (ANAMAG.ID) with
// the number of labels to print and the article data the labels show. The
// queue is stored in CODASTETIC (keyed by user and ID) and mirrored, while
// the label window is open, by an in-memory table of the same columns
// without UTENTE. TCodaStEtic owns both views: every change is written and
// committed first, and only then reflected in memory, so the memory table
// never shows a row or a quantity that is not stored. Each change runs on
// a transaction of the queue's own, started for it and committed once
// (nothing of it stays open, no other work of the window's transaction is
// committed with it): another connection sees the queue as it was until
// the commit, and the whole change after it. Quantities are rounded once,
// by QuantitaEtichette.
#include <QDate>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/MemTable.h"

namespace plat {
class Statement;
class Database;
class Transaction;
}

namespace warf {

class Schema;

// CODASTETIC with its key (UTENTE, ID) and the widths of the memory table.
void DichiaraSchemaCodaStEtic(Schema& s);

// The statement that reads the description of a classification value
// (:VALORE) at a level (1 to 6), as the register's list shows it: its
// DESCRIZIONE1, else the value itself; no row when the list does not hold
// the value. Every list is read by its index on DESCRIZIONE.
QString TestoDescrizioneClasse(int livello);

// The number of labels of a quantity: the nearest whole number, halves to
// the even neighbour (2.5 gives 2, 3.5 gives 4).
int QuantitaEtichette(double quantita);

// The document data of a queued row (document labels); empty texts and a
// null date mean none. The delivery date is the one the window read.
struct DatiDocumentoCoda {
    QDate DataConsegna;
    QString RifOrdCli, QFC, Lotto;
};

// The price of an article in a custom band (TROVAPREZZICONSCONTI, quantity
// 1, today; an empty extension is passed as "0"): 0 when the band text is
// empty or not a whole number, when no row comes back or its price is not
// above 0.
double PrezzoDaFascia(plat::Database* db, plat::Transaction* tr, const QString& fascia, const QString& codice,
                      const QString& estensione);

class TCodaStEtic {
public:
    TCodaStEtic(plat::Database* db, int utente);
    ~TCodaStEtic();

    // The memory view (open once Carica ran); the grid shows it.
    plat::MemTable TabMemArt;

    // The price of a new row: the article's code and extension give the
    // band price; empty means the register's PREZZOVENDITA.
    using FunzionePrezzo = std::function<double(const QString& codice, const QString& estensione)>;
    FunzionePrezzo PrezzoFascia;
    // The company parameter "AbilitaUnitaLav" is "1": the short names of the
    // worked article's customer and of the supplier are read.
    bool UnitaLavoro = false;
    // Current warehouse and opening (the article's location).
    int Magazzino = 0, IDApertura = 0;

    // Reloads the memory view from the user's stored rows, as committed now.
    void Carica();
    // Queues an article: a queued one has its count raised by the rounded
    // quantity and keeps its first document data. Throws on failure, with
    // both views as they were. Within a batch the row is only noted.
    void Accoda(int id, double quantita, const DatiDocumentoCoda& doc = {});

    // A row of a batch that could not be queued: the article (its code when
    // it was read) and why.
    struct RigaNonAccodata {
        int id = 0;
        QString codice, testo;
        std::exception_ptr errore;
    };
    // A batch of rows queued at once (a document's rows). ChiudiLotto writes
    // the rows noted since ApriLotto: their articles read a few dozen at a
    // time, one statement per article, one commit. A row that fails (an
    // article no longer in the register, a value its column cannot take) is
    // left out alone and answered; the others are kept. A failing commit
    // throws and keeps none of them, both views as they were. Between the
    // two calls nothing but Accoda is asked of the queue. A batch that
    // replaces the queue deletes the user's stored rows in the same
    // transaction: the previous queue stays when the commit fails.
    enum class Lotto { Aggiunge, Sostituisce };
    void ApriLotto(Lotto modo = Lotto::Aggiunge)
    {
        if (lotto_++ == 0) sostituisce_ = modo == Lotto::Sostituisce;
    }
    std::vector<RigaNonAccodata> ChiudiLotto();
    // Empties the user's queue (another user's stays). Throws on failure.
    void Azzera();
    // Sets the count of the row of `id` (checked above 0 by the caller).
    void ImpostaQuantita(int id, int quantita);
    // Re-prices every row by the current source in one transaction: all or
    // nothing; rows whose article was deleted stay as they are. `passo` is
    // called before each row and answers false to stop (rolling back).
    // Throws on failure with both views as they were.
    void Riprezza(const std::function<bool()>& passo = {});

    int Utente() const { return utente_; }

    // The VAT price of a label: price + rate, rounded to 2 decimals.
    static double PrezzoIvato(double prezzo, double aliquota);

    // Called once a change's statements have run, before its commit; what
    // it raises undoes the whole change as a failing commit would. Tests
    // use it to read the queue from another connection meanwhile.
    std::function<void()> PrimaDellaConferma;

private:
    struct Nota {
        int id, etichette;
        DatiDocumentoCoda doc;
    };
    bool trovaInMemoria(int id);
    std::vector<RigaNonAccodata> scrivi(std::vector<Nota> note, bool sostituisce);
    std::vector<Nota> note_;
    plat::Database* db_;
    // The queue's own transaction (one snapshot, no wait), started by each
    // change and ended with it.
    std::unique_ptr<plat::Transaction> tr_;
    int utente_;
    int lotto_ = 0;
    bool sostituisce_ = false;
    // The articles' two reads (by a list of IDs, by a range of them) and
    // the queue's two writes, each prepared once; the classifications'
    // descriptions, a statement per level.
    std::unique_ptr<plat::Statement> leggi_, leggiIntervallo_, scrivi_, inserisci_;
    std::array<std::unique_ptr<plat::Statement>, 6> classi_;
};

} // namespace warf
