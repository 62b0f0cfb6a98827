// The quick rows writer: row numbers after the note's highest, the amount
// computed by the insert with its NULLs, the quote rule of stored texts, a
// failed insert leaving the numbering alone; and the quick rows frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"
#include "documents/transport_notes/rows/InserisciRigheDDT.h"
#include "documents/transport_notes/rows/RiconosciBarcodeDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Gives each test a context and a data module on it, for the writer and the frame to share. The
// slot is a plain pointer the fixture does not delete; the module is owned here.
class TestoRapidoTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
    }
    void TearDown() override
    {
        // The module was built on the slot, so it goes before the base class takes the archive
        // down.
        dm.reset();
        ArchivioNote::TearDown();
    }
    // Quantity is 1, so the expected amount is just the discounted price. Fields not set here keep
    // their defaults, which the NULL checks below rely on.
    RigaRapidaDDT rapida(double prezzo, double s1 = 0, double s2 = 0, double s3 = 0)
    {
        RigaRapidaDDT r;
        r.CodiceArticolo = QStringLiteral("ART1");
        r.Descrizione = QStringLiteral("Articolo uno");
        r.Quantita = 1;
        r.PrezzoUnitario = prezzo;
        r.Sconto1 = s1;
        r.Sconto2 = s2;
        r.Sconto3 = s3;
        return r;
    }
    // Ends the context's transaction: rows written through it can then be read back by the
    // queries, and its next one starts from a new snapshot.
    void commit() { (*slot)->IBTransaction1.commit(); }
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
};

TEST_F(TestoRapidoTest, RowsFollowTheHighestRowOfTheNoteInEitherKind)
{
    for (bool carico : {false, true}) {
        const qint64 id = nota(carico);
        const QString tabella = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
        // A single row numbered 3 tells the highest number from the row count: counting would give
        // 2 as the next number, not 4.
        riga(carico, id, 3, QStringLiteral("ART1"), QStringLiteral("Tre"), 1, 10);
        // A fresh snapshot of the context sees the row written meanwhile.
        if ((*slot)->IBTransaction1.inTransaction()) commit();
        // The writer looks up the last number when it is built and then counts on by itself, so it
        // must be created after the existing row is visible to the context.
        TDDT_InserisciRighe w(carico, QString::number(id), *dm);
        EXPECT_EQ(w.NumeroUltimaRiga, 3);
        w.InserisciRiga(rapida(10));
        w.InserisciRiga(rapida(10));
        EXPECT_EQ(w.NumeroUltimaRiga, 5);
        commit();
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA, ',') FROM (SELECT NRIGA FROM %1 WHERE CODICEDOCUMENTO = %2 "
                                     "ORDER BY NRIGA)").arg(tabella).arg(id)),
                  QStringLiteral("3,4,5"));
    }
    // A note without rows starts from 0, so its first row gets 1.
    const qint64 vuota = nota(false, QStringLiteral("9"));
    TDDT_InserisciRighe w(false, QString::number(vuota), *dm);
    EXPECT_EQ(w.NumeroUltimaRiga, 0);
    w.InserisciRiga(rapida(1));
    EXPECT_EQ(w.NumeroUltimaRiga, 1);
}

TEST_F(TestoRapidoTest, AmountIsComputedByTheInsertWithDiscountsInTurn)
{
    const qint64 id = nota(false);
    struct Caso {
        double prezzo, s1, s2, s3;
        const char* importo;   // empty: NULL
    };
    // 50 less 20% is 40, less 10% is 36; adding the discounts to 30% would give 35. Likewise 100
    // gives 90, then 81. The third case has the last discount alone, and a price of 0 must leave
    // price and amount NULL.
    const Caso casi[] = {{50, 20, 10, 0, "36"}, {100, 10, 10, 0, "81"}, {100, 0, 0, 50, "50"}, {0, 20, 0, 0, ""}};
    TDDT_InserisciRighe w(false, QString::number(id), *dm);
    for (const Caso& c : casi) w.InserisciRiga(rapida(c.prezzo, c.s1, c.s2, c.s3));
    commit();
    // One writer inserted the cases in order into an empty note, so case 1 is row 1, case 2 is row
    // 2 and so on.
    int n = 1;
    for (const Caso& c : casi) {
        const QString dove = QStringLiteral(" FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id).arg(n++);
        SCOPED_TRACE(c.prezzo);
        if (*c.importo) {
            EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT IMPORTO") + dove), QString::fromLatin1(c.importo).toDouble());
        } else {
            // Counting the row with the NULL conditions also proves that it was written; reading
            // the amount alone could not tell a NULL from a missing row.
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*)") + dove + QStringLiteral(" AND IMPORTO IS NULL AND PREZZOUNITARIO IS NULL")),
                      QStringLiteral("1"));
        }
    }
}

