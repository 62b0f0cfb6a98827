#pragma once
// A frame of an editor's hidden page, made the first time it is needed: the
// page is built when it is first shown or when code first reaches the frame
// through this holder (->, *, or as a pointer), so that callers, checks and
// tests that reach a control before its page is shown still find it.
#include <functional>
#include <utility>

namespace warf {

template <class T>
class TFrameDifferito {
public:
    // `costruisci` builds the frame's page; it assigns the frame first.
    void Differisci(std::function<void()> costruisci) { costruisci_ = std::move(costruisci); }
    TFrameDifferito& operator=(T* frame)
    {
        frame_ = frame;
        return *this;
    }
    T* get() const
    {
        if (!frame_ && costruisci_) costruisci_();
        return frame_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    // The frame when its page is built, null before: for the steps that
    // have nothing to do on a page never shown (closing, freeing).
    T* Costruito() const { return frame_; }

private:
    T* frame_ = nullptr;
    std::function<void()> costruisci_;
};

} // namespace warf
