/*
 * Asks for a price, a quantity and one of two kinds of change, and leaves the use of the answers
 * to the caller. ButtonOkClick is the gate: it accepts the dialog only when both texts can be read
 * as numbers. Prezzo and Quantita parse the same texts again on request, through the same helper,
 * so no separate copy of the values is kept.
 */
#include "documents/invoices/dialogs/ModRigaFTCarForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Spaces around the number are ignored. The result says whether the text could be read.
bool numero(const QLineEdit* e, double& v) { return plat::strToFloat(e->text().trimmed(), v); }

} // namespace

TModRigaFTCarForm::TModRigaFTCarForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ModRigaFTCarForm"));
    setWindowTitle(QStringLiteral("Modifica riga"));
    auto* l = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    EditPrezzo = new QLineEdit(this);
    EditPrezzo->setObjectName(QStringLiteral("EditPrezzo"));
    EditQuantita = new QLineEdit(this);
    EditQuantita->setObjectName(QStringLiteral("EditQuantita"));
    ButtonPrezzo = EtichettaPulsante(QStringLiteral("Prezzo"), EditPrezzo, this);
    ButtonPrezzo->setObjectName(QStringLiteral("ButtonPrezzo"));
    ButtonQuantita = EtichettaPulsante(QString::fromUtf8("Quantità"), EditQuantita, this);
    ButtonQuantita->setObjectName(QStringLiteral("ButtonQuantita"));
    campi->addWidget(ButtonPrezzo, 0, 0);
    campi->addWidget(EditPrezzo, 0, 1);
    campi->addWidget(ButtonQuantita, 1, 0);
    campi->addWidget(EditQuantita, 1, 1);
    l->addLayout(campi);
    // The decimal comma whatever key the user types for it.
    PuntoInVirgola(EditPrezzo);
    PuntoInVirgola(EditQuantita);

    auto* gruppo = new QGroupBox(this);
    gruppo->setObjectName(QStringLiteral("RadioTipoModifica"));
    auto* g = new QHBoxLayout(gruppo);
    // The two radio buttons share the group box as parent, which is what makes Qt treat them as
    // alternatives.
    RadioTipoModifica[0] = new QRadioButton(QStringLiteral("Modifica light"), gruppo);
    RadioTipoModifica[1] = new QRadioButton(QStringLiteral("Modifica critica"), gruppo);
    for (QRadioButton* r : RadioTipoModifica) g->addWidget(r);
    // One choice is set from the start, so TipoModifica has a definite answer even if the user
    // never touches the group.
    RadioTipoModifica[0]->setChecked(true);
    ButtonHelp = new QPushButton(QStringLiteral("?"), gruppo);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setFixedWidth(28);
    g->addWidget(ButtonHelp);
    l->addWidget(gruppo);

    // This call supplies both button pointers, so the names and connections must come after it.
    l->addLayout(RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // The confirm button checks before it closes.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    setCentredOnScreen(true);
}

int TModRigaFTCarForm::TipoModifica() const { return RadioTipoModifica[1]->isChecked() ? 1 : 0; }

// The outcome of the parsing is not looked at, because after an OK the text has already passed the
// same test.
double TModRigaFTCarForm::Prezzo() const
{
    double v = 0;
    numero(EditPrezzo, v);
    return v;
}

double TModRigaFTCarForm::Quantita() const
{
    double v = 0;
    numero(EditQuantita, v);
    return v;
}

// The fields are checked in order and the first failure ends the method, so the user sees one
// message at a time with the focus on the field concerned.
void TModRigaFTCarForm::ButtonOkClick()
{
    auto rifiuta = [](QLineEdit* campo, const QString& testo) {
        Avviso(testo);
        campo->setFocus();
    };
    double v = 0;
    // A blank field is tested before the parsing so that it gets its own message. With "" the user
    // is asked for a price, with "abc" for a valid one.
    if (EditPrezzo->text().trimmed().isEmpty()) return rifiuta(EditPrezzo, QStringLiteral("Inserire un prezzo"));
    if (!numero(EditPrezzo, v)) return rifiuta(EditPrezzo, QStringLiteral("Inserire un prezzo valido"));
    if (EditQuantita->text().trimmed().isEmpty())
        return rifiuta(EditQuantita, QString::fromUtf8("Inserire una quantità"));
    // v only receives the parsed number and is then dropped; no range is checked.
    if (!numero(EditQuantita, v)) return rifiuta(EditQuantita, QString::fromUtf8("Inserire una quantità valida"));
    accept();
}

void TModRigaFTCarForm::ButtonHelpClick()
{
    // Explains the tags only. This dialog does not touch the row's notes; the caller learns the
    // kind from TipoModifica.
    Informazione(QStringLiteral("- Modifica light: nelle note della riga viene riportato il tag CAMBIO_PREZZO_LIGHT\r"
                                "- Modifica critica: nelle note della riga viene riportato il tag CAMBIO_PREZZO_CRITICO"));
}

} // namespace warf
