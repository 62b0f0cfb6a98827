/*
 * Checks a user name and password against the table UTENTI and leaves the code of the accepted
 * user in CodiceUtenteAutenticato. Typing in the user field filters a list of names laid under it;
 * Enter or a double click copies the current name into the field and moves to the password, where
 * Enter acts as the Ok button. Key and focus events arrive through the event filter, clicks and
 * typing through signals, both wrapped in plat::runGuarded. The list and the check read through
 * the same read transaction of IBDatabaseUser, each with its own statement. The check, Cancel,
 * closing and the destructor all empty the password field.
 */
#include "documents/transport_notes/header/Autenticazione.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kNomeUtente = QStringLiteral("NOMEUTENTE");

// Stored names carry "´" where a quote was typed: names are matched in that
// form, in upper case.
QString NomeDaCercare(QString testo)
{
    // 0x00B4 is the acute accent: a typed "d'amico" is searched as "D´AMICO". The queries apply
    // UPPER to the column, so both sides are compared in upper case.
    testo.replace(QLatin1Char('\''), QChar(0x00B4));
    return testo.toUpper();
}

// Overwrites a password held in memory before its buffer is released (the
// caller holds the only reference, so the characters are overwritten in
// place).
void Cancella(QString& testo)
{
    // The order counts: after clear there would be no characters left to overwrite.
    testo.fill(QChar(0));
    testo.clear();
}

