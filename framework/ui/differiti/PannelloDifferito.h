#pragma once
// A panel of a window's page that the page shows only in some cases (an
// editor's vehicle row or a purchase's registration data, the subject of
// goods, a setting's information codes; the article register's additional
// information and the fields of a company option): the panel itself, an
// empty widget, takes its place in the page's layout when the page is made;
// what it holds is made the first time the panel is shown, or earlier when
// code reaches one of its controls (through a TFrameDifferito the frame
// points at Costruisci). A page opens at the pace of what it shows.
//
// Made later, the controls still come where they were made: right after
// the panel on the Tab key, in the order they were made (Qt puts a widget
// made later at the end of its window's Tab chain), with their place in
// the Enter-key sequence counted in the panel as before.
//
// `Base` is the panel's class (QWidget, or QFrame for a framed panel): a
// deferred panel is that class to everything that looks at it.
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "framework/ui/differiti/FrameDifferito.h"

namespace warf {

namespace dettaglio {
// The controls made inside `pannello` since `ultimoPrima` (the last widget
// of the window's Tab chain before they were made) moved right after the
// panel, in their order.
void RiordinaDopoPannello(QWidget* pannello, QWidget* ultimoPrima);
} // namespace dettaglio

template <class Base = QWidget>
class TPannelloDifferito : public Base {
public:
    // `costruisci` makes the panel's controls as children of the panel and
    // lays them out; it runs once.
    TPannelloDifferito(QWidget* padre, const QString& nome, std::function<void(Base&)> costruisci)
        : Base(padre), costruisci_(std::move(costruisci))
    {
        this->setObjectName(nome);
    }

    // Makes the controls now, when they are still waiting.
    void Costruisci()
    {
        if (!costruisci_) return;
        auto c = std::move(costruisci_);
        costruisci_ = nullptr;
        QWidget* ultimo = this->window()->previousInFocusChain();
        c(*this);
        dettaglio::RiordinaDopoPannello(this, ultimo);
        // The steps waiting on the controls (other layers' wiring) run now,
        // though the builder only assigned them: a control shown is wired.
        for (auto& pronto : pronti_) pronto();
        pronti_.clear();
    }
    bool Costruito() const { return !costruisci_; }
    // The holders of the panel's controls: reached before the panel is
    // shown, each makes the panel (the builder assigns them all). They are
    // the owner's, who keeps them as long as the panel.
    template <class... T>
    void Contiene(TFrameDifferito<T>&... controlli)
    {
        (controlli.Differisci([p = QPointer<TPannelloDifferito>(this)] {
             if (p) p->Costruisci();
         }),
         ...);
        (pronti_.push_back([c = &controlli] { c->get(); }), ...);
    }

    // For a panel that stands in one place of its page's layout (a cell of
    // a grid, one item of a row) for the one control its builder makes: the
    // control laid in the panel with no margin, and the panel taking its
    // size policy and limits, the layout places it as if it stood there
    // itself. Called by the builder with its panel; returns the control.
    template <class W>
    static W* Occupa(QWidget& pannello, W* controllo)
    {
        auto* l = new QHBoxLayout(&pannello);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->setSizeConstraint(QLayout::SetMinAndMaxSize);
        l->addWidget(controllo);
        pannello.setSizePolicy(controllo->sizePolicy());
        return controllo;
    }

    // Shown (by the code or by its page), the panel holds its controls.
    void setVisible(bool visibile) override
    {
        if (visibile) Costruisci();
        Base::setVisible(visibile);
    }

private:
    std::function<void(Base&)> costruisci_;
    std::vector<std::function<void()>> pronti_;
};

} // namespace warf
