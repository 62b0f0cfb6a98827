// Parvolt.so: stand-in for the suite's contacts library ("Parvolt.dll" to
// its callers). ShowContattiClienteFormE(user, 0, customer code) and
// AnteprimaListaSel(user, contact list id) record the call and show it.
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

ESPORTA void AnteprimaListaSel(int32_t utente, int32_t idLista)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&AnteprimaListaSel), QStringLiteral("Parvolt"),
                                   QStringLiteral("AnteprimaListaSel"),
                                   {QString::number(utente), QString::number(idLista)});
    } catch (...) {
        // Nothing leaves the library.
    }
}
