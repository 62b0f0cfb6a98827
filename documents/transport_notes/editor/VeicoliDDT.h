#pragma once
// The windows of other subsystems that the note editor's production
// command opens through the registry of openers.
#include <QString>

namespace warf::Finestre {
// The production launch of a document (the same entry serves the order
// editor): Modo "RibaltaComanda", Codice the note ID, Valori["Tipo"] the
// series type of its line, Valori["Magazzino"] the line's warehouse and
// Valori["Carico"] true for an incoming note. The opener builds the launch
// from the rows' production tags and shows it; Esito false when none was
// built; on success Valori["CodiceLancio"] is the new launch. An opener may
// raise: the caller shows the error's text.
inline const QString Produz = QStringLiteral("TProduzForm");
} // namespace warf::Finestre
