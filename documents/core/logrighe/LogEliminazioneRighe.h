#pragma once
// The log of deleted document rows: before rows are deleted with the
// delete lock closed, each one is copied into the log table of its kind
// with the date, the user and the cause. The columns copied are those the
// log table shares by name with the rows (read from the catalogue), so the
// log is widened or narrowed by altering its table. Every document editor
// that keeps such a log uses the same writer with its table, the count of
// a document's logged rows and the viewer.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"

class QTableView;
class QPushButton;

namespace plat {
class Dataset;
class Query;
class DatasetModel;
} // namespace plat

namespace warf {

class TDataModuleLert;
class TZynGrid;

// One log table: its name, its key generator, the viewer kind (0-3) and
// the rows grid situation of the viewer.
struct TTabellaLogRighe {
    QString Tabella;
    QString Generatore;
    int TipoVisore;
    int Situazione;
};
// Kind 0 customer orders, 1 supplier orders, 2 outgoing notes, 3 incoming
// notes; nullptr for any other kind.
const TTabellaLogRighe* TabellaLogRighe(int tipoVisore);
inline const TTabellaLogRighe& LogRigheDDT(bool carico) { return *TabellaLogRighe(carico ? 3 : 2); }
inline const TTabellaLogRighe& LogRigheOrdC() { return *TabellaLogRighe(0); }

// The writer for one delete command. It writes in a transaction of its
// own, so committing the log commits nothing else the editor has pending.
class TLogEliminazRig {
public:
    // Reads the shared columns and prepares the insert; raises
    // plat::DbError when the log table shares no column with the rows.
    TLogEliminazRig(TDataModuleLert* modulo, plat::Dataset& righe, const TTabellaLogRighe& tabella);
    ~TLogEliminazRig();

    const QStringList& Colonne() const { return colonne_; }
    // The current row logged, not committed.
    void ScriviRigaLog(const QString& idDocumento, const QString& causale);
    // The current row logged and committed.
    void StoricizzaRiga(const QString& idDocumento, const QString& causale);
    // Every row the two flags select (rows with an order reference, rows
    // without) logged and committed; the position is kept. A failure rolls
    // back what this call wrote and passes on.
    void StoricizzaRighe(const QString& idDocumento, const QString& causale, bool senzaRiferimento,
                         bool conRiferimento);

    // A row with an order reference: RIFMOVORD set or "Rif.to a Ordine"
    // in its description.
    static bool ConRiferimentoOrdine(plat::Dataset& righe);

private:
    plat::Dataset& righe_;
    QStringList colonne_;
    plat::Transaction tr_;
    plat::Statement st_;
};

// The writer of customer-order rows (LOGELIMINAZRIGORDCLI): the shared
// writer with the order's table; clearing all rows logs every row.
class TLogEliminazRigOrdCli : public TLogEliminazRig {
public:
    TLogEliminazRigOrdCli(TDataModuleLert* modulo, plat::Dataset& righe) : TLogEliminazRig(modulo, righe, LogRigheOrdC()) {}
    using TLogEliminazRig::StoricizzaRighe;
    void StoricizzaRighe(const QString& idDocumento, const QString& causale)
    {
        TLogEliminazRig::StoricizzaRighe(idDocumento, causale, true, true);
    }
};

// How many rows of the document the log holds (as committed, on the
// archive's shared read transaction); -1 when the log cannot be read. With
// `proprietario` its statement is one it keeps (IstruzioniTenute), prepared
// once for every later count.
int ContaRigheEliminate(plat::Database& db, const TTabellaLogRighe& tabella, qint64 idDocumento,
                        QObject* proprietario = nullptr);

// "Log eliminazioni": the logged rows of one document, read-only, in the
// configurable grid with the user's own column layout for the kind (kept
// when the rows are closed and when the window closes; the grid's own
// searches leave it alone).
class TLogEliminazRigForm : public plat::Dialog {
public:
    TLogEliminazRigForm(QWidget* owner, TDataModuleLert* modulo, int tipoVisore, const QString& idDocumento);
    ~TLogEliminazRigForm() override;

    TZynGrid* GridLog = nullptr;
    QPushButton* ButtonChiudi = nullptr;
    plat::Transaction TransactionLog;
    std::unique_ptr<plat::Query> QueryLog;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void salvaAspetto();
    bool ricercaInCorso_ = false;
};

} // namespace warf
