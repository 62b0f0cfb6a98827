// The serial search and its tracing windows on a small archive: filters,
// the information labels, the buttons and their messages, the history's
// running balances, the ancestry and dependants orders, and a failing
// archive.
#include <gtest/gtest.h>

#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/seriali/CercaSerialiForm.h"
#include "picking/seriali/TracciaSerialeForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

// Fixture for the search window and its tracing windows. Tests fill the archive first and open a
// window afterwards, because the rows are read when the window is created. They then compare
// columns as lists of strings, so numbers are checked in their text form.
class CercaSeriali : public testing_support::ArchivioSerialiRighe {
protected:
    // Neither shown nor run modally: the list is already filled when the constructor returns, so
    // tests can read it at once. The caller owns the window and may destroy it with reset() before
    // opening another.
    std::unique_ptr<TCercaSerialiForm> apri()
    {
        auto f = std::make_unique<TCercaSerialiForm>(nullptr, modulo());
        return f;
    }

    // fetchAll comes first so that recordCount covers the whole result and not just the rows read
    // so far. The list is sorted, so the expected values do not depend on the order of the query.
    static QStringList seriali(TCercaSerialiForm& f)
    {
        QStringList out;
        auto& q = f.QueryRicerche;
        q.fetchAll();
        for (int i = 0; i < q.recordCount(); ++i) out << q.rowValue(i, q.fieldIndex(QStringLiteral("SERIALE"))).toString();
        out.sort();
        return out;
    }

    // Unlike seriali(), this keeps the order of the table. The running balances and the
    // depth-first order are part of what the tests check, so sorting here would hide a mistake.
    static QStringList colonna(plat::MemTable& t, const char* nome)
    {
        QStringList out;
        const int c = t.fieldIndex(QString::fromLatin1(nome));
        for (int i = 0; i < t.recordCount(); ++i) out << t.rowValue(i, c).toString();
        return out;
    }

