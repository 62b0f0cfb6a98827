/*
 * Builds the small fixed-size window that shows how far a print has come and lets the user ask it
 * to stop. The print sets the title and action texts, then moves the bar; each move also runs
 * pending events, which gives a click on the button its chance to be noticed.
 */
#include "framework/print/direct/StampaZynComunicazioneForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace warf {

TStampaZynComunicazioneForm::TStampaZynComunicazioneForm(QWidget* owner) : TFinestraDialogo(owner)
{
    setCaption(QStringLiteral("Comunicazione"));
    setFixedSize(400, 170);
    auto* v = new QVBoxLayout(this);
    LabelTitolo = new QLabel(this);
    LabelTitolo->setAlignment(Qt::AlignCenter);
    LabelTitolo->setWordWrap(true);
    QFont f = LabelTitolo->font();
    f.setBold(true);
    LabelTitolo->setFont(f);
    LabelAzione = new QLabel(this);
    LabelAzione->setAlignment(Qt::AlignCenter);
    LabelAzione->setWordWrap(true);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setRange(0, 100);
    BarraProgresso->setValue(0);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    v->addWidget(LabelTitolo);
    v->addWidget(LabelAzione);
    v->addWidget(BarraProgresso);
    v->addWidget(ButtonAnnulla, 0, Qt::AlignHCenter);
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { ButtonAnnullaClick(); });
}

void TStampaZynComunicazioneForm::TitoloComunicazione(const QString& testo) { LabelTitolo->setText(testo); }
void TStampaZynComunicazioneForm::AzioneComunicazione(const QString& testo) { LabelAzione->setText(testo); }

void TStampaZynComunicazioneForm::Avanzamento(int valore)
{
    // QProgressBar ignores a value outside its range, so 130 is brought down to 100 instead of
    // leaving the bar where it was.
    BarraProgresso->setValue(std::clamp(valore, 0, 100));
    // Slots run in here, so Annullato() can change during this call.
    QApplication::processEvents();
}

int TStampaZynComunicazioneForm::Avanzamento() const { return BarraProgresso->value(); }

} // namespace warf
