// The operator's authentication before a new outgoing note: the list of
// user names, the order of the checks, and what OK and Cancel leave.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/header/Autenticazione.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;
using testing_support::DigitaTesto;
using testing_support::PremiTasto;

namespace {

// Users that differ in letter case, activity and password, on top of the base archive. The dialog
// is given a pointer to the data module, so tests build it after `dm` and TearDown destroys it
// first.
class Autenticazione : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        // The codes returned here are what a successful authentication is compared with.
        marco = inst.addUser(QStringLiteral("Marco"), QStringLiteral("Segreta1"));
        marta = inst.addUser(QStringLiteral("marta"), QStringLiteral("xY"));
        marina = inst.addUser(QStringLiteral("MARINA"), QStringLiteral("p"));
        // The name is stored with an acute accent, while the tests type a plain apostrophe to find
        // it.
        amico = inst.addUser(QString::fromUtf8("D´Amico"), QStringLiteral("q"));
        // "mario" has no password at all, "luigi" an empty one; "ospite" is
        // inactive and has none either.
        inst.userExec(QStringLiteral("UPDATE UTENTI SET PWDUTENTE = NULL WHERE NOMEUTENTE = 'mario'"));
        inst.userExec(QStringLiteral("UPDATE UTENTI SET PWDUTENTE = '' WHERE NOMEUTENTE = 'luigi'"));
        // "MARINA" is inactive but has a password, "ospite" is inactive without one: together they
        // show that the activity check comes before both password checks.
        inst.userExec(QStringLiteral("UPDATE UTENTI SET UTENTEINATTIVO = 1 WHERE NOMEUTENTE IN ('MARINA', 'ospite')"));
        // The flag of "marta" is written as 0 explicitly, while "Marco" keeps what addUser stored;
        // both must count as active.
        inst.userExec(QStringLiteral("UPDATE UTENTI SET UTENTEINATTIVO = 0 WHERE NOMEUTENTE = 'marta'"));
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
    }
    void TearDown() override
    {
        // Reverse order of creation: the dialog, then the data module it uses, then the archive
        // under both.
        dialogo.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // The dialog shown and active, the focus on the user field.
    TAutenticazioneForm& apri()
    {
        dialogo = std::make_unique<TAutenticazioneForm>(nullptr, dm.get());
        attiva(*dialogo);
        return *dialogo;
    }
    static void attiva(QWidget& w)
    {
        w.show();
        w.activateWindow();
        // Showing, activation and focus changes arrive as events, so they are processed before a
        // test looks at the focus.
        testing_support::ProcessaEventi();
    }
    // Reads the model and not the screen, so it answers even when the grid is hidden.
    static QStringList elencati(const TAutenticazioneForm& f)
    {
        QStringList nomi;
        const QAbstractItemModel* m = f.GridUtenti->model();
        for (int r = 0; r < m->rowCount(); ++r) nomi << m->index(r, 0).data().toString();
        return nomi;
    }
    static QString fuoco(const TAutenticazioneForm& f)
    {
        // The window's own focus widget is asked for, which does not depend on the window being
        // the active one on the desktop.
        return f.focusWidget() ? f.focusWidget()->objectName() : QString();
    }

    int marco = 0, marta = 0, marina = 0, amico = 0;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TAutenticazioneForm> dialogo;
};

} // namespace

