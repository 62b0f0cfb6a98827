#pragma once
// The VAT-code proposal of the import wizard: the rates and exemptions of
// the invoice's VAT summary, and for the highlighted one the company's VAT
// codes that fit it.
#include "einvoicing/model/DocumentoFTE.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <QTableWidget>

namespace warf {

class TDataModuleLert;

class TPropostaCodiciIVAFEForm : public plat::Dialog {
    Q_OBJECT
public:
    TPropostaCodiciIVAFEForm(QWidget* owner, TDataModuleLert* dm, const TFTE_Documento& documento);

    QTableWidget* DBGrid1;   // "Aliquota": a rate above 0 as its number, else the nature's N code
    QTableWidget* DBGrid2;   // CODICEIVA, Aliquota, Esenzione, Descrizione
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;
    QString CodiceIVAScelto;

    // Grid 2 for the current row of grid 1: for a number the codes of that
    // rate or whose CLASSSP2017 is the text, otherwise those whose
    // CLASSSP2017 is the text; empty for an empty text.
    void CaricaGriglia2();
    void ButtonRitornaClick();

private:
    TDataModuleLert* dm_;
};

} // namespace warf
