#pragma once
// Reaching an archive: dati.ini beside the database names the server and
// path; an archive that cannot be attached is created. Also the per-user
// window positions (STOPOS1), the update statements written from a query's
// fields, and dates in statement texts.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QWidget;

namespace plat {
class Database;
class Query;
}

namespace warf {

// Connects `db` to `nomeFile` ("archivio.fdb" when empty) in `cartella`
// (ending with a path separator), reading cartella + "dati.ini"; true when
// connected. Empty `utente`/`password` log in as the administrator. A folder
// that is empty or relative is never attempted (answers false), so that no
// archive is ever created at an unintended place.
bool ApriDatabaseDaIni(plat::Database& db, const QString& cartella, QString nomeFile,
                       const QString& utente = QString(), const QString& password = QString(),
                       QWidget* owner = nullptr);

// One attempt to attach, falling back to creation (page size 4096, dialect
// 3); shows "Effettuata creazione data base" after a creation.
bool AttaccaOCreaDatabase(plat::Database& db, const QString& percorso, const QString& server,
                          const QString& letteraDisco, const QString& utente, const QString& password);

// Turns a network-share folder into server ":" path; true means that the
// connection is given up (a message was shown).
bool NormalizzaPercorsoRete(const QString& cartella, const QString& percorsoNelServer, QString& risultato,
                            bool& condivisioneConNome);

// The server and drive letter from dati.ini, asked from the user when the
// file names no server.
void ChiediServerDatabase(QString& server, QString& letteraDisco, const QString& cartella, QWidget* owner,
                          QString& serverUsato);

// The database names tried by the last ApriDatabaseDaIni, in order (for
// diagnosis and tests).
QStringList UltimiTentativiConnessione();

// The two-field dialog used to ask the server of an archive.
class TJovIn2Form : public plat::Dialog {
    Q_OBJECT
public:
    explicit TJovIn2Form(QWidget* owner = nullptr);
    int Esito = 0;  // 0 until a button is pressed, 1 OK, 2 Cancel
    QFrame* Bevel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// Stores the form's position and size for user, situation and project in
// STOPOS1 of `db`, in a transaction of its own; writes nothing when the
// stored position is the same. A missing table is not an error.
void SalvaPosizioneForm(QWidget* form, int utente, int situazione, int progetto, plat::Database& db);
// Applies the stored position and size to the control, when there is one;
// a form whose stored place would leave its title bar off every screen is
// brought back onto the screen (call it before the form is first shown: the
// position is the frame's).
void CaricaPosizioneForm(QWidget* control, int utente, int situazione, int progetto, plat::Database& db);
inline void CaricaPosizioneFinestra(QWidget* control, int utente, int situazione, int progetto, plat::Database& db)
{
    CaricaPosizioneForm(control, utente, situazione, progetto, db);
}

// Fills the modify ("UPDATE") or insert ("INSERT") statement of
// `updateObject` from the fields of `query`'s statement.
void CreaSQLAggiornamento(plat::Query& query, const QString& tabella, const QString& tipo,
                          plat::Query& updateObject);

// The date as 'mm/dd/yyyy' between single quotes, for statement texts.
QString DataSQL(const QDate& data);

} // namespace warf
