#include "framework/ui/differiti/PannelloDifferito.h"

#include <vector>

#include "framework/ui/differiti/OrdineTab.h"

namespace warf {

void RiordinaTabDopo(QWidget* dopo, QWidget* contenitore, QWidget* ultimoPrima)
{
    // What the builder made went to the end of the window's chain, after
    // `ultimoPrima`, in the order it was made: the controls that take the
    // focus go back after `dopo` in that order (each brings the inner
    // widgets that follow it in the chain, such as a text box's viewport).
    QWidget* finestra = contenitore->window();
    std::vector<QWidget*> controlli;
    for (QWidget* w = ultimoPrima ? ultimoPrima->nextInFocusChain() : nullptr; w && w != finestra;
         w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && contenitore->isAncestorOf(w)) controlli.push_back(w);
    if (controlli.empty()) return;
    // Qt moves only between widgets that take the focus: `dopo` takes it for
    // as long as the controls are put after it.
    const Qt::FocusPolicy politica = dopo->focusPolicy();
    if (politica == Qt::NoFocus) dopo->setFocusPolicy(Qt::TabFocus);
    QWidget* prima = dopo;
    for (QWidget* w : controlli) {
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
    dopo->setFocusPolicy(politica);
}

namespace dettaglio {

void RiordinaDopoPannello(QWidget* pannello, QWidget* ultimoPrima) { RiordinaTabDopo(pannello, pannello, ultimoPrima); }

} // namespace dettaglio

} // namespace warf
