#pragma once
// "Aggiungi tabella": joins another table to the query by appending a join
// header, its link rows and the chosen fields to the definition rows; and
// the list of the archive's tables it picks from.
#include <QString>

#include "platform/data/MemTable.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace plat {
class Database;
class DatasetModel;
}

namespace warf {

class TListTabForm : public plat::Dialog {
    Q_OBJECT
public:
    TListTabForm(QWidget* owner, plat::Database& database);
    QListWidget* ListaTabelle = nullptr;
    QString Scelta() const;
};

class TIBAggForm : public plat::Dialog {
    Q_OBJECT
public:
    TIBAggForm(QWidget* owner, plat::MemTable& definizione, plat::Table& tabella, const QString& dirArchivio,
               const QString& workDir, const QString& binDir, const QString& ditta);

    plat::MemTable TabQuTmp1;   // links: NomeCampo1 (query), NomeCampo2 (joined table)
    plat::MemTable TabQuTmp2;   // fields of the joined table: NomeCampo, Mostra
    plat::Table TabDaCollegare;

    QLineEdit* EditTabella = nullptr;
    QLineEdit* EditPercorso = nullptr;
    QComboBox* ComboPrincipale = nullptr;
    QComboBox* ComboCollegata = nullptr;
    QTableView* GridLink = nullptr;
    QTableView* GridCampi = nullptr;
    QRadioButton *RadioLeft = nullptr, *RadioRight = nullptr, *RadioLeftCondizioni = nullptr;
    QPushButton *ButtonTabella = nullptr, *ButtonAggiungiLink = nullptr, *ButtonSelTutto = nullptr,
                *ButtonDeselTutto = nullptr, *ButtonAnnulla = nullptr, *ButtonRiporta = nullptr,
                *ButtonChiudi = nullptr;
    QWidget* PanelJoin = nullptr;

    bool JoinMostrato() const { return joinMostrato_; }
    // A new table name (typed, or chosen from the list).
    void ImpostaTabella(const QString& nome);
    void TabellaClick();
    void AggiungiLinkClick();
    void ScambiaCampo(int riga);
    void SelezionaTutto(int valore);
    void AnnullaClick();
    void RiportaClick();
    // The letter the next join gets.
    QString ProssimaLettera() const;

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    template <class F> void protetto(F&& f);
    void compatto();
    plat::MemTable& def_;
    plat::Table& tabella_;
    plat::DatasetModel* modelloLink_ = nullptr;
    plat::DatasetModel* modelloCampi_ = nullptr;
    bool joinMostrato_ = false;
};

} // namespace warf
