// The supplier-order window on a temporary archive: opened from the article
// history's entry, a new order and its cancel, the refusals and the lock
// of a header edit, the checks of a deletion and its log, the close refused
// while a header is open, and the rows and quick-rows pages the rows open on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

// Works the supplier-order window through its own button handlers and checks its state, its pages,
// the messages shown and the archive. StatoTestata() is 0 with no header open, 1 on a new order
// and 2 on an edit; both have to be cancelled or stored before the window can close. A lock is
// proved from outside, by a second user's window that tries to edit the same order. Messages pile
// up during a test, so they are cleared before a step whose messages are compared exactly. Windows
// belong to the fixture: clearing `finestre` ends them and the references to them.
class OrdFFormTest : public testing_support::FinestraOrdFProva {
protected:
    // The line remembered for the user `chi`, read from the users' settings and not from a window,
    // so it shows whether an opening has rewritten it.
    QString ultimaLinea(int chi)
    {
        return inst.userScalar("SELECT VALORE FROM TABQORVINE WHERE PARAMETRO = 'UltimaLineaORDF' AND UTENTE = " +
                               QString::number(chi));
    }
    // The column name is pasted into the statement, as SQL takes no parameter for it; pass only
    // literals.
    QString colonna(qint64 id, const char* c)
    {
        return val(QStringLiteral("SELECT %1 FROM ORDF WHERE ID = %2").arg(QString::fromLatin1(c)).arg(id));
    }
    // Counts the orders of all lines, so an order added or removed on the wrong line shows too.
    int ordini() { return val(QStringLiteral("SELECT COUNT(*) FROM ORDF")).toInt(); }
};

