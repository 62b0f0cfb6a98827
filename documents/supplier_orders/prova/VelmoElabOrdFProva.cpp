// The processing library as the supplier-order editor calls it, for its
// tests: the commitment records each call ("AnteImpegnoArticoliOrdF|user|
// ID|flag", one a line, read back through VelmoElabOrdFProvaChiamate) and
// answers 1; VelmoElabOrdFProvaGuasto makes the next calls raise with a text.
#include <stdexcept>
#include <string>

namespace {
std::string chiamate;
std::string guasto;
bool guasta = false;
} // namespace

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA const char* VelmoElabOrdFProvaChiamate() { return chiamate.c_str(); }
ESPORTA void VelmoElabOrdFProvaAzzera()
{
    chiamate.clear();
    guasto.clear();
    guasta = false;
}
ESPORTA void VelmoElabOrdFProvaGuasto(const char* testo)
{
    guasto = testo ? testo : "";
    guasta = true;
}

ESPORTA int AnteImpegnoArticoliOrdF(int utente, int id, int automatico)
{
    chiamate += "AnteImpegnoArticoliOrdF|" + std::to_string(utente) + "|" + std::to_string(id) + "|" +
                std::to_string(automatico) + "\n";
    if (guasta) throw std::runtime_error(guasto);
    return 1;
}
