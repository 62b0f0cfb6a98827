#pragma once
// Grouping instalments of an editing session (EDITASCA) into one grouping
// instalment: the preview both grouping dialogs share, and the dialog that
// groups the current instalment with chosen compatible ones.
//
//     TRaggruppForm d(owner, &modulo);
//     d.CaricaAnteprima(sessione, principale, compatibili, tipo);
//     if (d.showModal() == plat::mrOk) ... d.CodiceRaggruppamento ...
//
// The dialogs write nothing until OK; the grouping itself is the data
// module's (RaggruppaScadenze), committed group by group.
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "accounting/instalments/DMScadPag.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace warf {

class TIntScadForm;
class TTabXForm;
class TZynGrid;

// The preview of instalments (TabAnteprima in GridAnteprima, read only) and
// the selection of its rows (ScadenzeSelezionate: CodiceInterno as texts, in
// the order they were selected). F3 or a double click toggles the current
// row; selected rows are painted in the system background colour.
class TAnteprimaRaggruppamento : public plat::Dialog {
    Q_OBJECT
public:
    // `rataIntera`: NumeroRata as an integer rather than a small integer.
    TAnteprimaRaggruppamento(QWidget* owner, TDataModuleScadPagF** modulo, bool rataIntera, const QString& selezionaTutto,
                             const QString& deselezionaTutto);
    ~TAnteprimaRaggruppamento() override;

    TDataModuleScadPagF** Modulo;
    plat::MemTable TabAnteprima;
    TZynGrid* GridAnteprima;
    QLabel* LabelAiuto;
    QLabel* LabelTasti;
    QPushButton *ButtonSeleziona, *ButtonDeseleziona, *ButtonOk, *ButtonCancel;
    QStringList ScadenzeSelezionate;

    void ButtonSelezionaClick();
    void ButtonDeselezionaClick();
    // F3 and the double click: the current row in or out of the selection.
    void ScambiaSelezione();
    bool Selezionata(qint32 codice) const { return ScadenzeSelezionate.contains(QString::number(codice)); }
    virtual void ButtonOkClick() = 0;

protected:
    TTabXForm& Contesto() const;
    // Empties the preview and the selection.
    void SvuotaAnteprima();
    // The rows appended at once; the preview then stands on its first row.
    void RiempiAnteprima(std::vector<plat::Dataset::Row> righe);
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TRaggruppForm : public TAnteprimaRaggruppamento {
    Q_OBJECT
public:
    TRaggruppForm(QWidget* owner, TDataModuleScadPagF** modulo);

    // The grouping instalment made by OK (0 until then).
    qint32 CodiceRaggruppamento = 0;

    // The starting instalment and its compatible ones of the session, by
    // document date and number; credit notes ("N") with negated amounts.
    void CaricaAnteprima(qint32 sessione, qint32 principale, const ArrayOfInteger& compatibili, quint8 tipo);
    void ButtonOkClick() override;

private:
    quint8 tipo_ = 0;
    qint32 sessione_ = 0;
    qint32 principale_ = 0;
};

// Fills the session's grouping and bank dialogs (DialoghiSessione) and the
// window's our-bank proposal; from the window's constructor.
void CollegaDialoghiSessione(TIntScadForm& form);

} // namespace warf
