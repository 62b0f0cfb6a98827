// The grid search of every register window on a number column: a text that
// is no number for the column is refused before any statement, a database
// error of the search is shown in the window, and the window goes on.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Database.h"
#include "testing/core/Schermate.h"
#include "warehouse/windows/CausaliForm.h"
#include "warehouse/windows/ClassListForm.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;

namespace {

// Feeds unusable and valid search texts to the grid search dialog of eighteen register windows,
// and provokes database errors in one of them. finestre() supplies a factory, a number column and
// seed rows for each window, and the first test loops over that table. Both tests install a
// ModalDriver before calling RicercaSuCampoCorrente(), because the dialog is worked from the
// driver's callback while that call is still running. Messages collect in the fixture's msgs, so
// they are cleared before a count starts from zero.
void premi(QWidget* w, int tasto)
{
    // The events go to the native window, from which Qt passes keys on to the focus widget, so the
    // caller must set the focus first. windowHandle() is null until the window has been created
    // natively. sendEvent() is synchronous: the effects can be checked as soon as premi() returns.
    QKeyEvent p(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(w->window()->windowHandle(), &p);
    QKeyEvent r(QEvent::KeyRelease, tasto, Qt::NoModifier);
    QApplication::sendEvent(w->window()->windowHandle(), &r);
}

struct Finestra {
    QString nome;
    // A factory instead of a ready window, so that the rows can be inserted before the window
    // opens its list.
    std::function<TFinestraRegistro*(TDataModuleBase**)> crea;
    QString campo;           // a number column of the list
    QString righe;           // rows of the list (insert statements, ";"-separated)
};

std::vector<Finestra> finestre()
{
    // Both seed rows of an entry carry the values 1 and 2 in the searched column; the row counts
    // after the search for 2 rely on that.
    std::vector<Finestra> f{
        {QStringLiteral("TCauMag1Form"), [](TDataModuleBase** s) { return new TCauMag1Form(s); },
         QStringLiteral("MOVIMENTAQPRESENTE"),
         QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('A', 1);"
                        "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('B', 2)")},
        {QStringLiteral("TCauOrdForm"), [](TDataModuleBase** s) { return new TCauOrdForm(s); },
         QStringLiteral("INCORDCLICONQORD"),
         QStringLiteral("INSERT INTO CAUORD (CODICE, INCORDCLICONQORD) VALUES ('A', 1);"
                        "INSERT INTO CAUORD (CODICE, INCORDCLICONQORD) VALUES ('B', 2)")},
    };
    // n is captured by value because the factory runs long after this loop has ended. arg()
    // replaces both markers: n = 3 fills CLASSIFICAZIONE3 with the codes 1 and 2.
    for (int n = 1; n <= 16; ++n)
        f.push_back({QStringLiteral("ClassList%1").arg(n), [n](TDataModuleBase** s) { return CreaClassListForm(s, n); },
                     QStringLiteral("CODICE"),
                     QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE) VALUES (1);"
                                    "INSERT INTO CLASSIFICAZIONE%1 (CODICE) VALUES (2)").arg(n)});
    return f;
}

// One installation serves a whole test, so all windows of the loop share its database; the windows
// are locals and are gone before i deletes the module slots.
class RicercaGriglia : public ::testing::Test {
protected:
    prova::Installazione i;
    plat::ScriptedMessages msgs;
};

