/*
 * Shows notices with a picture and decides when each may close. The base constructor lays out the
 * text, the picture and an empty bottom panel; each derived constructor runs after it, picks the
 * picture and fills the panel with its buttons. A button ends its window through close() or
 * through a modal result. For the warning in password mode, close() first asks canClose, which
 * compares the typed password with the one read through the context's query. The two Avviso
 * functions wrap a notice in a single modal call.
 */
#include "framework/ui/dialogs/Segnalazioni.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// True for both Enter keys, the main one and the keypad's, which arrives with KeypadModifier set.
// Combinations such as Ctrl+Enter do not count.
bool tastoInvio(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier);
}

// The picture comes from the style, so it follows the platform's look. 128 by 128 is a request:
// QIcon may give a smaller pixmap when it has none that large.
QPixmap figura(QStyle* s, QStyle::StandardPixmap quale) { return s->standardIcon(quale).pixmap(128, 128); }

} // namespace

// ---------------------------------------------------------------- password check

bool VerificaPasswordUtente(TTabXForm* ctx, QLineEdit* campo, QWidget* parent)
{
    QString memorizzata;
    try {
        // This query belongs to the context, not to this function. It is closed before its SQL is
        // replaced, so a result that a caller still had open on it is lost; it is closed again
        // after the read.
        plat::Query& q = ctx->QueryQorvine;
        q.close();
        q.setSql(QStringLiteral("SELECT PWDUTENTE FROM UTENTI WHERE CODICE = :CODICE"));
        // The user number is taken at the moment of the check, so a change of user while the
        // window is open counts.
        q.setParam(QStringLiteral("CODICE"), ctx->NumUtente);
        q.open();
        if (!q.eof()) memorizzata = q.fieldByName(QStringLiteral("PWDUTENTE")).asString();
        q.close();
    } catch (const std::exception& e) {
        // The password could not be read: the notice stays, as it would for
        // a wrong password, rather than letting anybody through.
        ctx->QueryQorvine.close();
        plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK, 0, parent);
        return false;
    }
    // With nothing stored there is nothing to compare, and the content of the field does not
    // matter.
    if (memorizzata.isEmpty()) return true;
    const QString digitata = campo->text();
    if (digitata.isEmpty()) {
        memorizzata.fill(QLatin1Char(' '));
        plat::messageDlg(QStringLiteral("È necessario inserire la password"), plat::MsgType::Warning, plat::mbOK, 0, parent);
        campo->setFocus();
        return false;
    }
    // The comparison must come before the fill, which overwrites memorizzata with blanks. It is
    // exact: with "Segreta" stored, both "segreta" and "Segreta " with a trailing space are
    // refused.
    const bool uguale = digitata == memorizzata;
    memorizzata.fill(QLatin1Char(' '));
    if (!uguale) {
        plat::messageDlg(QStringLiteral("Password errata"), plat::MsgType::Warning, plat::mbOK, 0, parent);
        // Selecting the wrong text lets the next attempt type straight over it.
        campo->selectAll();
        campo->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- shared frame

TSegnalazioneBase::TSegnalazioneBase(QWidget* owner, int altezzaAvviso, int altezza) : TFinestraDialogo(owner)
{
    setFixedSize(400, altezza);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* alto = new QFrame(this);
    alto->setFixedHeight(altezzaAvviso);
    auto* va = new QVBoxLayout(alto);
    va->setContentsMargins(8, 4, 8, 4);
    LabelAvviso = new QLabel(alto);
    LabelAvviso->setObjectName(QStringLiteral("LabelAvviso"));
    LabelAvviso->setAlignment(Qt::AlignCenter);
    LabelAvviso->setWordWrap(true);
    // Starts from the window's own font and changes only the weight, so face and size stay those
    // of the other texts.
    QFont grassetto = font();
    grassetto.setBold(true);
    LabelAvviso->setFont(grassetto);
    va->addWidget(LabelAvviso);
    v->addWidget(alto);

    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(17, 0, 17, 0);
    Image1 = new TImmagine(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    centro->addWidget(Image1);
    // The stretch gives the picture row the height the two fixed panels leave: 450 - 73 - 64 = 313
    // pixels for the reminder, 450 - 145 - 64 = 241 for the warning.
    v->addLayout(centro, 1);

    // Left without a layout, because a widget holds only one: each derived constructor installs
    // its own here.
    basso_ = new QFrame(this);
    basso_->setFixedHeight(64);
    v->addWidget(basso_);
}

// ---------------------------------------------------------------- reminder

TSegnalazSvegliaForm::TSegnalazSvegliaForm(QWidget* owner) : TSegnalazioneBase(owner, 73)
{
    setObjectName(QStringLiteral("SegnalazSvegliaForm"));
    Image1->setPixmap(figura(style(), QStyle::SP_MessageBoxInformation));

    auto* h = new QHBoxLayout(pannelloBasso());
    h->setContentsMargins(0, 0, 0, 0);
    NotebookSegnalazSveglia = new QStackedWidget(pannelloBasso());
    NotebookSegnalazSveglia->setObjectName(QStringLiteral("NotebookSegnalazSveglia"));
    h->addWidget(NotebookSegnalazSveglia);

    auto* paginaOk = new QWidget;
    paginaOk->setObjectName(QStringLiteral("Ok"));
    auto* hOk = new QHBoxLayout(paginaOk);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), paginaOk);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ButtonOk->setDefault(true);
    hOk->addStretch(1);
    hOk->addWidget(ButtonOk);
    hOk->addStretch(1);
    // The order of the two addWidget calls sets the page numbers: this one is 0, the Si/No page 1.
    // keyPressEvent and callers that switch page rely on them. The stacked widget also becomes the
    // owner of the pages, which are created without a parent.
    NotebookSegnalazSveglia->addWidget(paginaOk);

    auto* paginaSiNo = new QWidget;
    paginaSiNo->setObjectName(QStringLiteral("SiNo"));
    auto* hSiNo = new QHBoxLayout(paginaSiNo);
    ButtonSi = new QPushButton(QStringLiteral("&Si"), paginaSiNo);
    ButtonSi->setObjectName(QStringLiteral("ButtonSi"));
    ButtonNo = new QPushButton(QStringLiteral("&No"), paginaSiNo);
    ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
    hSiNo->addStretch(1);
    hSiNo->addWidget(ButtonSi);
    hSiNo->addWidget(ButtonNo);
    hSiNo->addStretch(1);
    NotebookSegnalazSveglia->addWidget(paginaSiNo);
    NotebookSegnalazSveglia->setCurrentIndex(0);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonSi, &QPushButton::clicked, this, [this] { ButtonSiClick(); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });
}

