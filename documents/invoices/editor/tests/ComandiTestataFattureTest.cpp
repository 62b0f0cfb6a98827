// The invoice header page's commands on a temporary archive: the store
// with its pre-movement, a failed store (a new header gone, an edited one
// whose lock another user took), the buttons that store first and come
// back to the edit, the preview of the parties with pending notes, and the
// customer-order editor's pro-forma entry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/invoices/header/FrameFattureEdit2.h"

using namespace warf;

namespace {

// Works the header page on windows where Nuovo has already written a header, and checks which
// mode, page and archive rows each button leaves behind. A header starts in Nuovo, goes to
// Modifica when a button stores it and returns, and to Consultazione when it is stored or
// cancelled for good. Tests that go on with the same window cancel a pending edit first, because
// the edit holds a lock that other windows run into. The order editor's entry is registered
// outside the fixture and is taken back at the end.
class ComandiTestataFattureTest : public testing_support::ComandiFattureProva {
protected:
    void TearDown() override
    {
        // The base class clears only its own three window names, so the entry registered by the
        // pro-forma test has to be removed here or it would outlive the test.
        RegistraApertura(FinestreOrdC::Fatture(), {});
        ComandiFattureProva::TearDown();
    }
    // A window on a new header of the mode (Nuovo pressed).
    TFattureForm& nuova(bool acquisto = false)
    {
        TFattureForm& f = finestra(acquisto);
        f.FrameFattureEdit1_1->ButtonNuovo->click();
        // An expectation, because a googletest assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
        return f;
    }
    // Leaves the combo without a type: on its empty entry if it has one, otherwise on index -1,
    // which is no selection. This is the simplest way to make a store fail its checks.
    static void senzaTipo(QComboBox* c)
    {
        const int vuoto = c->findText(QString());
        c->setCurrentIndex(vuoto >= 0 ? vuoto : -1);
    }
};

TEST_F(ComandiTestataFattureTest, AStoredHeaderIsPreMovedOnItsTableAndBackOnTheList)
{
    prova();
    // Both document types get a pre-movement reason, so that storing has something to ask of the
    // library in either mode.
    sql("UPDATE TIPIDOC SET CAUPREMAG = 'PRE' WHERE TIPODOCUMENTO IN ('FTV', 'FTA')");
    for (bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto);
        TFattureForm& f = nuova(acquisto);
        const QString id = f.IDDocumento;
        // Emptied after Nuovo, so the one call found below can only come from the store.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        messaggi.clear();
        f.FrameFattureEdit2_1->ButtonMemorizza->click();
        ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(f.IdListaCorrente(), id);
        // The call names the table as well as the ID, as sales and purchase headers are kept in
        // different tables.
        EXPECT_EQ(chiamate(), QStringList{QStringLiteral("PreMovElabDoc|%1|%2|%3")
                                              .arg(u(), acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"), id)});
    }
}

TEST_F(ComandiTestataFattureTest, AFailedStoreDropsANewHeaderAndGivesUpAnEditWhoseLockIsTaken)
{
    // A write the archive refuses: the new header goes, the page with it.
    sql("CREATE EXCEPTION RIFIUTO 'rifiutato'");
    // Refuses updates only: Nuovo can still insert its header, and the failure comes when the
    // store writes to it.
    sql("CREATE TRIGGER FATTURE_NO FOR FATTURE BEFORE UPDATE AS BEGIN EXCEPTION RIFIUTO; END");
    TFattureForm& f = nuova();
    f.FrameFattureEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
    // Page 0 is the list, so the window does not stay on a header that no longer exists.
    EXPECT_EQ(f.NoteBookEdit->currentIndex(), 0);
    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), "0");
    sql("DROP TRIGGER FATTURE_NO");

    // Another user who took the lock while the store ran: back to the
    // list with the warning; the other user keeps it.
    const qint64 id = testataFattura(false);
    TFattureForm& a = su(id);
    a.FrameFattureEdit1_1->ButtonEdit->click();
    ASSERT_EQ(a.Stato.ModoTestata, TModoTestata::Modifica);
    // Restarting this transaction gives up the lock of the first window while it still believes
    // itself in edit, which lets the second user take it.
    a.Transazione2.restart();
    TFattureForm& b = su(id, false, secondoUtente);
    b.FrameFattureEdit1_1->ButtonEdit->click();
    ASSERT_EQ(b.Stato.ModoTestata, TModoTestata::Modifica);
    // The missing type makes the store fail, and it is after that failure that the window finds
    // the lock taken.
    senzaTipo(a.FrameFattureEdit2_1->ComboTipoDoc);
    messaggi.clear();
    a.FrameFattureEdit2_1->ButtonMemorizza->click();
    ASSERT_FALSE(messaggi.texts().isEmpty());
    // The last message, since the failed store may have told its own reason before it.
    EXPECT_EQ(messaggi.texts().last(), "Attenzione: il documento corrente è in uso da un'altro utente");
    EXPECT_EQ(a.Stato.ModoTestata, TModoTestata::Consultazione);
    EXPECT_EQ(b.Stato.ModoTestata, TModoTestata::Modifica);
    // Frees the lock, without which the first window could not go back into edit below.
    b.FrameFattureEdit2_1->ButtonAnnulla->click();

    // Alone, the failed store keeps the header in edit under the lock.
    a.FrameFattureEdit1_1->ButtonEdit->click();
    senzaTipo(a.FrameFattureEdit2_1->ComboTipoDoc);
    messaggi.clear();
    a.FrameFattureEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(a.Stato.ModoTestata, TModoTestata::Modifica);
    EXPECT_FALSE(messaggi.texts().contains("Attenzione: il documento corrente è in uso da un'altro utente"));
    // The second user cannot take the lock, so the failed store has left it with the first window.
    EXPECT_FALSE(b.LockFatture());
    a.FrameFattureEdit2_1->ButtonAnnulla->click();
}

TEST_F(ComandiTestataFattureTest, TheHeaderButtonsStoreFirstThenComeBackToTheEdit)
{
    TFattureForm& f = nuova();
    TFrameFattureEdit2* t = f.FrameFattureEdit2_1;
    const QString id = f.IDDocumento;
    // No type: nothing stored, nothing opened.
    const int tipo = t->ComboTipoDoc->currentIndex();
    senzaTipo(t->ComboTipoDoc);
    messaggi.clear();
    t->ButtonDatiAcc->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"È necessario specificare un tipo documento"});
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    EXPECT_TRUE(aperture.isEmpty());
    t->ComboTipoDoc->setCurrentIndex(tipo);

    risposta = [](const QString&, TRichiestaApertura& r) { r.Scelto = true; };
    struct Caso {
        QPushButton* pulsante;
        QString finestra;
    };
    // The first button starts from a new header, the second from the stored one in edit. Both
    // requests must carry the same ID.
    for (const Caso& c : {Caso{t->ButtonDatiAcc, Finestre::AccFT}, Caso{t->ButtonNote, Finestre::Pagina2FT}}) {
        SCOPED_TRACE(c.finestra.toStdString());
        aperture.clear();
        messaggi.clear();
        c.pulsante->click();
        EXPECT_EQ(aperture, QStringList{c.finestra + "||" + id}) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    }
    // The header page switches "Ok Stampa" off, while the list page leaves it on. The notes are
    // opened for writing.
    EXPECT_TRUE(valori[Finestre::AccFT][QStringLiteral("OkStampaDisabilitato")].toBool());
    EXPECT_FALSE(valori[Finestre::Pagina2FT][QStringLiteral("SolaLettura")].toBool());
    // "Testo" stores and opens the rows.
    t->ButtonTesto->click();
    // Unlike the two buttons before, this one does not return to the edit.
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

