// The ledger page of the journal window: made when first needed with the
// window's sizes and Tab order as if made at the opening, its refusals, its
// totals and balance, following the ledger rows to their registrations, the
// way back, the recompute question of the print, the general ledger dialog
// and the customer window's "Partitario".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ledger/FramePartitari.h"
#include "accounting/ledger/Partitario.h"
#include "accounting/ledger/PartitarioGenForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "parties/pages/ClientiInfo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Shared ground of the ledger page tests: a company archive and the context cell that the windows
// under test are opened with. Tests add their registrations through SQL before they load a ledger,
// and a test that changes a setting may replace `slot` with a fresh context.
class PaginaPartitario : public ::testing::Test {
protected:
    void SetUp() override { slot = a.contesto(a.utente); }

    // A registration of one movement on `conto` and its counterpart.
    void registrazione(int codice, const char* data, const char* conto, const char* segno, double importo)
    {
        // %1 appears twice, so the internal code and the registration number are the same; tests
        // can tell registrations apart by that one value.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE) "
                             "VALUES (%1, '%2', %1, 'C', '3')")
                  .arg(codice)
                  .arg(QLatin1String(data)));
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                             "VALUES (%1, 1, '%2', '%3', %4)")
                  .arg(codice)
                  .arg(QLatin1String(conto), QLatin1String(segno))
                  .arg(importo));
        // The counterpart takes the opposite side and the same amount, so the registration
        // balances: 'D' 80 on the cash account puts 'A' 80 on 04001000001. That account is not the
        // one the tests load, so a ledger gets one movement per registration.
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                             "VALUES (%1, 2, '04001000001', '%2', %3)")
                  .arg(codice)
                  .arg(QLatin1String(*segno == 'D' ? "A" : "D"))
                  .arg(importo));
    }
    std::unique_ptr<TPartitaForm> finestra()
    {
        auto f = std::make_unique<TPartitaForm>(nullptr, slot);
        // Runs the edit frame's pending timers at once, so that a test starts from a settled
        // window and not from one with work still queued.
        f->FramePartitaEdit1_1->EseguiTimerInSospeso();
        return f;
    }
    // Asking for the page makes it when it does not exist yet. A test that expects a waiting page
    // must therefore check ifBuilt() before calling this.
    static TFramePartitari& pagina(TPartitaForm& f) { return static_cast<TFramePartitari&>(f.PaginaPartitario()); }
    static void attendi(int ms)
    {
        // Waits inside an event loop, so the window's own timers go on running; a plain sleep
        // would hold them back.
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    }
    static int listaCodice(TPartitaForm& f)
    {
        // The registration the list stands on, or -1 when the list is closed or empty, so one
        // comparison covers both states.
        return f.QueryPNota.active() && !f.QueryPNota.isEmpty()
                   ? f.QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger()
                   : -1;
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
};

const QString kCassa = QStringLiteral("01002000001");

// What sizes the window: its least and preferred sizes and its size.
std::string misure(const TPartitaForm& f)
{
    // Built as text so that a failed comparison prints the three sizes, for example "800x600 ",
    // instead of opaque values.
    std::string t;
    for (const QSize& s : {f.minimumSizeHint(), f.sizeHint(), f.size()})
        t += std::to_string(s.width()) + "x" + std::to_string(s.height()) + " ";
    return t;
}

// The controls the Tab key goes through, from the first, one a line.
std::string tab(const TPartitaForm& f)
{
    QStringList nomi;
    // The focus chain is a ring, so the walk ends when it comes back to the form. Widgets without
    // the Tab flag in their focus policy are passed over.
    for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) {
            const auto* b = qobject_cast<const QAbstractButton*>(w);
            // Class, object name and button text separated by "/". A button without an object name
            // gives two slashes in a row, as in "QPushButton//Torna a reg.".
            nomi << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName() +
                        QLatin1Char('/') + (b ? b->text() : QString());
        }
    return nomi.join(QLatin1Char('\n')).toStdString();
}

