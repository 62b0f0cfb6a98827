// The rows page of the receipt window on a temporary archive, with the
// processing library's stand-in: opening read-only or editable, the row
// bar, the moves between receipts, the validity and negative-stock checks
// of the closing, the unload (asked and automatic), the provisional
// movements, production, and a save that fails or loses the lock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/AutNeg.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/rows/ControlliRigheCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// What the stand-in's unload does, as the library would on its own
// connection: the receipt marked unloaded.
std::function<void(const char*, int)> durante;
// The library takes a plain function pointer, which cannot carry a lambda's captures. This
// function passes the call on to whatever durante holds, and does nothing when it is empty.
void duranteElaborazione(const char* funzione, int id)
{
    if (durante) durante(funzione, id);
}

// The tests drive the window through its buttons and check three places: the rows in memory (t),
// the archive (val, righe) and the calls recorded by the processing library (chiamate). Receipts
// 0014 and 0020 of line CO1 are at hand as id14 and id20; the tests write the rows they need.
class TestoCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        id14 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
        id20 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"));
    }
    void TearDown() override
    {
        // The windows go first, while the library and the archive they work with are still there.
        // The archive goes last.
        finestre.clear();
        // The function stored here captures the fixture, so it must not outlive the test.
        durante = nullptr;
        if (libreria.isLoaded()) libreria.unload();
        // The production test registers a handler that captures its own local variables by
        // reference. They are gone by now, so an empty handler replaces it before another test can
        // open that window.
        RegistraApertura(FinestreDocumenti::Produz(), {});
        ArchivioCorrisp::TearDown();
    }
    // The stand-in as the program folder's library, held loaded by the test.
    void elaborazione()
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        // QFile::copy does not overwrite an existing file, so a library left in the folder would
        // make the copy fail.
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        // The library is asked for by its .dll name although the file copied is a .so. Keeping it
        // loaded in the fixture keeps the recorded calls readable after the window has finished
        // with it.
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        // The callback is registered after the reset, the same order as in azzeraChiamate, so that
        // it is in place whatever the reset clears.
        libreria.function<void (*)(void (*)(const char*, int))>("VelmoElabProvaDurante")(duranteElaborazione);
        // Only the unload changes the archive. Other functions, such as PreMovElabDoc, are
        // recorded by the library and leave the receipt as it is.
        durante = [this](const char* f, int id) {
            if (QByteArray(f) == "AnteScaricaArticoliCorrisp")
                sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = 1, DATAPARTENZAMERCE = CURRENT_DATE WHERE ID = %1").arg(id));
        };
    }
    // Gives one text per recorded call, the function name followed by its arguments with '|'
    // between them. Empty parts are skipped, so a library that was not called gives an empty list,
    // as does a library that is not loaded.
    QStringList chiamate()
    {
        if (!libreria.isLoaded()) return {};
        const QString s = QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")());
        return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Needs the library loaded: unlike chiamate, it does not check. It lets a test look at the
    // calls of its next step alone.
    void azzeraChiamate()
    {
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        libreria.function<void (*)(void (*)(const char*, int))>("VelmoElabProvaDurante")(duranteElaborazione);
    }
    QString u() const { return QString::number(utente); }

    // An article with `presente` pieces in warehouse 1, opening 0 (none: no stock row).
    void articoloStock(const QString& codice, double presente = -1, const QString& collegato = QString())
    {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, CODICEARTCOLL) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'Descr %1', 'PZ', 22, 10, %2)")
                .arg(codice, collegato.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + collegato + QLatin1Char('\'')));
        // The default of -1 writes no stock row, which is not the same as 0: that writes a row
        // with nothing in stock.
        if (presente >= 0)
            sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                               "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', NULL, %2)")
                    .arg(codice)
                    .arg(presente));
    }
    // A stored row; an empty code, quantity or price below 0 is NULL.
    void riga(qint64 id, int nriga, const QString& codice, double quantita, double prezzo, const QString& codIva = "22",
              const QString& estensione = QString())
    {
        // Only a negative value becomes NULL; 0 is stored as 0. The checks tell the two apart: a
        // price of 0 without quantity is still a price that was entered.
        auto n = [](double v) { return v < 0 ? QStringLiteral("NULL") : QString::number(v); };
        auto t = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        // The amount is quantity times price, so 2 and 10 store 20, and it is NULL when either of
        // the two is. A price of 0 gives an amount of 0, not NULL.
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, %3, %4, 'Riga %2', %5, %6, %7, %8)")
                .arg(id)
                .arg(nriga)
                .arg(t(codice), t(estensione), n(quantita), n(prezzo))
                .arg(quantita < 0 || prezzo < 0 ? QStringLiteral("NULL") : QString::number(quantita * prezzo))
                .arg(codIva.isEmpty() ? QStringLiteral("NULL") : codIva));
    }
    int righe(qint64 id) { return val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(id)).toInt(); }

    // The window of the user, on warehouse 1 opening 0, stood on the receipt.
    TCorrispForm& su(qint64 id, int chi = 0)
    {
        TCorrispForm& f = finestra(chi);
        // The same warehouse and opening as the stock rows written by articoloStock, so that the
        // window and the test's stock speak of the same place.
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    // The rows of the receipt opened from the list.
    TCorrispForm& testo(qint64 id, int chi = 0)
    {
        // A click on the button does not promise that the rows open: a refusal or a message can
        // leave the window on the list. Tests that need the rows check suRighe first.
        TCorrispForm& f = su(id, chi);
        f.FrameCorrispEdit1_1->ButtonTesto->click();
        return f;
    }
    static plat::MemTable& t(TCorrispForm& f) { return f.FrameCorrispTestoEdit1->Righe(); }
    // The new row the opened rows hold ready, typed with these values and posted.
    static plat::MemTable& rigaScritta(TCorrispForm& f,
                                       const std::vector<std::pair<const char*, QVariant>>& valori = {
                                           {"DESCRIZIONE", QStringLiteral("Riga libera")}})
    {
        plat::MemTable& r = t(f);
        // Holds only on a receipt opened editable and without rows. On one with rows the window is
        // not inserting, and the values would not go into a new row.
        EXPECT_EQ(r.state(), plat::Dataset::Insert);
        for (const auto& [colonna, valore] : valori) r.fieldByName(QString::fromLatin1(colonna)).setValue(valore);
        // The post puts the row in the memory table. The archive gets it when the rows are saved,
        // by the bar's save or by closing them.
        r.post();
        return r;
    }
    static bool suRighe(TCorrispForm& f) { return f.NoteBook->currentIndex() == TEditorDocumento::PaginaTesto; }
    // The text shown for read-only rows. It is empty when the rows are editable.
    static QString motivo(TCorrispForm& f) { return f.FrameCorrispTestoEdit1->LabelSolaLettura->text(); }
    std::string testi() const { return messaggi.texts().join(" | ").toStdString(); }

    plat::SiblingLibrary libreria;
    qint64 id14 = 0, id20 = 0;
};

