// The supplier price-list window: opening, the detail frame's search
// edits, the picker protocol, new/edit/delete with the row lock, the
// selection panel, the fixed article code, read-only mode, and the window
// reached from the article register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>

#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/ZynRicercheForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "pricelists/edit/FrameListinoEdit2.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "pricelists/window/ListinoForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Works on four price-list rows: two share code VITE M6 at suppliers F1 and F2, one is DADO M6,
// and one has a lower-case code, a quote in its description and no code 2. The filter tests count
// on those differences.
class ListinoFormTest : public ::testing::Test {
protected:
    ListinoFormTest()
    {
        a.dichiaraTabelleVicine();
        a.creaListino();
        a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Ferramenta Alpina')");
        a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F2', 'Bulloneria Sud')");
        // Defaults for VAT code and unit that a new row takes over; a later test removes them and
        // then sets one the column cannot hold.
        a.tabx("CodIvaDefault", "22");
        a.tabx("UDMDefault", "PZ");
        riga(1, "VITE M6", "F1", "Vite testa esagonale", "V6-A");
        riga(2, "VITE M6", "F2", "Vite zincata", "V6-B");
        riga(3, "DADO M6", "F1", "Dado autobloccante", "d6");
        riga(4, "dado m8", "F2", "Dado d'acciaio", nullptr);
        // New rows start at ID 11, clear of the fixture's own.
        a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 10");
    }
    void riga(int id, const char* codice, const char* forn, const char* descr, const char* codice2)
    {
        // The ID is filled in first and the four texts together in one pass, so a text holding a
        // percent sign and a digit is not expanded again. Quotes turn into ´, the form the window
        // stores, which also keeps the SQL literal whole; a null codice2 becomes an unquoted NULL.
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, DESCRIZIONE, CODICEART2, PRLISTINO, "
                                     "SCONTO1, PRACQNETTO, CODIVA) VALUES (%1, '%2', '%3', '%4', %5, 10, 10, 9, 22)")
                          .arg(id)
                          .arg(QString::fromUtf8(codice), QString::fromUtf8(forn),
                               QString::fromUtf8(descr).replace(QLatin1Char('\''), QStringLiteral("\u00B4")),
                               codice2 ? QStringLiteral("'%1'").arg(QString::fromUtf8(codice2)) : QStringLiteral("NULL")));
    }
    std::unique_ptr<TListinoForm> finestra() { return std::make_unique<TListinoForm>(a.modulo(), nullptr); }
    // Collects the IDs now listed and puts the query back on the row it stood on, so a check does
    // not move the window. The sort makes the result independent of the grid's order, but it sorts
    // text: 11 would come before 2.
    QStringList ids(TListinoForm& f)
    {
        QStringList r;
        plat::Query& q = f.QueryListino;
        // A query that is not open counts as an empty list.
        if (!q.active()) return r;
        const int riga = q.recNo();
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName("ID").asString();
        // A negative record number means there was no row to go back to.
        if (riga >= 0) q.moveTo(riga);
        r.sort();
        return r;
    }
    QString listino(const QString& sql) { return a.sqlListino(sql); }
    ~ListinoFormTest() override
    {
        // Clears just these two openers; the tests that register Listino and ListinoIncorporato
        // take those back at their own end. The test on unavailable windows needs both of these
        // empty.
        RegistraApertura(Finestre::DuplicaListino, {});
        RegistraApertura(Finestre::ImportaListino, {});
    }

    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
};

} // namespace

// Checks the SQL text, the summary line and the bound values built from the four search edits:
// code 1, code 2, code 3 and description.
TEST(CriteriRicercaListino, EachFilledEditAddsItsBoundConditionAndSummaryPart)
{
    struct Caso {
        TCriteriListino criteri;
        QString testo, riepilogo;
        QVariantList valori;
    };
    // Code 1 is bound as typed. Code 2 is raised for plain letters only, so "àb-c" becomes "àB-C".
    // Code 3 keeps its case but has its quote replaced. The description is raised, has its quote
    // replaced too and is wrapped in percent signs, so "d'acc" binds %D´ACC%. The summary keeps
    // the apostrophe, and four empty edits give no condition at all.
    const std::vector<Caso> casi = {
        {{"vite", "", "", ""}, " AND (CODICE = :RICCODICE)", "CODICE=vite;", {"vite"}},
        {{"", "àb-c", "", ""}, " AND (CODICEART2 = :RICCODICE2)", "CODICEART2=àB-C;", {"àB-C"}},
        {{"", "", "x'y", ""}, " AND (CODICEART3 = :RICCODICE3)", "CODICEART3=x'y;", {"x\u00B4y"}},
        {{"", "", "", "d'acc"}, " AND (UPPER(DESCRIZIONE) LIKE :RICDESCRIZIONE)", "UPPER(DESCRIZIONE) LIKE %D'ACC%;",
         {"%D\u00B4ACC%"}},
        {{"A", "", "", "b"}, " AND (CODICE = :RICCODICE) AND (UPPER(DESCRIZIONE) LIKE :RICDESCRIZIONE)",
         "CODICE=A;UPPER(DESCRIZIONE) LIKE %B%;", {"A", "%B%"}},
        {{"", "", "", ""}, "", "", {}},
    };
    for (const Caso& c : casi) {
        const TFrammentoSql f = CriteriRicercaListino(c.criteri);
        EXPECT_EQ(f.Testo, c.testo);
        EXPECT_EQ(f.Riepilogo, c.riepilogo);
        QVariantList valori;
        // Just the values are compared here; the parameter names already appear in the expected
        // text.
        for (const auto& [n, v] : f.Parametri) valori << v;
        EXPECT_EQ(valori, c.valori) << c.riepilogo.toStdString();
    }
}

