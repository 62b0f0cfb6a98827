// The list page's picking-list conversion and line change: the new date and
// number of a picking list (with its movement cancelled and made again
// through the processing library's stand-in), and the line change carried
// into cartons, movements and negative-stock authorisations in one
// transaction, with failures forced by triggers.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "warehouse/data/PresaMagazzino.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// The dialog's date box takes the day first. The slash dates in the SQL of this file are read by
// Firebird month first: '07/01/2024' there is 1 July.
const QString kFormato = QStringLiteral("dd/MM/yyyy");

// Notes start on line DDT1 with type DDTV, and the line change takes them to DDT2 with type DDTW.
// The helpers fold a note, or everything that refers to it, into one string, so a test can take it
// before a command and compare it afterwards.
class CambioLineaDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        elaborazione();
        // The target of the line changes. The type is tied to DDT2, so it can be chosen in the
        // dialog only once that line is selected.
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('DDT2', 'DDT', 'DDTW', 4)");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('DDTW', 'DDT2', 'DDT seconda linea', 'C', '1')");
    }
    // A picking list of DDT1 (dated 1 January 1900), moved or not.
    qint64 lista(bool movimentata)
    {
        // In these tests the date of 1 January 1900 is what sets a picking list apart from an
        // ordinary note; the number 0042 is the one the conversion must replace.
        const qint64 id = nota(false, QStringLiteral("0042"), QDate(1900, 1, 1));
        riga(false, id, 1, "ART1", "Articolo", 2, 10);
        if (movimentata) sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
        return id;
    }
    // Gives line, type, date and number parted by bars, so section() can pick one: 2 is the date,
    // 3 the number. The date comes out as 1900-01-01. In SQL a null in one column makes the whole
    // string null.
    QString dataNumero(qint64 id, const char* tabella = "DDT")
    {
        return t(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || DATADOCUMENTO || '|' || NDOCUMENTO "
                                "FROM %1 WHERE ID = %2")
                     .arg(QLatin1String(tabella))
                     .arg(id));
    }
    QStringList movimenti(qint64 id)
    {
        return chiamate().filter(QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|0").arg(u()).arg(id));
    }
    // The line change driven through its dialog to DDT2, type DDTW, the
    // date and number given; false when the dialog did not show.
    bool cambia(TDDTForm& f, const QDate& data, const QString& numero)
    {
        // trigger() returns only when the dialog has closed, so the flag is final by then. Callers
        // assert on it, because a command refused before the dialog would otherwise pass for a
        // change without effect.
        bool visto = false;
        plat::ModalDriver d([&](plat::Form& w) {
            auto* c = qobject_cast<TCambioLineaDDTForm*>(&w);
            // Leaves any other window alone, so only the line change is answered here.
            if (!c) return;
            visto = true;
            c->ComboLinea->setCurrentIndex(c->ComboLinea->findText(QStringLiteral("DDT2")));
            // Qt does not emit activated() when the index is set from code, so the handler of the
            // line choice is called by hand. It must run before the type is looked up, as the
            // types depend on the line; findText would give -1 for a type not yet in the list.
            c->ComboLineaSelect();
            c->ComboTipoDoc->setCurrentIndex(c->ComboTipoDoc->findText(QStringLiteral("DDTW")));
            // Date and number go in last, so that nothing the choice of line or type may fill in
            // can replace them.
            c->EditData->setText(data.toString(kFormato));
            c->EditNumero->setText(numero);
            c->ButtonOk->click();
        });
        f.CambiolineaDDT1->trigger();
        return visto;
    }
    // A note of DDT1 with a carton, a pre-movement and a negative-stock
    // authorisation that name it by line, date and number, and one of each
    // that names another note.
    qint64 notaConRiferimenti()
    {
        const qint64 id = nota(false, QStringLiteral("0007"), QDate(2024, 7, 1));
        riga(false, id, 1, "ART1", "Articolo", 2, 10);
        sql(QStringLiteral("UPDATE DDT SET NOTE = 'consegna al mattino' WHERE ID = %1").arg(id));
        // The carton names the note both by its ID and by line, date and number.
        sql(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, DATADOC, NUMERODOC) VALUES "
                           "(1, 'C1', 'DDT1', %1, '07/01/2024', '0007')")
                .arg(id));
        // The second record of each kind is the control: same line and date, but number 0008 and,
        // where there is an ID, 999. It must come out of every test untouched.
        sql("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, DATADOC, NUMERODOC) VALUES "
            "(2, 'C2', 'DDT1', 999, '07/01/2024', '0008')");
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
                           "VALUES (1, 1, 'ART1', %1, 'DDT1', '07/01/2024', '0007')")
                .arg(id));
        sql("INSERT INTO MOVMAG (ID, MAGAZZINO, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
            "VALUES (2, 1, 'ART1', 999, 'DDT1', '07/01/2024', '0008')");
        // An authorisation carries no ID of the note. Line, type, date and number are all that tie
        // it to the note, so they have to be matched with the old values.
        sql("INSERT INTO NEGATIVI (ID, LINEADOC, TIPODOC, DATADOC, NUMERODOC, CODICEARTICOLO) VALUES "
            "(1, 'DDT1', 'DDTV', '07/01/2024', '0007', 'ART1')");
        sql("INSERT INTO NEGATIVI (ID, LINEADOC, TIPODOC, DATADOC, NUMERODOC, CODICEARTICOLO) VALUES "
            "(2, 'DDT1', 'DDTV', '07/01/2024', '0008', 'ART1')");
        return id;
    }
    QString riferimenti()
    {
        // Three groups parted by blanks: cartons, movements, authorisations, each sorted by ID so
        // that the note's own record comes before the control. RDB$DATABASE has exactly one row,
        // which makes the three subqueries one result.
        return t("SELECT (SELECT LIST(LINEADOC || '/' || DATADOC || '/' || NUMERODOC, ',') FROM "
                 "(SELECT * FROM PKLISTCOLLI ORDER BY ID)) || ' ' || "
                 "(SELECT LIST(RIFLINEADOC || '/' || RIFDATADOC || '/' || RIFNUMDOC, ',') FROM "
                 "(SELECT * FROM MOVMAG ORDER BY ID)) || ' ' || "
                 "(SELECT LIST(LINEADOC || '/' || TIPODOC || '/' || DATADOC || '/' || NUMERODOC, ',') FROM "
                 "(SELECT * FROM NEGATIVI ORDER BY ID)) FROM RDB$DATABASE");
    }
};

