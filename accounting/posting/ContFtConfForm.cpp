/*
 * Asks the user to confirm an invoice posting and hands back the answer through the modal result
 * and two getters. The constructor builds the controls first and then presets them from the
 * caller's context, under one pair of setting names for purchases and another for sales. The two
 * buttons and the Escape key end in the same pair of click methods. The getters read the live
 * widgets, so the caller has to ask them before it destroys the dialog.
 */
#include "accounting/posting/ContFtConfForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/ui/grid/RZynGrid.h"

namespace warf {

namespace {

// The stored default mode: 0, 1 or 2; anything else (not a number, out of
// range) reads 0.
int ModoDa(const QString& testo)
{
    // toInt leaves ok false on an empty or non-numeric text. So " 2 " gives 2, while "3", "-1" and
    // "x" give 0, and the radio group gets an index that exists.
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 2 ? n : 0;
}

} // namespace

TContFtConfForm::TContFtConfForm(QWidget* owner, TTabXForm** slotContesto, bool acquisto)
    : plat::Dialog(owner), slot_(slotContesto)
{
    setObjectName(QStringLiteral("ContFtConfForm"));
    // No close icons: the dialog ends by its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The cell is read through at once for the caption, the icon and the defaults, so it must
    // already hold a context when the dialog is built.
    TTabXForm* ctx = *slot_;
    setCaption(QStringLiteral("Conferma utente - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Effettuare la contabilizzazione?"), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    l->addWidget(Label1);
    RadioTipoContabilizzazione = new TRadioGroup(
        QStringLiteral(" Tipo contabilizzazione "),
        {QStringLiteral("Documenti ed Effetti"), QStringLiteral("Solo Documenti"), QStringLiteral("Solo Effetti")}, 1, this);
    l->addWidget(RadioTipoContabilizzazione);
    CheckEscludiControlloTotaleRate = new QCheckBox(QStringLiteral("Escludi controllo totale rate"), this);
    l->addWidget(CheckEscludiControlloTotaleRate);
    auto* b = new QHBoxLayout;
    ButtonSi = new QPushButton(QStringLiteral("Si"), this);
    ButtonSi->setDefault(true);
    ButtonNo = new QPushButton(QStringLiteral("No"), this);
    b->addStretch();
    b->addWidget(ButtonSi);
    b->addWidget(ButtonNo);
    l->addLayout(b);
    connect(ButtonSi, &QPushButton::clicked, this, [this] { ButtonSiClick(); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });

    const QString modo = acquisto ? QStringLiteral("ContFtCarTipoContabilizzazione") : QStringLiteral("ContFtTipoContabilizzazione");
    const QString escludi =
        acquisto ? QStringLiteral("ContFtCarEscludiControlloTotaleRate") : QStringLiteral("ContFtEscludiControlloTotaleRate");
    // The stored number is used directly as item index, so the order of the three captions above
    // fixes its meaning: 1 selects "Solo Documenti". Reordering them would change what saved
    // settings stand for.
    RadioTipoContabilizzazione->setItemIndex(ModoDa(ctx->ValoreTabX(modo, true)));
    // Just the exact text "1" ticks the box; an empty or different text leaves the instalment
    // check in force.
    CheckEscludiControlloTotaleRate->setChecked(ctx->ValoreTabX(escludi, true) == QLatin1String("1"));
}

void TContFtConfForm::ButtonSiClick() { setModalResult(plat::mrYes); }

void TContFtConfForm::ButtonNoClick() { setModalResult(plat::mrNo); }

int TContFtConfForm::TipoContabilizzazione() const { return RadioTipoContabilizzazione->itemIndex(); }

bool TContFtConfForm::EscludiControlloTotaleRate() const { return CheckEscludiControlloTotaleRate->isChecked(); }

void TContFtConfForm::keyPressEvent(QKeyEvent* e)
{
    // Escape answers No, as the No button would: the dialog has no cancel.
    if (e->key() == Qt::Key_Escape) {
        ButtonNoClick();
        return;
    }
    plat::Dialog::keyPressEvent(e);
}

} // namespace warf