// Sets no result of its own, so showModal gives mrCancel here, not mrOk. Only Si and No give a
// caller an answer to read.
void TSegnalazSvegliaForm::ButtonOkClick() { close(); }
void TSegnalazSvegliaForm::ButtonSiClick() { setModalResult(plat::mrYes); }
void TSegnalazSvegliaForm::ButtonNoClick() { setModalResult(plat::mrNo); }

// On page 1 Enter is left to the base class, so it cannot close a question through Ok without an
// answer. A focused push button is left to it as well.
void TSegnalazSvegliaForm::keyPressEvent(QKeyEvent* e)
{
    // Ok is the default button of page 0.
    if (tastoInvio(e) && NotebookSegnalazSveglia->currentIndex() == 0
        && !qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        ButtonOkClick();
        return;
    }
    TSegnalazioneBase::keyPressEvent(e);
}

// ---------------------------------------------------------------- error notice

TErroreSireloForm::TErroreSireloForm(QWidget* owner) : TSegnalazioneBase(owner, 73)
{
    setObjectName(QStringLiteral("ErroreSireloForm"));
    setCaption(QStringLiteral("Segnalazione"));
    Image1->setPixmap(figura(style(), QStyle::SP_MessageBoxCritical));

    auto* h = new QHBoxLayout(pannelloBasso());
    h->setContentsMargins(0, 0, 0, 0);
    // Despite its name the panel holds a single button, Chiudi.
    PanelSiNo = new QFrame(pannelloBasso());
    PanelSiNo->setObjectName(QStringLiteral("PanelSiNo"));
    h->addWidget(PanelSiNo);
    auto* hb = new QHBoxLayout(PanelSiNo);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), PanelSiNo);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    hb->addStretch(1);
    hb->addWidget(ButtonChiudi);
    hb->addStretch(1);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
}

void TErroreSireloForm::ButtonChiudiClick() { close(); }

// ---------------------------------------------------------------- warning notice

TSegnalazSirelo2Form::TSegnalazSirelo2Form(QWidget* owner) : TSegnalazioneBase(owner, 145) { costruisci(); }

// costruisci must run first, since it creates the password widgets and hides them. What is kept is
// the address of the caller's pointer, not the context itself, so that pointer has to outlive the
// window.
TSegnalazSirelo2Form::TSegnalazSirelo2Form(QWidget* owner, TTabXForm** contesto) : TSegnalazioneBase(owner, 145)
{
    costruisci();
    ModoPassword = true;
    SlotContesto = contesto;
    ButtonPassword->setVisible(true);
    EditPassword->setVisible(true);
    EditPassword->setFocus();
}