TEST_F(CambioLineaDDTTest, BothCommandsAreOnTheListPagePopup)
{
    TDDTForm& f = finestra();
    const QList<QAction*> voci = f.FrameDDTEdit1_1->PopupMenu->actions();
    EXPECT_TRUE(voci.contains(f.ConvertilistadiprelievoinDDT1));
    EXPECT_TRUE(voci.contains(f.CambiolineaDDT1));
    EXPECT_EQ(f.ConvertilistadiprelievoinDDT1->text(), QStringLiteral("Converti lista di prelievo in DDT"));
    EXPECT_EQ(f.CambiolineaDDT1->text(), QStringLiteral("Cambio linea DDT"));
}

TEST_F(CambioLineaDDTTest, APickingListTakesTheLatestDateOfItsLineAndTheNextNumber)
{
    // Ten days ahead, so that the latest date of the line and today's date cannot be confused: a
    // conversion that simply took today would fail.
    const QDate dopo = QDate::currentDate().addDays(10);
    nota(false, QStringLiteral("0007"), dopo);
    const qint64 id = lista(false);
    TDDTForm& f = su(id);
    messaggi.answer(plat::mrYes);
    f.ConvertilistadiprelievoinDDT1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Convertire la lista di prelievo corrente in DDT?"),
                                             QStringLiteral("Conversione effettuata")}));
    // The date is that of the other note, and its number 0007 gives 0008. The list's own 0042
    // plays no part in the numbering.
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|") + dopo.toString(Qt::ISODate) + QStringLiteral("|0008"));
    // The list had not been moved, so there was nothing to cancel and the library is not called.
    EXPECT_TRUE(movimenti(id).isEmpty());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(f.IdDDTCorrente, QString::number(id));

    // Without later notes the list takes today's date.
    const qint64 seconda = lista(false);
    // Sends every other note back to 2020, the list converted above included. The latest date of
    // the line is now in the past, and today wins.
    sql(QStringLiteral("UPDATE DDT SET DATADOCUMENTO = '01/01/2020' WHERE ID <> %1").arg(seconda));
    TDDTForm& g = su(seconda);
    messaggi.answer(plat::mrYes);
    g.ConvertilistadiprelievoinDDT1->trigger();
    EXPECT_EQ(dataNumero(seconda).section(QLatin1Char('|'), 2, 2), QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(CambioLineaDDTTest, AMovedPickingListIsMovedAgainAlsoWhenItsNewNumberCannotBeWritten)
{
    const qint64 id = lista(true);
    {
        TDDTForm& f = su(id);
        messaggi.answer(plat::mrYes);
        f.ConvertilistadiprelievoinDDT1->trigger();
        // Cancelled with the old number, moved again with the new one.
        EXPECT_EQ(movimenti(id).size(), 2);
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Conversione effettuata")));
        // This test has made no other note on the line, and the old 0042 does not count, so the
        // numbering starts from 1, padded to four digits.
        EXPECT_EQ(dataNumero(id).section(QLatin1Char('|'), 3), QStringLiteral("0001"));
    }

    const qint64 altra = lista(true);
    sql("CREATE EXCEPTION DDT_BLOCCATO 'numero bloccato'");
    // Stops only an update that changes the number. Other writes to the header still go through,
    // so the failure falls on the renumbering and not on the movement. IS DISTINCT FROM compares
    // nulls as values too.
    sql("CREATE TRIGGER DDT_NO FOR DDT BEFORE UPDATE AS BEGIN IF (NEW.NDOCUMENTO IS DISTINCT FROM OLD.NDOCUMENTO) "
        "THEN EXCEPTION DDT_BLOCCATO; END");
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    messaggi.clear();
    TDDTForm& g = su(altra);
    messaggi.answer(plat::mrYes);
    g.ConvertilistadiprelievoinDDT1->trigger();
    // Two calls in spite of the error: the movement is cancelled before the new number is written,
    // so it has to be made again with the old one, or the note would stay without its movement.
    EXPECT_EQ(movimenti(altra).size(), 2);
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts().at(1).startsWith(
        QStringLiteral("Errore interno durante la riassegnazione di data e numero documento")));
    EXPECT_TRUE(messaggi.texts().at(1).contains(QStringLiteral("numero bloccato")));
    // The date is the old one as well: date and number change together or not at all.
    EXPECT_EQ(dataNumero(altra), QStringLiteral("DDT1|DDTV|1900-01-01|0042"));
    EXPECT_TRUE(QFile::exists(fileErrore()));
}

