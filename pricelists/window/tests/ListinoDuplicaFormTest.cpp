// Duplicating a supplier price-list row: the validity rules, the duplicate
// dialog, the copy and the closing of the row it replaces, their failures,
// and the window on the copy afterwards.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "framework/context/TabXForm.h"
#include "framework/util/Orologio.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "pricelists/edit/FrameListinoEdit2.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "pricelists/window/ListinoDuplicaForm.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ValiditaListino.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;

// Checks both rules on one table of dates around a fixed day. The second rule is given just the
// end, so a row starting tomorrow counts as current though it is not yet in force.
TEST(ValiditaListino, InForceAndStillCurrentFollowTheOpenEnds)
{
    const QDate oggi(2026, 6, 15), ieri = oggi.addDays(-1), domani = oggi.addDays(1);
    struct Caso {
        QDate inizio, fine;
        bool inVigore, corrente;
    };
    const Caso casi[] = {
        {QDate(), QDate(), true, true},
        {oggi, QDate(), true, true},
        {domani, QDate(), false, true},     // not yet in force, but not ended
        {QDate(), oggi, false, false},      // the end day itself is past validity
        {QDate(), domani, true, true},
        {ieri, ieri, false, false},
    };
    for (const Caso& c : casi) {
        // Names the failing pair; a null date prints as an empty string.
        const std::string nome = c.inizio.toString("yyyy-MM-dd").toStdString() + " / " +
                                 c.fine.toString("yyyy-MM-dd").toStdString();
        EXPECT_EQ(ListinoInVigore(c.inizio, c.fine, oggi), c.inVigore) << nome;
        EXPECT_EQ(ListinoAncoraCorrente(c.fine, oggi), c.corrente) << nome;
    }
}

