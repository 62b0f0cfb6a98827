#include "pricelists/window/ComponentiFinestra.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/hooks/DataModuleAzinel.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QGroupBox* GruppoRadio(QWidget* padre, const QString& titolo, const QStringList& voci, QButtonGroup*& gruppo,
                       const char* nome)
{
    auto* g = new QGroupBox(titolo, padre);
    g->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(g);
    gruppo = new QButtonGroup(g);
    for (int i = 0; i < voci.size(); ++i) {
        auto* r = new QRadioButton(voci[i], g);
        gruppo->addButton(r, i);
        v->addWidget(r);
    }
    gruppo->button(0)->setChecked(true);
    return g;
}

QPushButton* PulsanteFinestra(QWidget* padre, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(true);
    return b;
}

TAzinelDellaFinestra::~TAzinelDellaFinestra() { delete proprio_; }

void TAzinelDellaFinestra::Presta(TDataModuleWarf* dm)
{
    if (!dm || dm->ModuloAzinel) return;
    proprio_ = new TDataModuleAzinel(dm->SlotContesto);
    dm->ModuloAzinel = proprio_;
}

void TAzinelDellaFinestra::Riprendi(TDataModuleWarf* dm)
{
    if (dm && proprio_ && dm->ModuloAzinel == proprio_) dm->ModuloAzinel = nullptr;
    delete proprio_;
    proprio_ = nullptr;
}

} // namespace warf
