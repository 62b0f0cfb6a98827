#pragma once
// The date prompt: a caption, a line of text and a date edit; Ok only with a
// valid date.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/FinestraDialogo.h"

class QFrame;

namespace warf {

class TInsDataForm : public TFinestraDialogo {
    Q_OBJECT
public:
    // A date that is not valid or not above the zero date (30/12/1899)
    // leaves the edit empty.
    TInsDataForm(QWidget* owner, const QString& titolo, const QString& messaggio, const QDate& data);

    QLabel* LabelInfo;
    TEditData* EditValoreData;
    QFrame* PanelPulsanti;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The edit's date; the zero date (DataZero) when the text is no date.
    QDate Data() const;

    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace warf
