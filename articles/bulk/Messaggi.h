#pragma once
// The message boxes of the article tools in bulk, all through the one
// message function.
#include <QString>
#include <QWidget>

#include "platform/ui/Messages.h"

namespace warf::massivi {

inline void Avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
inline void Errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
inline void Informazione(const QString& t, QWidget* w)
{
    plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w);
}
// Yes/No; true only on Yes (Escape or closing the box is No).
inline bool Conferma(const QString& t, QWidget* w)
{
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo, w) == plat::mrYes;
}

} // namespace warf::massivi
