#pragma once
// The serial link between a supplier-order row and an open customer-order
// row of the same article: the goods ordered from the supplier are kept for
// that customer. The link is a serial created for it, written on both rows
// and registered in SERIALI; when the two quantities differ the larger row
// is split first (a customer row together with its commitments in MOVORD),
// so that the linked rows carry the same quantity.
//
// TCorrelazOrdFController lists the candidates of one row of a supplier
// order, links one and removes a link; customer-side data are written in
// its own no-wait transaction, the supplier-order rows in the row
// transaction (the caller's, or its own). TCorrelazOrdFLoader tells which
// customer order a serial is bound to.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleLert;

// The customer-order row a supplier-order row can be linked to.
struct TCorrelazOrdF {
    qint64 IdDoc = 0;        // customer-order ID
    QDate DataDoc;           // customer-order date
    QString NumDoc;          // customer-order number
    QString RagSoc;          // customer name
    int NRiga = 0;           // customer-order row
    QString Seriale;         // the serial created when linked
    double QtaDaEvadere = 0; // open quantity of the commitment, 2 decimals
    // The open quantity below (-1), equal to (0) or above (1) the quantity
    // of the supplier-order row.
    int Confronto = 0;
};

// The item of a candidate in the choice: "dd/mm/yy", the number padded on
// the left to `larghezza`, "(" the open quantity ") " and the customer.
QString TestoCandidatoCorrelazione(const TCorrelazOrdF& c, int larghezza);

// The select of the candidates (parameters ART, MAG and EST), in date and
// order.
QString SelezioneCandidatiCorrelazione();

class TCorrelazOrdFController {
public:
    // Reads the order (its line, date, number, supplier and the warehouse of
    // its line, else the current warehouse) in its own transaction. Raises
    // plat::DbError; an order that does not exist leaves its facts empty.
    TCorrelazOrdFController(qint64 idOrdine, TDataModuleLert* modulo);
    TCorrelazOrdFController(const QString& idOrdine, TDataModuleLert* modulo);
    ~TCorrelazOrdFController();
    TCorrelazOrdFController(const TCorrelazOrdFController&) = delete;
    TCorrelazOrdFController& operator=(const TCorrelazOrdFController&) = delete;

    // The transaction the supplier-order rows are read and written in; none:
    // the controller's own.
    void ImpostaTransazioneRighe(plat::Transaction* transazione);

    // The open commitments ('OC') of the row's article and extension (an
    // empty extension matches only commitments without one) in the order's
    // warehouse whose customer-order row exists and holds no serial, in date
    // and order; true when there is at least one. False also for a row that
    // does not exist. Raises plat::DbError.
    bool CaricaCandidati(int nriga);
    // Replaces the combo's items with the candidates; each item's data is
    // its candidate's index.
    void RiempiCombo(QComboBox& combo) const;
    // The index of the first candidate of exactly that customer name, -1.
    int IndiceDiRagSoc(const QString& ragSoc) const;
    int NumeroCandidati() const { return int(candidati_.size()); }
    // The candidate at the index; null out of range.
    TCorrelazOrdF* Candidato(int indice) const;

    // Links the supplier-order row last loaded to the candidate, splitting
    // the larger row first: everything or nothing, the own transaction
    // committed first and the row transaction (when the caller's) after.
    // False with the failure's text in `errore`.
    bool Correla(TCorrelazOrdF* candidato, QString& errore);
    // Clears the serial of row `nriga` and of the customer-order row that
    // holds it; the serial stays registered and split rows stay split.
    bool RimuoviCorrelazione(int nriga, QString& errore);

    // The order's facts.
    qint64 IdOrdine = 0;
    QString Linea;
    QDate DataDocumento;
    QString NDocumento;
    QString CodiceFornitore;
    QString RagSocFornitore;
    int Magazzino = 0;
    // The supplier-order row last loaded.
    int NRigaOrdF = 0;
    QString CodiceArticolo, Estensione, Descrizione;
    double Quantita = 0;
    QString SerialeRiga;

private:
    // The statements of a split of one table's rows.
    struct TSplit {
        std::unique_ptr<plat::Statement> rinumera, copia, quantita;
        QString sqlCopia;
    };
    struct Istruzioni;
    plat::Transaction& propria();
    plat::Transaction& righe();
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, plat::Transaction& tr, const QString& sql);
    void leggiOrdine();
    bool caricaRiga(int nriga);
    void creaSeriale(TCorrelazOrdF& c, double quantita);
    void serialeSuRigaCliente(const TCorrelazOrdF& c);
    void serialeSuRigaFornitore(const QString& seriale);
    void splitRigaCliente(const TCorrelazOrdF& c);
    void splitRigaFornitore(const TCorrelazOrdF& c);
    // Row `nriga` of the document keeps `tenuta`; a copy of it with `resto`
    // follows with the next number, the later rows one number up.
    void splitRighe(TSplit& split, const QString& tabella, plat::Transaction& tr, qint64 documento, int nriga,
                    double tenuta, double resto);
    // Runs `passi` on the own transaction and the row transaction, both
    // committed (own first) or both undone; false with the failure's text.
    bool inCoppia(const QString& punto, const std::function<void()>& passi, QString& errore);
    // The statement that copies row R of a table (catalogue columns) with
    // some columns replaced by parameters.
    QString copiaRiga(const QString& tabella, const QHash<QString, QString>& sostituite, const QString& dove);

    TDataModuleLert* modulo_;
    plat::Database* db_ = nullptr;
    std::unique_ptr<plat::Transaction> propria_;
    plat::Transaction* righe_ = nullptr;
    std::vector<std::unique_ptr<TCorrelazOrdF>> candidati_;
    std::unique_ptr<Istruzioni> ist_;
};

class TCorrelazOrdFLoader {
public:
    TCorrelazOrdFLoader();
    ~TCorrelazOrdFLoader();

    // The company archive, set by the caller.
    plat::Database* Database = nullptr;

    // The number, "-" and the name of the customer order whose row holds
    // the serial; empty when none does. Raises plat::DbError.
    QString CaricaRifOrdineCorrelato(const QString& seriale);
    // The same for every serial of the rows of a supplier order, by serial,
    // in one statement.
    QHash<QString, QString> CaricaRifOrdiniCorrelati(qint64 idOrdineFornitore);
    // "<number>-<name>", line breaks made blanks (a final one dropped) and
    // runs of blanks made one.
    static QString TestoRifOrdineCorrelato(const QString& ragSoc, const QString& numero);

private:
    plat::Transaction& transazione();
    std::unique_ptr<plat::Transaction> tr_;
};

} // namespace warf
