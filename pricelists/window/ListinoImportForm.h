#pragma once
// The supplier file import window of the price list: the file, the
// supplier, the start date of the lines without one, the mode and the match
// key, the run log and its bar. It works on the price-list window's
// warehouse data module and context (it owns neither), shown modally; the
// price list reopens after it. At creation it realigns the generator of the
// price-list IDs when it is behind the highest ID.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "pricelists/window/ImportazioneListino.h"

namespace warf {

class TDataModuleWarf;
struct TRichiestaApertura;

class TListinoImportForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TListinoImportForm(TDataModuleBase** slotDataModule, QWidget* owner = nullptr);
    ~TListinoImportForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonDirImp;
    QLineEdit* EditDirImp;
    QPushButton* ButtonCodForn;
    QLineEdit* EditCodForn;
    QPushButton* ButtonDataInizioVal;
    TEditData* EditDataInizioVal;
    QGroupBox* RadioGroupModalita;
    QButtonGroup* GruppoModalita;
    QGroupBox* RadioGroupModMatch;
    QButtonGroup* GruppoModMatch;
    QPushButton* ButtonImp;
    QPushButton* ButtonEsempioCSV;
    QPlainTextEdit* MemoLog;
    QProgressBar* ProgressExp;
    QPushButton* ButtonChiudi;

    ModoImportListino Modalita() const;
    MatchImportListino ModMatch() const;

    // Test seams: the file dialogs (empty answer: cancelled).
    std::function<QString()> ScegliFileImport;
    std::function<QString()> ScegliFileEsempio;

    void ImportIntegra();
    void ImportAggiungi();
    void ButtonDirImpClick();
    void ButtonCodFornClick();
    void ButtonDataInizioValClick();
    void ButtonImpClick();
    void ButtonEsempioCSVClick();

    // The outcome of the last run.
    TEsitoImportListino UltimoEsito;

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    void esegui(ModoImportListino modo);
    void registra(const QString& riga);
    bool inCorso_ = false;
};

// Registers the opener Finestre::ImportaListino: the window on the
// request's data module, modal, freed when it closes.
void RegistraAperturaImportaListino();

} // namespace warf
