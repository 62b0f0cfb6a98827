#pragma once
// The rows of a customer order as the order row editor moves them between
// the archive and its in-memory table: the order's policy of the row core
// (its columns in the order the save writes them, the save in the shared
// main transaction as it stands, the totals without charges), the header
// facts read with the rows (forced VAT code, first VAT code of the rows,
// second description on documents) and the running taxable total rounded
// by the order's date. No widget: messages go through plat::messageDlg.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"

class QWidget;

namespace warf {

// The columns of the order rows the editor holds (every column of
// RIGHEORDC but the order link), in the order the save writes them.
const TColonneRighe& ColonneTestoOrdC();

// The row amount of an order row: quantity times price less the cascade of
// the three discounts, unrounded (the caller rounds by the order's date).
long double ImportoRigaOrdCNonArrotondato(long double prezzo, long double quantita, long double s1, long double s2,
                                          long double s3);

// The band gift quantity and the discount on all rows are the row core's
// (QuantitaOmaggio, ApplicaSconto in StrumentiRiga.h).

// The pallet count shown for a row: from the article notes' tags
// "<CtPerPallet=n>" (cartons per pallet) and "<PzPerImballo=m>" (pieces per
// carton), the whole quantity over n x m as "N° pallet: " and the count
// with two decimals at most; empty when a tag is missing, a value is not
// above 0, the quantity is not a whole number or the count is 0.
QString TestoNumeroPallet(const QString& noteArticolo, const QString& quantita);

// The order policy of the row core.
TImpostazioniRighe ImpostazioniRigheOrdC();

// The columns of an ordered reload: kind 1 by the article's second code,
// any other kind by code and extension.
QStringList OrdineTestoOrdC(int tipoOrdinamento);

// The decimals of the warehouse module the amounts are rounded with.
struct TDecimaliOrdC {
    int Decimali = 2;
    int DecimaliImportiTot = 2;
    QDate InizioArrotondamento;   // invalid: none
};

// The order header shown above the rows.
struct TTestataOrdC {
    QDate DataDocumento;
    QString NDocumento;
    QString RagSoc;
};

class TTestoOrdC {
public:
    // `tabX` answers a company setting by name.
    TTestoOrdC(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
               std::function<QString(const QString&)> tabX);
    ~TTestoOrdC();
    TTestoOrdC(const TTestoOrdC&) = delete;
    TTestoOrdC& operator=(const TTestoOrdC&) = delete;

    TRigheDocumento& Righe() { return *righe_; }
    TDecimaliOrdC Decimali;
    // Where messages are shown from (may be null).
    QWidget* Genitore = nullptr;

    // The state of the loaded order.
    QString IdOrdine;
    QString CodiceCliente;
    QString AgenteTestata;
    // The VAT code new rows take: the exemption code of an exempt order,
    // else the customer's habitual code; empty when none.
    QString CodIvaForzato;
    // The first positive VAT code of the loaded rows; kept across loads.
    QString CodIvaDocumento;
    bool Descrizione2NeiDoc = false;
    TTestataOrdC Testata;
    // The stored rows were not loaded (an exempt order without the
    // exemption code): the rows are read-only and nothing can be stored, so
    // the empty table never replaces the stored rows.
    bool RigheTrattenute = false;
    // The running taxable total, rounded to the amount decimals.
    double TotaleImponibile = 0;
    // The totals of the stored rows after the last load or save.
    TTotaliRighe Totali;

    // Prepares the in-memory table from the archive's columns.
    void Prepara() { righe_->Prepara(); }
    // Loads the order's rows in row order, or (`CaricaTestoOrdinato`) sorted
    // by the kind and numbered 1..n; false when the rows were withheld after
    // the exemption warning. Raises plat::DbError.
    bool CaricaTesto(const QString& id);
    bool CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);
    // Writes the rows over the stored ones with the order's total, whole or
    // not at all; false after the warning or error shown (the in-memory rows
    // stay as typed). Refused while the rows are withheld. After it the
    // running total is the stored one.
    bool Memorizza(const QString& id);
    // The totals of the stored rows of the order.
    void RicalcolaTotaleIvato(const QString& id);

    // The amount decimals by the order's date.
    int DecimaliImporti() const;
    // The current row's amount and the running total, summed again from the
    // in-memory rows by the totals' rule (a kit counts once); true when the
    // shown total changed (the stored totals are then out of date).
    bool CalcolaImportoRiga();
    // Applies one discount to every row with an article code (see
    // ApplicaSconto), recomputing amounts and the running total; the current
    // row stays current.
    void ApplicaScontoARighe(double sconto);
    // The running total before the current row (or every row) is removed:
    // the in-memory rows without it.
    void ConteggiaEliminazione(bool tutte);

private:
    bool carica(const QString& id, const QStringList& ordine);

    plat::Database& db_;
    plat::Transaction& tr_;
    std::function<QString(const QString&)> tabX_;
    std::unique_ptr<TRigheDocumento> righe_;
};

} // namespace warf
