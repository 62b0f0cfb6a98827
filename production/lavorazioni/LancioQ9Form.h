#pragma once
// The launch window of a customer order: opening it launches the order's
// kits (or checks a launch made before), lists the launch, prints it on
// sheets or labels, hands its cancellation to the processing library and
// offers the library's re-commitment of the finished products.
#include <QString>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace warf {

class TTabXForm;

class TLancioQ9Form : public TFinestraDialogo {
    Q_OBJECT
public:
    // Launches or checks at once (messages shown); see Inizializzazione.
    TLancioQ9Form(QWidget* owner, TTabXForm* ctx, const QString& idOrdine);

    QTableWidget* DBGrid1;
    QPushButton *ButtonHelp, *ButtonImpegnaMagazzino, *ButtonImpegnaProdottiFiniti;
    QPushButton *ButtonStampa, *ButtonAnnullaLancio, *ButtonChiudi, *ButtonStampaFabbisognoTotale;
    QRadioButton *RadioLaser, *RadioTermica;
    QCheckBox* CheckAggiungiFoto;
    QWidget* PanelStampante;
    QLabel* LabelStampante;
    QComboBox* ComboStampante;

    // The grid's columns in order; ID and DIST hidden.
    enum Colonna { Articolo, Estensione, Quantita, DescrArticolo, Lavorazione, DescrLavoro, Note, CdC, DescrCdC, Id, Dist };

    void Inizializzazione();
    // Reloads the launch rows of the order, by LANCI.ID.
    void CaricaLancio();
    // The empty item, then "name,driver,port" of each installed printer.
    void CaricaStampanti();

    void ButtonAnnullaLancioClick();
    void ButtonImpegnaProdottiFinitiClick();
    void ButtonImpegnaMagazzinoClick();
    void ButtonHelpClick();
    void ButtonStampaClick();
    void ButtonStampaFabbisognoTotaleClick();
    void RadioOpzStLavorazioniClick();

    // The text of "?".
    static QString TestoAiuto();
    // The first row whose step has no component, -1 when none.
    int PrimaRigaSenzaComponenti() const;
    // Before a print: a launch to print, and, when a step has no
    // component, that row current and the user's go-ahead.
    bool ConfermaStampa();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm* ctx_;
    QString idOrdine_;
    bool scrittura_ = true;
};

} // namespace warf
