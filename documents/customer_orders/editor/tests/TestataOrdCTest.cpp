// The order header on a temporary archive: a new order, the edit under the
// lock with its refusals, cancel and store of the header page (delivery
// date, typed quotes, hidden boxes, the customer hook-up, the letter of
// intent, the open-orders warning, the date and number check), the
// deletion with its checks and the web order's cancellation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/header/LisOrdApe.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the unnamed one below. With it a failed comparison shows the
// text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Holds the scripted messages, the answer of the customer search and the windows under test. The
// tests press the buttons or call the handlers, then compare the messages and the stored ORDC
// columns. Messages add up until messaggi.clear(), so a step that compares the whole list has to
// start from an empty one.
class TestataOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // Both users get ORD as their last line and the tests count on it: nuovo() picks no line
        // itself, yet its order is expected with LINEA = ORD.
        for (int u : {utente, secondoUtente})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        // These are the values that hooking up customer 1000 can bring into an order: 'Via Po 2'
        // fills an empty address, while carrier 'V1' has to give way to one already set.
        sql("UPDATE CLIENTI SET DRAGSOC1 = 'Rossi magazzino', DINDIRIZZO1 = 'Via Po 2', DCITTA1 = 'Torino', "
            "VETTOREABITUALE = 'V1', PORTO = 'F', CODICEPAGAMENTO = '2', CODICEBANCA = '1', "
            "DESCRIZIONEBANCA = 'Banca uno', AGENTE = '7' WHERE CODICE = '1000'");
        // Stands in for the customer search window: it notes the mode and code of the request in
        // aperture and answers at once with scelto.
        RegistraApertura(Finestre::RicercaCliente, [this](TRichiestaApertura& r) {
            aperture << r.Modo + QLatin1Char('|') + r.Codice;
            // An empty scelto plays a search left without a choice.
            r.Scelto = !scelto.isEmpty();
            r.Valori[QStringLiteral("CODICE")] = scelto;
        });
    }
    void TearDown() override
    {
        // The windows go first, while the archive they work on is still set up. Left to the member
        // destructors they would go only after ArchivioNote::TearDown.
        finestre.clear();
        // The registered handler captures this fixture and the registration lives outside it, so
        // it is replaced by an empty one before the fixture is destroyed.
        RegistraApertura(Finestre::RicercaCliente, {});
        ArchivioNote::TearDown();
    }
    // Zero, the default, means the first user. The windows are held by pointer, so a reference
    // returned here stays valid when a later call makes the vector grow; several tests keep two
    // windows open at once.
    TOrdCForm& finestra(int chi = 0)
    {
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    static bool testataAperta(TOrdCForm& f) { return f.NoteBookEdit->currentIndex() == 1; }
    // A new order on the window's line, on the header page with type ORDV.
    TFrameOrdCEdit2& nuovo(TOrdCForm& f)
    {
        // The click may also be refused with a message. Nothing is checked here, so a test that
        // depends on the page being open asserts testataAperta() itself.
        f.FrameOrdCEdit1_1->ButtonNuovo->click();
        TFrameOrdCEdit2& t = *f.FrameOrdCEdit2_1;
        // findText gives -1 for a missing type, which would leave the combo without a selection;
        // the store test would notice, as it expects TIPODOCUMENTO = ORDV.
        t.ComboTipoDoc->setCurrentIndex(t.ComboTipoDoc->findText(QStringLiteral("ORDV")));
        return t;
    }
    // Reads one column of the stored order as text. NULL comes back as '<NULL>', so it cannot be
    // taken for an empty string, and a date comes back as 2024-07-15. The column name goes into
    // the statement as it is, so it has to be a name the table has.
    QString colonna(qint64 id, const char* c)
    {
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '<NULL>') FROM ORDC WHERE ID = %2")
                       .arg(QString::fromLatin1(c))
                       .arg(id));
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    // Collects the texts shown and gives the queued answers. An answer has to be queued before the
    // action that asks, because the question is met inside the click itself.
    plat::ScriptedMessages messaggi;
    QStringList aperture;
    QString scelto;
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

// ---------------------------------------------------------------- new, edit, cancel

