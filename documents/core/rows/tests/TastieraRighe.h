#pragma once
// Keys typed into the focused control of a shown row editor, as the user
// types them, for the tests of every document kind's rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/RealMessageBoxes.h"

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

// How keys reach the control with the focus: the text, then the keys.
using Digita = std::function<void(const QString& testo, const std::vector<int>& tasti)>;

// Once a message box has the keyboard, the user types on into it at speed:
// `testo` key by key, then the keys `tasti` (Enter closes the box), by
// `digita` when given. A box that never comes is given up after 3 s.
inline void ScriviNelRiquadro(const QString& testo, const std::vector<int>& tasti, Digita digita = {})
{
    auto* t = new QTimer;
    auto* tempo = new QElapsedTimer;
    tempo->start();
    QObject::connect(t, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QWidget* fuoco = QApplication::focusWidget();
        if (tempo->elapsed() > 3000) {
            if (box) box->reject();
        } else if (!box || !fuoco || fuoco->window() != box) {
            return;
        } else if (digita) {
            digita(testo, tasti);
        } else {
            Scrivi(testo);
            for (int k : tasti) Tasto(k);
        }
        t->stop();
        t->deleteLater();
        delete tempo;
    });
    t->start(5);
}

// The window has the keyboard again, as the window manager gives it back
// after a box; the events that wait for it run.
inline void Riattiva(QWidget& finestra)
{
    finestra.activateWindow();
    QElapsedTimer tempo;
    tempo.start();
    while (QApplication::activeWindow() != &finestra && tempo.elapsed() < 2000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// The quantity field has the focus: `quantita` typed, Enter, and `prezzo`
// typed on into the field the walk enters. With `riquadro` leaving the
// quantity opens a warning and `prezzo` is typed into the real box at speed,
// Enter closing it, as the user does.
inline void QuantitaPoiPrezzo(QWidget& finestra, const QString& quantita, const QString& prezzo, bool riquadro)
{
    Scrivi(quantita);
    if (!riquadro) {
        Tasto(Qt::Key_Return);
        Scrivi(prezzo);
        return;
    }
    plat::RealMessageBoxes veri;
    ScriviNelRiquadro(prezzo, {Qt::Key_Return});
    Tasto(Qt::Key_Return);
    Riattiva(finestra);
}

// The same walk with "2,50" typed over the price the row proposes: the
// price field holds what was typed, and Enter writes 2,5 into the row
// (`memorizzato` reads the row's price).
inline void PrezzoSopraIlProposto(QWidget& finestra, const QLineEdit& prezzo, const QString& quantita, bool riquadro,
                                  const std::function<QString()>& memorizzato)
{
    QuantitaPoiPrezzo(finestra, quantita, QStringLiteral("2,50"), riquadro);
    ASSERT_EQ(Fuoco(), prezzo.objectName());
    EXPECT_EQ(prezzo.text(), QStringLiteral("2,50"));
    Tasto(Qt::Key_Return);
    EXPECT_EQ(memorizzato(), QStringLiteral("2,5"));
}

} // namespace tastiera_righe
