/*
 * Puts the marked entry for a stored value at the end of a combo; addItem appends, so count() - 1
 * is its index, which carries the tool tip and becomes current.
 */
#include "framework/ui/register/VoceFuoriLista.h"

#include <QComboBox>

namespace warf {

QString TestoValoreFuoriLista() { return QStringLiteral("(valore non presente in tabella)"); }

QString VoceValoreFuoriLista(const QString& valore) { return valore + QStringLiteral(" - ") + TestoValoreFuoriLista(); }

int AggiungiVoceFuoriLista(QComboBox* combo, const QString& testo)
{
    combo->addItem(testo);
    const int i = combo->count() - 1;
    combo->setItemData(i, TestoValoreFuoriLista(), Qt::ToolTipRole);
    combo->setCurrentIndex(i);
    return i;
}

} // namespace warf
