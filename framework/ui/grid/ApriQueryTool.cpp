/*
 * Holds the one opener in a function-local static, constructed on first use, so registration may
 * come at any time.
 */
#include "framework/ui/grid/ApriQueryTool.h"

namespace warf {

namespace {
TApriQueryTool& opener()
{
    static TApriQueryTool f;
    return f;
}
} // namespace

void RegistraApriQueryTool(TApriQueryTool apri) { opener() = std::move(apri); }

const TApriQueryTool& ApriQueryTool() { return opener(); }

} // namespace warf
