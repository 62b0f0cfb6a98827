/*
 * Both prompts work alike: the constructor builds and fills the fields, Ok runs Controlla, and
 * accept closes the dialog only when that returns true. The caller reads Data, and Titolo where
 * there is one, after acceptance. The getters parse the field text afresh at each call, so nothing
 * is stored apart from the widgets.
 */
#include "production/lancio/ProduzDialoghi.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Unreadable text and an impossible date both give a null QDate, so isValid is the one test
// callers need.
QDate dataDi(const QLineEdit* e)
{
    QDate d;
    return plat::strToDate(e->text().trimmed(), d) && d.isValid() ? d : QDate();
}

// A caption that only moves the focus to its field.
QPushButton* etichetta(const QString& testo, QWidget* campo, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre);
    b->setFlat(true);
    // Keeps the caption out of the tab order and lets a click leave the focus to the field.
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, campo, [campo] { campo->setFocus(); });
    return b;
}

} // namespace

TNProduzForm::TNProduzForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("NProduzForm"));
    setCaption(QStringLiteral("Nuova produzione"));
    EditData = new TEditData(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setText(plat::dateToStr(QDate::currentDate()));
    EditTitolo = new QLineEdit(this);
    EditTitolo->setObjectName(QStringLiteral("EditTitolo"));
    EditTitolo->setMaxLength(50);
    ButtonData = etichetta(QStringLiteral("Data"), EditData, this);
    ButtonTitolo = etichetta(QStringLiteral("Titolo"), EditTitolo, this);
    auto* g = new QGridLayout;
    g->addWidget(ButtonData, 0, 0);
    g->addWidget(EditData, 0, 1);
    g->addWidget(ButtonTitolo, 1, 0);
    g->addWidget(EditTitolo, 1, 1);
    EditTitolo->setMinimumWidth(320);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    // Must come before the connection below, since this call supplies ButtonOk and ButtonCancel.
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (Controlla()) accept();
    });
}

bool TNProduzForm::Controlla()
{
    // Returns false itself, so each check below can warn, move the focus and leave in one
    // statement.
    const auto rifiuta = [](const QString& testo, QWidget* campo) {
        Avviso(testo);
        campo->setFocus();
        return false;
    };
    // Emptiness is tested first, because an empty field also yields an invalid date and would get
    // the wrong message.
    if (EditData->text().trimmed().isEmpty()) return rifiuta(QStringLiteral("Impostare una data"), EditData);
    if (!Data().isValid()) return rifiuta(QStringLiteral("Impostare una data valida"), EditData);
    // The title is trimmed, so one made of blanks is refused too.
    if (Titolo().isEmpty()) return rifiuta(QStringLiteral("Impostare un titolo"), EditTitolo);
    return true;
}

QDate TNProduzForm::Data() const { return dataDi(EditData); }

TProduzDataForm::TProduzDataForm(const QDate& data, QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ProduzDataForm"));
    setCaption(QStringLiteral("Modifica data"));
    setCentredOnScreen(true);
    EditData = new TEditData(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    // An invalid starting date shows an empty field, which Ok then refuses until it is filled.
    EditData->setText(data.isValid() ? plat::dateToStr(data) : QString());
    auto* g = new QGridLayout;
    g->addWidget(etichetta(QStringLiteral("Data"), EditData, this), 0, 0);
    g->addWidget(EditData, 0, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (Controlla()) accept();
    });
}

bool TProduzDataForm::Controlla()
{
    // The order decides the message, as an empty field is invalid as well; nullptr means nothing
    // to report.
    const char* errore = EditData->text().trimmed().isEmpty() ? "È necessario indicare la data"
                         : !Data().isValid()                  ? "Indicare una data valida"
                                                              : nullptr;
    if (!errore) return true;
    // The literals are plain char text with an accented letter, hence the explicit UTF-8
    // conversion.
    Avviso(QString::fromUtf8(errore));
    EditData->setFocus();
    return false;
}

QDate TProduzDataForm::Data() const { return dataDi(EditData); }

} // namespace warf
