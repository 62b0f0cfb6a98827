// An outside synthesis library of invoice print sessions, for the tests:
// SintetizzaProva records its five arguments (SintFattUltimaChiamata reads
// them back as "user;rows;session;header table;rows table") and leaves the
// session as it is; SintetizzaGuasta raises as a faulty library would,
// SintetizzaMuta the same without a message.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
std::string ultima;
int chiamate = 0;
}

extern "C" {

__attribute__((visibility("default"))) void SintetizzaProva(int32_t utente, int32_t righePerPagina, int32_t sessione,
                                                            const char* testate, const char* righe)
{
    ++chiamate;
    ultima = std::to_string(utente) + ";" + std::to_string(righePerPagina) + ";" + std::to_string(sessione) + ";" +
             (testate ? testate : "<null>") + ";" + (righe ? righe : "<null>");
}

__attribute__((visibility("default"))) void SintetizzaGuasta(int32_t, int32_t, int32_t, const char*, const char*)
{
    ++chiamate;
    throw std::runtime_error("sessione non leggibile");
}

__attribute__((visibility("default"))) void SintetizzaMuta(int32_t, int32_t, int32_t, const char*, const char*)
{
    ++chiamate;
    throw std::runtime_error("");
}

// The last call's arguments into `buffer` (at most `larghezza` bytes);
// the number of calls so far.
__attribute__((visibility("default"))) int SintFattUltimaChiamata(char* buffer, int larghezza)
{
    const size_t n = std::min(ultima.size(), size_t(larghezza > 0 ? larghezza - 1 : 0));
    std::memcpy(buffer, ultima.data(), n);
    if (larghezza > 0) buffer[n] = 0;
    return chiamate;
}

__attribute__((visibility("default"))) void SintFattAzzera()
{
    ultima.clear();
    chiamate = 0;
}
}