    // Takes the place of the user at the message boxes: it records their texts in order and gives
    // the answers queued with answer(). clear() between steps keeps each expected list down to the
    // messages of that step.
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(CercaSeriali, EachFilterSearchesItsOwnColumnAndTheStockBoxHidesEmptySerials)
{
    // The name is stored with an acute accent, while the search below types "l'ab" with a plain
    // apostrophe in lower case. The match needs both the two signs and the two cases to be treated
    // alike.
    seriale({.seriale = "S-A1", .articolo = "SEDIA", .qcar = 1, .cliente = "1000", .ragsoc = QString::fromUtf8("L´ABETE"),
             .descrizione = "Sedia rossa", .lotto = "LT9"});
    // Loads and unloads are both 2, so the stock is 2 - 2 = 0 and the stock box must hide this
    // serial. The lot LT1000 contains the customer code of S-A1, which would expose a filter
    // reading the wrong edit.
    seriale({.seriale = "S-B2", .articolo = "TAVOLO", .qcar = 2, .qscar = 2, .fornitore = "2000", .ragsoc = "Fornitori Srl",
             .descrizione = "Tavolo", .lotto = "LT1000"});
    // Customer 2000 here and supplier 2000 on S-B2 share a code on purpose: searching it as a
    // customer must give X-C3, as a supplier S-B2.
    seriale({.seriale = "X-C3", .articolo = "SEDIA", .qcar = 3, .cliente = "2000", .descrizione = "Sedia blu"});
    auto f = apri();
    EXPECT_EQ(seriali(*f), QStringList({"S-A1", "S-B2", "X-C3"}));
    // No serial of a subcontracting: its red label was never made.
    EXPECT_FALSE(f->LabelSerialeContoLavoro.built());

    // Pointers to members let one loop drive every edit. The texts are fragments in the other case
    // where possible: "edi" is found inside SEDIA, and "lt1" finds LT1000 but not LT9.
    const struct {
        QLineEdit* TCercaSerialiForm::*edit;
        const char* testo;
        QStringList attesi;
    } casi[] = {
        {&TCercaSerialiForm::EditSeriale, "s-", {"S-A1", "S-B2"}},
        {&TCercaSerialiForm::EditArticolo, "edi", {"S-A1", "X-C3"}},
        {&TCercaSerialiForm::EditDescrizioneArt, "BLU", {"X-C3"}},
        {&TCercaSerialiForm::EditLotto, "lt1", {"S-B2"}},
        {&TCercaSerialiForm::EditCodCliente, "2000", {"X-C3"}},
        {&TCercaSerialiForm::EditCodFornitore, "2000", {"S-B2"}},
        {&TCercaSerialiForm::EditRagSoc, "l'ab", {"S-A1"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        ((*f).*(c.edit))->setText(QString::fromUtf8(c.testo));
        // The text alone changes nothing that is checked here; the click runs the search. The edit
        // is emptied after the check so that the next case filters by its own column alone.
        f->ButtonAttivaSel->click();
        EXPECT_EQ(seriali(*f), c.attesi);
        ((*f).*(c.edit))->clear();
    }
    // Customer and lot together: each its own text.
    f->EditCodCliente->setText(QStringLiteral("1000"));
    f->EditLotto->setText(QStringLiteral("LT9"));
    f->ButtonAttivaSel->click();
    EXPECT_EQ(seriali(*f), QStringList({"S-A1"}));
    // The customer is still 1000, which belongs to S-A1, while LT1000 is the lot of S-B2. The
    // filters are joined by AND, so no serial is left; a dropped customer filter would list S-B2.
    f->EditLotto->setText(QStringLiteral("LT1000"));
    f->ButtonAttivaSel->click();
    EXPECT_TRUE(seriali(*f).isEmpty());
    // Enter in an edit runs the search; "Annulla Selez." empties every edit.
    f->EditLotto->setText(QStringLiteral("LT9"));
    // The signal is emitted directly because the window is not on screen and has no keyboard
    // focus.
    emit f->EditLotto->returnPressed();
    EXPECT_EQ(seriali(*f), QStringList({"S-A1"}));
    // The button also searches again: all three serials are back without a click on the search
    // button.
    f->ButtonAnnullaSel->click();
    EXPECT_TRUE(f->EditCodCliente->text().isEmpty());
    EXPECT_EQ(seriali(*f).size(), 3);

    // The stock box hides the serial whose loads and unloads match, and
    // comes back checked for the same user after closing.
    f->CheckEscludiGiacenzaNulla->click();
    EXPECT_EQ(seriali(*f), QStringList({"S-A1", "X-C3"}));
    // Closed before it is destroyed, so that the window goes through its normal closing and the
    // state of the box is there for the next one. The unchecked state is taken through the same
    // round below.
    f->close();
    f.reset();
    auto g = apri();
    EXPECT_TRUE(g->CheckEscludiGiacenzaNulla->isChecked());
    EXPECT_EQ(seriali(*g), QStringList({"S-A1", "X-C3"}));
    g->CheckEscludiGiacenzaNulla->click();
    g->close();
    EXPECT_FALSE(apri()->CheckEscludiGiacenzaNulla->isChecked());
}

TEST_F(CercaSeriali, LabelsShowBothStocksAndTheCreatingRowDescription)
{
    const qint64 nota = this->nota(true);
    riga(true, nota, 1, QStringLiteral("ART1"), QStringLiteral("Telaio in acciaio"), 4, 2.5);
    // The two stocks have different sources. The total is 5.125 - 3 = 2.125 from the serial's own
    // figures, shown as "2,12", so the final 5 does not round up. The one for warehouse 1 comes
    // from the movements, 5 - 2 = 3, leaving out the 4 loaded in warehouse 2.
    seriale({.seriale = "S1", .linea = "DCAR1", .idDoc = nota, .nriga = 1, .qcar = 5.125, .qscar = 3, .contoLavoro = "1"});
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 5, QDate(2024, 1, 1));
    movimento(QStringLiteral("S1"), 1, QStringLiteral("SCA"), 2, QDate(2024, 1, 2));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("CAR"), 4, QDate(2024, 1, 2));
    // Document and row number point to the existing "Telaio in acciaio" row, so the empty
    // description expected below depends on the line code and not on a row that cannot be found.
    seriale({.seriale = "S2", .linea = "VIA", .idDoc = nota, .nriga = 1});
    auto f = apri();
    ASSERT_TRUE(f->QueryRicerche.locate(QStringLiteral("SERIALE"), QStringLiteral("S1")));
    EXPECT_TRUE(f->LabelGiacenza->text().isEmpty());
    // The labels are filled by the timer's handler, not by the change of row. Calling it directly
    // spares the test a wait and lets it check the empty state before and the filled state after.
    f->TimerIDTimer();
    EXPECT_EQ(f->LabelGiacenza->text(), "Giacenza mag 1: 3  -  Giacenza tot: 2,12");
    EXPECT_EQ(f->LabelDescrizione->text(), "Telaio in acciaio");
    EXPECT_FALSE(f->LabelSerialeContoLavoro->isHidden());

    // A serial whose line was deleted: no description; the labels clear as
    // soon as the row changes.
    ASSERT_TRUE(f->QueryRicerche.locate(QStringLiteral("SERIALE"), QStringLiteral("S2")));
    EXPECT_TRUE(f->LabelDescrizione->text().isEmpty());
    EXPECT_TRUE(f->LabelSerialeContoLavoro->isHidden());
    f->TimerIDTimer();
    EXPECT_TRUE(f->LabelDescrizione->text().isEmpty());
    EXPECT_EQ(f->LabelGiacenza->text(), "Giacenza mag 1: 0  -  Giacenza tot: 0");
}

TEST_F(CercaSeriali, ButtonsNeedARowAndTheRecalculationsReportTheirOutcome)
{
    // The archive holds no serial yet, so there is no current row and each button must answer with
    // its message instead of working on an empty serial.
    auto f = apri();
    for (QPushButton* b : {f->ButtonStorico, f->ButtonAscendenze, f->ButtonDipendenze, f->ButtonRicalcolaAscendenze,
                           f->ButtonRicalcolaProduzione})
        b->click();
    f->ButtonRitorna->click();
    EXPECT_EQ(msg.texts(), QStringList({"Selezionare un seriale", "Selezionare un seriale", "Selezionare un seriale",
                                        "Selezionare un seriale", "Selezionare un seriale", "Nessun seriale selezionato"}));
    // The refused choice must leave the window open: any other modal result would end a modal run
    // with nothing chosen.
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    for (const QString& v : {f->ArticoloSelezionato(), f->SerialeSelezionato(), f->ValoreTmpSelezionato(),
                             f->ValoreDefinitivoSelezionato()})
        EXPECT_TRUE(v.isEmpty());
    f.reset();

    // A serial of a purchase-invoice row whose value differs from the row's.
    sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, IMPORTO) "
                       "VALUES (40, 1, 'ART1', 3, 30)"));
    // The invoice row is worth 30 for 3 pieces, so the recalculated value is 30 / 3 = 10, against
    // the 1,5 the serial starts with.
    seriale({.seriale = "ACQ", .linea = "FCAR1", .idDoc = 40, .nriga = 1, .qcar = 1});
    // A second row makes the later checks on SerialeSelezionato meaningful: the list must come
    // back to ACQ after a recalculation, not merely to the one row there is.
    seriale({.seriale = "ALTRO", .qcar = 1});
    f = apri();
    ASSERT_TRUE(f->QueryRicerche.locate(QStringLiteral("SERIALE"), QStringLiteral("ACQ")));
    // A profile above 100 only looks: both recalculations refused, nothing
    // asked, the value as it was.
    inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 150 WHERE CODICE = %1").arg(utente));
    msg.clear();
    f->ButtonRicalcolaAscendenze->click();
    f->ButtonRicalcolaProduzione->click();
    const QString rifiuto = QString::fromUtf8(
        "Il profilo dell'utente consente la sola consultazione: il ricalcolo dei valori non è consentito");
    EXPECT_EQ(msg.texts(), QStringList({rifiuto, rifiuto}));
    EXPECT_EQ(f->ValoreTmpSelezionato(), "1,5");
    inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 100 WHERE CODICE = %1").arg(utente));
    msg.clear();
    // Queues one refusal. The next click has no queued answer and the recalculation goes ahead, so
    // the test covers both outcomes of the question.
    msg.answer(plat::mrNo);
    f->ButtonRicalcolaAscendenze->click();
    EXPECT_EQ(msg.texts(), QStringList({"Avviare il ricalcolo?"}));
    EXPECT_EQ(f->ValoreTmpSelezionato(), "1,5");
    msg.clear();
    f->ButtonRicalcolaAscendenze->click();
    EXPECT_EQ(msg.texts(), QStringList({"Avviare il ricalcolo?", "Ricalcolo effettuato"}));
    EXPECT_EQ(f->SerialeSelezionato(), "ACQ");
    EXPECT_EQ(f->ValoreTmpSelezionato(), "10");
    // Nothing left to recalculate; the production recalculation without
    // its causals fails with the engine's text.
    msg.clear();
    // The value is now 10, equal to that of the invoice row, so the same button finds nothing to
    // do. A repeated recalculation is reported as such and not as a success.
    f->ButtonRicalcolaAscendenze->click();
    f->ButtonRicalcolaProduzione->click();
    EXPECT_EQ(msg.texts(), QStringList({"Avviare il ricalcolo?", "Nessun seriale con i valori da ricalcolare",
                                        "Avviare il ricalcolo?",
                                        "Ricalcolo fallito:\rCausale scarico produzione non configurata"}));
    EXPECT_EQ(msg.shown().back().type, plat::MsgType::Error);
    EXPECT_EQ(f->SerialeSelezionato(), "ACQ");

    f->ButtonRitorna->click();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(f->ArticoloSelezionato(), "ART1");
}

