#pragma once
// The dialog that takes the header of a new stock movement (causal, date,
// operation name, customer or supplier, source-document reference) before
// the movement row is written. It writes nothing itself.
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

class TInsMovForm : public plat::Dialog {
    Q_OBJECT
public:
    TInsMovForm(QWidget* owner, TDataModuleBase** slotDataModule);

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

} // namespace warf
