#pragma once
// The Tab key's order for controls a window makes after its opening: Qt puts
// a widget made later at the end of its window's Tab chain; these put the
// new controls back where they would have stood had they been made with the
// rest of the window.
class QWidget;

namespace warf {

// The controls made inside `contenitore` since `ultimoPrima` (the last widget
// of the window's Tab chain before they were made) moved right after `dopo`,
// in their order (each brings the inner widgets that follow it in the chain,
// such as a text box's viewport). `dopo` may be `contenitore` itself (a
// deferred panel, TPannelloDifferito) or any widget of the same window,
// focusable or not.
void RiordinaTabDopo(QWidget* dopo, QWidget* contenitore, QWidget* ultimoPrima);

} // namespace warf