// ---------------------------------------------------------------- opening

TEST_F(TestoCorrispTest, OpeningTheRowsEditableOrReadOnlyAndWhy)
{
    // Receipt id14 has one row and id20 none, which is why the cases expect 1 or 0 rows, and why
    // only id20 can show the new row ready for typing.
    riga(id14, 1, QStringLiteral("ART1"), 2, 10);
    struct Caso {
        const char* nome;
        qint64 id;
        bool scaricato;
        bool tenuto;   // held by a second user
        bool solaLettura;
        QString motivo;
        int righe;
    } casi[] = {
        {"held elsewhere", id14, false, true, true, QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"), 1},
        // The unload's reason wins over the lock's.
        {"held and unloaded", id14, true, true, true, QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO"), 1},
        {"unloaded, lock taken", id20, true, false, true, QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO"), 0},
        // Editable without rows: one new row ready.
        {"editable, empty", id20, false, false, false, QString(), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Written before anybody holds the receipt.
        sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = %1 WHERE ID = %2").arg(c.scaricato ? 1 : 0).arg(c.id));
        // The second user opens the rows first and so holds the receipt before the window under
        // test asks for it.
        TCorrispForm* altro = c.tenuto ? &testo(c.id, secondoUtente) : nullptr;
        if (altro) ASSERT_TRUE(suRighe(*altro)) << testi();
        messaggi.clear();
        TCorrispForm& f = testo(c.id);
        ASSERT_TRUE(suRighe(f)) << testi();
        EXPECT_EQ(f.TestoSolaLettura(), c.solaLettura);
        EXPECT_EQ(motivo(f), c.motivo);
        EXPECT_EQ(f.FrameCorrispTestoButton1->ButtonNuovo->isEnabled(), !c.solaLettura);
        EXPECT_EQ(t(f).recordCount(), c.righe);
        // A new row is held ready only when the rows can be changed and there are none. On a
        // read-only receipt without rows, as in the third case, the table stays out of insert.
        EXPECT_EQ(t(f).state() == plat::Dataset::Insert, !c.solaLettura && c.righe == 0);
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        f.ChiudiRighe();
        if (altro) altro->ChiudiRighe();
        // The windows are dropped so that the next case can update a receipt that nobody holds.
        finestre.clear();
    }
    sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = 0"));

    // Deleted meanwhile, and an empty list.
    TCorrispForm& f = su(id20);
    // The receipt is deleted after the list was loaded, so the window still stands on it. The
    // click has to find out that it is gone and stay on the list.
    sql(QStringLiteral("DELETE FROM CORRISP WHERE ID = %1").arg(id20));
    messaggi.clear();
    f.FrameCorrispEdit1_1->ButtonTesto->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Il documento che si voleva consultare è stato cancellato da un altro utente")});
    EXPECT_FALSE(suRighe(f));
    sql(QStringLiteral("DELETE FROM RCORRISP"));
    sql(QStringLiteral("DELETE FROM CORRISP"));
    // Reloading makes the list itself empty, a different refusal from the one above: there is no
    // receipt to open, and the user is told to press New.
    f.AggiornaLista();
    messaggi.clear();
    f.FrameCorrispEdit1_1->ButtonTesto->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Premere Nuovo per inserire un nuovo record")});
    EXPECT_FALSE(suRighe(f));
}

TEST_F(TestoCorrispTest, ACancelReadsTheStoredRowsWithoutStartingTheMainTransaction)
{
    // The amounts are 10, 20 and 30, so the total label must show 60 again after the cancel.
    for (int n = 1; n <= 3; ++n) riga(id14, n, QStringLiteral("ART1"), 1, n * 10);
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f)) << testi();
    plat::Transaction& principale = f.Contesto()->IBTransaction1;
    t(f).first();
    t(f).edit();
    t(f).fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Digitata"));
    t(f).post();
    ASSERT_TRUE(f.TestoModificato);
    // The main transaction has ended while the window waited.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Without this the check after the cancel would prove nothing, since the transaction could
    // still be running from the opening of the rows.
    ASSERT_FALSE(principale.inTransaction());
    messaggi.clear();
    // The answer is prepared before the click, because the question is asked and answered inside
    // it.
    messaggi.answer(plat::mrYes);
    f.FrameCorrispTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Annullare le modifiche apportate?")});
    EXPECT_FALSE(principale.inTransaction()) << "the rows' reload started the main transaction";
    QStringList descrizioni;
    // "Riga 1" in first place shows that the typed "Digitata" was replaced by the stored text.
    for (t(f).first(); !t(f).eof(); t(f).next()) descrizioni << t(f).fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    EXPECT_EQ(descrizioni, (QStringList{"Riga 1", "Riga 2", "Riga 3"}));
    EXPECT_EQ(f.FrameCorrispTestoEdit1->LabelTotImp->text(), QStringLiteral("60"));
    EXPECT_EQ(f.FrameCorrispTestoEdit1->StaticRagSoc->text(), QStringLiteral("Rossi Spa"));
    EXPECT_FALSE(f.TestoModificato);
}

TEST_F(TestoCorrispTest, AReceiptWithACustomerShowsThePictureFirst)
{
    impostazione(QStringLiteral("FTE_CodCliVuotoCORR"), QStringLiteral("1"));
    QStringList immagini;
    // The driver is handed the dialogs the window opens. It notes the file name of a picture,
    // without its folder, and closes the dialog; otherwise the click would wait on it.
    plat::ModalDriver d([&](plat::Form& w) {
        if (auto* s = dynamic_cast<TSegnalazImmagineForm*>(&w)) immagini << s->FileImmagine.section(QLatin1Char('/'), -1);
        w.close();
    });
    // The list's "&3.Testo": the picture only.
    TCorrispForm& f = testo(id14);
    EXPECT_EQ(immagini, QStringList{QStringLiteral("Segnalazione3.jpg")});
    EXPECT_FALSE(suRighe(f));
    // The header's: the header stored, the picture, then the rows.
    f.FrameCorrispEdit1_1->ButtonEdit->click();
    // State 2 is the header open for change; after a save it is 0 again, as the test of the
    // provisional movements shows.
    ASSERT_EQ(f.StatoTestata(), 2);
    f.FrameCorrispEdit2_1->ButtonTesto->click();
    // The list of pictures is not cleared, so 2 means one from the receipts list and one from the
    // header.
    EXPECT_EQ(immagini.size(), 2);
    EXPECT_TRUE(suRighe(f)) << testi();
    f.ChiudiRighe();
    // A receipt without customer opens at once.
    sql(QStringLiteral("UPDATE CORRISP SET CODICECLIENTE = NULL WHERE ID = %1").arg(id20));
    TCorrispForm& g = testo(id20);
    // Still 2: no picture was shown for the receipt without a customer, although the setting is
    // on.
    EXPECT_EQ(immagini.size(), 2);
    EXPECT_TRUE(suRighe(g));
}

// ---------------------------------------------------------------- the row bar

TEST_F(TestoCorrispTest, SaveCancelDeleteAndClearFromTheBar)
{
    // Prices from 10 to 60 at quantity 1 add up to 210, and each price tells which stored row it
    // came from once the numbers change.
    for (int n = 1; n <= 6; ++n) riga(id14, n, QStringLiteral("ART1"), 1, n * 10);
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    TFrameCorrispTestoButton& b = *f.FrameCorrispTestoButton1;
    TFrameCorrispTestoEdit& e = *f.FrameCorrispTestoEdit1;
    // With nothing changed both buttons just say so. No answer is prepared, as neither asks a
    // question here.
    b.ButtonMemorizza->click();
    b.ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Nessuna modifica da salvare"),
                                             QStringLiteral("Nessuna modifica da annullare")}));
    EXPECT_EQ(e.LabelTotImp->text(), QStringLiteral("210"));

    // Row 3 of 6 deleted: rows 1 to 5, its amount off the running total.
    t(f).first();
    t(f).next();
    t(f).next();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    b.ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Confermare eliminazione?")});
    // Row 3 was worth 30, and 210 less 30 is 180.
    EXPECT_EQ(e.LabelTotImp->text(), QStringLiteral("180"));
    QStringList numeri, prezzi;
    for (t(f).first(); !t(f).eof(); t(f).next()) {
        numeri << t(f).fieldByName(QStringLiteral("NRIGA")).asString();
        prezzi << t(f).fieldByName(QStringLiteral("PREZZOUNITARIO")).asString();
    }
    // The numbers close up over the gap while the prices keep their order: 40, 50 and 60, once
    // rows 4 to 6, are now rows 3 to 5. Nothing is stored yet, which is why the cancel below
    // brings back six rows.
    EXPECT_EQ(numeri, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(prezzi, (QStringList{"10", "20", "40", "50", "60"}));

    // Cancelled after the question: the stored six rows again.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    b.ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Annullare le modifiche apportate?")});
    EXPECT_EQ(t(f).recordCount(), 6);
    EXPECT_FALSE(f.TestoModificato);

    // The grid alone neither adds nor deletes a row.
    TModelloRighe* m = e.ModelloGriglia();
    // The model refuses both calls, so a view working through it cannot bypass the renumbering and
    // the running total kept by the row commands.
    EXPECT_FALSE(m->insertRows(0, 1));
    EXPECT_FALSE(m->removeRows(0, 1));
    // Nor the table itself outside the row commands: the silent abort.
    EXPECT_THROW(t(f).append(), plat::Abort);
    // The table is put on a row first, so that the refusal comes from the guard and not from
    // having nothing to delete.
    t(f).first();
    EXPECT_THROW(t(f).remove(), plat::Abort);
    EXPECT_EQ(t(f).recordCount(), 6);

    // Cleared and closed: the receipt stored without rows.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    b.ButtonAzzera->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare tutte le righe?")});
    EXPECT_EQ(e.LabelTotImp->text(), QStringLiteral("0"));
    // Clearing empties the rows in memory; it is the close that carries the deletion to the
    // archive, where the count is then 0.
    b.ButtonChiudi->click();
    EXPECT_FALSE(suRighe(f)) << testi();
    EXPECT_EQ(righe(id14), 0);
    // With no rows the bar's delete and clear say so.
    f.FrameCorrispEdit1_1->ButtonTesto->click();
    // Reopening a receipt without rows holds a new one ready for typing. It is cancelled so that
    // the table is really empty when the commands are tried.
    if (t(f).isEditing()) t(f).cancel();
    messaggi.clear();
    b.ButtonAzzera->click();
    f.LiberaCodiceArticoloClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Nessuna riga presente"), QStringLiteral("Nessuna riga presente")}));
}

