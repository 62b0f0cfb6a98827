#pragma once
// A frame or control of a window's hidden page or panel (an editor's hidden
// page, a TPannelloDifferito's controls), made the first time it is needed: the
// page is built when it is first shown or when code first reaches the frame
// through this holder (->, *, or as a pointer), so that callers, checks and
// tests that reach a control before its page is shown still find it. The
// window's lazy holder (platform/ui/Lazy.h) with the page's builder as its
// build step: the builder assigns the frame, and every other frame of the
// same page, through their holders.
#include <functional>
#include <utility>

#include "platform/ui/Lazy.h"

namespace warf {

template <class T>
class TFrameDifferito : public plat::Lazy<T> {
public:
    using plat::Lazy<T>::operator=;
    // `costruisci` builds the frame's page; it assigns the frame first.
    void Differisci(std::function<void()> costruisci)
    {
        this->setBuild([c = std::move(costruisci)]() -> T* {
            c();
            return nullptr;
        });
    }
    // The frame when its page is built, null before: for the steps that
    // have nothing to do on a page never shown (closing, freeing).
    T* Costruito() const { return this->ifBuilt(); }
};

} // namespace warf
