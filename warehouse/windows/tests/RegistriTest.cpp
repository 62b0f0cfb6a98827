/*
 * Drives the warehouse, causal and classification windows against a test installation and compares
 * both the messages shown and the rows stored. Answers to an input box are queued in a scoped
 * Risposte before the command that opens the box, because the command returns only once the box
 * has closed. Modo tells a register's state: 0 browsing, 1 inserting, 2 editing. Windows built on
 * separate i.modulo() contexts stand for different users of the same rows. Later fixtures reuse
 * the first one for column limits and for two users at work; the last tests need no database.
 */
#include <gtest/gtest.h>
#include <tuple>
#include <QKeyEvent>
#include <QTableView>
#include <QCoreApplication>

#include "framework/db/Semafori.h"
#include "warehouse/windows/CausaliForm.h"
#include "warehouse/windows/ClassListForm.h"
#include "warehouse/windows/MagazziniForm.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;
using prova::Risposte;

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of
// QString. These macros open that namespace when Qt was built with one and expand to nothing
// otherwise. With it, a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// GoogleTest builds a new fixture object for each test, so no rows or messages carry over. Members
// are destroyed in reverse order: the recorder goes before the installation, and the windows,
// being local to the test body, go before both.
class Registri : public ::testing::Test {
protected:
    // Returns a query's single value as text. Many tests join several columns with || to compare a
    // whole row at once; since NULL joined to anything gives NULL, columns that may be empty are
    // wrapped in COALESCE.
    QString n(const QString& s) { return i.sql(s); }
    prova::Installazione i;
    plat::ScriptedMessages msgs;
};

// ------------------------------------------------------------------ warehouses

TEST_F(Registri, NewWarehouseTakesTheHighestCodePlusOne)
{
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    {
        Risposte r;
        r.testo(QStringLiteral("Centrale"));
        w->ButtonNuovoClick();
        EXPECT_EQ(r.captions_, QStringList{QStringLiteral("Nuovo magazzino")});
    }
    EXPECT_EQ(n(QStringLiteral("SELECT CODICE || '|' || DESCRIZIONE FROM MAGAZZINI")), QStringLiteral("1|Centrale"));
    // Codes 2 and 7 are inserted behind the open window's back. The next code must be 8: it
    // follows the highest code in the archive, neither filling the gap at 3 nor going by the list
    // loaded earlier.
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'B')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (7, 'C')"));
    {
        Risposte r;
        r.testo(QStringLiteral("Deposito dell'est"));
        w->ButtonNuovoClick();
    }
    // A typed apostrophe is stored as an acute accent, so the expected text differs from the one
    // entered.
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI WHERE CODICE = 8")), QString::fromUtf8("Deposito dell´est"));
    EXPECT_EQ(w->EditCodice->text(), QStringLiteral("8")) << "the list stands on the new warehouse";
    {
        Risposte r;
        // An empty description is refused with a message and adds no row: the count stays at four,
        // codes 1, 2, 7 and 8.
        r.testo(QString());
        w->ButtonNuovoClick();
    }
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Specificare una descrizione"));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), QStringLiteral("4"));
    EXPECT_EQ(w->caption(), QStringLiteral("Gestione magazzini - Ditta: DITTA"));
    prova::SalvaSchermata(w.get(), QStringLiteral("TMagazziniForm"));
}

TEST_F(Registri, RenamingAWarehouseToACodeInUseOrOneUsedByMovementsIsRefused)
{
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'B')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (7, 'C')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (9, 'D')"));
    // The window opens on the lowest code, 2, which is the one the next commands try to change.
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    struct Caso {
        QString nuovo;
        QString messaggio;
    };
    // The second case types the warehouse's own code: even an unchanged code counts as in use.
    for (const Caso& c : {Caso{QStringLiteral("7"), QStringLiteral("Il codice inserito è già in uso")},
                          Caso{QStringLiteral("2"), QStringLiteral("Il codice inserito è già in uso")}}) {
        msgs.clear();
        Risposte r;
        r.testo(c.nuovo);
        w->ButtonCodiceClick();
        EXPECT_EQ(msgs.texts(), QStringList{c.messaggio}) << c.nuovo.toStdString();
    }
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI WHERE CODICE = 2")), QStringLiteral("1"));
    {
        Risposte r;
        // Code 3 is free and nothing uses warehouse 2, so this change goes through and the list
        // stays on the renamed row.
        r.testo(QStringLiteral("3"));
        w->ButtonCodiceClick();
    }
    EXPECT_EQ(n(QStringLiteral("SELECT LIST(CODICE) FROM (SELECT CODICE FROM MAGAZZINI ORDER BY CODICE)")),
              QStringLiteral("3,7,9"));
    EXPECT_EQ(w->EditCodice->text(), QStringLiteral("3"));

    // Warehouse 7 is named by a movement and a progressive row.
    i.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (1, 7, 'V')"));
    i.exec(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES (1, 7, 0, 'A')"));
    // Moves the list to the warehouse in use. The code typed next, 8, is free, so only the use by
    // other tables can cause the refusal.
    w->ApriLista(7);
    msgs.clear();
    {
        Risposte r;
        r.testo(QStringLiteral("8"));
        w->ButtonCodiceClick();
    }
    ASSERT_EQ(msgs.texts().size(), 1);
    // The message adds up the rows over the tables and then names each: one in MOVMAG and one in
    // PROGMAG make 2.
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("Attenzione: impossibile cambiare il codice del magazzino 7: è usato da 2 "
                                              "righe (MOVMAG: 1, PROGMAG: 1)"));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI WHERE CODICE = 7")), QStringLiteral("1"));
}

TEST_F(Registri, DeletingAWarehouse)
{
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'A')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'B')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (3, 'C')"));
    i.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2024-01-01')"));
    auto w = std::make_unique<TMagazziniForm>(i.modulo());

    // Used by an opening: refused before the question.
    w->ApriLista(1);
    w->ButtonEliminaClick();
    // The whole list is compared, so a question shown before or after the refusal would fail here.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: impossibile eliminare il magazzino 1: è usato da 1 "
                                                       "righe (APERTUREMAG: 1)")});
    // Deleted meanwhile by another user.
    w->ApriLista(3);
    // The row goes away while the window's list still shows it, so the deletion has to notice this
    // in the archive and not in its list.
    i.exec(QStringLiteral("DELETE FROM MAGAZZINI WHERE CODICE = 3"));
    msgs.clear();
    w->ButtonEliminaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
    // Unused: asked, answered No, then Yes.
    w->ApriLista(2);
    msgs.clear();
    // The answer is queued before the command, which blocks until the question is answered. No
    // clear() follows between No and Yes, hence the two identical questions expected below.
    msgs.answer(plat::mrNo);
    w->ButtonEliminaClick();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI WHERE CODICE = 2")), QStringLiteral("1"));
    msgs.answer(plat::mrYes);
    w->ButtonEliminaClick();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Eliminare il record selezionato?"),
                                         QStringLiteral("Eliminare il record selezionato?")}));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI WHERE CODICE = 2")), QStringLiteral("0"));
}

