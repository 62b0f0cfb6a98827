#pragma once
// "Conferma eliminazione": the confirmation of a row deletion together with
// its cause (CAUSALIELIMINAZIONE). The dialog proposes the cause the user
// gave last time in the same editor, decodes the typed cause, searches the
// causes through the universal search and refuses a cause that is not in
// the table. It writes nothing: the caller stores the cause under its
// per-user key ("OrdC_CauDelRighe", "OrdF_CauDelRighe", "DDT_CauDelRighe",
// "DDTCar_CauDelRighe") and logs the deletion with it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TDelRigheConStoForm : public plat::Dialog {
    Q_OBJECT
public:
    TDelRigheConStoForm(QWidget* owner, TDataModuleLert** slotModulo);

    QLabel* LabelConferma;
    QPushButton* ButtonCausale;
    QLineEdit* EditCausale;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonSi;
    QPushButton* ButtonNo;
    QTimer TimerCausale;

    // Proposes the cause: the code when the table has it, else the table's
    // lowest code, else nothing.
    void SettaCausale(const QString& codice);
    QString LeggiCausale() const { return EditCausale->text(); }

    void ButtonCausaleClick();
    void ButtonSiClick();
    void TimerCausaleTimer();

private:
    // -1 when the table cannot be read.
    int conta(const QString& codice);
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
};

// The per-user key under which an editor keeps its last deletion cause.
namespace ChiaviCausaleEliminazione {
inline const char* OrdC = "OrdC_CauDelRighe";
inline const char* OrdF = "OrdF_CauDelRighe";
inline const char* DDT = "DDT_CauDelRighe";
inline const char* DDTCar = "DDTCar_CauDelRighe";
} // namespace ChiaviCausaleEliminazione

// The whole exchange as an editor runs it: reads the user's last cause
// under `chiave`, shows the dialog and, on "Si", stores the cause back
// under the key and answers true with it in `causale`; false, and nothing
// stored, on "No".
bool ConfermaEliminazioneConCausale(QWidget* owner, TDataModuleLert** slotModulo, const QString& chiave,
                                    QString& causale);

} // namespace warf
