#pragma once
// The rows of a supplier order as the rows page moves them between the
// archive and its in-memory table: the order's policy of the row core
// (its 21 columns in the order they are read and written, the quote rule
// on the typed texts, the save in the window's main transaction as it
// stands, the taxable total written unrounded), the header facts read with
// the rows (supplier, currency, the supplier's usual VAT code, the first
// VAT code of the rows, second description on documents) and the totals
// rounded by the order's date. No widget: messages go through
// plat::messageDlg.
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/TestoDocumento.h"

namespace warf {

// The shown-only column of the customer order a row's serial is
// correlated with (number, "-" and customer name).
inline constexpr const char* kColonnaCorrelato = "RAGSOCCLICORRELATO";
inline constexpr int kLarghezzaCorrelato = 73;

// The columns of the supplier-order rows the rows page holds (every column
// of RIGHEORDF the page works with but the order link), in the order they
// are loaded and written.
const TColonneRighe& ColonneTestoOrdF();

// The supplier-order policy of the row core; with `correlazioni` the rows
// also show (never store) the customer the row's serial is correlated with.
TImpostazioniRighe ImpostazioniRigheOrdF(bool correlazioni = false);
// The shown-only column of the correlated customer order of the rows just
// read, by their serials (TImpostazioniRighe::ValoriSoloVista).
void RiferimentiCorrelati(plat::Database& db, const QString& id, const QStringList& colonne,
                          std::vector<std::vector<QVariant>>& righe);

// The columns of an ordered reload: kind 1 by the supplier's article code,
// any other kind by code and extension.
QStringList OrdineTestoOrdF(int tipoOrdinamento);

// The titles of the rows grid, by column (the ones above and the
// correlation column); stored layouts never replace them.
QString TitoloColonnaOrdF(const QString& colonna);

class TTestoOrdF : public TTestoDocumento {
public:
    // `passo` (when given) runs in the rows' save after the inserts, in the
    // same write scope (TImpostazioniRighe::PassiDopoInserimenti);
    // `conferma` off makes the save a part of the caller's work
    // (TImpostazioniRighe::ConfermaAlSalvataggio).
    TTestoOrdF(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool correlazioni = false,
               std::function<QString(TAmbitoScrittura&, const QString&)> passo = {}, bool conferma = true);
    ~TTestoOrdF() override;

    // The state of the loaded order.
    QString IdOrdine;
    QString CodiceFornitore;
    // The order is shown in its currency (MOSTRAINVALUTA "1") and which.
    bool InValuta = false;
    QString Divisa;
    // The supplier's usual VAT code; empty when none (or no supplier row).
    QString CodIvaAbituale;
    // The first positive VAT code of the loaded rows; kept across loads.
    QString CodIvaDocumento;

    // Loads the order's rows in row order, or (`CaricaTestoOrdinato`)
    // sorted by the kind and numbered 1..n. An order that does not exist
    // leaves the header and the rows empty. Raises plat::DbError.
    void CaricaTesto(const QString& id);
    void CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);

protected:
    void righeLette(const TCaricamentoRighe& c) override;

private:
    void carica(const QString& id, const QStringList& ordine);
};

} // namespace warf
