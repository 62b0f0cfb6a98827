#pragma once
// The duplicate dialog of the supplier price list ("Duplica listino"): the
// three article codes and the supplier of the copy, each up to 20
// characters (a typed quote becomes "´" at once), and whether the row that
// the copy replaces keeps its end of validity. "Duplica" (Enter) closes it
// with OK once at least one code is filled and every value fits its column
// of LISTINO; "Annulla" (Escape) closes it with Cancel.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;

// What the dialog hands to the duplicate: the typed codes and supplier
// (empty: the source row's), and the switch that keeps the replaced row
// current.
struct TScelteDuplicazione {
    QString Codice1, Codice2, Codice3, Fornitore;
    bool NoDataFineVal = false;
};

class TListinoDuplicaForm : public plat::Dialog {
    Q_OBJECT
public:
    // On the window's warehouse data module and its context; `azinel` is
    // the window's company data module (hook 1 of the supplier look-up),
    // null when it has none.
    TListinoDuplicaForm(QWidget* owner, TDataModuleWarf* modulo, TDataModuleAzinel* azinel = nullptr);

    QPushButton *ButtonCodice1, *ButtonCodice2, *ButtonCodice3, *ButtonCodFornitore;
    QLineEdit *EditCodice1, *EditCodice2, *EditCodice3, *EditCodFornitore;
    QCheckBox* CheckBoxNoDataFineVal;
    QPushButton* ButtonHelpDataFineVal;
    QPushButton *BitBtnOk, *BitBtnCancel;

    // The values as typed, without surrounding blanks.
    TScelteDuplicazione Scelte() const;

    void BitBtnOkClick();
    // The supplier look-up of the price-list pages (CercaFornitore): its
    // answer replaces the supplier edit.
    void ButtonCodFornitoreClick();
    void ButtonHelpDataFineValClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDataModuleWarf* modulo_;
    TDataModuleAzinel* azinel_;
    // LISTINO's columns with the dialog's labels, for the checks of "Duplica".
    TColonneTabella colonne_;
};

} // namespace warf