TEST_F(TestoCorrispTest, FreeTextAndFreeCodeOnReadOnlyRowsAreRefused)
{
    riga(id14, 1, QStringLiteral("ART1"), 1, 10);
    sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = 1 WHERE ID = %1").arg(id14));
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(f.TestoSolaLettura());
    // Both commands are refused with the same text, one message for each, because the receipt is
    // marked as unloaded and its rows are read-only.
    f.LiberaCodiceArticolo->trigger();
    f.TestoLibero->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Testo in sola lettura"), QStringLiteral("Testo in sola lettura")}));
    EXPECT_TRUE(f.FrameCorrispTestoEdit1->EditCodiceArticolo->isReadOnly());
}

// ---------------------------------------------------------------- moves between receipts

TEST_F(TestoCorrispTest, TheMovesOpenTheNextReceiptOrSayTheEdge)
{
    TCorrispForm& f = su(id14);
    // The IDs are read by walking the list, so the test does not depend on how the list is sorted.
    // The list is then put back on the first receipt before the rows are opened.
    f.QueryLista.first();
    const QString primo = f.IdListaCorrente();
    f.QueryLista.next();
    const QString secondo = f.IdListaCorrente();
    f.QueryLista.first();
    f.FrameCorrispEdit1_1->ButtonTesto->click();
    ASSERT_TRUE(suRighe(f));
    // ">" elsewhere: the next receipt's rows, no message.
    f.FrameCorrispTestoEdit1->ButtonSuccessivo->click();
    EXPECT_TRUE(suRighe(f));
    EXPECT_EQ(f.IDCorrisp, secondo);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    // ">" on the last: its rows again and the message.
    f.FrameCorrispTestoEdit1->ButtonSuccessivo->click();
    EXPECT_TRUE(suRighe(f));
    EXPECT_EQ(f.IDCorrisp, secondo);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Questo è l'ultimo record")});
    // "|<" twice: the first, then the message.
    messaggi.clear();
    f.FrameCorrispTestoEdit1->ButtonPrimo->click();
    EXPECT_EQ(f.IDCorrisp, primo);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    // The window already stands on the first receipt, so this move keeps its rows open and says
    // so.
    f.FrameCorrispTestoEdit1->ButtonPrimo->click();
    EXPECT_TRUE(suRighe(f));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Questo è già il primo record")});
}