// Checks the window as it stands on opening: the column it adds back, the grid's identity, the
// full list, the search page and the controls that stay hidden until asked for.
TEST_F(ListinoFormTest, OpensOnThePriceListArchiveWithItsGridSearchPageAndMissingColumn)
{
    // Dropped before the window is built, because the window puts the column back while opening;
    // the count of 1 below shows it.
    a.execListino("ALTER TABLE LISTINO DROP DESCRIZIONE1");
    auto f = finestra();
    TTabXForm* ctx = f->Contesto();
    EXPECT_EQ(f->caption(), QStringLiteral("Listino  - Utente: mario - Ditta: ") + ctx->Ditta);
    EXPECT_EQ(listino("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LISTINO' AND "
                      "RDB$FIELD_NAME = 'DESCRIZIONE1'"),
              "1");
    TZynGrid* g = f->GridListino();
    EXPECT_EQ(g->CodiceProgetto, 200);
    EXPECT_EQ(g->Situazione(), 2);
    EXPECT_EQ(g->NomeTabella, "LISTINO");
    EXPECT_EQ(g->DatabaseImpostazioni, &ctx->IBDatabase2);
    EXPECT_TRUE(g->TabellaPiccola);
    EXPECT_EQ(f->CodIvaDefault, "22");
    EXPECT_EQ(ids(*f), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f->PaginaCorrente(), "Consultazione");
    ASSERT_NE(f->RicercheListino, nullptr);
    EXPECT_EQ(f->RicercheListino->parentWidget(), f->PanelListinoRicerche);
    for (const char* c : {"ID", "CODICE", "CODICEART2", "CODICEART3", "DESCRIZIONE", "CODICEFORN"})
        EXPECT_NE(f->RicercheListino->EditRicerca(c), nullptr) << c;
    // Hidden until a host or a picker asks for them.
    TFrameListinoEdit1* d = f->FrameListinoEdit1_1;
    f->show();
    // Lets pending events run, so that visibility is judged after the window has settled.
    testing_support::ProcessaEventi();
    EXPECT_FALSE(d->ButtonAggAnagrafica->isVisible());
    EXPECT_FALSE(d->ButtonRitorna->isVisible());
    EXPECT_FALSE(d->PanelFornAlt->isVisible());
    EXPECT_FALSE(f->PanelSelezioneListino->isVisible());
    EXPECT_FALSE(d->EditCambio->isVisible());
    // The look-ups of the current row, 400 ms after it became current.
    f->QueryListino.locate("ID", 3);
    // Called directly instead of waiting for the timer checked below.
    d->DecodificaFornitore();
    d->DecodificaCodIva();
    EXPECT_EQ(d->StaticRagSoc->text(), "Ferramenta Alpina");
    EXPECT_EQ(d->EditCodice->text(), "DADO M6");
    // The price 10 is shown with a decimal comma and two places.
    EXPECT_EQ(d->EditPrezzoListinoInLire->text(), "10,00");
    EXPECT_TRUE(d->TimerFornitore.isSingleShot());
    EXPECT_EQ(d->TimerFornitore.interval(), 400);
    testing_support::saveScreenshot(f.get(), "ListinoForm_Pagina1");
    f->TabSetListino->setCurrentIndex(1);
    EXPECT_EQ(f->NotebookListino->currentIndex(), 1);
    testing_support::saveScreenshot(f.get(), "ListinoForm_Ricerche");
    f->TabSetListino->setCurrentIndex(0);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->close();
}

