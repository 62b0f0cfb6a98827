/*
 * Maps widgets to integer handles and back through two hashes that mirror each other: handleOf
 * enters a widget in both, forget removes it from both. A destroyed widget reaches forget by
 * signal, a released one by direct call.
 */
#include "platform/handles/HandleTable.h"

#include <QWidget>
#include <limits>

namespace plat {

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

int32_t HandleTable::handleOf(QWidget* widget)
{
    if (!widget) return 0;
    const auto it = byObject_.constFind(widget);
    if (it != byObject_.constEnd()) return it.value();
    // Numbers run up and are not reused; should a process ever give out two
    // thousand million of them, start again skipping those still held.
    int32_t h = next_;
    while (byHandle_.contains(h)) h = (h == std::numeric_limits<int32_t>::max()) ? 1 : h + 1;
    next_ = (h == std::numeric_limits<int32_t>::max()) ? 1 : h + 1;
    byHandle_.insert(h, widget);
    byObject_.insert(widget, h);
    // The direct call removes the entry during destruction, before a new widget can get the same
    // address and inherit the old number.
    connect(widget, &QObject::destroyed, this, &HandleTable::forget, Qt::DirectConnection);
    return h;
}

int32_t HandleTable::existingHandle(const QWidget* widget) const
{
    return widget ? byObject_.value(widget, 0) : 0;
}

QWidget* HandleTable::widgetOf(int32_t handle) const
{
    if (handle <= 0) return nullptr;
    const auto it = byHandle_.constFind(handle);
    return it == byHandle_.constEnd() ? nullptr : it.value().data();
}

void HandleTable::release(QWidget* widget)
{
    if (!widget || !byObject_.contains(widget)) return;
    // Otherwise a later handleOf on this widget would add a second connection.
    disconnect(widget, &QObject::destroyed, this, &HandleTable::forget);
    forget(widget);
}

void HandleTable::forget(QObject* object)
{
    // The object may be in its destructor, so it serves only as a key and is not dereferenced.
    const auto it = byObject_.find(object);
    if (it == byObject_.end()) return;
    byHandle_.remove(it.value());
    byObject_.erase(it);
}

} // namespace plat
