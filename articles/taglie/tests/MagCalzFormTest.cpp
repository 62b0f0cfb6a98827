// The register of articles kept in sizes driven offscreen on a real
// archive: the list of one row per code, the edit lock on every size, the
// selection flag, the detail page's sizes, the edit page's save, the
// search, and the creation and deletion of a whole article.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/insert/InsCod2Form.h"
#include "articles/taglie/MagCalzForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// A size set "ABB8" of eight sizes (labels 44 .. 58, codes T44 .. T58) on
// classification 5, and the article GIACCA in all of them.
struct Taglie {
    // The archive is filled before any window exists; a test adds its own rows and settings on top
    // of this set and then calls apri.
    explicit Taglie(int profilo = 0) : a(false, profilo)
    {
        // The tests type and compare numbers with a decimal comma, such as 1,5 for a weight, so
        // the formats are set before anything else.
        plat::setLibraryFormats();
        a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'ABB8', 'Abiti otto taglie')");
        // %1 fills both ID and NRIGA: i = 3 gives row 4 with label 50 and code T50.
        for (int i = 0; i < 8; ++i)
            a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                                  "VALUES (%1, 'ABB8', %1, '%2', 'T%2')")
                       .arg(i + 1)
                       .arg(44 + 2 * i));
        articolo("GIACCA", "C", 8);
    }
    // `codice` in the first `n` sizes of ABB8, in reverse ID order so that
    // the size set's order is not the storage order.
    void articolo(const QString& codice, const QString& tipo, int n)
    {
        // With n = 3 the inserts run T48, T46, T44, so T48 gets the lowest ID of the three. STATUS
        // starts at '0' and the supplier is F1 for each of them, which later counts and searches
        // build on.
        for (int i = n - 1; i >= 0; --i)
            a.exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, TIPOARTICOLO, DESCRIZIONE1, STATUS, "
                                  "CLASSIFICAZIONE5, FORNITORE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'T%2', '%3', "
                                  "'Giacca lana', '0', 'ABB8', 'F1')")
                       .arg(codice)
                       .arg(44 + 2 * i)
                       .arg(tipo));
    }
    // Each call takes a new module from the archive fixture and replaces the window held in f. A
    // reference from an earlier call dangles after that, so a test calls it once.
    TMagCalzForm& apri()
    {
        slot = a.modulo();
        f = std::make_unique<TMagCalzForm>(slot);
        return *f;
    }
    // Moves to the last row before counting and leaves the list there. A test that goes on to act
    // on a given article calls vai after this, not before.
    int righe()
    {
        f->QueryMagCalz.last();
        return f->QueryMagCalz.recordCount();
    }
    // A failed ASSERT leaves vai but not the calling test, which goes on with whatever row is
    // current; the code in the message tells which search failed.
    void vai(const QString& codice) { ASSERT_TRUE(f->PosizionaSuChiave(codice)) << codice.toStdString(); }
    // The value comes back as text, so counts are compared with strings such as "8".
    QString q(const QString& s) { return a.sql(s); }
    // Members are built in this order and destroyed in reverse: the state home is there before the
    // archive opens, and the window in f goes first, while its slot, the messages and the archive
    // still exist.
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
    std::unique_ptr<TMagCalzForm> f;
};

} // namespace

