// The Enter sequence shared by the row editors, driven by keys on plain
// fields, and the field steps that are values in, values out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/RicaricaRighe.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "platform/ui/Messages.h"

using namespace warf;

namespace {

// The press and the release both go to the widget that had the focus before the press, even when
// the press moves the focus on. A failed assertion returns from this helper alone, so the calling
// test carries on and fails at its own checks.
void tasto(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QKeyEvent p(QEvent::KeyPress, key, mod), r(QEvent::KeyRelease, key, mod);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &r);
}

// Three fields A, B, C in tab order, A the first of the sequence.
struct Campi {
    // Declaration order matters: seq is built from frame and the five lists, so they must come
    // before it. The tests add column names to the lists after construction and expect seq to act
    // on them.
    QWidget frame;
    QStringList origini, destinazioni, decodifica, nuovi, eccezioni;
    QLineEdit *a, *b, *c;
    TSequenzaInvio seq{frame, TListeInvio{origini, destinazioni, decodifica, nuovi, eccezioni}};
    QStringList passi;
    Campi()
    {
        auto* l = new QVBoxLayout(&frame);
        a = new QLineEdit(&frame);
        b = new QLineEdit(&frame);
        c = new QLineEdit(&frame);
        for (QLineEdit* e : {a, b, c}) l->addWidget(e);
        // The first string is the name handed to MuoviFocus, the second the column that the lists
        // and the exit step use, and the next pointer is the following field in the fixed order. C
        // points back to A, which closes the ring.
        seq.Aggiungi({a, QStringLiteral("A"), QStringLiteral("CA"), b, true, true, true});
        seq.Aggiungi({b, QStringLiteral("B"), QStringLiteral("CB"), c, false, false, false});
        seq.Aggiungi({c, QStringLiteral("C"), QStringLiteral("CC"), a, false, false, false});
        // Records which field has the focus at the moment of the link, so "link@B" proves that the
        // focus had already moved on from A. A code starting with X stands for a link that fails.
        seq.DecodificaArticolo = [this] {
            passi << QStringLiteral("link@") + QApplication::focusWidget()->objectName();
            return !a->text().startsWith(QLatin1Char('X'));
        };
        seq.FocusCodice = [this] { a->setFocus(); };
        seq.NuovaRiga = [this] { passi << QStringLiteral("nuova"); };
        seq.CercaDistinta = [this] { passi << QStringLiteral("kit"); };
        // The parameter c is the step being left and hides the member c. The text recorded is the
        // one the field held on entry, not the one it holds now.
        seq.Uscita = [this](const TCampoInvio& c, const QString& ingresso) {
            passi << QStringLiteral("esce ") + c.Colonna + QLatin1Char('=') + ingresso;
        };
        a->setObjectName(QStringLiteral("A"));
        b->setObjectName(QStringLiteral("B"));
        c->setObjectName(QStringLiteral("C"));
        // QApplication::focusWidget() is null unless a window of the application is active, so the
        // frame has to be shown and activated before A can take the focus.
        frame.show();
        frame.activateWindow();
        QApplication::processEvents();
        a->setFocus();
        QApplication::processEvents();
        // Drops whatever the set-up itself recorded, so each test starts with an empty list.
        passi.clear();
    }
};

} // namespace

TEST(SequenzaInvio, EnterInAnEmptyFirstFieldPassesOnAndOtherwiseFollowsTheFixedOrder)
{
    Campi f;
    EXPECT_FALSE(f.seq.Invio(f.a)) << "empty code: the key passes on";
    EXPECT_EQ(QApplication::focusWidget(), f.a);

    // A was entered empty and gets its text while it already has the focus, which is why the exit
    // step below reads "esce CA=" and not "esce CA=ART".
    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    // The keypad Enter is a different key code from Return and has to move on in the same way.
    tasto(Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    // No linking column listed: Enter links nothing; the kit is looked for
    // from the code field.
    EXPECT_EQ(f.passi, (QStringList{QStringLiteral("esce CA="), QStringLiteral("kit"), QStringLiteral("esce CB=")}));
}

TEST(SequenzaInvio, TabMovesByTabOrderBeforeTheLinkAndAFailedLinkReturnsToTheCode)
{
    Campi f;
    // With CA among the linking columns, leaving A calls DecodificaArticolo; CB in nuovi makes
    // leaving B call NuovaRiga.
    f.decodifica << QStringLiteral("CA");
    f.nuovi << QStringLiteral("CB");
    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("link@B"))) << f.passi.join(QLatin1Char('|')).toStdString();

    f.a->setFocus();
    f.a->setText(QStringLiteral("XART"));
    // The first Tab already left "link@B" in the list; without this clear the next check would
    // pass even if the second link never ran.
    f.passi.clear();
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("link@B")));
    EXPECT_EQ(QApplication::focusWidget(), f.a) << "failed link: back on the code";

    // Shift+Tab goes back; leaving B adds a row.
    f.b->setFocus();
    f.passi.clear();
    // Qt reports Shift+Tab as its own key, Key_Backtab, not as Key_Tab with a modifier.
    tasto(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("nuova")));
}

