#pragma once
// The small dialogs of a document header: the date and number of a
// document, the change of a transport note's line (with a type of the new
// line, a new date and number checked against the line's notes) and the
// choice of one of a customer's two alternative destinations.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "documents/core/tipidoc/CambioLineaDocumento.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TEditData;

// "Cambio data e numero documento": a date and a number, both required.
class TCambioDataNumDocForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TCambioDataNumDocForm(QWidget* owner = nullptr);
    TEditData* EditDataDoc;
    QLineEdit* EditNumeroDoc;     // at most 12 characters; a typed "'" becomes "´"
    QPushButton* ButtonData;
    QPushButton* ButtonNumero;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // The caller's own check of the typed values, run after the dialog's:
    // false keeps the dialog open (the caller shows its message).
    std::function<bool()> ConsentiChiusura;
    void ButtonOkClick();
};

// The documents whose line TCambioLineaDDTForm changes.
enum class TDocumentoCambioLinea { DDT, DDTCar, Fattura, FatturaCar };

// "Cambio linea DDT": another line of the same kind for an outgoing (DDT) or
// incoming (DDTCAR) note, a type of that line and the note's kind, a date
// and a number. For an invoice ("Cambio linea fattura": FATTURE on the lines
// "FT", FATTURECAR on "FCAR") the types are those of customers or of
// suppliers by the mode, and the dialog opens with no line chosen.
class TCambioLineaDDTForm : public plat::Dialog {
    Q_OBJECT
public:
    TCambioLineaDDTForm(QWidget* owner, bool carico, const QString& idDoc, TDataModuleLert** slotModulo);
    TCambioLineaDDTForm(QWidget* owner, TDocumentoCambioLinea documento, const QString& idDoc,
                        TDataModuleLert** slotModulo);

    QComboBox* ComboLinea;
    QPushButton* ButtonTipoDoc;
    QComboBox* ComboTipoDoc;
    QPushButton* ButtonDataNumero;
    QLineEdit* EditData;
    QLineEdit* EditNumero;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Read by the caller after Ok.
    QString Linea() const { return ComboLinea->currentText(); }
    QString TipoDocumento() const { return ComboTipoDoc->currentText(); }
    // After OK: the new line, number and date, and the type; false, with a
    // warning, when one of them is missing or the date is no date.
    bool Scelta(TRiferimentoDocumento& nuovo, QString& tipo) const;
    bool SvuotaNote = false;     // the chosen line clears the note's notes
    QString LineaCorrente;       // the note's line
    QString CliFor;              // "C" or "F": the kind of the note's type
    QString Tabella;             // DDT or DDTCAR

    void ComboLineaSelect();
    void ButtonTipoDocClick();
    void ButtonDataNumeroClick();
    void ButtonOkClick();
    // The digits of the number against the line's, and the notes already
    // numbered so on the line; true when it may be used.
    bool VerificaRegolaritaNumDoc();

private:
    bool fattura() const { return documento_ == TDocumentoCambioLinea::Fattura || documento_ == TDocumentoCambioLinea::FatturaCar; }
    TDocumentoCambioLinea documento_;
    bool carico_;
    QString id_;
    TDataModuleLert** slot_;
};

// "Destinazioni alternative": destination 1, destination 2 or none.
class TDestAltForm : public plat::Dialog {
    Q_OBJECT
public:
    TDestAltForm(QWidget* owner, const QString& codiceCliente, TDataModuleLert** slotModulo);
    QRadioButton* RadioDest1;
    QRadioButton* RadioDest2;
    QRadioButton* RadioNessuna;
    // Per destination: company name, address, CAP, city, province, country.
    QPlainTextEdit* MemoRagSoc[2];
    QLineEdit* EditIndirizzo[2];
    QLineEdit* EditCap[2];
    QLineEdit* EditCitta[2];
    QLineEdit* EditProvincia[2];
    QLineEdit* EditNazione[2];
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // The six values of the chosen destination, six empty texts for none.
    QStringList ValoriScelti() const;
};

} // namespace warf