// A window opened after one that made its ledger page: the page waits,
// and the window's sizes, at the opening, at its least size and through
// "Grid OFF" and "Grid ON", are those of the window that made it; shown,
// the page has its rows and the start date the opening read.
TEST_F(PaginaPartitario, ALaterOpeningMakesThePageWhenFirstNeededWithTheWindowsSizesUnchanged)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    a.impostazione(QStringLiteral("DataInizioPartitarioDefault"), QStringLiteral("01/01/2025"));
    slot = a.contesto(a.utente);
    auto fatta = finestra();
    // Makes the page in the first window. That window is the reference, and its page supplies the
    // measure the second one, opened next, can stand on without making its own.
    pagina(*fatta);
    auto attesa = finestra();
    EXPECT_EQ(attesa->FramePartitario.ifBuilt(), nullptr) << "made at the opening";
    // Changed after both windows are open. The page made later must still show 01/01/2025, which
    // proves that the date is the one read at the opening and not read again when the page is
    // made.
    a.sql(QStringLiteral("UPDATE TABX SET TESTO = '01/06/2025' WHERE NOME = 'DataInizioPartitarioDefault'"));
    const std::vector<TPartitaForm*> finestre{fatta.get(), attesa.get()};
    const auto uguali = [&](const char* dove) {
        // Pending layout events run first; otherwise the two windows could be compared halfway
        // through a resize.
        testing_support::ProcessaEventi();
        EXPECT_EQ(misure(*attesa), misure(*fatta)) << dove;
        EXPECT_EQ(attesa->Pagina1_NotebookGrid->geometry(), fatta->Pagina1_NotebookGrid->geometry()) << dove;
    };
    for (TPartitaForm* f : finestre) f->show();
    uguali("opened");
    // A top-level window does not shrink below its minimum, so asking for 1 by 1 brings it to its
    // least size.
    for (TPartitaForm* f : finestre) f->resize(1, 1);
    uguali("at the least size");
    // The same button toggles the grid: round 0 switches it off and round 1 switches it on again.
    for (int volta = 0; volta < 2; ++volta) {
        for (TPartitaForm* f : finestre) f->FramePartitaEdit1_1->ButtonGridOnOff->click();
        uguali(volta ? "Grid ON" : "Grid OFF");
    }
    // Showing, resizing and toggling must not have made the page; asking for the ledger below is
    // what does.
    EXPECT_EQ(attesa->FramePartitario.ifBuilt(), nullptr) << "made before the ledger was asked for";

    plat::ScriptedMessages msg;
    // Loads the ledger in both windows, so that the last size comparison has the same content on
    // either side. The scripted messages are printed if a load is refused.
    for (TPartitaForm* f : finestre) ASSERT_TRUE(f->CaricaPartitario(kCassa)) << msg.texts().join(QLatin1Char('|')).toStdString();
    TFramePartitari& p = pagina(*attesa);
    EXPECT_TRUE(p.GridPartitario->isVisible());
    EXPECT_TRUE(p.Pagina1_Partitari_ButtonStampa->isVisible());
    // Guards against a page that is visible but was connected too late to get its rows.
    EXPECT_GT(p.GridPartitario->model()->rowCount(), 0);
    EXPECT_EQ(p.Pagina1_Partitari_LabelConto->text(), QStringLiteral("01002000001 Cassa"));
    EXPECT_EQ(p.Pagina1_Partitari_EditDataInizio->text(), QStringLiteral("01/01/2025"));
    uguali("the ledger shown");
}

// Made after the insert page and the search frame, the page's controls
// still come on the Tab key where the opening put them.
TEST_F(PaginaPartitario, MadeAfterTheOtherPagesItsControlsKeepTheirPlaceOnTheTabKey)
{
    // The reference window makes the ledger page before the other two. The second window below
    // makes it last, so any difference in Tab order comes from the order of making.
    auto fatta = finestra();
    pagina(*fatta);
    fatta->PaginaInserimento();
    fatta->PaginaRicerche();
    auto attesa = finestra();
    attesa->PaginaInserimento();
    attesa->PaginaRicerche();
    ASSERT_EQ(attesa->FramePartitario.ifBuilt(), nullptr);
    pagina(*attesa);
    EXPECT_EQ(tab(*attesa), tab(*fatta));
    // Two chains that both lacked the ledger's controls would be equal as well; finding one of its
    // buttons rules that out.
    EXPECT_NE(tab(*attesa).find("QPushButton//Torna a reg."), std::string::npos);
}

