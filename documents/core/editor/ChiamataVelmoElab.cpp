#include "documents/core/editor/ChiamataVelmoElab.h"

#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

void funzioneMancante(const char* funzione)
{
    errore(QStringLiteral("Non trovata funzione ") + QString::fromLatin1(funzione) + QStringLiteral(" nel file VelmoElab.dll"));
}

} // namespace

bool ChiamaVelmoElab(const char* funzione, const QString& scopo, const std::function<void(void*)>& chiamata)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) {
        errore(QStringLiteral("Non trovato il file VelmoElab.dll"));
        return false;
    }
    void* indirizzo = libreria.resolve(funzione);
    if (!indirizzo) {
        funzioneMancante(funzione);
        return false;
    }
    bool eseguita = false;
    try {
        chiamata(indirizzo);
        eseguita = true;
    } catch (const std::exception& e) {
        const QString testo = QString::fromUtf8(e.what());
        errore(QStringLiteral("Errore nell'accesso alla DLL esterna per ") + scopo +
               (testo.isEmpty() ? QString() : QStringLiteral("\r\r") + testo));
    } catch (...) {
        errore(QStringLiteral("Errore nell'accesso alla DLL esterna per ") + scopo);
    }
    if (!libreria.unload()) {
        errore(QStringLiteral("Errore interno nella DLL esterna per ") + scopo);
        return false;
    }
    return eseguita;
}

bool VelmoElabOffre(const char* funzione, const char* nomeNelMessaggio)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) {
        errore(QStringLiteral("Non trovato il file VelmoElab.dll"));
        return false;
    }
    const bool trovata = libreria.resolve(funzione) != nullptr;
    libreria.unload();
    if (!trovata) funzioneMancante(nomeNelMessaggio ? nomeNelMessaggio : funzione);
    return trovata;
}

} // namespace warf
