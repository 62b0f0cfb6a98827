#pragma once
// The operator's authentication before a new outgoing transport note: the
// operator picks or types a user name of the user database and types that
// user's password; on OK the dialog holds the user's code
// (CodiceUtenteAutenticato), which the editor writes as the note's
// operator. The typed password lives only in its field until the check: it
// is never logged, and every check, Cancel and closing wipe the field (its
// undo history included) and the copies the check made.
//
// The list of user names under the user field shows the active users that
// have a password, filtered by the first letters typed in any case.
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTableView>

#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

// The list of user names: a grid over a query of the user database. Owned
// by the dialog; the grid and the query are the dialog's.
class TElencoUtentiCtrl : public QObject {
    Q_OBJECT
public:
    TElencoUtentiCtrl(QObject* owner, QTableView* griglia, plat::Query* query);

    // Reopens the list on the active users with a password whose name
    // starts with `prefisso` in any case (all of them when it is empty),
    // in name order.
    void Filtra(const QString& prefisso);
    // The name of the current row; empty when the list is closed or empty.
    QString NomeUtenteSelezionato() const;
    void Mostra();
    void Nascondi();
    // Move to the next or the previous name when there is one; answer
    // whether that end of the list has been reached.
    bool Successivo();
    bool Precedente();

    QTableView* Griglia;
    plat::Query* Query;
};

class TAutenticazioneForm : public plat::Dialog {
    Q_OBJECT
public:
    TAutenticazioneForm(QWidget* owner, TDataModuleLert* moduloDocumenti);
    ~TAutenticazioneForm() override;

    QLabel *LabelUtente, *LabelPassword;
    QLineEdit *EditUtente, *EditPassword;
    QPushButton *ButtonOk, *ButtonCancel;
    QTableView* GridUtenti;
    // The user names, on the user database's read-committed transaction
    // (a user changed by another session is seen at once).
    plat::Query QueryUtenti;
    plat::DatasetModel* SourceUtenti;
    TElencoUtentiCtrl* ElencoUtenti;
    TDataModuleLert* ModuloDocumenti;
    // The code (UTENTI.CODICE) of the user the last check accepted; 0 until
    // then.
    int CodiceUtenteAutenticato = 0;

    // Handlers of the user field, the list and the password field. Keys are
    // the classic codes: 13 Enter, 38 up arrow, 40 down arrow.
    void EditUtenteEnter();
    void EditUtenteExit();
    void EditUtenteChange();
    void EditUtenteKeyDown(int tasto);
    void GridUtentiDblClick();
    void EditPasswordKeyDown(int tasto);
    // Checks the credentials: accepted, the dialog closes with OK;
    // refused, the password field is emptied, the reason shown as a warning
    // and the focus put on the field to correct.
    void ButtonOkClick();
    // Closes with Cancel and no user.
    void ButtonCancelClick();

    // The check of the typed name and password: on a failure, the message
    // and the control to focus; on success CodiceUtenteAutenticato is set.
    // Wipes its own copies of both passwords; the field is the caller's.
    bool VerificaCredenziali(QString& messaggio, QWidget*& controllo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    // Empties the password field and its undo history.
    void svuotaPassword();
};

} // namespace warf
