// A stand-in of the report library for tests.
//
// Each call writes a record to the file named by KWELPROVA_REGISTRO (when
// set), replacing what was there:
//   line 1  the function name
//   then    ShowKwel11UniFormD: the user number, the window-log id, the
//           request text (everything after the third line feed)
//           ShowKwel11XMLFormD: the path, "1" or "0" (the file existed
//           during the call), the file's content (everything after the
//           third line feed)
// KWELPROVA_RISPOSTA says how to answer: "eccezione" throws a
// std::runtime_error with the text "Errore di prova", "sconosciuta" throws
// an int; anything else returns normally.
// The texts it receives are the caller's (zero-terminated UTF-8, valid for
// the call only); it copies what it records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

void registra(const std::string& testo)
{
    const char* file = std::getenv("KWELPROVA_REGISTRO");
    if (!file || !*file) return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << testo;
}

void rispondi()
{
    const char* risposta = std::getenv("KWELPROVA_RISPOSTA");
    if (!risposta) return;
    if (std::strcmp(risposta, "eccezione") == 0) throw std::runtime_error("Errore di prova");
    if (std::strcmp(risposta, "sconosciuta") == 0) throw 42;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void ShowKwel11UniFormD(std::int32_t utente, std::int32_t idFinestra,
                                                                const char* richiesta)
{
    std::ostringstream r;
    r << "ShowKwel11UniFormD\n" << utente << '\n' << idFinestra << '\n' << (richiesta ? richiesta : "");
    registra(r.str());
    rispondi();
}

__attribute__((visibility("default"))) void ShowKwel11XMLFormD(const char* percorso)
{
    const std::string p = percorso ? percorso : "";
    std::ifstream in(p, std::ios::binary);
    const bool esiste = in.good();
    std::string contenuto;
    if (esiste) contenuto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    registra("ShowKwel11XMLFormD\n" + p + '\n' + (esiste ? "1" : "0") + '\n' + contenuto);
    rispondi();
}

}