// Checks how size rows collapse into list rows, and that an action on one list row still reaches
// the whole article.
TEST(MagCalzForm, ListsOneRowPerCodeOrPerCombinationAndFlagsEverySize)
{
    Taglie t;
    t.articolo("PANTALONE", "F", 3);
    // A bill on two sizes of GIACCA only: its sizes differ in the bill count.
    t.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('GIACCA', 'T44', 1, 'X')");
    t.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('GIACCA', 'T46', 1, 'X')");
    TMagCalzForm& f = t.apri();
    EXPECT_EQ(f.caption(), "Anagrafica magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join("|").toStdString();
    // GIACCA takes two rows, one for its six sizes without a bill and one for the two with it;
    // PANTALONE is the third, its three sizes being alike.
    EXPECT_EQ(t.righe(), 3);
    // Neither the size nor the ID is in the list: both differ from size to size, so a row for a
    // whole article has no single value for them.
    EXPECT_EQ(f.QueryMagCalz.findField("ESTENSIONE"), nullptr);
    EXPECT_EQ(f.QueryMagCalz.findField("ID"), nullptr);

    // The code's colour: yellow for a component, aqua for a finished
    // product, lime over both where the sizes have a bill.
    const int colonna = f.Griglia->ColonnaDiCampo("CODICE");
    ASSERT_GE(colonna, 0);
    // Both GIACCA rows show the same code, so the key adds DISTINTA to it: "GIACCA0" and
    // "GIACCA1".
    std::map<QString, QColor> colori;
    for (int r = 0; r < f.Griglia->model()->rowCount(); ++r) {
        const QModelIndex i = f.Griglia->model()->index(r, colonna);
        // DISTINTA is read from the query's current row, not through the model index, so the query
        // must stand on row r before the key is built.
        f.QueryMagCalz.moveTo(r);
        colori[i.data(Qt::DisplayRole).toString() + f.QueryMagCalz.fieldByName("DISTINTA").asString()] = f.ColoreCella(i);
    }
    EXPECT_EQ(colori["GIACCA0"], QColor(Qt::yellow));
    // Qt::green is the full-strength green called lime above. GIACCA is of type C, so without the
    // bill this row would be yellow like the other.
    EXPECT_EQ(colori["GIACCA1"], QColor(Qt::green));
    EXPECT_EQ(colori["PANTALONE0"], QColor(Qt::cyan));

    // The flag goes to all eight sizes from either GIACCA row; the counter
    // counts size rows.
    t.vai("GIACCA");
    f.InvertiOpMassiva();
    // Whichever GIACCA row was reached stands for two or six sizes, yet eight are flagged.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA' AND OPMASSIVA='1'"), "8");
    EXPECT_EQ(f.FrameMagCalzEdit1_1->LabelRecordSel->text(), "8");
    EXPECT_TRUE(f.FrameMagCalzEdit1_1->CheckOpMassiva->isChecked());
    f.InvertiOpMassiva();
    // Counted over the whole table, so it shows as well that no size of PANTALONE was flagged on
    // the way.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE OPMASSIVA='1'"), "0");
    EXPECT_EQ(f.FrameMagCalzEdit1_1->LabelRecordSel->text(), "0");
}

// Follows the lock in both directions: first another transaction holds a size and the edit is
// refused, then the edit holds the sizes and the other transaction is refused.
TEST(MagCalzForm, EditHoldsEverySizeAndIsRefusedWhileAnotherUserHoldsOne)
{
    Taglie t;
    TMagCalzForm& f = t.apri();
    // Another user's change of one size, not yet committed.
    TTabXForm* altro = (*t.a.modulo())->Contesto();
    // This transaction runs on the second module's own database object, so to the window its open
    // update is a lock held from outside.
    plat::Transaction tr(&altro->IBDatabase1);
    tr.start();
    plat::Statement st(&altro->IBDatabase1, &tr);
    st.setSql("UPDATE ANAMAG SET DESCRIZIONE2='x' WHERE CODICE='GIACCA' AND ESTENSIONE='T50'");
    st.execute();
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    // Modo is 0 while the article is being viewed and 2 during an edit. One size held out of eight
    // is enough to keep it at 0.
    EXPECT_EQ(f.Modo, 0);
    EXPECT_TRUE(t.msg.contains("Attenzione: l'articolo corrente è in uso da un'altro utente")) << t.msg.texts().join("|").toStdString();
    // Frees T50; with the update still open the next click would be refused in the same way.
    tr.rollback();

    // Held now: the other user cannot change any size meanwhile, and the
    // window does not close during the edit.
    t.msg.clear();
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2) << t.msg.texts().join("|").toStdString();
    tr.start();
    st.setSql("UPDATE ANAMAG SET DESCRIZIONE2='x' WHERE CODICE='GIACCA' AND ESTENSIONE='T58'");
    // With nowait the update fails at once on a row held by the window. A waiting transaction
    // would block the test for good, since the window that holds the row is driven from this same
    // thread.
    tr.params = {"isc_tpb_concurrency", "isc_tpb_nowait"};
    // The transaction was started before its parameters were changed, so it is started afresh to
    // run with them.
    tr.restart();
    EXPECT_ANY_THROW(st.execute());
    tr.rollback();
    f.show();
    // The refused close leaves the window and its edit as they were, which is why the cancel
    // button can still be pressed below.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(t.msg.contains("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
    f.FrameMagCalzEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.Modo, 0);

    // With the base sale discounts the edit holds nothing.
    t.a.tabx("AbilitaScoBasePrVendita", "1");
    // Both settings change while the window is already open, so the edit has to look at them when
    // it starts.
    t.a.tabx("IDFasciaScoBase", "3");
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    tr.start();
    // The statement still carries the update of T58 and the transaction is still nowait, so a lock
    // on that size would make it throw as it did above.
    EXPECT_NO_THROW(st.execute());
    tr.rollback();
    f.FrameMagCalzEdit2_1->ButtonAnnulla->click();
    EXPECT_TRUE(f.close());
}