TEST_F(Registri, SubWarehouseTypeIsChosenFromTheListAndEmptyStoresNull)
{
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'A')"));
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    // The order matters: "FOR" is stored first so that the empty choice has a value to erase. On
    // the column's initial NULL the second pass would prove nothing.
    for (const QString& v : {QStringLiteral("FOR"), QString()}) {
        Risposte r;
        r.con([v](plat::Form& f) {
            auto& d = static_cast<TMagazziniSubMagTipoForm&>(f);
            d.ComboSubMagTipo->setCurrentIndex(d.ComboSubMagTipo->findText(v));
            f.setModalResult(plat::mrOk);
        });
        w->ButtonSubMagTipoClick();
        EXPECT_EQ(r.captions_, QStringList{QStringLiteral("Sub. Mag. Tipo")});
        // NULL is shown as "<null>", so an empty string stored in its place would come back as
        // empty text and fail the comparison.
        EXPECT_EQ(n(QStringLiteral("SELECT COALESCE(SUBMAGTIPO, '<null>') FROM MAGAZZINI")),
                  v.isEmpty() ? QStringLiteral("<null>") : v);
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// Escape closes the warehouse window and a register that is not editing;
// a register in edit keeps its window, an article look-up ends with Cancel.
TEST_F(Registri, EscapeClosesWhatHoldsNoPendingEdit)
{
    // The key is sent to the given widget, from which Qt passes an unhandled key on to its parents
    // until the window gets it. Pending events are then run so that a close put off to the event
    // loop has happened before the check.
    auto esc = [](QWidget* dove) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dove, &e);
        QCoreApplication::processEvents();
    };
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    w->show();
    ASSERT_TRUE(w->isVisible());
    esc(w->GridMagazzini);
    EXPECT_FALSE(w->isVisible());

    TCausaleForm c(i.modulo());
    c.show();
    esc(c.Griglia);
    EXPECT_FALSE(c.isVisible());
    c.show();
    // Modo is set by hand to imitate an edit; no row is loaded or locked behind it. It goes back
    // to 0 before the look-up case, which would otherwise be held by the edit.
    c.Modo = 2;
    esc(c.Griglia);
    EXPECT_TRUE(c.isVisible()) << "an edit in progress keeps the window";
    c.Modo = 0;
    // With ModoRitorno set the window serves as a look-up: Escape has to give its caller a Cancel
    // result, not merely hide the window.
    c.ModoRitorno = true;
    esc(c.Griglia);
    EXPECT_EQ(c.modalResult(), plat::mrCancel);
}

TEST_F(Registri, ChoosingTheCurrentWarehouse)
{
    // The address of a module pointer, not the module itself: the windows are built on the slot,
    // and i.dm(slot) reads the module behind it afterwards.
    auto** slot = i.modulo();
    {
        // The window lives in this inner block, so it is gone before the warehouses are inserted.
        // With an empty list, OK only shows the message and sets no modal result.
        TSelMagForm w(slot);
        w.ButtonOkClick();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nessun magazzino impostato: andare in Impostazioni - Magazzini")});
        EXPECT_EQ(w.modalResult(), plat::mrNone) << "the window stays open";
    }
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'A')"));
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (4, 'B')"));
    i.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (4, 1, '2023-01-01')"));
    // Warehouse 4 gets openings 1 and 3, and the choice must store 3. That one has both the later
    // date and the higher id, so this test does not tell which of the two decides.
    i.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (4, 3, '2024-01-01')"));
    // A fresh call context, as the export opens it, sees the warehouses.
    slot = i.modulo();
    TSelMagForm w(slot);
    EXPECT_EQ(w.caption(), QStringLiteral("Selezione magazzino - Ditta: DITTA"));
    w.QueryMagazzini.locate(QStringLiteral("CODICE"), 4);
    w.ButtonOkClick();
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    EXPECT_EQ(i.dm(slot)->MagazzinoCorrente, QStringLiteral("4"));
    // The first check reads the module the window worked on; this one reads a new module, which
    // can know the choice only from what was stored.
    EXPECT_EQ(i.dm(i.modulo())->MagazzinoCorrente, QStringLiteral("4")) << "stored as the user's parameter";
    EXPECT_EQ(n(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'IDAperturaCorrente'")), QStringLiteral("3"));
    prova::SalvaSchermata(&w, QStringLiteral("TSelMagForm"));

    // By keyboard, the focus on the list: Enter takes the row, Escape cancels.
    auto premi = [](QWidget* dove, int tasto) {
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier);
        QCoreApplication::sendEvent(dove, &giu);
    };
    // The int casts give both tuples the same type, which the braced list needs. The order matters
    // too: Return replaces the stored warehouse 4 with 1, and the Escape pass starts from that 1
    // and expects it unchanged.
    for (const auto& [tasto, risultato, magazzino] :
         {std::tuple{int(Qt::Key_Return), int(plat::mrOk), "1"}, std::tuple{int(Qt::Key_Escape), int(plat::mrCancel), "1"}}) {
        // A new context and window for each key, so that the modal result of one pass cannot be
        // taken for that of the next.
        TSelMagForm k(i.modulo());
        k.QueryMagazzini.locate(QStringLiteral("CODICE"), 1);
        premi(k.GridMagazzini, tasto);
        EXPECT_EQ(k.modalResult(), risultato) << tasto;
        EXPECT_EQ(i.dm(i.modulo())->MagazzinoCorrente, QLatin1String(magazzino)) << tasto;
    }
}

// Both warehouse lists show a description whole, also one stored after the
// window opened (the list reopens on "Nuovo").
TEST_F(Registri, TheWarehouseListsShowTheirDescriptionsWhole)
{
    const QString lunga = QStringLiteral("Magazzino centrale della sede di Milano");
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, '%1')").arg(lunga));
    // The header is checked first, so that a change in the column order cannot make the test
    // measure another column. The width is then compared with the pixels the text takes in the
    // grid's own font.
    auto intera = [&](QTableView* g, const QString& testo) {
        const int c = 1;
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("DESCRIZIONE"));
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(testo));
    };
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    w->show();
    intera(w->GridMagazzini, lunga);
    {
        Risposte r;
        // The longer text has 39 + 16 = 55 characters, still within the 60 the description column
        // accepts, so it is stored without being asked again.
        r.testo(lunga + QStringLiteral(" - deposito nord"));
        // Clicks the real button, so the connection from button to command is exercised as well.
        w->ButtonNuovo->click();
    }
    intera(w->GridMagazzini, lunga + QStringLiteral(" - deposito nord"));
    TSelMagForm sel(i.modulo());
    sel.show();
    // The selection window opened last holds both warehouses, and the shorter description is the
    // one measured here.
    intera(sel.GridMagazzini, lunga);
}

// ------------------------------------------------------------------ stock causals

TEST_F(Registri, CausalCodeRules)
{
    // Takes the code 'V' for the duplicate case below.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE) VALUES ('V')"));
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    EXPECT_EQ(w->caption(), QStringLiteral("Causali di movimentazione magazzino 1 - Utente: mario - Ditta: DITTA"));
    struct Caso {
        QString codice;
        QString messaggio;
    };
    // The cases are an empty code, four characters against a limit of three, and a code already
    // present.
    for (const Caso& c : {Caso{QString(), QStringLiteral("Specificare un codice")},
                          Caso{QStringLiteral("ABCD"), QStringLiteral("Specificare un codice di al massimo 3 caratteri")},
                          Caso{QStringLiteral("V"), QStringLiteral("Attenzione: il codice inserito è già in uso")}}) {
        msgs.clear();
        Risposte r;
        r.testo(c.codice);
        w->NuovoClick();
        // One caption means that the box was opened once: unlike the warehouse inputs, a refused
        // causal code ends the command and is not asked for again.
        EXPECT_EQ(r.captions_, QStringList{QStringLiteral("Nuova causale")});
        EXPECT_EQ(msgs.texts(), QStringList{c.messaggio}) << c.codice.toStdString();
        // A refusal leaves the register browsing, with no key row inserted; the count after the
        // loop confirms it for the three cases together.
        EXPECT_EQ(w->Modo, 0);
    }
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("1"));
}