void TSegnalazSirelo2Form::costruisci()
{
    setObjectName(QStringLiteral("SegnalazSirelo2Form"));
    Image1->setPixmap(figura(style(), QStyle::SP_MessageBoxWarning));

    auto* h = new QHBoxLayout(pannelloBasso());
    h->setContentsMargins(8, 2, 8, 2);
    auto* campo = new QVBoxLayout;
    campo->setSpacing(0);
    ButtonPassword = new QPushButton(QStringLiteral("Password"), pannelloBasso());
    ButtonPassword->setObjectName(QStringLiteral("ButtonPassword"));
    ButtonPassword->setFlat(true);
    // No click is connected to this button: flat and out of the focus chain, it serves as the
    // caption of the edit below it.
    ButtonPassword->setFocusPolicy(Qt::NoFocus);
    EditPassword = new QLineEdit(pannelloBasso());
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setFixedWidth(150);
    campo->addWidget(ButtonPassword, 0, Qt::AlignLeft);
    campo->addWidget(EditPassword);
    ButtonPassword->setVisible(false);
    EditPassword->setVisible(false);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), pannelloBasso());
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ButtonOk->setDefault(true);
    h->addLayout(campo);
    h->addStretch(1);
    h->addWidget(ButtonOk);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TSegnalazSirelo2Form::ButtonOkClick() { close(); }

void TSegnalazSirelo2Form::SoloClic()
{
    // The flag stops an Enter that reaches the window, the lines below one aimed at the button.
    // Auto-default goes too, because in a dialog it can make a button the default again.
    soloClic_ = true;
    ButtonOk->setDefault(false);
    ButtonOk->setAutoDefault(false);
    ButtonOk->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------- synchronisation notice

TSegnalazSireloOkForm::TSegnalazSireloOkForm(QWidget* owner) : TSegnalazioneBase(owner, 145, 480)
{
    setObjectName(QStringLiteral("SegnalazSireloOkForm"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is added back,
    // which leaves Ok as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Image1->setPixmap(figura(style(), QStyle::SP_MessageBoxWarning));
    auto* h = new QHBoxLayout(pannelloBasso());
    h->setContentsMargins(8, 2, 8, 2);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), pannelloBasso());
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ButtonOk->setDefault(true);
    h->addStretch(1);
    h->addWidget(ButtonOk);
    h->addStretch(1);
    // No click method here: the button carries its result, so this notice returns mrOk where the
    // others closed by Ok return mrCancel.
    setButtonModalResult(ButtonOk, plat::mrOk);
    // The size is already fixed by the base constructor, so rect() can be used before showing. On
    // a free area of 1920 by 1040 at the origin: (959, 519) - (199, 239) = (760, 280).
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void AvvisoSireloOk(const QString& testo, QWidget* owner)
{
    // Under a script no window opens, so a test reads the text from the messages and is not held
    // up by a modal window.
    if (plat::ScriptedMessages::current()) {
        plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, owner);
        return;
    }
    TSegnalazSireloOkForm f(owner);
    f.LabelAvviso->setText(testo);
    f.showModal();
}

void AvvisoLettore(const QString& testo, QWidget* owner)
{
    if (plat::ScriptedMessages::current()) {
        plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, owner);
        return;
    }
    TSegnalazSirelo2Form f(owner);
    // Has to come before showModal, which returns only when the notice has closed.
    f.SoloClic();
    f.LabelAvviso->setText(testo);
    f.showModal();
}

bool TSegnalazSirelo2Form::canClose()
{
    if (!ModoPassword) return true;
    // Read at each attempt to close, so the context that counts is the one in the slot at that
    // moment. Without one there is no user to check and the window closes.
    TTabXForm* ctx = SlotContesto ? *SlotContesto : nullptr;
    if (!ctx) return true;
    return VerificaPasswordUtente(ctx, EditPassword, this);
}

void TSegnalazSirelo2Form::keyPressEvent(QKeyEvent* e)
{
    // Comes before the general Enter branch, which would close the notice. Accepting the event
    // also keeps it from travelling on to a parent.
    if (soloClic_ && tastoInvio(e)) {
        e->accept();
        return;
    }
    // QLineEdit lets Enter pass on to its window, so Enter in the password field arrives here and
    // works like a click on Ok.
    if (tastoInvio(e) && !qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        ButtonOkClick();
        return;
    }
    TSegnalazioneBase::keyPressEvent(e);
}

} // namespace warf