// ---------------------------------------------------------------- checks of the closing

TEST_F(TestoCorrispTest, TheValidityChecksOverTheStoredRows)
{
    // PADRE names FIGLIO as its linked article, and neither has a stock row. The extension M is
    // added below, so a row matches the parent only with code PADRE and extension M.
    articoloStock(QStringLiteral("PADRE"), -1, QStringLiteral("FIGLIO"));
    articoloStock(QStringLiteral("FIGLIO"));
    sql(QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = 'M' WHERE CODICE = 'PADRE'"));
    TCorrispForm& f = su(id14);
    TDataModuleLert& dm = *f.ModuloDocumenti();
    plat::Database& db = f.Contesto()->IBDatabase1;
    const QString id = QString::number(id14);
    // Each case switches on some of the numbered checks, writes its own rows and gives the lines
    // expected in the report.
    struct Caso {
        const char* nome;
        QStringList accesi;
        std::function<void()> righe;
        QString rapporto;   // empty: passes
    } casi[] = {
        {"all off", {}, [&] { riga(id14, 1, QStringLiteral("NESSUNO"), -1, 0, ""); }, QString()},
        {"descriptive row", {"1", "2", "3", "4", "5", "6", "7", "8"}, [&] { riga(id14, 1, QString(), -1, -1, ""); }, QString()},
        {"price 0 without quantity fails 3, not 4", {"3", "4"}, [&] { riga(id14, 1, QString(), -1, 0, ""); },
         QStringLiteral("- Inseriti dei prezzi senza quantità\r\n")},
        {"linked article missing", {"8"}, [&] { riga(id14, 1, QStringLiteral("PADRE"), 1, 10, "22", QStringLiteral("M")); },
         QStringLiteral("- Mancano gli articoli collegati a: PADRE M\r\n")},
        // Each row of the linked article compared: one at the parent's
        // quantity, one at another.
        {"linked article at another quantity", {"8"},
         [&] {
             // The parent has quantity 1 and its linked article has rows with 1 and 2. The first
             // agrees and the second does not, and one that differs is enough for the report.
             riga(id14, 1, QStringLiteral("PADRE"), 1, 10, "22", QStringLiteral("M"));
             riga(id14, 2, QStringLiteral("FIGLIO"), 1, 0);
             riga(id14, 3, QStringLiteral("FIGLIO"), 2, 0);
         },
         QStringLiteral("- Differenza di quantità negli articoli collegati a: PADRE M\r\n")},
        {"two switches, two lines in order", {"5", "1"}, [&] { riga(id14, 1, QStringLiteral("NESSUNO"), 1, 10, ""); },
         QStringLiteral("- Inseriti degli articoli inesistenti\r\n- Inseriti dei prezzi senza codici IVA\r\n")},
        // The linked article registered once more with an empty extension
        // (alike to none): each of its rows still counts once. Last: the
        // register keeps it.
        {"linked article registered twice", {"8"},
         [&] {
             // A plain join on the code would now meet each FIGLIO row twice. The expected report
             // is the same as with one registration.
             sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), 'FIGLIO', '', 'Descr FIGLIO', 'PZ', 22)"));
             riga(id14, 1, QStringLiteral("PADRE"), 1, 10, "22", QStringLiteral("M"));
             riga(id14, 2, QStringLiteral("FIGLIO"), 1, 0);
             riga(id14, 3, QStringLiteral("FIGLIO"), 2, 0);
         },
         QStringLiteral("- Differenza di quantità negli articoli collegati a: PADRE M\r\n")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share receipt id14, so the rows and the switches of the previous case are
        // removed first. Articles are not, which is why the case that registers FIGLIO again
        // stands last.
        sql(QStringLiteral("DELETE FROM RCORRISP"));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME STARTING WITH 'ControlloTestoDoc'"));
        for (const QString& n : c.accesi) impostazione(QStringLiteral("ControlloTestoDoc") + n, QStringLiteral("1"));
        c.righe();
        // The list is reloaded after the rows and settings have been written and before the checks
        // read them.
        f.AggiornaLista();
        messaggi.clear();
        // With false the function gives its verdict and shows nothing, so no answer is needed.
        EXPECT_EQ(ControlliTestoDocCorrisp(db, dm, id, false), c.rapporto.isEmpty());
        EXPECT_TRUE(messaggi.texts().isEmpty());
        if (c.rapporto.isEmpty()) continue;
        messaggi.answer(plat::mrYes);
        // With true the same failure becomes a question, and a yes turns the result into true. The
        // text is the fixed heading, the report lines in the order of the checks, an empty line
        // and the question.
        EXPECT_TRUE(ControlliTestoDocCorrisp(db, dm, id, true));
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione. Il testo non supera i controlli di validità:\r\n") +
                                                c.rapporto + QStringLiteral("\r\nProcedere lo stesso?")});
    }
}

