#include "articles/prices/InsCodMulForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

TInsCodMulForm::TInsCodMulForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("InsCodMulForm"));
    setCaption(QStringLiteral("Inserimento multiplo articoli"));
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO"));
    setCentredOnScreen(true);
    EditIDIniz = new QLineEdit(this);
    EditIDIniz->setObjectName(QStringLiteral("EditIDIniz"));
    EditIDFinale = new QLineEdit(this);
    EditIDFinale->setObjectName(QStringLiteral("EditIDFinale"));
    for (QLineEdit* e : {EditIDIniz, EditIDFinale}) e->setMaxLength(20);
    ButtonIDIniz = new QPushButton(QStringLiteral("ID iniziale"), this);
    ButtonIDFinale = new QPushButton(QStringLiteral("ID finale"), this);
    for (QPushButton* b : {ButtonIDIniz, ButtonIDFinale}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    RadioTipoArticolo = new TGruppoScelte(QStringLiteral("Tipo articolo"), {QStringLiteral("Componente"), QStringLiteral("Prod. finito")},
                                          {QStringLiteral("C"), QStringLiteral("F")}, this);
    RadioTipoArticolo->SetItemIndex(0);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* g = new QGridLayout;
    g->addWidget(ButtonIDIniz, 0, 0);
    g->addWidget(EditIDIniz, 0, 1);
    g->addWidget(ButtonIDFinale, 1, 0);
    g->addWidget(EditIDFinale, 1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(RadioTipoArticolo);
    l->addLayout(b);
    connect(ButtonIDIniz, &QPushButton::clicked, this, [this] { EditIDIniz->setFocus(); });
    connect(ButtonIDFinale, &QPushButton::clicked, this, [this] { EditIDFinale->setFocus(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (Controlla()) accept();
    });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

QString TInsCodMulForm::Tipo() const { return RadioTipoArticolo->ItemIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C"); }

bool TInsCodMulForm::Controlla()
{
    const std::pair<QLineEdit*, const char*> campi[] = {{EditIDIniz, "ID iniziale"}, {EditIDFinale, "ID finale"}};
    for (const auto& [e, nome] : campi) {
        bool ok = false;
        e->text().trimmed().toLongLong(&ok);
        if (!ok) {
            plat::messageDlg(QStringLiteral("Attenzione: il campo \"") + QString::fromUtf8(nome) +
                                 QStringLiteral("\" deve contenere un numero intero"),
                             plat::MsgType::Warning, plat::mbOK);
            e->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace warf