// Uses a set of 30 sizes, more than there are boxes, and then an article with fewer sizes than
// boxes, to see what is cut off and what is left blank.
TEST(MagCalzForm, DetailShowsTheFirst24SizesInTheirSetOrder)
{
    Taglie t;
    t.a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE) VALUES (2, 'G30')");
    for (int i = 0; i < 30; ++i)
        t.a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                                "VALUES (%1, 'G30', %2, 'L%2', 'S%2')").arg(100 + i).arg(i + 1));
    // S30 is stored first and S1 last, so finding L1 in the first box shows that the order comes
    // from NRIGA and not from the IDs.
    for (int i = 30; i >= 1; --i)
        t.a.exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE5) "
                                "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'CAMICIA', 'S%1', 'G30')").arg(i));
    // A size outside its set: no label, its stock still shown.
    t.a.exec("UPDATE ANAMAG SET ESTENSIONE='T99', CLASSIFICAZIONE5='ABB8' WHERE CODICE='GIACCA' AND ESTENSIONE='T58'");
    TMagCalzForm& f = t.apri();
    TCaselleTaglie* c = f.FrameMagCalzEdit1_1->Caselle;
    t.vai("CAMICIA");
    // The boxes are filled by a timer after the article changes, not by the move itself; read
    // before it has fired they would still be blank.
    ASSERT_TRUE(testing_support::AttendiTimer(f.FrameMagCalzEdit1_1->TimerCodice1));
    EXPECT_EQ(c->ButtonTaglia[0]->text(), "L1");
    // Index 23 is the last of the 24 boxes; L25 to L30 have none.
    EXPECT_EQ(c->ButtonTaglia[23]->text(), "L24");
    // A stock of zero is a 0 right-aligned in five characters, which tells a size without stock
    // from a box without a size.
    EXPECT_EQ(c->EditTaglia[23]->text(), "    0");
    t.vai("GIACCA");
    // Cleared at once on the change of article.
    EXPECT_EQ(c->ButtonTaglia[23]->text(), "");
    ASSERT_TRUE(testing_support::AttendiTimer(f.FrameMagCalzEdit1_1->TimerCodice1));
    // 44 + 2 * 6 = 56: the seven sizes still in the set keep their order, and the one outside it
    // comes after them.
    EXPECT_EQ(c->ButtonTaglia[6]->text(), "56");
    EXPECT_EQ(c->ButtonTaglia[7]->text(), "");
    EXPECT_EQ(c->EditTaglia[7]->text(), "    0");
    // GIACCA has eight sizes, so index 8 is the first unused box: its stock is an empty text and
    // not the padded 0 of the box before.
    EXPECT_EQ(c->ButtonTaglia[8]->text(), "");
    EXPECT_EQ(c->EditTaglia[8]->text(), "");
}

