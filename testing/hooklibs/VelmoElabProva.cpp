// The document-processing library, for the editors' tests: each function
// records its call and its arguments ("Nome|arg|arg", read back through
// VelmoElabProvaChiamate, one call a line) and answers 1. A test makes one
// function raise with VelmoElabProvaGuasto; the build with SENZA_CARICO
// lacks the stock load of incoming notes. A process dies at the call of the
// function that VelmoElabProvaUccide names, or that its environment names in
// VELMOELAB_PROVA_UCCIDI, as a user's program killed at that moment.
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
std::string chiamate;
std::string funzioneGuasta, testoGuasto;
// The function that answers 0 (false) from its next call.
std::string funzioneRifiuta;
// The function whose next call kills the process, before it does anything.
std::string funzioneUccide;
// How many more calls of the pending-orders preview ask to be called again.
int ripetizioni = 0;
// What the test does while an invoice function runs, as another user or
// the library itself would (function name, invoice ID): the party a
// preview writes into the new invoice, a lock taken meanwhile.
void (*durante)(const char*, int) = nullptr;

void registra(const char* funzione, const std::string& argomenti)
{
    const char* daAmbiente = std::getenv("VELMOELAB_PROVA_UCCIDI");
    if (funzioneUccide == funzione || (daAmbiente && std::string(daAmbiente) == funzione)) std::raise(SIGKILL);
    chiamate += std::string(funzione) + "|" + argomenti + "\n";
    if (funzioneGuasta == funzione) throw std::runtime_error(testoGuasto);
}
std::string s(int v) { return std::to_string(v); }
std::string s(const char* v) { return v ? v : ""; }
} // namespace

#define ESPORTA extern "C" __attribute__((visibility("default")))

ESPORTA const char* VelmoElabProvaChiamate() { return chiamate.c_str(); }
ESPORTA void VelmoElabProvaAzzera()
{
    chiamate.clear();
    funzioneGuasta.clear();
    testoGuasto.clear();
    funzioneRifiuta.clear();
    funzioneUccide.clear();
    ripetizioni = 0;
    durante = nullptr;
}
// The invoice editor's party previews and emptying functions call `f`
// after recording.
ESPORTA void VelmoElabProvaDurante(void (*f)(const char*, int)) { durante = f; }
// The function `funzione` (an emptying of referenced rows, or the load of
// an incoming note) answers 0 from its next call.
ESPORTA void VelmoElabProvaRifiuta(const char* funzione) { funzioneRifiuta = s(funzione); }
// The next call of `funzione` kills the process (SIGKILL), as a station
// that dies right then.
ESPORTA void VelmoElabProvaUccide(const char* funzione) { funzioneUccide = s(funzione); }
// The next `n` calls of the pending-orders preview give the buffer back "1".
ESPORTA void VelmoElabProvaRipetizioni(int n) { ripetizioni = n; }
// The function `funzione` raises an exception with `testo` from its next call.
ESPORTA void VelmoElabProvaGuasto(const char* funzione, const char* testo)
{
    funzioneGuasta = s(funzione);
    testoGuasto = s(testo);
}

ESPORTA int AnteScaricaArticoliDDTC(int utente, int id, int esplicito)
{
    registra("AnteScaricaArticoliDDTC", s(utente) + "|" + s(id) + "|" + s(esplicito));
    return 1;
}
#ifndef SENZA_CARICO
ESPORTA int AnteCaricaArticoliDDTF(int utente, int id, int esplicito)
{
    registra("AnteCaricaArticoliDDTF", s(utente) + "|" + s(id) + "|" + s(esplicito));
    return funzioneRifiuta == "AnteCaricaArticoliDDTF" ? 0 : 1;
}
#endif
ESPORTA void ShowModQEvasaDDTForm(int utente, const char* id, const char* nriga)
{
    registra("ShowModQEvasaDDTForm", s(utente) + "|" + s(id) + "|" + s(nriga));
}
// The receipt unload; the test's `durante` marks the receipt unloaded, as
// the library does on its own connection.
ESPORTA int AnteScaricaArticoliCorrisp(int utente, int id, int interattivo)
{
    registra("AnteScaricaArticoliCorrisp", s(utente) + "|" + s(id) + "|" + s(interattivo));
    if (durante) durante("AnteScaricaArticoliCorrisp", id);
    return 1;
}
ESPORTA int PreMovElabDoc(int utente, const char* tipo, int id)
{
    registra("PreMovElabDoc", s(utente) + "|" + s(tipo) + "|" + s(id));
    return 1;
}
ESPORTA int AzzeraRigDdtRifOrd(int utente, int id, const char* tipo)
{
    registra("AzzeraRigDdtRifOrd", s(utente) + "|" + s(id) + "|" + s(tipo));
    return 1;
}

// The pending-orders preview: records the buffer it was given, then writes
// "1" while a repetition is left, "0" afterwards.
namespace {
int ordiniSospesi(const char* funzione, int utente, int id, char* buffer)
{
    registra(funzione, s(utente) + "|" + s(id) + "|" + s(buffer));
    if (buffer) {
        buffer[0] = ripetizioni > 0 ? '1' : '0';
        buffer[1] = '\0';
    }
    if (ripetizioni > 0) --ripetizioni;
    return 1;
}
} // namespace
ESPORTA int AnteOrdiniSospesoDDTC(int utente, int id, char* buffer)
{
    return ordiniSospesi("AnteOrdiniSospesoDDTC", utente, id, buffer);
}
ESPORTA int AnteOrdiniSospesoDDTF(int utente, int id, char* buffer)
{
    return ordiniSospesi("AnteOrdiniSospesoDDTF", utente, id, buffer);
}

