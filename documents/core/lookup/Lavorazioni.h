#pragma once
// The prompts of repair and processing work on document rows: the priced
// work items of one vehicle, several of which the user picks, and the
// barcode of one processing step.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

// One line of the work list: code (10), blank, description (50), blank,
// discounted price "##,##0.00" right-aligned in 9 (9 blanks when NULL).
QString RigaLavorazione(const QString& codice, const QString& descrizione, const QVariant& prezzoScontato);

class TRLavorazioniForm : public plat::Dialog {
    Q_OBJECT
public:
    // Fills the vehicle and its work items; a failed read raises
    // plat::DbError.
    TRLavorazioniForm(QWidget* owner, TDataModuleLert** slotModulo, int veicolo);

    // The full codes of the chosen lines, in list order: the line shows a
    // code cut to 10 characters, the callers look up the whole one.
    QStringList CodiciSelezionati() const;
    // The full code of a list line.
    QString CodiceRiga(int riga) const;

    QLabel* LabelVeicolo;
    QLineEdit* EditVeicolo;
    QPlainTextEdit* MemoDescrVeicolo;
    QLabel* LabelLavorazioni;
    QListWidget* ListLavorazioni;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();

private:
    void riempi(TDataModuleLert& dm, int veicolo);
};

class TAcqLavorazDDTForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TAcqLavorazDDTForm(QWidget* owner = nullptr);

    QPushButton* ButtonLavorazione;
    QLineEdit* EditLavorazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();
};

} // namespace warf
