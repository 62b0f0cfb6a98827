#include "framework/ui/dialogs/ComunicazioneForm.h"

#include <QFrame>
#include <QVBoxLayout>

#include "platform/siblings/SiblingLibrary.h"

namespace warf {

TComunicazioneForm::TComunicazioneForm(QWidget* owner, const QString& messaggio, bool barraVisibile)
    : TFinestraDialogo(owner)
{
    setObjectName(QStringLiteral("ComunicazioneForm"));
    setCaption(QStringLiteral("Comunicazione"));
    resize(400, 200);

    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(8, 8, 8, 17);
    esterno->setSpacing(0);
    auto* pannello = new QFrame(this);
    esterno->addWidget(pannello);
    auto* interno = new QVBoxLayout(pannello);
    interno->setContentsMargins(0, 0, 0, 0);
    interno->setSpacing(0);

    LabelMessaggio = new QLabel(pannello);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    LabelMessaggio->setAlignment(Qt::AlignCenter);
    LabelMessaggio->setWordWrap(true);
    interno->addWidget(LabelMessaggio, 1);

    BarraProgresso = new QProgressBar(pannello);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setRange(0, 100);
    BarraProgresso->setTextVisible(false);
    BarraProgresso->setFixedHeight(17);
    interno->addWidget(BarraProgresso);

    LabelMessaggio->setText(messaggio);
    BarraProgresso->setValue(0);
    BarraProgresso->setVisible(barraVisibile);

    // A missing icon leaves the default one.
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO"));
}

void TComunicazioneForm::ImpostaMessaggio(const QString& testo)
{
    LabelMessaggio->setText(testo);
    if (LabelMessaggio->isVisible()) LabelMessaggio->repaint();
}

void TComunicazioneForm::ImpostaAvanzamento(quint8 valore)
{
    BarraProgresso->setValue(qMin<int>(valore, BarraProgresso->maximum()));
    if (BarraProgresso->isVisible()) BarraProgresso->repaint();
}

} // namespace warf
