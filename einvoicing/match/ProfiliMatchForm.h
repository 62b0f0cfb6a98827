#pragma once
// The match profiles: the list of PROFILIMATCH rows, where rows are added
// and deleted, and the dialog of a new row.
#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plat {
class DBEdit;
}

namespace warf {

class TDataModuleLert;
class TTabXForm;
class TZynGrid;

class TNProfiliMatchForm : public plat::Dialog {
    Q_OBJECT
public:
    TNProfiliMatchForm(QWidget* owner, TDataModuleLert* modulo);

    QLineEdit* EditNProfilo;
    QComboBox *ComboLineaFatture, *ComboLineaMatch, *ComboTipoImporto;
    QCheckBox* CheckDDTCli;
    QPushButton *ButtonOk, *ButtonCancel;

    // What was entered, once confirmed.
    qint32 NumeroProfilo = 0;
    QString LineaFatture, LineaDocPerMatch, TipoImporto;
    bool DDTCli = false;

    // The document lines offered: with the check box, lines of outgoing
    // notes of customers (or without types); else the invoice and order
    // lines and the note lines with a supplier type. The choice is emptied.
    void CaricaLineeMatch();
    void ButtonOkClick();

private:
    TTabXForm* contesto() const;
    TDataModuleLert* modulo_;
};

class TProfiliMatchForm : public plat::Form {
    Q_OBJECT
public:
    TProfiliMatchForm(QWidget* owner, TDataModuleLert* modulo);
    ~TProfiliMatchForm() override;

    plat::Query QueryProfili;       // the context's company archive and main transaction
    plat::DataSource SourceProfili;
    plat::DBEdit *EditID, *EditNProfilo, *EditLineaFatture, *EditLineaDocMatch, *EditTipoImporto;
    TZynGrid* GridProfili;
    QPushButton *ButtonNuovo, *ButtonElimina, *ButtonChiudi;

    void ButtonNuovoClick();
    void ButtonEliminaClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm* contesto() const;
    void riapri();
    TDataModuleLert* modulo_;
    bool ricercaGriglia_ = false;
};

} // namespace warf
