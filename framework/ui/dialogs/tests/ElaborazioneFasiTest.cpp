/*
 * Drives TElaborazioneFasi with real widgets and checks what reaches its window, its log and the
 * commands it blocks. The first test follows a run from Inizio through Fase and Avanza to Fine.
 * The second cancels from inside the OnAvanza callback, then reports a failure whose message box
 * is captured by ScriptedMessages.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/ui/Messages.h"

using warf::TElaborazioneFasi;

TEST(ElaborazioneFasi, TitlesTimesAndTheBarGoToTheProgressWindowAndTheLog)
{
    QWidget finestra;
    QPlainTextEdit log;
    QPushButton comando(&finestra);
    {
        // The inner block destroys f before the checks on the command and the log, so they hold
        // once the run object is gone.
        TElaborazioneFasi f(&finestra, &log, 7);
        f.BloccaComandi({&comando});
        EXPECT_FALSE(comando.isEnabled());
        f.Inizio();
        f.Mostra(QStringLiteral("Analisi preliminare"));
        EXPECT_TRUE(f.Info().isVisible());
        EXPECT_FALSE(f.Info().BarraProgresso->isVisible());
        f.Fase(3, QStringLiteral("Ricalcolo progressivi fino al 31/12/2022"), true);
        EXPECT_EQ(f.Info().Label1->text(), QStringLiteral("Ricalcolo progressivi fino al 31/12/2022 (fase 3 di 7)"));
        EXPECT_TRUE(f.Info().Label2->text().isEmpty());
        f.MostraAvanzamento();
        EXPECT_TRUE(f.Info().ButtonAnnulla->isVisible());
        // The nearest whole percentage.
        const struct {
            qint64 fatti, totale;
            // A half rounds up: 1/200 is 0.5% and gives 1, while 1/201 is just under it and gives
            // 0. A total of zero gives 0, whatever the count done.
            int barra;
        } passi[] = {{1, 3, 33}, {2, 3, 67}, {1, 200, 1}, {1, 201, 0}, {5, 0, 0}, {3, 3, 100}};
        for (const auto& p : passi) {
            EXPECT_TRUE(f.Avanza(p.fatti, p.totale, QStringLiteral("Elaborazione articolo A1 ")));
            EXPECT_EQ(f.Info().BarraProgresso->value(), p.barra) << p.fatti << "/" << p.totale;
        }
        EXPECT_EQ(f.Info().Label2->text(), QStringLiteral("Elaborazione articolo A1 "));
        // The loop calls Avanza six times, so six is the least the count may be.
        EXPECT_GE(f.EventiElaborati(), 6);
        f.Fine();
    }
    EXPECT_TRUE(comando.isEnabled());
    const QStringList righe = log.toPlainText().split(QLatin1Char('\n'));
    // Neither the text given to Mostra nor those given to Avanza add a line. The size is asserted
    // because the checks below index the list.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Ora inizio elaborazione: \\d\\d:\\d\\d:\\d\\d$")).match(righe[0]).hasMatch());
    EXPECT_EQ(righe[1], QStringLiteral("Ricalcolo progressivi fino al 31/12/2022 (fase 3 di 7)"));
    EXPECT_TRUE(righe[2].startsWith(QStringLiteral("Ora fine elaborazione: ")));
}

TEST(ElaborazioneFasi, CancelAndFailureEndTheLogWithTheirLines)
{
    plat::ScriptedMessages messaggi;
    QWidget finestra;
    QPlainTextEdit log;
    TElaborazioneFasi f(&finestra, &log, 4);
    f.Mostra();
    f.Fase(1, QStringLiteral("Eliminazione progressivi apertura corrente"));
    int chiamate = 0;
    f.OnAvanza = [&](TElaborazioneFasi& e) {
        ++chiamate;
        EXPECT_EQ(e.FaseCorrente(), 1);
        // Set during the second call, the flag already makes that same Avanza return false, so it
        // is read after the callback. The third call stays false without logging the cancellation
        // again.
        if (chiamate == 2) e.Info().Annullato = true;
    };
    EXPECT_TRUE(f.Avanza(1, 10));
    EXPECT_FALSE(f.Avanza(2, 10));
    EXPECT_FALSE(f.Avanza(3, 10));
    EXPECT_EQ(log.toPlainText().count(QStringLiteral("Elaborazione annullata")), 1);

    // The caller ends its run before the message stands, once.
    QList<size_t> primaDelMessaggio;
    f.PrimaDelMessaggio = [&] { primaDelMessaggio << messaggi.shown().size(); };
    f.Fallimento(QStringLiteral("Operazione fallita:"), QStringLiteral("lock conflict on no wait transaction"));
    // A single element means one call; its value 0 means no message had been shown yet.
    EXPECT_EQ(primaDelMessaggio, QList<size_t>{0});
    EXPECT_FALSE(f.Info().isVisible());
    // The box carries just this general text; the error's detail goes to the log.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Elaborazione interrotta")});
    EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
    EXPECT_TRUE(log.toPlainText().endsWith(QStringLiteral("Operazione fallita:\nlock conflict on no wait transaction")));
}
