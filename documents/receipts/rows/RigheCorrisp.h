#pragma once
// The rows of a retail receipt as its rows page moves them between the
// archive and the row core's in-memory table: the receipt's policy of the
// row core (its fifteen columns in the order they are read and written,
// prices and amounts shown VAT-inclusive at the fixed factor when the
// company asks, the quote rule on typed texts, the whole-receipt save with
// the header totals written in the same transaction), the header facts
// read with the rows (customer, header agent, the customer's habitual VAT
// code, second description on documents) and the two VAT-inclusive
// methods of the totals. No widget: messages go through plat::messageDlg.
#include <QString>
#include <functional>
#include <vector>

#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/TestoDocumento.h"

namespace warf {

class TDataModuleLert;

// The layout situation of the receipt rows grid.
inline constexpr int SituazioneGrigliaRigheCorrisp = 98;

// The columns of the receipt rows the editor holds, in the order they are
// loaded and written; `ivati`: price and amount shown VAT-inclusive.
TColonneRighe ColonneTestoCorrisp(bool ivati);

// The receipt policy of the row core. The row amount is the documents
// module's receipt rule (quantity x price less the cascade); without a
// module the same rule unrounded. The header totals are not the core's:
// TTestoCorrisp writes them with the documents module in the save.
TImpostazioniRighe ImpostazioniRigheCorrisp(TDataModuleLert* modulo, bool ivati);

class TTestoCorrisp : public TTestoDocumento {
public:
    // `tabX` answers a company setting by name (empty: every setting off).
    TTestoCorrisp(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, TDataModuleLert* modulo,
                  std::function<QString(const QString&)> tabX);
    ~TTestoCorrisp() override;

    // The state of the loaded receipt.
    QString IDCorrisp;
    QString CodiceCliente;
    QString AgenteTestata;
    // The customer's habitual VAT code; empty when none (or no customer).
    QString CodIvaAbituale;
    // The first positive VAT code of the loaded rows; kept across loads.
    QString CodIvaPrimaRiga;
    bool ImportiIvati() const { return Righe().Impostazioni().ImportiIvati; }

    // Loads the receipt's header facts and rows with their totals. A
    // receipt that does not exist leaves the header and the rows empty.
    // Raises plat::DbError.
    void CaricaTesto(const QString& id);

    // The VAT-inclusive total of the stored rows of the receipt as the
    // fiscal receipt charges it (TotaleIvatoPerRiga). Raises plat::DbError.
    double TotaleIvatoMemorizzato(const QString& id);

protected:
    void righeLette(const TCaricamentoRighe& c) override;

private:
    // The same total over the rows the load has just read into memory (the
    // stored rows, read in the same transaction), at the VAT codes' rates
    // the row core's totals of the load read (without them, the stored rows
    // of `id` read again); for rows shown with their stored values only.
    double totaleIvatoDelleRighe(const QString& id);

    std::function<QString(const QString&)> tabX_;
    // While the load reads the rows and their totals.
    bool inCaricamento_ = false;
};

} // namespace warf
