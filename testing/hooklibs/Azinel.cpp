// A search library whose search fails, for the tests of the callers' rules.
#include <cstdint>
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) void ShowZynRicercheFormY(int32_t, int32_t, const char*, char16_t**)
{
    throw std::runtime_error("ricerca non riuscita");
}
