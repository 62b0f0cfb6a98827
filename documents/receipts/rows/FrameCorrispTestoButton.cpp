/*
 * Builds the receipt's command bar by choosing commands for the shared TBarraRighe and adding the
 * barcode panel. The buttons peculiar to receipts are gathered in propri, and both enabling
 * methods start from that list, so a new one belongs there and in Comandi.
 */
#include "documents/receipts/rows/FrameCorrispTestoButton.h"

namespace warf {

TFrameCorrispTestoButton::TFrameCorrispTestoButton(QWidget* parent)
    : TBarraRighe(QStringLiteral("FrameCorrispTestoButton"),
                  {Comando::Nuovo, Comando::Inserisci, Comando::Memorizza, Comando::Annulla, Comando::Elimina,
                   Comando::Azzera, Comando::Frasi, Comando::Chiudi, Comando::Trasporto, Comando::Barcode},
                  TestoAiutoLucchetto(), parent)
{
    // The base bar has already created the buttons from the list above; here they only get their
    // own names.
    ButtonTrasporto = PulsanteComando(Comando::Trasporto);
    ButtonBarcode = PulsanteComando(Comando::Barcode);
    const TPannelloBarcode p = PannelloBarcodeImporti(Riga2);
    PanelBarcode = p.Pannello;
    ButtonBarcodeQuantita = p.Quantita;
    ButtonBarcodeSconto = p.Sconto;
    ButtonBarcodeImporto = p.Importo;
    EditBarcode = p.Edit;
}

QList<QWidget*> TFrameCorrispTestoButton::propri() const
{
    // EditBarcode is left out, as it is no button.
    return {ButtonTrasporto, ButtonBarcode, ButtonBarcodeQuantita, ButtonBarcodeSconto, ButtonBarcodeImporto};
}

QList<QPushButton*> TFrameCorrispTestoButton::Comandi() const
{
    return {ButtonNuovo,     ButtonInserisci, ButtonMemorizza,       ButtonAnnulla,       ButtonElimina,
            ButtonAzzera,    ButtonFrasi,     ButtonChiudi,          ButtonTrasporto,     ButtonBarcode,
            ButtonBarcodeQuantita, ButtonBarcodeSconto, ButtonBarcodeImporto};
}

void TFrameCorrispTestoButton::AbilitaControlli(bool abilita)
{
    // propri returns a fresh list, so appending ButtonChiudi changes this call alone.
    AbilitaComandiRighe(propri() << ButtonChiudi, abilita);
}

void TFrameCorrispTestoButton::ControlliSolaLettura(bool abilita) { ComandiRigheSolaLettura(propri(), abilita); }

// Static because the constructor calls it for the base class, before this object exists.
QString TFrameCorrispTestoButton::TestoAiutoLucchetto() { return ComponiAiutoLucchetto({}); }

} // namespace warf
