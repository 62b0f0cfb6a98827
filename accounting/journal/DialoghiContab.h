#pragma once
// The two small dialogs of the journal: the registration date prompt
// ("Imposta data registrazione") of the entry page and the intra-EU invoice
// window, and the long-description viewer and editor.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TEditData;
class TTabXForm;

// Closes with OK only on a date after the company's blocking date (when
// the block applies); the caller puts the current date text into
// EditDataRegistrazione and reads it back on OK.
class TDataRegForm : public plat::Dialog {
    Q_OBJECT
public:
    TDataRegForm(QWidget* owner, TDataModuleContabF** moduloContabile);
    TDataModuleContabF** ModuloContabile;
    TTabXForm** TabX;
    TEditData* EditDataRegistrazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick();
};

// Shows a text read-only (one "Ok") or lets it be edited (OK, Cancel).
class TNoteContabFForm : public plat::Dialog {
    Q_OBJECT
public:
    TNoteContabFForm(QWidget* owner, const QString& caption, const QString& titolo, const QString& testo,
                     bool solaLettura);
    QLabel* LabelTitolo;
    QPlainTextEdit* MemoNote;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonOk2;
    void LeggiTesto(QString& testo) const { testo = MemoNote->toPlainText(); }
    void ImpostaTesto(const QString& testo) { MemoNote->setPlainText(testo); }
};

// The blocking date of the company (setting "DataLimiteBlocco" while
// "AbilitaBloccoData" is "1"); null when no block applies or the setting
// is no date.
QDate DataLimiteBloccoDitta(TTabXForm& contesto);
// The warning of a registration dated on or before the blocking date.
QString TestoDataBlocco(const QDate& blocco);

} // namespace warf