TEST_F(TestataOrdCTest, NewNeedsALineAndCancelDeletesTheNewHeaderButKeepsAnEditedOne)
{
    TOrdCForm& f = finestra();
    const QString prima = val("SELECT COUNT(*) FROM ORDC");
    // The all-lines item.
    QComboBox* linee = f.FrameOrdCEdit1_1->ComboLinea;
    linee->setCurrentIndex(linee->findText(QString()));
    // Setting the index from code does not emit Qt's activated signal, which is kept for the
    // user's own choice, so the handler is called by hand.
    f.FrameOrdCEdit1_1->ComboLineaSelect();
    f.FrameOrdCEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare una linea")});
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), prima);

    f.FrameOrdCEdit1_1->SettaLinea(QStringLiteral("ORD"));
    // No message is expected from here on; the check at the end of the test covers all the steps
    // in between.
    messaggi.clear();
    nuovo(f);
    ASSERT_TRUE(testataAperta(f)) << testi().toStdString();
    // The row is already in ORDC while the page is open. Its id is kept now so that the row can be
    // looked for again after the cancel.
    const qint64 id = f.IdOrdC.toLongLong();
    EXPECT_EQ(colonna(id, "LINEA"), QStringLiteral("ORD"));
    EXPECT_EQ(f.FrameOrdCEdit2_1->EditLinea->text(), QStringLiteral("ORD"));
    f.FrameOrdCEdit2_1->ButtonAnnulla->click();
    EXPECT_FALSE(testataAperta(f));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0"));

    // An edited header is left as it was stored.
    const qint64 altro = ordine(QStringLiteral("ORD"), QStringLiteral("0005"));
    // The order was inserted directly in the archive, so the list is read again before Posiziona
    // looks for it.
    f.AggiornaLista();
    ASSERT_TRUE(f.Posiziona(altro));
    f.FrameOrdCEdit1_1->ButtonEdit->click();
    ASSERT_TRUE(testataAperta(f));
    f.FrameOrdCEdit2_1->EditPersonaRif->setText(QStringLiteral("Sig. Neri"));
    f.FrameOrdCEdit2_1->ButtonAnnulla->click();
    // The typed name was only in the box. Unlike with a new order, the cancel leaves the row in
    // place, still with its number 0005.
    EXPECT_EQ(colonna(altro, "PERSONARIFERIMENTO"), QStringLiteral("<NULL>"));
    EXPECT_EQ(colonna(altro, "NDOCUMENTO"), QStringLiteral("0005"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

TEST_F(TestataOrdCTest, CancellingANewOrderLeavesTheListOnTheOrderItStoodOnBefore)
{
    ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 mezzo = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    ordine(QStringLiteral("ORD"), QStringLiteral("0003"));
    TOrdCForm& f = finestra();
    // The middle one of three orders is chosen so that a list falling back to its first or last
    // row after the cancel would be noticed.
    ASSERT_TRUE(f.Posiziona(mezzo));
    nuovo(f);
    ASSERT_TRUE(testataAperta(f)) << testi().toStdString();
    f.FrameOrdCEdit2_1->ButtonAnnulla->click();
    EXPECT_FALSE(testataAperta(f));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(mezzo));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

TEST_F(TestataOrdCTest, EditRefusalsAndTheLockOfAnotherUser)
{
    TOrdCForm& f = finestra();
    // There is no order yet, so Edit has nothing to open and points to Nuovo.
    f.FrameOrdCEdit1_1->ButtonEdit->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Premere Nuovo per inserire un nuovo record")});

    const qint64 fermo = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    // Both flags are set so that both refusals are due: the first message does not keep the second
    // from being shown.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1, FATTURATO = 1 WHERE ID = %1").arg(fermo));
    const qint64 libero = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    f.AggiornaLista();
    ASSERT_TRUE(f.Posiziona(fermo));
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonEdit->click();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo!"),
                           QString::fromUtf8("Il documento corrente è già stato evaso. Impossibile modificarlo!")}));
    EXPECT_FALSE(testataAperta(f));
    // No lock was taken: another user may edit it.
    TOrdCForm& altro = finestra(secondoUtente);
    // The id is set directly and the lock is asked for without the Edit button, which would refuse
    // this order because of its flags.
    altro.IdOrdC = QString::number(fermo);
    EXPECT_TRUE(altro.LockOrdC());
    altro.Transazione2.restart();

    ASSERT_TRUE(altro.Posiziona(libero));
    // The second user's header page stays open while the first user tries the same order, and that
    // is what the refusal below rests on.
    altro.FrameOrdCEdit1_1->ButtonEdit->click();
    ASSERT_TRUE(testataAperta(altro));
    ASSERT_TRUE(f.Posiziona(libero));
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonEdit->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: il documento corrente è in uso da un'altro utente")});
    EXPECT_FALSE(testataAperta(f));
}