// Filters from the detail frame's edits, clears, then filters from the search page.
// AnnullaCriteriDiFiltro empties the edits between unrelated searches, because a leftover value
// would be combined with the next one by AND.
TEST_F(ListinoFormTest, DetailFrameEnterFiltersAndTheSelectionPanelStaysUntilCleared)
{
    auto f = finestra();
    f->show();
    TFrameListinoEdit1* d = f->FrameListinoEdit1_1;
    // Code 2 is matched in upper case, code 1 as typed.
    d->EditRicercaCodice2->setText("v6-a");
    testing_support::PremiTasto(d->EditRicercaCodice2, Qt::Key_Return);
    EXPECT_EQ(ids(*f), QStringList{"1"});
    EXPECT_TRUE(f->PanelSelezioneListino->isVisible());
    EXPECT_EQ(f->EditSelezioneListino->text(), "CODICEART2=V6-A;");
    d->AnnullaCriteriDiFiltro();
    d->EditRicercaCodice->setText("dado m8");
    d->EventoEditKeyPress(d->EditRicercaCodice, Qt::Key_Return);
    EXPECT_EQ(ids(*f), QStringList{"4"});
    // The same code in capitals finds nothing, since code 1 is compared as stored and row 4 holds
    // "dado m8".
    d->EditRicercaCodice->setText("DADO M8");
    d->EventoEditKeyPress(d->EditRicercaCodice, Qt::Key_Return);
    EXPECT_TRUE(ids(*f).isEmpty());
    // A description part anywhere, any case, a quote as stored; two edits
    // combine with AND.
    d->AnnullaCriteriDiFiltro();
    // Row 4 holds "Dado d´acciaio": the typed quote is converted and both sides are raised, so
    // %D´ACC% matches.
    d->EditRicercaDescrizione->setText("D'ACC");
    d->EventoEditKeyPress(d->EditRicercaDescrizione, Qt::Key_Return);
    EXPECT_EQ(ids(*f), QStringList{"4"});
    // "it" occurs in "Vite testa esagonale" and in "Vite zincata"; Enter in the description edit
    // takes the code edit along.
    d->EditRicercaDescrizione->setText("it");
    d->EditRicercaCodice->setText("VITE M6");
    d->EventoEditKeyPress(d->EditRicercaDescrizione, Qt::Key_Return);
    EXPECT_EQ(ids(*f), (QStringList{"1", "2"}));
    EXPECT_EQ(f->EditSelezioneListino->text(), "CODICE=VITE M6;UPPER(DESCRIZIONE) LIKE %IT%;");
    // Another key does nothing.
    d->EditRicercaCodice->setText("DADO M6");
    // The edit now says DADO M6 but the list still shows rows 1 and 2: the filter waits for Enter.
    d->EventoEditKeyPress(d->EditRicercaCodice, Qt::Key_A);
    EXPECT_EQ(ids(*f), (QStringList{"1", "2"}));

    // "Annulla Selez." clears the criteria, hides the panel, keeps the row.
    f->QueryListino.locate("ID", 2);
    f->ButtonAnnullaSelez->click();
    EXPECT_FALSE(f->PanelSelezioneListino->isVisible());
    EXPECT_FALSE(d->FiltroAttivo);
    EXPECT_TRUE(d->EditRicercaCodice->text().isEmpty());
    EXPECT_EQ(ids(*f), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f->QueryListino.fieldByName("ID").asInteger(), 2);

    // A return from the search page with a typed value selects on its
    // condition and stands on the chosen row; without one it only moves.
    ASSERT_NE(f->RicercheListino, nullptr);
    f->TabSetListino->setCurrentIndex(1);
    f->RicercheListino->EditRicerca("CODICEFORN")->setText("F2");
    // Runs the search page's own selection on F2. Row 4 is then chosen there, and the return has
    // to carry over both the condition and the row.
    f->RicercheListino->ButtonAttivaSelClick();
    f->RicercheListino->QueryMain.locate("ID", 4);
    f->RicercheListino->ButtonRitorna->click();
    EXPECT_EQ(f->TabSetListino->currentIndex(), 0);
    EXPECT_TRUE(f->SelezioneRicerche);
    EXPECT_TRUE(f->PanelSelezioneListino->isVisible());
    EXPECT_FALSE(f->EditSelezioneListino->text().isEmpty());
    EXPECT_EQ(ids(*f), (QStringList{"2", "4"}));
    EXPECT_EQ(f->QueryListino.fieldByName("ID").asInteger(), 4);
    f->ButtonAnnullaSelez->click();
    // Clearing the selection must also empty the search page's edit, or a later return would
    // select on F2 again.
    EXPECT_TRUE(f->RicercheListino->EditRicerca("CODICEFORN")->text().isEmpty());
    EXPECT_EQ(ids(*f), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->close();
}

// Drives the window as a picker through ApriFinestra. The request goes in with a code and comes
// back with Scelto and, for a choice, the values of the row.
TEST_F(ListinoFormTest, PickerFiltersOnTheCodeAndReturnsOneRowOrARange)
{
    RegistraAperturaListino();
    // Opens the picker with codice as its filter, runs scegli inside the modal window and returns
    // the filled request, so the checks can run after the window has closed.
    auto chiedi = [&](const QString& codice, const std::function<void(TListinoForm&)>& scegli) {
        TRichiestaApertura r;
        TDataModuleBase** slot = a.modulo();
        r.SlotContesto = (*slot)->SlotContesto;
        r.SlotModulo = slot;
        r.Modo = "SettaPerRicerca";
        r.Codice = codice;
        plat::ModalDriver driver([&](plat::Form& w) {
            auto* f = qobject_cast<TListinoForm*>(&w);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->FrameListinoEdit1_1->ButtonRitorna->isVisible());
            EXPECT_TRUE(f->FrameListinoEdit1_1->ButtonRitornaMul->isVisible());
            scegli(*f);
        });
        // True means that the window was opened, and it is expected even when the user picks
        // nothing; Scelto tells whether a choice was made.
        EXPECT_TRUE(ApriFinestra(Finestre::Listino, r));
        return r;
    };
    QStringList visti;
    TRichiestaApertura r = chiedi("VITE M6", [&](TListinoForm& f) {
        // Copied out now, because the window has closed by the time the list is compared.
        visti = ids(f);
        f.QueryListino.locate("CODICEFORN", "F2");
        f.FrameListinoEdit1_1->ButtonRitorna->click();
    });
    EXPECT_EQ(visti, (QStringList{"1", "2"}));
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(r.Valori["ID"].toInt(), 2);
    EXPECT_EQ(r.Valori["CODICEFORN"].toString(), "F2");
    EXPECT_EQ(r.Valori["CODICE"].toString(), "VITE M6");
    EXPECT_TRUE(r.Valori["Ritorno"].toString().isEmpty());

    r = chiedi(QString(), [](TListinoForm& f) { f.FrameListinoEdit1_1->ButtonRitornaMul->click(); });
    EXPECT_TRUE(r.Scelto);
    // "mul" marks the button for a range of rows; a single choice leaves Ritorno empty.
    EXPECT_EQ(r.Valori["Ritorno"].toString(), "mul");

    // No row for the code: OK hands back nothing.
    r = chiedi("NESSUNO", [&](TListinoForm& f) {
        visti = ids(f);
        f.FrameListinoEdit1_1->ButtonRitorna->click();
    });
    EXPECT_TRUE(visti.isEmpty());
    EXPECT_FALSE(r.Scelto);

    // Closing the picker returns nothing; the search page returns its row.
    r = chiedi(QString(), [](TListinoForm& f) { f.close(); });
    EXPECT_FALSE(r.Scelto);
    r = chiedi(QString(), [](TListinoForm& f) {
        f.TabSetListino->setCurrentIndex(1);
        f.RicercheListino->QueryMain.locate("ID", 3);
        f.RicercheListino->ButtonRitorna->click();
    });
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(r.Valori["ID"].toInt(), 3);
    RegistraApertura(Finestre::Listino, {});
    RegistraApertura(Finestre::ListinoIncorporato, {});
}