TEST_F(Registri, NewCausalIsInsertedAtOnceStoredByOneUpdateAndCancelRemovesIt)
{
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    {
        Risposte r;
        r.testo(QStringLiteral("CA"));
        w->NuovoClick();
    }
    EXPECT_EQ(w->Modo, 1);
    EXPECT_EQ(w->PaginaCorrente(), QStringLiteral("Inserimento"));
    EXPECT_FALSE(w->Griglia->isEnabled());
    // The key row is in the archive as soon as the code is accepted, before any field has been
    // filled in. Storing later updates this row and cancelling has to delete it.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1 WHERE CODICE = 'CA'")), QStringLiteral("1"));
    // The pointer is kept for the rest of the test: the same field controls serve each insertion,
    // which is why leftovers from one causal could show up in the next.
    TCampiCausale* c = w->FrameCauMag1Edit2->Campi;
    EXPECT_EQ(c->EditCodice->text(), QStringLiteral("CA"));
    prova::SalvaSchermata(w.get(), QStringLiteral("TCauMag1Form_Inserimento"));

    // Closing is refused while inserting.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));

    w->AnnullaClick();
    EXPECT_EQ(w->Modo, 0);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("0")) << "cancelling leaves no row";

    {
        Risposte r;
        r.testo(QStringLiteral("CB"));
        w->NuovoClick();
    }
    // The apostrophe in this text comes back as an acute accent, and the angle brackets in the
    // memo below must be stored as typed.
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("Carico d'acquisto"));
    c->Memo(QStringLiteral("NOMEOPERAZIONE"))->setPlainText(QStringLiteral("DDT <RifNumDoc>"));
    c->Edit(QStringLiteral("MOVIMENTAQPRESENTE"))->setText(QStringLiteral("1"));
    c->Edit(QStringLiteral("MOVIMENTAQACQUISTATA"))->setText(QStringLiteral("-1"));
    // The position in the choice and the stored value differ: index 1 of PERSONA is stored as F,
    // whereas index 2 of MODOCONSSTAT is stored as 2.
    c->Scelta(QStringLiteral("PERSONA"))->SetItemIndex(1);
    c->Interruttore(QStringLiteral("AGGIORNAPREZZOMEDIO"))->setChecked(true);
    c->Scelta(QStringLiteral("MODOCONSSTAT"))->SetItemIndex(2);
    w->MemorizzaClick();
    EXPECT_EQ(w->Modo, 0);
    // In the expected row, N stands for a multiplier or price choice left empty and stored as
    // NULL. The digits 100 are three switches: the one set above is 1, the two untouched ones are
    // 0, not NULL.
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE || '|' || NOMEOPERAZIONE || '|' || MOVIMENTAQPRESENTE || '|' || "
                               "MOVIMENTAQACQUISTATA || '|' || COALESCE(MOVIMENTAQVENDUTA, 'N') || '|' || "
                               "COALESCE(PROPONIPREZZOACQVEND, 'N') || '|' || PERSONA || '|' || AGGIORNAPREZZOMEDIO || "
                               "AGGIORNAULTIMOPACQ || NESSUNAOPERAZIONE || '|' || MODOCONSSTAT FROM CAUMAG1")),
              QString::fromUtf8("Carico d´acquisto|DDT <RifNumDoc>|1|-1|N|N|F|100|2"));
    // The one message is the earlier refusal to close, so the store itself was silent.
    EXPECT_TRUE(msgs.texts().size() == 1) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // A new causal after editing another starts empty, the memo included.
    {
        Risposte r;
        r.testo(QStringLiteral("CC"));
        w->NuovoClick();
    }
    // These controls have just held the values of CB. A memo, choice or switch that was not reset
    // would give its old value to the new causal.
    EXPECT_TRUE(c->Memo(QStringLiteral("NOMEOPERAZIONE"))->toPlainText().isEmpty());
    EXPECT_EQ(c->Scelta(QStringLiteral("PERSONA"))->ItemIndex(), -1);
    EXPECT_FALSE(c->Interruttore(QStringLiteral("AGGIORNAPREZZOMEDIO"))->isChecked());
    w->AnnullaClick();
}

TEST_F(Registri, InvalidMultiplierStopsTheStoreNamingOnlyTheFirstField)
{
    // MODOCONSSTAT is left NULL on purpose, to see what the choice shows for it and what a store
    // then writes.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQVENDUTA) VALUES ('V', 'Vendita', 1)"));
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    w->EditClick();
    ASSERT_EQ(w->Modo, 2);
    TCampiCausale* c = w->FrameCauMag1Edit2->Campi;
    EXPECT_EQ(c->Scelta(QStringLiteral("MODOCONSSTAT"))->ItemIndex(), 0) << "NULL shows the first item";
    // Two fields are made wrong and one is changed correctly. Only the first wrong one is
    // reported, and the valid description must not be stored without the others: the row still
    // reads Vendita and 1.
    c->Edit(QStringLiteral("MOVIMENTAQVENDUTA"))->setText(QStringLiteral("1,5"));
    c->Edit(QStringLiteral("MOVIMENTAQDIFETTOSA"))->setText(QStringLiteral("x"));
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("Cambiata"));
    w->MemorizzaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per \"Mov. Q. Venduta\"")});
    EXPECT_EQ(w->Modo, 2) << "the window keeps the user's input";
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE || MOVIMENTAQVENDUTA FROM CAUMAG1")), QStringLiteral("Vendita1"));
    // An emptied multiplier is valid and is stored as NULL, unlike text that is no number.
    c->Edit(QStringLiteral("MOVIMENTAQVENDUTA"))->clear();
    c->Edit(QStringLiteral("MOVIMENTAQDIFETTOSA"))->setText(QStringLiteral("2"));
    w->MemorizzaClick();
    EXPECT_EQ(w->Modo, 0);
    // Expected "CambiataN20": the new description, N for the emptied multiplier, 2 for the
    // corrected one, and 0 for MODOCONSSTAT. That last column was NULL, and storing writes the
    // first item that was being shown.
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE || COALESCE(MOVIMENTAQVENDUTA, 'N') || MOVIMENTAQDIFETTOSA || MODOCONSSTAT "
                               "FROM CAUMAG1")),
              QStringLiteral("CambiataN20"));
}

TEST_F(Registri, EditOfARowHeldByAnotherAttachmentIsRefusedAtOnce)
{
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE) VALUES ('V')"));
    // Both windows are open on the same row, each with its own context, so the lock taken by one
    // is foreign to the other.
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    // Another user edits the same causal.
    auto w2 = std::make_unique<TCauMag1Form>(i.modulo());
    w2->EditClick();
    ASSERT_EQ(w2->Modo, 2);
    ASSERT_TRUE(msgs.texts().isEmpty());
    w->EditClick();
    // Taking the lock must fail straight away. Both windows run on this one thread, so waiting for
    // the holder would leave nobody to release the row.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: la causale corrente è in uso da un'altro utente")});
    EXPECT_EQ(w->Modo, 0);
    EXPECT_EQ(w->PaginaCorrente(), QStringLiteral("Consultazione"));
    // Closing while editing is refused, and the lock stays.
    EXPECT_FALSE(w2->close());
    msgs.clear();
    // The refused close of the other window must not have freed the row, so this second try gives
    // one warning again.
    w->EditClick();
    EXPECT_EQ(msgs.texts().size(), 1);
    // Once the other user cancels, the edit goes through.
    w2->AnnullaClick();
    msgs.clear();
    // The window that was refused needs no reopening: the same command succeeds once the lock is
    // gone.
    w->EditClick();
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(w->Modo, 2);
    w->AnnullaClick();
}

TEST_F(Registri, FailedSaveIsNeverShownAsStored)
{
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    // The archive refuses descriptions starting with "NO".
    i.exec(QStringLiteral("CREATE EXCEPTION RIFIUTO 'rifiutato'"));
    // The trigger acts on updates only. The key row inserted by "Nuovo" therefore passes, and the
    // refusal comes when the fields are stored.
    i.exec(QStringLiteral("CREATE TRIGGER CAUMAG1_RIF FOR CAUMAG1 BEFORE UPDATE AS BEGIN "
                          "IF (NEW.DESCRIZIONE STARTING WITH 'NO') THEN EXCEPTION RIFIUTO; END"));
    {
        Risposte r;
        r.testo(QStringLiteral("X"));
        w->NuovoClick();
    }
    TCampiCausale* c = w->FrameCauMag1Edit2->Campi;
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("NO"));
    w->MemorizzaClick();
    ASSERT_EQ(msgs.texts().size(), 1);
    // Only the start is compared; what follows the blank line is the database's own error text.
    EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche\r\n\r\n")));
    // The register stays in insert mode with the user's input although its key row has been
    // removed, so the next store finds no row to update.
    EXPECT_EQ(w->Modo, 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("0")) << "the placeholder is removed";
    // Storing again updates no row: still a failure, never "stored".
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("Buona"));
    msgs.clear();
    w->MemorizzaClick();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("Errore interno: impossibile memorizzare le modifiche\r\n\r\n"
                                              "Il record con CODICE X non esiste più"));
    EXPECT_EQ(w->Modo, 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("0"));
    // Cancelling must also work when the key row is already gone.
    w->AnnullaClick();
    EXPECT_EQ(w->Modo, 0);

    // An edited causal deleted meanwhile by another user: not stored either.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE) VALUES ('Y')"));
    // The window's list was read before Y was inserted from outside; without a refresh there would
    // be no row to edit.
    w->AggiornaClick();
    w->EditClick();
    ASSERT_EQ(w->Modo, 2);
    w->Transazione2.restart();   // the lock is released as storing does
    // Possible only because the lock was dropped on the line above: a row still held by the edit
    // could not be deleted from outside.
    i.exec(QStringLiteral("DELETE FROM CAUMAG1 WHERE CODICE = 'Y'"));
    msgs.clear();
    w->MemorizzaClick();
    EXPECT_EQ(msgs.texts().size(), 1);
    // The edit stays open after the failure, so the user's input is not lost and the register does
    // not look as if it had stored.
    EXPECT_EQ(w->Modo, 2);
    w->AnnullaClick();
}

