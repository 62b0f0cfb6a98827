#pragma once
// The rows of a customer order as the order row editor moves them between
// the archive and its in-memory table: the order's policy of the row core
// (its columns in the order the save writes them, the save in the shared
// main transaction as it stands, the totals without charges), the header
// facts read with the rows (forced VAT code, first VAT code of the rows,
// second description on documents) and the running taxable total rounded
// by the order's date. No widget: messages go through plat::messageDlg.
#include <QString>
#include <functional>

#include "documents/core/abituali/ImballoArticolo.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/rows/TestoDocumento.h"

namespace warf {

// The columns of the order rows the editor holds (every column of
// RIGHEORDC but the order link), in the order the save writes them.
const TColonneRighe& ColonneTestoOrdC();

// The row amount of an order row: the row core's rule for orders.
inline long double ImportoRigaOrdCNonArrotondato(long double prezzo, long double quantita, long double s1,
                                                 long double s2, long double s3)
{
    return ImportoRigaOrdineNonArrotondato(prezzo, quantita, s1, s2, s3);
}

// The band gift quantity and the discount on all rows are the row core's
// (QuantitaOmaggio, ApplicaSconto in StrumentiRiga.h).

// The pallet count of a row is the document core's (TestoNumeroPallet,
// abituali/ImballoArticolo.h).

// The order policy of the row core.
TImpostazioniRighe ImpostazioniRigheOrdC();

// The columns of an ordered reload: kind 1 by the article's second code,
// any other kind by code and extension.
QStringList OrdineTestoOrdC(int tipoOrdinamento);

class TTestoOrdC : public TTestoDocumento {
public:
    // `tabX` answers a company setting by name.
    TTestoOrdC(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
               std::function<QString(const QString&)> tabX);
    ~TTestoOrdC() override;

    // The state of the loaded order.
    QString IdOrdine;
    QString CodiceCliente;
    QString AgenteTestata;
    // The VAT code new rows take: the exemption code of an exempt order,
    // else the customer's habitual code; empty when none.
    QString CodIvaForzato;
    // The first positive VAT code of the loaded rows; kept across loads.
    QString CodIvaDocumento;

    // Loads the order's rows in row order, or (`CaricaTestoOrdinato`) sorted
    // by the kind and numbered 1..n; false when the rows were withheld after
    // the exemption warning. Raises plat::DbError.
    bool CaricaTesto(const QString& id);
    bool CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);
    // Applies one discount to every row with an article code (see
    // ApplicaSconto), recomputing amounts and the running total; the current
    // row stays current.
    void ApplicaScontoARighe(double sconto);

    // The store (Memorizza) writes the order's total with the rows; order
    // totals carry no charges: the document total is the total with VAT.

protected:
    void righeLette(const TCaricamentoRighe& c) override;

private:
    bool carica(const QString& id, const QStringList& ordine);

    std::function<QString(const QString&)> tabX_;
};

} // namespace warf
