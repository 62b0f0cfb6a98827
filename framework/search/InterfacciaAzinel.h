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
//
// The generic table window:
//
//   void ShowZynFormY(int32_t utente, int32_t idFinestra, const char* richiesta);
//
// - richiesta: a "ZynForm" request (the table, the form and grid codes, the
//   fields shown with their captions, a filter), zero-terminated, UTF-8.
// It shows the rows of the table that the filter lets through in a grid
// window, modally, and returns when it closes.
//
// Record copy and paste through the clipboard:
//
//   void CopiaE(int32_t utente, const char* richiesta);
//   void IncollaE(int32_t utente, const char* richiesta);
//   void IncollaFtE(int32_t utente, const char* richiesta);
//
// - richiesta: a "Copia" or "Incolla" document (framework/copypaste),
//   zero-terminated, UTF-8, without declaration or line breaks.
// CopiaE leaves the completed Copia document on the clipboard; IncollaE
// inserts the copied record as the request says and commits; IncollaFtE
// makes a customer order of a copied invoice. They work on the company
// archive of the user and report their own failures to the user.
#include <cstdint>

extern "C" {
using ShowZynRicercheFormYFn = void (*)(int32_t utente, int32_t idFinestra, const char* richiesta,
                                        char16_t** risposta);
using LiberaTestoAzinelFn = void (*)(void* testo);
using ShowZynFormYFn = void (*)(int32_t utente, int32_t idFinestra, const char* richiesta);
using FunzioneCopiaIncollaFn = void (*)(int32_t utente, const char* richiesta);
}

namespace warf {
inline constexpr const char* NomeLibreriaAzinel = "Azinel.dll";
inline constexpr const char* NomeFunzioneRicerca = "ShowZynRicercheFormY";
inline constexpr const char* NomeFunzioneLibera = "LiberaTestoAzinel";
inline constexpr const char* NomeFunzioneTabella = "ShowZynFormY";
inline constexpr const char* NomeFunzioneCopia = "CopiaE";
inline constexpr const char* NomeFunzioneIncolla = "IncollaE";
inline constexpr const char* NomeFunzioneIncollaFattura = "IncollaFtE";
} // namespace warf