TEST(MagCalzForm, MakingNotActiveAsksAboutTheActiveSizesAndChangesThemAll)
{
    Taglie t;
    t.a.exec("UPDATE ANAMAG SET STATUS='1' WHERE CODICE='GIACCA' AND ESTENSIONE IN ('T44','T46')");
    t.a.exec("UPDATE ANAMAG SET STATUS=NULL WHERE CODICE='GIACCA' AND ESTENSIONE='T48'");
    TMagCalzForm& f = t.apri();
    t.vai("GIACCA");
    // The answer is queued before the action runs, because the question is put and answered inside
    // trigger().
    t.msg.answer(plat::mrYes);
    f.FrameMagCalzEdit1_1->Rendinonattivo1->trigger();
    // Two of the eight sizes are not active already, which leaves 6. T48 with its NULL status is
    // counted among the active ones.
    EXPECT_EQ(t.msg.texts(), QStringList({"Rendere non attivo l'articolo in tutte le sue 6 taglie?", "Modifica status effettuata"}));
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA' AND STATUS='1'"), "8");
    // The article stays in the list after the change, which lets the second attempt below find it
    // without a new search.
    EXPECT_EQ(t.righe(), 1);
    t.msg.clear();
    // With no active size left there is nothing to ask: a notice takes the place of the question,
    // and no answer is queued for it.
    f.FrameMagCalzEdit1_1->Rendinonattivo1->trigger();
    EXPECT_EQ(t.msg.texts(), QStringList({"Attenzione: l'articolo corrente è già non attivo"}));
}

TEST(MagCalzForm, PicturesWithoutTheirFolderStayBlank)
{
    Taglie t;
    TMagCalzForm& f = t.apri();
    t.vai("GIACCA");
    int aperte = 0;
    // Counts and closes any modal window, so that one opening against expectation fails the check
    // below and does not leave the test waiting.
    plat::ModalDriver md([&](plat::Form& w) {
        ++aperte;
        w.close();
    });
    f.FrameMagCalzEdit1_1->Immagini1->trigger();
    EXPECT_EQ(aperte, 0);
    EXPECT_TRUE(t.msg.texts().isEmpty());
}

// One save has to bring eight rows, their second pages and their price history into line, whatever
// part of them was there before.
TEST(MagCalzForm, ASaveWritesEverySizeAndLeavesTheSizeSetAlone)
{
    Taglie t;
    t.a.tabx("AbilitaPag2AnaMag", "1");
    // Names price list 30 as the one that receives the history of sale prices; the rows are looked
    // for under that IDLISTSC below.
    t.a.tabx("IDListStoPrVen", "30");
    t.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
    // Two sizes have their second page already.
    t.a.exec("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE) SELECT ID, CODICE, ESTENSIONE FROM ANAMAG "
             "WHERE CODICE='GIACCA' AND ESTENSIONE IN ('T44','T46')");
    // Gives the sizes a known old price, so that the 12 typed later is a real change and has to
    // enter the history.
    t.a.exec("UPDATE ANAMAG SET PREZZOVENDITA=10 WHERE CODICE='GIACCA'");
    TMagCalzForm& f = t.apri();
    TFrameMagCalzEdit2* e = f.FrameMagCalzEdit2_1;
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    EXPECT_TRUE(e->EditPrezzoVendita->isEnabled());
    // Classification 5 is the size set. It cannot be changed in an edit, since the article's sizes
    // are the codes of that set.
    EXPECT_FALSE(e->Classificazioni->lista(5).Combo->isEnabled());
    e->EditDescrizione1->setText("Giacca d'inverno");
    e->Classificazioni->ScegliDescrizione(1, "UOMO");
    e->EditPrezzoVendita->setText("12");
    // The second page's arrays count from 0 and their columns from 7: Classificazione[0] is
    // CLASSIFICAZIONE7 and Info[9] is INFO16.
    e->RecordPagina2.Classificazione[0] = "TESS";
    e->RecordPagina2.Info[9] = "Lana";
    e->ButtonMemorizza->click();
    ASSERT_EQ(f.Modo, 0) << t.msg.texts().join("|").toStdString();
    // The apostrophe typed in the description is stored as an acute accent, so the comparison has
    // to use that character.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA' AND DESCRIZIONE1='Giacca d´inverno' AND "
                  "CLASSIFICAZIONE1='UOMO' AND CLASSIFICAZIONE5='ABB8' AND PREZZOVENDITA=12"),
              "8");
    // The extensions are compared one by one, because a save that copied the current size over the
    // others would still count eight rows.
    EXPECT_EQ(t.q("SELECT LIST(ESTENSIONE) FROM (SELECT ESTENSIONE FROM ANAMAG WHERE CODICE='GIACCA' ORDER BY ESTENSIONE)"),
              "T44,T46,T48,T50,T52,T54,T56,T58");
    // Two pages existed and six did not, so the 8 needs both updates and inserts. Joining on
    // ESTENSIONE as well as ID leaves out a page written under another size.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 B JOIN ANAMAG A ON A.ID=B.ID AND A.ESTENSIONE=B.ESTENSIONE "
                  "WHERE B.CLASSIFICAZIONE7='TESS' AND B.INFO16='Lana'"),
              "8");
    // The history: the new price from today, once a size.
    const QString storico = "SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC=30 AND CODICEARTICOLO='GIACCA' AND PREZZO=12 "
                            "AND DATAINIZIOVALIDITA=CURRENT_DATE";
    EXPECT_EQ(t.q(storico), "8");
    // Saved again unchanged: synchronised, nothing added.
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    e->ButtonMemorizza->click();
    EXPECT_EQ(f.Modo, 0);
    // Neither price nor date is in the condition, so a second row of any kind for a size would
    // raise the count.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC=30"), "8");
}