TEST_F(TestoCorrispTest, AmountsWithoutVatAndArticleRowsWithoutValues)
{
    TCorrispForm& f = su(id14);
    TDataModuleLert& dm = *f.ModuloDocumenti();
    plat::Database& db = f.Contesto()->IBDatabase1;
    const QString id = QString::number(id14);
    riga(id14, 1, QStringLiteral("ART1"), 1, 10);
    // Quantity and price are 0, not NULL, so the amount is 0 too. With no article and no amount,
    // the row needs neither a VAT code nor values.
    riga(id14, 2, QString(), 0, 0, "");
    EXPECT_TRUE(ControlloCodIvaCorrisp(db, id));
    EXPECT_TRUE(ControlloQtaPrezzoImportoCorrisp(db, dm, id));
    riga(id14, 3, QStringLiteral("ART2"), 2, 0, "");
    // The row without price has an amount of 0: no VAT code needed; only
    // the price switch fails it.
    EXPECT_TRUE(ControlloCodIvaCorrisp(db, id));
    EXPECT_TRUE(ControlloQtaPrezzoImportoCorrisp(db, dm, id));
    impostazione(QStringLiteral("ControlloPrezzo"), QStringLiteral("1"));
    f.AggiornaLista();
    // The rows are the same as in the check above, which passed. ART2 with price 0 fails now
    // because the setting was turned on and the list reloaded.
    EXPECT_FALSE(ControlloQtaPrezzoImportoCorrisp(db, dm, id));
    // Quantity 1 at price 5 gives an amount of 5, and an amount other than 0 needs a VAT code.
    riga(id14, 4, QString(), 1, 5, "");
    EXPECT_FALSE(ControlloCodIvaCorrisp(db, id));
}

