// Stimbo.so: stand-in for the suite's ledger library ("Stimbo.dll" to its
// callers). ShowPartitarioCliFormE(user, account) records the call and
// shows it.
#include <cstdint>

#include "siblings/standin/ChiamataSimulata.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA void ShowPartitarioCliFormE(int32_t utente, const char* conto)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&ShowPartitarioCliFormE), QStringLiteral("Stimbo"),
                                   QStringLiteral("ShowPartitarioCliFormE"),
                                   {QString::number(utente), QString::fromUtf8(conto ? conto : "")});
    } catch (...) {
        // Nothing leaves the library.
    }
}
