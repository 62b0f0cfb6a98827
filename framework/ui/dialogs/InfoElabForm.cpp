#include "framework/ui/dialogs/InfoElabForm.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/db/IdleEnd.h"
#include "platform/ui/Messages.h"

namespace warf {

TInfoElabForm::TInfoElabForm(QWidget* owner) : TFinestraDialogo(owner)
{
    setObjectName(QStringLiteral("InfoElabForm"));
    setCaption(QStringLiteral("Elaborazione in corso . . ."));
    resize(418, 150);

    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    PanelElab = new QFrame(this);
    PanelElab->setObjectName(QStringLiteral("PanelElab"));
    PanelElab->setFrameShape(QFrame::StyledPanel);
    esterno->addWidget(PanelElab);

    auto* v = new QVBoxLayout(PanelElab);
    v->setContentsMargins(12, 10, 12, 8);
    v->setSpacing(6);
    Label1 = new QLabel(PanelElab);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFixedWidth(393);
    Label2 = new QLabel(PanelElab);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFixedWidth(393);
    BarraProgresso = new QProgressBar(PanelElab);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setRange(0, 100);
    BarraProgresso->setValue(0);
    BarraProgresso->setTextVisible(false);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), PanelElab);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    ButtonAnnulla->setFlat(true);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(BarraProgresso);
    v->addStretch(1);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(ButtonAnnulla);
    v->addLayout(riga);

    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { ButtonAnnullaClick(); });
}

void TInfoElabForm::ButtonAnnullaClick()
{
    // Enter lets the work go on.
    if (plat::messageDlg(QStringLiteral("Annullare l'elaborazione?"), plat::MsgType::Warning, plat::mbYesNo, plat::mbNo, this)
        == plat::mrYes)
        Annullato = true;
}

void TInfoElabForm::MostraSoloTesto(const QString& testo)
{
    Label1->clear();
    Label2->setText(testo);
    Label2->setAlignment(Qt::AlignCenter);
    BarraProgresso->hide();
    ButtonAnnulla->hide();
    show();
    ElaboraEventi();
}

bool TInfoElabForm::DaMostrare(int ogniMs)
{
    if (ogniMs > 0 && ultimoAvanzamento_.isValid() && ultimoAvanzamento_.elapsed() < ogniMs) return false;
    ultimoAvanzamento_.start();
    return true;
}

void TInfoElabForm::Avanza(int percentuale, int ogniMs)
{
    if (!DaMostrare(percentuale < 100 ? ogniMs : 0)) return;
    BarraProgresso->setValue(qBound(BarraProgresso->minimum(), percentuale, BarraProgresso->maximum()));
    ElaboraEventi();
}

void TInfoElabForm::ElaboraEventi()
{
    // The work goes on after these events: its transactions stay.
    plat::IdleEndsPaused lavoro;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace warf
