// The order movements window driven offscreen on a temporary archive: the
// swapped copy of the header, what its store writes and never writes, the
// open quantity in the progressives, the edit lock released by Annulla,
// cancelled and failed insertions, the order dialog's differences, and the
// profile rule of both movement exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QTabBar>

#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/windows/movimenti/InsMovForm.h"
#include "warehouse/windows/movimenti/MovMagForm.h"
#include "warehouse/windows/movimenti/MovOrdForm.h"
#include "warehouse/windows/movimenti/tests/ProvaMovimenti.h"

namespace {

using prova::processaEventi;

// Exercises the order movements window as a user would and then reads the archive back with SQL. A
// typical test inserts its rows first, opens the window with apri(), works it through slots,
// button clicks or key events, and compares the table contents and the recorded messages. Two
// things are shared through the fixture: the archive behind "in" and the message recorder "msgs",
// whose answers must be queued before the click that asks the question. Windows opened on an
// explicit module slot let a test change a setting while the window stays open.
void tasto(QWidget* w, int k)
{
    // sendEvent delivers synchronously and does not take ownership, so the events can live on the
    // stack and their effect is visible when the function returns. They carry no text: good for
    // function keys and Enter, not for typing letters.
    QKeyEvent giu(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
}

class MovOrdFormTest : public prova::ProvaMovimenti<warf::TMovOrdForm> {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the causals are added to an archive that is already
        // prepared. Tests rely on these codes and on their alphabetical order NK, OC, OF.
        ProvaMovimenti::SetUp();
        // A customer-order causal, a supplier-order causal, one without kind.
        in.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD, PERSONA) VALUES ('OC', 'Ord. cli.', 1, 'C')"));
        in.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDFORCONQORD, PERSONA) VALUES ('OF', 'Ord. for.', 1, 'F')"));
        // Both kind flags and PERSONA stay unset here, which makes NK the case of a causal that
        // asks for neither customer nor supplier.
        in.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE) VALUES ('NK', 'Senza tipo')"));
    }

};

TEST_F(MovOrdFormTest, NewOperationCopiesTheHeaderAndNewMovementOnlyPreselectsTheFilter)
{
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEFORNITORE, RIFLINEADOC, "
                           "RIFDATADOC, RIFNUMDOC) VALUES (1, 1, 'OF', '2026-03-01', 'ORD', 'F1', 'OF', '2026-02-27', '7')"));
    warf::TMovOrdForm* f = apri();
    // The filter on a causal that is not the first: the dialog finds it by
    // its code.
    f->FrameMovOrdEdit1_1->ComboCausale->setCurrentIndex(3);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
    // raised by hand; without it the filter would not be told of the change. Index 3 is OF, after
    // the blank entry, NK and OC.
    emit f->FrameMovOrdEdit1_1->ComboCausale->activated(3);
    ASSERT_EQ(f->FrameMovOrdEdit1_1->CausaleFiltro(), QStringLiteral("OF"));
    const QStringList visti = IntestazioniProposte(f);
    ASSERT_EQ(visti.size(), 2);
    // The eight fields are causal, person caption, date, operation name, person code and the three
    // document references. The ampersand is the caption's shortcut mark, and ISO dates of the row
    // come out as day/month/year.
    EXPECT_EQ(visti[0], QStringLiteral("OF|Codice &Fornitore|01/03/2026|ORD|F1|OF|27/02/2026|7"));
    // Here just the causal and the caption that follows from it are filled; the six fields after
    // them stay empty.
    EXPECT_EQ(visti[1], QStringLiteral("OF|Codice &Fornitore||||||"));
    // Still the one seeded row: proposing a header must not write anything.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVORD")), QStringLiteral("1"));
}