TEST(MagCalzForm, PurchaseDataKeepTheSalePriceAndABadNumberWritesNothing)
{
    Taglie t;
    t.a.tabx("IDListStoPrVen", "30");
    t.a.exec("UPDATE ANAMAG SET PREZZOVENDITA=10 WHERE CODICE='GIACCA'");
    // One size differs from the others in its supplier price; the save must bring it to the same
    // value as the rest.
    t.a.exec("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE=4 WHERE CODICE='GIACCA' AND ESTENSIONE='T52'");
    TMagCalzForm& f = t.apri();
    TFrameMagCalzEdit2* e = f.FrameMagCalzEdit2_1;
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    EXPECT_FALSE(e->EditPrezzoVendita->isEnabled());
    // A disabled box still takes a text set from code, so 99 is there when the save runs and must
    // be ignored by it.
    e->EditPrezzoVendita->setText("99");
    // The point for thousands is not accepted in a typed number, even though the value can be read
    // by eye.
    e->EditPrezzoListinoFornitore->setText("1.234,5");
    e->ButtonMemorizza->click();
    // The refused save stays in the edit, so the number can be corrected and saved without
    // starting over.
    EXPECT_EQ(f.Modo, 2);
    EXPECT_EQ(t.msg.texts(), QStringList({"Specificare un valore numerico valido per \"Pr. List. Forn\""}));
    e->EditPrezzoListinoFornitore->setText("5");
    e->ButtonMemorizza->click();
    ASSERT_EQ(f.Modo, 0) << t.msg.texts().join("|").toStdString();
    // The smallest and the largest sale price are both 10, so no size took the 99. T52 had 4 as
    // its supplier price, so a smallest value of 5 shows that it was changed too.
    EXPECT_EQ(t.q("SELECT MIN(PREZZOVENDITA)||'|'||MAX(PREZZOVENDITA)||'|'||MIN(PREZZOLISTINOFORNITORE) FROM ANAMAG "
                  "WHERE CODICE='GIACCA'"),
              "10.0000|10.0000|5.0000");
    // A history list is set, but the sale price did not change and so no row is due.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM LISTSCDTNET"), "0");
}

