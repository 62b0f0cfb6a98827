/*
 * Builds a modal dialog with a bold title over a read-only text; the constructor lays out the
 * widgets and ties each button to a modal result, while title and text stay empty until the caller
 * fills them.
 */
#include "accounting/ritenute/MemoDlgForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ritenute/ConfGiroRitAccForm.h"

namespace warf {

TMemoDlgForm::TMemoDlgForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("MemoDlgForm"));
    setCaption(QStringLiteral("Comunicazione"));
    setCentredOnScreen(true);
    ImpostaIconaRitenute(*this);
    resize(560, 360);
    auto* v = new QVBoxLayout(this);
    LabelTitolo = new QLabel(this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    QFont f = LabelTitolo->font();
    f.setBold(true);
    LabelTitolo->setFont(f);
    LabelTitolo->setWordWrap(true);
    v->addWidget(LabelTitolo);
    MemoTesto = new QPlainTextEdit(this);
    MemoTesto->setObjectName(QStringLiteral("MemoTesto"));
    MemoTesto->setReadOnly(true);
    MemoTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The stretch of 1 gives the memo the height that title and buttons leave over.
    v->addWidget(MemoTesto, 1);
    auto* b = new QHBoxLayout;
    ButtonSi = new QPushButton(QStringLiteral("&Si"), this);
    ButtonSi->setObjectName(QStringLiteral("ButtonSi"));
    // Wired like the others but hidden, so a caller with a question only has to show this button
    // and No.
    ButtonSi->setVisible(false);
    ButtonNo = new QPushButton(QStringLiteral("&No"), this);
    ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
    ButtonNo->setVisible(false);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonChiudi->setDefault(true);
    b->addStretch(1);
    b->addWidget(ButtonSi);
    b->addWidget(ButtonNo);
    b->addWidget(ButtonChiudi);
    b->addStretch(1);
    v->addLayout(b);
    setButtonModalResult(ButtonSi, plat::mrYes);
    setButtonModalResult(ButtonNo, plat::mrNo);
    // Chiudi answers mrCancel, not mrNo, so a caller that asks can tell a dismissed dialog from a
    // refusal.
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
}

} // namespace warf