TEST_F(Registri, CausalsUsedByMovementsCannotBeDeleted)
{
    // The stock causal is used by two movements and the order causal by one, each in its own
    // movements table, so the messages must differ in both count and table name.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE) VALUES ('V')"));
    i.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (1, 1, 'V')"));
    i.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (2, 1, 'V')"));
    i.exec(QStringLiteral("INSERT INTO CAUORD (CODICE) VALUES ('OC')"));
    i.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE) VALUES (1, 1, 'OC')"));
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    w->EliminaClick();
    auto o = std::make_unique<TCauOrdForm>(i.modulo());
    o->EliminaClick();
    // Two messages in all: neither register goes on to ask the delete question once a use has been
    // found.
    EXPECT_EQ(msgs.texts(), (QStringList{
                                QStringLiteral("Attenzione: impossibile eliminare il record selezionato: è usato da 2 righe (MOVMAG: 2)"),
                                QStringLiteral("Attenzione: impossibile eliminare il record selezionato: è usato da 1 righe (MOVORD: 1)"),
                            }));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("1"));
    // With the movements gone, the same window on the same row gets as far as the question, so the
    // use is looked up at each attempt.
    i.exec(QStringLiteral("DELETE FROM MOVMAG"));
    msgs.clear();
    msgs.answer(plat::mrYes);
    w->EliminaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("0"));
    msgs.clear();
    // The list is now empty. Each command explains this in its own words, and no question is asked
    // about a row that does not exist.
    w->EliminaClick();
    w->EditClick();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("La tabella è vuota"),
                                         QStringLiteral("Premere Nuovo per inserire un nuovo record")}));
}

// ------------------------------------------------------------------ order causals

TEST_F(Registri, OrderCausalReportsEveryBadField)
{
    i.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, PERSONA) VALUES ('OF', 'Ordine', 'F')"));
    // PERSONA is left NULL here and is F in the other row. The window opens on OF, so the controls
    // show a person before they show none.
    i.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, INCORDCLICONQORD) VALUES ('OG', 1)"));
    auto w = std::make_unique<TCauOrdForm>(i.modulo());
    EXPECT_EQ(w->caption(), QStringLiteral("Causali di movimentazione ordini - Utente: mario - Ditta: DITTA"));
    w->EditClick();
    TCampiCausale* c = w->FrameCauOrdEdit2->Campi;
    EXPECT_EQ(c->Scelta(QStringLiteral("PERSONA"))->ItemIndex(), 1);
    w->AnnullaClick();
    // The list has to be moved between the two edits, since an edit works on the current row.
    w->QueryLista.locate(QStringLiteral("CODICE"), QStringLiteral("OG"));
    w->EditClick();
    // The controls are reused from one edit to the next; without a reset, OG would show the person
    // of OF and a store would write it.
    EXPECT_EQ(c->Scelta(QStringLiteral("PERSONA"))->ItemIndex(), -1) << "NULL after 'F' shows no person";
    EXPECT_EQ(c->Edit(QStringLiteral("INCORDCLICONQORD"))->text(), QStringLiteral("1"));
    c->Edit(QStringLiteral("INCORDCLICONQORD"))->setText(QStringLiteral("x"));
    c->Edit(QStringLiteral("DECORDFORCONQEV"))->setText(QStringLiteral("x"));
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("Nuova"));
    w->MemorizzaClick();
    // Order causals report each wrong field, in order, while the stock causals stop at the first.
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Specificare un valore numerico valido per \"Inc. Ord. Cli. con Q. Ord.\""),
                                         QStringLiteral("Specificare un valore numerico valido per \"Dec. Ord. For. con Q. Ev.\"")}));
    EXPECT_EQ(n(QStringLiteral("SELECT COALESCE(DESCRIZIONE, 'N') || INCORDCLICONQORD FROM CAUORD WHERE CODICE = 'OG'")),
              QStringLiteral("N1"));
    // The refused input was kept, so both fields have to be corrected by hand before the store can
    // succeed.
    c->Edit(QStringLiteral("INCORDCLICONQORD"))->setText(QStringLiteral("1"));
    c->Edit(QStringLiteral("DECORDFORCONQEV"))->clear();
    c->Scelta(QStringLiteral("PROPONIPREZZOACQVEND"))->SetItemIndex(1);
    w->MemorizzaClick();
    EXPECT_EQ(w->Modo, 0);
    // Expected "Nuova1NVN": the description, 1 for the restored multiplier, N for the emptied one,
    // V for index 1 of the price choice, and N for the person still NULL.
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE || INCORDCLICONQORD || COALESCE(DECORDFORCONQEV, 'N') || "
                               "PROPONIPREZZOACQVEND || COALESCE(PERSONA, 'N') FROM CAUORD WHERE CODICE = 'OG'")),
              QStringLiteral("Nuova1NVN"));
    prova::SalvaSchermata(w.get(), QStringLiteral("TCauOrdForm"));
}

// ------------------------------------------------------------------ classification lists

TEST_F(Registri, ClassificationCodesAreProposedAndDuplicatesRefused)
{
    // CreaClassListForm gives back a plain pointer that the test has to own. Its number selects
    // the list, and with it the table, here CLASSIFICAZIONE1.
    auto w = std::unique_ptr<TClassListForm>(CreaClassListForm(i.modulo(), 1));
    EXPECT_EQ(w->caption(), QStringLiteral("Impostazione CLASSIFICAZIONE1 - Utente: mario - Ditta: DITTA"));
    QString proposta;
    {
        Risposte r;
        // The callback runs while the box is open, the only moment at which the proposed code can
        // be read. The empty list proposes 1.
        r.con([&](plat::Form& f) {
            proposta = f.findChild<QLineEdit*>(QStringLiteral("EditValore"))->text();
            f.setModalResult(plat::mrCancel);
        });
        w->NuovoClick();
    }
    EXPECT_EQ(proposta, QStringLiteral("1"));
    i.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE) VALUES (41, 'A')"));
    w->AggiornaClick();   // the list's snapshot sees what others committed
    {
        Risposte r;
        r.con([&](plat::Form& f) {
            proposta = f.findChild<QLineEdit*>(QStringLiteral("EditValore"))->text();
            // OK without touching the text accepts the proposal, so the new row gets 42, one more
            // than the highest code.
            f.setModalResult(plat::mrOk);
        });
        w->NuovoClick();
    }
    EXPECT_EQ(proposta, QStringLiteral("42"));
    ASSERT_EQ(w->Modo, 1);
    auto* c = w->FrameClassListEdit2_1->Campi;
    // isVisibleTo asks whether the control would appear if its window were shown. This window is
    // never shown, so isVisible() would be false whatever the settings.
    EXPECT_FALSE(c->EditCodiceCollegamento->isVisibleTo(w.get())) << "list 1 has no parent";
    c->EditDescrizione->setText(QStringLiteral("L'ORO"));
    w->MemorizzaClick();
    // Expected "L´ORO" followed by N and N: the apostrophe becomes an acute accent, and the two
    // columns left empty are stored as NULL.
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE || COALESCE(DESCRIZIONE1, 'N') || COALESCE(CODICECOLLEGAMENTO, 'N') "
                               "FROM CLASSIFICAZIONE1 WHERE CODICE = 42")),
              QString::fromUtf8("L´ORONN"));
    {
        Risposte r;
        r.testo(QStringLiteral("41"));
        w->NuovoClick();
    }
    // The recorder has not been cleared since the test began, so this also proves that the
    // insertions before it gave no message.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il codice specificato è già in uso")});
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLASSIFICAZIONE1")), QStringLiteral("2"));

    // A second user's edit of the same row.
    auto w2 = std::unique_ptr<TClassListForm>(CreaClassListForm(i.modulo(), 1));
    w2->EditClick();
    ASSERT_EQ(w2->Modo, 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
    msgs.clear();
    // After the store the list stands on the new row, so it is moved to 41, the row the second
    // window is editing. On any other row no conflict would arise.
    ASSERT_TRUE(w->QueryLista.locate(QStringLiteral("CODICE"), 41)) << w->QueryLista.recordCount() << " " << w->QueryLista.sql().toStdString();
    w->EditClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: la classificazione corrente è in uso da un'altro utente")}) << w2->Codice.toStdString() << "/" << w->Codice.toStdString();
    w2->AnnullaClick();
}

