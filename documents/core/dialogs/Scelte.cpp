/*
 * Builds the choice dialogs on a shared base that lays out a group of radio buttons, a stretch and
 * the Ok/Cancel pair. The base wires Cancel to its modal result but leaves Ok without one, so the
 * derived constructors decide how Ok closes the dialog. Two of them give it a fixed mrOk, while
 * the duplicate/split dialog sends the click through a check of its quantity field. The caller
 * reads the choice as the index of the checked button.
 */
#include "documents/core/dialogs/Scelte.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "platform/ui/Messages.h"

namespace warf {

TSceltaBase::TSceltaBase(QWidget* owner, const QString& caption, const QString& titoloGruppo, const QStringList& scelte)
    : plat::Dialog(owner)
{
    setCaption(caption);
    auto* v = new QVBoxLayout(this);
    auto* box = new QGroupBox(titoloGruppo, this);
    auto* vb = new QVBoxLayout(box);
    gruppo_ = new QButtonGroup(this);
    for (int i = 0; i < scelte.size(); ++i) {
        auto* r = new QRadioButton(scelte[i], box);
        r->setObjectName(QStringLiteral("Scelta%1").arg(i));
        // The button id is the position in `scelte`, so reordering the texts of a derived dialog
        // changes what its callers get from ItemIndex().
        gruppo_->addButton(r, i);
        vb->addWidget(r);
    }
    v->addWidget(box);
    corpo_ = v;
    v->addStretch(1);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // Runs before a derived constructor has connected anything to the group, so this first choice
    // triggers no handler there.
    SetItemIndex(0);
}

void TSceltaBase::SetItemIndex(int i)
{
    // An index with no button, such as 3 in a group of three, leaves the current choice as it is.
    if (QAbstractButton* r = gruppo_->button(i)) r->setChecked(true);
}

TTipoNDDTForm::TTipoNDDTForm(QWidget* owner)
    : TSceltaBase(owner, QStringLiteral("Tipo DDT"), QString(),
                  {QStringLiteral("DDT Standard"), QStringLiteral("Lista di prelievo")})
{
    setObjectName(QStringLiteral("TipoNDDTForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCentredOnScreen(true);
    setButtonModalResult(ButtonOk, plat::mrOk);
}

TOrdinaRigheForm::TOrdinaRigheForm(QWidget* owner)
    : TSceltaBase(owner, QStringLiteral("Tipo ordinamento"), QStringLiteral(" Ordina righe "),
                  {QStringLiteral("Codice - Estensione"), QStringLiteral("Codice articolo 2")})
{
    setObjectName(QStringLiteral("OrdinaRigheForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the caption in the title bar.
    corpo()->addItem(new QSpacerItem(240, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ImpostaIconaDocumenti(*this);
    setButtonModalResult(ButtonOk, plat::mrOk);
}

TDDTDuplicaForm::TDDTDuplicaForm(QWidget* owner)
    : TSceltaBase(owner, QStringLiteral("Duplica/Splitta"), QString(),
                  {QStringLiteral("Duplica"), QStringLiteral("Splitta"),
                   QStringLiteral("Duplica/splitta tutto doc dopo barcode ver.")})
{
    setObjectName(QStringLiteral("DDTDuplicaForm"));
    auto* r = new QHBoxLayout;
    LabelQuantita = new QLabel(QStringLiteral("Quantità da splittare: "), this);
    LabelQuantita->setObjectName(QStringLiteral("LabelQuantita"));
    EditQuantita = new QLineEdit(this);
    EditQuantita->setObjectName(QStringLiteral("EditQuantita"));
    LabelQuantita->setBuddy(EditQuantita);
    r->addWidget(LabelQuantita);
    r->addWidget(EditQuantita, 1);
    // The cast holds because the base keeps a QVBoxLayout as its body. Position 1 lies between the
    // group box (0) and the stretch, so the quantity stays right under the choices.
    static_cast<QVBoxLayout*>(corpo())->insertLayout(1, r);
    // A change of choice fires twice, once for the button going off and once for the one coming
    // on; just the second is acted on.
    connect(gruppo_, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
        if (acceso) sceltaCambiata();
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Choice 0 was set before the connection above existed, so the quantity field is brought into
    // its disabled state by hand.
    sceltaCambiata();
}

void TDDTDuplicaForm::sceltaCambiata()
{
    const bool splitta = ItemIndex() == 1;
    EditQuantita->setReadOnly(!splitta);
    EditQuantita->setEnabled(splitta);
    LabelQuantita->setEnabled(splitta);
    // Comes after setEnabled, since a disabled field cannot take the focus.
    if (splitta) EditQuantita->setFocus();
}

void TDDTDuplicaForm::ButtonOkClick()
{
    // Choices 0 and 2 need no quantity. Returning without a modal result keeps the dialog open for
    // another try.
    if (ItemIndex() == 1 && EditQuantita->text().isEmpty()) {
        plat::messageDlg(QStringLiteral("Devi impostare una quantità da splittare"), plat::MsgType::Warning, plat::mbOK, 0,
                         this);
        EditQuantita->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
