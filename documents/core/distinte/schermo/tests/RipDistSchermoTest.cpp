// The kit explosion dialog on a real X display with a window manager,
// driven with the keyboard and the mouse as a user drives it: wrong input
// in every edit, the default mode by Enter, a component left out by a
// double click, Escape. The pictures are kept in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "documents/core/distinte/RipDistForm.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/core/TestProcess.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;
using testing_support::DigitaTesto;
using testing_support::PremiTasto;

namespace {

// The display the test checks before it starts. Null is accepted: only a display that exists and
// reports itself not ok stops the walk.
testing_support::DisplayX11* g_display = nullptr;

// Fixture with one kit of three components and a customer whose notes name mode 3. Supplier 2000
// is not inserted here, so it has to come from the base set-up.
class RipDistSchermo : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // Runs first because the inserts below need the archive that the base class prepares.
        ArchivioNote::SetUp();
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('2100', 'Ricambi Spa')"));
        for (const char* a : {"'COMP1', 'Vite M6', '2000'", "'COMP2', 'Dado M6', '2000'", "'COMP3', 'Molla', '2100'"})
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, FORNITORE) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), %1)")
                    .arg(QString::fromLatin1(a)));
        // Row number of the bill: ++n gives 1, 2 and 3, and fills %1. The second arg() then fills
        // %2 with four values at once: component, quantity, description and price.
        int n = 0;
        for (const char* r : {"'COMP1', 4, 'Vite M6', 0.15", "'COMP2', 4, 'Dado M6', 0.10", "'COMP3', 1, 'Molla', 2.5"})
            sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                               "QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) VALUES ('KIT1', '0', %1, %2, 0)")
                    .arg(++n)
                    .arg(QString::fromLatin1(r)));
        // The tag stands in lower case after other text, so the dialog has to find it in any case
        // and position.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, NOTETECNICHE) "
                           "VALUES ('C3', 'Cliente tre', 'Consegna al mattino <tipo esplosione distinta=3>')"));
    }
    // Opens KIT1 for customer C3. The constructor uses the codes to load the bill; the edits are
    // filled here, as a caller does.
    std::unique_ptr<TRipDistForm> dialogo()
    {
        auto f = std::make_unique<TRipDistForm>(nullptr, *contesto(utente), QStringLiteral("KIT1"), QStringLiteral("0"),
                                                QStringLiteral("C3"));
        f->EditCodiceArticolo->setText(QStringLiteral("KIT1"));
        f->EditEstensioneCodice->setText(QStringLiteral("0"));
        f->EditQuantita->setText(QStringLiteral("2"));
        return f;
    }
    // Sends the mouse events straight to the widget. sendEvent returns after the handlers have
    // run, so the effect can be checked on the next line. `p` is in the widget's own coordinates.
    static void clic(QWidget* w, QPoint p, bool doppio = false)
    {
        auto invia = [&](QEvent::Type t, Qt::MouseButtons tasti) {
            QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, tasti, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        invia(QEvent::MouseButtonPress, Qt::LeftButton);
        // On a release the button is no longer among those held down, hence NoButton.
        invia(QEvent::MouseButtonRelease, Qt::NoButton);
        // A double click follows Qt's order: press, release, double click, release. The first
        // press is what makes the row under the mouse current.
        if (doppio) {
            invia(QEvent::MouseButtonDblClick, Qt::LeftButton);
            invia(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }
    // Replaces the text with key presses instead of setText, so the edit goes through its normal
    // input handling, and leaves the focus on it.
    static void sostituisci(QLineEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        PremiTasto(e, Qt::Key_Backspace);
        DigitaTesto(e, testo);
    }
};

TEST_F(RipDistSchermo, UserWalkWithKeyboardAndMouse)
{
    ASSERT_TRUE(!g_display || g_display->ok()) << g_display->error().toStdString();
    auto f = dialogo();
    plat::ScriptedMessages msg;
    QStringList fuoriSelezione;
    // The script runs while showModal below holds the dialog open; what it collects is checked
    // after the dialog closes.
    plat::ModalDriver d([&](plat::Form&) {
        EXPECT_TRUE(f->ButtonRiportoDefault->isVisible());
        EXPECT_TRUE(f->ButtonEspodiConPrezzi->font().bold());
        testing_support::saveScreenshot(f.get(), QStringLiteral("TRipDistForm"));

        // A double click on the second component leaves it out.
        QWidget* vista = f->GridDistint->viewport();
        // Row 1 is COMP2. The click goes to the viewport because visualRect is in its coordinates
        // and an item view takes its mouse events there.
        clic(vista, f->GridDistint->visualRect(f->GridDistint->model()->index(1, 0)).center(), true);
        plat::MemTable& m = f->MemTabDist;
        for (int i = 0; i < m.recordCount(); ++i)
            if (m.rowValue(i, m.fieldIndex(QStringLiteral("Sel"))).toString() == QLatin1String("0"))
                fuoriSelezione << m.rowValue(i, m.fieldIndex(QStringLiteral("CodiceComponente"))).toString();

        // Wrong input in every edit: Enter runs the default mode's check.
        const std::pair<QLineEdit*, const char*> errori[] = {{f->EditQuantita, "Errore inserimento Quantità!"},
                                                             {f->EditSconto1, "Errore inserimento Sconto1!"},
                                                             {f->EditSconto2, "Errore inserimento Sconto2!"},
                                                             {f->EditSconto3, "Errore inserimento Sconto3!"}};
        // Each edit is corrected before the next is spoiled, since the check stops at the first
        // fault: with the quantity still at "x1", a wrong Sconto1 would never be reported.
        for (const auto& [e, testo] : errori) {
            sostituisci(e, QStringLiteral("x1"));
            msg.clear();
            PremiTasto(e, Qt::Key_Return);
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(testo)});
            EXPECT_EQ(f->focusWidget(), e);
            EXPECT_TRUE(f->isVisible());
            if (e == f->EditQuantita) testing_support::saveScreenshot(f.get(), QStringLiteral("TRipDistForm_errore"));
            // A negative quantity is valid input; "-2" stays in the edit and is read back after
            // the dialog closes.
            sostituisci(e, e == f->EditQuantita ? QStringLiteral("-2") : QStringLiteral("5"));
        }
        // The mouse on a mode button with a wrong discount, then Enter on
        // right input: the warning of mode 3, and the dialog closes.
        sostituisci(f->EditSconto2, QStringLiteral("2,5x"));
        msg.clear();
        // This is not the default mode's button, so it shows that the check also guards a mode
        // chosen with the mouse.
        clic(f->ButtonEsplodiSenzaPrezzi, f->ButtonEsplodiSenzaPrezzi->rect().center());
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Errore inserimento Sconto2!")});
        sostituisci(f->EditSconto2, QStringLiteral("2,5"));
        msg.clear();
        // Must be the last step: the check passes, mode 3 is accepted and the dialog closes.
        PremiTasto(f->EditSconto2, Qt::Key_Return);
    });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    // One message, because the list was cleared just before the last Enter: the mode's warning and
    // no input fault.
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts().value(0).startsWith(QStringLiteral("Attenzione su Velmora FB")));
    EXPECT_EQ(f->Scelta, QStringLiteral("CON PREZZI"));
    EXPECT_EQ(fuoriSelezione, QStringList{QStringLiteral("COMP2")});
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("-2"));
    EXPECT_EQ(f->EditSconto2->text(), QStringLiteral("2,5"));

    // Escape leaves without a mode.
    auto g = dialogo();
    // A new dialog, so an empty Scelta cannot be confused with the first one's result.
    plat::ModalDriver e([&](plat::Form&) { PremiTasto(g->EditQuantita, Qt::Key_Escape); });
    EXPECT_EQ(g->showModal(), plat::mrCancel);
    EXPECT_EQ(g->Scelta, QString());
}

} // namespace

// Passes g_display on to the runner; its return value becomes the exit status of the test program.
int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