// The measure a waiting page stands on is the one of its font: under a
// program font no opening measured the page yet, the opening makes it, and
// a waiting page given another font is made at once.
TEST_F(PaginaPartitario, AnOpeningUnderANewFontMakesThePageAndAnotherFontMakesTheWaitingOne)
{
    { auto prima = finestra(); pagina(*prima); }
    // The font is changed for the whole application, so the original is kept here and put back at
    // the end. The checks in between are EXPECTs, which do not leave the test, so a failed one
    // does not skip the restoring.
    const QFont programma = QApplication::font();
    QFont grande = programma;
    grande.setPointSize(programma.pointSize() + 7);
    QApplication::setFont(grande);
    // No window was opened at this size, 7 points above the program's, so this opening has to make
    // the page to measure it.
    auto nuova = finestra();
    EXPECT_NE(nuova->FramePartitario.ifBuilt(), nullptr) << "no opening measured the page under this font";
    // Opened under the same font as `nuova`, so the measure is known now and the page can wait,
    // with equal window sizes.
    auto dopo = finestra();
    EXPECT_EQ(dopo->FramePartitario.ifBuilt(), nullptr);
    EXPECT_EQ(misure(*dopo), misure(*nuova));
    QFont maggiore = grande;
    maggiore.setPointSize(grande.pointSize() + 5);
    // The waiting page was relying on the measure of the former font. A further 5 points make that
    // measure wrong, so the page must exist as soon as setFont returns.
    dopo->setFont(maggiore);
    EXPECT_NE(dopo->FramePartitario.ifBuilt(), nullptr);
    // The larger font must show in the width; an equal one would mean that the old measure is
    // still in use.
    EXPECT_GT(dopo->PaginaPartitari->minimumSizeHint().width(), nuova->PaginaPartitari->minimumSizeHint().width());
    QApplication::setFont(programma);
}

TEST_F(PaginaPartitario, WrongDatesAndAnEmptyLedgerLeaveTheRegistrationsShown)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    auto f = finestra();
    TFramePartitari& p = pagina(*f);
    // Neither 31 April nor 31 February exists, so the first two cases stop at the dates. The third
    // has a valid date later than the one movement, of 10 March, so the ledger is computed and
    // comes out empty.
    const struct {
        const char *inizio, *fine, *messaggio;
    } casi[] = {
        {"31/04/2025", "", "La data inizio nel filtro partitario non è corretta"},
        {"01/03/2025", "31/02/2025", "La data fine nel filtro partitario non è corretta"},
        {"01/04/2025", "", "Non è stato individuato nessun movimento da mostrare nel partitario"},
    };
    for (const auto& c : casi) {
        p.Pagina1_Partitari_EditDataInizio->setText(QString::fromUtf8(c.inizio));
        p.Pagina1_Partitari_EditDataFine->setText(QString::fromUtf8(c.fine));
        // A new script per case, so that the comparison below sees the one message of that case.
        plat::ScriptedMessages msg;
        EXPECT_FALSE(f->CaricaPartitario(kCassa));
        EXPECT_EQ(msg.texts(), QStringList(QString::fromUtf8(c.messaggio)));
        // A refusal must not switch the page: the mode and the notebook both stay on the
        // registrations.
        EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpRegistrazioni);
        EXPECT_EQ(f->Pagina1_NotebookGrid->currentIndex(), 0);
    }
    // With both filters cleared, the dates can no longer be the reason for the refusal: the
    // unknown account alone leads to the same message.
    p.Pagina1_Partitari_EditDataInizio->clear();
    p.Pagina1_Partitari_EditDataFine->clear();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f->CaricaPartitario(QStringLiteral("09999000001")));
    EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Non è stato individuato nessun movimento da mostrare nel partitario")));
}

