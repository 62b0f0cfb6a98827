#pragma once
// The rows page of the customer-order window while the order row editor is
// not there yet: the rows of the order loaded under the order lock and
// shown read-only in the rows grid, with the reason that would keep them
// read-only above them. Nothing is typed, added, inserted or deleted, and
// storing writes nothing.
#include <QFrame>
#include <memory>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/rows/RigheDocumento.h"

class QLabel;
class QPushButton;

namespace warf {

class TModelloRighe;

// The layout situation of the rows grid.
inline constexpr int SituazioneGrigliaRigheOrdC = 92;

// The columns of the customer-order rows shown on the page, in grid order.
const TColonneRighe& ColonneRigheOrdC();

class TFrameOrdCTestoLettura : public QFrame, public TRigheEditor {
    Q_OBJECT
public:
    explicit TFrameOrdCTestoLettura(QWidget* parent = nullptr);
    ~TFrameOrdCTestoLettura() override;

    // The in-memory rows on the context's archive and main transaction,
    // under the editor's state; raises plat::DbError when the rows table
    // cannot be described.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato);
    // The grid model of the rows (read-only).
    TModelloRighe* ModelloGriglia() const { return modello_; }
    // Forgets the loaded rows.
    void LiberaMemoria();
    // The price, discount and amount columns stay hidden from now on.
    void DisabilitaPrezzi() { prezziNascosti_ = true; }

    // The reason of the read-only rows.
    QLabel* LabelSolaLettura = nullptr;
    // "Chiudi": leaves the rows page.
    QPushButton* ButtonChiudi = nullptr;

    // ---- TRigheEditor
    plat::MemTable& Righe() override;
    void Carica(const QString& id) override;
    bool Memorizza(const QString&) override { return true; }
    void NuovaRiga() override {}
    void InserimentoRiga() override {}
    void EliminaRigaCorrente() override {}
    void ImpostaSolaLettura(bool solaLettura, const QString& motivo) override;
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override;
    int SituazioneGriglia() const override { return SituazioneGrigliaRigheOrdC; }
    void SettaFocusIniziale() override {}

private:
    std::unique_ptr<TRigheDocumento> righe_;
    plat::MemTable vuota_;
    TModelloRighe* modello_ = nullptr;
    bool prezziNascosti_ = false;
};

} // namespace warf
