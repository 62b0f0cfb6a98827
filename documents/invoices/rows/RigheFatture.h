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
#include <QString>

#include "documents/core/rows/TestoDocumento.h"

namespace warf {

class TDataModuleLert;

class TTestoFatture : public TTestoDocumento {
public:
    // The rows of the kind (`acquisto`: purchase invoices) on the archive
    // and transaction given; the company settings, the decimals and the
    // totals come from `modulo`; a failed row statement is also written in
    // `cartellaProgramma`.
    TTestoFatture(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool acquisto, TDataModuleLert& modulo,
                  const QString& cartellaProgramma);
    ~TTestoFatture() override;

    bool Acquisto() const { return acquisto_; }
    const QString& TabellaTestata() const { return Righe().Impostazioni().TabellaTestata; }
    const QString& TabellaRighe() const { return Righe().Impostazioni().TabellaRighe; }
    // Prices and amounts are shown VAT-inclusive ("ImportiIvatiInTesto").
    bool ImportiIvati() const { return Righe().Impostazioni().ImportiIvati; }

    // The state of the loaded invoice.
    QString IDFattura;
    // The VAT code rows of a sales invoice take: the exemption code of an
    // invoice under a declaration of intent, else the customer's habitual
    // code; empty when none.
    QString CodIvaDocumento;
    QString AgenteCliente;
    // The first VAT code above 0 of the loaded rows (0: none); empty again
    // at every load.
    int PrimoCodIva = 0;

    // Loads the header facts and the rows of the invoice; false when the
    // rows were withheld after the exemption warning. Raises plat::DbError.
    bool CaricaTesto(const QString& id);
    // CODIVA.ALIQUOTA of the code; -1 when the code is empty (nothing read),
    // not a whole number, not found or without a rate. Raises plat::DbError.
    double OttieniAliquotaIva(const QString& codice);

    // The store (Memorizza) writes the stamp duty and the header's totals
    // after the rows, in the same transaction; the totals shown carry no
    // charges, the document total being the header's.

protected:
    void righeLette(const TCaricamentoRighe& c) override { PrimoCodIva = c.PrimoCodIva; }

private:
    static TImpostazioniRighe impostazioni(TTestoFatture* self, bool acquisto, TDataModuleLert& modulo,
                                           const QString& cartellaProgramma);
    QString tabX(const char* nome) const;
    // The store steps after the inserts.
    QString assegnaBollo(TAmbitoScrittura& ambito, const QString& id);
    QString calcolaTotali(const QString& id);

    bool acquisto_;
    TDataModuleLert& dm_;
};

} // namespace warf