TEST_F(CercaSeriali, TheArticlePageOpensTheSearchOnItsArticleAndGetsTheChoice)
{
    seriale({.seriale = "S-A1", .articolo = "SEDIA"});
    seriale({.seriale = "S-B2", .articolo = "TAVOLO"});
    RegistraCercaSeriali();
    TRichiestaApertura r;
    r.SlotContesto = contesto(utente);
    r.Codice = QStringLiteral("SEDIA");
    QStringList visti;
    {
        // The driver's callback acts on the window while ApriFinestra is still waiting for it; the
        // click on "Ritorna" is what lets that call return. The cast to a reference throws if a
        // different kind of window opens.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& f = dynamic_cast<TCercaSerialiForm&>(w);
            visti = seriali(f);
            f.ButtonRitorna->click();
        });
        EXPECT_TRUE(ApriFinestra(Finestre::CercaSeriali, r));
    }
    // Replaces the registered opener with an empty one, since the registration is not tied to this
    // test's objects and would otherwise remain for the tests that follow.
    RegistraApertura(Finestre::CercaSeriali, {});
    EXPECT_EQ(visti, QStringList({"S-A1"}));
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(r.Valori["Seriale"].toString(), "S-A1");
    EXPECT_EQ(r.Valori["Articolo"].toString(), "SEDIA");
}