TEST_F(OrdFFormTest, OpensFromTheHistoryOnTheOrderOfItsLine)
{
    // Has to come before EditorDocumento is asked for "ORDF", since it is what registers the
    // editor under that type.
    RegistraEditorOrdF();
    // The remembered line differs from the requested one. Opening on OFB must neither start from
    // OFA nor overwrite it, because SalvaUltimaLinea is false.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFA"));
    TRichiestaDocumento r;
    r.SlotContesto = contesto(utente);
    r.Tipo = QStringLiteral("ORDF");
    r.Linea = QStringLiteral("OFB");
    r.ID = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    r.SalvaUltimaLinea = false;
    QString titolo, schede, corrente;
    {
        // The editor runs its window modally and returns only once it is closed, so everything to
        // check is copied out here, before the close.
        plat::ModalDriver d([&](plat::Form& f) {
            auto& w = static_cast<TOrdFForm&>(f);
            titolo = w.caption();
            for (int i = 0; i < w.TabSet->count(); ++i) schede += w.TabSet->tabText(i) + QLatin1Char('|');
            corrente = w.IdListaCorrente();
            w.close();
        });
        // EditorDocumento gives the function registered for the type; calling it opens the window
        // and writes the outcome in r.Trovato.
        EditorDocumento(r.Tipo)(r);
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_TRUE(r.Trovato);
    EXPECT_EQ(titolo, QStringLiteral("Gestione ordini fornitori - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(schede, QStringLiteral("ORDF|Testo|Ricerche|"));
    EXPECT_EQ(corrente, QString::number(r.ID));

    // An order of another line is not listed on the movement's line: no
    // window (the history then says so).
    r.ID = idOrdineFornitore(QStringLiteral("OFA"), QStringLiteral("0007"));
    // No window is expected. Should one open, this driver closes it, and the test fails on the
    // count instead of waiting for ever.
    plat::ModalDriver d([&](plat::Form& f) { f.close(); });
    EditorDocumento(r.Tipo)(r);
    EXPECT_FALSE(r.Trovato);
    EXPECT_EQ(d.driven(), 0);
    // Checked after both openings: neither has touched the remembered line.
    EXPECT_EQ(ultimaLinea(utente), QStringLiteral("OFA"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The opening reads its settings and its list frame's at once, and the
// operators once for the attachment: each still shapes the window, the
// current order shows its operator's name, and after the opening the frame
// reads its settings again.
TEST_F(OrdFFormTest, TheOpeningsSettingsAndOperatorsShapeTheWindowAndAreReadAgainAfterIt)
{
    sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (7, 'Mario')"));
    sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (3, 'Anna')"));
    const qint64 a = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 b = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    sql(QStringLiteral("UPDATE ORDF SET OPERATORE = 7 WHERE ID = %1").arg(a));
    // Operator 9 is not in the table, which holds 7 and 3, so this order has a code with no name
    // to show.
    sql(QStringLiteral("UPDATE ORDF SET OPERATORE = 9 WHERE ID = %1").arg(b));
    {
        TOrdFForm& f = finestra();
        // With none of the settings stored, the optional commands are off or hidden. These are the
        // defaults that the second half turns round one by one.
        EXPECT_FALSE(f.ScadenzeAttive);
        EXPECT_FALSE(f.CorrelazioniAbilitate);
        EXPECT_FALSE(f.AggiungiOmaggio->isEnabled());
        EXPECT_FALSE(f.FrameOrdFEdit1_1->ButtonStampa2->isEnabled());
        EXPECT_TRUE(f.FrameOrdFEdit1_1->ButtonScadenze->isHidden());
        EXPECT_TRUE(f.FrameOrdFEdit1_1->ButtonAcqDaQuasso->isHidden());
        EXPECT_TRUE(f.Contesto()->GetV(QStringLiteral("NCopieOrdF")).isEmpty());
        ASSERT_TRUE(f.Posiziona(a));
        EXPECT_EQ(f.FrameOrdFEdit1_1->StaticOperatore->text(), QStringLiteral("Mario"));
        // An operator the table does not hold shows no name.
        ASSERT_TRUE(f.Posiziona(b));
        EXPECT_TRUE(f.FrameOrdFEdit1_1->StaticOperatore->text().isEmpty());
        // The settings are read while opening, so the window has to go before new values can show.
        // `f` is not valid after this line.
        finestre.clear();
    }
    for (const char* n : {"ModoContabScad", "AbilitaCorrelazioniOrdFor", "AbilitaScadOrdF"})
        impostazione(QString::fromLatin1(n), QStringLiteral("1"));
    // Both the gift article and its VAT code are set before the gift command is expected to be
    // enabled.
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("ART1"));
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("22"));
    impostazione(QStringLiteral("ReportStampa2ORDF"), QStringLiteral("ordf2.fr3"));
    impostazione(QStringLiteral("TitoloStampa2ORDF"), QStringLiteral("Conferma"));
    impostazione(QStringLiteral("NCopieOrdF"), QStringLiteral("3"));
    // The reception from the web shop is a user's own setting: the company's
    // value alone shows no button.
    impostazione(QStringLiteral("AcqDaQuasso"), QStringLiteral("1"));
    EXPECT_TRUE(finestra().FrameOrdFEdit1_1->ButtonAcqDaQuasso->isHidden());
    finestre.clear();
    // The same setting again, this time for the user: only now does the button appear.
    impostazione(QStringLiteral("AcqDaQuasso"), QStringLiteral("1"), utente);
    TOrdFForm& f = finestra();
    TFrameOrdFEdit1& l = *f.FrameOrdFEdit1_1;
    EXPECT_FALSE(l.ButtonAcqDaQuasso->isHidden());
    EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieOrdF")), QStringLiteral("3"));
    EXPECT_TRUE(f.ScadenzeAttive);
    EXPECT_TRUE(f.CorrelazioniAbilitate);
    EXPECT_TRUE(f.AggiungiOmaggio->isEnabled());
    EXPECT_FALSE(l.ButtonScadenze->isHidden());
    EXPECT_EQ(l.ButtonStampa2->text(), QStringLiteral("Conferma"));
    EXPECT_TRUE(l.ButtonStampa2->isEnabled());
    // The settings gathered for the opening are dropped at its end. If they were kept, the change
    // made below would not be seen.
    EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
    // The second layout follows the page while it is set; once taken away
    // the button is left as it was.
    l.AbilitaControlli(false);
    EXPECT_FALSE(l.ButtonStampa2->isEnabled());
    // An empty value takes the second layout away while the window is open.
    ASSERT_TRUE(f.ModuloDocumenti()->SettaValoreTabX(QStringLiteral("ReportStampa2ORDF"), QString(), false));
    l.AbilitaControlli(true);
    // Off because of the AbilitaControlli(false) above: with no layout set, turning the controls
    // on passes this button over.
    EXPECT_FALSE(l.ButtonStampa2->isEnabled());
}

TEST_F(OrdFFormTest, NewOrderIsNumberedOnItsLineAndCancelRemovesIt)
{
    TOrdFForm& f = finestra();
    // The all-lines entry: no line to number a new order on.
    f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(0);
    ASSERT_TRUE(f.FrameOrdFEdit1_1->ComboLinea->currentText().isEmpty());
    f.FrameOrdFEdit1_1->ComboLineaSelect();
    const int prima = ordini();
    f.FrameOrdFEdit1_1ButtonNuovoClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare una linea")});
    // The refusal comes before anything is inserted, and no header is left open.
    EXPECT_EQ(ordini(), prima);
    EXPECT_EQ(f.StatoTestata(), 0);

    f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(f.FrameOrdFEdit1_1->ComboLinea->findText(QStringLiteral("OFB")));
    f.FrameOrdFEdit1_1->ComboLineaSelect();
    messaggi.clear();
    f.FrameOrdFEdit1_1ButtonNuovoClick();
    // State 1 already has its record in the archive, which is why the columns can be read below
    // and why cancelling has to delete it.
    ASSERT_EQ(f.StatoTestata(), 1) << messaggi.texts().join(" | ").toStdString();
    const qint64 id = f.IDOrdine.toLongLong();
    // Numbers run within the line: the last order of OFB is 0017, so the new one is 0018, even
    // though line OFA has an 0018 of its own.
    EXPECT_EQ(colonna(id, "NDOCUMENTO"), QStringLiteral("0018"));
    EXPECT_EQ(colonna(id, "DATADOCUMENTO"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The three marks joined: received, printed and committed are each written as 0 and not left
    // null.
    EXPECT_EQ(colonna(id, "FATTURATO") + colonna(id, "STAMPATO") + colonna(id, "SCARICATO"), QStringLiteral("000"));
    // Counted with IS NULL, as the text read back could not tell a null from an empty value.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDF WHERE TIPODOCUMENTO IS NULL AND ID = %1").arg(id)), QStringLiteral("1"));
    // The line followed by the order's id filled with zeros to five digits: id 42 gives OFB00042.
    // A longer id is not cut.
    EXPECT_EQ(colonna(id, "SERDOC"), QStringLiteral("OFB%1").arg(id, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(f.NoteBookEdit->currentIndex(), 1);

    // Closing with the header open is refused.
    messaggi.clear();
    // Shown first, so that the window still being visible after close() means the close was
    // refused.
    f.show();
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});

    f.FrameOrdFEdit2_1ButtonAnnullaClick();
    EXPECT_EQ(f.StatoTestata(), 0);
    // The count is back where it was: cancelling a new order removes the record inserted for it.
    EXPECT_EQ(ordini(), prima);

    // Cancelling an edit removes nothing.
    ASSERT_TRUE(f.Posiziona(idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"))));
    f.FrameOrdFEdit1_1ButtonEditClick();
    ASSERT_EQ(f.StatoTestata(), 2);
    f.FrameOrdFEdit2_1ButtonAnnullaClick();
    EXPECT_EQ(f.StatoTestata(), 0);
    // State 2 works on an order that existed before, so its cancel must leave the count alone,
    // unlike the cancel of state 1.
    EXPECT_EQ(ordini(), prima);
}

TEST_F(OrdFFormTest, HeaderEditRefusals)
{
    // What is arranged before the edit is tried: nothing, another user's window holding the order,
    // or an archive that refuses the lock.
    enum Prima { Niente, AltroUtente, Trigger };
    struct Caso {
        const char* nome;
        const char* scaricato;
        const char* fatturato;
        Prima prima;
        QStringList messaggi;
        bool modifica;
    };
    const QString impegnato = QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo!");
    const QString ricevuto = QString::fromUtf8("Il documento corrente è già stato ricevuto. Impossibile modificarlo!");
    // The reasons add up: an order both committed and received gives two messages, in this order.
    // Any mark other than 0 or null refuses, as 3 and 2 show.
    const Caso casi[] = {
        {"committed into warehouse 3", "3", "0", Niente, {impegnato}, false},
        {"received, marked 2", "0", "2", Niente, {ricevuto}, false},
        {"both", "1", "1", Niente, {impegnato, ricevuto}, false},
        {"marks empty", "NULL", "NULL", Niente, {}, true},
        {"held by another user", "0", "0", AltroUtente,
         {QString::fromUtf8("Attenzione: il documento corrente è in uso da un'altro utente")}, false},
        {"lock refused by the archive", "0", "0", Trigger, {}, false},
    };
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE ORDF SET SCARICATO = %1, FATTURATO = %2 WHERE ID = %3")
                .arg(QString::fromLatin1(c.scaricato), QString::fromLatin1(c.fatturato))
                .arg(id));
        // Stays null except in the case with another user, and the clean-up at the end of the
        // round depends on that.
        TOrdFForm* altro = nullptr;
        if (c.prima == AltroUtente) {
            altro = &finestra(secondoUtente);
            ASSERT_TRUE(altro->Posiziona(id));
            altro->FrameOrdFEdit1_1ButtonEditClick();
            // The other user must really hold the order, or the refusal below would prove nothing.
            ASSERT_EQ(altro->StatoTestata(), 2);
        }
        if (c.prima == Trigger) {
            sql("CREATE EXCEPTION ORDINE_RIFIUTATO 'ordine rifiutato'");
            // The trigger sits on the table of the locks, not on the orders, so the only thing
            // that fails is taking the lock.
            sql("CREATE TRIGGER ORDF_PROVA FOR BLOCCHIDOCUMENTI BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION ORDINE_RIFIUTATO; END");
        }
        TOrdFForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(id));
        messaggi.clear();
        f.FrameOrdFEdit1_1ButtonEditClick();
        if (c.prima == Trigger) {
            // Fatal, since first() on an empty list is not allowed.
            ASSERT_EQ(messaggi.texts().size(), 1);
            // Only the beginning and the exception's text are compared; what the database adds
            // around them is left free. The empty list in this case's row is not used.
            EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Errore interno"))) << messaggi.texts().first().toStdString();
            EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("ordine rifiutato")));
            // The trigger goes before the exception it uses, as the database keeps an exception
            // that something still depends on. Both must be gone before another lock is taken.
            sql("DROP TRIGGER ORDF_PROVA");
            sql("DROP EXCEPTION ORDINE_RIFIUTATO");
        } else {
            EXPECT_EQ(messaggi.texts(), c.messaggi);
        }
        EXPECT_EQ(f.StatoTestata() == 2, c.modifica);
        // Leaves the header as a user would, which also frees the order for the next case.
        if (f.StatoTestata() == 2) f.FrameOrdFEdit2_1ButtonAnnullaClick();
        if (altro) altro->FrameOrdFEdit2_1ButtonAnnullaClick();
        // Each case starts from new windows, which read the order with the marks just set.
        finestre.clear();
    }
}

TEST_F(OrdFFormTest, DeletionChecksInOrderThenLogAndDelete)
{
    impostazione("ModoContabScad", "1");
    impostazione("AbilitaScadOrdF", "1");
    const qint64 conRighe = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 conAllegato = idOrdineFornitore(QStringLiteral("OFA"), QStringLiteral("0018"));
    // The instalment inserted below carries no order id. It belongs to this order through number,
    // line, supplier and date, so the date must be the order's own, the first of January of the
    // current year.
    const qint64 conScadenze = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    // Instalments of 0017 (supplier 2100) and an attachment on it too: the
    // instalments, checked first, win.
    sql(QStringLiteral("INSERT INTO SCADFORO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, CODICEPERSONA, "
                       "IMPORTORATA) VALUES (1, '%1', '0017', 'OFB', '2100', 20)")
            .arg(QDate(QDate::currentDate().year(), 1, 1).toString(QStringLiteral("yyyy-MM-dd"))));
    // An attachment, instead, is tied to its order by the type 'OrdF' and the order's id.
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), 1, 1, 'OrdF', %1)")
            .arg(conScadenze));
    // Rows and an attachment on one order: the rows win.
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), 1, 1, 'OrdF', %1)")
            .arg(conRighe));
    struct Caso {
        qint64 id;
        QString messaggio;
    };
    // Each order is stopped by one reason although the first two have a second one, so the
    // messages also fix the order of the checks. The third has its attachment alone.
    const Caso casi[] = {
        {conRighe, QStringLiteral("Il documento selezionato contiene un testo")},
        {conScadenze, QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter eliminare il documento è "
                                        "necessario azzerare prima le scadenze ")},
        {conAllegato, QStringLiteral("Il documento seleziona contiene degli allegati")},
    };
    TOrdFForm& f = finestra();
    // All the lines are listed, because the three orders are spread over OFB and OFA.
    f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(0);
    f.FrameOrdFEdit1_1->ComboLineaSelect();
    const int prima = ordini();
    for (const Caso& c : casi) {
        ASSERT_TRUE(f.Posiziona(c.id));
        messaggi.clear();
        f.FrameOrdFEdit1_1ButtonEliminaClick();
        // One message only: the reason for the refusal, with no question about deleting.
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
    }
    EXPECT_EQ(ordini(), prima);

    // An order that passes every check: No changes nothing, Yes logs the
    // deletion and deletes it.
    const qint64 libero = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0020"), QDate(2025, 3, 1));
    // The order was inserted behind the window's back, so the list is read again and placed on it;
    // the deletion works on the list's current order.
    ASSERT_TRUE(f.AggiornaLista(QString::number(libero)));
    ASSERT_EQ(f.IdListaCorrente(), QString::number(libero));
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.FrameOrdFEdit1_1ButtonEliminaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    // One more than `prima`, which was counted before this order was added: after No it is still
    // there.
    EXPECT_EQ(ordini(), prima + 1);
    messaggi.answer(plat::mrYes);
    f.FrameOrdFEdit1_1ButtonEliminaClick();
    // Back to `prima`: this order is gone and no other went with it.
    EXPECT_EQ(ordini(), prima);
    // The log keeps the deleted order's id and its table, exactly once, so the earlier No has
    // written nothing there.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOGCANCDOC WHERE IDRECORDELIMINATO = %1 AND TABELLA = 'ORDF'").arg(libero)),
              QStringLiteral("1"));
}

