#pragma once
// What the transport data dialogs of the documents share: the code lists of
// port terms and carriers, the transport defaults of the company, the rule
// of the start time, the weight of the rows rounded to the warehouse
// decimals and the courier's collection mode of a payment term.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace plat {
class Dialog;
}

namespace warf {

class TComboCodici;
class TDataModuleLert;
class TTabXForm;

// A time typed with ":" or "." between hours and minutes ("9.05", "09:05",
// "9:5"); invalid for any other text, for "24.10" and for an empty text.
QTime LeggiOraTrasporto(const QString& testo);
// The time as the dialogs show and store it, "hh:mm".
QString TestoOraTrasporto(const QTime& ora);

// `sql` (code, description) on the context's main transaction into `box`,
// after the empty item.
void CaricaCodiciTrasporto(TTabXForm* ctx, const QString& sql, TComboCodici* box);
// The ASPETTO descriptions after an empty item.
void CaricaAspettoBeni(TTabXForm* ctx, QComboBox* combo);

// The fields the transport defaults fill; Peso and Colli give the texts of
// an empty weight and package count (the company's PesoDefault and
// ColliDefault when not set). A carrier box that is disabled is left.
struct TCampiDefaultTrasporto {
    TComboCodici *Porto = nullptr, *Vettore = nullptr;
    QComboBox *ACura = nullptr, *Aspetto = nullptr;
    QLineEdit *DataInizio = nullptr, *Ora = nullptr, *Peso = nullptr, *Colli = nullptr;
    std::function<QString()> PesoProposto, ColliProposti;
};
// Each empty field gets its company default (PortoDefault,
// TrasportoACuraDefault, VettoreDefault, DataInizioTraspDefault "1" today,
// OraInizioTraspDefault "1" now, PesoDefault, ColliDefault,
// AspettoBeniDefault); a code not in its list leaves the box empty.
void ApplicaDefaultTrasporto(TTabXForm* ctx, const TCampiDefaultTrasporto& campi);

// The weight of the document's rows (PesoRigheDocumento) rounded to the
// warehouse decimals, as plain number text.
QString PesoRigheArrotondato(TDataModuleLert* modulo, const QString& tabellaRighe, const QString& idDocumento);

// "codice - descrizione" of the courier's collection mode of the payment
// term: GLSITA_TIPIINCASSO's row, read on a transaction of its own, else
// "CONT - Contante" (also for a code that is no whole number).
QString ModalitaIncasso(TTabXForm* ctx, const QString& codicePagamento);

// The warning of a refused field: shown, the focus on `campo` (when given);
// always false, so a check can return it.
bool AvvisoTrasporto(const QString& testo, QWidget* campo);
// A number field: empty or a decimal number; bound as NULL when empty.
bool NumeroTrasportoValido(const QString& testo);
QVariant NumeroTrasportoONull(const QString& testo);

// The bottom row of the transport dialogs: `testoDefault`, Ok, Ok Stampa and
// Cancel, under `radice`, the dialog sized to its contents. Ok and Ok Stampa
// set `*stampa` (false, true) and close with mrOk when `chiusura` says so.
struct TPulsantiTrasporto {
    QPushButton *Default = nullptr, *Ok = nullptr, *OkStampa = nullptr, *Cancel = nullptr;
};
TPulsantiTrasporto CreaPulsantiTrasporto(plat::Dialog* dialogo, QVBoxLayout* radice, const QString& testoDefault,
                                         bool* stampa, std::function<bool()> chiusura);

// Cash on delivery (the box showing its panel with the amount and the
// collection mode) and the courier's mail, telephone and services, added to
// `g` from row `r` on (`r` moves past them); `accantoServizi` goes at the end
// of the services row. The panel starts hidden; `Visibili` lists what the
// dialog shows or hides as a whole.
struct TContrassegnoTrasporto {
    QCheckBox* Check = nullptr;
    QWidget* Panel = nullptr;
    QLineEdit *Importo = nullptr, *Mail = nullptr, *Telefono = nullptr, *Servizi = nullptr;
    QPushButton* ButtonImporto = nullptr;
    QLabel* ModalitaIncasso = nullptr;
    QList<QWidget*> Visibili;
};
TContrassegnoTrasporto CreaContrassegnoTrasporto(QWidget* dialogo, QGridLayout* g, int& r, QWidget* accantoServizi);

// The checks of start date, time, weight and packages, in this order, each
// with its warning; on success the values read (invalid or NULL when empty).
struct TTempiTrasporto {
    QDate DataInizio;
    QTime Ora;
    QVariant Colli;
};
bool ControllaTempiTrasporto(QLineEdit* dataInizio, QLineEdit* ora, QLineEdit* peso, QLineEdit* colli,
                             TTempiTrasporto& letti);

} // namespace warf
