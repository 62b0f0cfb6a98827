#include "articles/dialogs/ArtImmagForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/data/ImmagineArticolo.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TArtImmagForm::TArtImmagForm(TDataModuleBase** slotModulo, const QString& nomeImmagine, QWidget* owner)
    : plat::Dialog(owner), slot_(slotModulo)
{
    setObjectName(QStringLiteral("ArtImmagForm"));
    setCaption(QStringLiteral("Anteprima immagini"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    const bool libero = dm->ImmaginiCollegateA == 9;
    NomeImmagine = libero ? nomeImmagine : TDataModuleWarf::EscapeNomeFile(nomeImmagine);

    PanelImmagine = new QWidget(this);
    PanelImmagine->setObjectName(QStringLiteral("PanelImmagine"));
    PanelImmagine->setFixedSize(484, 364);
    ImmagineArticolo = new QLabel(PanelImmagine);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    ImmagineArticolo->setGeometry(2, 2, 480, 360);
    ImmagineArticolo->setFrameShape(QFrame::NoFrame);
    PanelImmagine->setStyleSheet(QStringLiteral("#PanelImmagine { border: 1px inset gray; }"));
    LabelFile = new QLabel(this);
    LabelFile->setObjectName(QStringLiteral("LabelFile"));
    ButtonSelezImmagine = new QPushButton(QStringLiteral("&Seleziona immagine"), this);
    ButtonAssImmagine = new QPushButton(QStringLiteral("&Associa immagine"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonSelezImmagine);
    pulsanti->addWidget(ButtonAssImmagine);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonChiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelImmagine, 0, Qt::AlignHCenter);
    l->addWidget(LabelFile);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);   // the window cannot be resized
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { reject(); });

    const QString cartella = dm->Contesto()->GetV(QStringLiteral("PercorsoImmagini"));
    const QString file = cartella + NomeImmagine + (libero ? QString() : QStringLiteral(".jpg"));
    LabelFile->setText(file);
    CaricaImmagine(file);
}

void TArtImmagForm::CaricaImmagine(const QString& percorso)
{
    immagine::DisegnaImmagine(ImmagineArticolo, percorso);
}

} // namespace warf