// ---------------------------------------------------------------- store

TEST_F(TestataOrdCTest, StoreWritesBoundValuesAndRefusesAnInvalidDeliveryDate)
{
    TOrdCForm& f = finestra();
    TFrameOrdCEdit2& t = nuovo(f);
    const qint64 id = f.IdOrdC.toLongLong();
    // The text has the shape of a date, but February has no 31st day.
    t.EditDataConsegna->setText(QStringLiteral("31/02/2024"));
    t.MemoNote->setPlainText(QStringLiteral("Consegna all'ingresso"));
    t.EditPersonaRif->setText(QStringLiteral("D'Angelo"));
    // Hidden Info boxes and a locked "Stampato" are never written.
    t.EditInfo1->setText(QStringLiteral("5"));
    t.CheckStampato->setChecked(true);
    t.ButtonMemorizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Specificare una data valida per \"Data Cons.\"")});
    EXPECT_TRUE(testataAperta(f));
    // One invalid field holds back the whole store: the name typed beside it has not reached the
    // row either, and the page stays open with the input.
    EXPECT_EQ(colonna(id, "PERSONARIFERIMENTO"), QStringLiteral("<NULL>"));

    messaggi.clear();
    // An empty delivery date is allowed and is stored as NULL.
    t.EditDataConsegna->clear();
    t.ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_FALSE(testataAperta(f));
    EXPECT_EQ(colonna(id, "DATACONSEGNA"), QStringLiteral("<NULL>"));
    // The straight apostrophe is stored as an acute accent, in the memo as in the single-line box.
    // The page opened again further down shows the text in that stored form.
    EXPECT_EQ(colonna(id, "NOTE"), QString::fromUtf8("Consegna all´ingresso"));
    EXPECT_EQ(colonna(id, "PERSONARIFERIMENTO"), QString::fromUtf8("D´Angelo"));
    EXPECT_EQ(colonna(id, "TIPODOCUMENTO"), QStringLiteral("ORDV"));
    EXPECT_EQ(colonna(id, "INFO1"), QStringLiteral("<NULL>"));
    EXPECT_EQ(colonna(id, "STAMPATO"), QStringLiteral("0"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // A valid date is stored as a date; with the Info boxes shown and
    // "Stampato" allowed both are written.
    impostazione(QStringLiteral("InfoSuTestataOrdC"), QStringLiteral("1"));
    // This setting is stored for the one user, the one above without naming a user.
    impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), QStringLiteral("1"), utente);
    sql("INSERT INTO INFO1ORDC (CODICE, DESCRIZIONE) VALUES (5, 'Urgente')");
    // The first window was built before the settings were changed, so the test opens another one
    // instead of counting on the old one to notice.
    TOrdCForm& g = finestra();
    ASSERT_TRUE(g.Posiziona(id));
    g.FrameOrdCEdit1_1->ButtonEdit->click();
    TFrameOrdCEdit2& e = *g.FrameOrdCEdit2_1;
    EXPECT_EQ(e.MemoNote->toPlainText(), QString::fromUtf8("Consegna all´ingresso"));
    e.EditDataConsegna->setText(QStringLiteral("15/07/2024"));
    e.EditInfo1->setText(QStringLiteral("5"));
    // Calling the timer's handler directly spares the wait; code 5 then shows the description
    // inserted above.
    e.TimerInfoTimer(1);
    EXPECT_EQ(e.StaticInfo1Descr->text(), QStringLiteral("Urgente"));
    e.CheckStampato->setChecked(true);
    e.ButtonMemorizza->click();
    EXPECT_EQ(colonna(id, "DATACONSEGNA"), QStringLiteral("2024-07-15"));
    EXPECT_EQ(colonna(id, "INFO1"), QStringLiteral("5"));
    EXPECT_EQ(colonna(id, "STAMPATO"), QStringLiteral("1"));
}

