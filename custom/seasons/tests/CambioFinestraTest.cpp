// Moving a season order to another tier and window of its season.
#include "Stagioni.h"

#include "custom/seasons/CambioFinestraBexoniForm.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using warf::TCambioFinestraBexoniForm;

// The texts of a combo box in the order shown, so that one comparison checks both the content and
// the sorting.
QStringList voci(QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

class Cambio : public prova::Stagioni {
protected:
    void SetUp() override
    {
        Stagioni::SetUp();
        // Rows 301 and 302 share number 5521, so a change must reach both. Row 303 has tier 9,
        // which its season does not have, and 304 belongs to another season with a single tier and
        // window.
        exec("INSERT INTO PS_ORDINI (IDSESSIONE, NUMEROORDINE, STAGIONE, NRSCAGLIONE, NRFINESTRA, STATUS) VALUES (301, 5521, 7, "
             "1, 2, 'INVIATO')");
        exec("INSERT INTO PS_ORDINI (IDSESSIONE, NUMEROORDINE, STAGIONE, NRSCAGLIONE, NRFINESTRA, STATUS) VALUES (302, 5521, 7, "
             "1, 2, 'INVIATO')");
        exec("INSERT INTO PS_ORDINI (IDSESSIONE, NUMEROORDINE, STAGIONE, NRSCAGLIONE, NRFINESTRA) VALUES (303, 5530, 7, 9, 1)");
        exec("INSERT INTO PS_ORDINI (IDSESSIONE, NUMEROORDINE, STAGIONE, NRSCAGLIONE, NRFINESTRA) VALUES (304, 5540, 8, 1, 1)");
    }
    TCambioFinestraBexoniForm& apri() { return finestra<TCambioFinestraBexoniForm>("TCambioFinestraBexoniForm"); }
    // One text for all the orders, such as "301:1/2" for session 301 in tier 1 and window 2. A row
    // changed by mistake shows up as well as one that was missed.
    QString righe() { return sql("SELECT LIST(IDSESSIONE || ':' || NRSCAGLIONE || '/' || NRFINESTRA, ' ') FROM (SELECT * FROM "
                                 "PS_ORDINI ORDER BY IDSESSIONE)"); }
};

TEST_F(Cambio, TheNumberFillsItsSeasonsTiersAndItsTiersWindowsWithItsOwnSelected)
{
    TCambioFinestraBexoniForm& f = apri();
    // Setting the text is enough to fill both lists; the field need not be left.
    f.EditNumero->setText("5521");
    EXPECT_EQ(voci(f.ComboBoxScaglione), (QStringList{"1 - 30/11/2026 - Primo scaglione", "2 - 31/01/2027 - Secondo scaglione"}));
    EXPECT_EQ(f.ComboBoxScaglione->currentIndex(), 0);
    EXPECT_EQ(voci(f.ComboBoxFinestra), (QStringList{"1 - Febbraio", "2 - Marzo"}));
    EXPECT_EQ(f.ComboBoxFinestra->currentText(), "2 - Marzo");
    // Another tier lists its windows; the order's window is not among them.
    f.ComboBoxScaglione->setCurrentIndex(1);
    // setCurrentIndex does not emit the activated signal that a user's choice does; calling the
    // handler directly refills the windows in either case.
    f.ComboBoxScaglioneChange();
    EXPECT_EQ(voci(f.ComboBoxFinestra), QStringList{"1 - Aprile"});
    EXPECT_EQ(f.ComboBoxFinestra->currentIndex(), -1);

    struct Caso {
        const char *numero;
        QStringList scaglioni, finestre;
    };
    // 5530 lists the tiers of its season but selects none, since tier 9 is not among them, and so
    // has no windows. An unknown or non-numeric number empties both lists. 5540 must stay last,
    // because the check after the loop expects its window still listed.
    for (const Caso& c : {Caso{"5530", {"1 - 30/11/2026 - Primo scaglione", "2 - 31/01/2027 - Secondo scaglione"}, {}},
                          Caso{"9999", {}, {}}, Caso{"55a", {}, {}}, Caso{"5540", {"1 - 31/05/2027 - Unico scaglione"},
                                                                          {"1 - Settembre"}}}) {
        SCOPED_TRACE(c.numero);
        f.EditNumero->setText(QString::fromLatin1(c.numero));
        EXPECT_EQ(voci(f.ComboBoxScaglione), c.scaglioni);
        EXPECT_EQ(voci(f.ComboBoxFinestra), c.finestre);
        // The expected selection follows from the windows: in these cases a tier is selected only
        // where windows are listed, and it is the first.
        EXPECT_EQ(f.ComboBoxScaglione->currentIndex(), c.finestre.isEmpty() ? -1 : 0);
    }
    // An empty field leaves the lists as they are.
    f.EditNumero->setText("");
    EXPECT_EQ(voci(f.ComboBoxFinestra), QStringList{"1 - Settembre"});
}

TEST_F(Cambio, TheChangeRewritesTierAndWindowOfEveryRowOfTheNumber)
{
    TCambioFinestraBexoniForm& f = apri();
    f.EditNumero->setText("5521");
    f.ComboBoxScaglione->setCurrentIndex(1);
    f.ComboBoxScaglioneChange();
    // No window chosen in the new tier: nothing asked.
    f.ButtonCambia->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: scegliere lo scaglione e la finestra in cui spostare l'ordine"});
    EXPECT_EQ(righe(), "301:1/2 302:1/2 303:9/1 304:1/1");

    msg.clear();
    f.ComboBoxFinestra->setCurrentIndex(0);
    // After No the rows are unchanged and the choices stay, so the second click asks again and
    // writes. The messages are not cleared in between, which is why the question appears twice.
    msg.answer(plat::mrNo);
    f.ButtonCambia->click();
    EXPECT_EQ(righe(), "301:1/2 302:1/2 303:9/1 304:1/1");
    msg.answer(plat::mrYes);
    f.ButtonCambia->click();
    EXPECT_EQ(msg.texts(), (QStringList{"Cambia la finestra dell'ordine selezionato?",
                                        "Cambia la finestra dell'ordine selezionato?"}));
    // Both rows of 5521 move to tier 2, window 1; the orders with other numbers keep theirs.
    EXPECT_EQ(righe(), "301:2/1 302:2/1 303:9/1 304:1/1");
}

// A number that names no order is told on leaving the field, once, and
// "Cambia" then tells it again without asking or writing.
TEST_F(Cambio, AnUnknownOrderIsToldOnLeavingTheFieldAndChangesNothing)
{
    TCambioFinestraBexoniForm& f = apri();
    f.show();
    f.activateWindow();
    // Focus changes reach the field only in an active window, and the warning depends on the field
    // being left.
    QApplication::setActiveWindow(&f);
    // The number typed into the field, which Tab then leaves.
    auto digita = [&](const QString& numero) {
        f.EditNumero->setFocus();
        f.EditNumero->selectAll();
        for (const QChar c : numero) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.EditNumero, &e);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f.EditNumero, &tab);
    };
    digita(QStringLiteral("99999"));
    EXPECT_EQ(f.EditNumero->text(), "99999");
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: ordine inesistente"});
    // Entering and leaving the field again without changing the number must not repeat the
    // warning.
    f.EditNumero->setFocus();
    f.ButtonCambia->setFocus();
    EXPECT_EQ(msg.texts().size(), 1) << "the same number is told once";
    msg.clear();
    f.ButtonCambia->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: ordine inesistente"});
    EXPECT_EQ(righe(), "301:1/2 302:1/2 303:9/1 304:1/1");
    // A known number says nothing on leaving.
    msg.clear();
    // On the way to 5540 the field holds 5, 55 and 554, none of them a number inserted here. No
    // warning may come from them, since the check waits until the field is left.
    digita(QStringLiteral("5540"));
    EXPECT_EQ(voci(f.ComboBoxFinestra), QStringList{"1 - Settembre"});
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
}

TEST_F(Cambio, TheSearchGivesTheNumberAndNoChoiceEmptiesIt)
{
    TCambioFinestraBexoniForm& f = apri();
    // The search is answered by the fixture: rispostaRicerca is the value chosen and richieste
    // collects the requests sent.
    rispostaRicerca = "5540";
    f.ButtonNumeroClick();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].contains("<NomeTabella>PS_ORDINI</NomeTabella>"));
    EXPECT_TRUE(richieste[0].contains("<SituazioneForm>162</SituazioneForm>"));
    EXPECT_TRUE(richieste[0].contains("<SituazioneZynGrid>163</SituazioneZynGrid>"));
    EXPECT_EQ(f.EditNumero->text(), "5540");
    EXPECT_EQ(voci(f.ComboBoxFinestra), QStringList{"1 - Settembre"});
    // An empty answer stands for a search closed without a choice. It clears the number, and the
    // cleared field leaves the lists of 5540 in place.
    rispostaRicerca.clear();
    f.ButtonNumeroClick();
    EXPECT_EQ(f.EditNumero->text(), "");
    EXPECT_EQ(voci(f.ComboBoxFinestra), QStringList{"1 - Settembre"});
}

} // namespace
