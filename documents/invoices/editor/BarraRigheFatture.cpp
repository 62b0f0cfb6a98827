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
    // No padlock: a row is always deleted plainly. Emptying the rows and
    // the phrases come with their commands.
    for (QPushButton* b : {ButtonEliminaLock, ButtonEliminaUnLock, ButtonEliminaHelp, ButtonAzzera, ButtonFrasi,
                           ButtonProponiUbicazioni})
        b->hide();
    // The bar's buttons never take the focus from the row being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

void TFrameFattureTestoButton::Inizializza() { ButtonBarcodeVer->setEnabled(!Acquisto); }

void TFrameFattureTestoButton::AbilitaControlli(bool abilita)
{
    AbilitaComandiRighe({ButtonChiudi, ButtonProponiUbicazioni}, abilita);
    ButtonBarcodeVer->setEnabled(abilita && !Acquisto);
}

void TFrameFattureTestoButton::ControlliSolaLettura(bool abilita)
{
    ComandiRigheSolaLettura({ButtonProponiUbicazioni}, abilita);
    ButtonBarcodeVer->setEnabled(abilita && !Acquisto);
}

} // namespace warf
