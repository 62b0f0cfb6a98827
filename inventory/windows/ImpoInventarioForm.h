#pragma once
// The inventory settings: the frame that edits the company keys every count
// of stock relies on (current inventory, adjustment name, causals,
// customer and supplier, average price, code cleaning and recognition,
// terminal warehouse, mode, last-inventory and last-sale options), and the
// window that shows it with "Ok" and "Cancel". The present-quantity zeroing
// embeds the same frame.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

// The universal search of the stock causals, placed on the code in `edit`:
// the chosen code replaces it and the focus returns to it.
void CercaCausaleRettifica(TDataModuleWarf* dm, TTabXForm* ctx, QLineEdit* edit);

// The inventory modes of RadioModalitaInventario, by item index.
enum class ModalitaInventario { Standard = 0, Fashion = 1, FashionConPosizionamento = 2 };

class TFrameImpoInventarioPar : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameImpoInventarioPar(QWidget* parent = nullptr);

    // Set by the owner before Inizializza; owned by the owner.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleBase** SlotModulo = nullptr;
    TTabXForm* Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }
    TDataModuleWarf* DM() const;

    QPushButton *ButtonNomeInv, *ButtonNomeRettInv, *ButtonCauRettDec, *ButtonCauRettInc, *ButtonCliRettDec,
        *ButtonForRettInc, *ButtonNrMagazzino;
    QLineEdit *EditNomeInv, *EditNomeRettInv, *EditCauRettDec, *EditDescrCauRettDec, *EditCauRettInc,
        *EditDescrCauRettInc, *EditCliRettDec, *MemoCliRettDec, *EditForRettInc, *MemoForRettInc;
    QCheckBox *CheckPrezzoMedioInMovInventario, *CheckCercaInventarioCodice2, *CheckCercaInventarioCodice3,
        *CheckInventarioElStringaFinale, *CheckInventarioElStringaIniziale;
    QLineEdit* EditInventarioStringaIniziale;
    QGroupBox* GroupUltimoInventario;
    QCheckBox* CheckUltimoInvAnaMag_Abilita;
    QRadioButton *RadioUltimoInvAnaMag_Tipo0, *RadioUltimoInvAnaMag_Tipo1;
    TEditData* EditUltimoInvAnaMag_DataIni;
    QCheckBox *CheckUltimoInvAnaMag_IncludiDocRettSca, *CheckUltimoInvAnaMag_IncludiDocRettCar;
    QComboBox* ComboNrMagazzino;
    QGroupBox* RadioModalitaInventario;
    QButtonGroup* GruppoModalita;
    QGroupBox* GroupUltimaVendita;
    QCheckBox *CheckUltimaVendita_AbilitaAnaMag, *CheckUltimaVendita_AbilitaTerm;
    QLineEdit *EditUltimaVendita_Causali, *EditUltimaVendita_MesiSoglia;
    QTimer TimerCauRettDec, TimerCauRettInc, TimerCliRettDec, TimerForRettInc;

    // Loads every control from its key and applies the mode rule.
    void Inizializza();
    // The validation before saving: false after its warning.
    bool CheckDati();
    // Writes every key from its control, each with its own statement.
    void SalvaParametri();

    int IndiceModalita() const;
    void ImpostaModalita(int indice);
    // Disables, outside the standard mode, the controls the other modes do
    // not use.
    void ApplicaModalita();
    void ApplicaTipoUltimoInventario();

    void ButtonCauRettDecClick();
    void ButtonCauRettIncClick();
    void ButtonCliRettDecClick();
    void ButtonForRettIncClick();
    // The description look-ups the timers run.
    void DecodificaCausale(QLineEdit* codice, QLineEdit* descrizione);
    void DecodificaCliente();
    void DecodificaFornitore();

private:
    void cercaCausale(QLineEdit* edit);
    QString decodifica(const QString& sql, const QString& codice);
    QList<QWidget*> soloStandard() const;
};

class TImpoInventarioForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TImpoInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TFrameImpoInventarioPar* FrameImpoInventarioPar1;
    QPushButton *ButtonOk, *ButtonCancel;

    void Inizializzazione();
    void ButtonOkClick();
    void ButtonCancelClick();
    // The settings are shown, not edited.
    void DisabilitaEditazione() override;

protected:
    bool keyPressed(QKeyEvent* e) override;
};

} // namespace warf
