#pragma once
// An order's delivery as an appointment of the contacts planner (CONTATT,
// logged in CONTATT_LOG), shared by the customer and supplier order
// editors: the dialog that collects the appointment, the list command's
// guard and the <PLANNER> mark in the order's notes. The two editors differ
// in the facts of their party, given as a policy.
#include <QString>
#include <QTime>
#include <functional>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleLert;
class TEditorDocumento;

struct TPartitaPlanner {
    QString TabellaOrdini;     // ORDC or ORDF
    QString TabellaPersona;    // CLIENTI or FORNITO, joined on CODICECLIENTE
    QString CliFor;            // CONTATT.CLIFOR: "C" or "F"
    QString Titolo;            // the dialog's caption
    QString NomeOggetto;       // the dialog's object name
    QString EtichettaLinea, EtichettaData;
    // The company settings that remember the choices between uses.
    QString ChiaveDestinatario, ChiaveLinea, ChiaveClassificazione;
    // The customer order's date can be typed; the supplier order's is its delivery date.
    bool DataModificabile = false;
};
TPartitaPlanner PartitaPlannerOrdC();
TPartitaPlanner PartitaPlannerOrdF();

// The mark of an order already in the planner.
inline QString TagPlanner() { return QStringLiteral("<PLANNER>"); }
// The notes with the mark after them, on a line of their own when there are any.
QString NoteConTagPlanner(const QString& note);

// The appointment's title for a party and an order number: the name on
// one line (line breaks become blanks), cut after a blank, "-" or "." so
// that it takes at most 36 characters less the number's length, then
// "Consegna <name> RIF <number>".
QString TitoloPlanner(const QString& ragioneSociale, const QString& numeroDocumento);

// The start of the next appointment of a day: the latest end time stored
// for that day (`ultimaFine`), 08:00 when the day has none.
inline QTime InizioAppuntamento(const QTime& ultimaFine) { return ultimaFine.isValid() ? ultimaFine : QTime(8, 0); }

// The dialog: contact line, classification, recipient, date, title and
// description of the appointment. OK writes the CONTATT row and its log
// entry and closes; a refusal or a failed insert keeps the dialog open with
// what was typed, writing nothing.
class TInsOrdPlannerForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the lists, the remembered choices and the order; raises
    // plat::DbError when they cannot be read.
    TInsOrdPlannerForm(QWidget* owner, const TPartitaPlanner& partita, const QString& idOrdine, TDataModuleLert* modulo);

    QComboBox *ComboLineaContatto, *ComboClassificazioneContatto, *ComboDestinatarioContatto;
    QLabel* StaticClassificazioneContatto;
    QLineEdit *EditDataContatto, *EditTitoloContatto;
    QPlainTextEdit* MemoDescrizione;
    QPlainTextEdit*& MemoDescrizioneContatto = MemoDescrizione;
    QPushButton *ButtonOk, *ButtonCancel;

    // The choices remembered in the company settings; one no longer listed
    // is left unselected.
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
    TPartitaPlanner partita_;
    TDataModuleLert* modulo_;
    QString idOrdine_, persona_, ragSoc_;
};

// The list command "Inserisci nel planner" of an order editor, on the
// list's current order: refused without an order, without a delivery date,
// for an order already marked and for one another user is editing (the
// lock only proves nobody is); then `voce` runs, and the list is refreshed
// on the order in every case after the lock.
void GuardiaPlannerOrdine(TEditorDocumento& f, const TPartitaPlanner& p, const std::function<bool(const QString& id)>& voce);
// The mark in the notes of the order `id`, after its dialog closed with OK,
// committed; true when written. A failure is told and writes nothing.
bool SegnaOrdineNelPlanner(TEditorDocumento& f, const TPartitaPlanner& p, const QString& id);

} // namespace warf
