// The report library, for the tests of printing a dataset: the query entry
// records that it was reached with a query and a context slot; the memory
// table entry fails.
#include <stdexcept>
#include <string>

namespace {
std::string ultima;
}

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA const char* KwelUltimaChiamata() { return ultima.c_str(); }

ESPORTA void ShowKwel11FormD(void* query, void** slotContesto)
{
    ultima = std::string("ShowKwel11FormD|") + (query ? "query" : "null") + "|" +
             (slotContesto && *slotContesto ? "contesto" : "null");
}

ESPORTA void ShowKwel11MemFormD(void*, void**)
{
    ultima = "ShowKwel11MemFormD";
    throw std::runtime_error("stampa non riuscita");
}

ESPORTA void ShowKwel11UniFormD(int, int, const char*)
{
    ultima = "ShowKwel11UniFormD";
    throw std::runtime_error("layout mancante");
}