TEST_F(PaginaPartitario, TotalsAndTheBalanceBoxByColonnaRiportoSaldo)
{
    // 80 debit against 200 credit leaves 120 in excess on the credit side; the two rounds differ
    // only in the box that shows it.
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    registrazione(2, "2025-03-11", "01002000001", "A", 200);
    for (const char* colonna : {"1", "0"}) {
        // Removes the value of the previous round first, so that one row with this name remains.
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ColonnaRiportoSaldo'"));
        a.impostazione(QStringLiteral("ColonnaRiportoSaldo"), QLatin1String(colonna));
        slot = a.contesto(a.utente);   // a context that sees the setting
        auto f = finestra();
        TFramePartitari& p = pagina(*f);
        plat::ScriptedMessages msg;
        ASSERT_TRUE(f->CaricaPartitario(kCassa)) << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpPartitario);
        EXPECT_EQ(p.Pagina1_Partitari_LabelConto->text(), QStringLiteral("01002000001 Cassa"));
        EXPECT_EQ(p.Pagina1_Partitari_LabelTotMov->text(), QStringLiteral("2 mov."));
        EXPECT_EQ(p.Pagina1_Partitari_EditTotDare->text(), QStringLiteral("         80,00"));
        EXPECT_EQ(p.Pagina1_Partitari_EditTotAvere->text(), QStringLiteral("        200,00"));
        // With "1" the excess stays on its own side, the credit box; with "0" it moves to the
        // debit box. The other box must be empty, not show a zero.
        const bool propria = *colonna == '1';
        EXPECT_EQ((propria ? p.Pagina1_Partitari_EditSaldoAvere : p.Pagina1_Partitari_EditSaldoDare)->text(),
                  QStringLiteral("        120,00"))
            << colonna;
        EXPECT_TRUE((propria ? p.Pagina1_Partitari_EditSaldoDare : p.Pagina1_Partitari_EditSaldoAvere)->text().isEmpty());
        // Fetches the rest first, so that the count covers the whole result and not just the rows
        // read so far.
        p.QueryPartitario.fetchAll();
        EXPECT_EQ(p.QueryPartitario.recordCount(), 2);
        // The grid shows the rows, in the line order its stored layout got.
        EXPECT_EQ(p.GridPartitario->model()->rowCount(), 2);
        EXPECT_TRUE(p.QueryPartitario.sql().section(QStringLiteral("ORDER BY"), 1).contains(QStringLiteral("NRIGA")))
            << p.QueryPartitario.sql().toStdString();
        // The progressive balance of the last row is 80 - 200 = -120, signed, unlike the balance
        // boxes, which show the amount without a sign.
        p.QueryPartitario.last();
        EXPECT_EQ(p.QueryPartitario.fieldByName(QStringLiteral("SALDOPROG")).displayText(
                      p.QueryPartitario.fieldByName(QStringLiteral("SALDOPROG")).typed()),
                  QStringLiteral("-120,00"));
    }
}

TEST_F(PaginaPartitario, TheDetailFollowsTheLedgerRowAfter400msAndTornaARegGoesBack)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    registrazione(2, "2025-03-11", "01002000001", "A", 200);
    // On another account, so it must stay out of the ledger and out of the list that follows it.
    registrazione(3, "2025-03-12", "01002000002", "A", 5);
    auto f = finestra();
    TFramePartitari& p = pagina(*f);
    ASSERT_TRUE(f->CaricaPartitario(kCassa));
    // Loading starts the timer as well. Waiting for it to finish keeps that first run apart from
    // the one started by next() below.
    ASSERT_TRUE(testing_support::AttendiChe([&] { return !p.Pagina1_Partitari_Timer->isActive(); }));
    EXPECT_EQ(listaCodice(*f), 1);

    p.QueryPartitario.next();
    EXPECT_FALSE(f->QueryPNota.active()) << "the list closes at once";
    // Well short of 400 ms, which leaves a margin for a slow machine before the timer may rightly
    // fire.
    attendi(250);
    EXPECT_FALSE(f->QueryPNota.active()) << "and waits for 400 ms";
    ASSERT_TRUE(testing_support::AttendiTimer(*p.Pagina1_Partitari_Timer));
    EXPECT_EQ(listaCodice(*f), 2);

    plat::ScriptedMessages msg;
    p.Pagina1_Partitari_ButtonTornaAReg->click();
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpRegistrazioni);
    EXPECT_FALSE(p.QueryPartitario.active());
    // Going back keeps the registration of the ledger row the user was on, the second, and does
    // not return to the first.
    EXPECT_EQ(listaCodice(*f), 2);
    f->QueryPNota.fetchAll();
    EXPECT_EQ(f->QueryPNota.recordCount(), 1) << "the one registration of the row";
}

