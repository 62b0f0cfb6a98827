#pragma once
// The order's delivery as an appointment of the contacts planner (CONTATT,
// logged in CONTATT_LOG), and the date on which the customer accepted an
// order. Both dialogs work on the context of the documents data module.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleLert;

// The appointment's title for a customer and an order number: the name on
// one line (line breaks become blanks), cut after a blank, "-" or "." so
// that it takes at most 36 characters less the number's length, then
// "Consegna <name> RIF <number>".
QString TitoloPlannerOrdC(const QString& ragioneSociale, const QString& numeroDocumento);

// The start of the next appointment of a day: the latest end time stored
// for that day (`ultimaFine`), 08:00 when the day has none.
inline QTime InizioAppuntamento(const QTime& ultimaFine) { return ultimaFine.isValid() ? ultimaFine : QTime(8, 0); }

// "Inserimento ordine cliente nel planner": contact line, classification,
// recipient, date, title and description of the appointment. OK writes the
// CONTATT row and its log entry and closes; a refusal or a failed insert
// keeps the dialog open with what was typed.
class TInsOrdCPlannerForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the lists and the order; raises plat::DbError when they cannot
    // be read.
    TInsOrdCPlannerForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo);

    QComboBox *ComboLineaContatto, *ComboClassificazioneContatto, *ComboDestinatarioContatto;
    QLabel* StaticClassificazioneContatto;
    QLineEdit *EditDataContatto, *EditTitoloContatto;
    QPlainTextEdit* MemoDescrizione;
    QPushButton *ButtonOk, *ButtonCancel;

    // The choices remembered in the company parameters.
    void CaricaParametri();
    void SalvaParametri();
    // Shows the chosen classification's second description.
    void ComboClassificazioneContattoSelect();
    void ButtonOkClick();
    void ButtonCancelClick() { reject(); }

    // The code of the contact written by OK.
    QString CodiceContatto;

private:
    QString codice(QComboBox* c) const;
    bool inserisci();
    TDataModuleLert* modulo_;
    QString idOrdine_, cliente_, ragSoc_;
};

// "Accettazione avvenuta": a date box starting with today's date; OK takes
// an empty box (no acceptance) or a valid date, and keeps the dialog open
// with a warning on any other text.
class TOrdCAccettazForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TOrdCAccettazForm(QWidget* owner);
    QLineEdit* EditDataAccettazione;
    QPushButton *ButtonOk, *ButtonCancel;
    // The date confirmed: null for an empty box.
    QDate DataAccettazione() const { return data_; }
    void ButtonOkClick();

private:
    QDate data_;
};

// The acceptance column's text of a date: "dd.mm.yyyy", null for none.
QVariant TestoAccettazione(const QDate& data);

} // namespace warf
