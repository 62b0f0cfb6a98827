#pragma once
// Window handles: the host's window registry and the sibling libraries know
// a window by a 32-bit integer. The table gives each widget a positive
// number the first time one is asked for, keeps it for the widget's life and
// forgets it when the widget is destroyed; numbers are not reused (until all
// two thousand million are spent), so a stale handle finds no window rather
// than another one.
// User-interface thread only.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <cstdint>

class QWidget;

namespace plat {

class HandleTable : public QObject {
    Q_OBJECT
public:
    // The process-wide table.
    static HandleTable& instance();

    // The widget's handle, given on first request; 0 for no widget.
    int32_t handleOf(QWidget* widget);
    // The handle already given to the widget, 0 when none.
    int32_t existingHandle(const QWidget* widget) const;
    // The widget of a handle, nullptr when the handle is unknown or its
    // widget is gone.
    QWidget* widgetOf(int32_t handle) const;
    // Forgets the widget's handle before the widget goes.
    void release(QWidget* widget);
    int count() const { return int(byHandle_.size()); }

    // Shorthands on the process-wide table.
    static int32_t handle(QWidget* widget) { return instance().handleOf(widget); }
    static QWidget* find(int32_t handle) { return instance().widgetOf(handle); }

private:
    void forget(QObject* object);

    QHash<int32_t, QPointer<QWidget>> byHandle_;
    QHash<const QObject*, int32_t> byObject_;
    int32_t next_ = 1;
};

} // namespace plat
