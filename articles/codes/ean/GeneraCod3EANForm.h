#pragma once
// "Assegna EAN su Codice3": EAN-13 codes for the articles of a queue filled
// through the query tool, from the company prefix and the database's
// running number; the report on the check digits of the codes present, the
// addition of missing digits and the correction of wrong ones, and the
// import of codes from a file through its preview.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace plat { class Dataset; }

namespace warf {

class TDataModuleWarf;
class TIBLQueryForm;
class TZynGrid;

// "Esito verifica codici EAN": the report's lines.
class TEsitoVerificaEANForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TEsitoVerificaEANForm(QWidget* owner);
    QPlainTextEdit* MemoLOG;
    QPushButton* ButtonChiudi;
};

class TGeneraCod3EANForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TGeneraCod3EANForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TGeneraCod3EANForm() override;

    QLineEdit* EditCodEAN;
    QPushButton* ButtonModifica;
    TGruppoScelte* RadioCampoRiferimento;   // 0 CODICE2, 1 CODICE3
    TGruppoScelte* RadioTracciato;          // file layouts 1, 2, 3 at 0, 1, 2
    QToolButton* ButtonQuery;
    TZynGrid* GridMemArt;
    plat::MemTable TabMemArt;
    QPushButton* ButtonAssegna;
    QPushButton* ButtonVerificaDigit;
    QPushButton* ButtonCreaDigit;
    QPushButton* ButtonCorreggiDigit;
    QPushButton* ButtonAcqFile;
    QPushButton* ButtonChiudi;

    // The assignment file chooser: the chosen path, empty when cancelled.
    std::function<QString()> ScegliFile;

    // "CODICE2" or "CODICE3".
    QString CampoRiferimento() const;
    // Creates the generator when missing and shows the current code.
    void CheckEAN();
    void ButtonModificaClick();
    void ButtonQueryClick();
    // The query tool's "&Ritorna": the answer's articles without a code
    // join the queue; true when the query tool may close.
    bool RiportaRisposta(plat::Dataset& risposta);
    void ButtonAssegnaClick();
    void ButtonVerificaDigitClick();
    void ButtonCreaDigitClick();
    void ButtonCorreggiDigitClick();
    void ButtonAcqFileClick();

private:
    TDataModuleWarf* DM() const;
    void correggiDigit(bool crea);
    TIBLQueryForm* query_ = nullptr;
};

} // namespace warf
