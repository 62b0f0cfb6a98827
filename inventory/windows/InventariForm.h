#pragma once
// Computed inventories at a date: the stock of a warehouse frozen from its
// movements, one row per article of the register with the figures of the
// progressive engine over the opening in force at the date, and a header
// with the stock's value at the average and at the weighted average price.
// The window lists the headers of a warehouse and the rows of the selected
// one, computes a new inventory (two dialogs: the date, then the opening
// and the movements found) and deletes one.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;
class TZynGrid;

// "Nuovo inventario": the date of the inventory, today at start; Ok closes
// only on a valid date.
class TNInventario1Form : public plat::Dialog {
    Q_OBJECT
public:
    explicit TNInventario1Form(QWidget* parent = nullptr);
    QPushButton* ButtonData;
    TEditData* EditData;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // The typed date; null when it is not one.
    QDate Data() const;
    void ButtonOkClick();
};

// "Nuovo inventario": the opening the computation starts from and the
// number of movements found after it.
class TNInventario2Form : public plat::Dialog {
    Q_OBJECT
public:
    explicit TNInventario2Form(QWidget* parent = nullptr);
    QLabel* LabelIDApertura;
    QLabel* LabelDataApertura;
    QLabel* LabelMovimenti;
    QPushButton* ButtonElabora;
    QPushButton* ButtonAnnulla;
    void Imposta(int idApertura, const QDate& dataApertura, qint64 movimenti);
};

// A whole number with the thousands separator ("1.234").
QString FormattaIntero(qint64 n);
// A number with the thousands separator and `decimali` decimals ("1.234,50").
QString FormattaNumero(double v, int decimali);

class TInventariForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TInventariForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TInventariForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonMagazzino;
    QComboBox* ComboMagazzino;
    // The codes of ComboMagazzino's items, in the same order.
    QStringList CodiciMagazzino;
    QLabel* LabelInventari;
    TZynGrid* GridInventari;
    QLabel* LabelDettagli;
    TZynGrid* GridInventariDett;
    QPushButton* ButtonNuovo;
    QPushButton* ButtonElimina;
    QPushButton* ButtonChiudi;

    plat::Query QueryInventari;
    plat::Query QueryInventariDett;

    // The chosen warehouse's code; empty when none is chosen.
    QString MagazzinoScelto() const;

    void Inizializzazione();
    void ComboMagazzinoChange();
    void ButtonNuovoClick();
    void ButtonEliminaClick();
    void ButtonChiudiClick();
    // The header list of the chosen warehouse, then the rows of its current
    // header.
    void ApriInventari();
    void ApriDettagli();

    // Called between chunks of a computation, after the events and before
    // the cancel flag is read (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

    // The computation for the warehouse at the date, without the dialogs:
    // false when refused, cancelled or failed (after its message). With
    // `conferma`, the second dialog's answer for (opening, its date, the
    // movements counted).
    bool Calcola(int magazzino, const QDate& data, const QString& dataDigitata,
                 const std::function<bool(int, const QDate&, qint64)>& conferma);

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    bool inCorso_ = false;
    void collegaGriglia(TZynGrid* g, plat::Query& q, const QString& tabella, int situazione);
    void formatta(plat::Query& q);
    QString sqlInventari() const;
    QString sqlDettagli() const;
    QList<QWidget*> comandi() const;
};

} // namespace warf