TEST_F(ComandiTestataFattureTest, ThePendingNotesPreviewAlwaysEndsBackInTheEdit)
{
    TFattureForm& f = nuova();
    TFrameFattureEdit2* t = f.FrameFattureEdit2_1;
    const QString id = f.IDDocumento;
    // The list's type filter is the one asked for.
    QComboBox* filtro = f.FrameFattureEdit1_1->ComboTipoDoc;
    const int tipo = filtro->currentIndex();
    filtro->setCurrentIndex(0);
    // Checked only if the filter's first entry is the empty one.
    if (filtro->currentText().isEmpty()) {
        t->ButtonClientiConBolle->click();
        EXPECT_EQ(messaggi.texts().last(), "Attenzione: è necessario specificare un tipo documento");
        EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    }
    filtro->setCurrentIndex(tipo);
    // The preview needs a type in the filter, so FTV is chosen if the original selection was
    // empty.
    if (filtro->currentText().isEmpty()) filtro->setCurrentIndex(filtro->findText(QStringLiteral("FTV")));
    // Without the library: told, and back to the stored header's edit.
    messaggi.clear();
    t->ButtonClientiConBolle->click();
    // prova() has not been called yet, so the program folder has no library to find.
    EXPECT_EQ(messaggi.texts(), QStringList{"Non trovato il file VelmoElab.dll"});
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    f.FrameFattureEdit2_1->ButtonAnnulla->click();
    // The preview had stored the header before it failed, so cancelling now ends an edit and does
    // not delete the row.
    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE WHERE ID = " + id), "1");
    // The library is added while the window is open, and the next press finds it.
    prova();
    f.FrameFattureEdit1_1->ButtonEdit->click();
    t->ButtonClientiConBolle->click();
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteCliConFATTC|%1|%2").arg(u(), id)});
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    f.FrameFattureEdit2_1->ButtonAnnulla->click();
}

