#pragma once
// The scanner inventory window: each code scanned into EditBarcode is
// recognised, checked and recorded by the scanner; the labels show the last
// serial, location or carton and, in the positioning mode, the current
// location with how many serials in stock it holds and how many of them
// are counted. The warehouse choice of the positioning mode lives beside
// it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/entry/Apertura.h"
#include "inventory/repositioning/Scansionatore.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

// "Selezione magazzino": every warehouse as code (padded to 10) - name;
// the result is the chosen code.
class TPosCartMagForm : public plat::Dialog {
    Q_OBJECT
public:
    TPosCartMagForm(QWidget* owner, TDataModuleWarf* dm, int corrente);

    QComboBox* ComboMagazzino;
    QPushButton *ButtonOk, *ButtonCancel;

    void ButtonOkClick();
    int Magazzino() const;
};

class TInventarioFashionForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TInventarioFashionForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TInventarioFashionForm() override;

    TDataModuleWarf* DM() const;

    QLabel *LabelTitolo, *LabelMagazzino, *LabelInventario, *LabelBarcode, *LabelModello, *LabelVariante, *LabelTaglia,
        *LabelDescrizione;
    QLineEdit* EditBarcode;
    QWidget* PanelPosizione;
    QLabel *LabelPosizione, *LabelTotColliPosiz, *LabelTotInvPosiz;
    QCheckBox *CheckNoAvvisoCambioPos, *CheckNoAvvisoAssenzaPos, *CheckSegnalaColliNonPresenti;
    QPushButton *ButtonAiuto, *ButtonCambiaMag, *ButtonChiudi;

    TStatoScansione Stato;
    TScansionatore* Scansionatore = nullptr;

    void Inizializzazione();
    // One scan of `testo` (Enter in EditBarcode).
    void Scansione(const QString& testo);
    void ButtonCambiaMagClick();
    void ButtonAiutoClick();
    // The help text of "?".
    static QString TestoAiuto();

private:
    void mostraMagazzino();
    void visualizza();
    void salvaCheck(QCheckBox* c, const char* chiave, bool& valore);
};

} // namespace warf
