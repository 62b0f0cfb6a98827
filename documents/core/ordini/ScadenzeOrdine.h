#pragma once
// The instalments of an order, shared by the customer and supplier order
// editors: the module's instalment window on the order's record when the
// company keeps the instalments itself, the legacy accounting library
// ("VelmoPX.dll", ScadPagamenti) otherwise. The two editors differ only in
// the facts of their party, given as a policy.
#include <QString>
#include <functional>

namespace warf {

class TEditorDocumento;

struct TPartitaScadenzeOrdine {
    int Tipo = 2;                  // the record's kind: 2 customer order, 3 supplier order
    QString TipoPersona;           // "C" customer, "F" supplier
    QString TabellaPersona;        // CLIENTI or FORNITO: where our bank (NSBANCA) is read
    // The amount to pay of the order (its rows with VAT and its costs).
    std::function<double(const QString& id)> TotaleDaPagare;
};

// The policies of the two order kinds; `totale` the editor's amount to pay.
TPartitaScadenzeOrdine PartitaScadenzeOrdC(std::function<double(const QString&)> totale);
TPartitaScadenzeOrdine PartitaScadenzeOrdF(std::function<double(const QString&)> totale);

// Shows the instalments of the order `id`, the list's current row of the
// editor: `interne` the module's window (FinestreDocumenti::ScadPag, true
// when it closed with OK), otherwise the legacy library (true when its
// function returned). The library's missing file or function and an
// exception in the call are told and answer false. Values read to fill the
// record are bound.
bool MostraScadenzeOrdine(TEditorDocumento& f, const TPartitaScadenzeOrdine& p, const QString& id, bool interne);

} // namespace warf