TEST_F(CercaSeriali, HistoryKeepsOneRunningBalancePerWarehouseAndFiltersByCustomer)
{
    seriale({.seriale = "S1"});
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 10, QDate(2024, 1, 1));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("CAR"), 2, QDate(2024, 1, 2), QString(), QStringLiteral("2000"));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("SCA"), 3, QDate(2024, 1, 3), QStringLiteral("1000"));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("CAR"), 5, QDate(2024, 1, 4));
    // Another serial in the same warehouse: if its unload of 50 were counted, the balances of
    // warehouse 2 would be wrong.
    movimento(QStringLiteral("S9"), 2, QStringLiteral("SCA"), 50, QDate(2024, 1, 4));
    TStoricoSerialeForm f(nullptr, modulo(), QStringLiteral("S1"));
    EXPECT_EQ(f.caption(), "Storico seriale S1 - Utente: mario - Ditta: " + (*contesto(utente))->Ditta);
    EXPECT_EQ(colonna(f.TabSto, "MAGAZZINO"), QStringList({"1", "2", "2", "2"}));
    // Warehouse 1 stands at 10. Warehouse 2 runs on its own: 2, then 2 - 3 = -1, then -1 + 5 = 4.
    // The warning label stays visible although the last balance is positive, because one line on
    // the way went below zero.
    EXPECT_EQ(colonna(f.TabSto, "SALDOPRG"), QStringList({"10", "2", "-1", "4"}));
    EXPECT_EQ(colonna(f.TabSto, "RAGSOC"), QStringList({"", "Fornitori Srl", "Rossi Spa", ""}));
    EXPECT_FALSE(f.LabelNegativita->isHidden());

    f.EditCodCli->setText(QStringLiteral("1000"));
    f.ButtonRicalcola->click();
    // The balance is built from the filtered lines alone and starts at zero: the customer's single
    // unload gives -3, not the -1 it had in the full history.
    EXPECT_EQ(colonna(f.TabSto, "SALDOPRG"), QStringList({"-3"}));
    f.EditCodCli->clear();
    f.EditCodFor->setText(QStringLiteral("2000"));
    f.ButtonRicalcola->click();
    EXPECT_EQ(colonna(f.TabSto, "SALDOPRG"), QStringList({"2"}));
    EXPECT_TRUE(f.LabelNegativita->isHidden());
}

