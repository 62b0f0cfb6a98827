#include "documents/invoices/editor/BarraRigheFatture.h"

namespace warf {

TFrameFattureTestoButton::TFrameFattureTestoButton(QWidget* parent)
    : TBarraRighe(QStringLiteral("FrameFattureTestoButton"),
                  {Comando::Memorizza, Comando::Nuovo, Comando::Inserisci, Comando::Elimina, Comando::Annulla,
                   Comando::Azzera, Comando::Frasi, Comando::Chiudi},
                  QString(), parent)
{
    ButtonProponiUbicazioni = Pulsante(Riga2, "ButtonProponiUbicazioni", QStringLiteral("Proponi &Ubicazioni"));
    ButtonBarcodeVer = Pulsante(Riga2, "ButtonBarcodeVer", QStringLiteral("BARCODE VER."));
    ButtonDuplica = Pulsante(Riga2, "ButtonDuplica", QStringLiteral("&Duplica / Splitta"));
    // No padlock: a row is always deleted plainly.
    for (QPushButton* b : {ButtonEliminaLock, ButtonEliminaUnLock, ButtonEliminaHelp, ButtonProponiUbicazioni})
        b->hide();
    // The bar's buttons never take the focus from the row being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

void TFrameFattureTestoButton::Inizializza()
{
    ButtonBarcodeVer->setEnabled(!Acquisto);
    // Without locations a row is only duplicated; the proposal is offered
    // with them.
    const bool ubicazioni = Parametro(QStringLiteral("GestioneUbicazioni")) == QLatin1String("1");
    ButtonDuplica->setText(ubicazioni ? QStringLiteral("&Duplica / Splitta") : QStringLiteral("&Duplica"));
    ButtonProponiUbicazioni->setVisible(ubicazioni);
}

void TFrameFattureTestoButton::AbilitaControlli(bool abilita)
{
    AbilitaComandiRighe({ButtonChiudi, ButtonProponiUbicazioni, ButtonDuplica}, abilita);
    ButtonBarcodeVer->setEnabled(abilita && !Acquisto);
}

void TFrameFattureTestoButton::ControlliSolaLettura(bool abilita)
{
    // The location proposal, the verification and the duplication keep
    // what AbilitaControlli gave them.
    ComandiRigheSolaLettura({}, abilita);
}

} // namespace warf
