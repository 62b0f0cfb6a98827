// Parvolt.so: stand-in for the suite's contacts library ("Parvolt.dll" to
// its callers). ShowContattiClienteFormE(user, 0, customer code) records
// the call and shows it.
#include <cstdint>

#include "siblings/standin/ChiamataSimulata.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA void ShowContattiClienteFormE(int32_t utente, int32_t zero, const char* codice)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&ShowContattiClienteFormE), QStringLiteral("Parvolt"),
                                   QStringLiteral("ShowContattiClienteFormE"),
                                   {QString::number(utente), QString::number(zero), QString::fromUtf8(codice ? codice : "")});
    } catch (...) {
        // Nothing leaves the library.
    }
}
