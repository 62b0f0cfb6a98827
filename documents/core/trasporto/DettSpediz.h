#pragma once
// The courier shipment record of a document (DATI_SPEDIZ): what the courier
// needs beyond the note itself, edited in "Dettagli spedizione"; the
// export fields are filled outside the module and only shown.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

// True when the two-letter code is one of the 27 member states (exact
// text, case included).
bool PaeseUnioneEuropea(const QString& codice);

// The DHL product proposed for a shipment to that country: "DSI" at home
// (empty or "IT"), "ECX" in the Union, none elsewhere.
QString ProdottoDHLProposto(const QString& paese);

// A drop-down list bound to a code list: an empty first item for no value,
// then one item per code.
class TComboWrapper : public QObject {
public:
    TComboWrapper(QObject* owner, QComboBox* combo) : QObject(owner), combo_(combo) {}
    // The code of the selected item; empty for the empty item.
    virtual QString Valore() const { return QString(); }
    virtual void SettaValore(const QString& codice) { Q_UNUSED(codice); }
    QComboBox* Combo() const { return combo_; }

protected:
    void riempi(const QStringList& voci, const QStringList& codici);
    QString codiceScelto() const;
    // The position of the code, -1 when it is not in the list.
    int posizione(const QString& codice) const;
    QComboBox* combo_;
    QStringList codici_;
};

class TProdDHL : public TComboWrapper {
public:
    TProdDHL(QObject* owner, QComboBox* combo);
    QString Valore() const override { return codiceScelto(); }
    // A code not in the list selects the empty item.
    void SettaValore(const QString& codice) override;
};

class TMotivoExp : public TComboWrapper {
public:
    TMotivoExp(QObject* owner, QComboBox* combo);
    QString Valore() const override { return codiceScelto(); }
    // A code not in the list leaves the selection as it is.
    void SettaValore(const QString& codice) override;
};

class TDettSpedizForm : public plat::Dialog {
public:
    TDettSpedizForm(QWidget* owner, const QString& idRecord, TDataModuleLert** slotModulo);

    QLineEdit *EditShipmentReference, *EditIdConsegna, *EditContatto, *EditValoreDogana, *EditValutaDogana,
        *EditIvaMittente, *EditValoreContrassegno, *EditValutaContrassegno, *EditModoIncasso, *EditDescrizione,
        *EditNote1, *EditNote2;
    QComboBox *ComboProdottoDHL, *ComboMotivoExp;
    QCheckBox* CheckRichiestaContrassegno;
    // Shown only.
    QLineEdit *EditIdExport, *EditDataExport, *EditSoggettoExport, *EditRifOrdDest, *EditStatusSpediz;
    QCheckBox* CheckStatusElab;
    QPushButton *ButtonProponi, *ButtonOk, *ButtonCancel;
    TProdDHL* ProdottoDHL;
    TMotivoExp* MotivoExp;

    void ButtonOkClick();
    void ProponiClick();

private:
    void leggi();
    TDataModuleLert** slot_;
    QString id_;
};

} // namespace warf
