#pragma once
// Calls into the suite's report library "Kwel.dll" (the file Kwel.so in the
// program folder).
//
// The library is loaded by name at each use and unloaded right after the
// call, whatever happened. Each caller has its own messages for a missing
// library, a missing function and an error raised during the call; it picks
// them with TMessaggiKwel. No C++ exception leaves the call: whatever the
// library throws is caught and becomes the caller's error message.
//
// Texts across the boundary: every text the module hands to the library is
// a zero-terminated UTF-8 string that the module allocates and owns; it is
// valid only for the duration of the call and the library copies what it
// wants to keep (it never frees it and never writes into it). The library
// returns no text: its functions return nothing, and they return when the
// report work is done, so that the caller may then delete what it prepared.
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace plat {
class Dataset;
class MemTable;
}

namespace warf {
class TTabXForm;

extern "C" {
// The print request text (see RichiestaStampa.h); the callers pass 0 as the
// window-log id.
using TShowKwel11UniFormD = void (*)(std::int32_t numeroUtente, std::int32_t idFinestraLog, const char* richiesta);
// The path of a print-request file (see StZynStampa.h).
using TShowKwel11XMLFormD = void (*)(const char* percorsoFile);
// The rows to print, the table of page numbers the library fills, the slot
// of the call context (call parameters "CampoVariazioniSaltoPagina",
// "PercorsoTemporaneo", "NascondiOpzioniPrint", "NascondiForm").
using TShowKwel11VTMemFormD = void (*)(plat::Dataset* righe, plat::MemTable** pagine, TTabXForm** slotContesto);
}

// The library as the callers name it.
inline const QString NomeLibreriaKwel = QStringLiteral("Kwel.dll");

// How a call into the library went.
struct TEsitoKwel {
    enum TTipo { Eseguito, LibreriaMancante, FunzioneMancante, ErroreChiamata };
    TTipo Tipo = Eseguito;
    // The failed system step (LibreriaMancante, FunzioneMancante) or the
    // text of the error raised by the library (ErroreChiamata; empty when
    // the error carried no text).
    QString Dettaglio;
    bool Riuscito() const { return Tipo == Eseguito; }
};

// The messages of one caller.
struct TMessaggiKwel {
    enum class TLibreria {
        Nessuno,          // silent
        KwelNonTrovata,   // "Kwel.dll non trovata"
        NonTrovataKwel,   // "Non trovata Kwel.dll"
        KwelNonCaricata,  // "Kwel.dll non caricata" + a line naming the failed system call
        NonTrovatoNome,   // "Non trovato " + the library name in double quotes
        NonTrovatoIlFile, // "Non trovato il file " + the library name
    };
    enum class TFunzione {
        Nessuno,              // silent
        FunzioneNonTrovataIn, // "Funzione "F" non trovata in Kwel.dll" + a line naming the failed system call
        NonTrovataFunzione,   // "Non trovata funzione "F""
        NonTrovataFunzioneIn, // "Non trovata funzione "F" in "Kwel.dll""
        NonTrovataFunzioneNelFile, // "Non trovata funzione F nel file " + the library name
    };
    enum class TErrore {
        Nessuno,      // silent
        Semplice,     // "Errore nell'accesso alla DLL Kwel"
        DelleStampe,  // "Errore nell'accesso alla DLL Kwel delle stampe"
        ConTesto,     // "Errore nell'accesso alla DLL Kwel:" + line break + the error text
    };
    TLibreria Libreria = TLibreria::Nessuno;
    TFunzione Funzione = TFunzione::Nessuno;
    TErrore Errore = TErrore::Semplice;
    // The name as the caller writes it ("Kwel.dll" or "Kwel"), used by
    // NonTrovatoNome and NonTrovataFunzioneIn.
    QString NomeLibreria = NomeLibreriaKwel;

    // The grid print: silent when the library or the function is missing,
    // the error with its text.
    static TMessaggiKwel StampaGriglia() { return {TLibreria::Nessuno, TFunzione::Nessuno, TErrore::ConTesto}; }
};

// The text a caller shows for an outcome, empty when it stays silent (and
// for Eseguito). `funzione` is the exported name that was called.
QString TestoMessaggioKwel(const TEsitoKwel& esito, const TMessaggiKwel& messaggi, const char* funzione);
// Shows that text as an error box (nothing when it is empty).
void MostraEsitoKwel(const TEsitoKwel& esito, const TMessaggiKwel& messaggi, const char* funzione);

// The calls: load, look up, call, unload; nothing is shown.
TEsitoKwel ChiamaShowKwel11UniFormD(int numeroUtente, int idFinestraLog, const QString& richiesta,
                                    const QString& nomeLibreria = NomeLibreriaKwel);
TEsitoKwel ChiamaShowKwel11XMLFormD(const QString& percorsoFile, const QString& nomeLibreria = NomeLibreriaKwel);
TEsitoKwel ChiamaShowKwel11VTMemFormD(plat::Dataset& righe, plat::MemTable*& pagine, TTabXForm*& slotContesto,
                                      const QString& nomeLibreria = NomeLibreriaKwel);

// ShowKwel11UniFormD with the window-log id 0, showing the caller's
// message on failure; true when the library did the request.
bool LanciaShowKwel11UniFormD(int numeroUtente, const QString& richiesta, const TMessaggiKwel& messaggi);

// The error the print engine raises when it cannot hand its file over.
class ErroreKwel : public std::runtime_error {
public:
    explicit ErroreKwel(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }
private:
    QString testo_;
};

} // namespace warf
