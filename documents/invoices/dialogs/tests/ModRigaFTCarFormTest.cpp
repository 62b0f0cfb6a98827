// The purchase-row change dialog: what OK refuses and where it leaves the
// focus, the decimal comma typed, zero values, the kinds of change and
// the border icon.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "documents/invoices/dialogs/ModRigaFTCarForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using namespace warf;

// Google Test looks up PrintTo in the namespace of the printed type, so this overload stays at
// global scope beside QString. A failed comparison then shows the text in quotes, which makes an
// empty string or a trailing blank visible.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ModRigaFTCar : public ::testing::Test {
protected:
    // Set before the test body runs, so the formats are in place before a dialog is built or a
    // number is read.
    void SetUp() override { plat::setLibraryFormats(); }
    // The dialog shown with the two texts; `agisci` acts on it while shown.
    int mostra(const QString& prezzo, const QString& quantita, const std::function<void(TModRigaFTCarForm&)>& agisci)
    {
        // showModal returns once the dialog is closed, so the driver has to exist before the call
        // and `agisci` has to end by closing the dialog. The reference form of dynamic_cast throws
        // if another kind of form is shown.
        TModRigaFTCarForm d;
        d.EditPrezzo->setText(prezzo);
        d.EditQuantita->setText(quantita);
        plat::ModalDriver drv([&](plat::Form& w) { agisci(dynamic_cast<TModRigaFTCarForm&>(w)); });
        return d.showModal();
    }
    static void digita(QWidget* w, const QString& testo)
    {
        // Sends one key press for each character, with key code 0, so the character travels in the
        // event's text alone. setText would bypass the dialog's key handling; sendEvent delivers
        // at once, so the field can be read straight after.
        for (const QChar c : testo) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &k);
        }
    }
    // Collects message texts for the whole test, across several dialogs; a test that compares them
    // case by case clears it in between.
    plat::ScriptedMessages messaggi;
};

TEST_F(ModRigaFTCar, OkRefusesEmptyOrNonNumericTextsOnTheFieldConcerned)
{
    struct Caso {
        const char *prezzo, *quantita, *messaggio;
        bool suPrezzo;
    };
    // One field is wrong in each case and the other holds a good number, so the message and the
    // focus can be traced to that field.
    const Caso casi[] = {
        {"", "3", "Inserire un prezzo", true},
        {"x", "3", "Inserire un prezzo valido", true},
        {"12,5", "", "Inserire una quantità", false},
        {"12,5", "y", "Inserire una quantità valida", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        messaggi.clear();
        bool aperto = false, fuoco = false;
        const int esito = mostra(QString::fromUtf8(c.prezzo), QString::fromUtf8(c.quantita), [&](TModRigaFTCarForm& d) {
            d.ButtonOk->click();
            aperto = d.modalResult() == plat::mrNone;
            // hasFocus needs an active window, which a test run may not have. focusWidget still
            // gives the child that last received the focus inside the dialog, so either answer
            // counts.
            fuoco = (c.suPrezzo ? d.EditPrezzo : d.EditQuantita)->hasFocus() || d.focusWidget() == (c.suPrezzo ? d.EditPrezzo : d.EditQuantita);
            // OK has been refused and the dialog is still open; this click ends showModal and
            // yields the mrCancel expected below.
            d.ButtonCancel->click();
        });
        EXPECT_TRUE(aperto);
        EXPECT_TRUE(fuoco);
        EXPECT_EQ(esito, plat::mrCancel);
        // Comparing the whole list also proves that a refusal shows one message and that Cancel
        // adds none.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
    }
}

TEST_F(ModRigaFTCar, ZeroValuesPassAndATypedPointIsTheDecimalComma)
{
    TModRigaFTCarForm d;
    // Typed characters are inserted into the text already there, so the price is emptied first.
    d.EditPrezzo->clear();
    digita(d.EditPrezzo, QStringLiteral("4.5"));
    EXPECT_EQ(d.EditPrezzo->text(), QStringLiteral("4,5"));
    digita(d.EditQuantita, QStringLiteral("3.5"));
    EXPECT_EQ(d.EditQuantita->text(), QStringLiteral("3,5"));
    // The typed "4.5" became "4,5" in the field and must be read back as the number 4.5, not as 45
    // or 4.
    EXPECT_DOUBLE_EQ(d.Prezzo(), 4.5);
    EXPECT_DOUBLE_EQ(d.Quantita(), 3.5);

    // Zero differs from an empty field: "0" in both passes the checks that refuse "", with no
    // message.
    EXPECT_EQ(mostra(QStringLiteral("0"), QStringLiteral("0"), [](TModRigaFTCarForm& d) { d.ButtonOk->click(); }), plat::mrOk);
    EXPECT_EQ(messaggi.texts(), QStringList());
    // Light at start, critical when chosen.
    int tipo = -1;
    mostra(QStringLiteral("1"), QStringLiteral("1"), [&](TModRigaFTCarForm& d) {
        EXPECT_EQ(d.TipoModifica(), 0);
        d.RadioTipoModifica[1]->setChecked(true);
        // Read while the dialog is shown, because `d` no longer exists after mostra returns. The
        // starting -1 would show that the lambda never ran.
        tipo = d.TipoModifica();
        d.ButtonOk->click();
    });
    EXPECT_EQ(tipo, 1);
}

TEST_F(ModRigaFTCar, TheBorderIconAnswersCancelAndHelpExplainsBothTags)
{
    EXPECT_EQ(mostra(QStringLiteral("1"), QStringLiteral("1"), [](TModRigaFTCarForm& d) { d.close(); }), plat::mrCancel);
    // Both fields are empty here, yet neither the help nor the closing triggers the checks of OK:
    // the help text is the sole message.
    mostra(QString(), QString(), [](TModRigaFTCarForm& d) {
        d.ButtonHelp->click();
        d.close();
    });
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("- Modifica light: nelle note della riga viene riportato il tag CAMBIO_PREZZO_LIGHT\r"
                                         "- Modifica critica: nelle note della riga viene riportato il tag CAMBIO_PREZZO_CRITICO")});
    TModRigaFTCarForm d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifica riga"));
}

} // namespace
