// The module library. The exported window openers live beside the windows
// they open, in the subsystem libraries linked whole into this one.
#include "query/IBLQuery.h"

namespace warf {

namespace {
// When the library loads, the query tool becomes the grids' F8 opener.
struct Registrazione {
    Registrazione() { RegistraQueryTool(); }
} registrazione;
} // namespace

}
