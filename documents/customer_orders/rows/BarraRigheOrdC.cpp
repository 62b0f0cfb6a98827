/*
 * Builds the second line of the row command bar and decides which of its buttons can be used. The
 * constructor creates the buttons, Inizializza shows or hides the two barcode-file buttons by a
 * parameter, and the two enabling methods pass their own lists of buttons to helpers of the base
 * bar. ControlliSolaLettura reads RigheConSeriali, so a caller has to set that flag after
 * Inizializza, which clears it, and before the read-only switch.
 */
#include "documents/customer_orders/rows/BarraRigheOrdC.h"

namespace warf {

TFrameOrdCTestoButton::TFrameOrdCTestoButton(QWidget* parent)
    : TBarraRighe(QStringLiteral("FrameOrdCTestoButton"),
                  {Comando::Memorizza, Comando::Nuovo, Comando::Inserisci, Comando::Elimina, Comando::Annulla,
                   Comando::Azzera, Comando::Frasi, Comando::Chiudi},
                  TestoAiutoLucchetto(), parent)
{
    ButtonWizCli = Pulsante(Riga2, "ButtonWizCli", QStringLiteral("Wiz. Cli."));
    ButtonBarcode = Pulsante(Riga2, "ButtonBarcode", QStringLiteral("BARCODE"));
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    Aggiungi(Riga2, EditBarcode);
    ButtonBarcodeFile = Pulsante(Riga2, "ButtonBarcodeFile", QStringLiteral("File"));
    ButtonBarcodeFileHelp = Pulsante(Riga2, "ButtonBarcodeFileHelp", QStringLiteral("?"));
    ButtonProponiUbicazioni = Pulsante(Riga2, "ButtonProponiUbicazioni", QStringLiteral("Proponi &Ubicazioni"));
    ButtonDuplica = Pulsante(Riga2, "ButtonDuplica", QStringLiteral("&Duplica"));
    ButtonBarcodeVer = Pulsante(Riga2, "ButtonBarcodeVer", QStringLiteral("BARCODE VER."));
    ButtonAssociaBarcode = Pulsante(Riga2, "ButtonAssociaBarcode", QStringLiteral("ASSOCIA BARCODE"));
    // Both stay hidden until Inizializza has read the parameter that decides on them.
    ButtonBarcodeFile->hide();
    ButtonBarcodeFileHelp->hide();
    // The bar's buttons never take the focus from the row being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

void TFrameOrdCTestoButton::Inizializza()
{
    // The value is trimmed but compared with its case: "KELV2012 " shows the buttons, "kelv2012"
    // leaves them hidden.
    const bool file = Parametro(QStringLiteral("ModelloPersonalizzazioni")).trimmed() == QLatin1String("KELV2012");
    ButtonBarcodeFile->setVisible(file);
    ButtonBarcodeFileHelp->setVisible(file);
    RigheConSeriali = false;
}

void TFrameOrdCTestoButton::AbilitaControlli(bool abilita)
{
    AbilitaComandiRighe({ButtonChiudi, ButtonProponiUbicazioni, ButtonDuplica}, abilita);
}

// The serial exception has to come after the base helper, which may just have switched
// ButtonElimina off: the later setEnabled wins. With abilita true the flag changes nothing here.
void TFrameOrdCTestoButton::ControlliSolaLettura(bool abilita)
{
    // Duplicating and assigning serials write rows: off on rows opened for reading.
    ComandiRigheSolaLettura({ButtonWizCli, ButtonProponiUbicazioni, ButtonEliminaLock, ButtonEliminaUnLock, ButtonDuplica,
                             ButtonAssociaBarcode},
                            abilita);
    // Serial rows can still be emptied one by one.
    if (RigheConSeriali && !abilita) ButtonElimina->setEnabled(true);
}

QString TFrameOrdCTestoButton::TestoAiutoLucchetto()
{
    return ComponiAiutoLucchetto({
        QStringLiteral("- Il documento è stato ottenuto dal web (ha dei riferimenti ordine web)"),
        QStringLiteral("- Il documento è stato sottoposto a elaborazioni di aggregazione quali composizione ordini "
                       "fornitori o composizione altri ordini aggregati."),
    });
}

} // namespace warf
