/*
 * Builds the module's small modal windows: a message box, a yes/no warning that can ask for a
 * password, a picture notice, a notes editor and a print confirmation. Each constructor lays out
 * its widgets and ties its answer buttons to a modal result, which the caller gets back from
 * showModal. MostraMsgDlgSirelo and DomandaLettore wrap the first two: they create the window, set
 * its text, show it and release it. The other windows are built and shown by their callers. Two of
 * the pictures are drawn in code, so those windows depend on no image file.
 */
#include "documents/core/dialogs/Messaggi.h"

#include <memory>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// The module's own picture for its notices: a sheet of paper on a coloured
// ground with a large sign in a disc.
QPixmap figuraPropria(QSize dim, const QColor& colore, const QString& segno)
{
    // Sheet, fold, disc and sign are sized from dim, so one routine serves both picture sizes. At
    // 150 by 201 the sheet is 96 wide, its fold about 21, the disc's radius about 27 and the sign
    // 37 pixels high.
    QPixmap pm(dim);
    // A new pixmap has undefined content; without this the area outside the rounded corners would
    // show it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tutto(0, 0, dim.width(), dim.height());
    QLinearGradient fondo(tutto.topLeft(), tutto.bottomRight());
    fondo.setColorAt(0, colore.lighter(170));
    fondo.setColorAt(1, colore.lighter(120));
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(tutto.adjusted(1, 1, -1, -1), 12, 12);
    // The sheet with a folded corner and a few lines of text.
    const QRectF foglio = tutto.adjusted(dim.width() * 0.18, dim.height() * 0.12, -dim.width() * 0.18, -dim.height() * 0.12);
    const qreal piega = foglio.width() * 0.22;
    QPainterPath sagoma;
    sagoma.moveTo(foglio.topLeft());
    sagoma.lineTo(foglio.right() - piega, foglio.top());
    sagoma.lineTo(foglio.right(), foglio.top() + piega);
    sagoma.lineTo(foglio.bottomRight());
    sagoma.lineTo(foglio.bottomLeft());
    sagoma.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(colore.darker(140), 2));
    p.drawPath(sagoma);
    // The outline only cuts the corner off; these two lines draw the inner edges that make it look
    // folded.
    p.drawLine(QPointF(foglio.right() - piega, foglio.top()), QPointF(foglio.right() - piega, foglio.top() + piega));
    p.drawLine(QPointF(foglio.right() - piega, foglio.top() + piega), QPointF(foglio.right(), foglio.top() + piega));
    p.setPen(QPen(QColor(190, 190, 190), 2));
    for (int i = 0; i < 4; ++i) {
        // Text lines start 10 pixels below the fold and are 8% of the sheet's height apart; every
        // second one ends 14 pixels short, like a ragged margin.
        const qreal y = foglio.top() + piega + 10 + i * foglio.height() * 0.08;
        p.drawLine(QPointF(foglio.left() + 10, y), QPointF(foglio.right() - 10 - (i % 2) * 14, y));
    }
    // The sign.
    const qreal r = std::min(foglio.width(), foglio.height()) * 0.28;
    // Centres the disc across the sheet and leaves a tenth of the sheet's height free below it.
    const QPointF c(foglio.center().x(), foglio.bottom() - r - foglio.height() * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawEllipse(c, r, r);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setPixelSize(int(r * 1.4));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, segno);
    return pm;
}

