#pragma once
// The boundary between the module and the search library "Azinel.dll"
// (the file Azinel.so in the program folder). Both sides include this file.
//
//   void ShowZynRicercheFormY(int32_t utente, int32_t idFinestra,
//                             const char* richiesta, char16_t** risposta);
//
// - utente: the key of the user in the user database;
// - idFinestra: the window-log id the search window records (0 from the
//   module's own callers);
// - richiesta: the request text, zero-terminated, UTF-8;
// - risposta: receives the answer as a zero-terminated UTF-16 text.
//
// Allocation rule of the answer: the library always sets *risposta, either
// to nullptr (an empty answer) or to a buffer it allocated with std::malloc.
// The caller owns that buffer and releases it with LiberaTestoAzinel, which
// the library exports for the purpose (it calls std::free); a caller that
// finds no LiberaTestoAzinel releases it with std::free, the same process
// allocator. The caller sets *risposta to nullptr before the call.
//
// The function shows the search window modally and returns when it closes;
// no exception ever leaves it.
#include <cstdint>

extern "C" {
using ShowZynRicercheFormYFn = void (*)(int32_t utente, int32_t idFinestra, const char* richiesta,
                                        char16_t** risposta);
using LiberaTestoAzinelFn = void (*)(void* testo);
}

namespace warf {
inline constexpr const char* NomeLibreriaAzinel = "Azinel.dll";
inline constexpr const char* NomeFunzioneRicerca = "ShowZynRicercheFormY";
inline constexpr const char* NomeFunzioneLibera = "LiberaTestoAzinel";
} // namespace warf
