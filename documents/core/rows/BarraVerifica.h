#pragma once
// The controls every picking check page shares: the scan bar ("Barcode"
// with its box, "Imposta &q.tà", "BSCARUBI", the order choice and the
// location-class choice, on "Tutto") and the bottom row (the totals
// "Totale articoli:", "Totale articoli sparati:", then "&Salva situazione",
// "&Visualizza", "Verifica &imballo" and "&Fine"), each laid out in a row of
// its own for the page to place.
class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace warf {

struct TBarraVerifica {
    QHBoxLayout* Riga;
    QPushButton* ButtonBarcode;
    QLineEdit* EditBarcode;
    QPushButton *ButtonImpostaQta, *ButtonBSCARUBI;
    QGroupBox *GroupOrdinamento, *GroupTipoUbicazione;
    QButtonGroup *RadioOrdinamento, *RadioTipoUbicazione;
};
TBarraVerifica CostruisciBarraVerifica(QWidget* padre);

struct TTotaliVerifica {
    QHBoxLayout* Riga;
    QLabel *LabelTotArticoli, *LabelTotArticoliSparati;
    QPushButton *ButtonSalvaSituazione, *ButtonVisualizza, *ButtonVerificaImballo, *ButtonFine;
};
TTotaliVerifica CostruisciTotaliVerifica(QWidget* padre);

} // namespace warf