TEST_F(MovOrdFormTest, StoreWritesItsOwnColumnsOnlyAndKeepsTheOpenQuantityRight)
{
    // The dates all differ, as do the three quantities, so a value stored in the wrong column
    // shows up in the final comparison.
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, CODICEARTICOLO, "
                           "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, RIFLINEADOC, RIFDATADOC, RIFNUMDOC, "
                           "DATAREGISTRAZIONE, DATACONSEGNA) VALUES (1, 1, 'OC', '2026-03-01', 'ORD', 'C1', 'ART', 10, 3, 1, "
                           "'OC', '2026-02-27', '7', '2026-02-28', '2026-04-01')"));
    warf::TMovOrdForm* f = apri();
    EXPECT_EQ(f->FrameMovOrdEdit1_1->ButtonPersona->text(), QStringLiteral("Codice Cliente"));
    f->EditClick();
    // Modo is 2 while a movement is being edited and 0 when no edit is open. The tests assert it
    // before touching the editors, because a refused edit would make the later checks meaningless.
    ASSERT_EQ(f->Modo, 2);
    warf::TFrameMovOrdEdit2* e = f->FrameMovOrdEdit2_1;
    // Fulfilled and cancelled are shown, delivery and registration dates
    // are neither loaded nor stored.
    EXPECT_EQ(e->Editore(QStringLiteral("QUANTITAEVASA"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(e->Editore(QStringLiteral("QUANTITAEVASA"))->isReadOnly());
    EXPECT_EQ(e->Editore(QStringLiteral("DATACONSEGNA"))->text(), QString());
    EXPECT_EQ(e->Editore(QStringLiteral("RIFNUMDOC"))->text(), QStringLiteral("7"));
    // The decimal separator typed is a comma; the row must end up holding 12.5.
    e->EditQuantita->setText(QStringLiteral("12,5"));
    e->Editore(QStringLiteral("NUMEROSERIALE"))->setText(QStringLiteral("S'1"));
    // A non-numeric discount makes the store stop with a message and leaves the window in edit
    // mode. The quantity and serial number typed above survive the refusal, since the second store
    // writes them without retyping.
    e->Editore(QStringLiteral("SCONTOAPPLICATO"))->setText(QStringLiteral("x"));
    f->MemorizzaClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Specificare un valore numerico valido per \"Sc. Applicato\"")));
    ASSERT_EQ(f->Modo, 2);
    // An empty numeric editor is accepted, unlike one holding text that is not a number.
    e->Editore(QStringLiteral("SCONTOAPPLICATO"))->clear();
    e->Spunte[QStringLiteral("NOECOMMERCE")]->setChecked(true);
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    // The columns are joined into one string so that a single comparison covers them.
    // CODICEFORNITORE needs COALESCE because concatenating a NULL would make the whole result
    // NULL. The two dates and RIFNUMDOC must match the seeded values, although the date editor was
    // empty when the store ran.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT CAST(QUANTITAORDINATA AS NUMERIC(9,1)) || '|' || CAST(QUANTITAEVASA AS INTEGER) "
                                    "|| '|' || CAST(QUANTITAANNULLATA AS INTEGER) || '|' || RIFNUMDOC || '|' || "
                                    "DATAREGISTRAZIONE || '|' || DATACONSEGNA || '|' || NUMEROSERIALE || '|' || NOECOMMERCE || "
                                    "'|' || CODICECLIENTE || '|' || COALESCE(CODICEFORNITORE, 'null') FROM MOVORD")),
              QStringLiteral("12.5|3|1|7|2026-02-28|2026-04-01|S´1|1|C1|null"));
    // 12.5 ordered, 3 fulfilled, 1 cancelled: 8.5 open, as an integer 8 or 9.
    const int aperti = progressivo(QStringLiteral("ART"), QStringLiteral("ORDINICLI")).toInt();
    // toInt() gives 0 for text such as "8.5", so this also requires the progressive to be a whole
    // number.
    EXPECT_TRUE(aperti == 8 || aperti == 9) << aperti;

    // Queued before the call because the confirmation is asked inside EliminaClick.
    msgs.answer(plat::mrYes);
    f->EliminaClick();
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVORD")), QStringLiteral("0"));
    // With its one order gone the progressive must fall back to 0 and not keep the 8 or 9 seen
    // above.
    EXPECT_EQ(progressivo(QStringLiteral("ART"), QStringLiteral("ORDINICLI")), QStringLiteral("0"));
}

