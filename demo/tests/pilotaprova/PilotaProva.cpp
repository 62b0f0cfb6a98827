// Loaded into warfhost by the host's tests (LD_PRELOAD). Once a register
// window is up it does what WARF_PROVA_AZIONE asks and writes its state to
// the file named by WARF_PROVA_USCITA, so that the test can stop the host at
// that point:
//  - (unset) presses "Edit X", changes the first description shown (an
//    editable text longer than a code) without storing it: "in modifica";
//  - "conferma" presses "&Elimina" and waits for its question box;
//  - "input" presses "&Nuovo" and waits for the code's input box;
// both write "scatola aperta" once the box is on screen;
//  - "nota" opens, from the article register's history, the note of line
//    WARF_PROVA_LINEA that moved article WARF_PROVA_ARTICOLO, moves the
//    editor's list to the note numbered WARF_PROVA_NUMERO (when set) and
//    opens its rows:
//    "testo aperto" when they are open for editing, "sola lettura: <reason>"
//    when the editor shows them read-only; every other message box on the
//    way is written as "scatola: <text>" and answered with its first button.
//    The editor's tab set is WARF_PROVA_SCHEDE (the transport note's when
//    unset). With WARF_PROVA_QUANTITA set, the open rows' first row then
//    gets that value in the grid column headed WARF_PROVA_COLONNA, not
//    stored: "riga modificata" ("colonne: <headings>" when none is so headed).
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>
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

template <class T>
T* visibile(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (T* c : w->findChildren<T*>(nome))
            if (c->isVisible()) return c;
    }
    return nullptr;
}

// The first row of the grid with a cell that reads `testo`; -1 when none.
int rigaCon(QTableView* g, const QString& testo)
{
    const QAbstractItemModel* m = g->model();
    if (!m) return -1;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().trimmed() == testo) return r;
    return -1;
}

// One step of the way to the note's rows, each poll; true when done.
bool nota()
{
    static int passo = 0;
    static int attese = 0;
    if (QWidget* m = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            if (!box->isVisible()) return false;
            const QString t = box->text();
            QList<QAbstractButton*> b = box->buttons();
            if (t.startsWith(QLatin1String("Aprire il documento di riferimento"))) {
                for (QAbstractButton* x : b)
                    if (box->buttonRole(x) == QMessageBox::YesRole) x->click();
            } else {
                scrivi("scatola: " + t.toUtf8().replace('\r', ' ').replace('\n', ' '));
                if (!b.isEmpty()) b.first()->click();
            }
            return false;
        }
    }
    const QString articolo = qEnvironmentVariable("WARF_PROVA_ARTICOLO");
    const QString nomeSchede = qEnvironmentVariable("WARF_PROVA_SCHEDE", QStringLiteral("TabSetDDT"));
    const QString linea = qEnvironmentVariable("WARF_PROVA_LINEA");
    switch (passo) {
    case 0: {   // the article, on the register's list
        auto* schede = visibile<QTabBar>(QStringLiteral("TabSetMag"));
        if (!schede) return false;
        for (QTableView* g : schede->window()->findChildren<QTableView*>()) {
            if (!g->isVisible() || g->objectName() == QLatin1String("GridStorico")) continue;
            const int r = rigaCon(g, articolo);
            if (r < 0) continue;
            g->setCurrentIndex(g->model()->index(r, 0));
            schede->setCurrentIndex(3);
            passo = 1;
            return false;
        }
        return false;
    }
    case 1: {   // its history, and the note's movement
        auto* g = visibile<QTableView>(QStringLiteral("GridStorico"));
        if (!g) return false;
        const int r = rigaCon(g, linea);
        if (r < 0) {
            if (++attese % 20 == 1)
                for (QAbstractButton* b : g->window()->findChildren<QAbstractButton*>())
                    if (b->text() == QLatin1String("&Query") && b->isVisible()) b->click();
            return false;
        }
        const QModelIndex i = g->model()->index(r, 0);
        g->setCurrentIndex(i);
        passo = 2;
        // From the loop, as a double click would: the question's own loop
        // keeps this timer running.
        QTimer::singleShot(0, g, [g, i] { emit g->doubleClicked(i); });
        return false;
    }
    case 2: {   // the editor on its list: the note numbered WARF_PROVA_NUMERO, its rows
        auto* schede = visibile<QTabBar>(nomeSchede);
        if (!schede) return false;
        const QString numero = qEnvironmentVariable("WARF_PROVA_NUMERO");
        if (!numero.isEmpty()) {
            bool trovata = false;
            for (QTableView* g : schede->window()->findChildren<QTableView*>()) {
                if (!g->isVisible()) continue;
                const int r = rigaCon(g, numero);
                if (r < 0) continue;
                g->setCurrentIndex(g->model()->index(r, 0));
                trovata = true;
                break;
            }
            if (!trovata) return false;
        }
        schede->setCurrentIndex(1);
        passo = 3;
        attese = 0;
        return false;
    }
    default: {
        auto* schede = visibile<QTabBar>(nomeSchede);
        if (!schede || schede->currentIndex() != 1) return false;
        if (auto* l = visibile<QLabel>(QStringLiteral("LabelSolaLettura")); l && !l->text().isEmpty()) {
            scrivi("sola lettura: " + l->text().toUtf8());
            return true;
        }
        // Give the editor time to show the reason before calling it open.
        if (++attese < 10) return false;
        const QString quantita = qEnvironmentVariable("WARF_PROVA_QUANTITA");
        if (quantita.isEmpty()) {
            scrivi("testo aperto");
            return true;
        }
        auto* g = visibile<QTableView>(QStringLiteral("GridTesto"));
        QAbstractItemModel* m = g ? g->model() : nullptr;
        if (!m || m->rowCount() == 0) return false;
        QStringList titoli;
        for (int c = 0; c < m->columnCount(); ++c) {
            titoli << m->headerData(c, Qt::Horizontal).toString();
            if (titoli.last() != qEnvironmentVariable("WARF_PROVA_COLONNA")) continue;
            const QModelIndex i = m->index(0, c);
            g->setCurrentIndex(i);
            scrivi(m->setData(i, quantita) ? "riga modificata" : "riga rifiutata");
            return true;
        }
        scrivi("colonne: " + titoli.join(QLatin1Char('|')).toUtf8());
        return true;
    }
    }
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
        else if (azione == "nota")
            fatto = nota();
        else
            fatto = modifica();
        if (fatto) t->stop();
    });
    t->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(avvia)
