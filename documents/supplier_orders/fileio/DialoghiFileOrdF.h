#pragma once
// The dialogs of the supplier-order files: the import options with the
// preview of the supplier's file, the brand of the brand layout, and the
// order export as a workbook or as the supplier's fixed-width text; and the
// commands of the supplier-order window that use them (rows page import,
// help and export, the list's order export), wired by one call each.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "documents/core/righe/PromptRighe.h"
#include "documents/supplier_orders/fileio/FileOrdF.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "documents/core/editor/Aiutante.h"

namespace warf {

class TDataModuleLert;
class TInfoElabForm;
class TOrdFForm;
class TFrameOrdFTestoRapido;

// "Opzioni import file": the way the file's code is read, the price
// columns, and the preview that must be computed before Ok.
class TImportFileOrdFForm : public plat::Dialog {
    Q_OBJECT
public:
    TImportFileOrdFForm(QWidget* owner, const QString& file, const QString& fornitore, TDataModuleLert* dm);
    ~TImportFileOrdFForm() override;

    TGruppoScelte* RadioOpzioni;
    QCheckBox* CheckBoxImportPrezziSconti;
    QCheckBox* CheckBoxAssegnaPrezzo;
    QPushButton* ButtonAnteprima;
    QPlainTextEdit* MemoAnteprima;
    QLabel* Label1;
    QPushButton *ButtonOk, *ButtonCancel;

    // The lines of the last preview.
    TAnteprimaOrdF Anteprima;
    bool AnteprimaCalcolata = false;
    TOpzioneImportOrdF Opzione() const { return TOpzioneImportOrdF(RadioOpzioni->ItemIndex()); }

    bool CalcolaAnteprima();
    void ButtonAnteprimaClick();
    void ButtonOkClick();
    // Called with the progress window after each line read (tests cancel there).
    static std::function<void(TInfoElabForm&, int riga)> DuranteAnteprima;

private:
    QString file_, fornitore_;
    TDataModuleLert* dm_;
    plat::Transaction trAzienda_, trListini_;
};

// "Classificazione 1" (or the company's label): the brand of a brand-layout
// file, the first three characters of the chosen classification.
class TImportOrdFMarchioForm : public plat::Dialog {
    Q_OBJECT
public:
    TImportOrdFMarchioForm(QWidget* owner, TDataModuleLert* dm);
    QComboBox* ComboClassificazione1;
    QPushButton *ButtonOk, *ButtonCancel;
    QString Marchio() const;
    void ButtonOkClick();
};

// "Esportazione ordine": the order as a workbook or as the fixed-width
// text, shown before it is saved.
class TExportOrdFForm : public plat::Dialog {
    Q_OBJECT
public:
    TExportOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* dm);

    TGruppoScelte* RadioTipoEsportazione;
    TGruppoScelte* RadioCodiceEsportazione;
    QCheckBox *CheckT, *CheckR;
    QPushButton* ButtonDataConsegna;
    QLineEdit* EditDataConsegna;
    QPushButton *ButtonEsporta, *ButtonChiudi;
    QLabel* Label1;
    QPlainTextEdit* MemoRiepilogo;
    QTableWidget* GridRiepilogo;

    // The save dialog: (filter, proposed name, start folder) -> the chosen
    // path, empty when cancelled; tests answer here.
    std::function<QString(const QString&, const QString&, const QString&)> DialogSalva;
    // Today, for the sending date.
    std::function<QDate()> Oggi;

    void RadioTipoEsportazioneClick();
    void GeneraExcel();
    void ComponiOrdineTXT();
    void ButtonEsportaClick();
    bool Excel() const { return RadioTipoEsportazione->ItemIndex() != 1; }
    const TFoglioRighe& Foglio() const { return foglio_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TOrdineExportOrdF leggi();
    QString id_;
    TDataModuleLert* dm_;
    TFoglioRighe foglio_;
    QString cartella_;
};

// The help text of the supplier's row file.
QString TestoAiutoFileRigheOrdF();

// The file commands of the rows page: "Im&port file", "?" and
// "E&xport file" placed beside the row tools of the window's rows frame.
class TFileRigheOrdF : public TAiutante {
    Q_OBJECT
public:
    explicit TFileRigheOrdF(TOrdFForm& f);
    QPushButton *ButtonImportDaFile, *ButtonImportDaFileHelp, *ButtonExportFile;
    // Answer in place of the open and save dialogs (tests).
    TSceltaFileRighe ScegliFileImport, ScegliFileExport;
    // The moment of a logistic export's stamp.
    std::function<QDateTime()> Adesso;

    void ButtonImportDaFileClick();
    void ButtonExportFileClick();

private:
    void importaMarchio(const QString& percorso);
    void importaAnteprima(const QString& percorso);
    TOrdFForm& f_;
};

// The buttons and their commands on the window (made once).
TFileRigheOrdF& CollegaFileRigheOrdF(TOrdFForm& f);
// The quick-rows page's "Import" on the same files.
void CollegaImportRapidoOrdF(TOrdFForm& f, TFrameOrdFTestoRapido& rapido);
// "&5.Export" of the list: the export dialog on the list's current order.
void EsportaOrdineOrdF(TOrdFForm& f);

// A workbook chosen for the import becomes its ";" text beside it through
// the sibling "Foglix.dll" (only under the personalisation KELV2012):
// false, after the message, when the conversion cannot be done.
bool ConvertiFoglioImportOrdF(QString& percorso);

} // namespace warf