// A new row is inserted when the edit page opens, not when it is stored, so cancelling has to
// delete it and the window must not close in between.
TEST_F(ListinoFormTest, NewRowFromTheGeneratorIsRemovedByCancelAndBlocksClosing)
{
    auto f = finestra();
    f->show();
    f->FrameListinoEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(f->Modo, 1);
    EXPECT_EQ(f->Codice, "11");
    EXPECT_EQ(f->PaginaCorrente(), "Inserimento");
    EXPECT_FALSE(f->GridListino()->isEnabled());
    EXPECT_FALSE(f->TabSetListino->isEnabled());
    // Row 11 already exists with the two defaults, while its code is still NULL.
    EXPECT_EQ(listino("SELECT CODIVA || '|' || UDM || '|' || COALESCE(CODICE, '-') FROM LISTINO WHERE ID = 11"), "22|PZ|-");
    EXPECT_FALSE(f->close());
    EXPECT_EQ(msg.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO WHERE ID = 11"), "0");
    EXPECT_EQ(f->PaginaCorrente(), "Consultazione");

    // Empty defaults are stored as NULL; a default the column cannot take
    // is named and nothing is inserted.
    a.exec("DELETE FROM TABX WHERE NOME IN ('CodIvaDefault', 'UDMDefault')");
    msg.clear();
    {
        auto g = finestra();
        g->FrameListinoEdit1_1->ButtonNuovo->click();
        // Both columns are NULL: -1 and a dash stand in for them. The ID is 12, since the
        // generator does not take back the number of the cancelled row 11.
        EXPECT_EQ(listino("SELECT COALESCE(CODIVA, -1) || COALESCE(UDM, '-') FROM LISTINO WHERE ID = 12"), "-1-")
            << msg.texts().join("|").toStdString();
        g->FrameListinoEdit2_1->ButtonAnnulla->click();
    }
    // Not a number, so the VAT column cannot take it; the window must stay in mode 0 and the
    // message must name the field.
    a.tabx("CodIvaDefault", "ventidue");
    {
        auto g = finestra();
        g->FrameListinoEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(g->Modo, 0);
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts()[0].contains("Iva")) << msg.texts()[0].toStdString();
    }
    // Two cancelled rows and one refused insert leave the fixture's four.
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO"), "4");
    f->close();
}

