#pragma once
// The removal of the serial link between a supplier-order row and a
// customer-order row, for a row that is being deleted: the serial's last
// anomaly records the removal and the correlated row of the other order
// loses the serial. The row being deleted is left to its caller.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace plat {
class Database;
class MemTable;
class Transaction;
}

namespace warf {

class TTabXForm;

// A failed update of the removal, with its own text.
class TErroreCorrelazione : public std::runtime_error {
public:
    explicit TErroreCorrelazione(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }

private:
    QString testo_;
};

// "CANC OC ID12 R3 DEL 05072024-OP7" (OF for a supplier order), at most 40
// characters.
QString AnomaliaRimozioneCorrelazione(const QString& tipoDocumento, const QString& idDocumento, int nriga,
                                      const QDate& oggi, int utente);

class TCorrelazRemover {
public:
    explicit TCorrelazRemover(TTabXForm* contesto);

    // Set by the caller: the company archive and the transaction to write
    // on, and the kind of the row deleted ("ORDC" or "ORDF").
    plat::Database* Database = nullptr;
    plat::Transaction* Transaction = nullptr;
    QString TipoDocumento;

    // Records the removal on the serial (when the register holds it),
    // clears the serial on the first correlated row and commits retaining.
    // Raises TErroreCorrelazione with the text of the failed update, after
    // undoing what the removal wrote; a failed read is raised as it comes.
    void RimuoviCorrelazione(const QString& idDocumento, int nriga, const QString& seriale);

private:
    TTabXForm* contesto_;
};

// The links of the rows an order editor deletes, removed on the context's
// archive in a transaction of its own that reads committed data, so that a
// link made since the window's snapshot began is seen and removed too
// (`tipoDocumento` the editor's kind): of the
// current row of `righe`, or of every row when `tutte`. Each failure is
// told as a warning and the deletion goes on. True when a row held a
// serial (its removal was tried).
bool RimuoviCorrelazioniRigheEliminate(TTabXForm& contesto, const QString& tipoDocumento, const QString& idDocumento,
                                       plat::MemTable& righe, bool tutte);

} // namespace warf