TEST_F(TestoRapidoTest, EmptyFieldsAreNullQuotesBecomeAccentsAndCartonSerialNeedsCarton)
{
    const qint64 id = nota(false);
    TDDT_InserisciRighe w(false, QString::number(id), *dm);
    RigaRapidaDDT r = rapida(10);
    r.Descrizione = QStringLiteral("Dell'anno");
    r.SerialeCartone = QStringLiteral("SC1");   // no carton code: not written
    w.InserisciRiga(r);
    // Clears the record for reuse, so what row 2 holds comes from the two carton fields set next
    // and not from the first row.
    AzzeraRigaRapida(r);
    EXPECT_TRUE(r.CodiceArticolo.isEmpty());
    EXPECT_EQ(r.Quantita, 0);
    r.CodiceCartone = QStringLiteral("CART1");
    r.SerialeCartone = QStringLiteral("SC2");
    w.InserisciRiga(r);
    commit();
    // Ends right after the equals sign: each query adds the row number and, where needed, further
    // conditions.
    const QString righe = QStringLiteral(" FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = ").arg(id);
    // The straight apostrophe is stored as an acute accent, so the text read back differs from the
    // one passed in.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE") + righe + QStringLiteral("1")), QStringLiteral("Dell´anno"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*)") + righe +
                  QStringLiteral("1 AND SERIALECARTONE IS NULL AND CODIVA IS NULL AND SCONTO IS NULL AND UDM IS NULL")),
              QStringLiteral("1"));
    // The cleared quantity of 0 is stored as NULL, and the serial is kept this time because a
    // carton code goes with it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*)") + righe +
                  QStringLiteral("2 AND CODICEARTICOLO IS NULL AND QUANTITAINCIFRE IS NULL AND SERIALECARTONE = 'SC2'")),
              QStringLiteral("1"));
}

TEST_F(TestoRapidoTest, FailedInsertRaisesWithEngineTextAndKeepsTheNumber)
{
    const qint64 id = nota(false);
    TDDT_InserisciRighe w(false, QString::number(id), *dm);
    RigaRapidaDDT r = rapida(10);
    r.CodiceArticolo = QString(200, QLatin1Char('X'));   // longer than the column
    // The exception is caught by hand because its text is checked too, not just its type.
    try {
        w.InserisciRiga(r);
        FAIL() << "no error";
    } catch (const EDDT_Errore& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Inserimento riga fallito:\r"))) << e.text().toStdString();
        // The fixed opening is 26 characters long, so more than 27 means that further text follows
        // it.
        EXPECT_GT(e.text().size(), 27);
    }
    // The number moves on after a successful insert, so the failed row leaves no gap and the next
    // one is still row 1.
    EXPECT_EQ(w.NumeroUltimaRiga, 0);
    w.InserisciRiga(rapida(10));
    EXPECT_EQ(w.NumeroUltimaRiga, 1);
}

TEST_F(TestoRapidoTest, TheFrameShowsTheNoteRowsOfItsKindStandingOnTheRowAsked)
{
    const qint64 id = nota(true), altra = nota(true, QStringLiteral("2"));
    for (int n : {1, 2, 3}) riga(true, id, n, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10, 0);
    // This row and the next are decoys: one belongs to another note of the same kind, the other
    // has the same note ID in the outgoing table. Either would push the count above 3 if a filter
    // were missing.
    riga(true, altra, 1, QStringLiteral("ART1"), QStringLiteral("Altra"), 1, 10, 0);
    riga(false, id, 9, QStringLiteral("ART1"), QStringLiteral("Uscita"), 1, 10, 0);   // same ID, other kind
    if ((*slot)->IBTransaction1.inTransaction()) commit();
    TFrameDDTTestoRapido f;
    // The context, the module and the kind are handed over before Inizializza, and the rows are
    // loaded after it.
    f.SlotContesto = slot;
    f.ModuloDocumenti = dm.get();
    f.ModoCarico = true;
    f.Inizializza();
    f.resize(900, 300);
    f.show();
    f.CaricaTestoRapidoSuRiga(QString::number(id), QStringLiteral("2"));
    ASSERT_TRUE(f.QueryTesto.active());
    EXPECT_EQ(f.QueryTesto.recordCount(), 3);
    // All three rows are loaded and the cursor stands on the requested one; the row number
    // positions, it does not filter.
    EXPECT_EQ(f.QueryTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 2);
    EXPECT_EQ(f.GridTesto->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Import follows both switches; Chiudi only the page's.
    f.AbilitaControlli(true);
    // False locks the note and gives the reason to show. Import goes off although the page is
    // enabled, while Chiudi stays usable so the user can still leave.
    f.ControlliSolaLettura(false, QStringLiteral("DOCUMENTO MOVIMENTATO"));
    EXPECT_FALSE(f.ButtonImport->isEnabled());
    EXPECT_TRUE(f.ButtonChiudi->isEnabled());
    EXPECT_EQ(f.LabelSolaLettura->text(), QStringLiteral("DOCUMENTO MOVIMENTATO"));
    f.ControlliSolaLettura(true);
    EXPECT_TRUE(f.ButtonImport->isEnabled());
    EXPECT_TRUE(f.LabelSolaLettura->text().isEmpty());
    // The other switch: with the note unlocked, disabling the page turns both buttons off.
    f.AbilitaControlli(false);
    EXPECT_FALSE(f.ButtonImport->isEnabled());
    EXPECT_FALSE(f.ButtonChiudi->isEnabled());

    // An empty note ID closes the query, so the rows of the previous note do not stay on show.
    f.CaricaTestoRapido(QString());
    EXPECT_FALSE(f.QueryTesto.active());
}

} // namespace
