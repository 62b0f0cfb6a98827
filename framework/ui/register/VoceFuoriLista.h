#pragma once
// A stored value that its drop-down list lacks (a code deleted from its
// table since it was chosen): the list shows it as an entry of its own,
// marked, and chooses it, so that a page saved untouched stores the value
// again instead of clearing it. The lists that keep codes (the register
// pages' choice lists) and the classification lists share the mark.
#include <QString>

class QComboBox;

namespace warf {

// What an entry of a stored value outside its list shows beside the value.
QString TestoValoreFuoriLista();
// The entry of a list of plain texts: the value, " - " and the mark.
QString VoceValoreFuoriLista(const QString& valore);
// Adds `testo` as the last entry of the combo, with the mark as its tool
// tip, and chooses it; answers its index.
int AggiungiVoceFuoriLista(QComboBox* combo, const QString& testo);

} // namespace warf
