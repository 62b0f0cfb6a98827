#pragma once
// The preview of a customer's order file in the QUDO layout: every line
// checked against the article register and the bills of materials, the
// importable rows handed back to the order's row import, the missing
// articles and bills made through the finished-product wizard.
//
// The file: lines of fields separated by ";" (no quoting, no trimming),
// each line read as UTF-8 or, when it is not valid UTF-8, as Windows-1252.
// Field 5 the component code, 6 its description, 7 its unit, 8 the
// quantity (a whole number), 9 the product code, 10 the notes the wizard
// gets for a new product; the other fields are not read.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace warf {

class TDataModuleLert;

// One line of the file after its own checks: Errore is the reason it is
// skipped ("vuota", "sprovvista di codice componente", ...), empty for a
// line whose fields are complete.
struct TLineaOrdineQUDO {
    int Riga = 0;  // counted from 1, a skipped header included
    QString Errore;
    QString Componente, Descrizione, UDM, Prodotto, Note;
    qint64 Qta = 0;
};
// The lines of the file, the first left out when `saltaPrimaRiga`.
std::vector<TLineaOrdineQUDO> LeggiFileOrdineQUDO(const QByteArray& contenuto, bool saltaPrimaRiga);

// The state of a preview row.
enum class TStatoQUDO { Importabile, DaCreare, Scartata };  // "0" green, "1" yellow, "2" red

struct TRigaAnteprimaQUDO {
    int Riga = 0;
    QString Componente, Descrizione, UDM;
    qint64 Qta = 0;
    QString Prodotto, Nome, Note;
    TStatoQUDO S = TStatoQUDO::Importabile;
};
struct TAnteprimaQUDO {
    std::vector<TRigaAnteprimaQUDO> Righe;
    QStringList Riepilogo;
};
// The register as the preview asks it: the description of the article of
// that code (none when there is no such article), and whether the
// product's bill holds the component.
struct TRegistroQUDO {
    std::function<std::optional<QString>(const QString& codice)> Articolo;
    std::function<bool(const QString& prodotto, const QString& componente)> InDistinta;
};
// The preview of the lines, added to `a`: a line of a product already
// listed adds its quantity to that row; any other complete line becomes a
// row whose state says whether its component, product and bill exist. A
// look-up that raises leaves in `a` what the lines before it gave.
void AnteprimaOrdineQUDO(const std::vector<TLineaOrdineQUDO>& linee, const TRegistroQUDO& registro, TAnteprimaQUDO& a);

class TImportOrdCQUDOForm : public QDialog {
    Q_OBJECT
public:
    TImportOrdCQUDOForm(QWidget* owner, TDataModuleLert* dm);

    QPushButton* ButtonFile;
    QPushButton* ButtonWizard;
    QLineEdit* EditFile;
    QCheckBox* CheckSaltaPrimaRiga;
    QTableWidget* GridAnteprima;
    QPlainTextEdit* MemoRiepilogo;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The preview of the file in EditFile; a failure to read the file or
    // the register is shown and keeps the rows read so far.
    void CaricaAnteprima();
    void ButtonFileClick();
    void ButtonWizardClick();
    void ButtonOkClick();

    const std::vector<TRigaAnteprimaQUDO>& Anteprima() const { return anteprima_; }
    // The green rows, in order.
    std::vector<TRigaAnteprimaQUDO> RigheImportabili() const;

private:
    void mostra();

    TDataModuleLert* dm_;
    bool caricata_ = false;
    std::vector<TRigaAnteprimaQUDO> anteprima_;
};

void RegistraImportOrdCQUDO();

} // namespace warf