// With the option set, a new row forces the list into ID order, so the user's saved sort and the
// current selection both give way.
TEST_F(ListinoFormTest, ForcedIdOrderResetsTheUsersSortAndDropsTheSelection)
{
    a.tabx("ForzaOrdIDDescAnaMag", "1");
    auto f = finestra();
    f->show();
    // Stores the grid's layout so that STOASP1 has rows to reset; without them the check after
    // ButtonNuovo would start from nothing, hence the ASSERT on their number.
    f->GridListino()->SalvaAspettoGriglia();
    const QString righe = listino("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2");
    ASSERT_NE(righe, "0");
    f->FrameListinoEdit1_1->EditRicercaCodice->setText("DADO M6");
    f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    ASSERT_TRUE(f->PanelSelezioneListino->isVisible());
    f->FrameListinoEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(f->Modo, 1);
    EXPECT_FALSE(f->PanelSelezioneListino->isVisible());
    // LIST joins the names of all matching columns, so the single name ID means that no other
    // column is left with this ordering value.
    EXPECT_EQ(listino("SELECT LIST(NOMECAMPO) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2 "
                      "AND ORDINAMENTO = 2"),
              "ID");
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->close();
}

// Two windows act as two users. The row lock is taken when the edit opens and released by
// cancelling, and both editing and deleting must respect it.
TEST_F(ListinoFormTest, EditLocksTheRowAgainstASecondUserAndDeleteAsksFirst)
{
    auto f = finestra();
    auto g = finestra();
    f->show();
    g->show();
    f->FrameListinoEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(f->Codice, "1");
    g->FrameListinoEdit1_1->ButtonEdit->click();
    EXPECT_EQ(g->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: l'articolo corrente è in uso da un'altro utente"});
    msg.clear();
    // The lock is tested before the question: the one message is about the row in use, not the
    // request to confirm.
    g->FrameListinoEdit1_1->ButtonElimina->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: l'articolo corrente è in uso da un'altro utente"});
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO WHERE ID = 1"), "1");

    // Released: the other user may now delete it, after confirming.
    msg.clear();
    // Queued before the click, because the question is asked and answered during it.
    msg.answer(plat::mrNo);
    g->FrameListinoEdit1_1->ButtonElimina->click();
    EXPECT_EQ(msg.texts(), QStringList{"Eliminare il record selezionato?"});
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO WHERE ID = 1"), "1");
    msg.clear();
    msg.answer(plat::mrYes);
    g->FrameListinoEdit1_1->ButtonElimina->click();
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO WHERE ID = 1"), "0");
    EXPECT_EQ(ids(*g), (QStringList{"2", "3", "4"}));
    // The first window still lists it: its edit reports the deletion.
    msg.clear();
    f->FrameListinoEdit1_1->ButtonEdit->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{"Il record selezionato è già stato cancellato da un altro utente"});

    // An empty list.
    a.execListino("DELETE FROM LISTINO");
    g->FrameListinoEdit1_1->EditRicercaCodice->setText("X");
    g->FrameListinoEdit1_1->EventoEditKeyPress(g->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    msg.clear();
    g->FrameListinoEdit1_1->ButtonEdit->click();
    g->FrameListinoEdit1_1->ButtonElimina->click();
    // On an empty list the two commands answer differently: edit points to Nuovo, delete says the
    // table is empty.
    EXPECT_EQ(msg.texts(), (QStringList{"Premere Nuovo per inserire un nuovo record", "La tabella è vuota"}));
    f->close();
    g->close();
}

// The fixed code is a filter of its own beside the search criteria, and it stays until an empty
// code removes it.
TEST_F(ListinoFormTest, FixedArticleCodeNarrowsEveryListAndStartsNewRows)
{
    auto f = finestra();
    f->SettaCodiceArticoloFisso("VITE M6");
    EXPECT_EQ(ids(*f), (QStringList{"1", "2"}));
    f->FrameListinoEdit1_1->EditRicercaCodice->setText("DADO M6");
    f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    // Both conditions apply, and no row can have code DADO M6 and VITE M6 at once.
    EXPECT_TRUE(ids(*f).isEmpty());
    f->AnnullaSelezClick();
    // Clearing the selection drops the typed criterion but not the fixed code.
    EXPECT_EQ(ids(*f), (QStringList{"1", "2"}));
    f->FrameListinoEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f->Modo, 1);
    EXPECT_EQ(f->FrameListinoEdit2_1->EditCodice->text(), "VITE M6");
    f->FrameListinoEdit2_1->ButtonAnnulla->click();
    // An empty code lifts the restriction; the count of 4 also shows that the cancelled new row is
    // gone.
    f->SettaCodiceArticoloFisso(QString());
    EXPECT_EQ(ids(*f).size(), 4);
}

