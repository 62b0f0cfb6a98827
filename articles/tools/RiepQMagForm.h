#pragma once
// The stock of one article in every warehouse: a fixed-width table of the
// quantity present at a reference date and the usable quantity, with
// totals. Reads only.
#include <QDate>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;

class TRiepQMagForm : public plat::Dialog {
    Q_OBJECT
public:
    // Computed for today.
    TRiepQMagForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione, QWidget* owner = nullptr);
    // Computed for the reference date.
    static TRiepQMagForm* CreateAllaData(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                                         const QDate& data, QWidget* owner = nullptr);

    TEditData* EditDataRif;
    QPushButton* ButtonCalcola;   // "Ricalcola"
    QPushButton* ButtonOk;
    QPlainTextEdit* MemoRiepilogo;

    void Calcola(const QDate& data);
    void ButtonCalcolaClick();

private:
    TDataModuleBase** slot_;
    QString codice_, estensione_;
};

} // namespace warf
