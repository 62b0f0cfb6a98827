// The party's code box of the header pages, offscreen: which focus-outs and
// keys run its exit, where the focus goes after Enter, and the exit's guard
// against hooking the same party again or hooking inside a hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "documents/core/editor/FrameTestataDocumento.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// A page with a code box and a box after it; each exit of the code box is
// counted, each hook records the code it hooked.
class PaginaCodice : public TFrameTestataDocumento {
public:
    using TFrameTestataDocumento::TInvio;
    explicit PaginaCodice(TInvio invio)
    {
        EditCodiceCliente = casella("EditCodiceCliente", 10);
        Dopo = casella("Dopo");
        auto* l = new QVBoxLayout(this);
        l->addWidget(EditCodiceCliente);
        l->addWidget(Dopo);
        // The count goes up before uscitaParte is entered, so Uscite tells how often the exit ran
        // and Agganciati how often it got through the guard.
        casellaCodice(EditCodiceCliente, [this] {
            ++Uscite;
            uscitaParte([this] {
                Agganciati << EditCodiceCliente->text();
                // Recording the code is the hook's own duty: the guard compares the box with
                // CodiceClienteAgganciato, and without this line a second Enter on the same code
                // would hook again.
                CodiceClienteAgganciato = EditCodiceCliente->text();
                // A nested call that got through would leave "dentro" in the list, so its absence
                // proves the refusal.
                if (Rientra) uscitaParte([this] { Agganciati << QStringLiteral("dentro"); });
            });
        }, invio);
    }
    QLineEdit* Dopo = nullptr;
    int Uscite = 0;
    QStringList Agganciati;
    bool Rientra = false;

protected:
    plat::Query* ListaDocumenti() const override { return nullptr; }
};

// The page comes back shown, active and with the focus in the code box. The wait matters because
// hasFocus() is true only in an active window.
std::unique_ptr<PaginaCodice> pagina(PaginaCodice::TInvio invio)
{
    auto p = std::make_unique<PaginaCodice>(invio);
    p->show();
    p->activateWindow();
    EXPECT_TRUE(testing_support::AttendiChe([&p] { return p->isActiveWindow(); }));
    p->EditCodiceCliente->setFocus();
    return p;
}

// The event is sent straight to the box, so the test chooses the reason while the real focus stays
// where it was.
void focusOut(QWidget* w, Qt::FocusReason motivo)
{
    QFocusEvent e(QEvent::FocusOut, motivo);
    QApplication::sendEvent(w, &e);
}

bool invio(QWidget* w, int tasto = Qt::Key_Return)
{
    // A line edit inserts the text of the event, not its key, so letters need one: Key_B is one
    // past Key_A and gives "b". Other keys, Enter among them, carry none.
    const QString testo = tasto >= Qt::Key_A && tasto <= Qt::Key_Z ? QString(QChar(u'a' + (tasto - Qt::Key_A))) : QString();
    QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

TEST(CasellaCodice, LeavingTheBoxRunsItsExitButAMessageOrAPopupTakingTheFocusDoesNot)
{
    const struct {
        Qt::FocusReason motivo;
        int uscite;
    } casi[] = {{Qt::TabFocusReason, 1},           {Qt::BacktabFocusReason, 1}, {Qt::MouseFocusReason, 1},
                {Qt::OtherFocusReason, 1},         {Qt::ActiveWindowFocusReason, 0},
                {Qt::PopupFocusReason, 0}};
    for (const auto& c : casi) {
        // A new page for each reason starts the count from zero.
        auto p = pagina(PaginaCodice::TInvio::Avanti);
        p->EditCodiceCliente->setText(QStringLiteral("1000"));
        focusOut(p->EditCodiceCliente, c.motivo);
        EXPECT_EQ(p->Uscite, c.uscite) << int(c.motivo);
    }
}

TEST(CasellaCodice, EnterRunsTheExitAndMovesTheFocusAsThePageSays)
{
    using I = PaginaCodice::TInvio;
    // The exit is due in all five cases; only the move differs. AvantiSePiena goes on to Dopo with
    // "1000" but stays when the box is empty.
    const struct {
        I invio;
        const char* testo;
        bool avanti;
    } casi[] = {{I::Avanti, "1000", true},        {I::Avanti, "", true},   {I::AvantiSePiena, "1000", true},
                {I::AvantiSePiena, "", false},    {I::Resta, "1000", false}};
    for (const auto& c : casi) {
        auto p = pagina(c.invio);
        ASSERT_TRUE(p->EditCodiceCliente->hasFocus());
        p->EditCodiceCliente->setText(QString::fromLatin1(c.testo));
        invio(p->EditCodiceCliente, Qt::Key_Enter);
        // Where the focus moves on, the box also gets a real focus-out, so a count of one shows
        // that Enter and the move do not run the exit twice.
        EXPECT_EQ(p->Uscite, 1) << int(c.invio) << c.testo;
        EXPECT_EQ(p->Dopo->hasFocus(), c.avanti) << int(c.invio) << c.testo;
    }
    // Any other key is the box's own.
    auto p = pagina(I::Avanti);
    p->EditCodiceCliente->setText(QStringLiteral("10"));
    invio(p->EditCodiceCliente, Qt::Key_A);
    EXPECT_EQ(p->Uscite, 0);
    // setText leaves the cursor at the end, so the letter lands after "10".
    EXPECT_EQ(p->EditCodiceCliente->text(), QStringLiteral("10a"));
}

TEST(CasellaCodice, TheExitHooksANewCodeOnceAndNothingInsideAHook)
{
    // With Resta the focus stays in the box, so every Enter below is an exit of its own with no
    // focus-out between.
    auto p = pagina(PaginaCodice::TInvio::Resta);
    invio(p->EditCodiceCliente);
    EXPECT_TRUE(p->Agganciati.isEmpty()) << "an empty box hooks nothing";
    p->EditCodiceCliente->setText(QStringLiteral("1000"));
    invio(p->EditCodiceCliente);
    invio(p->EditCodiceCliente);
    EXPECT_EQ(p->Agganciati, QStringList{QStringLiteral("1000")}) << "the code hooked last is not hooked again";
    p->Rientra = true;
    p->EditCodiceCliente->setText(QStringLiteral("1100"));
    invio(p->EditCodiceCliente);
    EXPECT_EQ(p->Agganciati, QStringList({QStringLiteral("1000"), QStringLiteral("1100")}))
        << "an exit while the hook runs does nothing";
    // With the recorded code forgotten, the unchanged "1100" counts as new and is hooked again,
    // making the third entry. A guard still on from the previous hook would leave the list at two.
    p->CodiceClienteAgganciato.clear();
    invio(p->EditCodiceCliente);
    EXPECT_EQ(p->Agganciati.size(), 3) << "the guard is off again after the hook";
}

} // namespace