// The order editors' commitment and the production preview. The build
// with SENZA_CARICO lacks the order commitment too.
#ifndef SENZA_CARICO
ESPORTA int AnteImpegnoArticoliOrdC(int utente, int id, int automatico)
{
    registra("AnteImpegnoArticoliOrdC", s(utente) + "|" + s(id) + "|" + s(automatico));
    return 1;
}
// The commitment of an order received from the web, asking nothing.
ESPORTA int AnteImpegnoArticoliOrdCAuto(int utente, int id)
{
    registra("AnteImpegnoArticoliOrdCAuto", s(utente) + "|" + s(id));
    return 1;
}
#endif
ESPORTA int AnteImpegnoArticoliOrdCLancio(int utente, int id, int flag)
{
    registra("AnteImpegnoArticoliOrdCLancio", s(utente) + "|" + s(id) + "|" + s(flag));
    return 1;
}
ESPORTA int ShowAnteprimaProduzione(int utente, int id)
{
    registra("ShowAnteprimaProduzione", s(utente) + "|" + s(id));
    return 1;
}

// The previews of the parties with pending orders: they record the call and
// answer 1 without writing any party into the note. The build with
// SENZA_CARICO lacks them.
#ifndef SENZA_CARICO
namespace {
int anteprimaCliFor(const char* funzione, int utente, int id)
{
    registra(funzione, s(utente) + "|" + s(id));
    return 1;
}
} // namespace
ESPORTA int AnteCliConDDTC(int utente, int id) { return anteprimaCliFor("AnteCliConDDTC", utente, id); }
ESPORTA int AnteCliConDDTCBack(int utente, int id) { return anteprimaCliFor("AnteCliConDDTCBack", utente, id); }
ESPORTA int AnteFornConDDTF(int utente, int id) { return anteprimaCliFor("AnteFornConDDTF", utente, id); }
ESPORTA int AnteFornConDDTFBack(int utente, int id) { return anteprimaCliFor("AnteFornConDDTFBack", utente, id); }
#endif

// The invoice editor's stock movements and its previews of the parties with
// pending notes.
ESPORTA int AnteScaricaArticoliFattC(int utente, int id, int flag)
{
    registra("AnteScaricaArticoliFattC", s(utente) + "|" + s(id) + "|" + s(flag));
    return 1;
}
ESPORTA int AnteCaricaArticoliFattF(int utente, int id, int flag)
{
    registra("AnteCaricaArticoliFattF", s(utente) + "|" + s(id) + "|" + s(flag));
    return 1;
}
ESPORTA int AnteCliConFATTC(int utente, int id)
{
    registra("AnteCliConFATTC", s(utente) + "|" + s(id));
    return 1;
}
ESPORTA int AnteCliConFATTF(int utente, int id)
{
    registra("AnteCliConFATTF", s(utente) + "|" + s(id));
    return 1;
}

// The invoice editor's emptying of referenced rows.
namespace {
int azzeraFattura(const char* funzione, int utente, int id, const char* tabella)
{
    registra(funzione, s(utente) + "|" + s(id) + "|" + s(tabella));
    if (durante) durante(funzione, id);
    return funzioneRifiuta == funzione ? 0 : 1;
}
} // namespace
ESPORTA int AzzeraRigFattRifMag(int utente, int id, const char* tabella)
{
    return azzeraFattura("AzzeraRigFattRifMag", utente, id, tabella);
}
ESPORTA int AzzeraRigFattRifOrd(int utente, int id, const char* tabella)
{
    return azzeraFattura("AzzeraRigFattRifOrd", utente, id, tabella);
}
ESPORTA int AzzeraRigFattDDT(int utente, int id, const char* tabella)
{
    return azzeraFattura("AzzeraRigFattDDT", utente, id, tabella);
}

// The invoice editor's previews of the parties with pending orders (the
// party written by the test's hook, when it set one) and of their pending
// orders (the flag as for the notes).
namespace {
int partiFattura(const char* funzione, int utente, int id)
{
    registra(funzione, s(utente) + "|" + s(id));
    if (durante) durante(funzione, id);
    return 1;
}
} // namespace
ESPORTA int AnteCliConFTC(int utente, int id) { return partiFattura("AnteCliConFTC", utente, id); }
ESPORTA int AnteFornConFTF(int utente, int id) { return partiFattura("AnteFornConFTF", utente, id); }
// The build with SENZA_CARICO lacks the back-order previews.
#ifndef SENZA_CARICO
ESPORTA int AnteCliConFTCBack(int utente, int id) { return partiFattura("AnteCliConFTCBack", utente, id); }
ESPORTA int AnteFornConFTFBack(int utente, int id) { return partiFattura("AnteFornConFTFBack", utente, id); }
#endif
ESPORTA int AnteOrdiniSospesoFTC(int utente, int id, char* buffer)
{
    return ordiniSospesi("AnteOrdiniSospesoFTC", utente, id, buffer);
}
ESPORTA int AnteOrdiniSospesoFTF(int utente, int id, char* buffer)
{
    return ordiniSospesi("AnteOrdiniSospesoFTF", utente, id, buffer);
}
