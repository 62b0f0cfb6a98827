/*
 * Puts the host's windows on the screen: the login dialog, the launcher that lists the module's
 * functions, and the step that opens one of them. TAccessoForm checks name and password against
 * the user database and leaves the accepted user in Utente. TLanciaForm works for the one user it
 * is given and passes that user's code with each call to the module. Windows chosen from its list
 * go through ApriFinestraModulo, which writes the registry row first and then calls the module
 * with the row's id.
 */
#include "host/Finestre.h"

#include <QKeyEvent>

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "host/MenuFinestre.h"
#include "host/ModuloWarf.h"
#include "platform/ui/Messages.h"

namespace warfhost {


// With Qt's offscreen platform nothing is displayed, so a modal message would wait for a click
// that can't come.
bool ConUtenteDavanti()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

namespace {
// The text goes to stderr in any case, and to a message box only if someone can close it.
void errore(const QString& testo, QWidget* owner)
{
    std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
    if (ConUtenteDavanti()) plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, owner);
}
} // namespace

// The function is looked up before the row is written, so an unknown name leaves no trace in the
// registry. The row must come before the call because the call needs its id; it is already
// committed by then and stays there if the call fails. On false the error has already been
// reported, so callers need not show it again.
bool ApriFinestraModulo(DatabaseUtenti& utenti, ModuloWarf& modulo, const QString& funzione, int utente,
                        QWidget* owner)
{
    QString testo;
    if (!modulo.haFunzione(funzione, testo)) {
        errore(testo, owner);
        return false;
    }
    int id = 0;
    try {
        id = utenti.registraFinestra(utente, funzione);
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore di scrittura nel registro delle finestre: %1").arg(e.text()), owner);
        return false;
    }
    if (!modulo.chiama(funzione, utente, id, testo)) {
        errore(testo, owner);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- TAccessoForm

TAccessoForm::TAccessoForm(DatabaseUtenti& utenti, QWidget* owner) : plat::Dialog(owner), utenti_(utenti)
{
    setObjectName(QStringLiteral("AccessoForm"));
    setCaption(QStringLiteral("Warf - Accesso"));
    ComboUtente = new QComboBox(this);
    ComboUtente->setObjectName(QStringLiteral("ComboUtente"));
    // A name that is not in the list can be typed as well. This must come before lineEdit() is
    // used below, which is null for a combo box that can't be edited.
    ComboUtente->setEditable(true);
    for (const UtenteHost& u : utenti_.utenti())
        if (!u.nome.isEmpty()) ComboUtente->addItem(u.nome, u.codice);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Utente"), ComboUtente);
    campi->addRow(QStringLiteral("Password"), EditPassword);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonAnnulla);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(campi);
    tutto->addLayout(bottoni);
    resize(340, 130);

    // Enter in either field confirms, as the OK button does.
    ComboUtente->setInsertPolicy(QComboBox::NoInsert);
    connect(ComboUtente->lineEdit(), &QLineEdit::returnPressed, this, [this] { ButtonOkClick(); });
    connect(EditPassword, &QLineEdit::returnPressed, this, [this] { ButtonOkClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { reject(); });
    // The list already shows its first user, so often only the password is left to type.
    EditPassword->setFocus();
}

// The user is looked up by the text in the box, not by the code stored with the list entry, so
// typed and chosen names take the same way. The name is trimmed, the password is passed exactly as
// typed. Utente has a meaning only after the dialog was accepted.
void TAccessoForm::ButtonOkClick()
{
    const QString nome = ComboUtente->currentText().trimmed();
    EsitoAccesso esito = EsitoAccesso::UtenteSconosciuto;
    try {
        esito = utenti_.verificaAccesso(nome, EditPassword->text(), Utente);
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore di lettura degli utenti: %1").arg(e.text()), this);
        // The dialog stays open and keeps the password, so OK can be pressed again after a read
        // error.
        return;
    }
    switch (esito) {
    case EsitoAccesso::Accettato:
        accept();
        return;
    case EsitoAccesso::PasswordErrata:
        plat::messageDlg(QStringLiteral("Password errata"), plat::MsgType::Error, plat::mbOK, 0, this);
        break;
    case EsitoAccesso::UtenteSconosciuto:
        plat::messageDlg(QStringLiteral("Utente sconosciuto"), plat::MsgType::Error, plat::mbOK, 0, this);
        break;
    }
    // Reached only after a refusal, since acceptance has already returned: the name stays and the
    // password is typed anew.
    EditPassword->clear();
    EditPassword->setFocus();
}

// ---------------------------------------------------------------- TLanciaForm

TLanciaForm::TLanciaForm(DatabaseUtenti& utenti, ModuloWarf& modulo, const UtenteHost& utente, QWidget* owner)
    : plat::Form(owner), utenti_(utenti), modulo_(modulo), utente_(utente)
{
    setObjectName(QStringLiteral("LanciaForm"));
    setCaption(QStringLiteral("Warf - Utente: ") + utente.nome);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    ListaFinestre = new QListWidget(this);
    ListaFinestre->setObjectName(QStringLiteral("ListaFinestre"));
    ButtonApri = new QPushButton(QStringLiteral("Apri"), this);
    ButtonApri->setObjectName(QStringLiteral("ButtonApri"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonRicercaArticolo = new QPushButton(QStringLiteral("Ricerca articolo"), this);
    ButtonRicercaArticolo->setObjectName(QStringLiteral("ButtonRicercaArticolo"));
    ButtonEditArticolo = new QPushButton(QStringLiteral("Edit articolo"), this);
    ButtonEditArticolo->setObjectName(QStringLiteral("ButtonEditArticolo"));

    QStringList nomi;
    QString testo;
    // testo ends in the label in each case: the module's error when the list can't be had,
    // otherwise the note that there are no windows, or their number with the user's ditta. After
    // an error the list is empty but the launcher still opens.
    if (modulo_.finestre(nomi, testo)) {
        OrdinaNaturale(nomi);
        for (const QString& n : nomi) {
            const QString d = DidascaliaFinestra(n);
            // A function without a caption is shown by its bare name, the others by the caption
            // with the name in brackets.
            auto* item = new QListWidgetItem(d.isEmpty() ? n : d + QStringLiteral("  (") + n + QLatin1Char(')'), ListaFinestre);
            // The bare name is kept apart because ApriSelezionata needs it for the call, and the
            // text shown may contain the caption too.
            item->setData(Qt::UserRole, n);
        }
        if (nomi.isEmpty())
            testo = QStringLiteral("Nessuna finestra esportata da %1").arg(modulo_.file());
        else
            testo = QStringLiteral("Ditta: %1 - Finestre del modulo: %2 (doppio clic o Invio per aprire)")
                        .arg(utente.ditta)
                        .arg(nomi.size());
    }
    LabelInfo->setText(testo);
    // With a row selected from the start, the Apri button works at once.
    if (ListaFinestre->count() > 0) ListaFinestre->setCurrentRow(0);

    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(ButtonRicercaArticolo);
    bottoni->addWidget(ButtonEditArticolo);
    bottoni->addStretch();
    bottoni->addWidget(ButtonApri);
    bottoni->addWidget(ButtonChiudi);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(LabelInfo);
    tutto->addWidget(ListaFinestre, 1);
    tutto->addLayout(bottoni);
    resize(480, 560);

    // Activation covers both the double click and Enter.
    connect(ListaFinestre, &QListWidget::itemActivated, this, [this] { ApriSelezionata(); });
    connect(ButtonApri, &QPushButton::clicked, this, [this] { ApriSelezionata(); });
    connect(ButtonRicercaArticolo, &QPushButton::clicked, this, [this] { RicercaArticoloClick(); });
    connect(ButtonEditArticolo, &QPushButton::clicked, this, [this] { EditArticoloClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
}

void TLanciaForm::keyPressEvent(QKeyEvent* e)
{
    // Only Escape by itself closes the window; with a modifier, and for other keys, the base class
    // decides.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    plat::Form::keyPressEvent(e);
}

void TLanciaForm::ApriSelezionata()
{
    QListWidgetItem* item = ListaFinestre->currentItem();
    // With an empty list or no selection there is nothing to open. The result of the call below is
    // not needed, as errors are reported there.
    if (!item) return;
    ApriFinestraModulo(utenti_, modulo_, item->data(Qt::UserRole).toString(), utente_.codice, this);
}

namespace {

// Asks the article's code and extension; false when cancelled.
bool chiediArticolo(const QString& titolo, QString& codice, QString& estensione, QWidget* owner)
{
    plat::Dialog d(owner);
    d.setCaption(titolo);
    auto* ec = new QLineEdit(codice, &d);
    ec->setObjectName(QStringLiteral("EditCodice"));
    // Also shortens a longer text passed in as starting value, since QLineEdit cuts what it
    // already holds to the new limit.
    ec->setMaxLength(30);
    auto* ee = new QLineEdit(estensione, &d);
    ee->setObjectName(QStringLiteral("EditEstensione"));
    ee->setMaxLength(3);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &d);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), &d);
    // The buttons have no click handler of their own: the result tied to each one is what
    // showModal answers.
    d.setButtonModalResult(ok, plat::mrOk);
    d.setButtonModalResult(annulla, plat::mrCancel);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Codice articolo"), &d));
    l->addWidget(ec);
    l->addWidget(new QLabel(QStringLiteral("Estensione"), &d));
    l->addWidget(ee);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(annulla);
    l->addLayout(b);
    // Any result other than Ok leaves codice and estensione as the caller passed them. The texts
    // are read here because the fields are children of d and go away with it.
    if (d.showModal() != plat::mrOk) return false;
    codice = ec->text();
    estensione = ee->text();
    return true;
}

} // namespace

void TLanciaForm::RicercaArticoloClick()
{
    // This local errore hides the function of the same name above, so the message box is called
    // directly in this method and in EditArticoloClick.
    QString codice, estensione, risposta, errore;
    if (!chiediArticolo(QStringLiteral("Ricerca articolo"), codice, estensione, this)) return;
    if (!modulo_.ricercaArticolo(utente_.codice, codice, estensione, risposta, errore)) {
        plat::messageDlg(errore, plat::MsgType::Error, plat::mbOK);
        return;
    }
    // The quotes make an empty answer, or blanks at its ends, visible.
    plat::messageDlg(QStringLiteral("Risposta di RicercaArticoloE: \"") + risposta + QStringLiteral("\""),
                     plat::MsgType::Information, plat::mbOK);
}

void TLanciaForm::EditArticoloClick()
{
    QString codice, estensione, errore;
    int id = 0;
    if (!chiediArticolo(QStringLiteral("Edit articolo"), codice, estensione, this)) return;
    // Calls the module directly: unlike ApriFinestraModulo, no registry row is written here, and
    // id is filled by the call and not passed to it as a registry number.
    if (!modulo_.editArticolo(utente_.codice, codice, estensione, id, errore)) {
        plat::messageDlg(errore, plat::MsgType::Error, plat::mbOK);
        return;
    }
    // The code and the extension go in with a single arg call, which replaces %2 and %3 together.
    // With one call for each, a typed code containing "%3" would have that part replaced by the
    // extension.
    plat::messageDlg(QStringLiteral("Risposta di EditArticoloE: %1 - Codice: \"%2\" - Estensione: \"%3\"")
                         .arg(id)
                         .arg(codice, estensione),
                     plat::MsgType::Information, plat::mbOK);
}

} // namespace warfhost
