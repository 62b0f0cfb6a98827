#pragma once
// The check of a portal session's serials before it becomes an order: each
// active barcode must still be free (not committed to an order, not on an
// outgoing note, not on a row of an order of the destination series). Each
// anomaly is listed with a free unit of the same kind to put in its place;
// when every anomaly has one, "&Sistema anomalie" replaces them in the
// session, each replacement logged in LOGRIPARAQOL; a read-only profile
// sees the check without the repair.
#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/Form.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleCliForF;
class TDataModuleLert;

// The read the checks of several sessions in a row share: one transaction
// and the check's two selections, prepared once; it ends with the object.
// Started again (a fresh view) after a check that found anomalies, which
// the user may have repaired.
class TLetturaVerifica {
public:
    explicit TLetturaVerifica(plat::Database& db);
    ~TLetturaVerifica();
    TLetturaVerifica(const TLetturaVerifica&) = delete;
    TLetturaVerifica& operator=(const TLetturaVerifica&) = delete;
    void Riparti();

    std::unique_ptr<plat::Transaction> Tr;
    std::unique_ptr<plat::Statement> Sessione, OrdiniSerie;
};

class TVerRegoZurForm : public plat::Dialog {
    Q_OBJECT
public:
    // Runs the whole check and fills the memo; the caller reads
    // TuttoRegolare() and shows the form modally when it needs to.
    // With `condivisa` the check reads on it instead of a read of its own.
    TVerRegoZurForm(QWidget* owner, TDataModuleLert* documenti, TDataModuleCliForF* clienti, const QString& idSessione,
                    const QString& linea, TLetturaVerifica* condivisa = nullptr);
    ~TVerRegoZurForm() override;

    bool TuttoRegolare() const { return regolare_; }
    bool Sistemabile() const { return sistemabile_; }

    // A free unit of the same article, extension and incoming series, not
    // among the substitutes this check already proposed; empty when none.
    void TrovaSerialeLibero(const QString& barcode, QString& sostituto);
    // Whether a row of a customer order of the series carries the serial:
    // the first such order and row.
    bool VerificaPresenzaInRigheORDC(const QString& barcode, const QString& linea, QString& idOrdine, QString& nriga);
    // The replacement logged and made in the session row, committed
    // retaining, while the session is waiting; false after the message,
    // with neither written (also when another user confirmed or cancelled
    // the session since the check).
    bool SistemaAnomaliaBarcode(const QString& barcode, qint64 idInserimento, const QString& sostituto);

    // One anomaly of the check (the form's TabBarcode).
    struct Anomalia {
        QString BarcodePrenotato, BarcodeSostituto;
        qint64 IDInserimento = 0;
    };
    const std::vector<Anomalia>& Anomalie() const { return anomalie_; }

    QPlainTextEdit* MemoEsito;
    QPushButton* ButtonCorreggi;
    QPushButton* ButtonChiudi;

    void ButtonCorreggiClick();
    void ButtonChiudiClick();

private:
    void verifica();

    TDataModuleLert* documenti_;
    QString sessione_, linea_;
    bool regolare_ = true, sistemabile_ = true;
    std::vector<Anomalia> anomalie_;
    // While the check runs: its read (its own, or the shared one's).
    std::unique_ptr<plat::Transaction> propria_;
    plat::Transaction* lettura_ = nullptr;
    TLetturaVerifica* condivisa_;
    // The check's read while it runs; outside it a read of the caller's own,
    // started in `propria` (committed by the caller).
    plat::Transaction& lettura(std::unique_ptr<plat::Transaction>& propria);
};

} // namespace warf
