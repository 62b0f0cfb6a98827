// The suite's legacy accounting library, for the tests: answers the four
// instalment functions from data that a test sets through
// VelmoPXImpostaRate, records the last call (VelmoPXUltimaChiamata) of
// those, of the instalment window and of the invoice posting.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
int numeroRate = 0;
std::vector<std::string> date, importi;
std::string totale = "0";
bool guasto = false;
std::string ultima;

std::vector<std::string> dividi(const char* testo)
{
    std::vector<std::string> parti;
    std::string s = testo ? testo : "";
    size_t inizio = 0;
    while (!s.empty()) {
        size_t fine = s.find(';', inizio);
        parti.push_back(s.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio));
        if (fine == std::string::npos) break;
        inizio = fine + 1;
    }
    return parti;
}

// Writes the answer into the buffer as the real library does: at most
// `larghezza` bytes, the length returned.
int rispondi(char* buffer, const std::string& risposta, int larghezza)
{
    const size_t n = std::min(risposta.size(), size_t(larghezza));
    std::memcpy(buffer, risposta.data(), n);
    if (n < size_t(larghezza)) buffer[n] = 0;
    return int(risposta.size());
}

void registra(const std::string& chiamata)
{
    ultima = chiamata;
    if (guasto) throw std::runtime_error("archivio contabile non disponibile");
}
} // namespace

#define ESPORTA extern "C" __attribute__((visibility("default")))

// Due dates and amounts are ";"-separated lists, one per instalment.
ESPORTA void VelmoPXImpostaRate(int numero, const char* scadenze, const char* importiRate, const char* totaleRate,
                                int fallisci)
{
    numeroRate = numero;
    date = dividi(scadenze);
    importi = dividi(importiRate);
    totale = totaleRate ? totaleRate : "";
    guasto = fallisci != 0;
}

ESPORTA const char* VelmoPXUltimaChiamata() { return ultima.c_str(); }

ESPORTA int RiceviNumeroRateE(int utente, const char* idDocumento, const char* linea)
{
    registra("Numero|" + std::to_string(utente) + "|" + idDocumento + "|" + linea);
    return numeroRate;
}

ESPORTA int RiceviDataScadenzaE(int utente, const char* idDocumento, const char* linea, int rata, char* buffer)
{
    registra("Data|" + std::to_string(utente) + "|" + idDocumento + "|" + linea + "|" + std::to_string(rata) + "|" + buffer);
    if (rata < 1 || size_t(rata) > date.size()) return 0;
    return rispondi(buffer, date[size_t(rata - 1)], 11);
}

ESPORTA int RiceviImportoScadenzaE(int utente, const char* idDocumento, const char* linea, int rata, char* buffer)
{
    registra("Importo|" + std::to_string(utente) + "|" + idDocumento + "|" + linea + "|" + std::to_string(rata) + "|" +
             buffer);
    if (rata < 1 || size_t(rata) > importi.size()) return 0;
    return rispondi(buffer, importi[size_t(rata - 1)], 14);
}

ESPORTA int RiceviImportoTotScadenzeE(int utente, const char* idDocumento, const char* linea, char* buffer)
{
    registra("Totale|" + std::to_string(utente) + "|" + idDocumento + "|" + linea + "|" + buffer);
    return rispondi(buffer, totale, 14);
}

// The last registration number of the legacy accounting: the answer, its
// reported length (-1: the answer's own) and a failure are set by the test.
namespace {
std::string ultimaRegistrazione;
int lunghezzaRegistrazione = -1;
bool guastoRegistrazione = false;
} // namespace

ESPORTA void VelmoPXImpostaRegistrazione(const char* numero, int lunghezza, int fallisci)
{
    ultimaRegistrazione = numero ? numero : "";
    lunghezzaRegistrazione = lunghezza;
    guastoRegistrazione = fallisci != 0;
}

ESPORTA int CercaUtltimaOperE(int utente, const char* data, char* buffer)
{
    ultima = "Registrazione|" + std::to_string(utente) + "|" + (data ? data : "");
    if (guastoRegistrazione) throw std::runtime_error("archivio contabile non disponibile");
    const int n = rispondi(buffer, ultimaRegistrazione, 12);
    return lunghezzaRegistrazione >= 0 ? lunghezzaRegistrazione : n;
}

// The instalments of a customer order in the legacy accounting: records
// the call; a failure set by VelmoPXImpostaRate is raised.
ESPORTA void ScadPagamenti(int utente, const char* idOrdine, const char* linea)
{
    registra("ScadPagamenti|" + std::to_string(utente) + "|" + (idOrdine ? idOrdine : "") + "|" + (linea ? linea : ""));
}

// The legacy posting of an invoice: records the call (user, purchase flag,
// invoice ID); a failure set by VelmoPXImpostaRate is raised.
ESPORTA void ShowContabilizzaFatturaFormX(int utente, unsigned char acquisto, const char* idFattura)
{
    registra("ShowContabilizzaFatturaFormX|" + std::to_string(utente) + "|" + std::to_string(int(acquisto)) + "|" +
             (idFattura ? idFattura : ""));
}