namespace {

// Copies start on this date, so the expected rows can spell out 2026-06-15 whatever day the tests
// run.
const QDate kOggi(2026, 6, 15);

// Builds a price list whose four rows differ in how they can be replaced: row 1 is open, row 2
// ends in the future, row 3 has already ended, and row 4 is open but has no supplier. The helpers
// run the duplicate dialog on one row and read back the copy and the ends of the originals.
class ListinoDuplicaTest : public ::testing::Test {
protected:
    ListinoDuplicaTest()
    {
        // Fixes today's date for the code under test; the destructor passes a null date to undo
        // it, or later tests would inherit this day.
        ImpostaDataOdierna(kOggi);
        a.dichiaraTabelleVicine();
        a.creaListino();
        a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F01', 'Ferramenta Alpina')");
        a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F02', 'Bulloneria Sud')");
        a.execListino("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEART2, CODICEFORN, DESCRIZIONE, DESCRIZIONE1, "
                      "UDM, PRLISTINO, SCONTO1, PRACQNETTO, CODIVA, NOTE, INFO4, CLASSIFICAZIONE2, "
                      "DATAINIZIOVALIDITA) VALUES (1, 'VITE6', 'A', 'V6-A', 'F01', 'Vite d\u00B4acciaio', 'M6x20', "
                      "'PZ', 10.1234, 12.5, 8.8580, 22, 'Nota della vite', 3.5, 'Viteria', '2024-01-01')");
        a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
                      "VALUES (2, 'PERNO4', 'F01', '2025-01-01', '2099-12-31')");
        a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
                      "VALUES (3, 'DADO8', 'F01', '2020-01-01', '2023-01-01')");
        a.execListino("INSERT INTO LISTINO (ID, CODICE, DATAINIZIOVALIDITA) VALUES (4, 'RONDELLA', '2025-03-01')");
        // The next ID drawn is 11, which the tests use to find the first copy, and ripristina can
        // delete everything above 10.
        a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 10");
    }
    ~ListinoDuplicaTest() override
    {
        ImpostaDataOdierna(QDate());
        // Empty openers take back what RegistraAperturaListino registered, so the next test starts
        // without them.
        for (const QString& n : {Finestre::Listino, Finestre::ListinoIncorporato, Finestre::DuplicaListino})
            RegistraApertura(n, {});
    }

    std::unique_ptr<TListinoForm> finestra()
    {
        auto f = std::make_unique<TListinoForm>(a.modulo(), nullptr);
        f->show();
        return f;
    }
    // "&Duplica" on the row `id`, with `compila` filling the dialog; the
    // dialog is confirmed with "Duplica" unless `compila` closed it.
    void duplica(TListinoForm& f, int id, const std::function<void(TListinoDuplicaForm&)>& compila = {})
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(f.QueryListino.locate("ID", id));
        // The driver must stand before the click: the click opens a modal dialog and returns once
        // that is closed.
        plat::ModalDriver driver([&](plat::Form& w) {
            auto* d = qobject_cast<TListinoDuplicaForm*>(&w);
            ASSERT_NE(d, nullptr) << w.caption().toStdString();
            if (compila) compila(*d);
            // No click on OK is added when compila has already ended the dialog, for instance with
            // Enter or Escape.
            if (d->modalResult() == plat::mrNone && d->isVisible()) d->BitBtnOk->click();
        });
        f.FrameListinoEdit1_1->ButtonDuplica->click();
        dialoghi = driver.driven();
    }
    // Code, code 2, supplier, start and end of a row ("-" for NULL).
    QString riga(int id)
    {
        // COALESCE is needed on each column because concatenating a NULL in SQL makes the whole
        // string NULL.
        return a.sqlListino(QStringLiteral("SELECT COALESCE(CODICE, '-') || '|' || COALESCE(CODICEART2, '-') || '|' || "
                                           "COALESCE(CODICEFORN, '-') || '|' || COALESCE(DATAINIZIOVALIDITA, '-') || "
                                           "'|' || COALESCE(DATAFINEVALIDITA, '-') FROM LISTINO WHERE ID = %1")
                                .arg(id));
    }
    // The end of each of the four fixture rows.
    QString fini()
    {
        // Joins the ends in ID order, so with row 2 closed today the result is "- 2026-06-15
        // 2023-01-01 -".
        QStringList r;
        for (int id = 1; id <= 4; ++id)
            r << a.sqlListino(QStringLiteral("SELECT COALESCE(DATAFINEVALIDITA, '-') FROM LISTINO WHERE ID = %1").arg(id));
        return r.join(' ');
    }
    QString conta() { return a.sqlListino("SELECT COUNT(*) FROM LISTINO"); }
    // Undoes one case between two rounds of a table test: copies go, rows 1 and 4 reopen, row 2
    // gets its future end back. Row 3 is left alone because no case is expected to change its end.
    // Resetting the generator is up to the caller.
    void ripristina()
    {
        a.execListino("DELETE FROM LISTINO WHERE ID > 10");
        a.execListino("UPDATE LISTINO SET DATAFINEVALIDITA = NULL WHERE ID IN (1, 4)");
        a.execListino("UPDATE LISTINO SET DATAFINEVALIDITA = '2099-12-31' WHERE ID = 2");
    }

    // Declared first, so the temporary home exists before the archive is built and goes away after
    // it.
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    int dialoghi = 0;
    // What fini returns while no original row has been closed.
    const QString fini0 = "- 2099-12-31 2023-01-01 -";
};

} // namespace

