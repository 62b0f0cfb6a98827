// The document label window on a real archive: the rows' first counts and
// the selection commands, the field checks with their focus, and the
// hand-over that replaces the user's queue with the document's rows.
#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/ui/register/ApriFinestre.h"
#include "printing/labels/CodaStEtic.h"
#include "printing/labels/StEtAnam2Form.h"
#include "printing/labels/StEticDocForm.h"
#include "printing/notes/tests/StampaDDTProva.h"

using namespace warf;

namespace {

// Adds the label queue's table and a second article to the transport note archive, then opens the
// window on a document and reads its rows and the queue back. The window is driven through its
// public controls, and what it hands over is checked in the table itself.
class StEticDoc : public testing_support::StampaDDTProva {
protected:
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        // The base archive does not have the queue's table, so its schema is applied here before
        // any window is opened.
        inst.companyStep(QStringLiteral("CodaStEtic"), [&] {
            Schema s;
            DichiaraSchemaCodaStEtic(s);
            inst.applyCompanySchema(s);
        });
        articolo(QStringLiteral("ART2"), QString());
    }
    // The window receives the address of cella_, so the module pointer lives in the fixture and
    // not in this function, which returns before the window is used.
    std::unique_ptr<TStEticDocForm> apri(DocEtic tipo, qint64 id)
    {
        rinfresca();
        cella_ = modulo();
        return std::make_unique<TStEticDocForm>(&cella_, tipo, QString::number(id));
    }
    // Reading a count moves the window's current row and leaves it there. Check recNo() before
    // calling this, and position the table again afterwards if the row matters.
    double qta(TStEticDocForm& f, int riga)
    {
        f.TabAntep.moveTo(riga);
        return f.TabAntep.fieldByName(QStringLiteral("QTA_STAMPA")).asFloat();
    }
    // The user's queue as "code:count:reference:batch", by ID.
    QString coda()
    {
        // The inner SELECT orders by article ID, so the result follows the articles and not the
        // document's rows. COALESCE is needed because joining a NULL makes the whole text NULL and
        // LIST would drop that row. A row without reference and batch reads "ART1:2::".
        return val(QStringLiteral("SELECT LIST(A.CODICE || ':' || Q.QUANTITA || ':' || COALESCE(Q.RIF_ORD_CLI, '') || ':' || "
                                  "COALESCE(Q.LOTTO, ''), ' ') FROM (SELECT * FROM CODASTETIC WHERE UTENTE = '%1' ORDER BY ID) Q "
                                  "JOIN ANAMAG A ON A.ID = Q.ID")
                       .arg((*slot())->NumUtente));
    }
    TDataModuleBase* cella_ = nullptr;
};

TEST_F(StEticDoc, NoteRowsStartFromTheirOrderAndTheSelectionCommandsKeepTheRow)
{
    const qint64 id = nota(false);
    // Only the first row is tied to this order movement. Its count starts from the 4 delivered on
    // the order and not from the row's quantity of 6; the row without an order starts from 0.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, QUANTITAEVASA) VALUES (900, 4)"));
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Da ordine"), 6, 1);
    riga(false, id, 2, QStringLiteral("ART2"), QStringLiteral("Senza ordine"), 3, 1);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 900 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    auto f = apri(DocEtic::DDT, id);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Stampa etichette DDT - Utente: mario - Ditta: ")))
        << f->windowTitle().toStdString();
    EXPECT_EQ(f->GroupDocumento->title(), QStringLiteral("Documento fornitore"));
    // The window is never shown in this test, so isVisible() would be false for every field.
    // isHidden() tells which ones were hidden on purpose.
    EXPECT_TRUE(f->EditDataConsegna->isHidden());
    EXPECT_EQ(f->EditTipoDoc->text(), QStringLiteral("DDT"));
    ASSERT_EQ(f->TabAntep.recordCount(), 2);
    EXPECT_EQ(qta(*f, 0), 4);
    EXPECT_EQ(qta(*f, 1), 0);
    f->TabAntep.moveTo(1);
    // Selecting everything sets the count to the row's full quantity, so the 4 taken from the
    // order becomes 6.
    f->ButtonSelezTutto->click();
    // This comes before qta(), which would move the row and spoil the check.
    EXPECT_EQ(f->TabAntep.recNo(), 1);
    EXPECT_EQ(qta(*f, 0), 6);
    EXPECT_EQ(qta(*f, 1), 3);
    f->TabAntep.moveTo(1);
    f->ButtonDeselezTutto->click();
    EXPECT_EQ(f->TabAntep.recNo(), 1);
    EXPECT_EQ(qta(*f, 0), 0);
    EXPECT_EQ(qta(*f, 1), 0);
    // Only the label count is typed into.
    const QAbstractItemModel* m = f->GridAntep->model();
    for (int c = 0; c < m->columnCount(); ++c)
        EXPECT_EQ(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable),
                  m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("QTA_STAMPA"))
            << m->headerData(c, Qt::Horizontal).toString().toStdString();
}

