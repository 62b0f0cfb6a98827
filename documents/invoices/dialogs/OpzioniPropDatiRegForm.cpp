/*
 * Lets the user choose how the registration date is proposed and whether registration data is
 * assigned on acquisition from the list. ModificaOpzioniPropDatiReg loads both settings from the
 * context into the dialog, shows it, and stores them again only after an OK.
 */
#include "documents/invoices/dialogs/OpzioniPropDatiRegForm.h"

#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {
// The keys of the two settings, shared by reading and writing. The first holds the index of the
// chosen date type, the second "1" or "0".
const QString kTipoData = QStringLiteral("PropostaDataRegistrazCarico");
const QString kDaLista = QStringLiteral("AssDatiRegCaricoDaLista");
} // namespace

TOpzioniPropDatiRegForm::TOpzioniPropDatiRegForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("OpzioniPropDatiRegForm"));
    setWindowTitle(QStringLiteral("Opzioni"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    auto* l = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("Tipo data registrazione"), this);
    gruppo->setObjectName(QStringLiteral("RadioGroupTipoDataReg"));
    auto* g = new QVBoxLayout(gruppo);
    // The position in this list is the number that gets stored, so a new entry belongs at the end;
    // reordering would change the meaning of saved settings. The list needs an entry for each
    // button in the array.
    const QString voci[] = {QStringLiteral("Data di oggi"), QStringLiteral("Data reception time"),
                            QStringLiteral("Data usata di recente")};
    for (size_t i = 0; i < RadioGroupTipoDataReg.size(); ++i) {
        RadioGroupTipoDataReg[i] = new QRadioButton(voci[i], gruppo);
        g->addWidget(RadioGroupTipoDataReg[i]);
    }
    l->addWidget(gruppo);
    CheckAssDatiRegCaricoDaLista = new QCheckBox(
        QString::fromUtf8("Assegna dati registrazione contestualmente all´acquisione fattura di carico da lista"), this);
    CheckAssDatiRegCaricoDaLista->setObjectName(QStringLiteral("CheckAssDatiRegCaricoDaLista"));
    l->addWidget(CheckAssDatiRegCaricoDaLista);
    Buttonok = new QPushButton(QStringLiteral("Ok"), this);
    Buttonok->setObjectName(QStringLiteral("Buttonok"));
    Buttonok->setDefault(true);
    l->addWidget(Buttonok, 0, Qt::AlignHCenter);
    connect(Buttonok, &QPushButton::clicked, this, [this] { accept(); });
    SettaTipoDataReg(0);
}

// Falls back to 0, the first entry, if no button is checked.
int TOpzioniPropDatiRegForm::TipoDataReg() const
{
    for (size_t i = 0; i < RadioGroupTipoDataReg.size(); ++i)
        if (RadioGroupTipoDataReg[i]->isChecked()) return int(i);
    return 0;
}

void TOpzioniPropDatiRegForm::SettaTipoDataReg(int indice)
{
    // An index outside the list, such as -1, selects the first entry instead of reaching past the
    // array.
    if (indice < 0 || indice >= int(RadioGroupTipoDataReg.size())) indice = 0;
    RadioGroupTipoDataReg[size_t(indice)]->setChecked(true);
}

// Returns true only when the settings were stored; a null context or a dialog closed without OK
// gives false and changes nothing.
bool ModificaOpzioniPropDatiReg(TTabXForm* contesto, QWidget* padre)
{
    if (!contesto) return false;
    TOpzioniPropDatiRegForm f(padre);
    const QString tipo = contesto->ValoreTabX(kTipoData, true).trimmed();
    // Only "1" and "2" are recognised after trimming: " 2 " selects the third entry, while an
    // empty text or "7" selects the first.
    f.SettaTipoDataReg(tipo == QLatin1String("1") ? 1 : tipo == QLatin1String("2") ? 2 : 0);
    f.CheckAssDatiRegCaricoDaLista->setChecked(contesto->ValoreTabX(kDaLista, true).trimmed() == QLatin1String("1"));
    if (f.showModal() != plat::mrOk) return false;
    contesto->SettaValoreTabX(kTipoData, QString::number(f.TipoDataReg()), true);
    contesto->SettaValoreTabX(kDaLista, f.CheckAssDatiRegCaricoDaLista->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                              true);
    return true;
}

} // namespace warf
