#pragma once
// The new-code dialog of customers and suppliers, its step that registers a
// new customer from its VAT number through the company-data helper program,
// the dialog of the service key and the runner of the helper program.
#include <QString>
#include <QStringList>

#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TDataModuleCliForF;
class TGruppoScelte;

// One run of the company-data helper ("fetrix" in the folder "Fetrix" of
// the program folder). The values go to the program as separate arguments,
// never through a shell, so no value can change the command.
class TFetrixFacade {
public:
    QString Percorso;  // empty: the program folder followed by "Fetrix"
    QString CartellaProgramma;
    int Utente = 0;
    QString Ditta;
    QChar TipoSoggetto;
    QString PIva;
    QString CodiceSoggetto;
    QString ApiToken;

    // Raises EAvviso with the first missing value, folder or file.
    void Verifica();
    // The six switches in order, each followed by its value.
    void RigaComando(QStringList& argomenti) const;
    // Starts the program hidden and waits for it without processing events;
    // raises std::runtime_error when it cannot be started.
    void Esegui();
    static QString NomeProgramma() { return QStringLiteral("fetrix"); }
};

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
