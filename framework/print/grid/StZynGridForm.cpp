/*
 * Builds the print options dialog in code and connects it to a print job it holds by reference.
 * Both the preview button and the popup entry go through one private method, which first copies
 * the state of the controls into the job and then runs it, so the job sees what is on screen at
 * that moment. The job reports library errors itself, while exceptions from writing the project or
 * reading the layout are turned into message boxes here. The job must therefore outlive the
 * dialog, and its table name must be set before the dialog is built.
 */
#include "framework/print/grid/StZynGridForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "framework/print/grid/StZynGrid.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Indexed by the position chosen in RadioDimensioneFont, so the order here must match the order of
// that group's entries: position 2, "Media (Arial 10)", gives 10.
constexpr int kDimensioniFont[] = {6, 8, 10, 12};

} // namespace

// The controls start from the defaults set here and not from the values already in the job. An
// option set on the job beforehand is overwritten by the first print.
TStZynGridForm::TStZynGridForm(TZynGridStampa& stampa, QWidget* owner) : plat::Dialog(owner), stampa_(stampa)
{
    setObjectName(QStringLiteral("StZynGridForm"));
    auto* v = new QVBoxLayout(this);

    GroupIntestazione = new QGroupBox(QStringLiteral("Intestazione"), this);
    auto* gi = new QGridLayout(GroupIntestazione);
    LabelRiga1 = new QLabel(QStringLiteral("Riga 1:"), GroupIntestazione);
    EditIntestazione1 = new QLineEdit(GroupIntestazione);
    EditIntestazione1->setObjectName(QStringLiteral("EditIntestazione1"));
    LabelRiga2 = new QLabel(QStringLiteral("Riga 2:"), GroupIntestazione);
    EditIntestazione2 = new QLineEdit(GroupIntestazione);
    EditIntestazione2->setObjectName(QStringLiteral("EditIntestazione2"));
    LabelRiga1->setBuddy(EditIntestazione1);
    LabelRiga2->setBuddy(EditIntestazione2);
    // The number after the entries is the count of columns the buttons are laid out in.
    // CopiaScelte relies on the order of the entries: position 1 must stay the centred one.
    RadioAllineaIntestazione = new TRadioGroup(QStringLiteral("Allineamento"),
                                               {QStringLiteral("A sinistra"), QStringLiteral("Centrale")}, 1,
                                               GroupIntestazione);
    RadioAllineaIntestazione->setObjectName(QStringLiteral("RadioAllineaIntestazione"));
    RadioAllineaIntestazione->setItemIndex(0);
    gi->addWidget(LabelRiga1, 0, 0);
    gi->addWidget(EditIntestazione1, 0, 1);
    gi->addWidget(LabelRiga2, 1, 0);
    gi->addWidget(EditIntestazione2, 1, 1);
    gi->addWidget(RadioAllineaIntestazione, 0, 2, 2, 1);
    EditIntestazione1->setMinimumWidth(320);
    v->addWidget(GroupIntestazione);

    GroupOpzioni = new QGroupBox(QStringLiteral("Opzioni stampa"), this);
    auto* go = new QVBoxLayout(GroupOpzioni);
    RadioOrientamentoPagina = new TRadioGroup(QStringLiteral("Orientamento pagina"),
                                              {QStringLiteral("Verticale"), QStringLiteral("Orizzontale")}, 2,
                                              GroupOpzioni);
    RadioOrientamentoPagina->setObjectName(QStringLiteral("RadioOrientamentoPagina"));
    RadioOrientamentoPagina->setItemIndex(0);
    CheckNumeraPagine = new QCheckBox(QStringLiteral("Esponi numerazione pagine"), GroupOpzioni);
    CheckNumeraPagine->setObjectName(QStringLiteral("CheckNumeraPagine"));
    CheckTroncaTesti = new QCheckBox(QStringLiteral("Tronca testi che eccedono i bordi in griglia"), GroupOpzioni);
    CheckTroncaTesti->setObjectName(QStringLiteral("CheckTroncaTesti"));
    CheckForzaUltimaColonna = new QCheckBox(QStringLiteral("Forza esposizione ultima colonna"), GroupOpzioni);
    CheckForzaUltimaColonna->setObjectName(QStringLiteral("CheckForzaUltimaColonna"));
    // The job's own default for this option is false. The dialog starts with it on, and its value
    // wins as soon as CopiaScelte runs.
    CheckForzaUltimaColonna->setChecked(true);
    LabelForzaUltimaColonna = new QLabel(
        QStringLiteral("(verrà utilizzato tutto lo spazio disponibile in stampa, troncando l'ultima colonna)"), GroupOpzioni);
    RadioDimensioneFont = new TRadioGroup(QStringLiteral("Dimensione font dati"),
                                          {QStringLiteral("Mini (Arial 6)"), QStringLiteral("Piccola (Arial 8)"),
                                           QStringLiteral("Media (Arial 10)"), QStringLiteral("Grande (Arial 12)")},
                                          1, GroupOpzioni);
    RadioDimensioneFont->setObjectName(QStringLiteral("RadioDimensioneFont"));
    // Position 2 is size 10 in kDimensioniFont, the same size CopiaScelte falls back to.
    RadioDimensioneFont->setItemIndex(2);
    go->addWidget(RadioOrientamentoPagina);
    go->addWidget(CheckNumeraPagine);
    go->addWidget(CheckTroncaTesti);
    go->addWidget(CheckForzaUltimaColonna);
    go->addWidget(LabelForzaUltimaColonna);
    go->addWidget(RadioDimensioneFont);
    v->addWidget(GroupOpzioni);

    auto* h = new QHBoxLayout;
    ButtonAnteprima = new QPushButton(QStringLiteral("Anteprima"), this);
    ButtonAnteprima->setObjectName(QStringLiteral("ButtonAnteprima"));
    ButtonAnteprima->setDefault(true);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    h->addStretch(1);
    h->addWidget(ButtonAnteprima);
    h->addWidget(ButtonChiudi);
    v->addLayout(h);

    // With the ActionsContextMenu policy Qt builds the right-click menu from the actions added to
    // the widget, so no menu object or handler for the request is needed.
    VoceEditazioneReport = new QAction(QStringLiteral("Apri editazione report (assistenza tecnica)"), this);
    addAction(VoceEditazioneReport);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(ButtonAnteprima, &QPushButton::clicked, this, [this] { ButtonAnteprimaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    connect(VoceEditazioneReport, &QAction::triggered, this, [this] { EditazioneReportClick(); });

    // Read once: a later change of the job's table name does not reach the caption.
    setCaption(QStringLiteral("Stampa ") + stampa_.NomeTabella);
    adjustSize();
}

// Overwrites each option the dialog offers and leaves the fields filled from the grid (codes,
// query, folders, database) untouched, so it can run before each print.
void TStZynGridForm::CopiaScelte()
{
    stampa_.Intestazione1 = EditIntestazione1->text();
    stampa_.Intestazione2 = EditIntestazione2->text();
    // A group with nothing selected counts as the first choice, here left and for the orientation
    // below portrait.
    stampa_.AllineamentoIntestazione = RadioAllineaIntestazione->itemIndex() == 1 ? 1 : 0;
    stampa_.Orientamento =
        RadioOrientamentoPagina->itemIndex() == 1 ? TZynGridStampa::Orizzontale : TZynGridStampa::Verticale;
    stampa_.NumeraPagine = CheckNumeraPagine->isChecked();
    stampa_.TroncaTesti = CheckTroncaTesti->isChecked();
    stampa_.ForzaUltimaColonna = CheckForzaUltimaColonna->isChecked();
    // The position is checked before it indexes the table, since a group without a selection would
    // give a position outside it; the size is then 10.
    const int i = RadioDimensioneFont->itemIndex();
    stampa_.DimensioneFont = i >= 0 && i < 4 ? kDimensioniFont[i] : 10;
}

void TStZynGridForm::ButtonAnteprimaClick() { esegui(false); }

void TStZynGridForm::EditazioneReportClick() { esegui(true); }

// Ends the modal loop without calling CopiaScelte, so choices changed after the last print never
// reach the job.
void TStZynGridForm::ButtonChiudiClick() { setModalResult(plat::mrCancel); }

// The result of Esegui is not needed here: when the library call fails, the job has already shown
// the error or, for a missing library, kept silent.
void TStZynGridForm::esegui(bool design)
{
    CopiaScelte();
    // Nothing may leave an event handler: a project that cannot be written
    // or a layout that cannot be read stops this print with its message.
    try {
        stampa_.Esegui(design);
    } catch (const ErroreProgettoStampa& e) {
        // This handler must come before the general one, which would also catch this type. It
        // takes the message as the stored QString and so avoids a conversion through what().
        plat::messageDlg(e.testo(), plat::MsgType::Error, plat::mbOK, 0, this);
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK, 0, this);
    }
}

// Sizes and centres the dialog the first time the program shows it. The size is computed again
// because the caller may have set another font after construction, as StampaGriglia does.
// Spontaneous events come from the window system, for example on restoring a minimised window, and
// must not move it; centrata_ keeps the place the user gave it on later shows.
void TStZynGridForm::showEvent(QShowEvent* e)
{
    if (!centrata_ && !e->spontaneous()) {
        centrata_ = true;
        adjustSize();
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            // For an available area of 1920 by 1040 at the origin the centre is (959, 519), so a
            // dialog of 600 by 500 goes to (659, 269).
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    plat::Dialog::showEvent(e);
}

void TStZynGridForm::keyPressEvent(QKeyEvent* e)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so both forms are accepted. Enter
    // together with Ctrl, Shift or Alt goes on to the base class.
    if ((e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus, else the default one.
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && b->window() == this) b->click();
        else ButtonAnteprimaClick();
        // The key is used up here; passing it on as well could let the base class act on the same
        // press a second time.
        return;
    }
    plat::Dialog::keyPressEvent(e);
}

} // namespace warf
