#pragma once
// Between the handler guard and the forms (platform/ui only): the guard
// remembers which form the objects it met belong to, and forgets it as the
// object tree changes and as forms end.
class QObject;

namespace plat {

class Form;

// A form's destructor has begun: whatever the guard remembers of the
// forms' objects is forgotten, and a delivery under way learns that its
// form may be gone.
void handlerGuardFormEnding();

// The module's form the guard takes `o` to belong to (the nearest form
// among its parents, across windows), nullptr for none: what it guards
// an event of `o` with.
Form* handlerGuardFormOf(QObject* o);

} // namespace plat