// Takes one dialog through its start state, the help button and two refused confirmations, then
// Escape; a second dialog checks typing a quote and confirming with Enter.
TEST_F(ListinoDuplicaTest, DialogStartsOnTheRowAndKeepsItsOwnRules)
{
    // Without the registration the Duplica button reports a window that is not available.
    RegistraAperturaListino();
    auto f = finestra();
    QString testoSelezionato;
    f->QueryListino.locate("ID", 1);
    {
        plat::ModalDriver driver([&](plat::Form& w) {
            auto* d = qobject_cast<TListinoDuplicaForm*>(&w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->caption(), "Duplica listino");
            EXPECT_TRUE(d->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
            EXPECT_FALSE(d->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
            EXPECT_EQ(d->minimumSize(), d->maximumSize());
            const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_LE((d->frameGeometry().center() - schermo.center()).manhattanLength(), 4);
            for (QLineEdit* e : {d->EditCodice1, d->EditCodice2, d->EditCodice3, d->EditCodFornitore})
                EXPECT_EQ(e->maxLength(), 20) << e->objectName().toStdString();
            EXPECT_EQ(d->EditCodice2->text(), "V6-A");
            EXPECT_EQ(d->EditCodFornitore->text(), "F01");
            EXPECT_FALSE(d->CheckBoxNoDataFineVal->isChecked());
            EXPECT_EQ(d->focusWidget(), d->EditCodice1);
            // Taken before the fields are cleared below, which would drop the selection.
            testoSelezionato = d->EditCodice1->selectedText();
            testing_support::saveScreenshot(d, "ListinoDuplicaForm");

            // "?" explains when the end is set.
            d->ButtonHelpDataFineVal->click();
            // No code at all: the dialog stays.
            for (QLineEdit* e : {d->EditCodice1, d->EditCodice2, d->EditCodice3}) e->clear();
            // Enter stands for the OK button; modalResult staying mrNone proves that the dialog
            // refused to close.
            testing_support::PremiTasto(d->EditCodice1, Qt::Key_Return);
            EXPECT_EQ(d->modalResult(), plat::mrNone);
            // A supplier code longer than its column is named.
            d->EditCodice3->setText("X");
            // Twelve characters fit the edit's limit of 20, so the refusal comes from the dialog's
            // own check, which also puts the focus on the field to correct.
            d->EditCodFornitore->setText("FORNITORE123");
            d->BitBtnOk->click();
            EXPECT_EQ(d->modalResult(), plat::mrNone);
            EXPECT_EQ(d->focusWidget(), d->EditCodFornitore);
            // Escape cancels.
            testing_support::PremiTasto(d->EditCodice3, Qt::Key_Escape);
            EXPECT_EQ(d->modalResult(), plat::mrCancel);
        });
        f->FrameListinoEdit1_1->ButtonDuplica->click();
        EXPECT_EQ(driver.driven(), 1);
    }
    EXPECT_EQ(testoSelezionato, "VITE6");
    // Help, missing code and long supplier make three; Escape adds none.
    ASSERT_EQ(msg.texts().size(), 3) << msg.texts().join("|").toStdString();
    EXPECT_EQ(msg.shown()[0].text, "La data fine validità viene impostata automaticamente solamente quando si duplica "
                                   "un articolo con stesso cod. fornitore e codice1");
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Custom);
    EXPECT_EQ(msg.shown()[1].text, "Specificare almeno un codice");
    EXPECT_EQ(msg.shown()[1].type, plat::MsgType::Warning);
    EXPECT_TRUE(msg.shown()[2].text.contains("\"Codice fornitore\"")) << msg.shown()[2].text.toStdString();
    EXPECT_EQ(conta(), "4");
    EXPECT_EQ(fini(), fini0);
    EXPECT_EQ(f->Modo, 0);

    // A typed quote is shown and stored as "´"; Enter duplicates.
    msg.clear();
    duplica(*f, 1, [](TListinoDuplicaForm& d) {
        d.EditCodice1->clear();
        testing_support::DigitaTesto(d.EditCodice1, "VI'TE");
        EXPECT_EQ(d.EditCodice1->text(), "VI\u00B4TE");
        // The substitution is one character for one, so the cursor still stands at the end of the
        // five characters.
        EXPECT_EQ(d.EditCodice1->cursorPosition(), 5);
        testing_support::PremiTasto(d.EditCodice1, Qt::Key_Return);
    });
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    EXPECT_EQ(riga(11), "VI\u00B4TE|V6-A|F01|2026-06-15|-");
    // The copy has another code 1, so it replaces nothing and row 1 stays open.
    EXPECT_EQ(fini(), fini0);
    // The window opens the copy for editing and refuses to close during an edit, so the edit is
    // cancelled first.
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    f->close();
}

// Runs a table of duplicates and compares the copy and the ends of the four originals. An original
// is closed today when the copy keeps its code 1 and supplier, unless the check box forbids it or
// the row has already ended.
TEST_F(ListinoDuplicaTest, CopyStartsTodayAndEndsTheRowItReplaces)
{
    RegistraAperturaListino();
    struct Caso {
        const char* nome;
        int sorgente;
        // No value leaves the field as the dialog filled it, while an empty string clears it; the
        // table needs both.
        std::optional<QString> codice1, codice2, fornitore;
        bool noDataFine;
        QString copia, fini;
    };
    // A cleared code 1 or supplier falls back to the source's value in the copy. With the supplier
    // cleared row 1 still ends; with code 1 cleared and code 2 changed it stays open. Row 2 hands
    // its 2099 end to the copy and ends today itself, while row 3's past end is not handed on, so
    // its copy is open. For row 4, no supplier on either side counts as the same supplier.
    const Caso casi[] = {
        {"unchanged", 1, {}, {}, {}, false, "VITE6|V6-A|F01|2026-06-15|-", "2026-06-15 2099-12-31 2023-01-01 -"},
        {"end kept", 1, {}, {}, {}, true, "VITE6|V6-A|F01|2026-06-15|-", fini0},
        {"other supplier", 1, {}, {}, "F02", false, "VITE6|V6-A|F02|2026-06-15|-", fini0},
        {"supplier emptied", 1, {}, {}, "", false, "VITE6|V6-A|F01|2026-06-15|-", "2026-06-15 2099-12-31 2023-01-01 -"},
        {"code 1 emptied", 1, "", "X9", {}, false, "VITE6|X9|F01|2026-06-15|-", fini0},
        {"future end", 2, {}, {}, {}, false, "PERNO4|-|F01|2026-06-15|2099-12-31", "- 2026-06-15 2023-01-01 -"},
        {"ended source", 3, {}, {}, {}, false, "DADO8|-|F01|2026-06-15|-", fini0},
        {"no supplier", 4, {}, {}, {}, false, "RONDELLA|-|-|2026-06-15|-", "- 2099-12-31 2023-01-01 2026-06-15"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = finestra();
        duplica(*f, c.sorgente, [&](TListinoDuplicaForm& d) {
            if (c.codice1) d.EditCodice1->setText(*c.codice1);
            if (c.codice2) d.EditCodice2->setText(*c.codice2);
            if (c.fornitore) d.EditCodFornitore->setText(*c.fornitore);
            d.CheckBoxNoDataFineVal->setChecked(c.noDataFine);
        });
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
        EXPECT_EQ(riga(11), c.copia);
        EXPECT_EQ(fini(), c.fini);
        EXPECT_EQ(conta(), "5");
        f->FrameListinoEdit2_1->ButtonAnnulla->click();
        f->close();
        // The window is destroyed before ripristina changes the rows under it; the generator then
        // goes back so that the next copy is row 11 again.
        f.reset();
        ripristina();
        a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 10");
        msg.clear();
    }
    // The other columns are the source's.
    auto f = finestra();
    duplica(*f, 1);
    // SCONTO2 was not set on row 1, and -1.00 shows that it is still NULL in the copy rather than
    // 0. Values come back with their column's scale, so 12.5 reads 12.50.
    EXPECT_EQ(a.sqlListino("SELECT ESTENSIONE || '|' || DESCRIZIONE || '|' || DESCRIZIONE1 || '|' || UDM || '|' || "
                           "PRLISTINO || '|' || SCONTO1 || '|' || PRACQNETTO || '|' || CODIVA || '|' || NOTE || '|' || "
                           "INFO4 || '|' || CLASSIFICAZIONE2 || '|' || COALESCE(SCONTO2, -1) FROM LISTINO WHERE ID = 11").toStdString(),
              "A|Vite d\u00B4acciaio|M6x20|PZ|10.1234|12.50|8.8580|22|Nota della vite|3.5000|Viteria|-1.00");
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
}

// Follows the copy after the dialog. IDs are drawn in sequence, so the four copies made here are
// 11, 12, 13 and 14, and the checks depend on that order.
TEST_F(ListinoDuplicaTest, WindowEditsTheUnlockedCopyAndKeepsItOnCancel)
{
    RegistraAperturaListino();
    auto f = finestra();
    duplica(*f, 1);
    // Mode 2 is the edit of an existing row. The copy is not handled as a new row, which
    // cancelling would delete.
    ASSERT_EQ(f->Modo, 2) << msg.texts().join("|").toStdString();
    EXPECT_EQ(f->Codice, "11");
    EXPECT_EQ(f->PaginaCorrente(), "Inserimento");
    EXPECT_EQ(f->QueryListino.fieldByName("ID").asInteger(), 11);
    EXPECT_EQ(f->FrameListinoEdit2_1->EditCodice->text(), "VITE6");
    EXPECT_FALSE(f->GridListino()->isEnabled());
    EXPECT_FALSE(f->TabSetListino->isEnabled());
    EXPECT_FALSE(f->close());
    testing_support::saveScreenshot(f.get(), "ListinoForm_Duplicato");

    // Nobody holds the copy: another user may edit it at once.
    msg.clear();
    auto g = finestra();
    ASSERT_TRUE(g->QueryListino.locate("ID", 11));
    g->FrameListinoEdit1_1->ButtonEdit->click();
    EXPECT_EQ(g->Modo, 2);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();

    // Storing the copy while the other user holds it would wait for that
    // user: it is refused at once and the edit stays open.
    f->FrameListinoEdit2_1->EditPrimaDescrizione->setText("Vite nuova");
    f->FrameListinoEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: l'articolo corrente è in uso da un'altro utente"});
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(f->FrameListinoEdit2_1->EditPrimaDescrizione->text(), "Vite nuova");
    // Gives up the second window's lock, so that the same store goes through below.
    g->FrameListinoEdit2_1->ButtonAnnulla->click();
    msg.clear();

    // The copy is stored as an edited row; cancelling another copy keeps it.
    f->FrameListinoEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(f->Modo, 0) << msg.texts().join("|").toStdString();
    EXPECT_EQ(a.sqlListino("SELECT DESCRIZIONE FROM LISTINO WHERE ID = 11"), "Vite nuova");
    duplica(*f, 11);
    ASSERT_EQ(f->Modo, 2);
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(riga(12), "VITE6|V6-A|F01|2026-06-15|-");
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();

    // A selection that leaves the copy out is dropped to show it.
    f->FrameListinoEdit1_1->EditRicercaCodice->setText("PERNO4");
    f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    ASSERT_TRUE(f->PanelSelezioneListino->isVisible());
    // PERNO5 is outside the selection on PERNO4, so the window must clear the selection to stand
    // on copy 13.
    duplica(*f, 2, [](TListinoDuplicaForm& d) { d.EditCodice1->setText("PERNO5"); });
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(f->QueryListino.fieldByName("CODICE").asString(), "PERNO5");
    EXPECT_FALSE(f->PanelSelezioneListino->isVisible());
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();

    // A list fixed on one article cannot show a copy of another code: the
    // copy is kept and the window stays on the list.
    f->SettaCodiceArticoloFisso("VITE6");
    duplica(*f, 1, [](TListinoDuplicaForm& d) { d.EditCodice1->setText("VITE8"); });
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{"Il nuovo record (ID 14) è stato inserito ma non fa parte dell'elenco corrente"});
    EXPECT_EQ(riga(14), "VITE8|V6-A|F01|2026-06-15|-");
    f->close();
    g->close();
}

// Provokes the two failures of a duplication, first the closing of the original and then the
// insert. Both times the row count and the ends must be as before, and Errore.sql must hold the
// statement that failed.
TEST_F(ListinoDuplicaTest, FailedInsertOrClosingKeepsNothingAndRecordsTheStatement)
{
    RegistraAperturaListino();
    auto f = finestra();
    const QString errori = stato.file("Errore.sql");

    // The closing meets the row that another user is editing: it is reported
    // at once and the copy goes with it.
    auto g = finestra();
    ASSERT_TRUE(g->QueryListino.locate("ID", 1));
    g->FrameListinoEdit1_1->ButtonEdit->click();
    ASSERT_EQ(g->Modo, 2);
    // The copy is inserted before the update of row 1 meets the lock, so a count of 4 proves that
    // the insert was undone too.
    duplica(*f, 1);
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    // TestoErrore is given a one-character detail that is cut off again, which leaves the fixed
    // start of the message to compare.
    EXPECT_TRUE(msg.texts()[0].startsWith(TestoErrore("Errore interno durante il settaggio della data fine validità", "x").chopped(1)))
        << msg.texts()[0].toStdString();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(conta(), "4");
    EXPECT_EQ(fini(), fini0);
    QFile file(errori);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("UPDATE LISTINO SET DATAFINEVALIDITA"));
    file.close();
    // Frees row 1, so the trigger below is the one obstacle left.
    g->FrameListinoEdit2_1->ButtonAnnulla->click();

    // An insert the archive refuses.
    a.execListino("CREATE EXCEPTION NO_COPIA 'copia rifiutata'");
    // A trigger that raises on every insert makes the archive itself refuse the copy, after the
    // dialog has accepted it.
    a.execListino("CREATE TRIGGER LISTINO_NO_COPIA FOR LISTINO BEFORE INSERT AS BEGIN EXCEPTION NO_COPIA; END");
    msg.clear();
    duplica(*f, 1);
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(TestoErrore("Errore interno: impossibile inserire il nuovo record", "x").chopped(1)))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains("copia rifiutata"));
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(f->PaginaCorrente(), "Consultazione");
    EXPECT_EQ(conta(), "4");
    EXPECT_EQ(fini(), fini0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(testo.contains("INSERT INTO LISTINO")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("VITE6")) << testo.toStdString();
    f->close();
    g->close();
}

