#pragma once
// The call context of the library's functions: the user's company archive
// connected, its main transaction started.
#include <memory>

#include "framework/context/TabXForm.h"

namespace azinel {

inline std::unique_ptr<warf::TTabXForm> ContestoUtente(int utente)
{
    auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
    ctx->SetUserPerNum(utente);
    const QString nome = QStringLiteral("Archivio");
    ctx->Inserisci(QStringLiteral("QRV"), nome, QString(), ctx->CaricaParametro(nome), QString(), QString(), QString(),
                   QString(), QString::number(utente));
    ctx->ConnettiDatabase1(nome);
    ctx->IBTransaction1.startIfNeeded();
    return ctx;
}

} // namespace azinel
