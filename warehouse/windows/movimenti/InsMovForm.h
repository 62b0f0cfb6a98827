#pragma once
// The twin dialogs that take the header of a new movement (causal, date,
// operation name, customer or supplier, source-document reference) before
// the movement row is written: TInsMovForm for a stock movement,
// TInsMovOrdForm for an order movement. They write nothing themselves.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TDataModuleWarf;

class TInsMovimentoForm : public plat::Dialog {
    Q_OBJECT
public:
    // `ordini`: the order dialog (CAUORD's codes in the list, "Codice
    // Persona", a name of 20 characters, "Data" and "Nome Operazione" only
    // moving the focus, the caller's icon, the date first in the tab order).
    TInsMovimentoForm(QWidget* owner, TDataModuleBase** slotDataModule, bool ordini);
    const bool Ordini;

    QComboBox* ComboCausale;
    TEditData* EditData;
    QLineEdit* EditNomeOperazione;
    QLineEdit* EditCodicePersona;
    QPlainTextEdit* MemoNomePersona;
    QLineEdit* EditRifLineaDoc;
    TEditData* EditRifDataDoc;
    QLineEdit* EditRifNumDoc;
    QPushButton* ButtonCausale;
    QPushButton* ButtonData;
    QPushButton* ButtonNomeOperazione;
    QPushButton* ButtonPersona;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QTimer TimerPersona;

    // The codes and person kinds of the causals, at the positions of the
    // combo's items (the leading empty item has an empty code).
    QStringList CodiciCausali;
    QStringList PersoneCausali;
    // The person kind of the chosen causal: "C", "F" or empty.
    QString TipoPersona;

    // The code of the chosen causal, empty for none.
    QString CodiceCausale() const;
    // Chooses the causal of the code (none for an unknown code) and applies
    // its person kind.
    void SelezionaCausale(const QString& codice);
    void ComboCausaleChange();
    void ButtonDataClick();
    void ButtonNomeOperazioneClick();
    void ButtonPersonaClick();
    void ButtonOkClick();
    // Decodes the person's name now (the timer's work).
    void DecodificaPersona();

private:
    TDataModuleWarf* dm_;
};

class TInsMovForm : public TInsMovimentoForm {
    Q_OBJECT
public:
    TInsMovForm(QWidget* owner, TDataModuleBase** slotDataModule) : TInsMovimentoForm(owner, slotDataModule, false) {}
};

class TInsMovOrdForm : public TInsMovimentoForm {
    Q_OBJECT
public:
    TInsMovOrdForm(QWidget* owner, TDataModuleBase** slotDataModule) : TInsMovimentoForm(owner, slotDataModule, true) {}
};

} // namespace warf