// Covers two refusals that must come before the dialog opens: an empty list and a read-only
// window.
TEST_F(ListinoDuplicaTest, EmptyListWarnsAndReadOnlyNeverDuplicates)
{
    RegistraAperturaListino();
    auto f = finestra();
    f->FrameListinoEdit1_1->EditRicercaCodice->setText("NESSUNO");
    f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    ASSERT_TRUE(f->ListaVuota());
    {
        // Would confirm a dialog that opened by mistake, so the test fails on the count instead of
        // waiting for input.
        plat::ModalDriver driver([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        f->FrameListinoEdit1_1->ButtonDuplica->click();
        EXPECT_EQ(driver.driven(), 0);
    }
    EXPECT_EQ(msg.texts(), QStringList{"La tabella è vuota"});
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);

    msg.clear();
    // Refills the list first, so that the refusal below is due to read-only mode and not to an
    // empty table.
    f->AnnullaSelezClick();
    f->DisabilitaEditazione();
    EXPECT_FALSE(f->FrameListinoEdit1_1->ButtonDuplica->isEnabled());
    {
        plat::ModalDriver driver([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        // A disabled button ignores clicks, so the handler is called directly to test its own
        // check.
        f->DuplicaClick();
        EXPECT_EQ(driver.driven(), 0);
    }
    EXPECT_EQ(msg.texts(), QStringList{kUtenteNonAbilitato});
    EXPECT_EQ(conta(), "4");
    f->close();
}