TEST(MagCalzForm, NetPriceAndSalePriceGiveTheMarkup)
{
    Taglie t;
    // Set before the window is made, because it decides which price column the list is opened
    // with: the net price here, not the supplier's list price.
    t.a.tabx("AspettoMagCalz", "1");
    TMagCalzForm& f = t.apri();
    EXPECT_NE(f.QueryMagCalz.findField("PREZZOACQUISTONETTO"), nullptr);
    EXPECT_EQ(f.QueryMagCalz.findField("PREZZOLISTINOFORNITORE"), nullptr);
    TFrameMagCalzEdit2* e = f.FrameMagCalzEdit2_1;
    f.FrameMagCalzEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Modo, 2);
    e->EditPrezzoAcquistoNetto->setText("50");
    e->EditPrezzoVendita->setText("80");
    e->CalcolaRicarico();
    // (80 - 50) / 50 * 100 = 60.
    EXPECT_EQ(e->EditPercRicaricoVendita->text(), "60");
    e->EditPrezzoAcquistoNetto->setText("0");
    e->CalcolaRicarico();
    // A zero net price gives 0 in the box and not an error or the 60 left from before.
    EXPECT_EQ(e->EditPercRicaricoVendita->text(), "0");
    // The net price is put back and the markup worked out again, since the save below is expected
    // to store 50 and 60.
    e->EditPrezzoAcquistoNetto->setText("50");
    e->CalcolaRicarico();
    e->ButtonMemorizza->click();
    ASSERT_EQ(f.Modo, 0) << t.msg.texts().join("|").toStdString();
    // DISTINCT folds the eight sizes into one line, provided they agree. With PERCONERI at 0,
    // NETTOPIUONERI equals the net price of 50.
    EXPECT_EQ(t.q("SELECT DISTINCT PREZZOACQUISTONETTO||'|'||NETTOPIUONERI||'|'||PERCONERI||'|'||PERCRICARICOVENDITA FROM ANAMAG "
                  "WHERE CODICE='GIACCA'"),
              "50.0000|50.0000|0.0000|60.0000");
}

TEST(MagCalzForm, SearchCriteriaAreBoundWithTheirReadableText)
{
    Taglie t;
    // FF1 contains F1 but does not begin with it, and the other articles keep F1, so the supplier
    // criterion used below matches all three.
    t.a.exec("UPDATE ANAMAG SET DESCRIZIONE1='Giacca d´epoca', FORNITORE='FF1' WHERE CODICE='GIACCA'");
    t.articolo("ABITO", "F", 2);
    t.articolo("TABARRO", "F", 2);
    TMagCalzForm& f = t.apri();
    TFrameMagCalzRicerche* r = f.FrameMagCalzRicerche1;
    f.FrameMagCalzEdit1_1->ButtonRicerche->click();
    EXPECT_TRUE(f.PaginaRicerche());
    r->EditCodice->setText("ab");
    r->EditFornitore->setText("f1");
    r->ButtonAttivaSelez->click();
    // The summary shows the values in the places where the statement has parameters, in capitals
    // and with the % signs around them.
    EXPECT_EQ(f.EditSelezione->text(), "UPPER(CODICE) LIKE %AB%;UPPER(FORNITORE) LIKE %F1%;");
    EXPECT_TRUE(f.PanelSelezione->isVisibleTo(&f));
    // ABITO and TABARRO: the code is matched anywhere in its text, and GIACCA has no AB in it.
    EXPECT_EQ(t.righe(), 2);
    // Criteria add up, so without clearing them AB would still exclude GIACCA from the next
    // search.
    r->AnnullaCriteriDiRicerca();
    // The plain apostrophe typed here has to find the accent stored in the description.
    r->EditDescrizione->setText("d'ep");
    r->ButtonAttivaSelez->click();
    EXPECT_EQ(t.righe(), 1);
    EXPECT_EQ(f.QueryMagCalz.fieldByName("CODICE").asString(), "GIACCA");
    // Nothing typed: every article, an empty summary.
    r->AnnullaCriteriDiRicerca();
    r->ButtonAttivaSelez->click();
    EXPECT_EQ(t.righe(), 3);
    EXPECT_EQ(f.EditSelezione->text(), "");
    r->EditCodice->setText("NESSUNO");
    r->ButtonAttivaSelez->click();
    r->ButtonRitorna->click();
    EXPECT_TRUE(t.msg.contains("Nessun record trovato"));
    // Going back with an empty result is refused: the search page stays, so the criteria can be
    // changed.
    EXPECT_TRUE(f.PaginaRicerche());

    // The grid's own search on the code ("&Cod. Art. 1") extends the list's statement.
    r->ButtonChiudi->click();
    // Closing the page drops the criteria that found nothing, and the three articles are back.
    EXPECT_EQ(t.righe(), 3);
    t.msg.clear();
    {
        plat::ModalDriver md([&](plat::Form& w) {
            auto* d = dynamic_cast<TRZynGridForm*>(&w);
            ASSERT_NE(d, nullptr);
            d->EditStringa->setText("GIACCA");
            EXPECT_TRUE(f.Griglia->EseguiRicerca());
            w.close();
        });
        // The click returns once the driver has closed the grid's window, so the checks after it
        // see the finished search.
        f.FrameMagCalzEdit1_1->ButtonCodice1->click();
    }
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join("|").toStdString();
    EXPECT_TRUE(f.QueryMagCalz.active());
    EXPECT_EQ(f.QueryMagCalz.fieldByName("CODICE").asString(), "GIACCA");
    // Two rows and not one: the search places the list on GIACCA without reducing it to that
    // article alone.
    EXPECT_EQ(t.righe(), 2);
}