// The document code writes operation names longer than the window lets one
// type: "Edit X" then "Memorizza" on the untouched movement keeps the whole
// name, and the limit still bounds what is typed.
TEST_F(MovOrdFormTest, AStoredNameLongerThanTheEditorIsKeptWhole)
{
    // This name has 37 characters against the editor's limit of 20.
    const QString nome = QStringLiteral("Ordine cliente n. 0003 del 02/01/2027");
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, CODICEARTICOLO, "
                           "QUANTITAORDINATA) VALUES (1, 1, 'OC', '2026-03-01', '%1', 'C1', 'ART', 3)")
                .arg(nome));
    warf::TMovOrdForm* f = apri();
    f->FrameMovOrdEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    warf::TFrameMovOrdEdit2* e = f->FrameMovOrdEdit2_1;
    // QLineEdit cuts text to its maxLength, so with a fixed limit of 20 this would read "Ordine
    // cliente n. 00", and storing the untouched movement would write the shortened name back.
    EXPECT_EQ(e->EditNomeOperazione->text(), nome);
    e->ButtonMemorizza->click();
    ASSERT_EQ(f->Modo, 0) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(in.sql(QStringLiteral("SELECT NOMEOPERAZIONE FROM MOVORD")), nome);

    in.exec(QStringLiteral("UPDATE MOVORD SET NOMEOPERAZIONE = 'ORD'"));
    // The row was changed by SQL behind the window's back, so the list has to be refreshed before
    // the edit loads the short name.
    f->FrameMovOrdEdit1_1->ButtonAggiorna->click();
    f->FrameMovOrdEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(e->EditNomeOperazione->text(), QStringLiteral("ORD"));
    // With everything selected the first x replaces ORD, so the final length counts typed
    // characters alone: 30 keystrokes, 20 kept.
    e->EditNomeOperazione->selectAll();
    for (int k = 0; k < 30; ++k) {
        // The event carries the text "x" because a line edit inserts the text of the event, not
        // its key code; tasto() would type nothing here.
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(e->EditNomeOperazione, &x);
    }
    EXPECT_EQ(e->EditNomeOperazione->text().size(), 20);
}

TEST_F(MovOrdFormTest, DeleteRecalculatesTheStockByLocationOnlyWhenLocationsAreManaged)
{
    in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)"));
    // Inserted by SQL, the stock movement leaves UBICAZIONIGIACENZE empty until something
    // recalculates it, which is what the two deletions below tell apart.
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, UBICAZIONE) "
                           "VALUES (1, 1, 'CAR', '2026-03-01', 'ART', 10, 'A1')"));
    // Two equal orders, one to delete with locations unmanaged and one after the setting is turned
    // on.
    for (int id : {1, 2})
        in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, "
                               "CODICEARTICOLO, QUANTITAORDINATA, UBICAZIONEMERCE) VALUES (%1, 1, 'OC', '2026-03-01', 'O', "
                               "'C1', 'ART', 4, 'A1')")
                    .arg(id));
    // The window is opened on this slot, and the setting is later changed through the same slot,
    // so the open window sees the new value without being reopened.
    warf::TDataModuleBase** slot = in.modulo();
    warf::TMovOrdForm* f = apri(slot);
    const QString giacenza = QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE WHERE CODICEARTICOLO = 'ART'");
    msgs.answer(plat::mrYes);
    f->EliminaClick();
    EXPECT_EQ(in.sql(giacenza), QStringLiteral("0"));
    ASSERT_TRUE(in.dm(slot)->SettaValoreTabX(QStringLiteral("GestioneUbicazioni"), QStringLiteral("1"), false));
    msgs.answer(plat::mrYes);
    f->EliminaClick();
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVORD")), QStringLiteral("0"));
    EXPECT_EQ(in.sql(giacenza), QStringLiteral("1")) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The 10 comes from the stock movement; the ordered quantities of 4 play no part in the
    // present stock.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM UBICAZIONIGIACENZE")), QStringLiteral("10"));
}

TEST_F(MovOrdFormTest, CausalWithoutKindStoresNoPersonAndCancelledOrFailedInsertionsLeaveNoRow)
{
    warf::TMovOrdForm* f = apri();
    CausaleSenzaTipo(f, QStringLiteral("NK"));
    // OC is used here because it is a causal with a kind, so the insertion involves a customer.
    InserimentoAnnullatoOFallito(f, QStringLiteral("OC"));
}

