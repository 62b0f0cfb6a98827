#pragma once
// What the transport data dialogs of the documents share: the code lists of
// port terms and carriers, the transport defaults of the company, the rule
// of the start time, the weight of the rows rounded to the warehouse
// decimals and the courier's collection mode of a payment term.
#include <QString>
#include <QTime>
#include <functional>

class QComboBox;
class QLineEdit;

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

} // namespace warf
