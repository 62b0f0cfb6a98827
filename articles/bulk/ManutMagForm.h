#pragma once
// "Manutenzione magazzino": three one-statement jobs on the article
// register: the notes of a customer's articles wrapped in the description
// tags (M01), the missing second records created (M02), and a text column
// filled with code + extension (M03).
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

class TManutMagForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TManutMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TManutMagForm() override;

    TDataModuleWarf* DM() const;

    QGroupBox* GroupM01;
    QPushButton* M01_ButtonCodiceCliente;
    QLineEdit* M01_EditCodiceCliente;
    QPushButton* M01_ButtonElabora;
    QGroupBox* GroupM02;
    QPushButton* M02_ButtonElabora;
    QGroupBox* GroupM03;
    QPushButton* M03_ButtonCampo;
    QComboBox* M03_ComboCampo;
    QPushButton* M03_ButtonElabora;
    QPushButton* ButtonChiudi;

    // Code + extension is handled as text of this many characters (a code
    // of 30 and an extension of 3).
    static constexpr int LunghezzaCodiceEstensione = 33;

    void Inizializzazione();
    void M01_ButtonCodiceClienteClick();
    void M01_ButtonElaboraClick();
    void M02_ButtonElaboraClick();
    void M03_ButtonElaboraClick();
    void ButtonChiudiClick();

protected:
    void onClose(plat::CloseAction& action) override;
};

} // namespace warf