TEST_F(StEticDoc, ACheckFailingFocusesItsFieldAndOpensNothing)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 1);
    auto f = apri(DocEtic::OrdC, id);
    EXPECT_EQ(f->GroupDocumento->title(), QStringLiteral("Documento"));
    EXPECT_FALSE(f->EditDataConsegna->isHidden());
    // A field gets the keyboard focus only in an active window, so this one has to be shown and
    // activated before hasFocus() can be tested.
    f->show();
    QApplication::setActiveWindow(f.get());
    struct Caso {
        QLineEdit* campo;
        const char *testo, *messaggio;
    };
    // Both texts look like dates but name a day that does not exist: 30 February, and the 32nd of
    // January.
    const Caso casi[] = {
        {f->EditDataDoc, "30/02/2025", "Attenzione: inserire una data documento del fornitore valida"},
        {f->EditDataConsegna, "32/01", "Attenzione: inserire una data consegna valida"},
    };
    // Would close and count any window opened by the print button. The count of 0 at the end shows
    // that a failed check stops before the label window.
    plat::ModalDriver driver([](plat::Form& m) { m.close(); });
    for (const Caso& c : casi) {
        const QString prima = c.campo->text();
        c.campo->setText(QString::fromUtf8(c.testo));
        // The focus is moved away first, so finding it on the field proves that the failed check
        // put it there.
        f->ButtonStampa->setFocus();
        messaggi.clear();
        f->ButtonStampa->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_TRUE(c.campo->hasFocus()) << c.testo;
        // Restoring the text leaves only the next case's field wrong; otherwise the first message
        // would come up again.
        c.campo->setText(prima);
    }
    EXPECT_EQ(driver.driven(), 0);
}