TEST(SequenzaInvio, TheCompanySequenceWinsAndAHiddenTargetFallsBackPastHiddenFields)
{
    Campi f;
    // Returning true means the focus has been placed; false hands the move to the fixed order.
    // Here A jumps straight to C, where the fixed order would go to B, and the jump is refused
    // once C is hidden.
    f.seq.MuoviFocus = [&f](const QString& nome) {
        if (nome != QLatin1String("A") || f.c->isHidden()) return false;
        f.c->setFocus();
        return true;
    };
    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.c) << "the listed target";

    // The focus leaves C before C is hidden, because Qt moves the focus by itself when the focused
    // widget disappears.
    f.a->setFocus();
    f.c->hide();
    // From A the fixed order now finds B disabled and C hidden, and so arrives at A again.
    // Enabling B below makes the same key stop there.
    f.b->setEnabled(false);
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.a) << "B disabled and C hidden: the chain comes round";
    f.b->setEnabled(true);
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
}

// Every way the walk enters a field selects its text, so that what is typed
// replaces the proposed value; the mouse places the caret, and the window
// coming back to the field it left keeps it as it was.
TEST(SequenzaInvio, EnteringAFieldSelectsItsTextSoTypingReplacesIt)
{
    // An expected "5" means the whole text was selected and replaced; "23,25" means the 5 was
    // inserted at the caret after the fourth character.
    const struct {
        const char* caso;
        std::function<void(Campi&)> entra;
        const char* atteso;
    } casi[] = {
        {"Enter", [](Campi&) { tasto(Qt::Key_Return); }, "5"},
        {"Tab", [](Campi&) { tasto(Qt::Key_Tab); }, "5"},
        {"company sequence", [](Campi& f) {
             // QLineEdit selects its text by itself on Tab but not for OtherFocusReason, so in
             // this case the selection has to come from the sequence.
             f.seq.MuoviFocus = [&f](const QString&) { f.b->setFocus(Qt::OtherFocusReason); return true; };
             tasto(Qt::Key_Return);
         }, "5"},
        {"window back on another field", [](Campi& f) {
             QWidget finestra;
             finestra.show();
             finestra.activateWindow();
             QTest::qWaitForWindowActive(&finestra);
             // In an inactive window this changes just the field that will get the focus; the
             // focus-in event reaches B when the frame is activated again, with the window as its
             // reason.
             f.b->setFocus();   // while the frame is inactive, as a look-up's return does
             finestra.close();
             f.frame.activateWindow();
             QTest::qWaitForWindowActive(&f.frame);
         }, "5"},
        {"mouse", [](Campi& f) {
             f.b->setFocus(Qt::MouseFocusReason);
             f.b->setCursorPosition(4);
         }, "23,25"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Campi f;
        f.a->setText(QStringLiteral("ART"));
        f.b->setText(QStringLiteral("23,2"));
        // The caret starts at the front so that a missing selection shows: typing 5 would then
        // give "523,2", which matches neither expected text.
        f.b->setCursorPosition(0);
        c.entra(f);
        ASSERT_EQ(QApplication::focusWidget(), f.b);
        QTest::keyClicks(f.b, QStringLiteral("5"));
        EXPECT_EQ(f.b->text(), QString::fromLatin1(c.atteso));
    }

    // Back to the field it left after a box: the user's caret stays.
    Campi f;
    f.b->setText(QStringLiteral("23,2"));
    f.b->setFocus(Qt::MouseFocusReason);
    // The caret stands between "23" and ",2", so an untouched caret gives "235,2", while a
    // selection would leave just "5".
    f.b->setCursorPosition(2);
    {
        // The inner block destroys this window before the frame is activated again, so the focus
        // returns to the field it left.
        QWidget finestra;
        finestra.show();
        finestra.activateWindow();
        QTest::qWaitForWindowActive(&finestra);
    }
    f.frame.activateWindow();
    QTest::qWaitForWindowActive(&f.frame);
    QTest::keyClicks(f.b, QStringLiteral("5"));
    EXPECT_EQ(f.b->text(), QStringLiteral("235,2"));
}


TEST(SequenzaInvio, KeysTypedWhileTheExitWarningIsOpenGoToTheNextField)
{
    // Each row gives the keys typed into the box and the state expected afterwards. In "warning",
    // "2,50" replaces C's selected "23,2", the Tab goes on from C to A, and Return answers the
    // box.
    const struct {
        const char* caso;
        int pulsanti;
        const char* nelRiquadro;
        std::vector<int> tasti;
        bool rifiuta;   // the exit puts the focus back on the field it left
        const char* testoC;
        const char* fuocoDopo;
        int risposta;
        bool esceC;     // C was left by the Tab typed into the box, with its exit step
    } casi[] = {
        // The text and the Tab meant for the form, typed over C's proposed
        // value as the user would have; Enter closes the box.
        {"warning", plat::mbOK, "2,50", {Qt::Key_Tab, Qt::Key_Return}, false, "2,50", "A", plat::mrOk, true},
        // The box keeps the letter of its own button.
        {"question", plat::mbYesNo, "3", {Qt::Key_N}, false, "3", "C", plat::mrNo, false},
        // Keys meant for C never overwrite the refused field.
        {"refused", plat::mbOK, "9", {Qt::Key_Return}, true, "23,2", "B", plat::mrOk, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Campi f;
        int risposta = plat::mrNone;
        // Replaces the fixture's exit step. It holds references to the locals of this round, all
        // of which outlive the keys sent below.
        f.seq.Uscita = [&](const TCampoInvio& campo, const QString& ingresso) {
            f.passi << QStringLiteral("esce ") + campo.Colonna + QLatin1Char('=') + ingresso;
            // Leaving A or C must not open a second box; in "warning" the replayed Tab does leave
            // C.
            if (campo.Campo != f.b) return;
            risposta = plat::messageDlg(QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (6)"),
                                        plat::MsgType::Warning, c.pulsanti, 0, &f.frame);
            // The focus goes back while the exit is still running, so the sequence has to notice
            // the refusal before it delivers the keys held for C.
            if (c.rifiuta) f.b->setFocus();
            f.passi.clear();   // the steps after the box from here on
        };
        f.c->setText(QStringLiteral("23,2"));
        f.b->setFocus();
        QTest::keyClicks(f.b, QStringLiteral("7"));
        // Typed as the window system does, so that a button's letter presses it.
        tastiera_righe::ScriviNelRiquadro(QString::fromUtf8(c.nelRiquadro), c.tasti,
                                          [](const QString& testo, const std::vector<int>& tasti) {
                                              // The focused widget is looked up for each call,
                                              // since a key such as Tab can move the focus or
                                              // close the box.
                                              QTest::keyClicks(QApplication::focusWidget(), testo);
                                              for (int k : tasti) QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
                                          });
        // The box runs inside the Tab; the keys come once the frame has the
        // keyboard again, as the window manager gives it back.
        QTest::keyClick(f.b, Qt::Key_Tab);
        // Gives keys delivered too early a chance to arrive, so that the check on C below means
        // something.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(f.c->text(), QStringLiteral("23,2")) << "not before the frame is active";
        f.frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f.frame));
        // The held keys are delivered through the event loop, and one key may cause further
        // events, hence several rounds.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();

        EXPECT_EQ(risposta, c.risposta);
        // B keeps its own "7" in each case; in "refused" this shows that the 9 was dropped and not
        // written over it.
        EXPECT_EQ(f.b->text(), QStringLiteral("7"));
        EXPECT_EQ(f.c->text(), QString::fromUtf8(c.testoC));
        // Asks the frame, not the application, because a window remembers its focus field whether
        // or not it is active.
        ASSERT_NE(f.frame.focusWidget(), nullptr);
        EXPECT_EQ(f.frame.focusWidget()->objectName(), QString::fromUtf8(c.fuocoDopo));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The exit of C reports "23,2", its text on entry, although C holds "2,50" by then.
        EXPECT_EQ(f.passi.contains(QStringLiteral("esce CC=23,2")), c.esceC) << f.passi.join(QLatin1Char('|')).toStdString();
    }
}

