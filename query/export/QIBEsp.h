#pragma once
// The export dialog of the query window: the output type, the file or
// table name, the folder, the text options and the spreadsheet program.
#include <QString>
#include <functional>

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TTabXForm;

// The type code of an item of EditTipoExport.
QString CodiceTipoExport(int item);

class TQIBEspForm : public plat::Form {
    Q_OBJECT
public:
    // Settings go through `carica` and `salva` (the query window's own).
    TQIBEspForm(QWidget* owner, QString& nomeFile, QString& separatore, const QString& ditta,
                std::function<void(const QString&, QString&)> carica,
                std::function<void(const QString&, const QString&)> salva);
    ~TQIBEspForm() override;

    int Esito = 0;
    QString TipoExport = QStringLiteral("Testo");
    QString MemoEstesi = QStringLiteral("No");
    QString TagRitornoCapo;
    QString NomeBase, NomeIniziale, DirectoryTemp, DirectoryExport, ProgrammaExcel;

    QGroupBox* GroupTipoExport = nullptr;
    QButtonGroup* EditTipoExport = nullptr;
    QLineEdit *EditNomeFile = nullptr, *EditPercorso = nullptr, *EditSeparatore = nullptr,
              *EditTagSostRitornoCapo = nullptr, *EditEseguibileExcel = nullptr, *EditExcelPreimpostato = nullptr;
    QCheckBox *ButtonLunghezzaFissa = nullptr, *CheckStampaMemoEstesi = nullptr, *CheckRTFInChiaro = nullptr,
              *CheckSaltaIntestazioni = nullptr, *CheckQualificaCampi = nullptr;
    QLabel* LabelTag = nullptr;
    QPushButton *ButtonNomeFile = nullptr, *ButtonSelPercorso = nullptr, *ButtonEseguibileExcel = nullptr,
                *ButtonExcelPreimpostato = nullptr, *ButtonSeparatore = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *BitBtnApriExcel = nullptr, *ButtonApriExcelUnione = nullptr;

    int ItemTipo() const;
    void ImpostaItemTipo(int item);   // selects the item and applies its rules

    void CaricaImpostazioni();
    void CaricaParametro(const QString& chiave, QString& valore);
    void SalvaParametro(const QString& chiave, const QString& valore);
    void EditTipoExportClick();
    void OKButton();
    bool VerificaEseguibileExcel();
    void EsportaSempliceClick();
    void ApriFoglioClick();
    void ApriFoglioUnioneClick();
    void EseguibileExcelClick();
    void SelezionaPercorsoClick();

    // The export path: folder text followed by the file-name text.
    QString PercorsoExport() const;
    // Stores the settings (once; also done when the window closes).
    void SalvaImpostazioni();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString& nomeFile_;
    QString& separatore_;
    QString ditta_;
    std::function<void(const QString&, QString&)> carica_;
    std::function<void(const QString&, const QString&)> salva_;
    QString memoLetto_;
    bool salvate_ = false;
};

} // namespace warf
