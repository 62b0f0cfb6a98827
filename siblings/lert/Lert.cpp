// Lert.so: stand-in for the suite's document library ("Lert.dll" to its
// callers). VisualizzaFattura and VisualizzaFatturaCarico (user, document
// id, line) record the call and show it.
#include <cstdint>

#include "siblings/standin/ChiamataSimulata.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

void registra(const void* indirizzo, const char* funzione, int32_t utente, int32_t id, const char* linea)
{
    try {
        siblings::ChiamataSimulata(indirizzo, QStringLiteral("Lert"), QString::fromLatin1(funzione),
                                   {QString::number(utente), QString::number(id), QString::fromUtf8(linea ? linea : "")});
    } catch (...) {
        // Nothing leaves the library.
    }
}

} // namespace

ESPORTA void VisualizzaFattura(int32_t utente, int32_t id, const char* linea)
{
    registra(reinterpret_cast<const void*>(&VisualizzaFattura), "VisualizzaFattura", utente, id, linea);
}

ESPORTA void VisualizzaFatturaCarico(int32_t utente, int32_t id, const char* linea)
{
    registra(reinterpret_cast<const void*>(&VisualizzaFatturaCarico), "VisualizzaFatturaCarico", utente, id, linea);
}