TEST(MagCalzForm, ANewArticleIsWrittenInEverySizeOfItsSetOrNotAtAll)
{
    Taglie t;
    t.a.tabx("AbilitaPag2AnaMag", "1");
    t.a.tabx("CodIvaDefault", "22");
    t.a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE) VALUES (2, 'C5')");
    // The rows are numbered against the letters: A gets NRIGA 5 and E gets 1, so the set's order
    // is E, D, C, B, A and C is the third size either way.
    for (int i = 0; i < 5; ++i)
        t.a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                                "VALUES (%1, 'C5', %2, '%3', '%3')").arg(200 + i).arg(5 - i).arg(QChar('A' + i)));
    // The second page of CARDIGAN's third size is refused. Made before the
    // window: the window keeps its inserts prepared, and a statement
    // prepared before a trigger was made (by another attachment) does not
    // run it.
    t.a.exec("CREATE EXCEPTION E_PROVA 'pagina rifiutata'");
    t.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG2 BEFORE INSERT AS BEGIN IF (NEW.CODICE='CARDIGAN' AND NEW.ESTENSIONE='C') "
             "THEN EXCEPTION E_PROVA; END");
    TMagCalzForm& f = t.apri();
    // Creates one article through the modal dialog and returns the VAT code that the dialog
    // proposed, read before anything is typed into it.
    auto nuovo = [&](const QString& codice) {
        QString iva;
        plat::ModalDriver md([&](plat::Form& w) {
            auto* d = dynamic_cast<TInsCod2Form*>(&w);
            // Another window would be a message or a dialog not meant here; closing it lets the
            // click return, and the checks after the call then fail.
            if (!d) {
                w.close();
                return;
            }
            iva = d->EditCodIva->text();
            d->EditCodice->setText(codice);
            d->RadioTipoArticolo->SetItemIndex(2);
            d->EditPeso->setText("1,5");
            d->Classificazioni->MostraValore(5, "C5");
            ASSERT_EQ(d->DescrizioneScelta(5), "C5");
            d->ButtonOk->click();
        });
        // The dialog runs inside this click, so iva is filled by the time it is returned.
        f.FrameMagCalzEdit1_1->ButtonNuovo->click();
        return iva;
    };
    EXPECT_EQ(nuovo("MAGLIONE"), "22");
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join("|").toStdString();
    // Ordered by ID, that is by order of insertion: the sizes were written in the order of the
    // set's rows.
    EXPECT_EQ(t.q("SELECT LIST(ESTENSIONE, ',') FROM (SELECT ESTENSIONE FROM ANAMAG WHERE CODICE='MAGLIONE' ORDER BY ID)"),
              "E,D,C,B,A");
    // In turn: five different IDs, type C as both smallest and largest, status 0, the weight typed
    // as 1,5, and five rows created today.
    EXPECT_EQ(t.q("SELECT COUNT(DISTINCT ID)||'|'||MIN(TIPOARTICOLO)||MAX(TIPOARTICOLO)||'|'||MAX(STATUS)||'|'||MAX(PESO)||'|'||"
                  "SUM(IIF(DATACREAZIONE=CURRENT_DATE,1,0)) FROM ANAMAG WHERE CODICE='MAGLIONE'"),
              "5|CC|0|1.5000|5");
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 B JOIN ANAMAG A ON A.ID=B.ID WHERE A.CODICE='MAGLIONE'"), "5");
    EXPECT_EQ(f.QueryMagCalz.fieldByName("CODICE").asString(), "MAGLIONE");

    // The third size's second page refused: nothing of the article stays.
    nuovo("CARDIGAN");
    // One message for the whole article and not one for each size; its beginning alone is
    // compared, as the text goes on after it.
    ASSERT_EQ(t.msg.shown().size(), 1u);
    EXPECT_TRUE(t.msg.texts()[0].startsWith("Errore interno: impossibile inserire un nuovo record"));
    // E and D come before C in the set, so their rows were already written when C was refused;
    // they must go with it.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='CARDIGAN'"), "0");
    // The window keeps its two inserts, one a table, for its next article.
    EXPECT_EQ(IstruzioniTenute(f).size(), 2);
    t.msg.clear();
    nuovo("GILET2");
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join("|").toStdString();
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 B JOIN ANAMAG A ON A.ID=B.ID AND A.ESTENSIONE=B.ESTENSIONE WHERE "
                  "A.CODICE='GILET2'"),
              "5");
    // Still two after a failure and another article: the same statements served again and none was
    // added.
    EXPECT_EQ(IstruzioniTenute(f).size(), 2);
}

