// The search library of the suite: ShowZynRicercheFormY shows the universal
// search window for a request and hands back the answer (see
// framework/search/InterfacciaAzinel.h for the arguments and the allocation
// rule of the answer).
#include <cstdlib>
#include <cstring>

#include <QString>

#include "framework/search/InterfacciaAzinel.h"
#include "framework/search/ZynRicercheForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

char16_t* copiaRisposta(const QString& testo)
{
    if (testo.isEmpty()) return nullptr;
    const size_t n = size_t(testo.size());
    auto* buf = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
    if (!buf) return nullptr;
    std::memcpy(buf, testo.utf16(), n * sizeof(char16_t));
    buf[n] = 0;
    return buf;
}

} // namespace

ESPORTA void ShowZynRicercheFormY(int32_t utente, int32_t idFinestra, const char* richiesta, char16_t** risposta)
{
    if (risposta) *risposta = nullptr;
    try {
        plat::setLibraryFormats();
        QString risultato;
        warf::MostraRicercaZyn(utente, idFinestra, QString::fromUtf8(richiesta ? richiesta : ""), risultato);
        if (risposta) *risposta = copiaRisposta(risultato);
    } catch (...) {
        // Nothing leaves the library: the caller sees an empty answer.
    }
}

ESPORTA void LiberaTestoAzinel(void* testo) { std::free(testo); }
