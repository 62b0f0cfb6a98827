/*
 * Runs a deferred callback on a page's first Show event, and shows children added to a page
 * already visible.
 */
#include "platform/ui/Lazy.h"

#include <QEvent>

namespace plat::detail {

AtFirstShow::AtFirstShow(QWidget* page, std::function<void()> f) : QObject(page), page_(page), f_(std::move(f))
{
    page->installEventFilter(this);
}

bool AtFirstShow::eventFilter(QObject* o, QEvent* e)
{
    if (o == page_ && e->type() == QEvent::Show) {
        page_->removeEventFilter(this);
        // Moved to a local because f may delete this object, through cancelBuildWhenShown for one;
        // no member is touched afterwards.
        auto f = std::move(f_);
        f_ = nullptr;
        deleteLater();
        if (f) f();
    }
    return false;
}

} // namespace plat::detail

namespace plat {

void showBuiltChildren(QWidget* page)
{
    if (!page->isVisible()) return;
    // A child explicitly hidden stays hidden.
    for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && !c->testAttribute(Qt::WA_WState_ExplicitShowHide)) c->show();
}

} // namespace plat