TEST_F(TestoCorrispTest, FailingChecksAskAndNoKeepsTheStoredRowsOnScreen)
{
    // Three checks are on and two are expected to fail: 1 for the unknown article and 2 for the
    // missing quantity. Check 5, on prices without a VAT code, is on to show that it passes.
    impostazione(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
    impostazione(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    impostazione(QStringLiteral("ControlloTestoDoc5"), QStringLiteral("1"));
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    // The row has a price and no quantity, and NESSUNO is not in the article register.
    rigaScritta(f, {{"CODICEARTICOLO", QStringLiteral("NESSUNO")}, {"PREZZOUNITARIO", 10}});
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(f.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione. Il testo non supera i controlli di validità:\r\n"
                                                           "- Inseriti degli articoli inesistenti\r\n"
                                                           "- Inseriti degli articoli senza quantità\r\n\r\n"
                                                           "Procedere lo stesso?")})
        << testi();
    EXPECT_TRUE(suRighe(f));
    // The rows are saved before the checks run, so answering no refuses the closing and not the
    // save: the row is already in the archive.
    EXPECT_EQ(righe(id14), 1);
    // The walk before the save gave the priced row its VAT code: check 5 passed.
    EXPECT_FALSE(val(QStringLiteral("SELECT CODIVA FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(id14)).isEmpty());
    // Kept under the lock: another user sees them held.
    TCorrispForm& g = testo(id14, secondoUtente);
    EXPECT_EQ(motivo(g), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    g.ChiudiRighe();
    // "T&rasporto" closes the rows first: refused again, no transport data;
    // accepted, the transport data of the receipt.
    int trasporti = 0;
    // Counts the transport data dialogs and closes each dialog it is handed, so the click returns.
    plat::ModalDriver d([&](plat::Form& w) {
        if (dynamic_cast<TDatiTrasForm*>(&w)) ++trasporti;
        w.close();
    });
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.FrameCorrispTestoButton1->ButtonTrasporto->click();
    EXPECT_TRUE(suRighe(f));
    EXPECT_EQ(trasporti, 0);
    messaggi.clear();
    // The checks run again at each attempt to leave the rows, so the question comes back and needs
    // its own answer.
    messaggi.answer(plat::mrYes);
    f.FrameCorrispTestoButton1->ButtonTrasporto->click();
    EXPECT_FALSE(suRighe(f));
    EXPECT_EQ(trasporti, 1);
}

TEST_F(TestoCorrispTest, NegativeStockIsAuthorisedOncePerArticle)
{
    // The stock is 4 and the rows take 2 and 3, so neither row alone goes below zero but together
    // they leave -1. The check must add up the article's rows, and must ask once for the article
    // and not once per row.
    articoloStock(QStringLiteral("NEG"), 4);
    riga(id14, 1, QStringLiteral("NEG"), 2, 10);
    riga(id14, 2, QStringLiteral("NEG"), 3, 10);
    sql(QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'CO1'"));
    // The text has two spaces after NEG, and the comparison is exact.
    const QString domanda =
        QStringLiteral("Attenzione: l'articolo NEG  non è autorizzato per quantità negative.\r\nContinuare lo stesso?");
    QStringList dialoghi;
    // Cancelling the dialog leaves the article without authorisation, which leads to the question
    // whether to continue all the same.
    plat::ModalDriver d([&](plat::Form& w) {
        if (auto* a = dynamic_cast<TInsAutNegForm*>(&w)) {
            dialoghi << a->EditCodiceArt->text();
            a->ButtonAnnulla->click();
        }
    });
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    messaggi.answer(plat::mrNo);
    // One dialog and one question for two rows. Answering no keeps the rows on screen.
    EXPECT_FALSE(f.ChiudiRighe());
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("NEG")});
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_TRUE(suRighe(f));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_FALSE(suRighe(f));

    // No check on a line that does not warn, nor on an unloaded receipt.
    for (const QString& caso : {QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 0 WHERE NOME = 'CO1'"),
                                QStringLiteral("UPDATE CORRISP SET SCARICATO = 1 WHERE ID = %1").arg(id14)}) {
        SCOPED_TRACE(caso.toStdString());
        // Both conditions are first put back to where the check would warn, then the case turns
        // off one of them. The case must therefore come last, and each pass tests a single reason
        // for not checking.
        sql(QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1"));
        sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = 0"));
        sql(caso);
        dialoghi.clear();
        messaggi.clear();
        TCorrispForm& g = testo(id14);
        EXPECT_TRUE(g.ChiudiRighe());
        EXPECT_TRUE(dialoghi.isEmpty());
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    }
}

// ---------------------------------------------------------------- stock through the library

TEST_F(TestoCorrispTest, TheUnloadAskedOrOnLeavingTheRows)
{
    elaborazione();
    impostazione(QStringLiteral("CriteriDataPartenza"), QStringLiteral("1"));
    // The question comes when the departure date is empty. Receipt id14 has none here, while id20
    // is given one further down so that its unload asks nothing.
    const QString domanda = QStringLiteral(
        "Attenzione: data partenza merce non valorizzata.\rSe si procede, verrà automaticamente valorizzata con la data "
        "di oggi (ed i movimenti di magazzino riporteranno tale data)\r\rProcedere?");
    TCorrispForm& f = su(id14);
    // A read-only window moves no stock: refused when asked, skipped when automatic.
    f.Stato.SolaLettura = true;
    // The handler is called directly, so the refusal tested is its own and not that of a disabled
    // button. The automatic unload that follows adds no second message.
    f.FrameCorrispEdit1_1ButtonScaricaMagazzinoClick();
    f.ScaricaMag(0);
    EXPECT_EQ(messaggi.texts(), QStringList{kUtenteNonAbilitato});
    EXPECT_TRUE(chiamate().isEmpty());
    f.Stato.SolaLettura = false;
    messaggi.clear();
    // Answering no stops before the library is called, so the receipt stays as it was.
    messaggi.answer(plat::mrNo);
    f.FrameCorrispEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_TRUE(chiamate().isEmpty());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameCorrispEdit1_1->ButtonScaricaMagazzino->click();
    // The last field tells an unload asked by the user, 1, from the automatic one on leaving the
    // rows, 0.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliCorrisp|%1|%2|1").arg(u()).arg(id14)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id14));
    // The box is checked because the callback marked the receipt in the archive during the call
    // and the list was read again afterwards.
    EXPECT_TRUE(f.FrameCorrispEdit1_1->CheckScaricato->isChecked());

    // Leaving the rows on a line that unloads then: once, with 0, and
    // never again on the unloaded receipt.
    sql(QStringLiteral("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'CO1'"));
    // With a row and a departure date, leaving the rows of id20 can go straight to the unload.
    riga(id20, 1, QStringLiteral("ART1"), 1, 10);
    sql(QStringLiteral("UPDATE CORRISP SET DATAPARTENZAMERCE = '2025-01-10' WHERE ID = %1").arg(id20));
    azzeraChiamate();
    messaggi.clear();
    TCorrispForm& g = testo(id20);
    ASSERT_TRUE(suRighe(g));
    EXPECT_TRUE(g.ChiudiRighe());
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliCorrisp|%1|%2|0").arg(u()).arg(id20)});
    g.FrameCorrispEdit1_1->ButtonTesto->click();
    EXPECT_EQ(motivo(g), QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO"));
    EXPECT_TRUE(g.ChiudiRighe());
    // The calls were not reset after the first closing, so 1 means that the second closing added
    // none. The receipt was read-only by then.
    EXPECT_EQ(chiamate().size(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

TEST_F(TestoCorrispTest, WithoutTheLibraryTheRowsAreStillStored)
{
    sql(QStringLiteral("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'CO1'"));
    // The departure date is filled in, so the missing library is the one thing left to tell the
    // user.
    sql(QStringLiteral("UPDATE CORRISP SET DATAPARTENZAMERCE = '2025-03-03' WHERE ID = %1").arg(id14));
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    rigaScritta(f);
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovato il file VelmoElab.dll")});
    // The row is stored before the unload is tried, so a library that cannot be found costs the
    // stock movement and not the typed rows.
    EXPECT_EQ(righe(id14), 1);
    EXPECT_FALSE(suRighe(f));
}

TEST_F(TestoCorrispTest, ProvisionalMovementsAfterEachSaveOfAReceiptThatHasThem)
{
    elaborazione();
    // The provisional movements depend on this causal of the document type; receipts of type COV
    // have one from here on.
    sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'COV'"));
    // Unlike the unload, this call names the table as well as the receipt.
    const QString attesa = QStringLiteral("PreMovElabDoc|%1|CORRISP|%2").arg(u()).arg(id14);
    // The header's save.
    TCorrispForm& f = su(id14);
    f.FrameCorrispEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.StatoTestata(), 2);
    f.FrameCorrispEdit2_1->ButtonMemorizza->click();
    ASSERT_EQ(f.StatoTestata(), 0) << testi();
    EXPECT_EQ(chiamate(), QStringList{attesa});
    // The rows' save.
    azzeraChiamate();
    f.FrameCorrispEdit1_1->ButtonTesto->click();
    rigaScritta(f);
    // The bar's save leaves the rows open, and the movements must follow it without waiting for
    // the closing.
    f.FrameCorrispTestoButton1->ButtonMemorizza->click();
    EXPECT_EQ(chiamate(), QStringList{attesa});
    f.ChiudiRighe();
    // Never without a causal, a date or a number.
    for (const QString& caso : {QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = NULL"),
                                QStringLiteral("UPDATE CORRISP SET DATADOCUMENTO = NULL WHERE ID = %1").arg(id14),
                                QStringLiteral("UPDATE CORRISP SET NDOCUMENTO = NULL WHERE ID = %1").arg(id14)}) {
        SCOPED_TRACE(caso.toStdString());
        // Each pass restores the causal, the date and the number and then removes one of them, so
        // a value missing from an earlier pass cannot hide the one being tested.
        sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'COV'"));
        sql(QStringLiteral("UPDATE CORRISP SET DATADOCUMENTO = '2025-03-03', NDOCUMENTO = '0014' WHERE ID = %1").arg(id14));
        sql(caso);
        // The window has to read the changed receipt before Precarichi is called on it.
        f.AggiornaLista();
        azzeraChiamate();
        f.Precarichi();
        EXPECT_TRUE(chiamate().isEmpty());
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

TEST_F(TestoCorrispTest, ProductionRefusalsInOrderAndAFalseLaunch)
{
    QStringList richieste;
    // The handler holds this by reference, so changing it further down changes the answer of the
    // same registered window.
    bool esito = false;
    RegistraApertura(FinestreDocumenti::Produz(), [&](TRichiestaApertura& r) {
        richieste << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("Tabella")].toString();
        r.Esito = esito;
    });
    impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("2"));
    TCorrispForm& f = su(id14);
    QPushButton* produzione = f.FrameCorrispEdit1_1->ButtonProduzione;
    // Three clicks meet three refusals in turn: the line is not enabled; then it is, but a
    // STOPRODUZ row marks the receipt as produced; then that row is gone, but no row of the
    // receipt carries a tag.
    produzione->click();
    sql(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'CO1'"));
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES (1, %1, 'CO1')").arg(id14));
    produzione->click();
    sql(QStringLiteral("DELETE FROM STOPRODUZ"));
    produzione->click();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Linea non abilitata alla produzione, si prega di settare l'apposito check nella "
                                          "schermata linee"),
                           QStringLiteral("Produzione già effettuata"), QStringLiteral("Documento non pronto per la produzione")}));
    EXPECT_TRUE(richieste.isEmpty());
    // Tagged rows: the window is asked; a false answer is the error.
    riga(id14, 1, QStringLiteral("ART1"), 1, 10);
    // The tag in the row's notes is what makes the receipt ready for production; the row without
    // it would not be enough.
    sql(QStringLiteral("UPDATE RCORRISP SET NOTE = 'x <ART:1>' WHERE CODICEDOCUMENTO = %1").arg(id14));
    messaggi.clear();
    produzione->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore durante il ribaltamento comanda")});
    esito = true;
    messaggi.clear();
    produzione->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    // One request for each of the last two clicks, the failed and the successful one. The three
    // refusals did not reach the window.
    EXPECT_EQ(richieste, QStringList(2, QStringLiteral("RibaltaComanda|%1|CORRISP").arg(id14)));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id14));
}

// ---------------------------------------------------------------- a save that fails, a lock lost

TEST_F(TestoCorrispTest, ASaveThatFailsKeepsTheRowsAndRefusesTheClose)
{
    // The library is loaded and the causal set so that a provisional movement could be made. That
    // none is recorded then shows that the failed save held it back.
    elaborazione();
    sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'COV'"));
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    // The trigger refuses inserts into RCORRISP, so the header can still be written but no row
    // can.
    sql("CREATE TRIGGER RCORRISP_NO FOR RCORRISP BEFORE INSERT AS BEGIN EXCEPTION RIGA_RIFIUTATA; END");
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    plat::MemTable& r = rigaScritta(f);
    EXPECT_FALSE(f.ChiudiRighe());
    // Tried twice, each failure told; no provisional movement.
    EXPECT_EQ(messaggi.texts().size(), 2) << testi();
    EXPECT_NE(messaggi.find(QStringLiteral("riga rifiutata")), -1) << testi();
    EXPECT_TRUE(suRighe(f));
    // The typed row is still in memory and still counts as a change, so the user can correct the
    // cause and save again.
    EXPECT_TRUE(f.TestoModificato);
    EXPECT_EQ(r.recordCount(), 1);
    EXPECT_TRUE(chiamate().isEmpty());
    messaggi.clear();
    // Closing the window tells the user to save or cancel first. The single message shows that it
    // does not try the save once more.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
    // Still the holder of the receipt.
    TCorrispForm& g = testo(id14, secondoUtente);
    EXPECT_EQ(motivo(g), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
}

TEST_F(TestoCorrispTest, AReceiptTakenBetweenSaveAndRelockTurnsReadOnly)
{
    TCorrispForm& f = testo(id14);
    ASSERT_TRUE(suRighe(f));
    rigaScritta(f);
    // Another user takes the receipt while the list is reloaded after the save.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction presa(&altro->IBDatabase1);
    // With nowait a conflict fails at once. A waiting transaction would hang the test, as both
    // users run in the same thread.
    presa.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // The window's own handler is kept, called first by the replacement and put back after the
    // save. The replacement refers to local variables of this test and must not stay in the query.
    auto dopo = f.QueryLista.afterOpen;
    f.QueryLista.afterOpen = [&](plat::Dataset& d) {
        if (dopo) dopo(d);
        // The list may open more than once during a save; the receipt is taken at the first
        // opening.
        if (presa.inTransaction()) return;
        presa.start();
        plat::Statement st(&altro->IBDatabase1, &presa);
        // Setting ID to itself changes no value, but the updated record stays locked until the
        // transaction ends.
        st.setSql(QStringLiteral("UPDATE CORRISP SET ID = ID WHERE ID = %1").arg(id14));
        st.execute();
    };
    f.FrameCorrispTestoButton1->ButtonMemorizza->click();
    f.QueryLista.afterOpen = dopo;
    // The save itself had succeeded before the receipt was taken, so the row is stored. What is
    // lost is the right to go on editing.
    EXPECT_EQ(righe(id14), 1);
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(motivo(f), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    EXPECT_FALSE(f.FrameCorrispTestoButton1->ButtonNuovo->isEnabled());
    // Gives the receipt back. The update changed nothing, so there is nothing to keep.
    presa.rollback();
}

// ---------------------------------------------------------------- the program told to quit

// The host told to stop closes the window as on a close request without
// asking. A quantity typed in the rows grid and not stored is given up: the
// stored rows stay as they were (no row stored without the VAT-inclusive
// totals the save computes), nothing is asked, no stock is moved on a line
// that unloads on leaving the rows, and the receipt is free for another user.
TEST_F(TestoCorrispTest, AProgramToldToQuitGivesUpTheRowsBeingTypedAndLeavesTheReceiptFree)
{
    elaborazione();
    // The line unloads on leaving the rows and the departure date is filled in, so a normal
    // closing would call the library without a question. That makes the empty list of calls below
    // meaningful.
    sql(QStringLiteral("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'CO1'"));
    sql(QStringLiteral("UPDATE CORRISP SET DATAPARTENZAMERCE = '2025-01-10' WHERE ID = %1").arg(id14));
    // Quantity 2 at price 34 gives the stored amount of 68.
    riga(id14, 1, QStringLiteral("ART1"), 2, 34);
    const QString stored = QStringLiteral("SELECT NRIGA || '|' || QUANTITAINCIFRE || '|' || IMPORTO FROM RCORRISP "
                                          "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA")
                               .arg(id14);
    const QString prima = val(stored);
    ASSERT_EQ(prima, QStringLiteral("1|2.0000|68.0000"));
    // The second pass closes with nothing typed, to show that the stock is left alone even when
    // there is no change to give up.
    for (const bool digitata : {true, false}) {
        SCOPED_TRACE(digitata ? "quantity typed" : "nothing typed");
        TCorrispForm& f = su(id14);
        // Key presses go to the widget with the focus, so the window is shown and activated before
        // F12 opens the rows from the list.
        f.show();
        f.activateWindow();
        f.GridLista->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f.GridLista, Qt::Key_F12);
        ASSERT_TRUE(suRighe(f)) << testi();
        ASSERT_FALSE(f.TestoSolaLettura()) << motivo(f).toStdString();
        TFrameCorrispTestoEdit& r = *f.FrameCorrispTestoEdit1;
        if (digitata) {
            TModelloRighe* m = r.ModelloGriglia();
            f.GridTesto->setFocus();
            f.GridTesto->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("QUANTITAINCIFRE"))));
            QTest::keyClicks(f.GridTesto, QStringLiteral("3"));
            // The first key opens the cell's editor, which takes the focus. Return therefore goes
            // to whatever has the focus and not to the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The grid commits the cell from the event loop.
            QApplication::processEvents();
            ASSERT_TRUE(f.TestoModificato);
            // 3 times 34 is 102. The VAT-inclusive total shows "(Memorizza)" because it is
            // computed by the save, which has not happened.
            EXPECT_EQ(r.LabelTotImp->text(), QStringLiteral("102"));
            EXPECT_EQ(r.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
        }
        messaggi.clear();
        azzeraChiamate();
        plat::Form::beginShutdown();
        // Ends the shutdown state when the pass is left, even if an exception leaves it early.
        // Otherwise the state would carry over into the next pass and the following tests.
        struct FineArresto {
            ~FineArresto() { plat::Form::endShutdown(); }
        } fine;
        // In normal running a window with changed rows refuses to close, as the failed save's test
        // shows. Here it must accept, and without a message.
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(QLatin1Char(' ')).toStdString();
        // The same text as before the opening: the typed 3 did not reach the archive, in quantity
        // or in amount.
        EXPECT_EQ(val(stored), prima);
        EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM CORRISP WHERE ID = %1").arg(id14)), QStringLiteral("0"));
        // Another user opens the rows for editing (and is stopped too).
        TCorrispForm& g = testo(id14, secondoUtente);
        EXPECT_TRUE(suRighe(g)) << testi();
        // Editable for another user means that the closed window released the receipt. This second
        // window closes under the same shutdown and must not move stock either.
        EXPECT_FALSE(g.TestoSolaLettura()) << motivo(g).toStdString();
        EXPECT_TRUE(g.close());
        EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(QLatin1Char(' ')).toStdString();
        finestre.clear();
    }
}

} // namespace
