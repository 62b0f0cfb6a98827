#include "framework/search/RicercaAzinel.h"

#include <cstdlib>

#include "framework/search/InterfacciaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

bool ApriRicercaAzinel(const QString& richiesta, int utente, QString& risultato)
{
    return ApriRicercaAzinel(richiesta, utente, risultato, TRegoleRicercaAzinel());
}

bool ApriRicercaAzinel(const QString& richiesta, int utente, QString& risultato, const TRegoleRicercaAzinel& regole)
{
    risultato.clear();
    plat::SiblingLibrary lib;
    if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel))) {
        if (regole.AvvisaMancante)
            plat::messageDlg(QStringLiteral("Attenzione: file \"Azinel.dll\" mancante"), plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    auto mostra = lib.function<ShowZynRicercheFormYFn>(NomeFunzioneRicerca);
    if (!mostra) {
        if (regole.AvvisaMancante)
            plat::messageDlg(QStringLiteral("Attenzione: funzione \"ShowZynRicercheFormY\" non trovata nel file \"Azinel.dll\""),
                             plat::MsgType::Warning, plat::mbOK);
        lib.unload();
        return false;
    }
    auto libera = lib.function<LiberaTestoAzinelFn>(NomeFunzioneLibera);
    const QByteArray testo = richiesta.toUtf8();
    char16_t* risposta = nullptr;
    try {
        mostra(int32_t(utente), 0, testo.constData(), &risposta);
    } catch (...) {
        lib.unload();
        if (regole.TestoEccezione.isEmpty()) throw;
        plat::messageDlg(regole.TestoEccezione, plat::MsgType::Error, plat::mbOK);
        return false;
    }
    if (risposta) {
        risultato = QString::fromUtf16(risposta);
        if (libera) libera(risposta);
        else std::free(risposta);
    }
    lib.unload();
    return true;
}

QString AvvisoMancanzaAzinel()
{
    plat::SiblingLibrary lib;
    if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel))) return QStringLiteral("Attenzione: file \"Azinel.dll\" mancante");
    const bool presente = lib.function<ShowZynRicercheFormYFn>(NomeFunzioneRicerca) != nullptr;
    lib.unload();
    if (presente) return QString();
    return QStringLiteral("Attenzione: funzione \"ShowZynRicercheFormY\" non trovata nel file \"Azinel.dll\"");
}

FunzioneRicercaAzinel& RicercaAzinelSostituibile()
{
    static FunzioneRicercaAzinel f = [](const QString& richiesta, int utente, QString& risposta) {
        return ApriRicercaAzinel(richiesta, utente, risposta, TRegoleRicercaAzinel{false, QString()});
    };
    return f;
}

bool ApriRicercaDaOggetto(const TZynRicerca& ricerca, int utente, QString& risultato)
{
    risultato.clear();
    return ApriRicercaAzinel(GeneraTestoXML(ricerca), utente, risultato);
}

} // namespace warf