TEST_F(PaginaPartitario, TornaARegWithoutRowsWarns)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    auto f = finestra();
    TFramePartitari& p = pagina(*f);
    ASSERT_TRUE(f->CaricaPartitario(kCassa));
    // The rows went while the page was shown (the grid reopens on none).
    a.sql(QStringLiteral("DELETE FROM PARTITARI"));
    p.QueryPartitario.close();
    p.QueryPartitario.open();
    plat::ScriptedMessages msg;
    p.Pagina1_Partitari_ButtonTornaAReg->click();
    EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Nessuna riga partitario selezionata")));
    // The warning does not hold the user on the page: the window returns to the registrations all
    // the same.
    EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpRegistrazioni);
}

TEST_F(PaginaPartitario, StampaAsksToRecomputeWhenTheFiltersChanged)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    registrazione(2, "2025-03-20", "01002000001", "A", 30);
    auto f = finestra();
    TFramePartitari& p = pagina(*f);
    ASSERT_TRUE(f->CaricaPartitario(kCassa));
    std::vector<std::pair<int, QDate>> stampe;
    // Takes the place of opening the print dialog and records the movement count and end date it
    // would get, so the test can count prints without a window.
    p.ApriStampa = [&](const TPartitario& t, const QDate&, const QDate& fine) { stampe.emplace_back(t.NumeroMovimenti, fine); };

    p.Pagina1_Partitari_ButtonStampa->click();
    ASSERT_EQ(stampe.size(), 1u) << "unchanged filters: printed at once";

    // The new end date lies between the two movements, of 10 and 20 March, so a recomputed ledger
    // has one movement and the old one two.
    p.Pagina1_Partitari_EditDataFine->setText(QStringLiteral("15/03/2025"));
    {
        plat::ScriptedMessages msg;
        // Declining must leave the count of prints at 1: the outdated ledger is not printed
        // either.
        msg.answer(plat::mrNo);
        p.Pagina1_Partitari_ButtonStampa->click();
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_EQ(msg.texts()[0], QStringLiteral("Sono cambiate le opzioni di visualizzazione: per avviare la stampa è "
                                                 "necessario ricalcolare il partitario.\rProcedere?"));
        EXPECT_EQ(stampe.size(), 1u) << "No prints nothing";
    }
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        p.Pagina1_Partitari_ButtonStampa->click();
    }
    ASSERT_EQ(stampe.size(), 2u);
    // One movement and 15 March show that the print got the recomputed ledger, not the one loaded
    // at the start.
    EXPECT_EQ(stampe[1], std::make_pair(1, QDate(2025, 3, 15))) << "the recomputed ledger with its dates";
}

