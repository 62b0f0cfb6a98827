#pragma once
// "Ricalcolo fornitori preferenziali": the run of TRicalcoloFornitoriPref
// with its choices (how many suppliers, three classification filters, the
// purchase causals, latest supplier first), its run log and the list of
// past runs (LOGRICFORNPREF).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <array>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "reorder/fornitori_pref/RicalcoloFornitoriPref.h"

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleWarf;

class TRicFornitoriPrefForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRicFornitoriPrefForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TRicFornitoriPrefForm() override;

    TDataModuleWarf* DM() const;

    QLabel* Label1;
    QComboBox* ComboBoxNumFornitPref;
    // Index 0 to 2 for the classifications 1 to 3.
    std::array<QLabel*, 3> ButtonClassificazione{};
    std::array<QComboBox*, 3> ComboClassificazione{};
    // Parallel to each list's items (the first, empty item included): the
    // entry's CODICE and DESCRIZIONE.
    std::array<QStringList, 3> ComboCodCl, ComboDescrCl;
    QLineEdit* EditCausaliMagazzino;
    QCheckBox* CheckBoxPrimoUltimoAcq;
    QPushButton* ButtonElabora;
    QPushButton* ButtonChiudi;
    QProgressBar* ProgressBar;
    QPlainTextEdit* MemoLog;
    QTableView* DBGrid1;
    plat::Query QueryLog;

    // "CollegaClass1", "CollegaClass2": list n + 1 filled from the entry
    // chosen in list n.
    std::array<bool, 2> Collegata{};

    void Inizializzazione();
    void PersonalizzaClassInfo();
    void ComboClassificazione1Select();
    void ComboClassificazione2Select();
    void ButtonElaboraClick();
    void ButtonChiudiClick();
    // The chosen entry's DESCRIZIONE of list n (1 to 3), empty for none.
    QString Descrizione(int n) const;

    EsitoRicalcolo UltimoEsito;

    // How RicFornitoPrefPrimoPref reads: a number other than 0 or "True"
    // ticks, anything else clears.
    static bool LeggiSpunta(const QString& valore);

protected:
    bool canClose() override { return !inCorso_; }
    bool keyPressed(QKeyEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    // List n (1 to 3) refilled with its empty entry, then from the whole
    // table, or, when `padre` is given, from the rows linked to it.
    void riempiLista(int n, const QString* padre = nullptr);
    void apriLog();
    void elabora();

    plat::DatasetModel* modelloLog_ = nullptr;
    bool inCorso_ = false;
};

// The body of ShowRicFornPrefFormX.
int ApriRicFornPrefFormX(int utente, int idFinestra);

} // namespace warf
