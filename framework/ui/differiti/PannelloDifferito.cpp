#include "framework/ui/differiti/PannelloDifferito.h"

#include <vector>

namespace warf::dettaglio {

void RiordinaDopoPannello(QWidget* pannello, QWidget* ultimoPrima)
{
    // What the panel's builder made went to the end of the window's chain,
    // after `ultimoPrima`, in the order it was made: the controls that take
    // the focus go back after the panel in that order (each brings the
    // inner widgets that follow it in the chain, such as a text box's
    // viewport).
    QWidget* finestra = pannello->window();
    std::vector<QWidget*> controlli;
    for (QWidget* w = ultimoPrima ? ultimoPrima->nextInFocusChain() : nullptr; w && w != finestra;
         w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && pannello->isAncestorOf(w)) controlli.push_back(w);
    if (controlli.empty()) return;
    // Qt moves only between widgets that take the focus: the panel takes it
    // for as long as its controls are put after it.
    const Qt::FocusPolicy politica = pannello->focusPolicy();
    pannello->setFocusPolicy(Qt::TabFocus);
    QWidget* prima = pannello;
    for (QWidget* w : controlli) {
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
    pannello->setFocusPolicy(politica);
}

} // namespace warf::dettaglio
