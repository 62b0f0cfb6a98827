#pragma once
// The print dialog of the query window: title, default notes, page
// numbering, extended memos, orientation, lines per page, report file and
// the print kind (0 advanced list project, 1 simple list project over the
// text lines, 2 fast fixed-pitch text print). The six print settings are
// read when the dialog is made and written by OK, through the window's own
// settings reader and writer.
#include <QString>
#include <functional>

#include "platform/ui/Form.h"
#include "query/print/ProgettiLST.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace warf {

class TTitStForm : public plat::Dialog {
    Q_OBJECT
public:
    using Lettore = std::function<QString(const QString& chiave)>;
    using Scrittore = std::function<void(const QString& chiave, const QString& valore)>;

    TTitStForm(QWidget* owner, QString& titolo, bool& numeraPagine, const QString& ditta, QString& note,
               Lettore leggi, Scrittore scrivi);

    QLineEdit* EditTitolo = nullptr;
    QLineEdit* EditNote = nullptr;
    QLineEdit* EditRighe = nullptr;
    QLineEdit* EditReport = nullptr;
    QLabel* LabelRighe = nullptr;
    QCheckBox* CheckNumeraPagine = nullptr;
    QCheckBox* CheckMemoEstesi = nullptr;
    QGroupBox* RadioGroup1 = nullptr;             // the print kind
    QButtonGroup* GruppoTipo = nullptr;
    QGroupBox* RadioGroupOrientamento = nullptr;
    QButtonGroup* GruppoOrientamento = nullptr;
    QPushButton *ButtonFont = nullptr, *ButtonEditReport = nullptr, *ButtonSfoglia = nullptr,
                *OKBtn = nullptr, *CancelBtn = nullptr;

    // The font chooser's font and the saved font of the advanced kind.
    TFontStampa FontDialog1;
    TFontStampa FontSalvato;
    // The file dialog's start folder (the program folder's "Report").
    QString CartellaIniziale;

    // 1 OK, 2 Cancel.
    int Esito = 2;
    int TipoStampa() const;
    bool Orizzontale() const;
    bool MemoEstesi() const { return memoEstesi_; }
    QString NomeReport() const;
    int RighePerPagina() const;

    // The option handlers the query window wires in.
    std::function<void()> OnEditReport, OnFontConfermato, OnCambiamentoOpzioni, OnMemoEstesi;
    // The file and font choosers (tests put their own in place).
    std::function<QString(const QString& cartella, const QString& filtro)> ScegliFile;
    std::function<bool(TFontStampa& font)> ScegliFont;

    void RadioGroup1Click();
    void ButtonSfogliaClick();
    // The report-name rule of "Sfoglia" for a chosen file: false (with the
    // warning) when it lies outside the start folder.
    bool AccettaFileReport(const QString& file);
    void ButtonFontStampaClick();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString& titolo_;
    bool& numeraPagine_;
    QString& note_;
    Lettore leggi_;
    Scrittore scrivi_;
    bool memoEstesi_ = false;
};

} // namespace warf
