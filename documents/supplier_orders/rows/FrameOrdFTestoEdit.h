#pragma once
// The rows frame of the supplier-order window: the order's header above
// the fields of the current row, the order moves, the sort and the
// deleted-rows log buttons and the order's totals, over the order rows
// (TTestoOrdF). Rows are typed in the grid or in the fields; the amount is
// computed again as a factor of it changes. Loads, saves and the running
// total are the rows'; this frame shows them and switches its controls as
// the window asks.
#include <memory>

#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/supplier_orders/rows/RigheOrdF.h"

class QLabel;

namespace warf {

class TDataModuleLert;

// The layout situation of the rows grid.
inline constexpr int SituazioneGrigliaRigheOrdF = 93;

class TFrameOrdFTestoEdit : public TFrameTestoDocumento, public TCampiArticoloRiga {
    Q_OBJECT
public:
    explicit TFrameOrdFTestoEdit(QWidget* parent = nullptr);
    ~TFrameOrdFTestoEdit() override;

    // Set by the window before Inizializza (may stay null in tests: the
    // company settings then read empty and decimals are 2).
    TDataModuleLert* ModuloDocumenti = nullptr;

    // Set-up, once: the in-memory rows on the archive and main transaction,
    // with the correlated customer's column when `correlazioni`. Raises
    // plat::DbError.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool correlazioni = false);
    TTestoOrdF* Testo() const { return testo_.get(); }

    // Loads in the order of a kind of the "Tipo ordinamento" choice and
    // numbers the rows 1..n.
    void CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);
    void LiberaMemoria();

    // A standard phrase as description rows, appended (`inCoda`) or after
    // the current row, cut at the width of the archive's description.
    void RiportaFrase(const QString& codice, bool inCoda);

    // The count of the order's logged deletions ("Tot righe eliminate:"):
    // caption, count and viewer button shown only when there is one.
    void CheckRigheEliminate();
    void ButtonRigheEliminateClick();

    QLabel *StaticRagSoc = nullptr, *LabelValuta = nullptr;
    QLabel *StaticRigheEliminate = nullptr, *LabelRigheEliminate = nullptr;
    QPushButton *ButtonOrdinaRighe = nullptr, *ButtonRigheEliminate = nullptr;

    // ---- TRigheEditor
    void Carica(const QString& id) override;
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override;
    int SituazioneGriglia() const override { return SituazioneGrigliaRigheOrdF; }
    void SettaFocusIniziale() override;

protected:
    void mostraTestata() override;

private:
    QString tabX(const QString& nome) const;

    std::unique_ptr<TTestoOrdF> testo_;
};

} // namespace warf