TEST_F(TestataOrdCTest, HookUpKeepsFilledFieldsAndAlwaysTakesPaymentBankAndAgent)
{
    TOrdCForm& f = finestra();
    TFrameOrdCEdit2& t = nuovo(f);
    const qint64 id = f.IdOrdC.toLongLong();
    // Of the three values set before the hook-up, the name and carrier V9 survive, while payment
    // CONT is replaced by the customer's 2. The address was left empty and is filled.
    t.MemoRagSocDest->setPlainText(QStringLiteral("Cantiere nord"));
    t.Valori.Vettore = QStringLiteral("V9");
    t.Valori.CodicePagamento = QStringLiteral("CONT");
    scelto = QStringLiteral("1000");
    t.ButtonCodiceCliente->click();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("SettaPerRicerca|")});
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("1000"));
    EXPECT_EQ(t.MemoRagSocDest->toPlainText(), QStringLiteral("Cantiere nord"));
    EXPECT_EQ(t.EditIndirizzoDest->text(), QStringLiteral("Via Po 2"));
    t.ButtonMemorizza->click();
    EXPECT_EQ(colonna(id, "CODICECLIENTE"), QStringLiteral("1000"));
    EXPECT_EQ(colonna(id, "VETTORE"), QStringLiteral("V9"));
    EXPECT_EQ(colonna(id, "CODICEPAGAMENTO"), QStringLiteral("2"));
    EXPECT_EQ(colonna(id, "BANCA"), QStringLiteral("Banca uno"));
    EXPECT_EQ(colonna(id, "AGENTE"), QStringLiteral("7"));
    EXPECT_EQ(colonna(id, "PORTO"), QStringLiteral("F"));

    // Edited again: the stored customer counts as hooked, so leaving its
    // unchanged box keeps a payment changed since.
    sql(QStringLiteral("UPDATE ORDC SET CODICEPAGAMENTO = 'RD60' WHERE ID = %1").arg(id));
    f.AggiornaLista(QString::number(id));
    f.FrameOrdCEdit1_1->ButtonEdit->click();
    ASSERT_TRUE(testataAperta(f));
    // The window uses the same page object for the second edit, so the reference taken for the new
    // order still serves.
    EXPECT_EQ(t.CodiceClienteAgganciato, QStringLiteral("1000"));
    // Leaving the box while it equals CodiceClienteAgganciato hooks nothing. Another hook-up would
    // turn the payment from RD60 back into 2.
    t.EditCodiceClienteExit();
    t.ButtonMemorizza->click();
    EXPECT_EQ(colonna(id, "CODICEPAGAMENTO"), QStringLiteral("RD60"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

TEST_F(TestataOrdCTest, OpenOrdersAreToldWhenTheCodeIsTypedNotWhenPicked)
{
    impostazione(QStringLiteral("SegnalaOrdiniAperti"), QStringLiteral("1"));
    const qint64 aperto = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    // With 5 ordered and 2 delivered, 3 are still due, so the order counts as open.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, CAUSALE, CODICECLIENTE, RIFIDDOC, RIFLINEADOC, RIFNUMDOC, RIFDATADOC, "
                       "QUANTITAORDINATA, QUANTITAEVASA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 'ORC', '1000', %1, 'ORD', "
                       "'0001', '2024-07-01', 5, 2)")
            .arg(aperto));
    TOrdCForm& f = finestra();
    TFrameOrdCEdit2& t = nuovo(f);
    scelto = QStringLiteral("1000");
    t.ButtonCodiceCliente->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();

    // Typed and left: hooked and told; Yes shows the list.
    t.EditCodiceCliente->clear();
    // The hooked code is emptied together with the box. If it were still 1000, typing 1000 again
    // would count as unchanged and the exit would neither hook up nor warn.
    t.CodiceClienteAgganciato.clear();
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    messaggi.answer(plat::mrYes);
    // No list can have -1 rows, so this value left in place would tell that the list was not
    // opened.
    int righe = -1;
    QString titolo;
    {
        // The driver must exist before the exit handler runs, since that call returns only once
        // the modal list is closed, and it is the callback that closes it. Caption and row count
        // are copied out while the form is still there.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& l = static_cast<TLisOrdApeForm&>(w);
            titolo = l.caption();
            righe = l.DBGrid1->model()->rowCount();
            l.ButtonChiudi->click();
        });
        t.EditCodiceClienteExit();
    }
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: Il cliente ha degli altri ordini aperti! Visualizzo la lista di tali ordini?")});
    EXPECT_EQ(titolo, QStringLiteral("Lista ordini aperti"));
    EXPECT_EQ(righe, 1);
}