TEST_F(MovOrdFormTest, SecondUserCanEditOnceTheFirstCancels)
{
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE) "
                           "VALUES (1, 1, 'OC', '2026-03-01', 'ORD', 'C1')"));
    warf::TMovOrdForm* primo = apri();
    warf::TMovOrdForm* secondo = apri();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2);
    // Both windows have the same record as current; the refused one must stay out of edit mode,
    // not just show the message.
    secondo->EditClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente")));
    EXPECT_EQ(secondo->Modo, 0);
    primo->AnnullaClick();
    // The same window tries again without being reopened, so a refusal must not leave it blocked.
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 2);
    secondo->AnnullaClick();
    prova::SalvaSchermata(primo, QStringLiteral("TMovOrdForm"));
}

TEST_F(MovOrdFormTest, OrderDialogListsCodesAndNeitherFillsTodayNorComposesTheName)
{
    // A stock causal with the same code OC and a name template. Were the order dialog to apply it,
    // the name would become 42 from the document number instead of staying "typed".
    in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, NOMEOPERAZIONE) VALUES ('OC', 'x', '<RifNumDoc>')"));
    warf::TDataModuleBase** slot = in.modulo();
    warf::TInsMovOrdForm d(nullptr, slot);
    // A blank entry comes first, then the codes sorted, although they were inserted as OC, OF, NK.
    // Index 2 is therefore OC, shown without its description.
    EXPECT_EQ(d.CodiciCausali, (QStringList{QString(), "NK", "OC", "OF"}));
    EXPECT_EQ(d.ComboCausale->itemText(2), QStringLiteral("OC"));
    EXPECT_EQ(d.ButtonPersona->text(), QStringLiteral("Codice Persona"));
    EXPECT_EQ(d.EditNomeOperazione->maxLength(), 20);
    d.SelezionaCausale(QStringLiteral("OC"));
    d.ButtonDataClick();
    EXPECT_EQ(d.EditData->text(), QString());
    d.EditRifNumDoc->setText(QStringLiteral("42"));
    d.EditNomeOperazione->setText(QStringLiteral("typed"));
    d.ButtonNomeOperazioneClick();
    EXPECT_EQ(d.EditNomeOperazione->text(), QStringLiteral("typed"));
    // The checks run in order: the missing date is reported first, and once it is filled the next
    // click reports the missing customer, which OC requires. Neither click may accept the dialog.
    d.ButtonOkClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("È necessario specificare una data")));
    d.EditData->setText(QStringLiteral("01/03/2026"));
    d.ButtonOkClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("È necessario specificare un cliente")));
    EXPECT_NE(d.modalResult(), plat::mrOk);
    prova::SalvaSchermata(&d, QStringLiteral("TInsMovOrdForm"));
}

