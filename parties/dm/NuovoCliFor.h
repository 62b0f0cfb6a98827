#pragma once
// The new-code dialog of customers and suppliers, its step that registers a
// new customer from its VAT number through the company-data helper program,
// the dialog of the service key and the runner of the helper program.
#include <QString>
#include <QStringList>

#include "parties/fetrix/FetrixUtils.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TDataModuleCliForF;
class TGruppoScelte;

class TNuovoCliForForm : public plat::Dialog {
    Q_OBJECT
public:
    // Kind "F": a supplier dialog; any other letter a customer dialog.
    TNuovoCliForForm(TDataModuleCliForF* dataModule, QChar tipo, QWidget* parent = nullptr);

    struct RangeCodici {
        QString Nome, Inizio, Fine;
    };

    TDataModuleCliForF* DataModule;
    bool Fornitore = false;
    RangeCodici Range[3];
    QString NuovoCodice;

    TGruppoScelte* RadioCriterio;
    QCheckBox* CheckNuovoDaPI;
    QGroupBox* GroupNuovoDaPI;
    QLineEdit* EditPI;
    QPushButton* ButtonVerificaPI;
    QCheckBox* CheckForzaNuovo;
    QPushButton* ButtonParametri;
    QPushButton* ButtonHelp;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();
    void ButtonCancelClick();
    void CheckNuovoDaPIClick();
    void ButtonVerificaPIClick();
    void ButtonParametriClick();
    void ButtonHelpClick();

    // The VAT step with the new code: true when the helper wrote the row.
    bool EseguiNuovoDaPI(const QString& codice);
    void VerificaFormatoPI(const QString& pi);
    void VerificaPIGiaPresente(const QString& pi);
    void VerificaEsitoNuovoDaPI(const QString& codice, const QString& pi);

    static QString TestoAiuto();

private:
    QString tabella() const;
};

// The service key of the VAT step, shown masked.
class TNuovoDaPIParamForm : public plat::Dialog {
    Q_OBJECT
public:
    TNuovoDaPIParamForm(TDataModuleCliForF* dataModule, QWidget* parent = nullptr);
    TDataModuleCliForF* DataModule;
    QLineEdit* EditChiaveOpenAPI;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick();
    void ButtonCancelClick();
};

// Sets the icon "Grafica/CONTACFX.ICO" of the program folder when present.
void ImpostaIconaCliFor(plat::Form& form, const QString& cartellaProgramma);

} // namespace warf