TEST_F(TestataOrdCTest, LetterOfIntentByEndDateAndFromTheInvoiceHolder)
{
    sql("UPDATE CLIENTI SET NUMPROTLETTESIVA = 3, PROTOCOLLOESAGENZIAENTRATE = 'SCADUTA', "
        "DATAPROTESAGENZIAENTRATE = '2023-01-10', DATAFINEESENZIONE = '2023-12-31' WHERE CODICE = '1000'");
    // Customer 1600 is the invoice holder of 1500, as the box checked below shows; its letter gets
    // a protocol and a date of its own.
    sql("UPDATE CLIENTI SET BLOCCO = '0', NUMPROTLETTESIVA = 8, PROTOCOLLOESAGENZIAENTRATE = 'PROTH', "
        "DATAPROTESAGENZIAENTRATE = '2024-02-01' WHERE CODICE = '1600'");
    TOrdCForm& f = finestra();
    TFrameOrdCEdit2& t = nuovo(f);
    const qint64 id = f.IdOrdC.toLongLong();
    // The order is of today: the customer's letter ended in 2023.
    scelto = QStringLiteral("1000");
    // A letter that is over is passed by in silence: no question is asked and no protocol is taken
    // into the order.
    t.ButtonCodiceCliente->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_TRUE(t.Valori.Protocollo.isEmpty());

    // A customer without a letter of its own and a holder with one: Yes
    // keeps the holder's protocol and date.
    scelto = QStringLiteral("1500");
    messaggi.answer(plat::mrYes);
    t.ButtonCodiceCliente->click();
    // An ASSERT, because the next check reads the first text and needs it to exist.
    ASSERT_EQ(messaggi.texts().size(), 1) << testi().toStdString();
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Attenzione: cliente con lettera di esenzione.")));
    EXPECT_EQ(t.EditCodiceIntestatarioFattura->text(), QStringLiteral("1600"));
    EXPECT_TRUE(t.CheckGenerareNoteEsenzione->isChecked());
    t.ButtonMemorizza->click();
    EXPECT_EQ(colonna(id, "PROTOCOLLOESAGENZIAENTRATE"), QStringLiteral("PROTH"));
    EXPECT_EQ(colonna(id, "DATAPROTESAGENZIAENTRATE"), QStringLiteral("2024-02-01"));
    EXPECT_EQ(colonna(id, "GENERARENOTEESENZIONE"), QStringLiteral("1"));
    EXPECT_EQ(colonna(id, "CODICEINTESTATARIOFATT"), QStringLiteral("1600"));
}

TEST_F(TestataOrdCTest, ANumberUsedOnTheLineInTheSameYearKeepsTheDialogOpen)
{
    ordine(QStringLiteral("ORD"), QStringLiteral("0007"), QDate(2024, 3, 1));
    ordine(QStringLiteral("ORD2"), QStringLiteral("0008"), QDate(2024, 3, 1));   // another line: free
    TOrdCForm& f = finestra();
    TFrameOrdCEdit2& t = nuovo(f);
    // A number clashes on the same line within the same year. 0007 of 01/03/2024 blocks any date
    // of 2024, with a shorter message when the day is the same too; in 2025 it is free, and 0008
    // is free because only ORD2 uses it.
    struct Caso {
        const char *data, *numero;
        bool chiude;
        const char* messaggio;
    } casi[] = {
        {"01/07/2024", "0007", false, "Attenzione: esiste già un documento n° 0007 per la linea ORD in data 01/03/2024"},
        {"01/03/2024", "0007", false, "Attenzione: esiste già un documento n° 0007 in data 01/03/2024"},
        {"01/07/2025", "0007", true, nullptr},
        {"01/07/2024", "0008", true, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.data) + " " + c.numero);
        messaggi.clear();
        int esito = plat::mrNone;
        {
            plat::ModalDriver d([&](plat::Form& w) {
                auto& dlg = static_cast<TCambioDataNumDocForm&>(w);
                static_cast<QLineEdit*>(dlg.EditDataDoc)->setText(QString::fromLatin1(c.data));
                dlg.EditNumeroDoc->setText(QString::fromLatin1(c.numero));
                dlg.ButtonOk->click();
                // mrNone after OK means that the dialog refused and is still open. It then has to
                // be cancelled, or the click that opened it would not return.
                esito = dlg.modalResult();
                if (esito == plat::mrNone) dlg.ButtonCancel->click();
            });
            t.ButtonDataNumero->click();
        }
        EXPECT_EQ(esito == plat::mrOk, c.chiude);
        if (c.messaggio) EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        if (c.chiude) EXPECT_EQ(t.EditNDocumento->text(), QString::fromLatin1(c.numero));
    }
    // The last case was accepted, so its number and date are the ones stored.
    t.ButtonMemorizza->click();
    EXPECT_EQ(colonna(f.IdOrdC.toLongLong(), "NDOCUMENTO"), QStringLiteral("0008"));
    EXPECT_EQ(colonna(f.IdOrdC.toLongLong(), "DATADOCUMENTO"), QStringLiteral("2024-07-01"));
}