TEST_F(MovOrdFormTest, SearchPageSelectsByBoundCriteriaAndF11F12MoveBetweenThePages)
{
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE) VALUES "
                           "(1, 1, 'OC', '2026-03-01', 'Alpha', 'C1')"));
    // The name is stored with the acute accent in place of the apostrophe, as the window itself
    // does when it stores a quote.
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE) VALUES "
                           "(2, 1, 'OC', '2026-03-02', 'O´Brien', 'C2')"));
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEFORNITORE) VALUES "
                           "(3, 1, 'OF', '2026-03-02', 'Beta', 'F1')"));
    warf::TMovOrdForm* f = apri();
    warf::TFrameRicercheRegistro* r = f->FrameMovRicerche;
    ASSERT_EQ(f->GridMovOrd()->model()->rowCount(), 3);
    tasto(f->GridMovOrd(), Qt::Key_F12);
    ASSERT_TRUE(f->PaginaRicerche());
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->ButtonAttivaSelez->isEnabled());
    // Editing belongs to the list page, so its button is off while the search page is shown.
    EXPECT_FALSE(f->FrameMovOrdEdit1_1->ButtonEdit->isEnabled());

    // A quote is matched as the stored "´"; Enter activates the selection.
    r->Editore(QStringLiteral("NOMEOPERAZIONE"))->setText(QStringLiteral("o'b"));
    tasto(r->Editore(QStringLiteral("NOMEOPERAZIONE")), Qt::Key_Return);
    EXPECT_TRUE(f->SelezioneAttiva());
    // The summary shows the criterion upper-cased and with the apostrophe as typed, while the
    // match is made on the stored accent.
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("UPPER(NOMEOPERAZIONE) LIKE %O'B%;"));
    ASSERT_EQ(f->GridMovOrd()->model()->rowCount(), 1);
    EXPECT_EQ(f->ChiaveCorrente().toInt(), 2);

    // Criteria are values, never statement text; a date is checked first.
    r->AnnullaCriteriDiRicerca();
    r->Editore(QStringLiteral("CODICECLIENTE"))->setText(QStringLiteral("x') OR (1=1"));
    f->AttivaSelezioneClick();
    EXPECT_EQ(f->GridMovOrd()->model()->rowCount(), 0);
    // An empty selection blocks the way back to the list: the message appears and the search page
    // stays.
    f->RitornaDaRicercheClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Nessun record trovato")));
    EXPECT_TRUE(f->PaginaRicerche());
    r->Editore(QStringLiteral("CODICECLIENTE"))->clear();
    // The customer criterion is cleared first, so the message can come just from the date, which
    // has the right form but does not exist.
    r->Editore(QStringLiteral("DATA"))->setText(QStringLiteral("31/02/2026"));
    f->AttivaSelezioneClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Specificare una data valida per \"Data\"")));
    r->Editore(QStringLiteral("DATA"))->setText(QStringLiteral("02/03/2026"));
    r->Editore(QStringLiteral("CODICEFORNITORE"))->setText(QStringLiteral("f"));
    // Movements 2 and 3 share this date; the supplier criterion, a partial match that ignores
    // case, leaves movement 3 with F1.
    f->AttivaSelezioneClick();
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("DATA=02/03/2026;UPPER(CODICEFORNITORE) LIKE %F%;"));
    ASSERT_EQ(f->GridMovOrd()->model()->rowCount(), 1);
    EXPECT_EQ(r->Correnti[0]->text(), QStringLiteral("02/03/2026"));

    // F11 back to the list page, the selection staying; the search page's
    // "Annulla Selez." clears every criterion and stays on the movement.
    tasto(f->GridMovOrd(), Qt::Key_F11);
    EXPECT_FALSE(f->PaginaRicerche());
    EXPECT_TRUE(f->SelezioneAttiva());
    EXPECT_TRUE(f->FrameMovOrdEdit1_1->ButtonEdit->isEnabled());
    prova::SalvaSchermata(f, QStringLiteral("TMovOrdForm_selezione"));
    f->ButtonAnnullaSelez->click();
    EXPECT_FALSE(f->SelezioneAttiva());
    EXPECT_EQ(f->GridMovOrd()->model()->rowCount(), 3);
    EXPECT_EQ(f->ChiaveCorrente().toInt(), 3);
    for (QLineEdit* e : r->Editori) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();

    // No page change while editing.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    tasto(f->GridMovOrd(), Qt::Key_F12);
    EXPECT_FALSE(f->PaginaRicerche());
    // The tabs are disabled as well, so the mouse cannot do what F12 is refused.
    EXPECT_FALSE(f->TabSet->isEnabled());
    f->AnnullaClick();
    tasto(f->GridMovOrd(), Qt::Key_F12);
    EXPECT_TRUE(f->PaginaRicerche());
    prova::SalvaSchermata(f, QStringLiteral("TMovOrdForm_ricerche"));
}

