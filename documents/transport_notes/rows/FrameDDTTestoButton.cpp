/*
 * Builds the note's command bar and decides which of its buttons are shown and enabled. The
 * constructor creates the buttons and the barcode panel; Inizializza then adapts them to
 * ModoCarico and the company's settings. Afterwards AbilitaControlli follows the page and
 * ControlliSolaLettura follows the opening of the rows, both working on the list that comandi()
 * returns. The barcode check button is outside that list because it has a rule of its own.
 */
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"

#include "documents/core/lert/DMLert.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

TFrameDDTTestoButton::TFrameDDTTestoButton(QWidget* parent)
    : TBarraRighe(QStringLiteral("FrameDDTTestoButton"),
                  {Comando::Nuovo, Comando::Inserisci, Comando::Memorizza, Comando::Annulla, Comando::Elimina,
                   Comando::Azzera, Comando::Frasi, Comando::Chiudi},
                  TestoAiutoLucchetto(), parent)
{
    ButtonTrasporto = Pulsante(Riga1, "ButtonTrasporto", QStringLiteral("T&rasporto"));
    ButtonBarcode = Pulsante(Riga2, "ButtonBarcode", QStringLiteral("BARCODE"));
    ButtonBarcodeVer = Pulsante(Riga2, "ButtonBarcodeVer", QStringLiteral("BARCODE VER."));
    ButtonDuplica = Pulsante(Riga2, "ButtonDuplica", QStringLiteral("&Duplica"));
    ButtonSerialiVirt = Pulsante(Riga2, "ButtonSerialiVirt", QStringLiteral("SERIALI VIRT."));
    ButtonCod2Seriale = Pulsante(Riga2, "ButtonCod2Seriale", QStringLiteral("COD2 e SERIALE"));
    ButtonUbicazione = Pulsante(Riga2, "ButtonUbicazione", QStringLiteral("Ubicazione"));
    ButtonProponiUbicazioni = Pulsante(Riga2, "ButtonProponiUbicazioni", QStringLiteral("Proponi &Ubicazioni"));
    ButtonAcqLavorazioni = Pulsante(Riga2, "ButtonAcqLavorazioni", QStringLiteral("Ac&q. Lavorazioni"));

    PanelBarcode = new QFrame(this);
    PanelBarcode->setObjectName(QStringLiteral("PanelBarcode"));
    auto* barcode = new QHBoxLayout(PanelBarcode);
    barcode->setContentsMargins(0, 0, 0, 0);
    ButtonBarcodeCodiceFornArt =
        Pulsante(barcode, "ButtonBarcodeCodiceFornArt", QStringLiteral("Codice Forn. Art."), PanelBarcode);
    EditBarcodeCodiceFornArt = new QLineEdit(PanelBarcode);
    EditBarcodeCodiceFornArt->setObjectName(QStringLiteral("EditBarcodeCodiceFornArt"));
    barcode->addWidget(EditBarcodeCodiceFornArt);
    ButtonImpostaQta = Pulsante(barcode, "ButtonImpostaQta", QStringLiteral("Imposta Q. F9"), PanelBarcode);
    ButtonBarcodeFile = Pulsante(barcode, "ButtonBarcodeFile", QStringLiteral("File"), PanelBarcode);
    ButtonBarcodeFileHelp = Pulsante(barcode, "ButtonBarcodeFileHelp", QStringLiteral("?"), PanelBarcode);
    Aggiungi(Riga2, PanelBarcode);

    // Both start hidden. Inizializza shows the first when its setting is on; no method of this
    // class shows the panel.
    ButtonAcqLavorazioni->hide();
    PanelBarcode->hide();

    // The help opens a dialog, so it runs guarded; the button beside the supplier code field only
    // moves the focus.
    connect(ButtonBarcodeFileHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonBarcodeFileHelpClick(); }, this));
    connect(ButtonBarcodeCodiceFornArt, &QPushButton::clicked, this, [this] { EditBarcodeCodiceFornArt->setFocus(); });
}

