#pragma once
#include <functional>
// The small prompts the row pages of the document editors open while the
// user works on rows: a forced agent commission, a quantity in the second
// unit of measure, a free text to turn into description rows, and the
// format of a row export. None writes document data: each hands its values
// back to the caller, which applies them; the export prompt alone keeps
// one company setting (the price band of the logistic export 1).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// "Variazione prezzo articolo": the agent commission of a row. Left only
// with a decimal number (decimal comma): no title-bar buttons, Escape does
// nothing.
class TAvProvForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TAvProvForm(QWidget* owner = nullptr);
    QLineEdit* EditProvvigione;
    QPushButton* ButtonOk;
    void ButtonOkClick();

protected:
    bool canClose() override;
    void keyPressEvent(QKeyEvent* e) override;
};

// "Quantità 2° unità di misura": a quantity, its unit (2 characters) and
// the operating type (0 order and production, 1 document print, 2 both).
class TInsQUdm2Form : public plat::Dialog {
    Q_OBJECT
public:
    explicit TInsQUdm2Form(QWidget* owner = nullptr);
    QLineEdit* EditQta;
    QLineEdit* EditUDM;
    TGruppoScelte* RadioTipoOperativita;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick();
    // The quantity typed (decimal comma), valid after Ok.
    double Quantita() const;
};

// "Testo libero": the text to carry into description rows, where to put
// it (0 above the current row, 1 below) and how to break it (0 at the
// field's length, 1 at whole words).
class TTestoLiberoForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TTestoLiberoForm(QWidget* owner = nullptr);
    QPlainTextEdit* MemoTesto;
    TGruppoScelte* RadioRiportaTesto;
    TGruppoScelte* RadioTipoRiporto;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick();
};

// "Tipo export documento": the export format of the rows and its options.
// The band of the logistic export 1 and the mail switch exist only where
// the company's "TipoBarcode" is "BAG"; then the band is stored as the
// general setting "FasciaExpLog1" on every close, Ok or Cancel.
class TTipoExportDocForm : public plat::Dialog {
    Q_OBJECT
public:
    // `vociAggiunte`: formats of the caller listed after the dialog's own
    // eight; "Ordinamento per Codice2" is offered with them too.
    TTipoExportDocForm(QWidget* owner, TDataModuleLert** slotModulo, const QStringList& vociAggiunte = {});

    TGruppoScelte* RadioTipoExport;
    TGruppoScelte* RadioCodiceEsportazione;
    QCheckBox* CheckPrezziSconti;
    QPushButton* ButtonFasciaExpLog1;
    QLineEdit* EditFasciaExpLog1;
    QLineEdit* EditDescrizioneFascia;
    QCheckBox* CheckInviaMail;
    QCheckBox* CheckOrdinamentoCodice2;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QTimer TimerFascia;

    // The number of the dialog's own formats; a caller's come after them.
    static constexpr int VociProprie = 8;
    // True when the company's "TipoBarcode" is "BAG" (read at creation).
    bool Bag = false;

    // Shows the options of the chosen format.
    void RadioTipoExportClick();
    // The band search (FASCESC) on the band field.
    void ButtonFasciaExpLog1Click();
    // Reads the description of the band typed.
    void TimerFasciaTimer();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
};

// What the export dialog answered.
struct TSceltaExportRighe {
    int Tipo = 0;                 // the chosen item (a TTipoExportRighe)
    bool PrezziSconti = false;    // "Metti colonne prezzo+sconti"
    int CodiceEsportazione = 0;   // " Codice esportazione "
    bool Bag = false;             // the company's "TipoBarcode" is "BAG"
    bool InviaMail = false;       // "Invia tramite mail il file"
    bool OrdinamentoCodice2 = false;
};
// Shows the export dialog (with the caller's formats after its own); false
// on Cancel, and with the warning "Nessun formato di export scelto: ..."
// when it was closed with no format chosen. With `preimposta` the format,
// code and prices `scelta` holds on entry are the dialog's first choice.
bool ScegliExportRighe(QWidget* owner, TDataModuleLert** slotModulo, const QStringList& vociAggiunte,
                       TSceltaExportRighe& scelta, bool preimposta = false);

// The file of a row import (`salva` false: an existing ";" file) or
// export, asked with `titolo` in the company's "DirImpExp" folder when it
// exists; `scegli`, when given, answers instead of the file dialog (tests).
// Empty when cancelled. `nome`, when given, is the proposed file name (the
// second argument of `scegli` is then the folder with that name).
using TSceltaFileRighe = std::function<QString(const QString& titolo, const QString& cartella)>;
QString ChiediFileRighe(QWidget* owner, TDataModuleLert* dm, const QString& titolo, bool salva,
                        const TSceltaFileRighe& scegli, const QString& nome = {});

} // namespace warf
