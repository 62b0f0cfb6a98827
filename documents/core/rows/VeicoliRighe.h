#pragma once
// The vehicle panel of the document rows, shared by the order and the
// transport note: the current vehicle shown beside the panel's buttons and
// chosen through the universal search, the work items the user picks for
// it, and one work item written into the current row.
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/core/rows/LavorazioniRighe.h"

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TDataModuleLert;

// The current vehicle's controls: "Veicolo corr.:", the code (read-only)
// and its description (read-only), placed before the closing stretch of
// the panel's row.
struct TControlliVeicolo {
    QLineEdit* EditVeicolo = nullptr;
    QPlainTextEdit* MemoDescrVeicolo = nullptr;
};
TControlliVeicolo CostruisciControlliVeicolo(QWidget* pannello, QHBoxLayout* riga);

// The vehicles search positioned on the shown vehicle. The answer's code
// goes into the edit and the rest into the memo; an empty answer (nothing
// chosen) empties both; a missing library changes nothing and a failed
// call is told. Never raises.
void ScegliVeicolo(int utente, const TControlliVeicolo& c);

// The work items picked for the shown vehicle: none shown (or a code that
// is no number) is refused with a warning; `consenti`, when given, may
// refuse before the picker opens. True only when the picker returned OK
// with at least one item; `veicolo` and `codici` then hold them. A failed
// read of the picker raises plat::DbError.
bool ScegliLavorazioni(QWidget* owner, TDataModuleLert** slotModulo, const TControlliVeicolo& c,
                       const std::function<bool()>& consenti, int& veicolo, QStringList& codici);

// Writes the work item into the current row (inserting or editing): the
// description with its grouping and, for an item with a price, quantity 1,
// price, discount, amount and the VAT code (null when `codIva` is no
// number). A row of an item without price is a description row. Answers
// the price applied.
TPrezzoLavorazione ScriviRigaLavorazione(plat::MemTable& righe, const TLavorazione& l, const QString& codIva);

} // namespace warf