TEST_F(StEticDoc, PrintingReplacesTheQueueWithTheRowsAboveAHundredth)
{
    const qint64 id = ordine();
    impostazione(QStringLiteral("DicitureSpecialiTestoOrdC"), QStringLiteral("1"));
    // Rows 1, 3 and 4 share an article and are queued as one: 2 + 3 + 1 makes 6, with the batch
    // and reference of the first row, L1 and R1, although row 3 has batch L2.
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 1, 22, QStringLiteral("L1"));
    // A count of exactly 0.01 is not above the limit, so the row is left out. The 0.03 of row 5 is
    // above it and is queued, though its quantity reads 0 in the queue.
    rigaOrdine(id, 2, QStringLiteral("ART2"), QStringLiteral("Due"), 0.01, 1);
    rigaOrdine(id, 3, QStringLiteral("ART1"), QStringLiteral("Uno"), 3, 1, 22, QStringLiteral("L2"));
    rigaOrdine(id, 4, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 1, 22, QStringLiteral("L1"));
    articolo(QStringLiteral("ART5"), QString());
    rigaOrdine(id, 5, QStringLiteral("ART5"), QStringLiteral("Cinque"), 0.03, 1);
    sql(QStringLiteral("UPDATE RIGHEORDC SET UBICAZIONE = 'R' || NRIGA WHERE CODICEDOCUMENTO = %1").arg(id));
    const QString art2 = val(QStringLiteral("SELECT ID FROM ANAMAG WHERE CODICE = 'ART2'"));
    // A row left from an earlier print. ART2 is not queued by this document, so its absence below
    // proves that the old queue was cleared.
    sql(QStringLiteral("INSERT INTO CODASTETIC (UTENTE, ID, QUANTITA) VALUES ('%1', %2, 9)").arg((*slot())->NumUtente).arg(art2));
    auto f = apri(DocEtic::OrdC, id);
    ASSERT_TRUE(f->ConDiciture);
    EXPECT_FALSE(f->LabelRipetizioni->isHidden());
    // The wordings' headings are read whole.
    const QAbstractItemModel* m = f->GridAntep->model();
    const QHeaderView* h = f->GridAntep->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titolo = m->headerData(c, Qt::Horizontal).toString();
        if (!f->GridAntep->isColumnHidden(c))
            EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(titolo)) << titolo.toStdString();
    }
    QString vista;
    // The queue is read while the label window is open, which is the moment when the hand-over has
    // to be complete.
    plat::ModalDriver driver([&](plat::Form& m) {
        vista = coda();
        m.close();
    });
    f->TabAntep.moveTo(2);
    // No selection command is needed first: for an order the counts start from the rows'
    // quantities.
    f->ButtonStampa->click();
    EXPECT_EQ(driver.driven(), 1);
    EXPECT_EQ(vista, QStringLiteral("ART1:6:R1:L1 ART5:0:R5:"));
    // The print goes through all the rows and must bring the user back to the one they were on.
    EXPECT_EQ(f->TabAntep.recNo(), 2);

    messaggi.clear();
    // With every count at 0 there is nothing to print: the message appears, no second window opens
    // and the queue ends up empty.
    f->ButtonDeselezTutto->click();
    f->ButtonStampa->click();
    EXPECT_EQ(driver.driven(), 1);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Attenzione: per procedere con la stampa etichette è necessario specificare "
                                            "delle quantità da stampare")});
    EXPECT_EQ(coda(), QString());
}

// The delivery date is queued as the window read it, whatever the
// separators of a two-digit year; a date the window refuses queues nothing.
TEST_F(StEticDoc, TheDeliveryDateIsQueuedAsTheWindowReadIt)
{
    const qint64 id = ordine();
    impostazione(QStringLiteral("DicitureSpecialiTestoOrdC"), QStringLiteral("1"));
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 1, 22, QStringLiteral("L1"));
    auto f = apri(DocEtic::OrdC, id);
    ASSERT_TRUE(f->ConDiciture);
    plat::ModalDriver driver([](plat::Form& m) { m.close(); });
    // A queued row without a date reads "-", while an empty queue reads as an empty text, so the
    // two cases cannot be confused.
    const auto consegne = [&] {
        return val(QStringLiteral("SELECT LIST(COALESCE(CAST(DATACONSEGNA AS VARCHAR(10)), '-'), ' ') FROM CODASTETIC "
                                  "WHERE UTENTE = '%1'")
                       .arg((*slot())->NumUtente));
    };
    // The day comes first and a two-digit year belongs to this century, so 5/3/25 is 5 March 2025
    // with any of the three separators. 29/02/25 is refused because 2025 is not a leap year. An
    // empty field is allowed and queues no date.
    const struct {
        const char* testo;
        QString accodata;   // empty: refused, nothing queued
    } casi[] = {
        // Refused first, on the empty queue; each print then replaces it.
        {"32/01/25", QString()},
        {"29/02/25", QString()},
        {"5/3/25", QStringLiteral("2025-03-05")},
        {"", QStringLiteral("-")},
        {"5-3-25", QStringLiteral("2025-03-05")},
        {"5.3.25", QStringLiteral("2025-03-05")},
        {"05/03/2025", QStringLiteral("2025-03-05")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        f->EditDataConsegna->setText(QString::fromLatin1(c.testo));
        messaggi.clear();
        f->ButtonStampa->click();
        if (c.accodata.isEmpty()) {
            EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: inserire una data consegna valida")});
            // This holds only while no earlier case has printed, so refused dates must stay ahead
            // of the accepted ones in the table.
            EXPECT_EQ(consegne(), QString());
        } else {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(consegne(), c.accodata);
        }
    }
    // Of the seven cases two are refused, and each of the other five opens the label window once.
    EXPECT_EQ(driver.driven(), 5);
}

