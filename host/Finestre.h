#pragma once
// The host's two windows: the login dialog and the launcher listing the
// module's windows.
#include <QString>
#include <QStringList>

#include "host/DatabaseUtenti.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace warfhost {

class ModuloWarf;

// False on the offscreen platform (tests, scripts): nobody could answer a
// message box there, so errors only go to the standard error stream.
bool ConUtenteDavanti();

// Opens the window `funzione` for `utente`: a registry row first, committed,
// then the call. False after showing the message when something is missing.
bool ApriFinestraModulo(DatabaseUtenti& utenti, ModuloWarf& modulo, const QString& funzione, int utente,
                        QWidget* owner = nullptr);

class TAccessoForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TAccessoForm(DatabaseUtenti& utenti, QWidget* owner = nullptr);

    QComboBox* ComboUtente;
    QLineEdit* EditPassword;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;

    // The user who logged in (valid after an OK).
    UtenteHost Utente;

    void ButtonOkClick();

private:
    DatabaseUtenti& utenti_;
};

class TLanciaForm : public plat::Form {
    Q_OBJECT
public:
    TLanciaForm(DatabaseUtenti& utenti, ModuloWarf& modulo, const UtenteHost& utente, QWidget* owner = nullptr);

    QLabel* LabelInfo;
    QListWidget* ListaFinestre;
    QPushButton* ButtonApri;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonRicercaArticolo;   // runs RicercaArticoloE
    QPushButton* ButtonEditArticolo;      // runs EditArticoloE

    // Opens the selected window.
    void ApriSelezionata();
    // Ask code and extension, call the export, show its answer.
    void RicercaArticoloClick();
    void EditArticoloClick();

protected:
    // Escape closes the launcher, as it closes the module's windows; the
    // windows opened from it stay open.
    void keyPressEvent(QKeyEvent* e) override;

private:
    DatabaseUtenti& utenti_;
    ModuloWarf& modulo_;
    UtenteHost utente_;
};

} // namespace warfhost