// ---------------------------------------------------------------- delete

TEST_F(TestataOrdCTest, DeleteRefusesRowsAndAttachmentsAndCancelsOnlyTheWebUsersRows)
{
    const qint64 conRiga = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    rigaOrdine(conRiga, 1, "ART1", "Articolo uno", 1, 10);
    const qint64 allegato = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES (1, 'OrdC', %1)").arg(allegato));
    const qint64 web = ordine(QStringLiteral("ORD"), QStringLiteral("0003"));
    sql(QStringLiteral("UPDATE ORDC SET RIFIDWEB = '77' WHERE ID = %1").arg(web));
    // Only the first row has both the order's web reference 77 and user -1. The other two differ
    // in one part each, so a cancellation that matched on just one of them would show.
    for (const char* r : {"(77, -1, 'AUTORIZZATO')", "(77, 5, 'AUTORIZZATO')", "(78, -1, 'AUTORIZZATO')"})
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, STATUS) VALUES ") + QString::fromLatin1(r));
    TOrdCForm& f = finestra();
    struct Caso {
        qint64 id;
        const char* messaggio;
    } rifiuti[] = {{conRiga, "Il documento selezionato contiene un testo"},
                   {allegato, "Il documento seleziona contiene degli allegati"}};
    // No answer is queued here: each refusal is the single message, shown without the question
    // whether to delete, and the order is still stored afterwards.
    for (const Caso& c : rifiuti) {
        ASSERT_TRUE(f.Posiziona(c.id));
        messaggi.clear();
        f.FrameOrdCEdit1_1->ButtonElimina->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(colonna(c.id, "ID"), QString::number(c.id));
    }
    // The inner query sorts the rows before LIST joins them, so the text can be compared as a
    // whole.
    const QString stati = QStringLiteral(
        "SELECT LIST(IDSESSIONE || '/' || IDUTENTE || '=' || STATUS, ' ') FROM (SELECT * FROM P_ORDINI ORDER BY IDSESSIONE, IDUTENTE)");

    // A deletion that fails keeps the web order as it was.
    sql("CREATE EXCEPTION NO_DELETE 'cancellazione bloccata'");
    // The trigger makes a deletion from ORDC fail in the database, after the user has already
    // confirmed it.
    sql("CREATE TRIGGER ORDC_NODEL FOR ORDC BEFORE DELETE AS BEGIN EXCEPTION NO_DELETE; END");
    ASSERT_TRUE(f.Posiziona(web));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameOrdCEdit1_1->ButtonElimina->click();
    // The error is looked for among the messages, since the confirmation question is shown as
    // well.
    EXPECT_NE(messaggi.find(QStringLiteral("Errore interno: impossibile eliminare il record selezionato")), -1) << testi().toStdString();
    EXPECT_EQ(val(stati), QStringLiteral("77/-1=AUTORIZZATO 77/5=AUTORIZZATO 78/-1=AUTORIZZATO"));

    sql("DROP TRIGGER ORDC_NODEL");
    f.AggiornaLista();
    ASSERT_TRUE(f.Posiziona(web));
    messaggi.clear();
    // The answer is queued again, as the deletion asks anew. This time the order goes and the
    // status of row 77/-1 alone turns to ANNULLATO.
    messaggi.answer(plat::mrYes);
    f.FrameOrdCEdit1_1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID = %1").arg(web)), QStringLiteral("0"));
    EXPECT_EQ(val(stati), QStringLiteral("77/-1=ANNULLATO 77/5=AUTORIZZATO 78/-1=AUTORIZZATO"));
}

} // namespace