// Buttons inside a dialog are auto-default in Qt, which lets Enter press the one that has the
// focus. That is switched off here; a window that wants a default button must set it itself.
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void ImpostaIconaDocumenti(plat::Form& f) { f.setIconFile(plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO")); }

// At most one button of a window should be created with predefinito true, as it is the one Enter
// presses. The others also lose auto-default, so they do not take that role over when they get the
// focus.
QPushButton* PulsanteDialogo(QWidget* parent, const QString& testo, const char* nome, bool predefinito)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setDefault(predefinito);
    if (!predefinito) b->setAutoDefault(false);
    return b;
}

// Creates the pair, right-aligned and with the confirm button as default, and hands both back
// through the references. No click is connected and no modal result set here: that is left to the
// caller. contenitore must not be null.
void PulsantiConfermaAnnulla(QWidget* parent, QLayout* contenitore, QPushButton*& conferma, const QString& testoConferma,
                             const char* nomeConferma, QPushButton*& annulla, const QString& testoAnnulla,
                             const char* nomeAnnulla)
{
    auto* b = new QHBoxLayout;
    conferma = PulsanteDialogo(parent, testoConferma, nomeConferma, true);
    annulla = PulsanteDialogo(parent, testoAnnulla, nomeAnnulla, false);
    b->addStretch(1);
    b->addWidget(conferma);
    b->addWidget(annulla);
    // A box layout takes a nested layout through addLayout; for the other kinds only the general
    // addItem is available on the base class.
    if (auto* box = qobject_cast<QBoxLayout*>(contenitore)) box->addLayout(b);
    else contenitore->addItem(b);
}

// ---------------------------------------------------------------- message box

TMsgDlgSireloForm::TMsgDlgSireloForm(QWidget* owner) : TFinestraDialogo(owner)
{
    setObjectName(QStringLiteral("MsgDlgSireloForm"));
    auto* v = new QVBoxLayout(this);
    // The window follows the size its contents ask for, so it grows with a long message, and the
    // user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* h = new QHBoxLayout;
    Image1 = new TImmagine(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(150, 201);
    Image1->setPixmap(figuraPropria(QSize(150, 201), QColor(40, 110, 180), QStringLiteral("!")));
    h->addWidget(Image1, 0, Qt::AlignTop);
    LabelMessaggio = new QLabel(this);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    LabelMessaggio->setWordWrap(true);
    LabelMessaggio->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Text wraps between these two widths, and the minimum height equals the picture's, so a short
    // message is centred beside it.
    LabelMessaggio->setMinimumWidth(300);
    LabelMessaggio->setMaximumWidth(480);
    LabelMessaggio->setMinimumHeight(201);
    h->addWidget(LabelMessaggio, 1);
    v->addLayout(h);
    auto* b = new QHBoxLayout;
    ButtonSi = pulsante(QStringLiteral("Sì"), QStringLiteral("ButtonSi"), this);
    ButtonChiudi = pulsante(QStringLiteral("Chiudi"), QStringLiteral("ButtonChiudi"), this);
    ButtonNo = pulsante(QStringLiteral("No"), QStringLiteral("ButtonNo"), this);
    b->addStretch(1);
    for (QPushButton* p : {ButtonSi, ButtonChiudi, ButtonNo}) {
        // Out of the tab order, so that no key can answer the box.
        p->setFocusPolicy(Qt::ClickFocus);
        b->addWidget(p);
    }
    b->addStretch(1);
    v->addLayout(b);
    setButtonModalResult(ButtonSi, plat::mrYes);
    setButtonModalResult(ButtonNo, plat::mrNo);
    // "Chiudi" gives no answer of its own: it closes the window, while the other two buttons set
    // yes or no.
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because it shows and hides the three buttons created above. Until a caller picks
    // another kind, the box is a plain "Avviso".
    SettaTipo(0);
}

// Picks the title and the buttons together: 3 is a question with "Sì" and "No", everything else
// has only "Chiudi". A number outside 0 to 3, say 7, falls back to "Avviso".
void TMsgDlgSireloForm::SettaTipo(int tipo)
{
    static const char* const titoli[] = {"Avviso", "Errore", "Notifica", "Conferma"};
    setCaption(QString::fromLatin1(titoli[tipo >= 0 && tipo <= 3 ? tipo : 0]));
    const bool domanda = tipo == 3;
    ButtonSi->setVisible(domanda);
    ButtonNo->setVisible(domanda);
    ButtonChiudi->setVisible(!domanda);
}

// Shows the box and returns its modal result, which is mrYes or mrNo when a question (tipo 3) is
// answered with its buttons. Line ends are converted in two steps, pairs first: otherwise "a\r\nb"
// would become two line breaks instead of one.
int MostraMsgDlgSirelo(const QString& testo, int tipo, QWidget* owner)
{
    TMsgDlgSireloForm f(owner);
    // A carriage return starts a new line, as in every other box of the
    // module (a label shows a lone CR as a blank).
    f.LabelMessaggio->setText(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    f.SettaTipo(tipo);
    return f.showModal();
}

// ---------------------------------------------------------------- warning

TSegnalazSireloForm::TSegnalazSireloForm(QWidget* owner) : TSegnalazioneBase(owner, 153, 480) { costruisci(); }

// The password variant. costruisci has to run first, since it creates the field that is then shown
// and focused. Only the slot is stored; the context behind it is read when "Si" is pressed.
TSegnalazSireloForm::TSegnalazSireloForm(QWidget* owner, TTabXForm** contesto) : TSegnalazioneBase(owner, 153, 480)
{
    costruisci();
    ModoPassword = true;
    SlotContesto = contesto;
    LabelPassword->setVisible(true);
    EditPassword->setVisible(true);
    EditPassword->setFocus();
}

// Shared by both constructors. It leaves the password label and field hidden, so the plain variant
// needs nothing more and the other one only reveals them.
void TSegnalazSireloForm::costruisci()
{
    setObjectName(QStringLiteral("SegnalazSireloForm"));
    LabelAvviso->setFixedWidth(361);
    Image1->setPixmap(figuraPropria(QSize(300, 260), QColor(200, 120, 20), QStringLiteral("!")));

    auto* h = new QHBoxLayout(pannelloBasso());
    h->setContentsMargins(8, 2, 8, 2);
    auto* campo = new QVBoxLayout;
    campo->setSpacing(0);
    LabelPassword = new QLabel(QStringLiteral("Password"), pannelloBasso());
    LabelPassword->setObjectName(QStringLiteral("LabelPassword"));
    EditPassword = new QLineEdit(pannelloBasso());
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setFixedWidth(150);
    LabelPassword->setBuddy(EditPassword);
    campo->addWidget(LabelPassword);
    campo->addWidget(EditPassword);
    LabelPassword->setVisible(false);
    EditPassword->setVisible(false);
    ButtonSi = pulsante(QStringLiteral("&Si"), QStringLiteral("ButtonSi"), pannelloBasso());
    ButtonNo = pulsante(QStringLiteral("&No"), QStringLiteral("ButtonNo"), pannelloBasso());
    h->addLayout(campo);
    h->addStretch(1);
    h->addWidget(ButtonSi);
    h->addWidget(ButtonNo);
    connect(ButtonSi, &QPushButton::clicked, this, [this] { ButtonSiClick(); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });
}

void TSegnalazSireloForm::SettaAvviso(const QString& testo)
{
    LabelAvviso->setText(testo);
    // Paints the new text at once, without waiting for the event loop to get to it.
    LabelAvviso->repaint();
}

// The buttons then take the focus only from a mouse click, so Tab does not reach them.
void TSegnalazSireloForm::DisattivaTabStopPulsanti()
{
    ButtonSi->setFocusPolicy(Qt::ClickFocus);
    ButtonNo->setFocusPolicy(Qt::ClickFocus);
}

// In password mode "Si" counts only if VerificaPasswordUtente accepts the field; otherwise the
// method returns without a result and the window stays open for another try or for "No". In the
// plain variant it answers yes directly.
void TSegnalazSireloForm::ButtonSiClick()
{
    if (ModoPassword) {
        TTabXForm* ctx = SlotContesto ? *SlotContesto : nullptr;
        // Without a context nobody can be checked: the warning stays.
        if (!ctx || !VerificaPasswordUtente(ctx, EditPassword, this)) return;
    }
    setModalResult(plat::mrYes);
}

void TSegnalazSireloForm::ButtonNoClick() { setModalResult(plat::mrNo); }

// Asks a yes/no question and returns true only for mrYes, so every other way of ending the window
// counts as no. A non-null contesto selects the password variant even if the slot it points to is
// empty; "Si" is then refused and the question can only end without a yes.
bool DomandaLettore(const QString& testo, TTabXForm** contesto, QWidget* owner)
{
    // While scripted messages are active the question goes through messageDlg, where the script
    // can answer it, and no window is built.
    if (plat::ScriptedMessages::current())
        return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo, 0, owner) == plat::mrYes;
    // Both factories return a bare pointer; the unique_ptr releases the window on return, after
    // its result has been compared.
    std::unique_ptr<TSegnalazSireloForm> f(contesto ? TSegnalazSireloForm::CreateConPassword(owner, contesto)
                                                    : TSegnalazSireloForm::Create(owner));
    f->SettaAvviso(testo);
    f->DisattivaTabStopPulsanti();
    return f->showModal() == plat::mrYes;
}

// ---------------------------------------------------------------- picture notice

TSegnalazImmagineForm::TSegnalazImmagineForm(QWidget* owner, TTabXForm** contesto, int tipo) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("SegnalazImmagineForm"));
    // With CustomizeWindowHint only the listed parts of the frame are asked for. The close button
    // is not among them, which leaves "Ok" as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setCaption(QStringLiteral("Segnalazione"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    Image1 = new TImmagine(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(400, 600);
    v->addWidget(Image1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    v->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    setButtonModalResult(ButtonOk, plat::mrOk);

    TTabXForm* ctx = contesto ? *contesto : nullptr;
    // Without a context the program's own folder is used. Either path is joined directly to
    // "Grafica/", so it must end with a separator.
    const QString cartella = ctx ? ctx->CartellaProgramma : plat::programFolder();
    // Kinds 0 to 2 map to files numbered from 1: kind 1 loads "Segnalazione2.jpg". For another
    // kind no file name is set and the picture area stays empty.
    if (tipo >= 0 && tipo <= 2) {
        FileImmagine = cartella + QStringLiteral("Grafica/Segnalazione%1.jpg").arg(tipo + 1);
        QPixmap pm;
        // A picture that cannot be loaded leaves the area blank and the notice still opens;
        // FileImmagine keeps the path that was tried.
        if (pm.load(FileImmagine)) Image1->setPixmap(pm);
    }
}

// ---------------------------------------------------------------- notes

TNoteForm::TNoteForm(QWidget* owner, const QString& testo, const QString& caption, const QString& etichetta,
                     bool solaLettura)
    : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("NoteForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setCentredOnScreen(true);
    resize(800, 600);
    setCaption(caption);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    LabelDescrizione = new QLabel(etichetta, this);
    LabelDescrizione->setObjectName(QStringLiteral("LabelDescrizione"));
    v->addWidget(LabelDescrizione);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo works on its own copy of the text. Edits stay in MemoNote and are not written back
    // to testo, so a caller that wants them must read the memo after mrOk, while the form still
    // exists.
    MemoNote->setPlainText(testo);
    v->addWidget(MemoNote, 1);
    // Three columns: the editing buttons on the left, the read-only "Ok" in
    // the middle, an empty column as wide as the left one.
    auto* b = new QGridLayout;
    ButtonOk = pulsante(QStringLiteral("Ok"), QStringLiteral("ButtonOk"), this);
    ButtonCancel = pulsante(QStringLiteral("Cancel"), QStringLiteral("ButtonCancel"), this);
    ButtonOkCentro = pulsante(QStringLiteral("Ok"), QStringLiteral("ButtonOkCentro"), this);
    auto* sinistra = new QHBoxLayout;
    sinistra->addWidget(ButtonOk);
    sinistra->addWidget(ButtonCancel);
    sinistra->addStretch(1);
    b->addLayout(sinistra, 0, 0);
    b->addWidget(ButtonOkCentro, 0, 1);
    // Equal stretch on the two outer columns keeps the middle "Ok" centred, whatever its width.
    b->setColumnStretch(0, 1);
    b->setColumnStretch(2, 1);
    v->addLayout(b);
    setButtonModalResult(ButtonOk, plat::mrOk);
    // Both "Ok" buttons give the same result, so the caller need not know which mode was shown.
    // Only one of them is visible at a time.
    setButtonModalResult(ButtonOkCentro, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);

    ButtonOk->setVisible(!solaLettura);
    ButtonCancel->setVisible(!solaLettura);
    ButtonOkCentro->setVisible(solaLettura);
    MemoNote->setReadOnly(solaLettura);
    // A read-only memo would still accept the focus and show itself as a place to type, so the
    // focus is refused as well.
    MemoNote->setFocusPolicy(solaLettura ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = MemoNote->palette();
    // Read-only text gets the window's background colour, so it looks like part of the window and
    // not like an input field.
    p.setColor(QPalette::Base, solaLettura ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
    MemoNote->setPalette(p);
    // The focus goes to the one control that is of use in each mode: the centre button for
    // reading, the memo for editing.
    if (solaLettura) ButtonOkCentro->setFocus();
    else MemoNote->setFocus();
}

// ---------------------------------------------------------------- print confirmation

TConfStForm::TConfStForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ConfStForm"));
    // No close button is requested, so the question is meant to be answered with "Si" or "No".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Conferma"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    LabelConferma = new QLabel(QStringLiteral("Confermare la stampa?"), this);
    LabelConferma->setObjectName(QStringLiteral("LabelConferma"));
    QFont f = LabelConferma->font();
    f.setBold(true);
    LabelConferma->setFont(f);
    v->addWidget(LabelConferma, 0, Qt::AlignHCenter);
    auto* r = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("N° copie:"), this);
    SpinNCopie = new QSpinBox(this);
    SpinNCopie->setObjectName(QStringLiteral("SpinNCopie"));
    // The spin box itself keeps the number between 1 and 99, so zero copies cannot be entered; not
    // printing at all is what "No" is for.
    SpinNCopie->setRange(1, 99);
    SpinNCopie->setValue(1);
    etichetta->setBuddy(SpinNCopie);
    r->addStretch(1);
    r->addWidget(etichetta);
    r->addWidget(SpinNCopie);
    r->addStretch(1);
    v->addLayout(r);
    auto* b = new QHBoxLayout;
    ButtonSi = new QPushButton(QStringLiteral("&Si"), this);
    ButtonSi->setObjectName(QStringLiteral("ButtonSi"));
    ButtonSi->setDefault(true);
    ButtonNo = pulsante(QStringLiteral("No"), QStringLiteral("ButtonNo"), this);
    b->addWidget(ButtonSi);
    b->addWidget(ButtonNo);
    v->addLayout(b);
    // "Si" and "No" return mrOk and mrCancel here, not mrYes and mrNo as in the warning and the
    // message box. A caller has to compare with mrOk and then read the copies from SpinNCopie.
    setButtonModalResult(ButtonSi, plat::mrOk);
    setButtonModalResult(ButtonNo, plat::mrCancel);
    // The focus starts on the number of copies, the one value the user may want to change; "Si"
    // remains the default button.
    SpinNCopie->setFocus();
}

} // namespace warf
