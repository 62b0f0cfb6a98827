#pragma once
// The field choice of the query window ("Elaborazione Campi visibili"):
// the tables of the query (the main table and every LEFT JOIN), then the
// fields of the chosen ones, each marked as in the query (shown or with a
// condition), chosen as a hidden field, or left out; "Aggiorna e chiudi"
// rebuilds the definition rows from the choice.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "query/IBFQuer.h"

class QLabel;
class QPushButton;
class QTableView;

namespace plat {
class Table;
class DatasetModel;
}

namespace warf {

// States of a field of the choice (Selezione of TabCVTmp2).
enum : int { scNonPresente = 0, scScelto = 1, scNellaQuery = 2, scIntestazione = 9 };

// The state of the field `nome` (qualified for a joined table) in the
// definition: 2 when a row of that name is shown or has a condition, 1 when
// it is there hidden without condition, 0 when no field row has that name.
int StatoCampoScelta(const std::vector<TRigaQuery>& righe, const QString& nome);

// One table of the choice: the main table has no letter.
struct TTabellaScelta {
    QString Nome;
    QString Lettera;
    bool Scelta = false;
    // The table's fields (qualified for a joined table) with their states.
    std::vector<std::pair<QString, int>> Campi;
};

// The definition rebuilt from the choice, numbered 1, 2, 3 ...: the main
// table's fields (state 1 a hidden row without condition, state 2 its row
// as it is, state 0 nothing) or, when not chosen, its rows unchanged; then
// each join in the order of the definition: its header and links
// unchanged, then its fields as for the main table when chosen, else its
// rows unchanged. Joins left out of the choice (RIGHT JOIN) keep their rows.
// Names and conditions are kept whole.
std::vector<TRigaQuery> RicostruisciDaScelta(const std::vector<TRigaQuery>& righe,
                                            const std::vector<TTabellaScelta>& tabelle);

class TIBCamVisForm : public plat::Dialog {
    Q_OBJECT
public:
    TIBCamVisForm(QWidget* owner, const QString& ditta, plat::Table& tabella, plat::MemTable& definizione);
    ~TIBCamVisForm() override;

    plat::MemTable TabCVTmp1, TabCVTmp2, TabIntTmp2;
    QTableView *GridTabelle = nullptr, *GridCampi = nullptr;
    QLabel* LabelCampi = nullptr;
    QPushButton *ButtonMostraCampi = nullptr, *ButtonChiudi = nullptr, *ButtonTuttoVisibile = nullptr,
                *ButtonTuttoInvisibile = nullptr, *ButtonAggiorna = nullptr, *ButtonAnnulla = nullptr;

    void MostraCampiClick();
    // Double click or F3 on the current row of the list in use.
    void CommutaTabella();
    void CommutaCampo();
    void RendiTuttoVisibile();
    void RendiTuttoInvisibile();
    void AggiornaEChiudi();

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    std::vector<TTabellaScelta> tabelle() const;
    void riempiCampi();
    void commuta(plat::MemTable& t, int da, int a);
    void tuttiDa(int da, int a);

    plat::Table& tabella_;
    plat::MemTable& definizione_;
    plat::DatasetModel *modelloTabelle_ = nullptr, *modelloCampi_ = nullptr;
    bool campiMostrati_ = false;
};

} // namespace warf
