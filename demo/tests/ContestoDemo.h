#pragma once
// A user's context on a demo installation, as the host gives it to a window:
// the program folder, the user, the call parameters and the company archive.
#include <QString>

#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"

namespace prova_demo {

// The slot of a new context of user `utente`; null when the company archive
// does not open. The caller deletes the context and the slot.
inline warf::TTabXForm** ApriContestoDemo(const QString& installazione, int utente)
{
    plat::setProgramFolder(installazione);
    auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
    warf::TTabXForm* ctx = *slot;
    ctx->SetUserPerNum(utente);
    for (const auto& [nome, parametro] : {std::pair{"BinDir", "Directory bin"}, std::pair{"TempDir", "Directory tabelle temporanee"}})
        ctx->Inserisci(QStringLiteral("QRV"), QString::fromLatin1(nome), QString(), ctx->CaricaParametro(QString::fromLatin1(parametro)),
                       QString(), QString(), QString(), QString(), QStringLiteral("1"));
    if (ctx->ConnettiDatabase0(installazione + QStringLiteral("/ditta/archivio.fdb"))) return slot;
    delete ctx;
    delete slot;
    return nullptr;
}

} // namespace prova_demo