// Suppliers through the company's hooks 1 (search) and 2 (name) when the
// accounts are kept inside (ModoContabScad not "1"), else the supplier table.
TEST_F(MovOrdFormTest, SupplierNamesAndSearchGoThroughTheHooksWhenTheyAreOn)
{
    plat::setProgramFolder(in.inst.programFolder());
    ASSERT_TRUE(in.inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    // The table names the library with .dll although the file copied is a .so; the hook's answers
    // below show that the name is resolved to the platform's file.
    in.exec(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (1, '1', 'HookProva.dll', 'Eco')"));
    in.exec(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (2, '1', 'HookProva.dll', "
                           "'EcoDecodifica')"));
    in.exec(QStringLiteral("CREATE TABLE FORNITO (CODICE VARCHAR(10), RAGSOC VARCHAR(60))"));
    // This name differs from the "R:F1" that the hook returns, so the text displayed tells which
    // source was used.
    in.exec(QStringLiteral("INSERT INTO FORNITO VALUES ('F1', 'Fornitore uno')"));
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEFORNITORE) "
                           "VALUES (1, 1, 'OF', '2026-03-01', 'ORD', 'F1')"));
    warf::TDataModuleBase** slot = in.modulo();
    warf::TMovOrdForm* f = apri(slot);
    f->FrameMovOrdEdit1_1->DecodificaOra();
    EXPECT_TRUE(f->FrameMovOrdEdit1_1->EditNomePersona->text().startsWith(QStringLiteral("R:F1")))
        << f->FrameMovOrdEdit1_1->EditNomePersona->text().toStdString();
    // The code goes in and comes back through the same variable; the comparison trims it, so
    // padding in the hook's answer does not matter.
    QString codice = QStringLiteral("F7");
    EXPECT_TRUE(f->CercaFornitore(codice, f));
    EXPECT_EQ(codice.trimmed(), QStringLiteral("F7"));   // the search hook answers what it was given

    // Changed on the module of the open window, so the next decoding must read the setting again
    // and turn to the table.
    ASSERT_TRUE(in.dm(slot)->SettaValoreTabX(QStringLiteral("ModoContabScad"), QStringLiteral("1"), false));
    f->FrameMovOrdEdit1_1->DecodificaOra();
    EXPECT_EQ(f->FrameMovOrdEdit1_1->EditNomePersona->text(), QStringLiteral("Fornitore uno"));
    EXPECT_TRUE(msgs.shown().empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// The exports' profile rules: the stock window edits up to 100 and for any
// profile ending in 9, the order window only up to 100.
TEST_F(MovOrdFormTest, ProfilesDecideWhichExportsEdit)
{
    plat::setProgramFolder(in.inst.programFolder());
    struct Caso {
        int profilo;
        bool stock, ordini;
    };
    // 109 and 199 end in 9 and so edit stock but not orders; 150 is above 100 without that ending
    // and edits neither; 100 is the upper bound and still edits both.
    const std::vector<Caso> casi{{100, true, true}, {109, true, false}, {150, false, false}, {199, true, false}};
    for (const Caso& c : casi) {
        const int utente = in.inst.addUser(QStringLiteral("u%1").arg(c.profilo), QString(), c.profilo);
        in.inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        in.inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), in.inst.companyFolder());
        // Inside the loop "apri" is the exported function being tested and hides the fixture's
        // method of the same name.
        for (const auto& [apri, nome, attesa] :
             std::vector<std::tuple<int (*)(int, int), QString, bool>>{{warf::ApriMovMagFormX, "TMovMagForm", c.stock},
                                                                        {warf::ApriMovOrdFormX, "TMovOrdForm", c.ordini}}) {
            EXPECT_EQ(apri(utente, in.inst.addWindowLog(utente, nome)), 0);
            warf::TFinestraMovimenti* w = nullptr;
            // The export returns a plain status, so the window is looked up by object name. The
            // visibility test skips a window of an earlier round that is closed but not yet
            // destroyed.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == nome && t->isVisible()) w = qobject_cast<warf::TFinestraMovimenti*>(t);
            ASSERT_NE(w, nullptr) << nome.toStdString();
            EXPECT_EQ(w->FrameEdit1->ButtonEdit->isEnabled(), attesa) << nome.toStdString() << ' ' << c.profilo;
            EXPECT_EQ(w->FrameEdit1->ButtonNuovoMovim->isEnabled(), attesa) << nome.toStdString() << ' ' << c.profilo;
            // The cast succeeds for the stock window alone, whose import button must follow the
            // same profile rule.
            if (auto* stock = qobject_cast<warf::TMovMagForm*>(w))
                EXPECT_EQ(stock->FrameMovMagEdit1_1->ButtonImportUbicaz->isEnabled(), attesa) << c.profilo;
            w->close();
            // Pending events run here so that work deferred by closing does not spill into the
            // next round.
            processaEventi();
        }
    }
    EXPECT_TRUE(msgs.shown().empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
