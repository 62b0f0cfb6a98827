#pragma once
// The correction of opening prices: for the current warehouse and an
// opening date it lists the opening movements with a quantity and no price
// in the shared work table CORREGGIAPE, proposes three prices for each (the
// first purchase after the opening, the last purchase before it, the
// default band's selling price less 20%) and writes the chosen proposal
// into the selected movements' price. The work table is held against other
// windows on the archive from the opening of the window to its closing.
//
// Opened modally on the caller's warehouse data module (neither created nor
// freed here):
//     TCorreggiApeForm w(slotDataModule, parentWindow);
//     w.showModal();
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "framework/db/Schema.h"
#include "framework/entry/Apertura.h"

class QTableView;
class QStandardItemModel;

namespace warf {

class TDataModuleWarf;
class TEditData;
class TTabellaLavoro;
class TInfoElabForm;

// The declaration of the work table, its columns in their order.
TableDecl DichiarazioneCorreggiApe();

// The computed price of a band price: 20% off, to two decimals; a band
// answer of "-1" (no price) gives 0.
double PrezzoCalcolatoDaFascia(double prezzoScontato);

// Whether a proposed price can be assigned (at least 0.01).
bool PrezzoValido(double prezzo);

// One row of the work table.
struct RigaCorreggiApe {
    int id = 0;
    QString codice, estensione;
    double primoDopo = 0, primoTot = 0, calcolato = 0;
    QDate dataDopo, dataTot;
    bool HaPrezzoValido() const;
    double Prezzo(int modo) const;   // 1 after, 2 before, 3 computed
};

class TCorreggiApeForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TCorreggiApeForm(TDataModuleBase** slotDataModule, QWidget* owner = nullptr);
    ~TCorreggiApeForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonDataApertura;
    TEditData* EditDataApertura;
    QLabel* LabelHint;
    QTableView* GridCorreggiApe;
    QCheckBox* CheckCalcolaPrezzo;
    QLabel* LabelNotaCalcolo;
    QPushButton *ButtonAnteprima, *ButtonSelezTutto, *ButtonDeselezTutto;
    QPushButton *ButtonAssPr1, *ButtonAssPr2, *ButtonAssPr3, *ButtonChiudi;

    // The opening causal read at the opening of the window.
    QString CausaleApertura;
    // The selected movement ids, emptied at each analysis.
    QSet<int> Selezione;
    // The work table's rows as the grid shows them (code, extension order).
    QList<RigaCorreggiApe> Righe;
    // False when the work table could not be taken or made: every command
    // is then disabled.
    bool TabellaPronta = false;

    void Inizializzazione();
    void ButtonAnteprimaClick();
    void ButtonSelezTuttoClick();
    void ButtonDeselezTuttoClick();
    // Double click or F3 on the current row.
    void GridCorreggiApeDblClick();
    void ButtonAssPr1Click() { Assegna(1); }
    void ButtonAssPr2Click() { Assegna(2); }
    void ButtonAssPr3Click() { Assegna(3); }
    void ButtonChiudiClick();

    // The work-table routines; each shows its own error and answers success.
    bool CreaTabellaCorreggiApe();
    bool SvuotaTabellaCorreggiApe();
    bool EliminaTabellaCorreggiApe();
    bool PopolaTabellaCorreggiApe();
    // Writes the mode's price into the selected movements, all or none.
    bool AssegnaPrezzo(int modo, int& conteggio);

    // Called once per movement of a run, after the progress window was
    // updated (a seam for tests: cancel, fail).
    std::function<void(TInfoElabForm&)> OnAvanza;
    // Replaces the update of one movement's price (a seam for tests).
    std::function<void(int id, double prezzo)> OnAggiornaPrezzo;

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool inCorso_ = false;
    std::unique_ptr<TTabellaLavoro> tabella_;
    std::unique_ptr<QStandardItemModel> modello_;
    void Assegna(int modo);
    void RicaricaGriglia();
    void ridisegnaSelezione();
    void rilasciaTabella();
};

} // namespace warf