TEST_F(CambioLineaDDTTest, AMovedPickingListWhoseMovementCannotBeCancelledKeepsDateAndNumber)
{
    const qint64 id = lista(true);
    guasto("AnteScaricaArticoliDDTC", "magazzino chiuso");
    TDDTForm& f = su(id);
    messaggi.answer(plat::mrYes);
    f.ConvertilistadiprelievoinDDT1->trigger();
    // Only the attempt to cancel. The old movement still stands, so a second call would move the
    // goods twice; the conversion ends there with date and number as they were.
    EXPECT_EQ(movimenti(id).size(), 1);
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Conversione effettuata")));
    EXPECT_GE(messaggi.find(QStringLiteral("magazzino chiuso")), 0) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|1900-01-01|0042"));
}

TEST_F(CambioLineaDDTTest, OnlyAPickingListOfAnOutgoingNoteIsConverted)
{
    struct Caso {
        bool carico;
        bool lista;
        int risposta;
        QString messaggio;
    };
    // The first two are refused before the question, so no answer is queued for them. The third
    // gets the question and a "No". In each case the single message is the whole conversation.
    const Caso casi[] = {
        {false, false, 0, QStringLiteral("Attenzione: il documento selezionato non è una lista di prelievo")},
        {true, false, 0, QStringLiteral("Operazione non consentita per i DDT di carico")},
        {false, true, plat::mrNo, QStringLiteral("Convertire la lista di prelievo corrente in DDT?")},
    };
    for (const Caso& c : casi) {
        const qint64 id = c.lista ? lista(false) : nota(c.carico, QStringLiteral("0005"));
        // Incoming notes live in their own table, so the comparison must read the table of the
        // kind.
        const QString prima = dataNumero(id, c.carico ? "DDTCAR" : "DDT");
        messaggi.clear();
        if (c.risposta) messaggi.answer(c.risposta);
        TDDTForm& f = su(id, c.carico);
        f.ConvertilistadiprelievoinDDT1->trigger();
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        EXPECT_EQ(dataNumero(id, c.carico ? "DDTCAR" : "DDT"), prima) << c.messaggio.toStdString();
    }
    // An empty list.
    sql("DELETE FROM RIGHEDDT");
    // With no note left there is no current record: both commands stop at the same hint, hence the
    // message twice below.
    sql("DELETE FROM DDT");
    messaggi.clear();
    TDDTForm& f = finestra();
    f.ConvertilistadiprelievoinDDT1->trigger();
    f.CambiolineaDDT1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Premere Nuovo per inserire un nuovo record"),
                                             QStringLiteral("Premere Nuovo per inserire un nuovo record")}));
}