void TFrameDDTTestoButton::Inizializza()
{
    if (Parametro(QStringLiteral("AbilitaAcqLavDDT")) == QLatin1String("1")) {
        // It takes the place of the location proposal in the bar.
        Riga2->removeWidget(ButtonAcqLavorazioni);
        // The position is looked up after the button has been taken out, since a removal shifts
        // whatever follows it. Inserting at i puts the button just before ButtonProponiUbicazioni,
        // which moves one place on. If that button is not in the row, the index is -1 and the new
        // one goes to the end.
        const int i = Riga2->indexOf(ButtonProponiUbicazioni);
        Riga2->insertWidget(i >= 0 ? i : Riga2->count(), ButtonAcqLavorazioni);
        ButtonAcqLavorazioni->show();
    }
    ButtonCod2Seriale->setVisible(ModoCarico);
    ButtonUbicazione->setVisible(ModoCarico);
    ButtonDuplica->setText(Parametro(QStringLiteral("GestioneUbicazioni")) == QLatin1String("1")
                               ? QStringLiteral("&Duplica / Splitta")
                               : QStringLiteral("&Duplica"));
}

QList<QWidget*> TFrameDDTTestoButton::comandi() const
{
    // A command added here follows both enabling steps at once. A button with a condition of its
    // own stays out and is set separately in each step.
    return {ButtonTrasporto, ButtonBarcode, ButtonProponiUbicazioni, ButtonDuplica, PanelBarcode};
}

void TFrameDDTTestoButton::AbilitaControlli(bool abilita)
{
    // ButtonChiudi is appended to a temporary list, so it follows the page here but is not among
    // the commands passed on by ControlliSolaLettura.
    AbilitaComandiRighe(comandi() << ButtonChiudi, abilita);
    ButtonBarcodeVer->setEnabled(abilita);
    ButtonSerialiVirt->setVisible(Parametro(QStringLiteral("AbilitaSerialiVirtuali")) == QLatin1String("1"));
    // isHidden tells whether the button itself was hidden, as Inizializza does outside ModoCarico.
    // isVisible would also be false while the window is not yet on screen, and the button would
    // then miss its state.
    if (!ButtonUbicazione->isHidden()) ButtonUbicazione->setEnabled(abilita);
}

void TFrameDDTTestoButton::ControlliSolaLettura(bool abilita, bool inclusaVerificaBarcode)
{
    ComandiRigheSolaLettura(comandi(), abilita);
    const bool vorna = ModuloDocumenti && ModuloDocumenti->ModelloPers().E(QStringLiteral("VORNA"));
    // On the "VORNA" model a call without the flag leaves the check button as it was. Without a
    // ModuloDocumenti the model counts as a different one, and the button follows.
    if (inclusaVerificaBarcode || !vorna) ButtonBarcodeVer->setEnabled(abilita);
}

QString TFrameDDTTestoButton::TestoAiutoLucchetto()
{
    return ComponiAiutoLucchetto({
        QStringLiteral("- Il documento è stato generato da un ordine"),
        QStringLiteral("- Il documento ha delle etichette cartone associate"),
        QStringLiteral("- Il documento ha dei seriali usciti associati."),
    });
}

QString TFrameDDTTestoButton::TestoAiutoFileBarcode()
{
    return QStringList{
        QStringLiteral("Il file da importare deve essere un csv con il tracciato che dipende dal parametro "
                       "\"Tipo acquisizione file massivo barcode seriali\" (Inizializzazioni)"),
        QString(),
        QStringLiteral("> Opzione 1 solo seriale art."),
        QStringLiteral("   Tracciato:"),
        QStringLiteral("   1 - Seriale articolo"),
        QString(),
        QStringLiteral("> Opzione 2 seriale art. + seriale box"),
        QStringLiteral("   Tracciato:"),
        QStringLiteral("   1 - Seriale articolo"),
        QStringLiteral("   2 - Seriale cartone"),
    }
        .join(QLatin1Char('\r'));
}

void TFrameDDTTestoButton::ButtonBarcodeFileHelpClick()
{
    plat::messageDlg(TestoAiutoFileBarcode(), plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
