#pragma once
// The message and warning dialogs of the document editors: the module's
// message box, the warning with Si/No (in password mode Si needs the
// current user's password), the picture notice of the header pages, the
// notes dialog and the print confirmation with the number of copies (the
// wait overlay laid over a panel comes from the framework's dialogs).
//
// The message box and the warning have no default button: Enter (a barcode
// scanner ends every read with it) never answers them.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "framework/ui/dialogs/FinestraDialogo.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

// The module's message box.
class TMsgDlgSireloForm : public TFinestraDialogo {
    Q_OBJECT
public:
    explicit TMsgDlgSireloForm(QWidget* owner = nullptr);

    TImmagine* Image1;
    QLabel* LabelMessaggio;
    QPushButton* ButtonSi;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonNo;

    // Title and buttons of a message type: 0 "Avviso", 1 "Errore",
    // 2 "Notifica" with "Chiudi"; 3 "Conferma" with "Sì" and "No".
    void SettaTipo(int tipo);
};

// Shows `testo` as a message of `tipo` and answers the modal result: Yes or
// No for type 3, Cancel when "Chiudi" closes the other types.
int MostraMsgDlgSirelo(const QString& testo, int tipo, QWidget* owner = nullptr);

// Warning with a large picture and Si/No.
class TSegnalazSireloForm : public TSegnalazioneBase {
    Q_OBJECT
public:
    explicit TSegnalazSireloForm(QWidget* owner = nullptr);
    // Password mode on the call context held by the slot: Si needs the
    // current user's password.
    TSegnalazSireloForm(QWidget* owner, TTabXForm** contesto);
    static TSegnalazSireloForm* Create(QWidget* owner) { return new TSegnalazSireloForm(owner); }
    static TSegnalazSireloForm* CreateConPassword(QWidget* owner, TTabXForm** contesto)
    {
        return new TSegnalazSireloForm(owner, contesto);
    }

    QPushButton* ButtonSi;
    QPushButton* ButtonNo;
    QLabel* LabelPassword;
    QLineEdit* EditPassword;

    bool ModoPassword = false;
    TTabXForm** SlotContesto = nullptr;

    void SettaAvviso(const QString& testo);
    // Takes Si and No out of the tab order.
    void DisattivaTabStopPulsanti();
    void ButtonSiClick();
    void ButtonNoClick();

private:
    void costruisci();
};

// The question of a window fed by a barcode reader: the warning (in
// password mode on the context, when one is given), its buttons out of the
// tab order, so that a scanner's Enter cannot answer it; true on Si. Under scripted messages
// (tests) the text goes through the message function as a confirmation.
bool DomandaLettore(const QString& testo, TTabXForm** contesto, QWidget* owner = nullptr);

// A picture of the installation's "Grafica" folder with Ok.
class TSegnalazImmagineForm : public plat::Dialog {
    Q_OBJECT
public:
    // Kind 0, 1, 2: Grafica/Segnalazione1.jpg, 2 or 3 under the program
    // folder of the context (of the process without one). A missing file
    // leaves the picture empty.
    TSegnalazImmagineForm(QWidget* owner, TTabXForm** contesto, int tipo);

    TImmagine* Image1;
    QPushButton* ButtonOk;
    // The file the picture was looked for in.
    QString FileImmagine;
};

// Notes: a long text shown read-only or edited.
class TNoteForm : public plat::Dialog {
    Q_OBJECT
public:
    TNoteForm(QWidget* owner, const QString& testo, const QString& caption, const QString& etichetta, bool solaLettura);

    QLabel* LabelDescrizione;
    QPlainTextEdit* MemoNote;
    QPushButton* ButtonOk;        // left, editable mode
    QPushButton* ButtonCancel;    // editable mode
    QPushButton* ButtonOkCentro;  // centred, read-only mode
};

// Print confirmation with the number of copies (1 to 99).
class TConfStForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TConfStForm(QWidget* owner = nullptr);

    QLabel* LabelConferma;
    QSpinBox* SpinNCopie;
    QPushButton* ButtonSi;
    QPushButton* ButtonNo;
};

// The icon of the document windows, when the installation has it.
void ImpostaIconaDocumenti(plat::Form& f);

// A push button of a document dialog with its object name: the default one
// is pressed by Enter, the others never are.
QPushButton* PulsanteDialogo(QWidget* parent, const QString& testo, const char* nome, bool predefinito);
// The usual pair of a document dialog, the confirming one the default, in
// a row of their own at the right, appended to the dialog's layout.
void PulsantiConfermaAnnulla(QWidget* parent, QLayout* contenitore, QPushButton*& conferma, const QString& testoConferma,
                             const char* nomeConferma, QPushButton*& annulla, const QString& testoAnnulla,
                             const char* nomeAnnulla);

} // namespace warf
