#pragma once
// "Tipo import documento": how the rows of a document are to be imported,
// from a customer's order file, from a plain ";" file (with or without
// prices and discounts) or from a table of the company archive. The dialog
// only holds the choices: the caller fills the table list, shows the
// modality panel when the company wants it, and reads the answer.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

// What the dialog answers.
enum class TModoImportRighe {
    FileCliente = 0,   // the customer's order file, through its preview
    Base = 1,          // the plain ";" file of rows
    Tabella = 2,       // a table of the company archive
};

class TTipoImportOrdForm : public plat::Dialog {
public:
    explicit TTipoImportOrdForm(QWidget* owner = nullptr);

    QWidget* PanelModalita;
    TGruppoScelte* RadioModalita;
    QWidget* PanelOpzioni;
    QCheckBox* CheckBoxImportPrezziSconti;
    QCheckBox* CheckBoxAssegnaPrezzo;
    QCheckBox* CheckImportDaTabella;
    QComboBox* ComboTabella;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The options panel is shown exactly while "Standard base" is chosen.
    void RadioModalitaClick();
    // Ticking the prices also ticks the automatic price; clearing changes
    // nothing else.
    void CheckBoxImportPrezziScontiClick();
    // The table list shown, and both price options disabled, while the
    // table import is ticked.
    void CheckImportDaTabellaClick();

    // The modality answered: the table when ticked, else the chosen item.
    TModoImportRighe Modo() const;
    bool PrezziSconti() const { return CheckBoxImportPrezziSconti->isChecked(); }
    bool AssegnaPrezzo() const { return CheckBoxAssegnaPrezzo->isChecked(); }
    QString Tabella() const { return ComboTabella->currentText(); }

protected:
    bool canClose() override;
};

// "Tipo import documento" of a transport note: the layout of the ";" file
// (code, extension, quantity; with price and three discounts; with serial)
// and whether codes and serials are upper-cased.
class TTipoImportDDTForm : public plat::Dialog {
public:
    explicit TTipoImportDDTForm(QWidget* owner = nullptr);

    TGruppoScelte* RadioTipoImport;
    QCheckBox* CheckMaiuscolo;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // 0 code-extension-quantity, 1 with prices and discounts, 2 with serial.
    int Tipo() const { return RadioTipoImport->ItemIndex(); }
    bool Maiuscolo() const { return CheckMaiuscolo->isChecked(); }
};

} // namespace warf
