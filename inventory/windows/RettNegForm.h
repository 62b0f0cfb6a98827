#pragma once
// The negative-stock adjustment window: the articles whose progressives of
// the current warehouse show a negative present quantity, and one movement
// per article (causal, date and customer or supplier chosen by the user,
// price from the article register) that brings the present quantity of the
// current opening back to zero, each followed by the recalculation of the
// article's progressive.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

class TRettNegForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRettNegForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TRettNegForm() override;

    TDataModuleWarf* DM() const;

    QGroupBox* GroupOpzioni;
    QPushButton* ButtonCausale;
    QComboBox* ComboCausale;
    // Parallel to ComboCausale's items: the causal codes and their PERSONA
    // ("F" supplier causal, anything else customer causal).
    QStringList ComboCodiceCausale, ComboPersonaCausale;
    QPushButton* ButtonData;
    TEditData* EditDataMov;
    QPushButton* ButtonPersona;
    QLineEdit* EditPersona;
    QPlainTextEdit* MemoRagSoc;
    QPushButton* ButtonAnteprima;
    QPushButton* ButtonRettifica;
    QPushButton* ButtonChiudi;
    QLabel* LabelTotArt;
    TZynGrid* GridAntep;
    QPlainTextEdit* MemoRiepilogo;
    QTimer* TimerPersona;

    plat::Query QueryAntep;

    // Whether the chosen causal is a supplier causal.
    bool CausaleFornitore() const;

    void Inizializzazione();
    void ComboCausaleSelect();
    void ButtonPersonaClick();
    void EditPersonaChange();
    void TimerPersonaTimer();
    void ButtonAnteprimaClick();
    void ButtonRettificaClick();
    void ButtonChiudiClick();

protected:
    bool canClose() override;

private:
    bool inCorso_ = false;
    bool anteprima_ = false;
    int totaleArticoli_ = 0;
    void caricaCausali();
    void anteprima();
    bool rettifica();
};

} // namespace warf
