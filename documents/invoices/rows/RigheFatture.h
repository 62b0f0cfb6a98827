#pragma once
// The rows of an invoice as the invoice rows editor moves them between the
// archive and its in-memory table: the header facts read with the rows
// (date, number, customer or supplier, currency, the VAT code a sales
// invoice imposes, the customer's agent, the second description on
// documents), the rows shown VAT-inclusive at their own rate when the
// company asks for it, the running taxable total rounded by the invoice's
// date, and the store: every row written again, then in the same
// transaction the stamp duty and the header's totals, all or nothing. No
// widget: messages go through plat::messageDlg.
#include <QDate>
#include <QString>
#include <memory>

#include "documents/core/rows/RigheDocumento.h"

class QWidget;

namespace warf {

class TDataModuleLert;

// The decimals of the warehouse module the amounts are rounded with.
struct TDecimaliFatture {
    int Decimali = 2;
    int DecimaliImportiTot = 2;
    QDate InizioArrotondamento;   // invalid: none
};

// The invoice header shown above the rows.
struct TTestataFattura {
    QDate DataDocumento;
    QString NDocumento;
    QString CodiceCliFor;
    QString RagSoc;
    // "Valuta corrente: " and the currency, for an invoice shown in its
    // currency; empty otherwise.
    QString Valuta;
};

class TTestoFatture {
public:
    // The rows of the kind (`acquisto`: purchase invoices) on the archive
    // and transaction given; the company settings, the decimals and the
    // totals come from `modulo`; a failed row statement is also written in
    // `cartellaProgramma`.
    TTestoFatture(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool acquisto, TDataModuleLert& modulo,
                  const QString& cartellaProgramma);
    ~TTestoFatture();
    TTestoFatture(const TTestoFatture&) = delete;
    TTestoFatture& operator=(const TTestoFatture&) = delete;

    TRigheDocumento& Righe() { return *righe_; }
    bool Acquisto() const { return acquisto_; }
    const QString& TabellaTestata() const { return righe_->Impostazioni().TabellaTestata; }
    const QString& TabellaRighe() const { return righe_->Impostazioni().TabellaRighe; }
    // Prices and amounts are shown VAT-inclusive ("ImportiIvatiInTesto").
    bool ImportiIvati() const { return righe_->Impostazioni().ImportiIvati; }
    TDecimaliFatture Decimali;
    // Where messages are shown from (may be null).
    QWidget* Genitore = nullptr;

    // The state of the loaded invoice.
    QString IDFattura;
    // The VAT code rows of a sales invoice take: the exemption code of an
    // invoice under a declaration of intent, else the customer's habitual
    // code; empty when none.
    QString CodIvaDocumento;
    QString AgenteCliente;
    bool Descrizione2NeiDoc = false;
    // The first VAT code above 0 of the loaded rows (0: none); empty again
    // at every load.
    int PrimoCodIva = 0;
    TTestataFattura Testata;
    // The stored rows were not loaded (an exempt invoice without the
    // exemption code in the settings): the rows are read-only and nothing
    // can be stored, so that the empty table never replaces them.
    bool RigheTrattenute = false;
    // The running taxable total, rounded by the invoice's date.
    double TotaleImponibile = 0;
    // The totals of the stored rows after the last load or save (the
    // document total is the header's).
    TTotaliRighe Totali;

    // Prepares the in-memory table from the archive's columns. Raises plat::DbError.
    void Prepara() { righe_->Prepara(); }
    // Loads the header facts and the rows of the invoice; false when the
    // rows were withheld after the exemption warning. Raises plat::DbError.
    bool CaricaTesto(const QString& id);
    // Writes the rows over the stored ones, then the stamp duty and the
    // header's totals, whole or not at all; false after the warning or
    // error shown (the in-memory rows stay as typed). Refused while the
    // rows are withheld.
    bool Memorizza(const QString& id);
    // The totals of the stored rows of the invoice, without charges, the
    // document total from the header.
    void RicalcolaTotaleIvato(const QString& id);
    // CODIVA.ALIQUOTA of the code; -1 when the code is empty (nothing read),
    // not a whole number, not found or without a rate. Raises plat::DbError.
    double OttieniAliquotaIva(const QString& codice);

    // The amount decimals by the invoice's date.
    int DecimaliImporti() const;
    // The current row's amount and the running total (a kit counts once);
    // true when the shown total changed.
    bool CalcolaImportoRiga();
    // The running total when every row is cleared (`tutte`: 0) or before
    // the current row is deleted (the rows without it).
    void ConteggiaEliminazione(bool tutte);

private:
    QString tabX(const char* nome) const;
    // The store steps after the inserts.
    QString assegnaBollo(TAmbitoScrittura& ambito, const QString& id);
    QString calcolaTotali(const QString& id);

    plat::Database& db_;
    plat::Transaction& tr_;
    bool acquisto_;
    TDataModuleLert& dm_;
    std::unique_ptr<TRigheDocumento> righe_;
};

} // namespace warf
