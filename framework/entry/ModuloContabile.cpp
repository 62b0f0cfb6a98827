/*
 * Holds one opener in a function-local static, so registration works even during another library's
 * static initialisation.
 */
#include "framework/entry/ModuloContabile.h"

namespace warf {

namespace {
TApriModuloContabile& opener()
{
    static TApriModuloContabile f;
    return f;
}
} // namespace

void RegistraApriModuloContabile(TApriModuloContabile apri) { opener() = std::move(apri); }

const TApriModuloContabile& ApriModuloContabile() { return opener(); }

} // namespace warf