// Read-only mode is checked at two levels: the buttons are disabled, and the handlers refuse when
// called directly. Searching has to go on working.
TEST_F(ListinoFormTest, ReadOnlyBrowsesAndSearchesButChangesNothing)
{
    auto f = finestra();
    f->show();
    f->DisabilitaEditazione();
    TFrameListinoEdit1* d = f->FrameListinoEdit1_1;
    for (QPushButton* b : {d->ButtonNuovo, d->ButtonEdit, d->ButtonDuplica, d->ButtonImporta, d->ButtonElimina,
                           d->ButtonComponiCod, d->ButtonAggAnagrafica})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(d->ButtonRicerche->isEnabled());
    EXPECT_TRUE(d->ButtonChiudi->isEnabled());
    // Page changes keep them disabled.
    f->TabSetListino->setCurrentIndex(1);
    f->TabSetListino->setCurrentIndex(0);
    EXPECT_FALSE(d->ButtonNuovo->isEnabled());
    EXPECT_FALSE(d->ButtonDuplica->isEnabled());
    // Each command that writes says why it does nothing.
    f->NuovoClick();
    f->EditClick();
    f->DuplicaClick();
    f->ImportaClick();
    f->EliminaClick();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(listino("SELECT COUNT(*) FROM LISTINO"), "4");
    // Five handlers were called, so five identical refusals are expected.
    EXPECT_EQ(msg.texts(), QStringList(5, kUtenteNonAbilitato));
    msg.clear();
    d->EditRicercaCodice->setText("DADO M6");
    d->EventoEditKeyPress(d->EditRicercaCodice, Qt::Key_Return);
    EXPECT_EQ(ids(*f), QStringList{"3"});
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->close();
}

// No opener is registered in this test, so both commands answer with the same text and leave the
// list as it was.
TEST_F(ListinoFormTest, DuplicateAndImportSayTheirWindowsAreNotAvailable)
{
    auto f = finestra();
    f->FrameListinoEdit1_1->ButtonDuplica->click();
    f->FrameListinoEdit1_1->ButtonImporta->click();
    EXPECT_EQ(msg.texts(), (QStringList{TestoFinestraNonDisponibile(), TestoFinestraNonDisponibile()}));
    EXPECT_EQ(ids(*f).size(), 4);
}