TEST_F(CercaSeriali, AncestryAndDependantsFollowTheLaunchesDepthFirst)
{
    // P is made of M1 and M2; M1 of R1, bought on an incoming note and
    // also sold (with a quantity of 0); P is sold too.
    const qint64 nota = this->nota(true);
    riga(true, nota, 1, QStringLiteral("ART1"), QStringLiteral("Grezzo"), 2, 8);
    seriale({.seriale = "R1", .linea = "DCAR1", .idDoc = nota, .nriga = 1, .lotto = "LR"});
    seriale({.seriale = "M2", .linea = "DCAR1", .idDoc = nota, .nriga = 1});
    seriale({.seriale = "M1"});
    const qint64 fattura = vendita(QStringLiteral("P"), 1, 90);
    seriale({.seriale = "P", .linea = "FT1", .idDoc = fattura, .nriga = 1});
    lancio(20, QDate(2024, 2, 1), 10, QStringLiteral("M1"), {QStringLiteral("R1")});
    // P uses M1, which launch 20 made from R1, so the two launches form a chain of two levels,
    // while M2 is a material with no launch behind it.
    lancio(21, QDate(2024, 3, 1), 11, QStringLiteral("P"), {QStringLiteral("M1"), QStringLiteral("M2")});
    vendita(QStringLiteral("R1"), 0, 5);
    // Has to be set before the dependants window is created, since that is when its rows are
    // built. The movement below carries this causal and the number of launch 20, which makes it
    // the load of M1.
    impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CAR"));
    movimento(QStringLiteral("M1"), 1, QStringLiteral("CAR"), 1, QDate(2024, 2, 1), QString(), QString(),
              QStringLiteral("RIFL20"));

    TAscendenzeForm a(nullptr, modulo(), QStringLiteral("P"));
    // M1 is followed down to R1 before M2 is looked at. A serial that no launch made ends its
    // branch with a row of its own creation: there both columns name the same serial and the
    // launch code is empty, as for R1 and M2.
    EXPECT_EQ(colonna(a.TabAscendenze, "SerialeAnalizzato"), QStringList({"P", "M1", "R1", "P", "M2"}));
    EXPECT_EQ(colonna(a.TabAscendenze, "Seriale"), QStringList({"M1", "R1", "R1", "M2", "M2"}));
    EXPECT_EQ(colonna(a.TabAscendenze, "Codice_Prod"), QStringList({"21", "20", "", "21", ""}));
    EXPECT_EQ(colonna(a.TabAscendenze, "Lotto")[2], "LR");
    EXPECT_EQ(colonna(a.TabAscendenze, "Valore")[2], "8");

    TDipendenzeForm d(nullptr, modulo(), QStringLiteral("R1"));
    // The sales of a serial come before the products made from it: R1 sold, R1 into M1, M1 into P,
    // P sold. P goes into nothing else, so a "FINE" row closes the chain.
    EXPECT_EQ(colonna(d.TabDipendenze, "Tipo"), QStringList({"VENDITA", "PRODUZIONE", "PRODUZIONE", "VENDITA", "FINE"}));
    EXPECT_EQ(colonna(d.TabDipendenze, "SerialeAnalizzato"), QStringList({"R1", "R1", "M1", "P", "P"}));
    EXPECT_EQ(colonna(d.TabDipendenze, "SerialeProdotto"), QStringList({"", "M1", "P", "", "P"}));
    // The sale of quantity 0 shows no value; the production row its load.
    EXPECT_EQ(colonna(d.TabDipendenze, "Valore"), QStringList({"", "10", "10", "90", "90"}));
    EXPECT_EQ(colonna(d.TabDipendenze, "Quantita")[1], "1");
    EXPECT_EQ(colonna(d.TabDipendenze, "Magazzino")[0], "1");
    EXPECT_EQ(d.ColoreRiga(0), QColor(0x80, 0xFF, 0xFF));
    EXPECT_EQ(d.ColoreRiga(1), ColoreDaValore(clFinestra));
    EXPECT_EQ(d.ColoreRiga(4), QColor(0xFF, 0xFF, 0xA6));
    // A failure while the rows are built is shown as a message and the window still opens, so an
    // empty list confirms that both windows read the archive without one.
    EXPECT_TRUE(msg.texts().isEmpty());
}

