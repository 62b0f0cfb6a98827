/*
 * Builds the modal print chooser: each button stores its number in Scelta and closes the dialog,
 * and the caller then reads Scelta and the state of CheckEditaReport.
 */
#include "parties/veicoli/StCliVeicEticForm.h"

#include <QVBoxLayout>

namespace warf {

TStCliVeicEticForm::TStCliVeicEticForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("StCliVeicEticForm"));
    setCaption(QStringLiteral("Stampa"));
    auto* v = new QVBoxLayout(this);
    ButtonScheda = new QPushButton(QStringLiteral("Stampa scheda"), this);
    ButtonEtichetta = new QPushButton(QStringLiteral("Stampa etichetta"), this);
    ButtonSchedaEtichetta = new QPushButton(QStringLiteral("Stampa scheda etichetta"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi senza stampa"), this);
    CheckEditaReport = new QCheckBox(QStringLiteral("Edita report"), this);
    const std::pair<QPushButton*, int> scelte[] = {
        {ButtonScheda, 1}, {ButtonEtichetta, 2}, {ButtonSchedaEtichetta, 3}, {ButtonChiudi, 0}};
    for (const auto& [b, s] : scelte) {
        b->setMinimumWidth(200);
        // In a Qt dialog an auto-default button answers the Enter key; switching this off keeps
        // Enter from starting a print.
        b->setAutoDefault(false);
        v->addWidget(b);
        // The init capture copies the number, since a structured binding cannot be captured by
        // name before C++20.
        connect(b, &QPushButton::clicked, this, [this, s = s] {
            Scelta = s;
            setModalResult(s == 0 ? plat::mrCancel : plat::mrOk);
        });
    }
    v->addWidget(CheckEditaReport);
}

} // namespace warf
