// Loaded into warfhost by the host's tests (LD_PRELOAD): once a register
// window is up it presses "Edit X", changes the first description shown
// (an editable text longer than a code) without storing it, and writes
// "in modifica" to the file named by WARF_PROVA_USCITA, so that the test can
// stop the host while an edit is pending.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "demo/tests/UscitaProva.h"

namespace {

using prova_host::scrivi;

bool modifica()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->text() != QLatin1String("Edit &X") || !b->isVisible() || !b->isEnabled()) continue;
            b->click();
            for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->text().size() > 5) {
                    e->setText(QStringLiteral("Mezza modifica"));
                    scrivi("in modifica");
                    return true;
                }
            }
            scrivi("descrizione non trovata");
            return true;
        }
    }
    return false;
}

void avvia()
{
    auto* t = new QTimer(qApp);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, t, [t] {
        if (modifica()) t->stop();
    });
    t->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(avvia)