// Places the window on a page of the article register, where it follows the current article, and
// then opens it a second way, as a modal picker from the article's own button.
TEST_F(ListinoFormTest, ArticleRegisterEmbedsItOnItsSuppliersPageAndPicksThroughIt)
{
    a.tabx("ModalitaFornMag", "1");
    RegistraAperturaListino();
    std::unique_ptr<TMagForm> m(TMagForm::CreateConModulo(a.modulo()));
    m->show();
    m->QueryMag.first();
    m->TabSetMag->setCurrentIndex(5);
    auto* f = qobject_cast<TListinoForm*>(m->ListinoIncorporato);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget(), m->Pagina[5]);
    EXPECT_EQ(f->CodiceArticoloFisso, "VITE M6");
    EXPECT_EQ(ids(*f), (QStringList{"1", "2"}));
    testing_support::ProcessaEventi();
    EXPECT_TRUE(f->FrameListinoEdit1_1->ButtonAggAnagrafica->isVisible());
    EXPECT_TRUE(f->FrameListinoEdit1_1->LabelFornAlt->isVisible());
    testing_support::saveScreenshot(m.get(), "ListinoForm_Incorporato");
    // "&Agg. Anagrafica" updates the article from the current row.
    f->QueryListino.locate("ID", 2);
    // The update asks two questions, so two answers are queued.
    msg.answer(plat::mrYes);
    msg.answer(plat::mrYes);
    f->FrameListinoEdit1_1->ButtonAggAnagrafica->click();
    EXPECT_TRUE(msg.texts().contains("Aggiornamento effettuato")) << msg.texts().join("|").toStdString();
    // Row 2 supplies F2 and a net price of 9; the cast fixes the number of decimals in the text
    // compared.
    EXPECT_EQ(a.sql("SELECT FORNITORE || '|' || CAST(PREZZOACQUISTONETTO AS DECIMAL(15,2)) FROM ANAMAG WHERE ID = 1"),
              "F2|9.00");
    // "Ch&iudi" hands the page back.
    f->FrameListinoEdit1_1->ButtonChiudi->click();
    EXPECT_EQ(m->TabSetMag->currentIndex(), 0);
    m->QueryMag.next();
    m->TabSetMag->setCurrentIndex(5);
    // The embedded window is kept and pointed at the next article, not built anew.
    EXPECT_EQ(m->ListinoIncorporato, f);
    EXPECT_EQ(f->CodiceArticoloFisso, "DADO M6");
    EXPECT_EQ(ids(*f), QStringList{"3"});
    m->TabSetMag->setCurrentIndex(0);

    // "&Listino" of the article window picks through the window, filtered
    // on the current article.
    msg.clear();
    QStringList visti;
    QString titolo;
    {
        // Closes whatever form appears, the list window after its rows and title are noted, so a
        // modal call cannot block the test.
        plat::ModalDriver driver([&](plat::Form& w) {
            if (auto* l = qobject_cast<TListinoForm*>(&w)) {
                visti = ids(*l);
                titolo = l->caption();
                l->close();
            } else {
                w.close();
            }
        });
        m->FrameMagEdit1_1->ButtonListino->click();
    }
    EXPECT_TRUE(titolo.startsWith("Listino  - Utente: "));
    EXPECT_EQ(visti, QStringList{"3"});
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    m->close();
    RegistraApertura(Finestre::Listino, {});
    RegistraApertura(Finestre::ListinoIncorporato, {});
}

// Stores a new row and then an edited one. After a successful store the window is back in mode 0
// on the stored row; a refused value must leave the edit open with its lock.
TEST_F(ListinoFormTest, StoreOfANewAndOfAnEditedRowReturnsToTheListOnIt)
{
    auto f = finestra();
    f->show();
    f->FrameListinoEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f->Modo, 1);
    TFrameListinoEdit2* e = f->FrameListinoEdit2_1;
    e->EditCodice->setText("BULLONE");
    e->EditCodiceFornitore->setText("F1");
    e->EditPrimaDescrizione->setText("Bullone d'acciaio");
    e->ButtonMemorizza->click();
    EXPECT_EQ(f->Modo, 0) << msg.texts().join("|").toStdString();
    EXPECT_EQ(f->QueryListino.fieldByName("ID").asInteger(), 11);
    EXPECT_EQ(listino("SELECT CODICE || '|' || DESCRIZIONE || '|' || CODIVA FROM LISTINO WHERE ID = 11"),
              "BULLONE|Bullone d\u00B4acciaio|22");

    // A value the row cannot take keeps the edit page and the lock.
    auto g = finestra();
    f->FrameListinoEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    e->EditPeso->setText("pesante");
    msg.clear();
    e->ButtonMemorizza->click();
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(msg.texts().size(), 1);
    g->QueryListino.locate("ID", 11);
    msg.clear();
    // The second window proves that the lock outlived the refused store.
    g->FrameListinoEdit1_1->ButtonEdit->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: l'articolo corrente è in uso da un'altro utente"});
    // A decimal comma is accepted; the row read back below holds 1.50.
    e->EditPeso->setText("1,5");
    e->EditPrimaDescrizione->setText("Bullone zincato");
    msg.clear();
    e->ButtonMemorizza->click();
    EXPECT_EQ(f->Modo, 0) << msg.texts().join("|").toStdString();
    EXPECT_EQ(listino("SELECT DESCRIZIONE || '|' || CAST(PESO AS DECIMAL(15,2)) FROM LISTINO WHERE ID = 11"),
              "Bullone zincato|1.50");
    // The detail frame shows the new text, so the window's data was refreshed after the store.
    EXPECT_EQ(f->FrameListinoEdit1_1->EditPrimaDescrizione->text(), "Bullone zincato");
    f->close();
    g->close();
}

