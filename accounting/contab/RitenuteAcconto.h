#pragma once
// The withholding tax of a supplier invoice or of one of its instalments
// (one FATTRA row): the derived amounts and due dates, the ENASARCO
// contribution kept within the yearly ceiling of the supplier's withholding
// causal, the write of the row, the look-up of an invoice and the record of
// its payment.
#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleContabF;

// One FATTRA row; a null date stands for "none" (stored as NULL where the
// row allows it), Id 0 for a row not yet written.
struct TFattRa {
    qint32 Id = 0;
    QDate DataFattura;
    QString NumeroFattura;
    QString Fornitore;
    qint32 Rata = 0;
    double Compensi = 0;
    double Iva = 0;
    double Rimborsi = 0;
    double TotaleFattura = 0;
    double AltreSommeNonSogg = 0;
    double PercDaAssARitenuta = 0;
    double ImponibileIrpef = 0;
    double PercRitenuta = 0;
    double ImportoRitenuta = 0;
    double CompensoNetto = 0;
    double ImportoDaPagare = 0;
    QDate DataPagamento;
    QDate DataScadenzaVers;
    double PercEnasarco = 0;
    double ImportoEnasarco = 0;
    QDate ScadenzaEnasarco;
    qint32 GiroRitenuta = 0;
};

// Whether two amounts differ beyond the floating tolerance of
// MaggioreContabile (10^-12 of the smaller absolute value, so that a
// comparison with 0 is exact).
bool DiversoContabile(double a, double b);

// Steps of the computation that need no archive, for the callers that hold
// the figures already and for the tests.
//
// Total, withholding base, withholding, net fees, amount to pay, the due
// date of the withheld tax and the ENASARCO due date; amounts to 2 decimals
// with halves to even. A stored withholding is kept only when it matches
// the computed one, or when `chiedi` is set and the user declines to
// replace it.
void CompletaImportiRitenuta(TFattRa& fattRa, bool chiedi);
// The ENASARCO contribution on the fees, given what the supplier accrued
// in the year (`maturato`) and the ceiling of its causal (`massimale`,
// none when the supplier has no withholding data or its causal does not
// exist): cut to what is left of the ceiling with a warning; without a
// ceiling a stored contribution is cleared with a warning. The stored
// amount is replaced as the withholding is; a zero contribution clears the
// rate.
void ApplicaContributoEnasarco(TFattRa& fattRa, bool chiedi, double maturato, const std::optional<double>& massimale);

class TRitenuteAcconto : public QObject {
    Q_OBJECT
public:
    // `moduloContabile`: the cell of the accounting data module whose
    // context's archive holds the rows; the object keeps only the cell.
    explicit TRitenuteAcconto(TDataModuleContabF** moduloContabile, QObject* owner = nullptr);

    static void ResetFattRa(TFattRa& fattRa) { fattRa = TFattRa(); }

    // Completes the derived fields of the record: CompletaImportiRitenuta,
    // then the ENASARCO accrued by the supplier's other rows of the year of
    // the invoice and the ceiling of its causal (ApplicaContributoEnasarco),
    // both read from committed rows. Warnings do not stop it; a failing read
    // raises plat::DbError.
    void CalcolaFattRa(TFattRa& fattRa, bool chiedi);

    // Writes the row on the caller's transaction (updating it when its ID
    // exists) and commits retaining the transaction; a new record takes its
    // ID from IDFATTRACOUNTER and keeps it. A failure raises
    // ErroreContabilita and leaves the transaction as the failure left it.
    void ScriviFattRa(TFattRa& fattRa, plat::Transaction& transazione);

    // Whether a committed row exists for that invoice of that supplier.
    bool EsisteFattura(const QString& numeroFattura, const QString& fornitore, const QDate& dataFattura);

    // Stores the payment date of the row and the due date of its withheld
    // tax on the caller's transaction, committing retaining it; a failure
    // raises ErroreContabilita.
    void RegistraPagamento(const QString& id, plat::Transaction& transazione, const QDate& dataPagamento);

    // The 16th of the month after the payment; null for a null date.
    static QDate DataScadenzaVersamento(const QDate& dataPagamento);
    // The ENASARCO due date of the invoice's quarter: 20 May, 20 August,
    // 20 November of its year, or 20 February of the next year for the last
    // quarter; null for a null date.
    static QDate ScadenzaEnasarco(const QDate& dataFattura);

    // The ENASARCO of the supplier's rows other than `escluso` that falls
    // due in `anno`; a row without due date counts by the due date of its
    // invoice date.
    double EnasarcoMaturato(const QString& fornitore, qint32 escluso, int anno);
    // The ceiling of the supplier's withholding causal; none when the
    // supplier has no withholding data or its causal does not exist.
    std::optional<double> MassimaleEnasarco(const QString& fornitore);

private:
    TDataModuleContabF& modulo() const { return **modulo_; }

    TDataModuleContabF** modulo_;
};

} // namespace warf
