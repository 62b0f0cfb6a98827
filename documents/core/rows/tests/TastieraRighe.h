#pragma once
// Keys typed into the focused control of a shown row editor, as the user
// types them, for the tests of every document kind's rows.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tastiera_righe {

// The object name of the control with the focus, empty when none.
inline QString Fuoco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// One key pressed and released in the focused control; false without one.
inline bool Tasto(int key, const QString& testo = QString())
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return false;
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, testo), r(QEvent::KeyRelease, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &r);
    return true;
}

// A text typed key by key ("." on the period key, "," on the comma key).
inline bool Scrivi(const QString& testo)
{
    for (QChar c : testo) {
        const int key = c == QLatin1Char('.') ? int(Qt::Key_Period)
                        : c == QLatin1Char(',') ? int(Qt::Key_Comma)
                                                : int(c.toUpper().unicode());
        if (!Tasto(key, QString(c))) return false;
    }
    return true;
}

} // namespace tastiera_righe