TEST(MagCalzForm, DeletionChecksEverySizeAndTakesThemAll)
{
    Taglie t;
    t.a.tabx("AbilitaPag2AnaMag", "1");
    t.a.exec("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE) SELECT ID, CODICE, ESTENSIONE FROM ANAMAG WHERE CODICE='GIACCA'");
    t.articolo("GILET", "C", 2);
    // The movement is on T46 alone, while T44 has none, so a check of one size could miss it.
    t.a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA) "
             "VALUES (1, 1, 'C', '2026-02-01', 'GILET', 'T46', 1)");
    t.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
             "VALUES (5, 'GIACCA', 'T44', 10, '2025-01-01')");
    TMagCalzForm& f = t.apri();
    t.vai("GILET");
    f.FrameMagCalzEdit1_1->ButtonElimina->click();
    EXPECT_EQ(t.msg.texts(), QStringList({"Attenzione: l'articolo corrente ha dei movimenti di magazzino collegati"}));
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GILET'"), "2");

    // Deleted with its sizes and second pages; the price list kept by the choice.
    t.vai("GIACCA");
    {
        plat::ModalDriver md([](plat::Form& w) {
            auto* c = dynamic_cast<TConfDelMagForm*>(&w);
            if (!c) {
                w.close();
                return;
            }
            // The first choice leaves the price list alone, so the row inserted for T44 is still
            // there at the end.
            c->RadioCancella->SetItemIndex(0);
            c->ButtonSi->click();
        });
        f.FrameMagCalzEdit1_1->ButtonElimina->click();
    }
    // Two counts joined as texts: "00" means none left in either table.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA'") + t.q("SELECT COUNT(*) FROM ANAMAG2 WHERE CODICE='GIACCA'"),
              "00");
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM LISTSCDTNET"), "1");
    EXPECT_EQ(t.righe(), 1);

    // Another user deleted it meanwhile.
    t.a.exec("DELETE FROM MOVMAG");
    t.vai("GILET");
    // Deleted after the window moved to GILET, so the list still shows a row that the table no
    // longer has.
    t.a.exec("DELETE FROM ANAMAG WHERE CODICE='GILET'");
    t.msg.clear();
    f.FrameMagCalzEdit1_1->ButtonElimina->click();
    EXPECT_EQ(t.msg.texts(), QStringList({"L'articolo selezionato è già stato cancellato da un altro utente"}));
}

TEST(MagCalzForm, AReadOnlyProfileWritesNothing)
{
    // Profile 101 is the read-only one; the other tests run with profile 0.
    Taglie t(101);
    TMagCalzForm& f = t.apri();
    f.ApplicaDirittiUtente();
    EXPECT_FALSE(f.FrameMagCalzEdit1_1->ButtonNuovo->isEnabled());
    EXPECT_FALSE(f.FrameMagCalzEdit1_1->ButtonEdit->isEnabled());
    EXPECT_FALSE(f.FrameMagCalzEdit1_1->Rendinonattivo1->isEnabled());
    t.vai("GIACCA");
    // Called directly, past the disabled controls, so the two methods have to refuse by
    // themselves.
    f.InvertiOpMassiva();
    f.RendiNonAttivoClick();
    // GIACCA starts with STATUS '0' and no flag, so a '1' in either column could come from these
    // two calls alone.
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE OPMASSIVA='1' OR STATUS='1'"), "0");
}