TEST_F(OrdFFormTest, RowsOpenOnTheRowsOrQuickRowsPageUnderTheLock)
{
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    TOrdFForm& f = finestra();
    TOrdFForm& altro = finestra(secondoUtente);
    // The second user is on the same order before it is locked. Being placed on it takes no lock;
    // only opening its header or rows does.
    ASSERT_TRUE(altro.Posiziona(id));
    for (const bool rapido : {false, true}) {
        SCOPED_TRACE(rapido ? "quick rows" : "rows");
        ASSERT_TRUE(f.Posiziona(id));
        // The tick on the list decides which of the two pages the same button opens.
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(rapido);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        if (rapido) {
            ASSERT_EQ(f.NoteBook->currentIndex(), f.PaginaRapida());
            EXPECT_EQ(f.NoteBook->currentWidget()->objectName(), QStringLiteral("Testo rapido"));
        } else {
            ASSERT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
            EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 2);
        }
        // Another user cannot edit the order meanwhile.
        altro.FrameOrdFEdit1_1ButtonEditClick();
        // The rows hold the same lock as the header: with either page open, the other user's edit
        // stays in state 0.
        EXPECT_EQ(altro.StatoTestata(), 0);
        // Closing the rows drops the lock and goes back to the list.
        (rapido ? f.ButtonChiudiTestoRapido.get() : f.FrameOrdFTestoButton1->ButtonChiudi)->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
        messaggi.clear();
        altro.FrameOrdFEdit1_1ButtonEditClick();
        // Being able to edit now is the proof that closing the page released the lock.
        EXPECT_EQ(altro.StatoTestata(), 2) << messaggi.texts().join(" | ").toStdString();
        // The lock goes back, otherwise the next round could not open the rows for writing.
        altro.FrameOrdFEdit2_1ButtonAnnullaClick();
    }
}

