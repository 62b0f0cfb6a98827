#pragma once
// The quick maintenance of the discount lists: the lists whose name holds a
// typed text (by default those without a name) are deleted or grouped into
// one new discount list, all of those shown at once.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <vector>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

class TManRapidaLisForm : public TFinestraModulo {
    Q_OBJECT
public:
    enum Pagina { Anteprima = 0, Riepilogo = 1, Nuovo = 2 };

    explicit TManRapidaLisForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TManRapidaLisForm() override;

    TDataModuleWarf* DM() const;

    QStackedWidget* NotebookManRapidaLis;
    QPushButton* ButtonNome;
    QLineEdit* EditNome;
    TZynGrid* GridListSc;
    QPushButton* ButtonElimina;
    QPushButton* ButtonRaggruppa;
    QPushButton* ButtonChiudi;
    QPlainTextEdit* MemoRiepilogo;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonNomeList;
    QLineEdit* EditNomeList;
    QPushButton* ButtonDescrSc;
    QLineEdit* EditDescrSc;
    QPushButton* ButtonOk2;
    QPushButton* ButtonCancel2;
    QTimer* TimerListSc;

    plat::Query QueryListSc;
    // The ids of the lists shown when Elimina or Raggruppa was pressed, in
    // grid order.
    std::vector<int> IdListini;

    void Inizializzazione();
    void LeggiListini();
    void ButtonEliminaClick();
    void ButtonOkClick();
    void ButtonRaggruppaClick();
    void ButtonOk2Click();
    void ButtonCancelClick();
    void NotebookManRapidaLisPageChanged(int pagina);

protected:
    bool keyPressed(QKeyEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    void raccogliId();
    bool ricercaGriglia_ = false;
    bool chiuso_ = false;
};

// The body of ShowManRapidaLisFormX.
int ApriManRapidaLisFormX(int utente, int idFinestra);

} // namespace warf