TEST_F(Registri, LinkedListOffersTheParentSearchAndStoresTheChosenCode)
{
    // This setting links list 2 to its parent, list 1. It has to be in place before the window is
    // created.
    i.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CollegaClass1', '1')"));
    i.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (5, 'Uomo', 'Abbigliamento uomo')"));
    QString richiesta;
    // The search hook is reached through the class and shared by its windows, so the previous one
    // is copied here to be put back.
    auto precedente = TFinestraRegistro::RicercaUniversale();
    // Stands in for the search window: it records the request and answers with code 5 at once. The
    // lambda refers to local variables of this test, so it must not remain installed after they
    // are gone.
    TFinestraRegistro::RicercaUniversale() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("5");
        return true;
    };
    auto w = std::unique_ptr<TClassListForm>(CreaClassListForm(i.modulo(), 2));
    auto* c = w->FrameClassListEdit2_1->Campi;
    {
        Risposte r;
        r.testo(QStringLiteral("1"));
        w->NuovoClick();
    }
    ASSERT_EQ(w->Modo, 1);
    EXPECT_TRUE(c->EditCodiceCollegamento->isVisibleTo(w.get()));
    EXPECT_TRUE(c->ButtonCodiceCollegamento->isEnabled());
    c->ButtonCodiceCollegamento->click();
    // Restored right after the click, ahead of the assertions that follow, since the search is
    // needed only once.
    TFinestraRegistro::RicercaUniversale() = precedente;
    // The request must name the parent's table, CLASSIFICAZIONE1, although the window edits
    // CLASSIFICAZIONE2.
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>CLASSIFICAZIONE1</NomeTabella>"))) << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<SituazioneForm>38</SituazioneForm>")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<SituazioneZynGrid>39</SituazioneZynGrid>")));
    EXPECT_EQ(c->EditCodiceCollegamento->text(), QStringLiteral("5"));
    // Called directly so that the descriptions belonging to the code are looked up now; setting
    // the code alone is not relied on to do it.
    c->DecodificaCollegamento();
    EXPECT_EQ(c->StaticDescrizione->text(), QStringLiteral("Uomo"));
    EXPECT_EQ(c->StaticDescrizione1->text(), QStringLiteral("Abbigliamento uomo"));
    c->EditDescrizione1->setText(QStringLiteral("Camicie"));
    w->MemorizzaClick();
    EXPECT_EQ(w->Modo, 0);
    // Expected "5Camicie": the code found by the search was stored together with the description.
    EXPECT_EQ(n(QStringLiteral("SELECT CODICECOLLEGAMENTO || DESCRIZIONE1 FROM CLASSIFICAZIONE2 WHERE CODICE = 1")),
              QStringLiteral("5Camicie"));
    // The list frame shows the browsed row's parent.
    auto* c1 = w->FrameClassListEdit1_1->Campi;
    EXPECT_EQ(c1->EditCodiceCollegamento->text(), QStringLiteral("5"));
    c1->DecodificaCollegamento();
    EXPECT_EQ(c1->StaticDescrizione->text(), QStringLiteral("Uomo"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    prova::SalvaSchermata(w.get(), QStringLiteral("TClassListForm"));

    // Without the switch the link controls stay hidden.
    i.exec(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'CollegaClass1'"));
    // A new window is created after the change, so the setting is read afresh; the window already
    // open is not examined.
    auto w3 = std::unique_ptr<TClassListForm>(CreaClassListForm(i.modulo(), 2));
    EXPECT_FALSE(w3->FrameClassListEdit1_1->Campi->EditCodiceCollegamento->isVisibleTo(w3.get()));
}

TEST_F(Registri, ListWindowsSaveTheirLayoutAndPosition)
{
    // Position and layout are saved although nothing was moved or resized: opening and closing the
    // window is enough.
    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    w->show();
    w->close();
    prova::processaEventi();
    // The position is a single row, whereas the layout may take several, so for the latter the
    // test asks only that there be some.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM STOPOS1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 6")),
              QStringLiteral("1"));
    EXPECT_NE(n(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 7")),
              QStringLiteral("0"));
    prova::SalvaSchermata(w.get(), QStringLiteral("TCauMag1Form"));
}

} // namespace

// ------------------------------------------------------------------ values checked against their columns

namespace {

// Adds nothing to the fixture; the separate class gives the column tests a suite name of their
// own.
class Colonne : public Registri {};

TEST_F(Colonne, EachValueIsCheckedAgainstTheDeclaredColumn)
{
    i.exec(QStringLiteral("CREATE TABLE PROVA (CODICE INTEGER NOT NULL PRIMARY KEY, PICCOLO SMALLINT, GRANDE BIGINT, "
                          "SIGLA VARCHAR(3), FISSO CHAR(2), IMPORTO NUMERIC(9,2))"));
    auto** slot = i.modulo();
    TTabXForm* ctx = (*slot)->Contesto();
    TColonneTabella c;
    // Loading the columns takes a transaction that is already running, so it is started before
    // Carica.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    ASSERT_TRUE(c.Carica(ctx->IBDatabase1, tr, QStringLiteral("PROVA")));
    // Only two columns get a label. The messages for the others must fall back on the column name,
    // as the cases for CODICE and FISSO expect.
    c.SettaEtichetta(QStringLiteral("PICCOLO"), QStringLiteral("Piccolo"));
    c.SettaEtichetta(QStringLiteral("SIGLA"), QStringLiteral("Sigla"));
    // An empty messaggio means that the value is accepted.
    struct Caso {
        const char* colonna;
        QVariant valore;
        QString messaggio;
    };
    const QString nonValido = QStringLiteral("Specificare un valore numerico valido per \"%1\"");
    const QString fuori = QStringLiteral("Specificare per \"%1\" un numero intero compreso tra %2 e %3");
    const QString lungo = QStringLiteral("Specificare per \"%1\" un testo di al massimo %2 caratteri (quello scritto ne contiene %3)");
    // Limits are tried on both sides: 32767 is the highest SMALLINT, so 32768 fails while -32768
    // passes. Text beyond 64 bits cannot be read as a number at all and gets the "not valid"
    // message, not the range. Two accented letters and an emoji are three characters, though four
    // UTF-16 units and eight UTF-8 bytes, and fit VARCHAR(3). NUMERIC(9,2) is kept as a 32-bit
    // whole number of hundredths, so the highest value is 2147483647 / 100 = 21474836.47.
    const Caso casi[] = {
        {"CODICE", QStringLiteral("ABC"), nonValido.arg(QStringLiteral("CODICE"))},
        {"CODICE", QStringLiteral("1,5"), nonValido.arg(QStringLiteral("CODICE"))},
        {"CODICE", QStringLiteral(" 42 "), QString()},
        {"CODICE", QStringLiteral("2147483648"), fuori.arg(QStringLiteral("CODICE")).arg(-2147483648LL).arg(2147483647)},
        {"CODICE", qint64(-2147483648LL), QString()},
        {"PICCOLO", 32768, fuori.arg(QStringLiteral("Piccolo")).arg(-32768).arg(32767)},
        {"PICCOLO", -32768, QString()},
        {"GRANDE", QStringLiteral("9223372036854775807"), QString()},
        {"GRANDE", QStringLiteral("9223372036854775808"), nonValido.arg(QStringLiteral("GRANDE"))},
        {"SIGLA", QStringLiteral("ABCD"), lungo.arg(QStringLiteral("Sigla")).arg(3).arg(4)},
        // Characters, not bytes nor UTF-16 units.
        {"SIGLA", QString::fromUtf8("èé\xF0\x9F\x98\x80"), QString()},
        {"FISSO", QStringLiteral("ABC"), lungo.arg(QStringLiteral("FISSO")).arg(2).arg(3)},
        {"SIGLA", QVariant(), QString()},
        {"IMPORTO", QStringLiteral("1,5"), QString()},   // not a whole-number column
        // A number must fit the scaled whole number that keeps it.
        {"IMPORTO", 21474836.47, QString()},
        {"IMPORTO", -21474836.48, QString()},
        {"IMPORTO", 21474836.48, QStringLiteral("Specificare per \"IMPORTO\" un numero compreso tra -21474836,48 e 21474836,47")},
        {"IMPORTO", 1e20, QStringLiteral("Specificare per \"IMPORTO\" un numero compreso tra -21474836,48 e 21474836,47")},
        {"SCONOSCIUTA", QStringLiteral("qualsiasi"), QString()},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(c.Controlla(QString::fromLatin1(k.colonna), k.valore), k.messaggio) << k.colonna << " " << k.valore.toString().toStdString();
    QString errore;
    // Valore checks and converts in one step: spaces are dropped and the result is a 64-bit
    // number. On a wrong value it returns an invalid variant and puts the message in errore.
    EXPECT_EQ(c.Valore(QStringLiteral("CODICE"), QStringLiteral(" 7"), errore), QVariant(qint64(7)));
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_FALSE(c.Valore(QStringLiteral("PICCOLO"), QStringLiteral("x"), errore).isValid());
    EXPECT_EQ(errore, nonValido.arg(QStringLiteral("Piccolo")));
    // A failed load also discards the columns read before. The four characters refused for SIGLA
    // above now pass, because no column is known any more.
    EXPECT_FALSE(c.Carica(ctx->IBDatabase1, tr, QStringLiteral("NONESISTE")));
    EXPECT_TRUE(c.Controlla(QStringLiteral("SIGLA"), QStringLiteral("ABCD")).isEmpty()) << "an unknown table checks nothing";
}

TEST_F(Colonne, RegistersNameTheWrongFieldAndKeepTheRecord)
{
    const QString lungo = QStringLiteral("Specificare per \"%1\" un testo di al massimo %2 caratteri (quello scritto ne contiene %3)");
    // A new order causal with a description longer than its column.
    auto o = std::make_unique<TCauOrdForm>(i.modulo());
    {
        Risposte r;
        r.testo(QStringLiteral("OC"));
        o->NuovoClick();
    }
    ASSERT_EQ(o->Modo, 1);
    TCampiCausale* c = o->FrameCauOrdEdit2->Campi;
    // The text has 166 characters against a limit of 60. The field must not shorten it: the
    // message quotes the real length and the text stays whole for correction.
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QString(166, QLatin1Char('d')));
    o->MemorizzaClick();
    EXPECT_EQ(msgs.texts(), QStringList{lungo.arg(QStringLiteral("Descrizione")).arg(60).arg(166)});
    EXPECT_EQ(o->Modo, 1) << "the user's input stays";
    EXPECT_EQ(c->Edit(QStringLiteral("DESCRIZIONE"))->text().size(), 166);
    // The check runs before the update, so the key row survives and a corrected store can still
    // use it. A refusal by the database itself, as in the failed save test, removes the row.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CAUORD WHERE CODICE = 'OC'")), QStringLiteral("1"))
        << "the new causal is still there";
    // Sixty characters outside the basic plane fit a column of sixty.
    c->Edit(QStringLiteral("DESCRIZIONE"))->setText(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60));
    msgs.clear();
    o->MemorizzaClick();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o->Modo, 0);
    EXPECT_EQ(n(QStringLiteral("SELECT CHAR_LENGTH(DESCRIZIONE) FROM CAUORD WHERE CODICE = 'OC'")), QStringLiteral("60"));

    // The operation name of a stock causal.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, NOMEOPERAZIONE) VALUES ('V', 'Vendita')"));
    auto m = std::make_unique<TCauMag1Form>(i.modulo());
    m->EditClick();
    ASSERT_EQ(m->Modo, 2);
    // 61 characters, one more than the limit.
    m->FrameCauMag1Edit2->Campi->Memo(QStringLiteral("NOMEOPERAZIONE"))->setPlainText(QString(61, QLatin1Char('n')));
    msgs.clear();
    m->MemorizzaClick();
    EXPECT_EQ(msgs.texts(), QStringList{lungo.arg(QStringLiteral("Nome Operazione")).arg(60).arg(61)});
    EXPECT_EQ(m->Modo, 2);
    EXPECT_EQ(n(QStringLiteral("SELECT NOMEOPERAZIONE FROM CAUMAG1")), QStringLiteral("Vendita"));
    // The row stays held while the user corrects the value.
    auto altro = std::make_unique<TCauMag1Form>(i.modulo());
    msgs.clear();
    // A refused check must not release the lock, or another user could change the row while the
    // first is still correcting the value.
    altro->EditClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: la causale corrente è in uso da un'altro utente")});
    m->FrameCauMag1Edit2->Campi->Memo(QStringLiteral("NOMEOPERAZIONE"))->setPlainText(QStringLiteral("Vendita <RifNumDoc>"));
    msgs.clear();
    m->MemorizzaClick();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT NOMEOPERAZIONE FROM CAUMAG1")), QStringLiteral("Vendita <RifNumDoc>"));
    // The same window that was refused above tries again; success shows that the store released
    // the row.
    altro->EditClick();
    EXPECT_EQ(altro->Modo, 2) << "released once stored";
    altro->AnnullaClick();

    // The numeric code of a classification and the link code.
    auto l = std::unique_ptr<TClassListForm>(CreaClassListForm(i.modulo(), 2));
    // "1,5" is refused as not being a whole number, while 99999999999 is one but exceeds 32 bits,
    // so it gets the message with the range.
    for (const auto& [codice, messaggio] :
         std::vector<std::pair<QString, QString>>{
             {QStringLiteral("ABC"), QStringLiteral("Specificare un valore numerico valido per \"Codice\"")},
             {QStringLiteral("1,5"), QStringLiteral("Specificare un valore numerico valido per \"Codice\"")},
             {QStringLiteral("99999999999"),
              QStringLiteral("Specificare per \"Codice\" un numero intero compreso tra -2147483648 e 2147483647")}}) {
        msgs.clear();
        Risposte r;
        r.testo(codice);
        l->NuovoClick();
        EXPECT_EQ(msgs.texts(), QStringList{messaggio}) << codice.toStdString();
        // The code is checked before the key row is inserted, so a refusal leaves the register
        // browsing and the table empty.
        EXPECT_EQ(l->Modo, 0);
    }
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLASSIFICAZIONE2")), QStringLiteral("0"));
    {
        Risposte r;
        r.testo(QStringLiteral("3"));
        l->NuovoClick();
    }
    ASSERT_EQ(l->Modo, 1);
    // The link code is held to a length of 10 characters; these 11 digits are refused for their
    // length and not as a number out of range.
    l->FrameClassListEdit2_1->Campi->EditCodiceCollegamento->setText(QStringLiteral("12345678901"));
    msgs.clear();
    l->MemorizzaClick();
    EXPECT_EQ(msgs.texts(), QStringList{lungo.arg(QStringLiteral("Codice collegamento")).arg(10).arg(11)});
    // The refused store keeps the key row, and the cancel that follows must still remove it.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLASSIFICAZIONE2 WHERE CODICE = 3")), QStringLiteral("1"));
    l->AnnullaClick();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLASSIFICAZIONE2")), QStringLiteral("0"));
}