// Maps the keys the dialog handles itself to their codes. 0 stands for any other key, and the
// event filter uses it as its condition to let that key through to the field.
int CodiceTasto(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------- list of users

TElencoUtentiCtrl::TElencoUtentiCtrl(QObject* owner, QTableView* griglia, plat::Query* query)
    : QObject(owner), Griglia(griglia), Query(query)
{
}

// Rebuilds the statement from scratch, since its text depends on whether there is a prefix. With
// "ro" the parameter becomes "RO" and "Rossi" is listed; with an empty prefix neither the clause
// nor the parameter exists.
void TElencoUtentiCtrl::Filtra(const QString& prefisso)
{
    Query->close();
    // A user whose password is empty cannot be authenticated: it is left
    // out as one without a password is. STARTING WITH takes the prefix
    // literally ("%" and "_" are no patterns).
    QString sql = QStringLiteral("SELECT NOMEUTENTE FROM UTENTI WHERE PWDUTENTE IS NOT NULL AND PWDUTENTE <> '' "
                                 "AND (UTENTEINATTIVO IS NULL OR UTENTEINATTIVO = 0)");
    // The same test guards this clause and setParam below: one without the other would leave a
    // parameter without a value or a value without a parameter.
    if (!prefisso.isEmpty()) sql += QStringLiteral(" AND UPPER(NOMEUTENTE) STARTING WITH :PREFISSO");
    sql += QStringLiteral(" ORDER BY NOMEUTENTE");
    Query->setSql(sql);
    if (!prefisso.isEmpty()) Query->setParam(QStringLiteral("PREFISSO"), NomeDaCercare(prefisso));
    Query->open();
}

// Takes the name from the current row of the query, the one Successivo and Precedente move. The
// empty answer is what makes Enter in the user field do nothing.
QString TElencoUtentiCtrl::NomeUtenteSelezionato() const
{
    if (!Query->active() || Query->isEmpty()) return QString();
    return Query->fieldByName(kNomeUtente).asString();
}

void TElencoUtentiCtrl::Mostra()
{
    // The grid covers other controls of the dialog, so showing it is not enough: raise puts it
    // above them.
    Griglia->show();
    Griglia->raise();
}

void TElencoUtentiCtrl::Nascondi() { Griglia->hide(); }

// A closed or empty list answers true, as if its end had been reached, so a caller that loops on
// the answer stops at once.
bool TElencoUtentiCtrl::Successivo()
{
    if (!Query->active() || Query->isEmpty()) return true;
    if (!Query->eof()) Query->next();
    return Query->eof();
}

bool TElencoUtentiCtrl::Precedente()
{
    if (!Query->active() || Query->isEmpty()) return true;
    if (!Query->bof()) Query->prior();
    return Query->bof();
}

// ---------------------------------------------------------------- dialog

TAutenticazioneForm::TAutenticazioneForm(QWidget* owner, TDataModuleLert* moduloDocumenti)
    : plat::Dialog(owner), ModuloDocumenti(moduloDocumenti)
{
    setObjectName(QStringLiteral("AutenticazioneForm"));
    setCaption(QStringLiteral("Autenticazione"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(350, 250);
    setCentredOnScreen(true);

    LabelUtente = new QLabel(QStringLiteral("Utente:"), this);
    LabelUtente->setGeometry(25, 16, 300, 18);
    EditUtente = new QLineEdit(this);
    EditUtente->setObjectName(QStringLiteral("EditUtente"));
    EditUtente->setGeometry(25, 36, 300, 24);
    LabelUtente->setBuddy(EditUtente);
    LabelPassword = new QLabel(QStringLiteral("Password:"), this);
    LabelPassword->setGeometry(25, 76, 300, 18);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setGeometry(25, 96, 300, 24);
    EditPassword->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    LabelPassword->setBuddy(EditPassword);

    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setGeometry(150, 204, 85, 30);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setGeometry(240, 204, 85, 30);
    // Enter belongs to the event filter, so no button may take it as an automatic default.
    // ClickFocus keeps the buttons out of the Tab order, while a click on one still takes the
    // focus from the user field and so hides the list.
    for (QPushButton* b : {ButtonOk, ButtonCancel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    cancelButton_ = ButtonCancel;

    // The list lies over the fields below the user field. It never takes
    // the focus, so that picking a name with the mouse leaves the focus (and
    // the list) on the user field.
    GridUtenti = new QTableView(this);
    GridUtenti->setObjectName(QStringLiteral("GridUtenti"));
    GridUtenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridUtenti->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUtenti->setSelectionMode(QAbstractItemView::SingleSelection);
    GridUtenti->setFocusPolicy(Qt::NoFocus);
    GridUtenti->horizontalHeader()->hide();
    GridUtenti->horizontalHeader()->setStretchLastSection(true);
    GridUtenti->verticalHeader()->hide();
    // The list starts right under the user field, at 36 + 24 = 60, and is 96 + 24 + 8 = 128 high.
    // It ends at 188, above the buttons at 204, which stay reachable while it is open.
    GridUtenti->setGeometry(EditUtente->x(), EditUtente->y() + EditUtente->height(), EditUtente->width(),
                            EditPassword->y() + EditPassword->height() + 8);
    GridUtenti->hide();

    plat::Database& utenti = ModuloDocumenti->Contesto()->IBDatabaseUser;
    QueryUtenti.setDatabase(&utenti);
    QueryUtenti.setTransaction(&utenti.readTransaction());
    SourceUtenti = new plat::DatasetModel(&QueryUtenti, this);
    plat::bindTableView(GridUtenti, SourceUtenti);
    ElencoUtenti = new TElencoUtentiCtrl(this, GridUtenti, &QueryUtenti);

    // Installed after the list object exists, because a focus event on the user field calls
    // straight into it.
    EditUtente->installEventFilter(this);
    EditPassword->installEventFilter(this);
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    // textEdited is emitted for typing and not for setText, so copying the chosen name into the
    // field does not filter the list again.
    connect(EditUtente, &QLineEdit::textEdited, this, guard([this] { EditUtenteChange(); }));
    connect(GridUtenti, &QAbstractItemView::doubleClicked, this, guard([this] { GridUtentiDblClick(); }));
    connect(ButtonOk, &QPushButton::clicked, this, guard([this] { ButtonOkClick(); }));
    connect(ButtonCancel, &QPushButton::clicked, this, guard([this] { ButtonCancelClick(); }));
    setTabOrder(EditUtente, EditPassword);
}

TAutenticazioneForm::~TAutenticazioneForm()
{
    // The fields outlive this destructor's body, as the base class deletes them. Without this step
    // their last focus events would still reach handlers of a dialog being taken apart.
    EditUtente->removeEventFilter(this);
    EditPassword->removeEventFilter(this);
    svuotaPassword();
    // The model is a child and is deleted after the member query is gone, so it must let go of the
    // query first.
    SourceUtenti->setDataset(nullptr);
    QueryUtenti.close();
}

bool TAutenticazioneForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditUtente) {
        switch (e->type()) {
        case QEvent::FocusIn: plat::runGuarded([this] { EditUtenteEnter(); }, this); break;
        case QEvent::FocusOut: plat::runGuarded([this] { EditUtenteExit(); }, this); break;
        case QEvent::KeyPress:
            if (const int tasto = CodiceTasto(static_cast<QKeyEvent*>(e))) {
                plat::runGuarded([this, tasto] { EditUtenteKeyDown(tasto); }, this);
                // The key is consumed here and does not reach the field. The focus events above
                // break out instead, because the field needs them for its own cursor.
                return true;
            }
            break;
        default: break;
        }
    } else if (o == EditPassword && e->type() == QEvent::KeyPress) {
        if (CodiceTasto(static_cast<QKeyEvent*>(e)) == 13) {
            plat::runGuarded([this] { EditPasswordKeyDown(13); }, this);
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

void TAutenticazioneForm::onClose(plat::CloseAction& action)
{
    svuotaPassword();
    // An earlier accepted check may have left a code. Any closing other than OK resets it, so that
    // 0 reliably means no user.
    if (modalResult() != plat::mrOk) CodiceUtenteAutenticato = 0;
    plat::Dialog::onClose(action);
}

void TAutenticazioneForm::EditUtenteEnter()
{
    // The text may already hold a name when the focus comes back, so the list is filtered on it
    // before it is shown.
    ElencoUtenti->Filtra(EditUtente->text());
    ElencoUtenti->Mostra();
}

void TAutenticazioneForm::EditUtenteExit() { ElencoUtenti->Nascondi(); }

void TAutenticazioneForm::EditUtenteChange() { ElencoUtenti->Filtra(EditUtente->text()); }

void TAutenticazioneForm::EditUtenteKeyDown(int tasto)
{
    switch (tasto) {
    case 13: {
        const QString nome = ElencoUtenti->NomeUtenteSelezionato();
        // With no matching name Enter leaves both the text and the focus where they are.
        if (nome.isEmpty()) return;
        EditUtente->setText(nome);
        // Moving the focus also closes the list, through the user field's FocusOut event.
        EditPassword->setFocus();
        break;
    }
    case 38: ElencoUtenti->Precedente(); break;
    case 40: ElencoUtenti->Successivo(); break;
    default: break;
    }
}

void TAutenticazioneForm::GridUtentiDblClick() { EditUtenteKeyDown(13); }

void TAutenticazioneForm::EditPasswordKeyDown(int tasto)
{
    if (tasto == 13) ButtonOkClick();
}

void TAutenticazioneForm::svuotaPassword()
{
    // setText, unlike clear, also drops the field's undo history, which
    // would keep the typed characters.
    EditPassword->setText(QString());
}

bool TAutenticazioneForm::VerificaCredenziali(QString& messaggio, QWidget*& controllo)
{
    messaggio.clear();
    controllo = nullptr;
    const QString nome = EditUtente->text();
    if (nome.trimmed().isEmpty()) {
        messaggio = QStringLiteral("Inserire un utente");
        controllo = EditUtente;
        return false;
    }
    // The password leaves its field here: from now on this copy is its
    // only one, overwritten once compared.
    QString digitata = EditPassword->text();
    svuotaPassword();
    if (digitata.isEmpty()) {
        messaggio = QStringLiteral("Password obbligatoria");
        controllo = EditPassword;
        return false;
    }
    QString memorizzata;
    int codice = 0;
    bool trovato = false, inattivo = false;
    try {
        plat::Database& db = ModuloDocumenti->Contesto()->IBDatabaseUser;
        plat::Statement q(&db, &db.readTransaction());
        // Names that differ in case alone match the same text. The order by CODICE makes the
        // choice stable: with "Rossi" as 4 and "ROSSI" as 9, the row read is 4.
        q.setSql(QStringLiteral("SELECT NOMEUTENTE, CODICE, PWDUTENTE, UTENTEINATTIVO FROM UTENTI "
                                "WHERE UPPER(NOMEUTENTE) = :NOME ORDER BY CODICE"));
        q.setParam(QStringLiteral("NOME"), NomeDaCercare(nome));
        q.execQuery();
        trovato = !q.eof();
        if (trovato) {
            const plat::Value stato = q.fieldByName(QStringLiteral("UTENTEINATTIVO"));
            // A null flag means active, the same rule as in the filter of the list.
            inattivo = !stato.isNull() && stato.asInteger() != 0;
            codice = q.fieldByName(QStringLiteral("CODICE")).asInteger();
            const plat::Value pwd = q.fieldByName(QStringLiteral("PWDUTENTE"));
            if (!pwd.isNull()) memorizzata = pwd.asString();
        }
        q.close();
    } catch (...) {
        // A failed read must not leave the copies in memory either. The exception then goes on to
        // ButtonOkClick, which shows it.
        Cancella(digitata);
        Cancella(memorizzata);
        throw;
    }
    // Both answers are worked out before the wipe, since afterwards neither text exists any more.
    const bool uguale = !memorizzata.isEmpty() && digitata == memorizzata;
    const bool senzaPassword = memorizzata.isEmpty();
    Cancella(digitata);
    Cancella(memorizzata);
    // The order of these tests picks the message. A user that was not found also has an empty
    // stored password, so this test must come before the one on the missing password.
    if (!trovato) {
        messaggio = QStringLiteral("Utente non trovato");
        controllo = EditUtente;
        return false;
    }
    if (inattivo) {
        messaggio = QStringLiteral("Utente inattivo");
        controllo = EditUtente;
        return false;
    }
    if (senzaPassword) {
        messaggio = QStringLiteral("Utente senza password");
        controllo = EditUtente;
        return false;
    }
    if (!uguale) {
        messaggio = QStringLiteral("Password errata");
        controllo = EditPassword;
        return false;
    }
    CodiceUtenteAutenticato = codice;
    return true;
}

// Runs the check and turns its result into a closing, a warning or an error. The exception is kept
// as text so that the password field is emptied before any message opens its own event loop.
void TAutenticazioneForm::ButtonOkClick()
{
    QString messaggio;
    QWidget* controllo = nullptr;
    bool accettato = false, fallito = false;
    QString errore;
    try {
        accettato = VerificaCredenziali(messaggio, controllo);
    } catch (...) {
        fallito = true;
        errore = plat::exceptionText(std::current_exception());
    }
    svuotaPassword();
    if (fallito) {
        plat::showInternalError(errore, this);
        EditPassword->setFocus();
        return;
    }
    if (accettato) {
        accept();
        return;
    }
    plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, this);
    // The focus is set after the message is closed, so that the user lands on the field to
    // correct.
    if (controllo) controllo->setFocus();
}

void TAutenticazioneForm::ButtonCancelClick()
{
    svuotaPassword();
    CodiceUtenteAutenticato = 0;
    reject();
}

} // namespace warf
