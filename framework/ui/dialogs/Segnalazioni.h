#pragma once
// The notice windows with a picture: the reminder (Ok, or Si and No), the
// error notice, and the warning notice that in password mode closes only
// once the current user's password is typed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QFrame;

namespace warf {

class TTabXForm;

// The password check of the warnings in password mode: true for a user
// without a stored password (UTENTI.PWDUTENTE of the context's user) or when
// `campo` holds exactly that password; otherwise "È necessario inserire la
// password" or "Password errata" is shown, the field takes the focus and
// false comes back. A password that cannot be read lets nobody through.
bool VerificaPasswordUtente(TTabXForm* ctx, QLineEdit* campo, QWidget* parent);

// The frame the notices share: a fixed 400-pixel-wide window (450 high unless
// told), the text on top, the picture between two side panels, a 64-pixel
// button panel.
class TSegnalazioneBase : public TFinestraDialogo {
    Q_OBJECT
public:
    QLabel* LabelAvviso;
    TImmagine* Image1;

protected:
    TSegnalazioneBase(QWidget* owner, int altezzaAvviso, int altezza = 450);
    // The bottom panel, for the buttons of each notice.
    QFrame* pannelloBasso() const { return basso_; }

private:
    QFrame* basso_;
};

class TSegnalazSvegliaForm : public TSegnalazioneBase {
    Q_OBJECT
public:
    explicit TSegnalazSvegliaForm(QWidget* owner = nullptr);

    // Page 0 "Ok", page 1 "SiNo".
    QStackedWidget* NotebookSegnalazSveglia;
    QPushButton* ButtonOk;
    QPushButton* ButtonSi;
    QPushButton* ButtonNo;

    void ButtonOkClick();
    void ButtonSiClick();
    void ButtonNoClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TErroreSireloForm : public TSegnalazioneBase {
    Q_OBJECT
public:
    explicit TErroreSireloForm(QWidget* owner = nullptr);

    QFrame* PanelSiNo;
    QPushButton* ButtonChiudi;

    void ButtonChiudiClick();
};

class TSegnalazSirelo2Form : public TSegnalazioneBase {
    Q_OBJECT
public:
    // Plain mode: Ok closes.
    explicit TSegnalazSirelo2Form(QWidget* owner = nullptr);
    // Password mode on the context held by the slot.
    TSegnalazSirelo2Form(QWidget* owner, TTabXForm** contesto);
    static TSegnalazSirelo2Form* CreateConPassword(QWidget* owner, TTabXForm** contesto)
    {
        return new TSegnalazSirelo2Form(owner, contesto);
    }

    QPushButton* ButtonOk;
    QPushButton* ButtonPassword;
    QLineEdit* EditPassword;

    bool ModoPassword = false;
    TTabXForm** SlotContesto = nullptr;

    void ButtonOkClick();
    // For windows fed by a barcode reader: Ok is neither the default
    // button nor a tab stop and Enter does not close the notice, so that
    // the Enter ending a scan cannot dismiss it; only a click does.
    void SoloClic();

protected:
    // In password mode the window closes only for a user without a password
    // or with the exact password typed.
    bool canClose() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void costruisci();
    bool soloClic_ = false;
};

// The notice of the partner's stock synchronisation: a fixed 400 by 480
// window centred on the desktop, no caption buttons, one "&Ok" closing
// with OK.
class TSegnalazSireloOkForm : public TSegnalazioneBase {
    Q_OBJECT
public:
    explicit TSegnalazSireloOkForm(QWidget* owner = nullptr);

    QPushButton* ButtonOk;
};
// The text in that notice, modal. Under scripted messages (tests) the text
// goes through the message function as a warning.
void AvvisoSireloOk(const QString& testo, QWidget* owner = nullptr);

// The warning of a window fed by a barcode reader: TSegnalazSirelo2Form,
// modal, in SoloClic. Under scripted messages (tests) the text goes
// through the message function as a warning.
void AvvisoLettore(const QString& testo, QWidget* owner = nullptr);

} // namespace warf
