// Loaded into warfhost by the host's tests (LD_PRELOAD). Once a register
// window is up it does what WARF_PROVA_AZIONE asks and writes its state to
// the file named by WARF_PROVA_USCITA, so that the test can stop the host at
// that point:
//  - (unset) presses "Edit X", changes the first description shown (an
//    editable text longer than a code) without storing it: "in modifica";
//  - "conferma" presses "&Elimina" and waits for its question box;
//  - "input" presses "&Nuovo" and waits for the code's input box;
// both write "scatola aperta" once the box is on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "demo/tests/UscitaProva.h"

namespace {

using prova_host::scrivi;

QAbstractButton* pulsante(const QString& testo)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == testo && b->isVisible() && b->isEnabled()) return b;
    }
    return nullptr;
}

bool modifica()
{
    QAbstractButton* b = pulsante(QStringLiteral("Edit &X"));
    if (!b) return false;
    b->click();
    for (QLineEdit* e : b->window()->findChildren<QLineEdit*>()) {
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->text().size() > 5) {
            e->setText(QStringLiteral("Mezza modifica"));
            scrivi("in modifica");
            return true;
        }
    }
    scrivi("descrizione non trovata");
    return true;
}

// Presses the button from the event loop (its handler then runs the box's
// own loop, as a click does) and watches for the box from inside that loop.
bool apriScatola(const QString& testo)
{
    QAbstractButton* b = pulsante(testo);
    if (!b) return false;
    auto* attesa = new QTimer(qApp);
    attesa->setInterval(100);
    QObject::connect(attesa, &QTimer::timeout, attesa, [attesa] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        attesa->stop();
        scrivi("scatola aperta");
    });
    attesa->start();
    QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    return true;
}

void avvia()
{
    const QByteArray azione = qgetenv("WARF_PROVA_AZIONE");
    auto* t = new QTimer(qApp);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, t, [t, azione] {
        bool fatto = false;
        if (azione == "conferma")
            fatto = apriScatola(QStringLiteral("&Elimina"));
        else if (azione == "input")
            fatto = apriScatola(QStringLiteral("&Nuovo"));
        else
            fatto = modifica();
        if (fatto) t->stop();
    });
    t->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(avvia)