TEST_F(PaginaPartitario, TheGeneralLedgerDialogPicksTheAccount)
{
    registrazione(1, "2025-03-10", "01002000001", "D", 80);
    registrazione(2, "2026-01-10", "01002000001", "D", 20);
    a.impostazione(QStringLiteral("DataInizioPartitarioDefault"), QStringLiteral("01/01/2025"));
    TDataModuleContabF modulo(slot);
    {
        TPartitarioGenForm g(nullptr, &modulo);
        EXPECT_EQ(g.caption(), QStringLiteral("Partitario - Utente: mario - Ditta: ") + (*slot)->Ditta);
        EXPECT_EQ(g.EditDataInizio->text(), QStringLiteral("01/01/2025"));
        // A code that leads to no account: Ok must warn and leave CodiceConto empty, so the caller
        // has nothing to load.
        g.EditCodice->setText(QStringLiteral("99"));
        plat::ScriptedMessages msg;
        g.ButtonOk->click();
        EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Nessun conto selezioanto")));
        EXPECT_TRUE(g.CodiceConto.isEmpty());

        // Enter completes a partial code, and confirms a complete one.
        g.EditCodice->setText(QStringLiteral("1 2 1"));
        g.InvioCodice();
        EXPECT_EQ(g.EditCodice->text(), QStringLiteral("01002000001"));
        EXPECT_EQ(g.EditDescrizione->text(), QStringLiteral("Cassa"));
        // The first Enter has just completed the code. The choice is made by the second one, which
        // finds it complete, sets CodiceConto and closes with mrOk.
        EXPECT_TRUE(g.CodiceConto.isEmpty());
        g.InvioCodice();
        EXPECT_EQ(g.CodiceConto, QStringLiteral("01002000001"));
        EXPECT_EQ(g.modalResult(), plat::mrOk);
    }

    // The window's start-date filter opens on the company's value, not a
    // user's own.
    a.impostazione(QStringLiteral("DataInizioPartitarioDefault"), QStringLiteral("01/06/2025"), a.utente);
    // The user's own value is 01/06/2025 and the company's is 01/01/2025; the page must open with
    // the latter.
    auto f = finestra();
    EXPECT_EQ(pagina(*f).Pagina1_Partitari_EditDataInizio->text(), QStringLiteral("01/01/2025"));
    // Must exist before PartitarioGenerale opens its modal dialog, because that call does not
    // return until the dialog is closed. The code typed in is already complete, so a single Enter
    // confirms it.
    plat::ModalDriver d([](plat::Form& w) {
        auto& g = static_cast<TPartitarioGenForm&>(w);
        g.EditCodice->setText(QStringLiteral("01002000001"));
        g.EditDataFine->setText(QStringLiteral("31/12/2025"));
        g.CheckTotInizioAnno->setChecked(true);
        g.InvioCodice();
    });
    f->PaginaPartitario().PartitarioGenerale();
    TFramePartitari& p = pagina(*f);
    EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpPartitario);
    EXPECT_EQ(p.Pagina1_Partitari_EditDataFine->text(), QStringLiteral("31/12/2025"));
    EXPECT_TRUE(p.Pagina1_Partitari_CheckTotInizioAnno->isChecked());
    // The dates run from 01/01/2025 to 31/12/2025, so the registration of January 2026 is left
    // out. The opening row is among the rows but is not counted as a movement, hence 1 here and 2
    // below.
    EXPECT_EQ(p.Partitario()->Partitario().NumeroMovimenti, 1);
    EXPECT_EQ(p.Partitario()->Partitario().Righe.size(), 2u) << "with the opening row of 01/01/2025";
}

TEST_F(PaginaPartitario, TheCustomersPartitarioOpensTheJournalOnItsLedger)
{
    registrazione(1, "2025-03-10", "01001000001", "D", 80);
    RegistraModuloContabile();
    plat::Query lista;
    lista.setDatabase(&(*slot)->IBDatabase1);
    lista.setTransaction(&(*slot)->IBTransaction1);
    lista.setSql(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = '1000'"));
    (*slot)->IBTransaction1.startIfNeeded();
    lista.open();
    {
        TFrameClientiInfoEdit1 c;
        c.TabX = slot;
        // The page works on the query's current record, so `lista` must be open and stand on the
        // customer before the button is clicked.
        c.SourceClienti.setDataSet(&lista);
        c.Inizializza();
        QStringList aperte;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& f = static_cast<TPartitaForm&>(w);
            // Caption and account are read while the modal window is open, and checked after it
            // has closed.
            aperte << f.caption() << static_cast<TFramePartitari&>(f.PaginaPartitario()).Pagina1_Partitari_LabelConto->text();
        });
        plat::ScriptedMessages msg;
        c.ButtonPartitario->click();
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
        // An ASSERT, because the checks below index the list and must not run when no window was
        // opened.
        ASSERT_EQ(aperte.size(), 2);
        EXPECT_TRUE(aperte[0].startsWith(QStringLiteral("Gestione partita doppia")));
        EXPECT_EQ(aperte[1], QStringLiteral("01001000001 Rossi Spa"));

        // Without movements the click must give the message in place of a window. The script is
        // the same one, still empty after the first click, so its single text belongs to this
        // click.
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
        c.ButtonPartitario->click();
        EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Non è stato individuato nessun movimento da mostrare nel partitario")));
        EXPECT_EQ(aperte.size(), 2) << "no window without movements";
        // Detached while both objects are alive: the page is destroyed at the end of this block,
        // and `lista` is closed after it.
        c.SourceClienti.setDataSet(nullptr);
    }
    lista.close();
}

} // namespace
