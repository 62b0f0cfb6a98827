#pragma once
// The four message boxes the windows show, through the module's one
// message function (so that tests answer them).
#include <QString>

#include "platform/ui/Messages.h"

namespace warf {

inline void Avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }
inline void Informazione(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK); }
inline void Errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }
// True on Yes.
inline bool Conferma(const QString& testo)
{
    return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes;
}

} // namespace warf
