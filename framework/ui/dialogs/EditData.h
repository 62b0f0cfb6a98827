#pragma once
// Date edits: while the user types a day/month/year date the edit completes
// it: the "/" after the day and the month, a leading "0" for a one-digit day
// or month, and the century of a two-digit year. A wrong day, month or year
// is selected so that the next keystrokes overwrite it; nothing is reported.
// TEditData is a plain edit, TDBEditData the same edit bound to a field.
#include <QLineEdit>
#include <QString>

#include "platform/ui/DBControls.h"

class QKeyEvent;

namespace warf {

// What the completion makes of the edit's text after a key release.
struct CompletamentoData {
    QString testo;        // the new text (the old one on an error)
    int inizioSel = -1;   // on an error: the part to select (0-based), else -1
    int lunghezzaSel = 0;
};

// The completion of `testo` at the release of `tasto` (a Qt key code with
// its modifiers): Ctrl+Break, Delete, Backspace, Left and Right complete
// nothing; otherwise a text of 2, 5 or 8 characters is completed as the day,
// the month or a two-digit year.
CompletamentoData CompletaData(const QString& testo, int tasto, Qt::KeyboardModifiers modificatori);

// Applies the completion to an edit on the release of a key: the text is set
// and the caret goes to its end, or the wrong part is selected. Answers true
// when the text changed.
bool ApplicaCompletamentoData(QLineEdit& edit, const QKeyEvent& evento);

class TEditData : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditData(QWidget* parent = nullptr);

signals:
    // The control's own key-release event: it runs before the completion.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

class TDBEditData : public plat::DBEdit {
    Q_OBJECT
public:
    explicit TDBEditData(QWidget* parent = nullptr);

signals:
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

} // namespace warf