TEST_F(OrdFFormTest, TheQuickRowsPageIsMadeWhenFirstShownOrReachedAndWiredOnce)
{
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    TOrdFForm& f = finestra();
    // The page has its place in the notebook, and so its index, before its contents are made.
    const int rapida = f.PaginaRapida();
    ASSERT_GE(rapida, 0);
    // Costruito() only asks whether the page has been made and does not make it. Turning the
    // member into a pointer, as done below, is what makes it.
    EXPECT_FALSE(f.FrameOrdFTestoRapido1.Costruito());
    EXPECT_FALSE(f.ButtonChiudiTestoRapido.Costruito());
    EXPECT_FALSE(f.PaginaCostruita(rapida));

    // Reached by code on the list page: the page is made in place, its
    // buttons off as the list page leaves them, its import wired; the rows
    // page stays unmade.
    QPushButton* chiudi = f.ButtonChiudiTestoRapido;
    ASSERT_TRUE(chiudi);
    TFrameOrdFTestoRapido* p = f.FrameOrdFTestoRapido1.Costruito();
    ASSERT_TRUE(p);
    EXPECT_EQ(chiudi, p->ButtonChiudi);
    // Made inside the notebook's own page and not as a loose widget, though nobody has shown that
    // page yet.
    EXPECT_EQ(p->parentWidget(), f.PaginaNotebook(rapida));
    EXPECT_FALSE(chiudi->isEnabled());
    EXPECT_TRUE(static_cast<bool>(p->Importa));
    EXPECT_FALSE(f.FrameOrdFTestoEdit1.Costruito());

    // Opened from the list on a window never shown there: made as it is
    // shown, the order's rows loaded; Escape closes them, and the page
    // opened again is the same one.
    TOrdFForm& g = finestra();
    // The window has to be on screen for isVisible() on the page to be true.
    g.show();
    // The second round finds the page already made; the count of one at its end would become two
    // if opening it built another.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(g.Posiziona(id));
        g.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(true);
        g.FrameOrdFEdit1_1ButtonTestoClick();
        ASSERT_EQ(g.NoteBook->currentIndex(), rapida);
        TFrameOrdFTestoRapido* q = g.FrameOrdFTestoRapido1.Costruito();
        ASSERT_TRUE(q);
        EXPECT_TRUE(q->isVisible());
        EXPECT_EQ(q->RigheMostrate(), 2);
        // Enabled now that the page is in use, while in the window above, still on the list, the
        // same button was off.
        EXPECT_TRUE(g.ButtonChiudiTestoRapido->isEnabled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the page's frame, so the test does not depend on which control has the
        // focus.
        QCoreApplication::sendEvent(q, &esc);
        EXPECT_EQ(g.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
        EXPECT_EQ(g.findChildren<TFrameOrdFTestoRapido*>().size(), 1);
    }
    // Neither opening the quick rows nor closing them has made the ordinary rows page.
    EXPECT_FALSE(g.FrameOrdFTestoEdit1.Costruito());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(OrdFFormTest, AReadOnlyUserWritesNothing)
{
    TOrdFForm& f = finestra(utenteRistretto);
    EXPECT_FALSE(f.FrameOrdFEdit1_1->ButtonNuovo->isEnabled());
    EXPECT_FALSE(f.FrameOrdFEdit1_1->ButtonEdit->isEnabled());
    EXPECT_FALSE(f.FrameOrdFEdit1_1->ButtonElimina->isEnabled());
    // Counted before the commands are tried, since a refusal message alone would not prove that
    // nothing was written.
    const int prima = ordini();
    const int allegati = val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")).toInt();
    ASSERT_TRUE(f.Posiziona(idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"))));
    // The commands refuse even when reached by another way (keys, drops).
    f.FrameOrdFEdit1_1ButtonNuovoClick();
    f.FrameOrdFEdit1_1ButtonEliminaClick();
    // The file need not exist: the user's right is checked first, so the message is the refusal
    // and not one about the path.
    f.AggiungiFileTrascinati({QStringLiteral("/tmp/qualsiasi.pdf")});
    // The same refusal three times, one for each command: new, delete and dropped file.
    EXPECT_EQ(messaggi.texts(), QStringList(3, kUtenteNonAbilitato));
    EXPECT_EQ(ordini(), prima);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")).toInt(), allegati);
    // Its rows open read-only, without the lock.
    f.FrameOrdFEdit1_1ButtonTestoClick();
    EXPECT_TRUE(f.TestoSolaLettura());
    // The reason given is the user's right to consult only, which keeps this case apart from an
    // order that is read-only for some other reason.
    EXPECT_EQ(f.MotivoSolaLettura(), TEditorDocumento::MotivoSolaConsultazione);
    f.FrameOrdFTestoButton1->ButtonChiudi->click();
    // Closing works for a read-only page too and leads back to the list.
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
}

} // namespace