TEST_F(Colonne, WarehouseInputIsAskedAgainUntilItFits)
{
    const QString lungo = QStringLiteral("Specificare per \"Descrizione\" un testo di al massimo 60 caratteri (quello scritto ne contiene 166)");
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    QString offerto;
    {
        Risposte r;
        // Two answers are queued because the box is expected twice: the first is too long, the
        // second corrects it in the reopened box.
        r.testo(QString(166, QLatin1Char('d')));
        r.con([&](plat::Form& f) {
            offerto = f.findChild<QLineEdit*>(QStringLiteral("EditValore"))->text();
            f.findChild<QLineEdit*>(QStringLiteral("EditValore"))->setText(QStringLiteral("Centrale"));
            f.setModalResult(plat::mrOk);
        });
        w->ButtonNuovoClick();
    }
    // One message for two boxes: the corrected text is accepted silently.
    EXPECT_EQ(msgs.texts(), QStringList{lungo});
    EXPECT_EQ(offerto.size(), 166) << "the text typed is offered again";
    EXPECT_EQ(n(QStringLiteral("SELECT CODICE || DESCRIZIONE FROM MAGAZZINI")), QStringLiteral("1Centrale"));

    struct Caso {
        QString testo;
        QString messaggio;
    };
    // An empty code gets the same message as letters. The last case is one above the highest
    // 32-bit number, 2147483647.
    for (const Caso& k : {Caso{QStringLiteral("ABC"), QStringLiteral("Specificare un valore numerico valido per \"Codice\"")},
                          Caso{QString(), QStringLiteral("Specificare un valore numerico valido per \"Codice\"")},
                          Caso{QStringLiteral("2147483648"),
                               QStringLiteral("Specificare per \"Codice\" un numero intero compreso tra "
                                              "-2147483648 e 2147483647")}}) {
        msgs.clear();
        Risposte r;
        r.testo(k.testo);   // then cancelled
        w->ButtonCodiceClick();
        EXPECT_EQ(msgs.texts(), QStringList{k.messaggio}) << k.testo.toStdString();
    }
    msgs.clear();
    {
        Risposte r;
        r.testo(QString(166, QLatin1Char('d')));
        w->ButtonDescrizioneClick();
    }
    EXPECT_EQ(msgs.texts(), QStringList{lungo});
    // Neither the three refused codes nor the refused description has changed the row.
    EXPECT_EQ(n(QStringLiteral("SELECT CODICE || DESCRIZIONE FROM MAGAZZINI")), QStringLiteral("1Centrale"));
    // A cancelled change leaves the row free for another user.
    auto w2 = std::make_unique<TMagazziniForm>(i.modulo());
    msgs.clear();
    {
        Risposte r;
        r.testo(QStringLiteral("Sede"));
        // The first window is still open and its last change was cancelled. Had it kept the row
        // locked, this change would show a warning instead of being stored.
        w2->ButtonDescrizioneClick();
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI")), QStringLiteral("Sede"));
}

} // namespace

