// The invoice rows editor inside a real invoice window: a second user gets
// the rows read-only, changed rows keep the window open, and an exempt
// invoice without the exemption code never loses its stored rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/ui/DBControls.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

// Gives the window tests a count taken straight from the database, so that what the window shows
// can be compared with what is really stored.
class FinestraRigheFatture : public testing_support::FinestraFattureProva {
protected:
    // Reads RIGHE with its own query instead of asking the window's table, because the two can
    // differ: in the exempt invoice test the table is empty while two rows are stored.
    int righeMemorizzate(qint64 id)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)).toInt();
    }
};

TEST_F(FinestraRigheFatture, ASecondUserGetsTheRowsReadOnly)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    TFattureForm& primo = righe(id);
    EXPECT_FALSE(primo.TestoSolaLettura());
    TFrameFattureTestoEdit* mio = primo.FrameFattureTestoEdit1;
    ASSERT_TRUE(mio);
    EXPECT_TRUE(mio->EditDescrizione->isEnabled());
    EXPECT_TRUE(mio->LabelSolaLettura->isHidden());

    // The first window is still open at this point, and that is what makes the rows busy for the
    // second user. Closing it earlier would remove the condition under test.
    TFattureForm& secondo = righe(id, false, false, secondoUtente);
    TFrameFattureTestoEdit* suo = secondo.FrameFattureTestoEdit1;
    EXPECT_TRUE(secondo.TestoSolaLettura());
    EXPECT_EQ(suo->LabelSolaLettura->text(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    // Controls that change the row are disabled, while export and navigation stay enabled, so
    // read-only cannot be done by disabling the whole frame.
    EXPECT_FALSE(suo->EditDescrizione->isEnabled());
    EXPECT_FALSE(suo->ButtonListino->isEnabled());
    EXPECT_TRUE(suo->ButtonExportFile->isEnabled()) << "tagged to stay usable";
    EXPECT_TRUE(suo->ButtonPrimo->isEnabled());
    EXPECT_EQ(suo->Righe().recordCount(), 1) << "the rows are shown all the same";
}

TEST_F(FinestraRigheFatture, ClosingTheWindowWithChangedRowsIsRefused)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    TFattureForm& f = righe(id, false, true);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    // Posting changes only the window's in-memory table. The database still holds "Uno", as the
    // last check of this test confirms.
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("Cambiata"));
    t.post();
    EXPECT_TRUE(f.TestoModificato);
    // Messages from the opening are dropped, so the one found below can only come from close().
    messaggi.clear();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    // The refusal must not save on its own either: the changed description stays unsaved until the
    // user decides.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)), QStringLiteral("Uno"));
}

TEST_F(FinestraRigheFatture, AnExemptInvoiceWithoutTheCodeKeepsItsStoredRowsThroughTheWindow)
{
    const qint64 id = testataFattura(false);
    // The protocol puts the invoice under VAT exemption. It has to be stored before the window
    // opens, since the warning is expected from the opening itself.
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = 'P1' WHERE ID = %1").arg(id));
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 10);
    TFattureForm& f = righe(id, false, true);
    EXPECT_TRUE(messaggi.contains(QString::fromUtf8("Il documento è in regime di esenzione IVA ma non è stato configurato "
                                                    "il Cod. IVA esenzione nelle impostazioni")));
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.FrameFattureTestoEdit1->Righe().recordCount(), 0) << "no empty row offered";
    // An empty table marked as modified could be saved over the stored rows. Read-only, no rows
    // and not modified together keep that from happening.
    EXPECT_FALSE(f.TestoModificato);
    // Both ways out are taken, leaving the rows page and then closing the window, before the
    // stored rows are counted.
    f.ChiudiRighe();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(righeMemorizzate(id), 2);
}

} // namespace

// The rows page's customer name at each opening of the rows: the name as
// stored now, shown from its start however the last opening left it.
TEST_F(FinestraRigheFatture, EachOpeningOfTheRowsShowsTheCustomersNameAsStoredFromItsStart)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    // Five lines are meant to overflow the memo, so that it has something to scroll.
    const QString lungo = QStringLiteral("Cliente di prova\nseconda riga\nterza riga\nquarta riga\nquinta riga");
    sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'Cliente Uno' WHERE CODICE = '1000'"));
    TFattureForm& f = righe(id, false, true);
    QPlainTextEdit* memo = f.FrameFattureTestoEdit1->MemoRagSoc;
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Cliente Uno"));
    struct Caso {
        const char* nome;
        QString ragSoc;   // stored before the opening (null: as it is)
        QString atteso;
    };
    // The order matters: each case starts from the stored name and the memo left by the one
    // before. A null name skips the update, so "the long name again" reopens on the text already
    // stored.
    const Caso casi[] = {
        {"the same name", QString(), QStringLiteral("Cliente Uno")},
        {"another name", QStringLiteral("Cliente Due"), QStringLiteral("Cliente Due")},
        {"a long name", lungo, lungo},
        {"the long name again", QString(), lungo},
        {"a short one after it", QStringLiteral("Tre"), QStringLiteral("Tre")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Left scrolled, and every other time selected, as a user may leave it.
        QCoreApplication::processEvents();
        // The pointer difference is the index of the case, so cases 0, 2 and 4 leave the whole
        // text selected and 1 and 3 do not.
        if ((&c - casi) % 2 == 0) memo->selectAll();
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        // Holds for the last two cases, which begin with the long name still shown. If the memo
        // had not really scrolled, finding it at 0 after the reopening would prove nothing.
        if (memo->toPlainText() == lungo) ASSERT_GT(memo->verticalScrollBar()->value(), 0);
        // The rows are closed before the name changes and reopened in the same window, so the same
        // memo has to be filled again and not built anew.
        ASSERT_TRUE(f.ChiudiRighe());
        if (!c.ragSoc.isNull())
            sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = '%1' WHERE CODICE = '1000'").arg(c.ragSoc));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(memo->toPlainText(), c.atteso);
        EXPECT_FALSE(memo->textCursor().hasSelection());
        EXPECT_EQ(memo->textCursor().position(), 0);
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    }
}
