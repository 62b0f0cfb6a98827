#pragma once
// The small dialogs of the matching window: the status a mark assigns, the
// cancellation option, and the unit price of a document row chosen from its
// price, discounted price or amount.
#include <QString>

#include "einvoicing/match/ComandiMatch.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace warf {

// "Assegna status match": the status of the invoice, proposed by the caller.
class TMatchFattureStatusForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TMatchFattureStatusForm(QWidget* owner, const QString& icona = QString());
    QComboBox* ComboStatus;
    QPushButton *ButtonStatus, *ButtonOk, *ButtonCancel;
};

// "Annullamento status match": which matches a cancellation removes.
class TMatchFattureAnnStatusForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TMatchFattureAnnStatusForm(QWidget* owner, const QString& icona = QString());
    QRadioButton* RadioTipoAnnStatus[4];
    QPushButton *ButtonOk, *ButtonCancel;
    TAnnullamentoMatch Opzione() const;
};

// "Assegna valore": the unit price of a row from its discounts and
// quantity. The three editable edits recompute the others when left with a
// new text; "Aggiorna e chiudi" closes only on a valid unit price.
class TMultivalDocForm : public plat::Dialog {
    Q_OBJECT
public:
    TMultivalDocForm(QWidget* owner, double sconto1, double sconto2, double sconto3, double quantita, double importo,
                     quint8 decimali);

    QLineEdit *EditPrezzoUnitario, *EditSc1, *EditSc2, *EditSc3, *EditPrezzoScontato, *EditQuantita, *EditImporto;
    QPushButton *ButtonPrezzoUnitario, *ButtonPrezzoScontato, *ButtonImporto, *ButtonRicalcola, *ButtonAggiorna,
        *ButtonAnnulla;

    TValoriMultival Valori;
    quint8 Decimali;
    QString UltimoPrezzoUnitario, UltimoPrezzoScontato, UltimoImporto;

    // Recomputes from the editable edit when its text is new; false when
    // that text is not a number (the warning shown, the value taken as 0).
    bool Ricalcola(QLineEdit* edit);
    void ButtonRicalcolaClick();
    void ButtonAggiornaClick();
    // The number in the unit-price edit; false when it is not one.
    bool PrezzoUnitario(double& valore) const;
    // The editable edit the commands work on (the one last focused).
    QLineEdit* EditAttivo() const { return attivo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void mostraDaPrezzoUnitario();
    void mostraDaPrezzoScontato();
    void mostraDaImporto();
    QLineEdit* attivo_ = nullptr;
};

} // namespace warf
