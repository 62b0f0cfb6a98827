#pragma once
// An element of a window built the first time it is needed: the frame of a page
// not shown at the opening, a panel, a grid. The window opens at the pace of
// what it shows; what stays hidden costs nothing until it is used.
//
// The window gives two steps: `build` creates the element in its place (parent,
// layout) and returns it; `prepare` wires and initialises it, and runs after
// the holder already answers with the element, so that it may reach the element
// through the holder again. A layer below the window (a base class) adds its
// own wiring with addPrepare, run after the steps given before it. Whatever asks for the element builds it: the
// arrow, the conversion to the pointer, get(). With buildWhenShown the element
// is also built when its page is first shown, and the page's children shown
// with it, until cancelBuildWhenShown. Code that must leave an unbuilt element
// alone (a close, a step that disables every frame) asks ifBuilt().
//
// A holder assigned a pointer holds an element built at once, as a plain
// pointer would (nullptr: none). A page's builder may assign the elements of
// its page that way: steps added to those holders before are kept, and run
// the first time each element is asked for through its holder.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace plat {

namespace detail {

// Calls `f` once, at the first show of `page`, then leaves the page.
class AtFirstShow : public QObject {
public:
    AtFirstShow(QWidget* page, std::function<void()> f);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* page_;
    std::function<void()> f_;
};

} // namespace detail

// Shows the children of `page` that nobody hid, when the page is on screen:
// an element built into a page already shown appears with it.
void showBuiltChildren(QWidget* page);

template <class T>
class Lazy {
public:
    Lazy() = default;
    Lazy(T* p) : p_(p) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;
    ~Lazy() { delete trigger_.data(); }

    Lazy& operator=(T* p)
    {
        p_ = p;
        build_ = nullptr;
        if (!p) prepare_.clear();
        return *this;
    }

    void setBuild(std::function<T*()> build, std::function<void(T&)> prepare = {})
    {
        build_ = std::move(build);
        prepare_.clear();
        if (prepare) prepare_.push_back(std::move(prepare));
    }
    // One more step once the element is built; at once on an element built already.
    void addPrepare(std::function<void(T&)> step)
    {
        prepare_.push_back(std::move(step));
        if (p_) get();   // after the steps still waiting, in their order
    }

    // The element is built, at the latest, when `page` is first shown.
    void buildWhenShown(QWidget* page)
    {
        page_ = page;
        delete trigger_.data();
        trigger_ = new detail::AtFirstShow(page, [this] { get(); });
    }
    // The page's first show no longer builds the element: a page that will
    // never show it (a setting hides it) does not make it. Code that asks
    // for it still builds it, into the page as before.
    void cancelBuildWhenShown() { delete trigger_.data(); }

    T* get() const
    {
        bool builtNow = false;
        if (!p_ && build_) {
            auto build = std::move(build_);
            build_ = nullptr;
            T* p = nullptr;
            try {
                p = build();
            } catch (...) {
                build_ = std::move(build);   // asked again, tried again
                throw;
            }
            if (!p_) p_ = p;
            builtNow = true;
        }
        // Also the steps of an element its page's builder assigned.
        if (p_ && !preparing_ && !prepare_.empty()) {
            preparing_ = true;
            auto steps = std::move(prepare_);
            prepare_.clear();
            try {
                for (auto& step : steps) step(*p_);
            } catch (...) {
                preparing_ = false;
                throw;
            }
            preparing_ = false;
        }
        if (builtNow && page_) showBuiltChildren(page_);
        return p_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    T* ifBuilt() const { return p_; }
    bool built() const { return p_ != nullptr; }

private:
    mutable T* p_ = nullptr;
    mutable std::function<T*()> build_;
    mutable std::vector<std::function<void(T&)>> prepare_;
    mutable bool preparing_ = false;
    QWidget* page_ = nullptr;
    QPointer<QObject> trigger_;
};

} // namespace plat
