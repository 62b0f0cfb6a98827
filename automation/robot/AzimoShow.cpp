/*
 * Shows the progress of a chain while it runs: the window registers itself with the run object,
 * reads the run's current action at each refresh and paints the labels synchronously. It keeps a
 * plain pointer to the run, which the destructor still follows, so a run passed in must outlive
 * the window.
 */
#include "automation/robot/AzimoShow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

#include "automation/robot/AzimoClasses.h"

namespace warf {

namespace {

QLabel* etichetta(QWidget* padre, const char* nome, int alto, const QString& testo = QString())
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(8, alto, 484, 16);
    return l;
}

// Paints at once: the run does not return to the event loop meanwhile.
void ridisegna(QLabel* l)
{
    l->repaint();
    // User input stays queued until a later event loop takes it, so no click or key press is
    // handled from here in the middle of an action; timers and other events still are.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TAzimoShowForm::TAzimoShowForm(QWidget* owner, TAzimoElab* elab) : TFinestraDialogo(owner), Elab(elab)
{
    setObjectName(QStringLiteral("AzimoShowForm"));
    setCaption(QStringLiteral("Comunicazione"));
    setFixedSize(500, 150);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    esterno->addWidget(Panel1);
    Label1 = etichetta(Panel1, "Label1", 24, QStringLiteral("AZIMO"));
    LabelDescrizione = etichetta(Panel1, "LabelDescrizione", 48);
    LabelTipoAzione = etichetta(Panel1, "LabelTipoAzione", 64);
    LabelFase = etichetta(Panel1, "LabelFase", 96);
    // The labels must exist before the run learns of the window, because a refresh asked for from
    // then on writes to them.
    if (Elab) Elab->SettaForm(this);
    MostraAzione();
    MostraFase();
}

TAzimoShowForm::~TAzimoShowForm()
{
    // Detaches only while the run still points at this window, so a window attached later keeps
    // its place.
    if (Elab && Elab->FormAvanzamento == this) Elab->SettaForm(nullptr);
}

void TAzimoShowForm::MostraAzione()
{
    const TAzimoAzione* a = Elab ? Elab->AzioneCorrente : nullptr;
    const QString tipo = a ? NomeTipoAzione(a->TipoAzione()) : QString();
    LabelDescrizione->setText(a ? a->Descrizione() : QString());
    LabelTipoAzione->setText(tipo.isEmpty() ? QString() : QLatin1Char('(') + tipo + QLatin1Char(')'));
    ridisegna(LabelDescrizione);
    ridisegna(LabelTipoAzione);
}

void TAzimoShowForm::MostraFase()
{
    const TAzimoAzione* a = Elab ? Elab->AzioneCorrente : nullptr;
    LabelFase->setText(a ? a->Fase : QString());
    ridisegna(LabelFase);
}

} // namespace warf