// The list follows the letters typed, ignores their case and leaves out users who could not
// authenticate anyway.
TEST_F(Autenticazione, TypedLettersListTheActiveUsersWithAPasswordInAnyCase)
{
    plat::ScriptedMessages msgs;
    TAutenticazioneForm& f = apri();
    EXPECT_EQ(f.caption(), QStringLiteral("Autenticazione"));
    EXPECT_EQ(fuoco(f), QStringLiteral("EditUtente"));
    EXPECT_TRUE(f.GridUtenti->isVisible());
    // Entering the field lists everybody who can authenticate.
    EXPECT_EQ(elencati(f), QStringList({QString::fromUtf8("D´Amico"), QStringLiteral("Marco"), QStringLiteral("marta")}));
    testing_support::saveScreenshot(&f, QStringLiteral("AutenticazioneForm"));

    // "MART" must find "marta", and the apostrophe in "d'a" must match the accent in the stored
    // name. A "%" that acted as a wildcard would list everybody instead of nobody.
    const struct {
        const char* digitato;
        QStringList attesi;
    } casi[] = {
        {"ma", {QStringLiteral("Marco"), QStringLiteral("marta")}},
        {"MART", {QStringLiteral("marta")}},
        {"d'a", {QString::fromUtf8("D´Amico")}},
        {"mari", {}},   // "mario" and "luigi" have no password, "MARINA" is inactive
        {"%", {}},      // the letters are taken literally
        {"", {QString::fromUtf8("D´Amico"), QStringLiteral("Marco"), QStringLiteral("marta")}},
    };
    for (const auto& c : casi) {
        f.EditUtente->clear();
        f.EditUtente->setFocus();
        DigitaTesto(f.EditUtente, QString::fromUtf8(c.digitato));
        // An empty text types no letter, so the change handler is called by hand. The case before
        // it leaves the list empty, so the three names can only come from this refresh.
        if (!*c.digitato) f.EditUtenteChange();
        EXPECT_EQ(elencati(f), c.attesi) << c.digitato;
    }
    // Leaving the field hides the list.
    f.EditPassword->setFocus();
    // The grid is hidden in answer to the focus change, so pending events run before the check.
    testing_support::ProcessaEventi();
    EXPECT_FALSE(f.GridUtenti->isVisible());
    EXPECT_TRUE(msgs.shown().empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Autenticazione, ChecksRunInOrderAndAFailureEmptiesOnlyThePassword)
{
    // The rows follow the order of the checks: name given, password given, user known, user
    // active, password present, password right. `campo` is the field that must get the focus: the
    // password field when the typed password is absent or wrong, the user field otherwise.
    const struct {
        const char* nome;
        const char* password;
        const char* messaggio;
        const char* campo;
    } casi[] = {
        {"", "x", "Inserire un utente", "EditUtente"},
        {"   ", "x", "Inserire un utente", "EditUtente"},
        {"Marco", "", "Password obbligatoria", "EditPassword"},
        {"nessuno", "x", "Utente non trovato", "EditUtente"},
        {"marina", "p", "Utente inattivo", "EditUtente"},   // the right password does not matter
        {"ospite", "x", "Utente inattivo", "EditUtente"},   // inactive comes before no password
        {"mario", "x", "Utente senza password", "EditUtente"},
        {"luigi", "x", "Utente senza password", "EditUtente"},
        {"MARCO", "segreta1", "Password errata", "EditPassword"},   // the password is matched exactly
        {"Marco", "Segreta1 ", "Password errata", "EditPassword"},
    };
    // One dialog serves all the cases, so each refusal must also leave it ready for another
    // attempt.
    TAutenticazioneForm& f = apri();
    for (const auto& c : casi) {
        // A new recorder for each case, so the list holds that case's message alone. Exactly one
        // message shows that the checks stop at the first failure.
        plat::ScriptedMessages msgs;
        const QString nome = QString::fromUtf8(c.nome);
        f.EditUtente->setText(nome);
        f.EditPassword->setFocus();
        DigitaTesto(f.EditPassword, QString::fromUtf8(c.password));
        PremiTasto(f.EditPassword, Qt::Key_Return);
        testing_support::ProcessaEventi();
        // A fatal assertion, because the next line reads the first message and there must be one.
        ASSERT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.nome << "/" << c.password;
        EXPECT_EQ(msgs.shown().front().type, plat::MsgType::Warning);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.campo)) << c.nome;
        // The name stays exactly as typed, even the one made of three blanks, so the user can
        // correct it.
        EXPECT_EQ(f.EditUtente->text(), nome);
        EXPECT_TRUE(f.EditPassword->text().isEmpty()) << c.nome;
        // Nothing of the typed password is left to undo either.
        f.EditPassword->setEchoMode(QLineEdit::Normal);
        EXPECT_FALSE(f.EditPassword->isUndoAvailable()) << c.nome;
        // QLineEdit restricts undo while it masks its text, so the question above has a meaning
        // only in normal mode; masking is restored for the next case.
        f.EditPassword->setEchoMode(QLineEdit::Password);
        EXPECT_EQ(f.CodiceUtenteAutenticato, 0);
        EXPECT_TRUE(f.isVisible()) << c.nome;
        // No modal result means that the dialog has not been closed by the refused attempt.
        EXPECT_EQ(f.modalResult(), plat::mrNone);
    }
}

// The whole path by keyboard, inside a real modal run: letters, arrows, Enter on the name,
// password, Enter again.
TEST_F(Autenticazione, KeyboardPickOfANameAndOkGiveTheUsersCode)
{
    plat::ScriptedMessages msgs;
    // The placeholder is not empty, so the final check also fails if the callback never runs.
    QString passwordAllaChiusura = QStringLiteral("?");
    // exec does not return until the dialog closes, so the driver must exist beforehand and its
    // callback does the user's part.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto& f = static_cast<TAutenticazioneForm&>(form);
        attiva(f);
        DigitaTesto(f.EditUtente, QStringLiteral("MA"));
        PremiTasto(f.EditUtente, Qt::Key_Up);     // already on the first name
        PremiTasto(f.EditUtente, Qt::Key_Down);   // "marta"
        PremiTasto(f.EditUtente, Qt::Key_Down);   // the end: stays there
        // The first Enter takes the current name and moves to the password without confirming the
        // dialog; the second one, in the password field, confirms it.
        PremiTasto(f.EditUtente, Qt::Key_Return);
        testing_support::ProcessaEventi();
        EXPECT_EQ(f.EditUtente->text(), QStringLiteral("marta"));
        EXPECT_EQ(fuoco(f), QStringLiteral("EditPassword"));
        EXPECT_FALSE(f.GridUtenti->isVisible());
        DigitaTesto(f.EditPassword, QStringLiteral("xY"));
        PremiTasto(f.EditPassword, Qt::Key_Return);
        // Read here because the field must already be empty when the dialog closes, not only once
        // it is destroyed.
        passwordAllaChiusura = f.EditPassword->text();
    });
    TAutenticazioneForm f(nullptr, dm.get());
    EXPECT_TRUE(f.exec()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.CodiceUtenteAutenticato, marta);
    EXPECT_TRUE(passwordAllaChiusura.isEmpty());
    EXPECT_TRUE(msgs.shown().empty());
}

