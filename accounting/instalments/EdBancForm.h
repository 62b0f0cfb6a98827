#pragma once
// Our bank (CODICENSBANCA) given to the instalments of an editing session
// by keyboard, with the totals per bank. Every assignment is written at
// once on the context's main transaction, uncommitted; OK commits them all,
// Cancel (or any other close) rolls them all back. The window commits its
// own writes at once, so the rollback undoes the dialog's alone.
//
//     TEdBancForm d(owner, &modulo, sessione, tipo);
//     if (d.showModal() == plat::mrOk) ... session changed ...
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "accounting/instalments/DMScadPag.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;
class TZynGrid;

class TEdBancForm : public plat::Dialog {
    Q_OBJECT
public:
    // tipo 0 customers, 1 suppliers.
    TEdBancForm(QWidget* owner, TDataModuleScadPagF** modulo, qint32 sessione, quint8 tipo);
    ~TEdBancForm() override;

    TDataModuleScadPagF** Modulo;
    const qint32 Sessione;
    const quint8 Tipo;
    bool Modificato = false;
    // The quick banks of F1, F2, F3, F6, F7 (0: none).
    std::array<qint32, 5> BancheRapide{};
    static constexpr std::array<int, 5> kTastiRapidi{Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7};

    plat::Query QueryAntScadenze, QueryAntBanche;
    TZynGrid *GridAntScadenze, *GridAntBanche;
    QLabel *LabelRagSoc, *LabelPagamento, *LabelTipoPagamento;
    std::array<QLabel*, 5> StaticBanca{}, LabelBanca{};
    QLabel* StaticHelp;
    QCheckBox* CheckScadenzeGiaEmesse;  // "Nascondi scadenze già emesse"
    QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

    // Both lists reopened (the instalments in session order, the totals by bank).
    void AggiornaAnteprima();
    // The session row's our bank (an empty code: none), uncommitted; the
    // lists refreshed on the same row either way.
    void AssegnaBanca(const QString& codiceInterno, const QString& banca);
    // A key released on the instalment list.
    void GridAntScadenzeKeyUp(int tasto);
    void ButtonOkClick();
    void ButtonCancelClick();
    void ButtonHelpClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm& contesto() const;
    void leggiBancheRapide();
    void mostraRiga();
    void annulla();
    bool annullato_ = false;
};

} // namespace warf