TEST_F(StEticDoc, ARowTheQueueRefusesIsNamedInOneMessageAndTheOthersAreQueued)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 1);
    riga(false, id, 2, QStringLiteral("ART2"), QStringLiteral("Due"), 3, 1);
    sql(QStringLiteral("CREATE EXCEPTION E_CODA_PROVA 'articolo rifiutato dalla coda'"));
    // The trigger makes the database itself refuse ART2, so the failure happens during the insert
    // and after the window's own checks have passed.
    sql(QStringLiteral("CREATE TRIGGER T_CODA_PROVA FOR CODASTETIC BEFORE INSERT AS BEGIN "
                       "IF (NEW.CODICE = 'ART2') THEN EXCEPTION E_CODA_PROVA; END"));
    auto f = apri(DocEtic::DDT, id);
    // These rows have no order and would start from 0, leaving nothing to queue.
    f->ButtonSelezTutto->click();
    QString vista;
    plat::ModalDriver driver([&](plat::Form& m) {
        vista = coda();
        m.close();
    });
    messaggi.clear();
    f->ButtonStampa->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa\r\n"
                                                              "ART2: ")))
        << messaggi.texts()[0].toStdString();
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("articolo rifiutato dalla coda")));
    // The refused row does not stop the print: the label window still opens, with the articles
    // that were accepted.
    EXPECT_EQ(driver.driven(), 1);
    EXPECT_EQ(vista, QStringLiteral("ART1:2::"));
}

TEST_F(StEticDoc, EachEditorsEntryOpensItsKind)
{
    // The three entries are looked up by name, so they have to be registered before ApriFinestra
    // is called.
    RegistraStEticDoc();
    const qint64 nota1 = nota(true), ordc = ordine();
    struct Caso {
        QString nome;
        qint64 id;
        bool carico;
        const char* titolo;
    };
    // The transport note needs the "Carico" value to be titled as incoming. The supplier order is
    // opened with ID 0, which no document has to match for the window to come up with its title.
    const Caso casi[] = {
        {Finestre::EtichetteDocumento, nota1, true, "Stampa etichette DDT carico - Utente: "},
        {FinestreOrdC::StEticDocOrdC(), ordc, false, "Stampa etichette ordine cliente - Utente: "},
        {FinestreOrdF::StEticDocOrdF(), 0, false, "Stampa etichette ordine fornitore - Utente: "},
    };
    rinfresca();
    QStringList titoli;
    plat::ModalDriver driver([&](plat::Form& m) {
        titoli << m.windowTitle();
        m.close();
    });
    for (const Caso& c : casi) {
        // The request holds the addresses of these two locals, so they must outlive the call. They
        // do, because the driver closes the window before ApriFinestra returns.
        TTabXForm* ctx = *slot();
        TDataModuleBase* m = modulo();
        TRichiestaApertura r;
        r.SlotContesto = &ctx;
        r.SlotModulo = &m;
        r.Codice = QString::number(c.id);
        r.Valori[QStringLiteral("Carico")] = c.carico;
        EXPECT_TRUE(ApriFinestra(c.nome, r));
        // back() on an empty list is not allowed, so a window that never opened has to end the
        // test here.
        ASSERT_FALSE(titoli.isEmpty());
        EXPECT_TRUE(titoli.back().startsWith(QString::fromUtf8(c.titolo))) << titoli.back().toStdString();
    }
    // Empty entries replace the registered ones, so later tests do not find these windows.
    for (const Caso& c : casi) RegistraApertura(c.nome, {});
}

} // namespace
