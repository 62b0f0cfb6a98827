// A search library whose functions fail, for the tests of the callers' rules.
#include <cstdint>
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) void ShowZynRicercheFormY(int32_t, int32_t, const char*, char16_t**)
{
    throw std::runtime_error("ricerca non riuscita");
}

extern "C" __attribute__((visibility("default"))) void CopiaE(int32_t, const char*)
{
    throw std::runtime_error("copia non riuscita");
}

extern "C" __attribute__((visibility("default"))) void IncollaE(int32_t, const char*)
{
    throw std::runtime_error("incolla non riuscito");
}

extern "C" __attribute__((visibility("default"))) void IncollaFtE(int32_t, const char*)
{
    throw std::runtime_error("ordine non riuscito");
}
