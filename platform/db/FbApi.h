#pragma once
// Access to the fbclient object API shared by the database classes: the
// master interface, the utility interface, and the conversion of the
// client's exceptions into DbError.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>
#include <utility>

#include "platform/db/Database.h"

namespace plat::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A status object disposed at the end of the scope; its wrapper throws
// Firebird::FbException on every failed call.
class Status {
public:
    Status() : st_(master()->getStatus()), w_(st_) {}
    ~Status() { w_.dispose(); }
    Firebird::ThrowStatusWrapper* operator&() { return &w_; }
    Firebird::ThrowStatusWrapper& wrapper() { return w_; }
private:
    Firebird::IStatus* st_;
    Firebird::ThrowStatusWrapper w_;
};

// Converts a client exception into our error (code and text).
DbError toDbError(const Firebird::FbException& e);

// Runs f, turning client exceptions into DbError.
template <class F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw toDbError(e);
    }
}

} // namespace plat::fb
