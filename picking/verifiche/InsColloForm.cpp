/*
 * Asks for a carton's barcode and its type's barcode, and closes with OK once both are filled and
 * the type is found in TIPICARTONI. ButtonOkClick runs Verifica, which throws at the first failed
 * check; the handler shows the message and moves the focus to the field to correct. After
 * acceptance the caller reads the carton from its edit and the type from CodiceTipoCartone.
 */
#include "picking/verifiche/InsColloForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Query.h"

namespace warf {

TDDTBarcodeVerInsColloForm::TDDTBarcodeVerInsColloForm(QWidget* owner, TDataModuleLert* modulo)
    : plat::Dialog(owner), modulo_(modulo)
{
    setObjectName(QStringLiteral("DDTBarcodeVerInsColloForm"));
    // These flags leave a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Inserisci barcode"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    // The dialog follows its layout's size hint and cannot be resized by hand.
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* g = new QGridLayout;
    ButtonCartone = PulsanteDialogo(this, QStringLiteral("Cartone"), "ButtonCartone", false);
    ButtonTipoCartone = PulsanteDialogo(this, QStringLiteral("Tipo cartone"), "ButtonTipoCartone", false);
    EditCartone = new QLineEdit(this);
    EditCartone->setObjectName(QStringLiteral("EditCartone"));
    EditTipoCartone = new QLineEdit(this);
    EditTipoCartone->setObjectName(QStringLiteral("EditTipoCartone"));
    for (QLineEdit* e : {EditCartone, EditTipoCartone}) e->setMinimumWidth(220);
    // The two buttons act as captions: they stay out of the tab order, and a click just moves the
    // focus to the edit beside them.
    for (QPushButton* b : {ButtonCartone, ButtonTipoCartone}) b->setFocusPolicy(Qt::NoFocus);
    g->addWidget(ButtonCartone, 0, 0);
    g->addWidget(EditCartone, 0, 1);
    g->addWidget(ButtonTipoCartone, 1, 0);
    g->addWidget(EditTipoCartone, 1, 1);
    v->addLayout(g);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    connect(ButtonCartone, &QPushButton::clicked, EditCartone, qOverload<>(&QWidget::setFocus));
    connect(ButtonTipoCartone, &QPushButton::clicked, EditTipoCartone, qOverload<>(&QWidget::setFocus));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The type's edit is not filtered, so Enter there takes the dialog's normal path.
    EditCartone->installEventFilter(this);
    EditCartone->setFocus();
}

bool TDDTBarcodeVerInsColloForm::eventFilter(QObject* o, QEvent* e)
{
    // The Enter that ends the carton's scan leads to the type while it is
    // still empty, rather than pressing OK.
    if (o == EditCartone && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && BarcodeTipoCartone().isEmpty()) {
            EditTipoCartone->setFocus();
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

QString TDDTBarcodeVerInsColloForm::BarcodeCartone() const { return EditCartone->text().trimmed(); }

QString TDDTBarcodeVerInsColloForm::BarcodeTipoCartone() const { return EditTipoCartone->text().trimmed(); }

bool TDDTBarcodeVerInsColloForm::DecodificaTipoCartone()
{
    TTabXForm* ctx = modulo_->Contesto();
    // The lookup runs in a transaction of its own and only reads, so a rollback is enough to end
    // it.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Query q(&ctx->IBDatabase1, &tr);
    // If several types share a barcode the lowest code is taken: with codes 3 and 7 the result is
    // 3.
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 CODICE FROM TIPICARTONI WHERE BARCODE = :B ORDER BY CODICE"),
                      {{QStringLiteral("B"), BarcodeTipoCartone()}});
    q.open();
    const bool trovato = !q.isEmpty();
    if (trovato) CodiceTipoCartone = q.field(0)->asString().trimmed();
    q.close();
    tr.rollback();
    return trovato;
}

void TDDTBarcodeVerInsColloForm::Verifica()
{
    // Cleared first, so that a refused attempt cannot leave the code found by an earlier one.
    CodiceTipoCartone.clear();
    if (BarcodeCartone().isEmpty()) throw std::runtime_error("Specificare il barcode del cartone");
    if (BarcodeTipoCartone().isEmpty()) throw std::runtime_error("Specificare il barcode del tipo cartone");
    if (!DecodificaTipoCartone())
        throw std::runtime_error(QStringLiteral("Tipo cartone \"%1\" non codificato").arg(BarcodeTipoCartone()).toStdString());
}

void TDDTBarcodeVerInsColloForm::ButtonOkClick()
{
    try {
        Verifica();
    } catch (const std::exception& e) {
        // Just a missing carton barcode leads back to the first field; other failures, an unknown
        // type included, lead to the type's field. The message travels as UTF-8 both ways, which
        // keeps accented letters intact.
        Avviso(QString::fromUtf8(e.what()));
        (BarcodeCartone().isEmpty() ? EditCartone : EditTipoCartone)->setFocus();
        return;
    }
    accept();
}

} // namespace warf
