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
    TTestiVelmoElab t;
    t.FileMancante = QStringLiteral("Non trovato il file VelmoElab.dll");
    t.FunzioneMancante =
        QStringLiteral("Non trovata funzione ") + QString::fromLatin1(funzione) + QStringLiteral(" nel file VelmoElab.dll");
    t.Fallita = [scopo](const QString& testo) {
        return QStringLiteral("Errore nell'accesso alla DLL esterna per ") + scopo +
               (testo.isEmpty() ? QString() : QStringLiteral("\r\r") + testo);
    };
    t.LiberazioneFallita = QStringLiteral("Errore interno nella DLL esterna per ") + scopo;
    t.Mostra = errore;
    return ChiamaVelmoElab(funzione, t, chiamata);
}

bool ChiamaVelmoElab(const char* funzione, const TTestiVelmoElab& testi, const std::function<void(void*)>& chiamata)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) {
        testi.Mostra(testi.FileMancante);
        return false;
    }
    void* indirizzo = libreria.resolve(funzione);
    if (!indirizzo) {
        testi.Mostra(testi.FunzioneMancante);
        return false;
    }
    bool eseguita = false;
    try {
        chiamata(indirizzo);
        eseguita = true;
    } catch (const std::exception& e) {
        testi.Mostra(testi.Fallita(QString::fromUtf8(e.what())));
    } catch (...) {
        testi.Mostra(testi.Fallita(QString()));
    }
    if (!libreria.unload()) {
        if (!testi.LiberazioneFallita.isEmpty()) testi.Mostra(testi.LiberazioneFallita);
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