TEST_F(CambioLineaDDTTest, TheLineChangeCarriesTheNewReferencesAndKeepsTheCartonsDateAndNumber)
{
    const qint64 id = notaConRiferimenti();
    TDDTForm& f = su(id);
    ASSERT_TRUE(cambia(f, QDate(2024, 7, 3), QStringLiteral("0101")));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Cambio effettuato")});
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT2|DDTW|2024-07-03|0101"));
    // DDT2 does not disable the notes here, so the text goes along to the new line.
    EXPECT_EQ(t(QStringLiteral("SELECT NOTE FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("consegna al mattino"));
    // What follows the note differs by table. The carton takes the new line only and keeps
    // 2024-07-01 and 0007; the movement takes line, date and number; the authorisation takes the
    // type as well. The second record of each group is unchanged.
    EXPECT_EQ(riferimenti(), QStringLiteral("DDT2/2024-07-01/0007,DDT1/2024-07-01/0008 "
                                            "DDT2/2024-07-03/0101,DDT1/2024-07-01/0008 "
                                            "DDT2/DDTW/2024-07-03/0101,DDT1/DDTV/2024-07-01/0008"));
    EXPECT_EQ(f.IdDDTCorrente, QString::number(id));
}

TEST_F(CambioLineaDDTTest, AClosingOfTheMovementsWarehouseKeepsTheNoteOnItsLine)
{
    const qint64 id = notaConRiferimenti();
    const QString prima = riferimenti();
    // Holds warehouse 1, the one of the note's movement, through a second context's connection, as
    // another user's closing would. The pointer lets the test end the hold halfway through.
    auto chiusura = std::make_unique<TPresaChiusura>((*contesto(2))->IBDatabase1, 1);
    TDDTForm& f = su(id);
    // The dialog still opens: the closing is met only after OK, when the change is about to be
    // written.
    ASSERT_TRUE(cambia(f, QDate(2024, 7, 3), QStringLiteral("0101")));
    EXPECT_EQ(messaggi.texts(), QStringList{TestoChiusuraInCorso()});
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|2024-07-01|0007"));
    EXPECT_EQ(riferimenti(), prima);

    // With the closing over, the same change on the same note succeeds, so the refusal left
    // nothing behind that would block it.
    chiusura.reset();
    messaggi.clear();
    ASSERT_TRUE(cambia(f, QDate(2024, 7, 3), QStringLiteral("0101")));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Cambio effettuato")});
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT2|DDTW|2024-07-03|0101"));
}

TEST_F(CambioLineaDDTTest, ALineThatDisablesTheNotesClearsThem)
{
    sql("UPDATE LINEE SET DISABILITARIPNOTECAMBIOLINEA = '1' WHERE NOME = 'DDT2'");
    const qint64 id = notaConRiferimenti();
    TDDTForm& f = su(id);
    ASSERT_TRUE(cambia(f, QDate(2024, 7, 3), QStringLiteral("0101")));
    // COALESCE tells a cleared column from one holding an empty string: only a real null gives
    // "(nulle)".
    EXPECT_EQ(t(QStringLiteral("SELECT COALESCE(NOTE, '(nulle)') FROM DDT WHERE ID = %1").arg(id)),
              QStringLiteral("(nulle)"));
}

TEST_F(CambioLineaDDTTest, AFailureOnTheMovementsLeavesHeaderAndCartonsAsTheyWere)
{
    const qint64 id = notaConRiferimenti();
    const QString prima = riferimenti();
    sql("CREATE EXCEPTION MOVMAG_BLOCCATO 'movimenti bloccati'");
    // Fails any update of a movement, so the change breaks off partway. Header, cartons and
    // authorisations must then read as before, which holds only if they share one transaction with
    // the movements.
    sql("CREATE TRIGGER MOVMAG_NO FOR MOVMAG BEFORE UPDATE AS BEGIN EXCEPTION MOVMAG_BLOCCATO; END");
    TDDTForm& f = su(id);
    ASSERT_TRUE(cambia(f, QDate(2024, 7, 3), QStringLiteral("0101")));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().at(0).startsWith(QStringLiteral("Errore interno durante il cambio")));
    EXPECT_TRUE(messaggi.texts().at(0).contains(QStringLiteral("movimenti bloccati")));
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|2024-07-01|0007"));
    EXPECT_EQ(riferimenti(), prima);
    EXPECT_TRUE(QFile::exists(fileErrore()));

    // Cancelled in the dialog, nothing changes either.
    messaggi.clear();
    // The trigger is still in place: had Cancel written to the movements, an error message would
    // show up in the check below.
    plat::ModalDriver d([](plat::Form& w) {
        if (auto* c = qobject_cast<TCambioLineaDDTForm*>(&w)) c->ButtonCancel->click();
    });
    f.CambiolineaDDT1->trigger();
    EXPECT_EQ(d.driven(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|2024-07-01|0007"));
}

TEST_F(CambioLineaDDTTest, MovedInvoicedAndUnsplitNotesAreRefused)
{
    struct Caso {
        const char* modifica;
        const char* impostazione;   // a setting set to "1" (per user for the invoiced case)
        bool perUtente;
        QString messaggio;          // empty: the dialog opens
    };
    // The second and third case set the same flag and differ only in the user's setting, which
    // alone lets an invoiced note through to the dialog. The fourth writes 0 to SCARICATO, so the
    // note is neither moved nor invoiced and the refusal comes from the setting.
    const Caso casi[] = {
        {"SCARICATO = 1", nullptr, false,
         QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo")},
        {"FATTURATO = 1", nullptr, false,
         QStringLiteral("Il documento corrente è già stato fatturato. Impossibile modificarlo")},
        {"FATTURATO = 1", "ConsentiManAvanzDDTFatt", true, QString()},
        {"SCARICATO = 0", "GestioneUbicazioni", false,
         QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter eseguire il cambio linea documento")},
    };
    for (const Caso& c : casi) {
        // Settings outlive the note of a case, so they are taken away before the next one;
        // otherwise the permission for invoiced notes would still be there in the fourth case.
        sql("DELETE FROM TABX WHERE NOME IN ('ConsentiManAvanzDDTFatt', 'GestioneUbicazioni')");
        if (c.impostazione) impostazione(QString::fromLatin1(c.impostazione), QStringLiteral("1"), c.perUtente ? utente : 0);
        const qint64 id = nota(false, QStringLiteral("0009"));
        riga(false, id, 1, "ART1", "Articolo", 1, 1);
        sql(QStringLiteral("UPDATE DDT SET %1 WHERE ID = %2").arg(QLatin1String(c.modifica)).arg(id));
        messaggi.clear();
        TDDTForm& f = su(id);
        // Cancels the dialog if it opens, so the note must keep line, type, date and number in
        // every case, also where the change is allowed.
        plat::ModalDriver d([](plat::Form& w) {
            if (auto* k = qobject_cast<TCambioLineaDDTForm*>(&w)) k->ButtonCancel->click();
        });
        f.CambiolineaDDT1->trigger();
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(d.driven(), 1) << c.modifica;
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        } else {
            // A refusal comes before the dialog: the user never fills in a change that cannot be
            // made.
            EXPECT_EQ(d.driven(), 0) << c.modifica;
            EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        }
        EXPECT_EQ(dataNumero(id), QStringLiteral("DDT1|DDTV|2024-07-01|0009"));
    }
}

TEST_F(CambioLineaDDTTest, ANoteHeldByAnotherUserIsNotChanged)
{
    const qint64 id = notaConRiferimenti();
    TDDTForm& altro = finestra();
    ASSERT_TRUE(altro.Posiziona(id));
    // The lock is taken on the note the window holds as current, so the ID is set before LockDDT.
    // If the lock failed, the rest would prove nothing, hence the assertion.
    altro.IdDDTCorrente = QString::number(id);
    ASSERT_TRUE(altro.LockDDT());
    TDDTForm& f = su(id);
    // Closes whatever window might open. None should, but without it a missing refusal would leave
    // the test waiting in a modal dialog.
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
    f.CambiolineaDDT1->trigger();
    EXPECT_EQ(d.driven(), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente")});
}

} // namespace
