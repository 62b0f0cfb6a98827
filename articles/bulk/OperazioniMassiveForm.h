#pragma once
// The mass-operations window: the flagged articles of the register in a
// grid, the choice of one of the seven operations (TElaborazione) with its
// options, and "&Elabora" that counts, asks and runs it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

class TOperazioniMassiveForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TOperazioniMassiveForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TOperazioniMassiveForm() override;

    TDataModuleWarf* DM() const;

    QComboBox* ComboOpMassiva;
    QPushButton* ButtonHelp;
    QWidget* PanelOpMassiva_5;
    QPushButton* ButtonValDaAssInfo6;
    QPushButton* ButtonProponiMax;
    QLineEdit* EditValDaAssInfo6;
    QWidget* PanelOpMassiva_6;
    QPushButton* ButtonMagazzino;
    QLineEdit* EditMagazzino;
    QPushButton* ButtonElabora;
    QPushButton* ButtonChiudi;
    TZynGrid* GridDati;
    QLabel* StatusClient;

    plat::Transaction TransactionLettura;
    plat::Query QueryDati;

    // The flagged articles counted after the list opened (or, after a run
    // of operation 6, that run's count).
    int ArticoliSelezionati = 0;

    void Inizializzazione();
    void ApriLista();
    int ContaArticoliSelezionati();
    void ComboOpMassivaSelect();
    void ButtonProponiMaxClick();
    void ButtonElaboraClick();
    void ButtonHelpClick();
    void ButtonChiudiClick();

    static QString TestoAiuto();

protected:
    bool canClose() override { return !inCorso_; }

private:
    bool inCorso_ = false;
};

} // namespace warf