TEST(SequenzaInvio, ADialogTakingTheFocusLeavesOnlyAChangedFieldOrAnArticleField)
{
    const struct {
        const char* caso;
        bool articolo;   // the article's field A (kits looked for), else B
        const char* digitato;
        Qt::FocusReason motivo;
        bool esce;
    } casi[] = {
        {"dialog, unchanged", false, "", Qt::ActiveWindowFocusReason, false},
        {"dialog, typed", false, "5", Qt::ActiveWindowFocusReason, true},
        {"dialog, article field", true, "", Qt::ActiveWindowFocusReason, true},
        {"tab, unchanged", false, "", Qt::TabFocusReason, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Campi f;
        QLineEdit* campo = c.articolo ? f.a : f.b;
        campo->setText(QStringLiteral("1"));
        // The fixture leaves the focus on A, so the field has to be left and entered again for "1"
        // to count as its entry text.
        f.c->setFocus();
        QApplication::processEvents();
        campo->setFocus();
        QApplication::processEvents();
        f.passi.clear();
        if (*c.digitato) QTest::keyClicks(campo, QString::fromLatin1(c.digitato));
        // The event is sent by hand: the focus itself stays where it is, and the sequence sees
        // just the reason under test.
        QFocusEvent uscita(QEvent::FocusOut, c.motivo);
        QApplication::sendEvent(campo, &uscita);
        // The typed row expects "=1" as well, since the step reports the entry text and not the
        // typed 5.
        const QString atteso = QStringLiteral("esce ") + (c.articolo ? QStringLiteral("CA") : QStringLiteral("CB")) +
                               QStringLiteral("=1");
        EXPECT_EQ(f.passi.contains(atteso), c.esce) << f.passi.join(QLatin1Char('|')).toStdString();
    }
}

TEST(SequenzaInvio, DeferredDecodingRunsOnceAfterTheLastRestart)
{
    int volte = 0;
    TRitardoDecodifica r([&] { ++volte; }, nullptr, 30);
    r.Riavvia();
    // Restarted before any event is processed, so the first start cannot have fired; the two
    // starts must end in one call.
    r.Riavvia();
    EXPECT_TRUE(r.Attivo());
    // Sleeping runs no events, so the call can happen only inside processEvents. The wait ends at
    // the first call and gives up after about half a second.
    for (int i = 0; i < 100 && volte == 0; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(r.Attivo());
}

TEST(PassiCampo, PriceProposalQuestion)
{
    EXPECT_EQ(TestoPropostaPrezzo(QStringLiteral("A1"), QStringLiteral("01"), 9.5, 10, 0, 0, QStringLiteral("12"), 2),
              QStringLiteral("Attenzione: per l'articolo A1 01 viene proposto il prezzo 9,5 (sc1.: 10; sc2: 0; sc3: 0) "
                             "a fronte della quantità 12.\r\nSostituire il prezzo?"));
    // An empty extension leaves its separating space, hence the two blanks after B. The price is
    // cut to the two decimals asked for, 1.23456 to 1,23, and shorter values get no trailing
    // zeros, as 9,5 shows above.
    EXPECT_EQ(TestoPropostaPrezzo(QStringLiteral("B"), QString(), 1.23456, 0, 0, 0, QStringLiteral("2,5"), 2),
              QStringLiteral("Attenzione: per l'articolo B  viene proposto il prezzo 1,23 (sc1.: 0; sc2: 0; sc3: 0) "
                             "a fronte della quantità 2,5.\r\nSostituire il prezzo?"));
    // A difference of 5e-8 counts as equal, and a proposal of zero, or as close to it as 5e-8,
    // raises no question even against a price of 3. A real proposal against a price of 0 does ask.
    struct { double proposto, prezzo; bool chiede; } casi[] = {
        {9.5, 9.5, false}, {9.5, 9.5 + 5e-8, false}, {0, 3, false}, {5e-8, 0, false}, {9.5, 9, true}, {1, 0, true}};
    for (const auto& c : casi) EXPECT_EQ(PropostaDaChiedere(c.proposto, c.prezzo), c.chiede) << c.proposto << " " << c.prezzo;
}

TEST(PassiCampo, SalesUnitWarningAndValuesOnLeaving)
{
    EXPECT_EQ(AvvisoUnitaVendita(QStringLiteral("7"), 3),
              QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (3)"));
    // Besides the true multiple 6, no warning comes for a fractional quantity such as 2,5, for a
    // unit of 0, or for text that is empty or not a number.
    for (const auto& [q, u] : std::vector<std::pair<const char*, double>>{{"6", 3}, {"2,5", 3}, {"7", 0}, {"", 3}, {"x", 3}})
        EXPECT_EQ(AvvisoUnitaVendita(QString::fromUtf8(q), u), QString()) << q << " " << u;
    // The comma is the decimal separator and the half rounds up, 1,235 to 1.24; text that is not a
    // number gives 0.
    EXPECT_DOUBLE_EQ(ValoreUscita(QStringLiteral("1,235"), 2), 1.24);
    EXPECT_DOUBLE_EQ(ValoreUscita(QStringLiteral("abc"), 2), 0);
}

TEST(PrezziFornitoreRegole, OverwriteRuleAndPriorities)
{
    // A value that rounds to zero may be overwritten, so 0.3 and -0.4 pass and 0.5 does not; an
    // editable field may be overwritten whatever it holds.
    struct { double valore; bool modificabile, scrive; } casi[] = {
        {0, false, true}, {0.3, false, true}, {0.5, false, false}, {5, false, false}, {5, true, true}, {-0.4, false, true}};
    for (const auto& c : casi)
        EXPECT_EQ(TPrezziFornitore::Sovrascrivibile(c.valore, c.modificabile), c.scrive) << c.valore << " " << c.modificabile;
    const QString testi[3] = {QStringLiteral("2"), QString(), QStringLiteral("x")};
    // Left uninitialised, so LeggiPriorita has to write all three entries. The empty and the
    // unreadable text each come out as their own index, 1 and 2.
    int p[3];
    TPrezziFornitore::LeggiPriorita(testi, p);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 2);
}

TEST(RicaricaRighe, OrderExemptionCodeAndSequenceKind)
{
    EXPECT_EQ(OrdineRicarica(1), QStringList{QStringLiteral("CODICEARTICOLOCLIFOR")});
    EXPECT_EQ(OrdineRicarica(0), (QStringList{QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")}));
    // Without the letter the usual code stays. With it, the exemption code replaces an empty usual
    // code or one whose rate is not zero; "0", an empty rate and "0,4" all keep the usual code.
    struct { const char* abituale; const char* aliquota; bool lettera; const char* atteso; } casi[] = {
        {"22", "22", true, "ES"}, {"4", "0", true, "4"}, {"", "", true, "ES"},
        {"22", "22", false, "22"}, {"9", "", true, "9"}, {"5", "0,4", true, "5"}};
    for (const auto& c : casi)
        EXPECT_EQ(CodIvaPerRigheNuove(QString::fromLatin1(c.abituale), QString::fromUtf8(c.aliquota), c.lettera,
                                      QStringLiteral("ES")),
                  QString::fromLatin1(c.atteso))
            << c.abituale << " " << c.aliquota;
    // The same two line types go in both times: "F" picks the last one and turns the exceptions
    // on, "C" picks the document's own and leaves them off.
    const TSequenzaDocumento f = SequenzaPerDocumento(QStringLiteral("F"), QStringLiteral("DDT"), QStringLiteral("DCAR"));
    EXPECT_EQ(f.TipoLinea, QStringLiteral("DCAR"));
    EXPECT_TRUE(f.Eccezioni);
    const TSequenzaDocumento c = SequenzaPerDocumento(QStringLiteral("C"), QStringLiteral("DDT"), QStringLiteral("DCAR"));
    EXPECT_EQ(c.TipoLinea, QStringLiteral("DDT"));
    EXPECT_FALSE(c.Eccezioni);
}