// A is made of B and B of A. The recursion carries the set of serials already visited: A appears
// once more as a material of B but is not expanded again. Without that set the descent would never
// stop, in either direction.
TEST_F(CercaSeriali, AMaterialCycleEnds)
{
    seriale({.seriale = "A"});
    seriale({.seriale = "B"});
    lancio(1, QDate(2024, 2, 1), 1, QStringLiteral("A"), {QStringLiteral("B")});
    lancio(2, QDate(2024, 3, 1), 2, QStringLiteral("B"), {QStringLiteral("A")});
    TAscendenzeForm a(nullptr, modulo(), QStringLiteral("A"));
    EXPECT_EQ(colonna(a.TabAscendenze, "Seriale"), QStringList({"B", "A"}));
    TDipendenzeForm d(nullptr, modulo(), QStringLiteral("A"));
    EXPECT_EQ(colonna(d.TabDipendenze, "SerialeProdotto"), QStringList({"B", "A"}));
}

TEST_F(CercaSeriali, ADatabaseFailureIsShownAndTheWindowsStayUsable)
{
    seriale({.seriale = "S1"});
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 1, QDate(2024, 1, 1));
    auto f = apri();
    ASSERT_EQ(seriali(*f), QStringList({"S1"}));
    // The tracing tables are gone: each window shows the failure, opens
    // empty and closes.
    sql(QStringLiteral("DROP TABLE STOPRODUZMATER"));
    // The dropped table serves the ancestry and the dependants, the dropped column the history, so
    // every one of the three windows meets a failing statement.
    sql(QStringLiteral("ALTER TABLE MOVMAG DROP NOMEOPERAZIONE"));
    int mostrate = 0;
    {
        // Counts each window and closes it at once. The count shows that a window still opens
        // after its message, and without the closing the clicks below would wait in the modal
        // loop.
        plat::ModalDriver d([&](plat::Form& w) {
            ++mostrate;
            w.setModalResult(plat::mrCancel);
        });
        f->ButtonStorico->click();
        f->ButtonAscendenze->click();
        f->ButtonDipendenze->click();
    }
    EXPECT_EQ(mostrate, 3) << msg.texts().join("|").toStdString();
    // ASSERT rather than EXPECT, because the checks below index into the list and must not run on
    // a shorter one.
    ASSERT_EQ(msg.texts().size(), 3);
    for (const QString& t : msg.texts()) EXPECT_TRUE(t.startsWith("Errore interno\r\n\r\n")) << t.toStdString();
    EXPECT_TRUE(msg.texts()[0].contains("NOMEOPERAZIONE"));
    EXPECT_TRUE(msg.texts()[1].contains("STOPRODUZMATER"));

    // The search itself: a statement the engine refuses leaves the window
    // as it was, and the next search lists again.
    msg.clear();
    f->EditSeriale->setText(QString(300, QLatin1Char('X')));
    f->ButtonAttivaSel->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno\r\n\r\n")) << msg.texts()[0].toStdString();
    // Empties the overlong text and searches again in the same window, which shows that the failed
    // statement did not leave the query unusable.
    f->ButtonAnnullaSel->click();
    EXPECT_EQ(seriali(*f), QStringList({"S1"}));
}
