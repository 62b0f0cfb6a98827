#include "framework/ui/dialogs/FrameDialog.h"

#include <QVBoxLayout>

namespace warf {

TFrameDialog::TFrameDialog(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameDialog"));
    setFixedSize(400, 100);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    LabelTesto = new QLabel(this);
    LabelTesto->setObjectName(QStringLiteral("LabelTesto"));
    LabelTesto->setAlignment(Qt::AlignCenter);
    LabelTesto->setWordWrap(true);
    LabelTesto->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = LabelTesto->font();
    f.setBold(true);
    LabelTesto->setFont(f);
    v->addWidget(LabelTesto, 1);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setRange(0, 100);
    BarraProgresso->setTextVisible(false);
    BarraProgresso->setVisible(false);
    v->addWidget(BarraProgresso);
}

void TFrameDialog::SettaTesto(const QString& testo)
{
    LabelTesto->setText(testo);
    LabelTesto->repaint();
}

void TFrameDialog::MostraBarra(bool mostra) { BarraProgresso->setVisible(mostra); }

TFrameDialog* CreaFrameDialog(QWidget* genitore, const QString& testo, bool mostraBarra)
{
    auto* f = new TFrameDialog(genitore);
    if (genitore) f->move(genitore->width() / 2 - f->width() / 2, genitore->height() / 2 - f->height() / 2);
    f->SettaTesto(testo);
    f->MostraBarra(mostraBarra);
    f->show();
    f->raise();
    return f;
}

} // namespace warf
