/*
 * Exercises the process-wide handle table with real widgets: a number stays with its widget, stops
 * resolving once the widget is destroyed or released, and does not pass to another.
 */
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/handles/HandleTable.h"

using plat::HandleTable;

TEST(HandleTable, StableHandlesReleasedWhenWidgetGoes)
{
    HandleTable& t = HandleTable::instance();
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    // Asking for an existing handle must not hand one out.
    EXPECT_EQ(t.existingHandle(a.get()), 0);
    const int32_t ha = t.handleOf(a.get());
    const int32_t hb = HandleTable::handle(b.get());
    EXPECT_GT(ha, 0);
    EXPECT_GT(hb, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(t.handleOf(a.get()), ha);
    EXPECT_EQ(HandleTable::find(ha), a.get());
    EXPECT_EQ(t.widgetOf(hb), b.get());

    // The table is shared by the whole process, so the count is compared with an earlier reading
    // and not with a fixed number.
    const int before = t.count();
    a.reset();
    EXPECT_EQ(t.widgetOf(ha), nullptr);
    EXPECT_EQ(t.count(), before - 1);

    // A new widget never takes the old number, even at the same address.
    auto c = std::make_unique<QWidget>();
    const int32_t hc = t.handleOf(c.get());
    EXPECT_NE(hc, ha);
    EXPECT_NE(hc, hb);

    t.release(b.get());
    EXPECT_EQ(t.widgetOf(hb), nullptr);
    // A released widget is still alive and may ask again, but it gets a fresh number.
    EXPECT_NE(t.handleOf(b.get()), hb);

    EXPECT_EQ(t.handleOf(nullptr), 0);
    EXPECT_EQ(t.widgetOf(0), nullptr);
    EXPECT_EQ(t.widgetOf(-5), nullptr);
}

TEST(HandleTable, ChildDestroyedWithParent)
{
    auto parent = std::make_unique<QWidget>();
    auto* child = new QWidget(parent.get());
    const int32_t h = HandleTable::handle(child);
    ASSERT_EQ(HandleTable::find(h), child);
    // The parent deletes the child here, and the table must notice that too.
    parent.reset();
    EXPECT_EQ(HandleTable::find(h), nullptr);
}
