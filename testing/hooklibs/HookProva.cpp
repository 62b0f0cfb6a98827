// A company's hook library for the tests: functions of the four call forms
// that echo what they received, answer nothing, answer more than the buffer
// holds, or fail. Each call is recorded; UltimaChiamata() gives the last one
// as "function|user|arguments..." (buffers as they were on entry).
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
std::string ultima;

void registra(const char* funzione, int utente, std::initializer_list<const char*> argomenti)
{
    ultima = std::string(funzione) + "|" + std::to_string(utente);
    for (const char* a : argomenti) ultima += std::string("|") + (a ? a : "(null)");
}
} // namespace

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA const char* UltimaChiamata() { return ultima.c_str(); }

// Search form: the answer is the buffer as it came.
ESPORTA int Eco(int utente, char* buffer)
{
    registra("Eco", utente, {buffer});
    return int(std::strlen(buffer));
}

// Decode form: answers "R:" and the code, cut to what the entry word
// occupied (the hook never writes past what the module gave it).
ESPORTA int EcoDecodifica(int utente, const char* codice, char* buffer)
{
    registra("EcoDecodifica", utente, {codice, buffer});
    const size_t spazio = std::strlen(buffer);
    std::string risposta = std::string("R:") + codice;
    if (risposta.size() > spazio) risposta.resize(spazio);
    std::memcpy(buffer, risposta.c_str(), risposta.size() + 1);
    return int(risposta.size());
}

// Decode form: fills the whole buffer (no terminating zero) and claims 50.
// The buffer is 31 wide when asked for "Descrizione", 11 otherwise.
ESPORTA int Lunga(int utente, const char* codice, char* buffer)
{
    registra("Lunga", utente, {codice, buffer});
    const size_t larghezza = std::strcmp(buffer, "Descrizione") == 0 ? 31 : 11;
    std::memcpy(buffer, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", larghezza);
    return 50;
}

// Search and decode forms answering nothing.
ESPORTA int Vuota(int utente, char* buffer)
{
    registra("Vuota", utente, {buffer});
    buffer[0] = 'Z';
    return 0;
}

ESPORTA int VuotaDecodifica(int utente, const char* codice, char* buffer)
{
    registra("VuotaDecodifica", utente, {codice, buffer});
    return 0;
}

// Fail with a message, or with an error that carries none.
ESPORTA int Lancia(int utente, char* buffer)
{
    registra("Lancia", utente, {buffer});
    throw std::runtime_error("guasto nella libreria");
}

ESPORTA int LanciaDecodifica(int utente, const char* codice, char* buffer)
{
    registra("LanciaDecodifica", utente, {codice, buffer});
    throw std::runtime_error("guasto nella libreria");
}

ESPORTA int LanciaMuto(int utente, char* buffer)
{
    registra("LanciaMuto", utente, {buffer});
    throw 42;
}

// Account set-up form: answers the kind followed by the party code, cut to
// 11 characters (the buffer is 12 wide).
ESPORTA int Conto(int utente, char* buffer, const char* parte, const char* tipo)
{
    registra("Conto", utente, {buffer, parte, tipo});
    std::string risposta = std::string(tipo) + parte;
    if (risposta.size() > 11) risposta.resize(11);
    std::memcpy(buffer, risposta.c_str(), risposta.size() + 1);
    return int(risposta.size());
}

// Deletion-check form: refuses codes beginning with "NO".
ESPORTA int VerificaDel(int utente, char* buffer, const char* tipo)
{
    registra("VerificaDel", utente, {buffer, tipo});
    return std::strncmp(buffer, "NO", 2) == 0 ? 0 : 7;
}

// The one-argument form of a configured button call: answers 0 (the list
// is refreshed) or 1 (left as it is).
ESPORTA int Risposta0(int utente)
{
    registra("Risposta0", utente, {});
    return 0;
}

ESPORTA int Risposta1(int utente)
{
    registra("Risposta1", utente, {});
    return 1;
}

// The two-argument form of a configured button call: records the order it
// was given and answers 1 (the list is left as it is).
ESPORTA int RispostaOrdine(int utente, int idOrdine)
{
    const std::string id = std::to_string(idOrdine);
    registra("RispostaOrdine", utente, {id.c_str()});
    return 1;
}

// The one-argument form failing with an error.
ESPORTA int RispostaGuasto(int utente)
{
    registra("RispostaGuasto", utente, {});
    throw std::runtime_error("guasto nella libreria");
}