TEST_F(Autenticazione, AMouseDoubleClickPicksTheNameAndTheNameMatchesInAnyCase)
{
    plat::ScriptedMessages msgs;
    TAutenticazioneForm& f = apri();
    DigitaTesto(f.EditUtente, QStringLiteral("d'"));
    ASSERT_EQ(elencati(f), QStringList{QString::fromUtf8("D´Amico")});
    const QModelIndex riga = f.GridUtenti->model()->index(0, 0);
    // A real double click also makes its row current, so that is done before the signal is emitted
    // by hand.
    f.GridUtenti->setCurrentIndex(riga);
    emit f.GridUtenti->doubleClicked(riga);
    EXPECT_EQ(f.EditUtente->text(), QString::fromUtf8("D´Amico"));
    EXPECT_EQ(fuoco(f), QStringLiteral("EditPassword"));

    // Typed by hand with a quote and in another case, the name is found.
    f.EditUtente->setText(QStringLiteral("d'AMICO"));
    f.EditPassword->setText(QStringLiteral("q"));
    // The dialog is not running modally here, so the handler is called directly and the outcome is
    // read from modalResult.
    f.ButtonOkClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.CodiceUtenteAutenticato, amico);
    EXPECT_TRUE(f.EditPassword->text().isEmpty());
}

// The list can be older than the data, so the user's state has to be read again at OK.
TEST_F(Autenticazione, AUserMadeInactiveWhileTheDialogIsOpenIsRefused)
{
    plat::ScriptedMessages msgs;
    TAutenticazioneForm& f = apri();
    // Another session deactivates the user after the dialog read the list.
    inst.userExec(QStringLiteral("UPDATE UTENTI SET UTENTEINATTIVO = 1 WHERE NOMEUTENTE = 'Marco'"));
    // Name and password are both right, so only the changed flag can cause the refusal.
    f.EditUtente->setText(QStringLiteral("Marco"));
    f.EditPassword->setText(QStringLiteral("Segreta1"));
    f.ButtonOkClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Utente inattivo")});
    EXPECT_EQ(f.CodiceUtenteAutenticato, 0);
    f.EditUtente->clear();
    // Entering the field reads the users again: "Marco" is gone from the list while the dialog is
    // still the same one.
    f.EditUtenteEnter();
    EXPECT_EQ(elencati(f), QStringList({QString::fromUtf8("D´Amico"), QStringLiteral("marta")}));
}

// Both ways out, the Cancel button and the Escape key, must end alike.
TEST_F(Autenticazione, CancelGivesNoUserAndForgetsThePassword)
{
    plat::ScriptedMessages msgs;
    for (const bool escape : {false, true}) {
        QString passwordAllaChiusura = QStringLiteral("?");
        plat::ModalDriver driver([&](plat::Form& form) {
            auto& f = static_cast<TAutenticazioneForm&>(form);
            attiva(f);
            // Valid credentials on purpose: a code of 0 afterwards shows that cancelling does not
            // authenticate, whatever has been typed.
            f.EditUtente->setText(QStringLiteral("Marco"));
            f.EditPassword->setFocus();
            DigitaTesto(f.EditPassword, QStringLiteral("Segreta1"));
            if (escape) PremiTasto(f.EditPassword, Qt::Key_Escape);
            else f.ButtonCancel->click();
            passwordAllaChiusura = f.EditPassword->text();
        });
        TAutenticazioneForm f(nullptr, dm.get());
        EXPECT_FALSE(f.exec()) << escape;
        EXPECT_EQ(f.modalResult(), plat::mrCancel) << escape;
        EXPECT_EQ(f.CodiceUtenteAutenticato, 0);
        EXPECT_TRUE(passwordAllaChiusura.isEmpty()) << escape;
    }
    // Leaving asks for no confirmation and gives no warning.
    EXPECT_TRUE(msgs.shown().empty());
}