TEST_F(ComandiTestataFattureTest, TheRealPreviewWritesTheCustomerWithPendingNotesIntoTheInvoice)
{
    vera();
    nota(false, "7");
    const qint64 fatturata = nota(false, "8");
    // The second note is given to another customer and marked as invoiced, so a preview that
    // ignored the mark would offer 1500 as well.
    sql(QStringLiteral("UPDATE DDT SET FATTURATO = 1, CODICECLIENTE = '1500' WHERE ID = %1").arg(fatturata));
    sql("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma 1', CITTA = 'Lecco' WHERE CODICE = '1000'");
    TFattureForm& f = nuova();
    const QString id = f.IDDocumento;
    QComboBox* filtro = f.FrameFattureEdit1_1->ComboTipoDoc;
    filtro->setCurrentIndex(filtro->findText(QStringLiteral("FTV")));
    QStringList codici;
    // Reads the codes from the first column of the grid, picks the first row and confirms. Windows
    // without that grid are left alone.
    plat::ModalDriver d([&](plat::Form& w) {
        if (auto* g = w.findChild<QTableWidget*>(QStringLiteral("GridCliFor"))) {
            for (int r = 0; r < g->rowCount(); ++r) codici << g->item(r, 0)->text();
            g->selectRow(0);
            if (auto* ok = w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))) ok->click();
        }
    });
    f.FrameFattureEdit2_1->ButtonClientiConBolle->click();
    // Only the customer whose note is not invoiced is offered.
    EXPECT_EQ(codici, QStringList{"1000"}) << messaggi.texts().join(" | ").toStdString();
    // The city comes from the customer's record, so the preview copies the address along with the
    // code.
    EXPECT_EQ(val("SELECT CODICECLIENTE || '|' || CITTADEST FROM FATTURE WHERE ID = " + id), "1000|Lecco");
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    f.FrameFattureEdit2_1->ButtonAnnulla->click();
}

// ---------------------------------------------------------------- the order's pro-forma

TEST_F(ComandiTestataFattureTest, AnOrdersProformaStoresItsCustomerHere)
{
    RegistraProformaFatture();
    TDataModuleLert dm(contesto(utente));
    TDataModuleBase* cella = &dm;
    // Builds the request as the order editor would and returns its outcome. ApriFinestra() has to
    // succeed even for a refused invoice: the refusal is told by Esito.
    auto richiesta = [&](const QString& modo, qint64 id) {
        TRichiestaApertura r;
        r.SlotContesto = dm.SlotContesto;
        // The request holds the address of the local pointer, so cella has to live as long as the
        // requests are made.
        r.SlotModulo = &cella;
        r.Modo = modo;
        r.Codice = QString::number(id);
        r.Persona = QStringLiteral("1000");
        r.Valori[QStringLiteral("Linea")] = QStringLiteral("FT1");
        EXPECT_TRUE(ApriFinestra(FinestreOrdC::Fatture(), r));
        return r.Esito;
    };
    const qint64 id = testataFattura(false);
    // Emptied first, so that the 1000 found afterwards must come from the request.
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = NULL WHERE ID = %1").arg(id));
    EXPECT_TRUE(richiesta(QStringLiteral("AgganciaCliente"), id)) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(campo(false, id, "CODICECLIENTE"), "1000");
    // An invoice the editor will not edit is refused.
    const qint64 mossa = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = NULL, SCARICATO = 1 WHERE ID = %1").arg(mossa));
    messaggi.clear();
    EXPECT_FALSE(richiesta(QStringLiteral("AgganciaCliente"), mossa));
    EXPECT_EQ(messaggi.texts(), QStringList{"Il documento corrente è già stato scaricato. Impossibile modificarlo!"});
    // The '-' stands for null: the refused invoice has not received the customer.
    EXPECT_EQ(campo(false, mossa, "COALESCE(CODICECLIENTE, '-')"), "-");
    // "Mostra" shows the invoice in the editor.
    QString mostrata;
    // Notes the invoice the editor stands on while it is open, then closes it with Cancel.
    plat::ModalDriver d([&](plat::Form& w) {
        if (auto* e = dynamic_cast<TFattureForm*>(&w)) mostrata = e->IdListaCorrente();
        w.setModalResult(plat::mrCancel);
    });
    EXPECT_TRUE(richiesta(QStringLiteral("Mostra"), id));
    EXPECT_EQ(mostrata, QString::number(id));
}

} // namespace
