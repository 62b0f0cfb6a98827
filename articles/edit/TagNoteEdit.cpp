// The edit page's note tag commands: "Tag" (the tag editor on the notes
// memo) and "< >" (the markers of the additional description).
#include <QTextBlock>
#include <QTextCursor>

#include "articles/data/TagNoteArticolo.h"
#include "articles/dialogs/FormZynTag.h"
#include "articles/edit/FrameMagEdit2.h"
#include "platform/ui/Messages.h"

namespace warf {

void TFrameMagEdit2::ButtonTagClick()
{
    try {
        QString note = MemoNote->toPlainText();
        if (ModificaTagNote(window(), Contesto(), note)) MemoNote->setPlainText(note);
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
    }
}

void TFrameMagEdit2::ButtonTagDescrAggNoteClick()
{
    const QString marcatore = tagarticolo::MarcatoreDescrAgg(MemoNote->toPlainText());
    if (marcatore.isEmpty()) {
        plat::messageDlg(QStringLiteral("Tag già inseriti"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    QTextCursor c = MemoNote->textCursor();
    c.clearSelection();
    c.insertText(marcatore);
    // The marker's first occurrence is selected.
    const int i = int(MemoNote->toPlainText().indexOf(marcatore));
    QTextCursor s(MemoNote->document());
    s.setPosition(i);
    s.setPosition(i + int(marcatore.size()), QTextCursor::KeepAnchor);
    MemoNote->setTextCursor(s);
    MemoNote->setFocus();
}

} // namespace warf
