#pragma once
// The summary of the price exceptions of a document's rows: every article
// of the rows (once for each code and extension) with active exceptions
// for the party is listed in the exceptions window, shown modally when
// there is at least one.
#include <QString>

class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TDataModuleLert;

// Walks `righe` with the grid's updates suspended and comes back to the
// row it stood on. `tipo` is the party's kind ("C" customer, "F"
// supplier), `dataDoc` the document date as shown. Answers true when the
// window was shown; `disabilitate` then becomes true when the user switched
// the exceptions off in it (it is left alone otherwise). Raises what the
// window's statements raise.
bool RiepilogoEccezioniRighe(QWidget* padre, TDataModuleLert& dm, plat::MemTable& righe, const QString& persona,
                             const QString& dataDoc, const QString& tipo, bool& disabilitate);

// The exceptions window for one article (code, extension), as the row
// editors show it for the current row: the article list hidden, the button
// that switches the exceptions off shown. Shown modally only when the
// article has active exceptions for the party. True when the user switched
// the exceptions off in it. Raises what the window's statements raise.
bool EccezioniArticoloRiga(QWidget* padre, TDataModuleLert& dm, const QString& persona, const QString& dataDoc,
                           const QString& tipo, const QString& codice, const QString& estensione);

} // namespace warf