// ------------------------------------------------------------------ two attachments on one archive

namespace {

// The same fixture under another name: the two users are two windows, each built on its own
// i.modulo().
class DueUtenti : public Registri {};

TEST_F(DueUtenti, CausalEditStartsFromWhatTheOtherUserStored)
{
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('V', 'Vendita')"));
    // Both windows load their lists before anything changes, so whatever B stores later is unknown
    // to A's list.
    auto a = std::make_unique<TCauMag1Form>(i.modulo());
    auto b = std::make_unique<TCauMag1Form>(i.modulo());
    // Returns the description field of the edit frame, the one the user types in.
    auto descrizione = [](TCauMag1Form& w) { return w.FrameCauMag1Edit2->Campi->Edit(QStringLiteral("DESCRIZIONE")); };

    b->EditClick();
    ASSERT_EQ(b->Modo, 2);
    // B holding the row: A is refused at once.
    a->EditClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: la causale corrente è in uso da un'altro utente")});
    EXPECT_EQ(a->Modo, 0);
    descrizione(*b)->setText(QStringLiteral("Vendita di B"));
    b->MemorizzaClick();
    ASSERT_EQ(b->Modo, 0);
    // B also adds a causal.
    {
        Risposte r;
        r.testo(QStringLiteral("N"));
        b->NuovoClick();
    }
    // Stored with only its key, which is enough for the row to reach A's list later.
    b->MemorizzaClick();

    msgs.clear();
    a->QueryLista.locate(QStringLiteral("CODICE"), QStringLiteral("V"));
    a->EditClick();
    ASSERT_EQ(a->Modo, 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // A's list was read before B stored, so this value can only come from reading the row again
    // when the edit starts. Starting from the old text would let A overwrite B's change without
    // having seen it.
    EXPECT_EQ(descrizione(*a)->text(), QStringLiteral("Vendita di B"));
    // The browsing frame has to follow too, or cancelling would bring back the outdated text.
    EXPECT_EQ(a->FrameCauMag1Edit1->Campi->Edit(QStringLiteral("DESCRIZIONE"))->text(), QStringLiteral("Vendita di B"));
    descrizione(*a)->setText(QStringLiteral("Vendita di A"));
    a->MemorizzaClick();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a->Modo, 0);
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = 'V'")), QStringLiteral("Vendita di A"));
    // N was added after A opened and A never pressed refresh, so A's edit and store have reloaded
    // the list.
    EXPECT_TRUE(a->QueryLista.locate(QStringLiteral("CODICE"), QStringLiteral("N"))) << "A's list shows B's causal";

    // B stores again after A: B's edit also starts from A's value.
    b->QueryLista.locate(QStringLiteral("CODICE"), QStringLiteral("V"));
    b->EditClick();
    EXPECT_EQ(descrizione(*b)->text(), QStringLiteral("Vendita di A"));
    b->AnnullaClick();
}

// A row another user deleted is reported when the change starts, and
// leaves the list.
TEST_F(DueUtenti, RowDeletedByTheOtherUserIsReportedAndLeavesTheList)
{
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE) VALUES ('V')"));
    i.exec(QStringLiteral("INSERT INTO CAUORD (CODICE) VALUES ('OC')"));
    i.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE3 (CODICE) VALUES (4)"));
    // Each case pairs a way to create a register with the command tried on the deleted row. Both
    // work through TFinestraRegistro, so one loop covers the three kinds of register.
    struct Caso {
        const char* nome;
        std::function<TFinestraRegistro*()> crea;
        std::function<void(TFinestraRegistro&)> azione;
    };
    auto causali = [this] { return static_cast<TFinestraRegistro*>(new TCauMag1Form(i.modulo())); };
    auto ordini = [this] { return static_cast<TFinestraRegistro*>(new TCauOrdForm(i.modulo())); };
    auto classi = [this] { return static_cast<TFinestraRegistro*>(CreaClassListForm(i.modulo(), 3)); };
    auto elimina = [](TFinestraRegistro& w) { w.EliminaClick(); };
    auto edit = [](TFinestraRegistro& w) { w.EditClick(); };
    const Caso casi[] = {
        {"stock causal, Elimina", causali, elimina},
        {"order causal, Edit", ordini, edit},
        {"classification, Elimina", classi, elimina},
    };
    for (const Caso& k : casi) {
        // Both windows are created before the deletion, so A still lists the row that B removes.
        // Each kind has its own table with one row, which leaves the cases independent of one
        // another.
        std::unique_ptr<TFinestraRegistro> a(k.crea());
        std::unique_ptr<TFinestraRegistro> b(k.crea());
        ASSERT_FALSE(a->ListaVuota()) << k.nome;
        msgs.clear();
        msgs.answer(plat::mrYes);
        b->EliminaClick();
        ASSERT_TRUE(b->ListaVuota()) << k.nome;
        // Drops B's delete question, so that only A's messages are compared.
        msgs.clear();
        k.azione(*a);
        // For "Elimina" this also means that no question was asked: the missing row is found
        // first.
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")})
            << k.nome;
        EXPECT_EQ(a->Modo, 0) << k.nome;
        EXPECT_TRUE(a->ListaVuota()) << k.nome << ": the list shows what is committed";
    }
}

