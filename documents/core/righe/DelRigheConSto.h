#pragma once
// "Conferma eliminazione": the confirmation of a row deletion together with
// its cause (CAUSALIELIMINAZIONE). The dialog proposes the cause the user
// gave last time in the same editor, decodes the typed cause, searches the
// causes through the universal search and refuses a cause that is not in
// the table. It writes nothing: the caller stores the cause under its
// per-user key ("OrdC_CauDelRighe", "OrdF_CauDelRighe", "DDT_CauDelRighe",
// "DDTCar_CauDelRighe") and logs the deletion with it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Form.h"

class QVBoxLayout;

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
    QString OttieniCausale() const { return LeggiCausale(); }

    void ButtonCausaleClick();
    // Closes with Yes once the cause is given, the dialog's own choices
    // accepted and the cause found in the table; otherwise warns and stays.
    void ButtonSiClick();
    void TimerCausaleTimer();

protected:
    // The dialog's own choices, checked after the cause is given and before
    // it is looked up; false after the warning.
    virtual bool ScelteValide() { return true; }
    // The dialog's column: the question, the cause, then the buttons.
    QVBoxLayout* Corpo() const { return corpo_; }

private:
    QVBoxLayout* corpo_ = nullptr;
    // -1 when the table cannot be read.
    int conta(const QString& codice);
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
};

// The confirmation of clearing all rows of a note with history: the cause
// and which rows go, those fulfilling an order and the others (both checked
// at start; the caller disables and clears the choice of a kind the note
// has no rows of). "Si" also wants one of the two chosen.
class TDelRigheDDTConStoForm : public TDelRigheConStoForm {
    Q_OBJECT
public:
    TDelRigheDDTConStoForm(QWidget* owner, TDataModuleLert** slotModulo);

    QCheckBox* CheckRifMovOrd;
    QCheckBox* CheckRighe;
    // Disables and clears the choice of a kind without rows.
    void ImpostaRighePresenti(bool conRiferimento, bool senzaRiferimento);

protected:
    bool ScelteValide() override;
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
