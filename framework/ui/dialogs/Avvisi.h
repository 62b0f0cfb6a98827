#pragma once
// The four message boxes the windows show, through the module's one
// message function (so that tests answer them).
#include <QString>

#include "platform/ui/Messages.h"

namespace warf {

// What Enter does to a notice: close it, or nothing (a window a scanner
// types into: the next scan's Enter must not dismiss the notice unread; a
// click or Esc closes it).
enum class TInvio { Chiude, Ignorato };
inline int PulsanteInvio(TInvio i) { return i == TInvio::Ignorato ? plat::mbNoDefault : 0; }

inline void Avviso(const QString& testo, TInvio invio)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, PulsanteInvio(invio));
}
inline void Avviso(const QString& testo) { Avviso(testo, TInvio::Chiude); }
inline void Informazione(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK); }
inline void Errore(const QString& testo, TInvio invio)
{
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, PulsanteInvio(invio));
}
inline void Errore(const QString& testo) { Errore(testo, TInvio::Chiude); }
// Which answer Enter gives to a question: a question whose Yes deletes or
// rewrites stored data defaults to No.
enum class TPredefinito { Si, No };
inline int BottonePredefinito(TPredefinito p) { return p == TPredefinito::No ? plat::mbNo : 0; }

// True on Yes.
inline bool Conferma(const QString& testo, TPredefinito predefinito = TPredefinito::Si)
{
    return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(predefinito)) ==
           plat::mrYes;
}

} // namespace warf