// Opens the window as the host does, for two user profiles on either side of the limit: 100 may
// edit, 101 may just read. Each round builds its own environment.
TEST(ListinoFormExport, HostOpensItModelessReadOnlyAboveProfile100)
{
    for (int profilo : {100, 101}) {
        testing_support::ArticoliProva a(true, profilo);
        a.creaListino();
        a.execListino("INSERT INTO LISTINO (ID, CODICE) VALUES (1, 'VITE M6')");
        // The archive is found through this user parameter; without it the window would open with
        // no price list.
        a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder() + "listino.fdb");
        plat::ScriptedMessages msg;
        const int id = a.inst.addWindowLog(a.utente, "ShowListinoFormX");
        EXPECT_EQ(ApriListinoFormX(a.utente, id), 0);
        TListinoForm* f = nullptr;
        // The call returns a status and not the window, so the window is looked for among the
        // visible top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TListinoForm*>(w); l && l->isVisible()) f = l;
        ASSERT_NE(f, nullptr) << msg.texts().join("|").toStdString();
        EXPECT_TRUE(f->ApertaDaHost);
        EXPECT_EQ(f->SolaLetturaListino(), profilo > 100) << profilo;
        EXPECT_EQ(f->FrameListinoEdit1_1->ButtonNuovo->isEnabled(), profilo <= 100) << profilo;
        EXPECT_EQ(f->FrameListinoEdit1_1->ButtonDuplica->isEnabled(), profilo <= 100) << profilo;
        EXPECT_EQ(f->QueryListino.recordCount(), 1);
        // The log row added above must now carry a window handle; COALESCE turns a missing one
        // into 0.
        EXPECT_NE(a.inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)), "0");
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
        f->close();
        // Lets the close finish before the environment is torn down and the next profile starts.
        testing_support::ProcessaEventi();
    }
}

// creaListino is not called, so the window has no archive. Opening, searching, changing pages and
// fixing a code must all stay quiet; just the attempt to add a row explains what is missing.
TEST(ListinoFormNoArchive, WithoutThePriceListArchiveItOpensEmptyAndRefusesChanges)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    auto f = std::make_unique<TListinoForm>(a.modulo(), nullptr);
    f->show();
    EXPECT_EQ(f->RicercheListino, nullptr);
    EXPECT_TRUE(f->ListaVuota());
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->FrameListinoEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{"Archivio del listino non connesso: controllare il parametro \"Directory listino\" "
                                       "dell'utente"});
    msg.clear();
    f->FrameListinoEdit1_1->EditRicercaCodice->setText("X");
    f->FrameListinoEdit1_1->EventoEditKeyPress(f->FrameListinoEdit1_1->EditRicercaCodice, Qt::Key_Return);
    f->TabSetListino->setCurrentIndex(1);
    f->TabSetListino->setCurrentIndex(0);
    f->SettaCodiceArticoloFisso("VITE M6");
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    EXPECT_TRUE(f->close());
}

// The window left open while another user changes the price list: the list
// of its search page, standing at its first rows, holds back none of the
// engine's collection on the price-list archive and shows the change once
// refreshed.
TEST_F(ListinoFormTest, TheSearchPageLeftAtItsFirstRowsHoldsNoSnapshotAndShowsAnotherUsersChangeAfterRefresh)
{
    // Adds IDs 101 to 700 with codes Z0001 to Z0600, enough rows that the list is not read to its
    // end on opening.
    a.execListino("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 600) DO BEGIN INSERT INTO LISTINO (ID, "
                  "CODICE, CODICEFORN, DESCRIZIONE, PRLISTINO) VALUES (100 + :I, 'Z' || LPAD(:I, 4, '0'), 'F1', 'Prima', "
                  "10); I = I + 1; END END");
    auto f = finestra();
    f->show();
    testing_support::ProcessaEventi();
    ASSERT_NE(f->RicercheListino, nullptr);
    plat::Query& lista = f->RicercheListino->QueryMain;
    ASSERT_TRUE(lista.active());
    // The test has a point only while rows remain unread: a list fetched to its end would have no
    // open cursor that could hold a snapshot.
    ASSERT_FALSE(lista.allFetched()) << "the list stands at its first rows, its cursor open";
    const qint64 id = lista.fieldByName("ID").asInt64();

    // The transaction number before the changes. An oldest snapshot above it shows that nothing
    // from before them is still held.
    const qint64 prima = listino("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong();
    a.execListino(QStringLiteral("UPDATE LISTINO SET DESCRIZIONE = 'Cambiata' WHERE ID = %1").arg(id));
    // Thirty more updates on row 700 move the transaction numbers on.
    for (int i = 0; i < 30; ++i) a.execListino(QStringLiteral("UPDATE LISTINO SET PRLISTINO = %1 WHERE ID = 700").arg(i));
    testing_support::ProcessaEventi();
    EXPECT_GT(listino("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE").toLongLong(), prima)
        << "no transaction of the open window keeps the price list's oldest snapshot";
    // Still not read to the end, so the snapshot was not given up by fetching the remaining rows.
    EXPECT_FALSE(lista.allFetched());

    f->RicercheListino->ButtonRefresh->click();
    ASSERT_TRUE(lista.locate("ID", id));
    EXPECT_EQ(lista.fieldByName("DESCRIZIONE").asString(), QStringLiteral("Cambiata"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    f->close();
}
