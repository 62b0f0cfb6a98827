/*
 * Drives the dialogs as a user would, with synthetic key events and button clicks, and checks
 * texts, results and messages. Two fixtures from plat recur: ScriptedMessages records the message
 * boxes and answers them, and ModalDriver runs a function on the window while showModal is
 * waiting. Both must exist before the call they serve. The date edit tests run a table of typed
 * keys against a plain edit and one bound to a table in memory, which share one bench. The
 * password test works on a test installation with its own users.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/InsDataForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "platform/data/MemTable.h"
#include "testing/core/Schermate.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

// googletest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// QString. The macros open that namespace when Qt is built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Key presses and releases as the keyboard sends them.
int codiceTasto(QChar c)
{
    // Qt numbers its digit and letter keys in sequence, so an offset is enough: '7' gives Key_7,
    // and both 'b' and 'B' give Key_B. This holds for the plain letters A to Z, which are all the
    // tests type.
    if (c.isDigit()) return Qt::Key_0 + (c.unicode() - '0');
    if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
    return c.unicode();   // "/", ":", "-", " " share their Latin-1 code with Qt's key
}

// sendEvent delivers at once, without the event queue: when it returns the widget has handled the
// key. The widget needs neither to be shown nor to have the focus.
void premi(QWidget* w, int key, const QString& testo = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, m, testo);
    QApplication::sendEvent(w, &e);
}

// Kept apart from the press so that a test can look at the edit while a key is held, and can
// release keys in the order of a real keyboard.
void rilascia(QWidget* w, int key, const QString& testo = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyRelease, key, m, testo);
    QApplication::sendEvent(w, &e);
}

void tasto(QWidget* w, int key)
{
    premi(w, key);
    rilascia(w, key);
}

// Each character is pressed and released before the next, so the edit can complete the text
// between two keys. A typed string may therefore meet slashes that are already there.
void digita(QWidget* w, const QString& testo)
{
    for (const QChar c : testo) {
        premi(w, codiceTasto(c), QString(c));
        rilascia(w, codiceTasto(c), QString(c));
    }
}

// What typing gives: the text and the selection (empty: caret at the end).
struct CasoData {
    const char* digitato;
    const char* testo;
    const char* selezione;
};

// How the year cases run: after "0101" the text is "01/01/". Typing 49 gives 2049 at once and 50
// gives 1950, so the century changes between them. 19 is left as it stands because it may open a
// four-digit year; two more nines then make 01/01/1999. In "311/" the typed slash closes a
// one-digit month: "31/1" becomes "31/01/".
const CasoData kCasi[] = {
    {"31", "31/", ""},
    {"32", "32", "32"},                 // day error: all selected
    {"3212", "12/", ""},                // ... and overwritten by the next keys
    {"5/", "05/", ""},
    {"1:", "01/", ""},                  // only the digits count
    {"::", "::", "::"},                 // no digit: day 0
    {"3113", "31/13", "13"},            // month error: characters 4 to 6
    {"311/", "31/01/", ""},
    {"3111", "31/11/", ""},
    {"010149", "01/01/2049", ""},
    {"010150", "01/01/1950", ""},
    {"120387", "12/03/1987", ""},
    {"120326", "12/03/2026", ""},
    {"010119", "01/01/19", ""},         // a four-digit year on its way
    {"01011999", "01/01/1999", ""},
    {"01012024", "01/01/2024", ""},
    {"0101ab", "01/01/ab", "ab"},       // year error: characters 7 to 9
    {"0101-1", "01/01/-1", "-1"},       // a sign is no year
    {"0101 5", "01/01/ 5", " 5"},
};

// The plain edit and the bound one behave alike; the bound one sits on a
// text field so that what reaches the field is the completed text.
struct BancoEdit {
    // The order of the members matters: the source takes the table's address, and destruction runs
    // backwards, so the bound edit goes before its source and the source before the table.
    plat::MemTable tabella;
    plat::DataSource sorgente{&tabella};
    TEditData semplice;
    TDBEditData legato;

    BancoEdit()
    {
        tabella.addField(QStringLiteral("DATA"), plat::FieldType::Text, 10);
        tabella.open();
        // Leaves one posted empty row, with the table not in edit state. Typing can then start an
        // edit, and cancel() brings the empty row back.
        tabella.append();
        tabella.post();
        legato.setDataSource(&sorgente);
        legato.setDataField(QStringLiteral("DATA"));
    }
};

void verificaCaso(QLineEdit& edit, const CasoData& c, const QString& tipo)
{
    // The same edit serves every case, so what the previous one left must go first.
    edit.clear();
    digita(&edit, QString::fromLatin1(c.digitato));
    const QString dove = tipo + QStringLiteral(" typing ") + QString::fromLatin1(c.digitato);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.testo)) << dove.toStdString();
    EXPECT_EQ(edit.selectedText(), QString::fromLatin1(c.selezione)) << dove.toStdString();
    // The caret is checked only when nothing is selected, since the position is then the whole
    // outcome; for an error case the selected text is what counts.
    if (!*c.selezione) EXPECT_EQ(edit.cursorPosition(), edit.text().size()) << dove.toStdString();
}

} // namespace

TEST(EditData, CompletionWhileTyping)
{
    BancoEdit b;
    for (const CasoData& c : kCasi) {
        verificaCaso(b.semplice, c, QStringLiteral("plain"));
        verificaCaso(b.legato, c, QStringLiteral("bound"));
        // The plain edit has no tie to the table, so only the bound one can have started this
        // edit.
        ASSERT_TRUE(b.tabella.isEditing()) << "typing puts the table in edit state";
        // For the error cases the field is left unchecked: the rule tested is that a completed
        // text reaches it.
        if (!*c.selezione)
            EXPECT_EQ(b.tabella.fieldByName(QStringLiteral("DATA")).asString(), QString::fromLatin1(c.testo))
                << "the field holds the completed text after " << c.digitato;
        // Ends the edit state. Otherwise the next case would find the table already editing, and
        // the assertion above would prove nothing.
        b.tabella.cancel();
    }
}

// Dates typed as people type them: with the slashes (which the completion
// has already written), without them, with one-digit day and month; every
// month of the year, each on both edits.
TEST(EditData, EveryMonthTypedWithOrWithoutSlashesGivesTheDateTyped)
{
    BancoEdit b;
    for (int mese = 1; mese <= 12; ++mese) {
        // Width 2, base 10, padded with zeros: 3 becomes "03", 11 stays "11".
        const QString mm = QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0'));
        const QString atteso = QStringLiteral("27/") + mm + QStringLiteral("/2026");
        // For March these are 27/03/2026, 27032026, 27/3/2026 and 27/03/26, and each must end as
        // 27/03/2026. In the ways with slashes, the edit has already written the one after 27 when
        // the typed one arrives, and it must not appear twice. From October on the third way
        // equals the first.
        const QStringList modi{QStringLiteral("27/") + mm + QStringLiteral("/2026"), QStringLiteral("27") + mm + QStringLiteral("2026"),
                               QStringLiteral("27/") + QString::number(mese) + QStringLiteral("/2026"),
                               QStringLiteral("27/") + mm + QStringLiteral("/26")};
        for (const QString& digitato : modi)
            for (QLineEdit* e : {static_cast<QLineEdit*>(&b.semplice), static_cast<QLineEdit*>(&b.legato)}) {
                e->clear();
                digita(e, digitato);
                EXPECT_EQ(e->text(), atteso) << digitato.toStdString();
                b.tabella.cancel();
            }
    }
    // Adds one-digit days, and one-digit day and month together, on the plain edit only.
    for (const auto& [digitato, atteso] : {std::pair{"1/2/2026", "01/02/2026"}, std::pair{"15/11/2026", "15/11/2026"},
                                           std::pair{"5/10/26", "05/10/2026"}}) {
        b.semplice.clear();
        digita(&b.semplice, QString::fromLatin1(digitato));
        EXPECT_EQ(b.semplice.text(), QString::fromLatin1(atteso)) << digitato;
    }
}

// Ctrl+A or Shift+Home choose the date to type over: the key's release
// keeps the choice, and the next digits replace the whole date.
TEST(EditData, ASelectedDateIsReplacedByWhatIsTyped)
{
    BancoEdit b;
    for (QLineEdit* e : {static_cast<QLineEdit*>(&b.semplice), static_cast<QLineEdit*>(&b.legato)}) {
        e->clear();
        digita(e, QStringLiteral("31122024"));
        ASSERT_EQ(e->text(), QStringLiteral("31/12/2024"));
        // The order a keyboard sends: A goes down and up with Ctrl held, then Ctrl itself is
        // released. Each release is a moment when the edit could send the caret to the end and
        // lose the selection, so both are sent before the check.
        premi(e, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
        rilascia(e, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
        rilascia(e, Qt::Key_Control);
        EXPECT_EQ(e->selectedText(), QStringLiteral("31/12/2024"));
        // The first digit replaces the ten selected characters; the others are completed as in an
        // empty edit.
        digita(e, QStringLiteral("01022025"));
        EXPECT_EQ(e->text(), QStringLiteral("01/02/2025"));

        // The caret stands at the end after the completion, so Shift+Home selects back over the
        // whole date.
        premi(e, Qt::Key_Home, QString(), Qt::ShiftModifier);
        rilascia(e, Qt::Key_Home, QString(), Qt::ShiftModifier);
        rilascia(e, Qt::Key_Shift);
        EXPECT_EQ(e->selectedText(), QStringLiteral("01/02/2025"));
        // One Backspace removes the whole selection, not just the last character.
        tasto(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QString());
        b.tabella.cancel();
    }
}

TEST(EditData, ExcludedKeysCompleteNothingAndTheCaretGoesBackToTheEnd)
{
    BancoEdit b;
    for (QLineEdit* e : {static_cast<QLineEdit*>(&b.semplice), static_cast<QLineEdit*>(&b.legato)}) {
        e->clear();
        digita(e, QStringLiteral("12"));
        ASSERT_EQ(e->text(), QStringLiteral("12/"));
        // The text is back to two digits, the length at which typing completes the day. If
        // Backspace completed too, the slash would return at once and could not be deleted.
        tasto(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QStringLiteral("12")) << "Backspace does not complete the day again";

        e->clear();
        digita(e, QStringLiteral("1203"));
        ASSERT_EQ(e->text(), QStringLiteral("12/03/"));
        // "12/03/" has six characters: the caret goes from 6 to 5 on the press and returns to 6 on
        // the release.
        premi(e, Qt::Key_Left);
        EXPECT_EQ(e->cursorPosition(), 5) << "Left moves the caret while held";
        rilascia(e, Qt::Key_Left);
        EXPECT_EQ(e->cursorPosition(), 6) << "and at its release the caret is back at the end";

        // Delete at the start leaves five characters: no month completion.
        e->setCursorPosition(0);
        // Removes the "1" in front. The day is now incomplete, yet the text must stay as the user
        // left it.
        tasto(e, Qt::Key_Delete);
        EXPECT_EQ(e->text(), QStringLiteral("2/03/"));
        b.tabella.cancel();
    }
}

TEST(EditData, BoundToADateFieldStoresTheCompletedDate)
{
    plat::MemTable t;
    t.addField(QStringLiteral("DATA"), plat::FieldType::Date);
    t.open();
    t.append();
    t.post();
    plat::DataSource src(&t);
    TDBEditData e;
    e.setDataSource(&src);
    e.setDataField(QStringLiteral("DATA"));

    // Six digits are enough: the year 50 becomes 1950, and the field must then hold a real date,
    // not just the text.
    digita(&e, QStringLiteral("311250"));
    EXPECT_EQ(e.text(), QStringLiteral("31/12/1950"));
    src.updateRecord();
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("DATA")).asDate(), QDate(1950, 12, 31));

    // A dataset that cannot be edited keeps the edit read-only: no completion either.
    src.setAutoEdit(false);
    // Would record any message the refused key might raise; none is expected.
    plat::ScriptedMessages msgs;
    digita(&e, QStringLiteral("1"));
    EXPECT_EQ(e.text(), QStringLiteral("31/12/1950"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(InfoElab, CancelQuestionSetsAnnullatoOnlyOnYesAndForGood)
{
    TInfoElabForm f;
    EXPECT_EQ(f.caption(), QStringLiteral("Elaborazione in corso . . ."));
    EXPECT_FALSE(f.Annullato);
    plat::ScriptedMessages msgs;
    // The answers are given in the order of the questions. The No placed after the Yes is there to
    // show that a later refusal does not take the cancel back.
    msgs.answer(plat::mrNo);
    msgs.answer(plat::mrYes);
    msgs.answer(plat::mrNo);
    f.ButtonAnnulla->click();
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("Annullare l'elaborazione?"));
    EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(msgs.shown()[0].buttons, plat::mbYesNo);
    EXPECT_FALSE(f.Annullato) << "No leaves the work running";
    f.ButtonAnnulla->click();
    EXPECT_TRUE(f.Annullato);
    f.ButtonAnnulla->click();
    EXPECT_TRUE(f.Annullato) << "once set it stays";
}

TEST(InfoElab, WorkThatPollsSeesTheCancelWhileItRuns)
{
    TInfoElabForm f;
    f.Label1->setText(QStringLiteral("Ricalcolo"));
    f.show();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    // The user presses Annulla while the work keeps the thread busy: the
    // click only arrives because the work lets events through.
    QTimer::singleShot(30, f.ButtonAnnulla, [&f] { f.ButtonAnnulla->click(); });
    // The step limit keeps a failure from becoming an endless loop: if events were not let
    // through, the flag would stay false, the loop would stop at 5000 and the checks below would
    // fail.
    int passi = 0;
    for (; passi < 5000 && !f.Annullato; ++passi) {
        QThread::msleep(1);
        // The remainder keeps the value within 0 to 100 however long the loop runs. With no
        // interval given, each step lets events through.
        f.Avanza(passi % 101);
    }
    EXPECT_TRUE(f.Annullato);
    EXPECT_LT(passi, 5000);
    // Also shows that the question came up only once.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Annullare l'elaborazione?")});
}

// Work of many quick steps moves the bar only once the interval has passed
// since it last did, and always at the end; without an interval, every step.
TEST(InfoElab, AnIntervalSkipsTheStepsInsideItButNeverTheEnd)
{
    TInfoElabForm f;
    f.show();
    // The first call moves the bar whatever the interval, because there is no earlier one to
    // measure from. A minute is long enough that a slow machine does not get past it between these
    // calls.
    f.Avanza(5, 60000);
    f.Avanza(10, 60000);
    EXPECT_EQ(f.BarraProgresso->value(), 5);
    f.Avanza(100, 60000);
    EXPECT_EQ(f.BarraProgresso->value(), 100);
    // Calls without an interval restart the measure as well: that is why the 30 further down is
    // skipped, just after 25 was shown.
    f.Avanza(20);
    f.Avanza(25);
    EXPECT_EQ(f.BarraProgresso->value(), 25);
    f.Avanza(30, 60000);
    EXPECT_EQ(f.BarraProgresso->value(), 25);
    // Waits 30 ms so that the 20 ms interval of the next call has surely passed.
    QThread::msleep(30);
    f.Avanza(35, 20);
    EXPECT_EQ(f.BarraProgresso->value(), 35);
}

TEST(Comunicazione, MessageBarAndIcon)
{
    testing_support::TempFolder dir;
    // This setting outlives the form, so it is put back to empty further down, before the second
    // form is made.
    plat::setProgramFolder(dir.path());
    QDir().mkpath(dir.file(QStringLiteral("Grafica")));
    QImage icona(16, 16, QImage::Format_ARGB32);
    icona.fill(Qt::red);
    // Saved under a lower-case name, to check that the form finds its icon file whatever the case.
    // The result is kept because the icon can be checked only if Qt could write the file.
    const bool conIcona = icona.save(dir.file(QStringLiteral("Grafica/rendixo.ico")), "ICO");
    {
        TComunicazioneForm f(nullptr, QStringLiteral("Attendere"), false);
        EXPECT_EQ(f.caption(), QStringLiteral("Comunicazione"));
        EXPECT_EQ(f.LabelMessaggio->text(), QStringLiteral("Attendere"));
        // The form has not been shown, so isVisible would be false in either case. isVisibleTo
        // tells whether the bar would appear together with the form.
        EXPECT_FALSE(f.BarraProgresso->isVisibleTo(&f));
        EXPECT_TRUE(conIcona) << "the image library writes icons";
        if (conIcona) EXPECT_FALSE(f.windowIcon().isNull()) << "the icon file is found whatever its case";
    }
    plat::setProgramFolder(QString());
    TComunicazioneForm f(nullptr, QStringLiteral("Uno"), true);
    EXPECT_TRUE(f.BarraProgresso->isVisibleTo(&f));
    EXPECT_EQ(f.BarraProgresso->value(), 0);
    f.show();
    f.ImpostaMessaggio(QStringLiteral("Due"));
    f.ImpostaAvanzamento(40);
    EXPECT_EQ(f.LabelMessaggio->text(), QStringLiteral("Due"));
    EXPECT_EQ(f.BarraProgresso->value(), 40);
}

TEST(InsData, PromptAcceptsOnlyAValidDate)
{
    {
        TInsDataForm f(nullptr, QStringLiteral("Data inventario"), QStringLiteral("Data di riferimento"), QDate(2024, 3, 5));
        EXPECT_EQ(f.caption(), QStringLiteral("Data inventario"));
        EXPECT_EQ(f.LabelInfo->text(), QStringLiteral("Data di riferimento"));
        EXPECT_EQ(f.EditValoreData->text(), QStringLiteral("05/03/2024"));
        plat::ScriptedMessages msgs;
        // showModal does not return while the window is open, so the typing and the click are
        // handed to the driver beforehand and run inside that call.
        plat::ModalDriver driver([](plat::Form& form) {
            auto& d = static_cast<TInsDataForm&>(form);
            d.EditValoreData->clear();
            // Together the two calls type 070325, read day first: 7 March 2025, not 3 July.
            digita(d.EditValoreData, QStringLiteral("0703"));
            digita(d.EditValoreData, QStringLiteral("25"));
            d.ButtonOk->click();
        });
        EXPECT_EQ(f.showModal(), plat::mrOk);
        EXPECT_TRUE(msgs.texts().isEmpty());
        EXPECT_EQ(f.Data(), QDate(2025, 3, 7));
    }
    // The zero date itself, one before it and an invalid one: the three kinds of start date that
    // must leave the edit empty.
    for (const QDate& nessuna : {DataZero(), QDate(1800, 1, 1), QDate()}) {
        TInsDataForm f(nullptr, QStringLiteral("T"), QStringLiteral("M"), nessuna);
        EXPECT_TRUE(f.EditValoreData->text().isEmpty());
        EXPECT_EQ(f.Data(), DataZero());
        plat::ScriptedMessages msgs;
        // Starts at a value that is not the expected result, so the check after showModal also
        // fails if the driver did not run.
        int esitoCancel = -1;
        plat::ModalDriver driver([&](plat::Form& form) {
            auto& d = static_cast<TInsDataForm&>(form);
            d.ButtonOk->click();
            EXPECT_TRUE(d.isVisible()) << "an empty edit keeps the prompt open";
            // setText goes around the completion done on key events, so a complete but impossible
            // date can be put in the edit in one go.
            d.EditValoreData->setText(QStringLiteral("31/02/2024"));
            d.ButtonOk->click();
            EXPECT_TRUE(d.isVisible()) << "so does a date that does not exist";
            EXPECT_EQ(d.Data(), DataZero());
            d.ButtonCancel->click();
            esitoCancel = d.modalResult();
        });
        EXPECT_EQ(f.showModal(), plat::mrCancel);
        EXPECT_EQ(esitoCancel, plat::mrCancel);
        // Compared as a whole list, which checks the order too: first the refusal of the empty
        // edit, then that of the impossible date, and nothing on Cancel.
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Inserire una data"), QStringLiteral("Inserire una data valida")}));
        for (const auto& m : msgs.shown()) EXPECT_EQ(m.type, plat::MsgType::Warning);
    }
}

TEST(Notices, ButtonsAnswerTheirResults)
{
    {
        TSegnalazSvegliaForm f;
        EXPECT_EQ(f.size(), QSize(400, 450));
        EXPECT_EQ(f.NotebookSegnalazSveglia->currentIndex(), 0);
        EXPECT_TRUE(f.LabelAvviso->font().bold());
        plat::ModalDriver ok([](plat::Form& form) { static_cast<TSegnalazSvegliaForm&>(form).ButtonOk->click(); });
        // Ok on this notice only closes the window, and a window closed without a result of its
        // own answers mrCancel.
        EXPECT_EQ(f.showModal(), plat::mrCancel);
    }
    // The first number says which button to press, 0 for Si and 1 for No; the second is the result
    // expected from it.
    for (const auto& [premuto, esito] : {std::pair{0, int(plat::mrYes)}, std::pair{1, int(plat::mrNo)}}) {
        TSegnalazSvegliaForm f;
        // The window opens on the Ok page, so a question has to switch the page itself before it
        // is shown.
        f.NotebookSegnalazSveglia->setCurrentIndex(1);
        plat::ModalDriver d([premuto](plat::Form& form) {
            auto& s = static_cast<TSegnalazSvegliaForm&>(form);
            (premuto == 0 ? s.ButtonSi : s.ButtonNo)->click();
        });
        EXPECT_EQ(f.showModal(), esito);
    }
    TErroreSireloForm e;
    EXPECT_EQ(e.caption(), QStringLiteral("Segnalazione"));
    plat::ModalDriver d([](plat::Form& form) { static_cast<TErroreSireloForm&>(form).ButtonChiudi->click(); });
    EXPECT_EQ(e.showModal(), plat::mrCancel);
    EXPECT_FALSE(e.isVisible());
}

TEST(Notices, PasswordModeClosesOnlyOnTheExactPassword)
{
    testing_support::TestInstallation inst(false);
    const int conPassword = inst.addUser(QStringLiteral("MARIO"), QStringLiteral("Segreta"));
    const int senzaPassword = inst.addUser(QStringLiteral("LUCIA"));
    plat::ScriptedMessages msgs;
    TTabXForm ctx(nullptr, 0);
    // The window is given the address of this pointer, so it is declared outside the blocks that
    // create the windows and lives longer than they do.
    TTabXForm* slot = &ctx;

    ctx.SetUserPerNum(conPassword);
    // Drops whatever setting the user may have shown, so that only messages of the notice are
    // counted.
    msgs.clear();
    {
        // The function returns a window made with new and here without an owner, so the test has
        // to delete it; the smart pointer does so.
        std::unique_ptr<TSegnalazSirelo2Form> f(TSegnalazSirelo2Form::CreateConPassword(nullptr, &slot));
        EXPECT_FALSE(f->ButtonPassword->isHidden());
        EXPECT_EQ(f->EditPassword->echoMode(), QLineEdit::Password);
        plat::ModalDriver d([&](plat::Form& form) {
            auto& s = static_cast<TSegnalazSirelo2Form&>(form);
            // An empty edit, a wrong case and a trailing space. The last two differ from the
            // stored password by one character, which shows that nothing is trimmed or folded
            // before comparing.
            const struct { const char* digitata; const char* messaggio; } prove[] = {
                {"", "È necessario inserire la password"},
                {"segreta", "Password errata"},
                {"Segreta ", "Password errata"},
            };
            for (const auto& p : prove) {
                msgs.clear();
                s.EditPassword->setText(QString::fromLatin1(p.digitata));
                s.ButtonOk->click();
                EXPECT_TRUE(s.isVisible()) << p.digitata;
                ASSERT_EQ(msgs.shown().size(), 1u) << p.digitata;
                // The expected text contains "È", which takes two bytes in this source, so it is
                // read as UTF-8; the typed passwords are plain ASCII.
                EXPECT_EQ(msgs.shown()[0].text, QString::fromUtf8(p.messaggio));
                EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Warning);
            }
            msgs.clear();
            s.EditPassword->setText(QStringLiteral("Segreta"));
            s.ButtonOk->click();
            EXPECT_FALSE(s.isVisible());
            EXPECT_TRUE(msgs.texts().isEmpty());
        });
        EXPECT_EQ(f->showModal(), plat::mrCancel);
        // The checks on the password are inside the driver's function. If it had not run they
        // would have been skipped in silence, and this line would tell.
        EXPECT_EQ(d.driven(), 1);
    }

    // The password is read when closing, not when the window was made.
    ctx.SetUserPerNum(senzaPassword);
    msgs.clear();
    {
        TSegnalazSirelo2Form f(nullptr, &slot);
        plat::ModalDriver d([](plat::Form& form) { static_cast<TSegnalazSirelo2Form&>(form).ButtonOk->click(); });
        EXPECT_EQ(f.showModal(), plat::mrCancel);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(msgs.texts().isEmpty()) << "a user without a password closes with an empty edit";
    }

    // Plain mode needs nothing.
    TSegnalazSirelo2Form semplice;
    // isHidden gives the explicit state of the widget, so it can be asked before the window is
    // shown.
    EXPECT_TRUE(semplice.ButtonPassword->isHidden());
    EXPECT_TRUE(semplice.EditPassword->isHidden());
    plat::ModalDriver d([](plat::Form& form) { static_cast<TSegnalazSirelo2Form&>(form).ButtonOk->click(); });
    EXPECT_EQ(semplice.showModal(), plat::mrCancel);
}

TEST(SegnalazSirelo2, ForAReaderOnlyAClickOnOkClosesIt)
{
    // The same Enter is tried on the ordinary notice and on the reader's one. The first must
    // close, which proves that the key does reach the window and that its staying open in the
    // second case means something.
    for (const bool lettore : {false, true}) {
        TSegnalazSirelo2Form f;
        if (lettore) f.SoloClic();
        plat::ModalDriver d([&](plat::Form& form) {
            auto& s = static_cast<TSegnalazSirelo2Form&>(form);
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Sent to the window itself rather than to a button, so it goes straight to the
            // notice's keyPressEvent.
            QApplication::sendEvent(&s, &invio);
            // A scanner's Enter: the reader's notice stays.
            EXPECT_EQ(s.isVisible(), lettore);
            if (lettore) {
                EXPECT_FALSE(s.ButtonOk->isDefault());
                EXPECT_EQ(s.ButtonOk->focusPolicy(), Qt::NoFocus);
                // The button neither is the default nor takes the focus, but a click still has to
                // work.
                s.ButtonOk->click();
                EXPECT_FALSE(s.isVisible());
            }
        });
        f.showModal();
        EXPECT_EQ(d.driven(), 1);
    }
}

TEST(WaitOverlay, StandsCentredOnItsPanelWithTheBarOnlyWhenAsked)
{
    QWidget pannello;
    pannello.resize(1000, 600);
    // Declared after the panel and so destroyed first: the overlay leaves its parent before the
    // parent is destroyed, and is not deleted twice.
    std::unique_ptr<TFrameDialog> f(CreaFrameDialog(&pannello, QStringLiteral("Stampa in corso..."), true));
    // On a panel of 1000 by 600 this position means an overlay of 400 by 100: (1000 - 400) / 2 =
    // 300 and (600 - 100) / 2 = 250.
    EXPECT_EQ(f->pos(), QPoint(300, 250));
    EXPECT_EQ(f->LabelTesto->text(), QStringLiteral("Stampa in corso..."));
    EXPECT_FALSE(f->BarraProgresso->isHidden());
    f->BarraProgresso->setValue(40);
    testing_support::saveScreenshot(&pannello, QStringLiteral("TFrameDialog"));
    f->SettaTesto(QStringLiteral("Ricalcolo"));
    EXPECT_EQ(f->LabelTesto->text(), QStringLiteral("Ricalcolo"));
    // A second overlay on the same panel, made without the bar; the bar object still exists and is
    // only hidden.
    std::unique_ptr<TFrameDialog> g(CreaFrameDialog(&pannello, QString(), false));
    EXPECT_TRUE(g->BarraProgresso->isHidden());
}