TEST_F(DueUtenti, WarehouseChangesStartFromTheCommittedRow)
{
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Centrale')"));
    auto a = std::make_unique<TMagazziniForm>(i.modulo());
    auto b = std::make_unique<TMagazziniForm>(i.modulo());
    {
        Risposte r;
        r.testo(QStringLiteral("Centrale di B"));
        b->ButtonDescrizioneClick();
    }
    // A's next change offers B's value and is stored.
    QString offerto;
    {
        Risposte r;
        // The box is read before it is changed, because the text it offers shows which version of
        // the row A started from.
        r.con([&](plat::Form& f) {
            auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditValore"));
            offerto = e->text();
            e->setText(QStringLiteral("Centrale di A"));
            f.setModalResult(plat::mrOk);
        });
        a->ButtonDescrizioneClick();
    }
    EXPECT_EQ(offerto, QStringLiteral("Centrale di B"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI")), QStringLiteral("Centrale di A"));

    // While B has the input box open, A is refused at once.
    {
        Risposte r;
        r.con([&](plat::Form& f) {
            // A's commands run inside the callback, while B's box is open and B holds the row.
            // They must be refused without waiting, since B can go on only when this callback
            // returns.
            a->ButtonDescrizioneClick();
            a->ButtonEliminaClick();
            f.setModalResult(plat::mrCancel);
        });
        b->ButtonDescrizioneClick();
    }
    const QString inUso = QStringLiteral("Attenzione: il magazzino corrente è in uso da un altro utente");
    EXPECT_EQ(msgs.texts(), (QStringList{inUso, inUso}));

    // A warehouse B inserted appears in A's list after A's refresh, and
    // after A's next store.
    {
        Risposte r;
        r.testo(QStringLiteral("Deposito"));
        b->ButtonNuovoClick();
    }
    // A's list still reflects its last load, which was before the insertion, so code 2 is missing
    // until the refresh.
    EXPECT_FALSE(a->QueryMagazzini.locate(QStringLiteral("CODICE"), 2));
    a->ButtonAggiornaClick();
    EXPECT_TRUE(a->QueryMagazzini.locate(QStringLiteral("CODICE"), 2));
    {
        Risposte r;
        r.testo(QStringLiteral("Negozio"));
        b->ButtonNuovoClick();
    }
    // The list was left on warehouse 2 by the search above; the change below is meant for
    // warehouse 1.
    a->QueryMagazzini.locate(QStringLiteral("CODICE"), 1);
    {
        Risposte r;
        r.testo(QStringLiteral("Centrale"));
        a->ButtonDescrizioneClick();
    }
    // No refresh was pressed this time: storing the description reloaded the list and brought in
    // code 3.
    EXPECT_TRUE(a->QueryMagazzini.locate(QStringLiteral("CODICE"), 3));
    EXPECT_EQ(a->ModelloMagazzini->rowCount(), 3);
}

// Every change of a warehouse another user deleted is reported, never
// stored.
TEST_F(DueUtenti, WarehouseDeletedByTheOtherUserIsNeverChanged)
{
    struct Caso {
        const char* nome;
        std::function<void(TMagazziniForm&)> azione;
    };
    // The inputs would be valid for an existing warehouse (code 5 is free, the description is
    // short), so only the missing row can be the reason for the refusal.
    const Caso casi[] = {
        {"Codice", [](TMagazziniForm& w) { Risposte r; r.testo(QStringLiteral("5")); w.ButtonCodiceClick(); }},
        {"Descrizione", [](TMagazziniForm& w) { Risposte r; r.testo(QStringLiteral("Nuova")); w.ButtonDescrizioneClick(); }},
        {"Sub. Mag. Tipo", [](TMagazziniForm& w) {
             Risposte r;
             r.con([](plat::Form& f) { f.setModalResult(plat::mrOk); });
             w.ButtonSubMagTipoClick();
         }},
        {"Elimina", [](TMagazziniForm& w) { w.ButtonEliminaClick(); }},
    };
    for (const Caso& k : casi) {
        // B deletes the row in each pass, so it has to be inserted again, and before the windows
        // are created, or their lists would be empty.
        i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (3, 'C')"));
        auto a = std::make_unique<TMagazziniForm>(i.modulo());
        auto b = std::make_unique<TMagazziniForm>(i.modulo());
        msgs.clear();
        msgs.answer(plat::mrYes);
        b->ButtonEliminaClick();
        ASSERT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), QStringLiteral("0")) << k.nome;
        msgs.clear();
        k.azione(*a);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")})
            << k.nome;
        // The count also rules out that a change brought the deleted warehouse back as a new row.
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), QStringLiteral("0")) << k.nome;
        EXPECT_EQ(a->ModelloMagazzini->rowCount(), 0) << k.nome;
        // With the list empty the detail fields must be cleared, not left showing the deleted
        // warehouse.
        EXPECT_TRUE(a->EditCodice->text().isEmpty()) << k.nome;
    }
}

} // namespace

// ------------------------------------------------------------------ refused stores

namespace {

// A store that refuses says why: its own warning when it gave one, else the
// register's; a store that succeeds says nothing.
TEST(MemorizzazioneRifiutata, EveryRefusedStoreIsNamedOnce)
{
    // esito is what the store returns and propria the warning it shows itself; attesi lists the
    // messages the user should see in all.
    struct Caso {
        const char* nome;
        bool esito;
        QString propria;       // the store's own warning, empty for none
        QStringList attesi;
    };
    const QString rifiuto = TestoMemorizzazioneRifiutata();
    const std::vector<Caso> casi = {
        {"refused without a word", false, QString(), {rifiuto}},
        {"refused with its own warning", false, QStringLiteral("Specificare un valore per \"Data\""),
         {QStringLiteral("Specificare un valore per \"Data\"")}},
        {"stored", true, QString(), {}},
        {"stored after a notice", true, QStringLiteral("Attenzione: hai inserito un ubicazione non esistente!"),
         {QStringLiteral("Attenzione: hai inserito un ubicazione non esistente!")}},
    };
    for (const Caso& c : casi) {
        plat::ScriptedMessages msgs;
        // The wrapper runs the store, passes its result on unchanged and adds the register's
        // warning only if the store failed without a message of its own. A notice from a
        // successful store therefore stays alone.
        const bool ok = MemorizzaSegnalando([&] {
            if (!c.propria.isEmpty()) plat::messageDlg(c.propria, plat::MsgType::Warning, plat::mbOK);
            return c.esito;
        });
        EXPECT_EQ(ok, c.esito) << c.nome;
        EXPECT_EQ(msgs.texts(), c.attesi) << c.nome;
    }
    // Messages shown before the store do not count as its reason.
    plat::ScriptedMessages msgs;
    // "prima" is already in the recorder when the store fails silently. If earlier messages
    // counted as the store's own, the general warning would be left out and the failure would go
    // unexplained.
    plat::messageDlg(QStringLiteral("prima"), plat::MsgType::Information, plat::mbOK);
    MemorizzaSegnalando([] { return false; });
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("prima"), rifiuto}));
}

// The lengths the sizing of the pages reads from the declarations.
TEST(LunghezzaDichiarata, TextColumnsGiveTheirLengthOthersNone)
{
    // The declarations are built in memory; no database is needed.
    Schema s;
    TableDecl& t = s.table(QStringLiteral("PROVA"));
    t.columns = {Colonna("CODICEIBAN", "VARCHAR(27)"), Colonna("SIGLA", "CHAR(3)"),
                 Colonna("NOTE", "VARCHAR(200) CHARACTER SET UTF8"), Colonna("NUMERO", "INTEGER"),
                 Colonna("IMPORTO", "DECIMAL(15,2)"), Colonna("MEMO", "BLOB SUB_TYPE TEXT")};
    // "sigla" finds the column SIGLA, so case is ignored. A number in brackets is not enough to
    // give a length: DECIMAL(15,2) gives 0, while VARCHAR(200) gives 200 even with a character set
    // after it. An undeclared column gives 0 as well.
    const std::vector<std::pair<const char*, int>> casi = {{"CODICEIBAN", 27}, {"sigla", 3},  {"NOTE", 200},
                                                           {"NUMERO", 0},      {"IMPORTO", 0}, {"MEMO", 0},
                                                           {"MANCANTE", 0}};
    for (const auto& [colonna, attesa] : casi)
        EXPECT_EQ(LunghezzaDichiarata(s, QStringLiteral("PROVA"), QString::fromLatin1(colonna)), attesa) << colonna;
    // An unknown table gives 0 too, even for a column name that exists in another table.
    EXPECT_EQ(LunghezzaDichiarata(s, QStringLiteral("ALTRA"), QStringLiteral("CODICEIBAN")), 0);
}

} // namespace
