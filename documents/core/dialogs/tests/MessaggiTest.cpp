/*
 * Opens the message, warning, picture, notes and print-confirmation dialogs, acts on them as a
 * user would, and checks what they show and return. A modal call blocks until its dialog closes,
 * so a plat::ModalDriver is created before the call and its callback works on the dialog from
 * inside it. Checks made in a callback run while the dialog is open; those after the call see the
 * result code and what the form still holds. A form shown for a screenshot is hidden again before
 * showModal() runs it. Forms that depend on a user or on the program folder get the address of a
 * pointer to a TTabXForm, which has to outlive them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>

#include "documents/core/RegistraDocumenti.h"
#include "documents/core/dialogs/Messaggi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::saveScreenshot;

namespace {

// Sends Return to the focused widget if it belongs to w's window, and otherwise to w itself.
// Without the window test, focus left in another window would take the key. sendEvent delivers at
// once, so the effect can be checked on the next line.
void invio(QWidget* w)
{
    QWidget* bersaglio = QApplication::focusWidget() && QApplication::focusWidget()->window() == w->window()
                             ? QApplication::focusWidget()
                             : w;
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &giu);
}

} // namespace

TEST(MessageBox, TypesGiveTitleButtonsAndResultsAndEnterNeverAnswers)
{
    // Type 3 is listed twice because it has two answers, ButtonSi for mrYes and ButtonNo for mrNo.
    // Types 0 to 2 differ in title alone and end with mrCancel through ButtonChiudi.
    const struct { int tipo; const char* titolo; const char* premuto; int esito; } casi[] = {
        {0, "Avviso", "ButtonChiudi", plat::mrCancel},  {1, "Errore", "ButtonChiudi", plat::mrCancel},
        {2, "Notifica", "ButtonChiudi", plat::mrCancel}, {3, "Conferma", "ButtonSi", plat::mrYes},
        {3, "Conferma", "ButtonNo", plat::mrNo},
    };
    for (const auto& c : casi) {
        plat::ModalDriver d([&](plat::Form& f) {
            // static_cast checks nothing at run time: the first form the driver meets must be the
            // message box.
            auto& m = static_cast<TMsgDlgSireloForm&>(f);
            EXPECT_EQ(m.LabelMessaggio->text(), QStringLiteral("Scarico eseguito"));
            EXPECT_EQ(m.ButtonChiudi->isVisible(), c.tipo != 3);
            EXPECT_EQ(m.ButtonSi->isVisible(), c.tipo == 3);
            EXPECT_EQ(m.ButtonNo->isVisible(), c.tipo == 3);
            // The hidden buttons are checked as well, since a default button could take a Return
            // and a button reached by Tab could take the keys that follow.
            for (QPushButton* b : {m.ButtonSi, m.ButtonChiudi, m.ButtonNo}) {
                EXPECT_FALSE(b->isDefault());
                EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus);
            }
            invio(&m);
            EXPECT_TRUE(m.isVisible()) << "Enter answered the box";
            // mrNone proves that no button has stored a result yet, which visibility alone would
            // not show.
            EXPECT_EQ(m.modalResult(), plat::mrNone);
            saveScreenshot(&m, QStringLiteral("TMsgDlgSireloForm_%1").arg(c.tipo));
            // The button is found by object name, so the names in casi must match those names
            // exactly; findChild gives null for an unknown one.
            m.findChild<QPushButton*>(QString::fromLatin1(c.premuto))->click();
        });
        EXPECT_EQ(MostraMsgDlgSirelo(QStringLiteral("Scarico eseguito"), c.tipo), c.esito) << c.tipo;
        // One caption means that one box was opened for this call. ASSERT stops the test before an
        // empty list is indexed.
        ASSERT_EQ(d.captions().size(), 1);
        EXPECT_EQ(d.captions()[0], QString::fromLatin1(c.titolo));
    }
}

TEST(MessageBox, EachCarriageReturnStartsANewLine)
{
    QString mostrato;
    plat::ModalDriver d([&](plat::Form& f) {
        auto& m = static_cast<TMsgDlgSireloForm&>(f);
        // The text is copied while the box is open, because the caller gets back nothing but the
        // result code.
        mostrato = m.LabelMessaggio->text();
        m.ButtonChiudi->click();
    });
    // The input holds a lone \r and a \r\n pair. The expected text has two \n, so the pair must
    // count as one line break and not as two.
    MostraMsgDlgSirelo(QStringLiteral("Elaborazione completata\rÈ ora possibile proseguire\r\nFine"), 2);
    EXPECT_EQ(mostrato, QStringLiteral("Elaborazione completata\nÈ ora possibile proseguire\nFine"));
}

TEST(Warning, PasswordModeAnswersYesOnlyForTheUsersPassword)
{
    testing_support::TestInstallation inst(false);
    const int conPassword = inst.addUser(QStringLiteral("MARIO"), QStringLiteral("Segreta"));
    const int senzaPassword = inst.addUser(QStringLiteral("LUCIA"));
    plat::ScriptedMessages msgs;
    TTabXForm ctx(nullptr, 0);
    TTabXForm* slot = &ctx;

    // The user is set on the context before the form is created, and the password typed below is
    // judged against that user's.
    ctx.SetUserPerNum(conPassword);
    {
        // The form has no parent, so the unique_ptr is its one owner and deletes it at the end of
        // the block.
        std::unique_ptr<TSegnalazSireloForm> f(TSegnalazSireloForm::CreateConPassword(nullptr, &slot));
        f->SettaAvviso(QStringLiteral("Articolo non previsto nel DDT"));
        f->DisattivaTabStopPulsanti();
        EXPECT_EQ(f->size(), QSize(400, 480));
        plat::ModalDriver d([&](plat::Form& form) {
            auto& s = static_cast<TSegnalazSireloForm&>(form);
            EXPECT_FALSE(s.EditPassword->isHidden());
            EXPECT_EQ(s.EditPassword->echoMode(), QLineEdit::Password);
            // A scanner's Enter in the password field answers nothing.
            s.EditPassword->setText(QStringLiteral("Segreta"));
            // Gives invio() the password field as its target. The right password is already typed,
            // so a Return that did confirm would close the form and fail the next check.
            s.EditPassword->setFocus();
            invio(&s);
            EXPECT_TRUE(s.isVisible());
            EXPECT_TRUE(msgs.texts().isEmpty());
            saveScreenshot(&s, QStringLiteral("TSegnalazSireloForm_password"));
            // "segreta" differs from "Segreta" in the case of one letter, so this also checks that
            // the comparison respects case.
            const struct { const char* digitata; const char* messaggio; } prove[] = {
                {"", "È necessario inserire la password"}, {"segreta", "Password errata"}};
            for (const auto& p : prove) {
                // Cleared for each attempt, so that the count of one below refers to this attempt.
                msgs.clear();
                s.EditPassword->setText(QString::fromLatin1(p.digitata));
                s.ButtonSi->click();
                EXPECT_TRUE(s.isVisible()) << p.digitata;
                ASSERT_EQ(msgs.shown().size(), 1u) << p.digitata;
                EXPECT_EQ(msgs.shown()[0].text, QString::fromUtf8(p.messaggio));
            }
            s.EditPassword->setText(QStringLiteral("Segreta"));
            s.ButtonSi->click();
        });
        EXPECT_EQ(f->showModal(), plat::mrYes);
    }
    ctx.SetUserPerNum(senzaPassword);
    msgs.clear();
    {
        TSegnalazSireloForm f(nullptr, &slot);
        plat::ModalDriver d([](plat::Form& form) { static_cast<TSegnalazSireloForm&>(form).ButtonSi->click(); });
        EXPECT_EQ(f.showModal(), plat::mrYes);
        EXPECT_TRUE(msgs.texts().isEmpty()) << "a user without a password answers with an empty field";
    }
    // Plain mode: no password, No gives No.
    TSegnalazSireloForm semplice;
    // isHidden() is used because the form is not shown yet: isVisible() would be false for any
    // child and prove nothing.
    EXPECT_TRUE(semplice.EditPassword->isHidden());
    semplice.SettaAvviso(QStringLiteral("Confermi l'annullamento del DDT?"));
    saveScreenshot(&semplice, QStringLiteral("TSegnalazSireloForm"));
    semplice.hide();
    plat::ModalDriver d([](plat::Form& form) { static_cast<TSegnalazSireloForm&>(form).ButtonNo->click(); });
    EXPECT_EQ(semplice.showModal(), plat::mrNo);
}

TEST(PictureNotice, LoadsThePictureOfTheKindAndShowsWithoutIt)
{
    testing_support::TestInstallation inst(false);
    TTabXForm ctx(nullptr, 0);
    TTabXForm* slot = &ctx;
    testing_support::TempFolder cartella;
    // The slash is needed because paths are built by appending a relative name to this folder.
    ctx.CartellaProgramma = cartella.path() + QLatin1Char('/');
    QDir(cartella.path()).mkpath(QStringLiteral("Grafica"));
    QImage img(200, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Kind 1 below loads Segnalazione2.jpg, so the number in the file name is not the kind itself.
    // If the image cannot be saved, the checks that follow would mean nothing, hence the ASSERT.
    ASSERT_TRUE(img.save(cartella.file(QStringLiteral("Grafica/Segnalazione2.jpg")), "JPG"));

    TSegnalazImmagineForm con(nullptr, &slot, 1);
    EXPECT_EQ(con.caption(), QStringLiteral("Segnalazione"));
    EXPECT_FALSE(con.Image1->pixmap().isNull());
    EXPECT_TRUE(con.ButtonOk->isDefault());
    saveScreenshot(&con, QStringLiteral("TSegnalazImmagineForm"));
    con.hide();
    plat::ModalDriver d([](plat::Form& f) { invio(&f); });
    EXPECT_EQ(con.showModal(), plat::mrOk) << "Ok is the default button";

    // The folder has no picture for kind 0: the image stays empty and the dialog still opens. The
    // driver d, still in scope, answers this second run with Return too.
    TSegnalazImmagineForm senza(nullptr, &slot, 0);
    EXPECT_TRUE(senza.Image1->pixmap().isNull());
    EXPECT_EQ(senza.showModal(), plat::mrOk);
}

TEST(Notes, ReadOnlyShowsOneCentredOkAndEditableReturnsTheText)
{
    {
        TNoteForm f(nullptr, QStringLiteral("Consegna al piano terra"), QStringLiteral("Note"), QStringLiteral("Note del DDT"),
                    true);
        // Shown as the user sees it: which buttons show, and where, is read
        // from the shown form.
        f.show();
        // Pending events are processed first, so that the layout has placed the buttons before
        // their positions are read.
        testing_support::ProcessaEventi();
        saveScreenshot(&f, QStringLiteral("TNoteForm_lettura"));
        EXPECT_EQ(f.size(), QSize(800, 600));
        EXPECT_TRUE(f.ButtonOkCentro->isVisible());
        EXPECT_FALSE(f.ButtonOk->isVisible());
        EXPECT_FALSE(f.ButtonCancel->isVisible());
        // The button's centre is translated into the form's coordinates. At a width of 800 it must
        // fall between 388 and 412.
        const int centro = f.ButtonOkCentro->mapTo(&f, f.ButtonOkCentro->rect().center()).x();
        EXPECT_NEAR(centro, f.width() / 2, 12);
        EXPECT_TRUE(f.MemoNote->isReadOnly());
        EXPECT_EQ(f.MemoNote->focusPolicy(), Qt::NoFocus);
        f.hide();
        plat::ModalDriver d([](plat::Form& form) { static_cast<TNoteForm&>(form).ButtonOkCentro->click(); });
        EXPECT_EQ(f.showModal(), plat::mrOk);
    }
    TNoteForm f(nullptr, QStringLiteral("a"), QStringLiteral("Note"), QStringLiteral("Note"), false);
    f.show();
    testing_support::ProcessaEventi();
    saveScreenshot(&f, QStringLiteral("TNoteForm_modifica"));
    EXPECT_TRUE(f.ButtonOk->isVisible());
    EXPECT_TRUE(f.ButtonCancel->isVisible());
    EXPECT_FALSE(f.ButtonOkCentro->isVisible());
    EXPECT_FALSE(f.MemoNote->isReadOnly());
    f.hide();
    plat::ModalDriver d([](plat::Form& form) {
        auto& n = static_cast<TNoteForm&>(form);
        n.MemoNote->setFocus();
        n.MemoNote->setPlainText(QStringLiteral("riga 1\nriga 2"));
        n.ButtonOk->click();
    });
    EXPECT_EQ(f.showModal(), plat::mrOk);
    // The edited text is read from the memo after the dialog has closed, so the form must live
    // longer than its modal run.
    EXPECT_EQ(f.MemoNote->toPlainText(), QStringLiteral("riga 1\nriga 2"));
    // The driver d is still in scope, and mrCancel is reached only if the driver made last handles
    // the form.
    plat::ModalDriver c([](plat::Form& form) { static_cast<TNoteForm&>(form).ButtonCancel->click(); });
    EXPECT_EQ(f.showModal(), plat::mrCancel);
}

TEST(PrintConfirmation, CopiesStayWithinOneAndNinetyNine)
{
    TConfStForm f;
    EXPECT_EQ(f.caption(), QStringLiteral("Conferma"));
    EXPECT_EQ(f.SpinNCopie->value(), 1);
    // The checks ask that the value lies within 1-99, not at which end it lands.
    for (int tentato : {0, 100, -5}) {
        f.SpinNCopie->setValue(tentato);
        EXPECT_GE(f.SpinNCopie->value(), 1);
        EXPECT_LE(f.SpinNCopie->value(), 99);
    }
    // 3 differs from the initial 1, so finding it after the modal run shows that opening and
    // confirming keep the value.
    f.SpinNCopie->setValue(3);
    saveScreenshot(&f, QStringLiteral("TConfStForm"));
    f.hide();
    plat::ModalDriver d([](plat::Form& form) { invio(&form); });
    EXPECT_EQ(f.showModal(), plat::mrOk) << "Si is the default button";
    EXPECT_EQ(f.SpinNCopie->value(), 3);
    plat::ModalDriver n([](plat::Form& form) { static_cast<TConfStForm&>(form).ButtonNo->click(); });
    // No gives mrCancel here, whereas in the message box it gives mrNo.
    EXPECT_EQ(f.showModal(), plat::mrCancel);
}

TEST(NoteForm, TheNotesOpenerEditsOrShowsTheText)
{
    // The module's openers are registered before ApriFinestra is asked for one of them.
    warf::RegistraModuloDocumenti();
    for (const bool modifica : {true, false}) {
        warf::TRichiestaApertura r;
        // "Modifica" opens the notes for editing, an empty Modo opens them read-only.
        r.Modo = modifica ? QStringLiteral("Modifica") : QString();
        r.Valori[QStringLiteral("Testo")] = QStringLiteral("prima");
        r.Valori[QStringLiteral("Caption")] = QStringLiteral("Note");
        r.Valori[QStringLiteral("Etichetta")] = QStringLiteral("Note:");
        QString etichetta;
        bool solaLettura = false;
        plat::ModalDriver d([&](plat::Form& w) {
            // Casting to a reference throws if another form was opened, so a wrong window cannot
            // be taken for the notes.
            auto& n = dynamic_cast<warf::TNoteForm&>(w);
            etichetta = n.LabelDescrizione->text();
            solaLettura = n.MemoNote->isReadOnly();
            // Read-only stops the user's typing but not setPlainText, so the memo holds "dopo" in
            // both runs. The read-only run thus proves that the opener does not hand the changed
            // text back.
            n.MemoNote->setPlainText(QStringLiteral("dopo"));
            (modifica ? n.ButtonOk : n.ButtonOkCentro)->click();
        });
        EXPECT_TRUE(warf::ApriFinestra(warf::Finestre::Note, r));
        EXPECT_EQ(d.captions(), QStringList({"Note"}));
        EXPECT_EQ(etichetta, "Note:");
        EXPECT_EQ(solaLettura, !modifica);
        // r carries the answer back: Scelto is true and Testo becomes "dopo" after editing, while
        // reading leaves false and "prima". ApriFinestra returns true in both cases, so its result
        // does not tell whether a text was accepted.
        EXPECT_EQ(r.Scelto, modifica);
        EXPECT_EQ(r.Valori[QStringLiteral("Testo")].toString(), modifica ? "dopo" : "prima");
    }
}