TEST_F(RicercaGriglia, TextsThatAreNoNumberAreRefusedInEveryRegisterWindow)
{
    for (const Finestra& def : finestre()) {
        SCOPED_TRACE(def.nome.toStdString());
        // The split is a plain one: a semicolon inside a quoted value would cut the statement in
        // two.
        for (const QString& s : def.righe.split(QLatin1Char(';'))) i.exec(s);
        std::unique_ptr<TFinestraRegistro> w(def.crea(i.modulo()));
        w->show();
        prova::processaEventi();
        TZynGrid* g = w->Griglia;
        plat::Query& q = w->QueryLista;
        const int colonna = g->ColonnaDiCampo(def.campo);
        ASSERT_GE(colonna, 0);
        g->SelezionaColonna(colonna);
        // Kept from before the search, to show that a refused text leaves even the statement of
        // the list unchanged.
        const QString sqlLista = q.sql();
        msgs.clear();

        int rifiuti = 0;
        // An ASSERT in this callback leaves only the callback, not the test; the message count
        // after the search catches that case.
        plat::ModalDriver driver([&](plat::Form& f) {
            auto* d = dynamic_cast<TRZynGridForm*>(&f);
            ASSERT_NE(d, nullptr);
            d->EditStringa->setFocus();
            // No digits, a decimal comma, and a whole number above 2147483647: the first two are
            // refused as no whole number, the third as out of range.
            for (const QString& testo : {QStringLiteral("abc"), QStringLiteral("1,5"), QStringLiteral("99999999999")}) {
                // Enter: refused, the dialog stays for a correction.
                d->EditStringa->setText(testo);
                premi(d->EditStringa, Qt::Key_Return);
                ++rifiuti;
                EXPECT_EQ(int(msgs.shown().size()), rifiuti) << testo.toStdString();
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(q.active()) << "no statement ran: the list is still open";
                EXPECT_EQ(q.sql(), sqlLista);
            }
            // Typing and waiting for the search timer gives the same answer.
            g->TimerRicerca()->setInterval(1);
            // No Enter here: the refusal must come from the timer alone, whose interval was
            // shortened first.
            d->EditStringa->setText(QStringLiteral("x1"));
            ASSERT_TRUE(testing_support::AttendiTimer(*g->TimerRicerca())) << "typing starts the search timer";
            ++rifiuti;
            EXPECT_EQ(int(msgs.shown().size()), rifiuti);
            EXPECT_TRUE(q.active());
            // A whole number is searched and Enter closes the dialog.
            d->EditStringa->setText(QStringLiteral("2"));
            premi(d->EditStringa, Qt::Key_Return);
        });
        g->RicercaSuCampoCorrente();
        // Three refusals by Enter and one by the timer; the valid 2 adds none. It is an ASSERT
        // because the texts are indexed below.
        ASSERT_EQ(int(msgs.shown().size()), 4);
        EXPECT_EQ(msgs.texts()[0], QStringLiteral("Ricerca su ") + g->TitoloColonna(colonna) +
                                        QStringLiteral(": \"abc\" non è un numero intero. La colonna contiene numeri "
                                                       "interi: scrivere solo cifre, senza virgola né altri caratteri."));
        EXPECT_TRUE(msgs.texts()[1].contains(QStringLiteral("\"1,5\" non è un numero intero")));
        EXPECT_TRUE(msgs.texts()[2].contains(QStringLiteral("fuori dai valori della colonna (da -2147483648 a 2147483647)")));
        EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Warning);
        ASSERT_TRUE(q.active());
        // Of the values 1 and 2 only 2 meets the condition >= '2'.
        EXPECT_EQ(q.recordCount(), 1) << "the valid search ran";
        EXPECT_TRUE(g->UltimaCondizione().contains(QStringLiteral(">= '2'")));
        g->AnnullaRicerca();
        EXPECT_EQ(q.recordCount(), 2);
        EXPECT_TRUE(w->close());
    }
}

TEST_F(RicercaGriglia, DatabaseErrorsAreShownInTheWindowNotRaised)
{
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('A', 1)"));
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    w->show();
    prova::processaEventi();
    TZynGrid* g = w->GridCauMag();
    // A column whose expression the database refuses stands for a failing
    // search statement.
    g->CampiPersonalizzati = QStringList{QStringLiteral("DESCRIZIONE")};
    // The name must come back in the message below, which shows that this expression reached the
    // database.
    g->CampiPersonalizzatiDecodifica = QStringList{QStringLiteral("COLONNA_INESISTENTE")};
    g->SelezionaColonna(g->ColonnaDiCampo(QStringLiteral("DESCRIZIONE")));
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = static_cast<TRZynGridForm*>(&f);
        d->EditStringa->setFocus();
        d->EditStringa->setText(QStringLiteral("Vendita"));
        premi(d->EditStringa, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "a failed search keeps the dialog";
        // Enter did not close the dialog, so the callback ends it itself and lets
        // RicercaSuCampoCorrente() return.
        d->setModalResult(plat::mrCancel);
    });
    g->RicercaSuCampoCorrente();
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("La ricerca non è riuscita: il database ha rifiutato la condizione.")));
    EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("COLONNA_INESISTENTE")));
    EXPECT_FALSE(w->QueryLista.active()) << "the query stays closed until the next search";
    // A failed condition is not kept, so nothing of it remains when the list is reopened.
    EXPECT_TRUE(g->UltimaCondizione().isEmpty());
    g->AnnullaRicerca();
    EXPECT_TRUE(w->QueryLista.active());

    // Any handler of the window that fails with a database error: shown,
    // and the window stays open and working.
    msgs.clear();
    QObject::connect(w->Frame1->ButtonEdit, &QPushButton::clicked, w.get(),
                     [] { throw plat::DbError(QStringLiteral("deadlock"), 335544336); });
    // Queued, so the handler throws while events are being processed and not inside a direct call
    // from the test body.
    QMetaObject::invokeMethod(w->Frame1->ButtonEdit, "click", Qt::QueuedConnection);
    prova::processaEventi();
    // A lower bound, and only the last text is compared: messages shown before the error do not
    // matter.
    ASSERT_GE(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\ndeadlock"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->QueryLista.active());
}

} // namespace
