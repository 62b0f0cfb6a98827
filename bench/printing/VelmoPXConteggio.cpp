// The legacy accounting library as the invoice print benchmark loads it:
// every invoice has the number of instalments set by VelmoPXConteggioRate
// (six unless told), each due on the last day of July with an amount of
// 12,50; every call of the instalment functions is counted
// (VelmoPXConteggio, reset by VelmoPXConteggioAzzera).
#include <cstring>
#include <string>

namespace {
int chiamate = 0;
int rate = 6;

int rispondi(char* buffer, const char* risposta, int larghezza)
{
    const int n = std::min(int(std::strlen(risposta)), larghezza);
    std::memcpy(buffer, risposta, size_t(n));
    if (n < larghezza) buffer[n] = 0;
    return n;
}
} // namespace

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA void VelmoPXConteggioRate(int numero) { rate = numero; }
ESPORTA int VelmoPXConteggio() { return chiamate; }
ESPORTA void VelmoPXConteggioAzzera() { chiamate = 0; }

ESPORTA int RiceviNumeroRateE(int, const char*, const char*)
{
    ++chiamate;
    return rate;
}

ESPORTA int RiceviDataScadenzaE(int, const char*, const char*, int, char* buffer)
{
    ++chiamate;
    return rispondi(buffer, "31/07/2024", 11);
}

ESPORTA int RiceviImportoScadenzaE(int, const char*, const char*, int, char* buffer)
{
    ++chiamate;
    return rispondi(buffer, "12,50", 14);
}

ESPORTA int RiceviImportoTotScadenzeE(int, const char*, const char*, char* buffer)
{
    ++chiamate;
    return rispondi(buffer, "75,00", 14);
}
