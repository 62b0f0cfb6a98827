// An article carried through the clipboard with the search library: copied
// with its bill and steps, pasted under a new code into the same archive,
// and the register standing on it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "articles/register/MagForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

// Drives copy and paste through the register's own menu actions and checks the outcome in both the
// database and the list. The fixture article gets one more bill row and two steps before the form
// opens; the copy then fills the clipboard, and a scripted dialog tries a too long code, an
// existing code and a free one. A second paste is cancelled to show that neither the table nor the
// list position changes. The message list is shared by both pastes, so its counts depend on the
// order of the steps.
TEST(CopiaIncollaArticolo, PastedUnderANewCodeWithItsBillAndStepsAndTheListStandsOnIt)
{
    testing_support::ArticoliProva a;
    // The library must be in the program folder before the copy is triggered. If WARF_BIN_DIR is
    // unset the path becomes "/Azinel.so" and the assertion below stops the test.
    const QString libreria = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Azinel.so");
    ASSERT_TRUE(QFile::copy(libreria, a.inst.programFolder() + QStringLiteral("Azinel.so")));
    a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                          "QUANTITACOMPONENTE) VALUES ('TAVOLO', '0', 3, 'SCATOLA', 1)"));
    // Steps keep an empty extension as NULL, while the bill row above keeps it as '0'. The paste
    // has to preserve both forms, and the later counts query each in its own way.
    for (int s : {10, 20})
        a.exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA, NOTE) VALUES "
                              "(GEN_ID(IDDISTLAVCOUNTER, 1), 'TAVOLO', NULL, %1, 'Passo ´%1´')")
                   .arg(s));
    // Read before the paste, so the list holds only the original steps' IDs and can be compared
    // with those of the copies.
    const QString vecchiIdPassi = a.sql(QStringLiteral("SELECT LIST(ID) FROM DISTLAV"));

    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    ASSERT_TRUE(f->QueryMag.locate(QStringLiteral("CODICE"), QStringLiteral("TAVOLO")));
    f->FrameMagEdit1_1->CopiaArticolo1->trigger();
    ASSERT_FALSE(GetCopia(plat::clipboardText()).IsNull());

    // The paste asks code and extension, proposing the copied ones; an
    // existing pair is refused and the dialog stays.
    int mostrati = 0;
    {
        plat::ModalDriver driver([&](plat::Form& d) {
            ++mostrati;
            auto* codice = d.findChild<QLineEdit*>(QStringLiteral("EditCODICE"));
            auto* estensione = d.findChild<QLineEdit*>(QStringLiteral("EditESTENSIONE"));
            ASSERT_TRUE(codice && estensione);
            EXPECT_EQ(codice->text(), QStringLiteral("TAVOLO"));
            // One character over the limit of 30, the shortest text that must be refused.
            EXPECT_EQ(estensione->text(), QString());
            // Too long for the column: told before any statement.
            codice->setText(QString(31, QLatin1Char('X')));
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8("Il valore di \"CODICE ARTICOLO\" è troppo lungo: al "
                                                                 "massimo 30 caratteri.")});
            // Cleared so that the next count covers only the refusal of the existing pair.
            msg.clear();
            codice->setText(QStringLiteral("TAVOLO"));
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            EXPECT_EQ(msg.texts().size(), 1);
            EXPECT_TRUE(d.isVisible());
            codice->setText(QStringLiteral("TAVOLO2"));
            testing_support::saveScreenshot(&d, QStringLiteral("IncollaRecordForm"));
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
        f->FrameMagEdit1_1->IncollaArticolo1->trigger();
    }
    // All three presses of ButtonOk were answered by one dialog; a refusal that closed and
    // reopened it would count more.
    EXPECT_EQ(mostrati, 1);
    // This is still the refusal of the existing pair: the accepted code added no message.
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts().front().startsWith(QStringLiteral("Esiste già un record con CODICE \"TAVOLO\""))) << msg.texts().front().toStdString();

    const QString id = a.sql(QStringLiteral("SELECT MAX(ID) FROM ANAMAG"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT CODICE || '|' || COALESCE(ESTENSIONE, '-') || '|' || DESCRIZIONE1 FROM ANAMAG WHERE ID = ") + id),
              QStringLiteral("TAVOLO2|-|Tavolo"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'TAVOLO2' AND ESTENSIONECODICE = '0'")),
              QStringLiteral("3"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT LIST(NOTE, '|') FROM (SELECT NOTE FROM DISTLAV WHERE CODICEARTICOLO = 'TAVOLO2' "
                                   "AND ESTENSIONECODICE IS NULL ORDER BY SEQUENZA)")),
              QString::fromUtf8("Passo ´10´|Passo ´20´"));
    // Zero means that each copied step got an ID of its own instead of reusing one from the
    // original.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTLAV WHERE CODICEARTICOLO = 'TAVOLO2' AND ID IN (") +
                    vecchiIdPassi + QStringLiteral(")")),
              QStringLiteral("0"));
    // The original keeps its rows; the register stands on the new article.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'TAVOLO'")), QStringLiteral("3"));
    EXPECT_EQ(f->QueryMag.fieldByName(QStringLiteral("ID")).asString(), id);

    // Cancelled: nothing more is written, and the list stays on the
    // article it stood on.
    ASSERT_TRUE(f->QueryMag.locate(QStringLiteral("CODICE"), QStringLiteral("SEDIA")));
    const QString sedia = f->QueryMag.fieldByName(QStringLiteral("ID")).asString();
    {
        plat::ModalDriver driver([&](plat::Form& d) { d.findChild<QPushButton*>(QStringLiteral("ButtonAnnulla"))->click(); });
        f->FrameMagEdit1_1->IncollaArticolo1->trigger();
        EXPECT_EQ(driver.driven(), 1);
    }
    // The highest ID is still that of the first pasted article, so the cancelled paste inserted
    // none above it.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT MAX(ID) FROM ANAMAG")), id);
    // The one message is the earlier refusal, never cleared; cancelling adds nothing to it.
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(f->QueryMag.fieldByName(QStringLiteral("ID")).asString(), sedia);
    EXPECT_EQ(f->FrameMagEdit1_1->EditCodice->text(), QStringLiteral("SEDIA"));
}
