// The receipt rows frame offscreen on a temporary archive: the grid model
// (run through Qt's model tester) and the totals' labels, the
// VAT-inclusive price entry, the discount on every row, the article hook
// (unknown, blocked, notes carried, linked articles) and the code freeze.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/receipts/rows/CassaCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;
using testing_support::RisposteInput;

namespace {

// Fixture holding one receipt, `id`, and one open frame at a time. A test first writes rows,
// articles and settings by SQL, then calls apri(), which builds the documents module and the frame
// anew and loads the receipt; the helpers after it work on that frame's in-memory table, so they
// need an open frame.
class FrameRigheCorrisp : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    }
    void TearDown() override
    {
        // The frame goes before the module because it keeps a plain pointer to it in
        // ModuloDocumenti; both go before the base fixture takes down the archive they work on.
        frame.reset();
        dm.reset();
        ArchivioCorrisp::TearDown();
    }
    // An article with stock in warehouse 1 (opening 0); `campi`/`valori`
    // add columns of ANAMAG.
    void articoloStock(const QString& codice, double stock, const QString& campi = QString(),
                       const QString& valori = QString())
    {
        // `campi` and `valori` are pasted in as SQL text, so they must list the same number of
        // items and a string value must bring its own quotes, as in "'1'". ESTENSIONE is left out
        // and stays NULL unless the caller adds it; price 10 and VAT code 22 are what the tests
        // expect later.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA%1) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%2', 'Descr %2', 'PZ', 22, 10%3)")
                .arg(campi.isEmpty() ? QString() : QStringLiteral(", ") + campi, codice,
                     valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
        // Three decimals keep small stocks apart: 0.004 is written as 0.004, where two decimals
        // would write 0.00.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                           "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', NULL, %2)")
                .arg(codice, QString::number(stock, 'f', 3)));
    }
    // Writes a stored row of the receipt `id` names at that moment. `sconti` fills three columns
    // with one piece of SQL, so it must hold three values; an empty article or VAT code becomes
    // NULL. IMPORTO is quantity by price without the discounts, so a discounted row is stored with
    // its gross amount.
    void riga(int nriga, const QString& codice, double quantita, double prezzo, const QString& codIva = "22",
              const QString& sconti = QStringLiteral("NULL, NULL, NULL"))
    {
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA) VALUES (%1, %2, %3, 'Riga %2', %4, "
                           "%5, %6, %7, %8)")
                .arg(id)
                .arg(nriga)
                .arg(codice.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''))
                .arg(quantita)
                .arg(prezzo)
                .arg(sconti)
                .arg(quantita * prezzo)
                .arg(codIva.isEmpty() ? QStringLiteral("NULL") : codIva));
    }
    // Each call destroys the previous frame and module, so a reference kept from an earlier call
    // no longer holds, and rows not saved with Memorizza are gone. The new module and frame are
    // built after the commit below, so they start from what the test has written by then.
    TFrameCorrispTestoEdit& apri()
    {
        frame.reset();
        dm.reset();
        slot = contesto(utente);
        // A fresh snapshot: the settings and articles written meanwhile are seen.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
        dm = std::make_unique<TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        frame = std::make_unique<TFrameCorrispTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        // The flag is raised just around the load, so that filling the table counts as loading and
        // not as the user's edits.
        stato.CaricamentoRighe = true;
        frame->CaricaTesto(QString::number(id));
        stato.CaricamentoRighe = false;
        return *frame;
    }
    // Looked up afresh on each use, since the table belongs to the frame that the latest apri()
    // built.
    plat::MemTable& t() { return frame->Testo()->Righe().TableTesto; }
    QString campo(const char* c) { return t().fieldByName(QString::fromLatin1(c)).asString(); }
    double valore(const char* c) { return t().fieldByName(QString::fromLatin1(c)).asFloat(); }
    // A new row with the code typed and hooked.
    bool nuovaRiga(const QString& codice)
    {
        frame->NuovaRiga();
        // A field takes a value while the table is editing, so edit mode is entered here if
        // NuovaRiga has not left the new row in it.
        if (!t().isEditing()) t().edit();
        // The code goes both into the row's field and into the edit box, so that the two agree
        // when the hook runs, as after real typing.
        t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        frame->EditCodiceArticolo->setText(codice);
        return frame->AgganciaArticolo();
    }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameCorrispTestoEdit> frame;
    TStatoEditor stato;
    qint64 id = 0;
};

// Follows the three totals through load, edit, save and deletion. At load the taxable total is 200
// + 40 = 240 and the VAT-inclusive one 200 x 1.22 + 40 x 1.04 = 244 + 41.6 = 285.6.
TEST_F(FrameRigheCorrisp, TheGridModelPassesTheTesterAndTheTotalsFollowTheRows)
{
    riga(1, QStringLiteral("ART1"), 1, 200, "22");
    riga(2, QStringLiteral("ART1"), 1, 40, "4");
    TFrameCorrispTestoEdit& f = apri();
    TModelloRighe* m = f.ModelloGriglia();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("240"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("285,6"));
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("285,6"));
    EXPECT_EQ(m->headerData(m->columnOfField(QStringLiteral("PERCPROVVIGIONE")), Qt::Horizontal).toString(),
              QStringLiteral("% Provv. agente"));
    // A quantity typed in the grid: the amount follows, both VAT-inclusive
    // labels wait for the save.
    ASSERT_TRUE(m->setData(m->index(0, m->columnOfField(QStringLiteral("QUANTITAINCIFRE"))), QStringLiteral("2")));
    EXPECT_DOUBLE_EQ(valore("IMPORTO"), 400);
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("440"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("(Memorizza)"));
    // The edited row is posted before the save. The saved total is then 400 x 1.22 + 41.6 = 529.6.
    t().post();
    ASSERT_TRUE(f.Memorizza(QString::number(id)));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("529,6"));
    // Deleting every row: the taxable total 0, the others to be saved.
    t().last();
    // The last row goes first, then the remaining one; nothing is saved afterwards, which is why
    // the VAT-inclusive label ends on "(Memorizza)" while the taxable one is already 0.
    f.EliminaRigaCorrente();
    t().first();
    f.EliminaRigaCorrente();
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("0"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
}

// The same rows frame loading one receipt after another shows each
// receipt's own VAT-inclusive total.
TEST_F(FrameRigheCorrisp, EachLoadShowsTheVatInclusiveTotalOfItsOwnReceipt)
{
    riga(1, QStringLiteral("ART1"), 1, 200, "22");
    const qint64 primo = id;
    const qint64 secondo = corrisp(QStringLiteral("CO1"), QStringLiteral("0099"), QDate(2024, 7, 1), QString());
    // riga() and apri() both work on `id`, so moving it to the second receipt makes the next row
    // land there and the frame open on that receipt.
    id = secondo;
    riga(1, QStringLiteral("ART1"), 1, 40, "4");
    TFrameCorrispTestoEdit& f = apri();
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("41,6"));
    // The frame is not rebuilt here: its prepared statements and the rates read for the earlier
    // load are still in place, and a stale one would show the other receipt's total. The first
    // receipt gives 200 x 1.22 = 244, the second 40 x 1.04 = 41.6.
    for (const auto& [receipt, ivato] : {std::pair{primo, "244"}, std::pair{secondo, "41,6"}}) {
        stato.CaricamentoRighe = true;
        f.CaricaTesto(QString::number(receipt));
        stato.CaricamentoRighe = false;
        EXPECT_EQ(f.LabelTotIvato->text(), QLatin1String(ivato)) << receipt;
    }
}

// After a load the VAT-inclusive labels show the stored rows' total row by
// row: discounts in cascade, a gift lowering it by its own rounded value, a
// row without a VAT code or with one not on file at no VAT; the same with
// the prices shown VAT-inclusive at the fixed factor (the stored values
// count, not the shown ones).
TEST_F(FrameRigheCorrisp, AfterALoadTheVatInclusiveLabelsShowTheStoredRowsTotal)
{
    riga(1, QStringLiteral("ART1"), 2, 10, "22", QStringLiteral("10, NULL, NULL"));
    riga(2, QStringLiteral("ART1"), 1, -5, "22");
    // This row shows where the rounding falls: 3.333 x 1.04 = 3.46632 becomes 3.47, and 3 x 3.47 =
    // 10.41. Rounding after the quantity would give 10.40 and a different total.
    riga(3, QStringLiteral("ART1"), 3, 3.333, "4");
    riga(4, QString(), 1, 7, QString());
    riga(5, QStringLiteral("ART1"), 1, 8, "99");
    riga(6, QStringLiteral("ART1"), 1.5, 12, "22", QStringLiteral("10, 5, 2.5"));
    // The two turns reach the total by different paths. With the setting off, the load sums the
    // rows it holds in memory; with it on, those rows show altered prices (10 appears as 11), so
    // the stored ones are read again by SQL. Both must give the same figure.
    for (const auto& [ivati, prezzo] : {std::pair{"0", 10.0}, std::pair{"1", 11.0}}) {
        SCOPED_TRACE(ivati);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ImportiIvatiInTesto'"));
        impostazione(QStringLiteral("ImportiIvatiInTesto"), QLatin1String(ivati));
        TFrameCorrispTestoEdit& f = apri();
        t().first();
        ASSERT_DOUBLE_EQ(valore("PREZZOUNITARIO"), prezzo);
        // 21,96 - 6,1 + 10,41 + 7 + 8 + 1,5 x 12,2 (12 x 0,9 x 0,95 x 0,975 x 1,22)
        EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("59,57"));
        EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("59,57"));
        // Called after the load, this runs the SQL path on the editor's own transaction, so the
        // figure is also checked independently of what the load computed.
        EXPECT_DOUBLE_EQ(f.Testo()->TotaleIvatoMemorizzato(QString::number(id)), 59.57);
    }
}

TEST_F(FrameRigheCorrisp, TheVatInclusivePriceIsAskedAndStoredWithoutVat)
{
    // Without a customer there is no habitual VAT code to fall back on, so the row without a code
    // has no rate to take the VAT off with.
    sql(QStringLiteral("UPDATE CORRISP SET CODICECLIENTE = NULL WHERE ID = %1").arg(id));
    riga(1, QStringLiteral("ART1"), 1, 5, "22");
    riga(2, QStringLiteral("ART1"), 1, 5, "");
    riga(3, QStringLiteral("ART1"), 1, 5, "99");
    TFrameCorrispTestoEdit& f = apri();
    // `riga` is the position in the table, from 0, so case row 1 is the stored row 2. `domande`
    // counts the prompts: a wrong number is asked again, while a missing or unknown VAT code is
    // refused before asking. 24.40 / 1.22 = 20, with comma or point alike; the last case has no
    // answers, which stands for Cancel, and leaves the price at 5.
    struct Caso {
        int riga;
        QStringList risposte;
        QString messaggio;
        double prezzo;
        int domande;
    } casi[] = {
        {0, {"24,40"}, QString(), 20, 1},
        {0, {"abc", "24.40"}, "Inserire un valore numerico valido", 20, 2},
        {1, {"24,40"}, "La riga corrente non ha un codice IVA ed il cliente non ha un codice IVA abituale", 5, 0},
        {2, {"24,40"}, QString::fromUtf8("Il codice IVA \"99\" non è codificato"), 5, 0},
        {0, {}, QString(), 5, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        t().moveTo(c.riga);
        t().edit();
        // Row 0 serves three cases, so its price is put back to 5 before each; otherwise the
        // cancelled case would find the 20 of an earlier one.
        t().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(5.0);
        t().post();
        messaggi.clear();
        RisposteInput input(c.risposte);
        f.ButtonPrezzoClick();
        EXPECT_EQ(input.titoli.size(), c.domande);
        if (c.domande) EXPECT_EQ(input.titoli.first(), QStringLiteral("Inserimento prezzo|Inserire il prezzo ivato"));
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList{} : QStringList{c.messaggio});
        // Compared with a tolerance because the net price comes from a division in floating point.
        EXPECT_NEAR(valore("PREZZOUNITARIO"), c.prezzo, 1e-9);
        // If the click has left the row in edit mode, the change is posted so that the next case
        // moves to its row with nothing pending.
        if (t().isEditing()) t().post();
    }
}

TEST_F(FrameRigheCorrisp, ApplyDiscountTakesTheFirstFreeDiscountOfEveryArticleRow)
{
    // The four rows cover the cases of the rule: zeros count as free, a NULL second discount is
    // free, three taken discounts, and a row without an article, which must stay untouched.
    riga(1, QStringLiteral("ART1"), 1, 100, "22", QStringLiteral("0, 0, 0"));
    riga(2, QStringLiteral("ART1"), 1, 100, "22", QStringLiteral("10, NULL, NULL"));
    riga(3, QStringLiteral("ART1"), 1, 100, "22", QStringLiteral("10, 5, 20"));
    riga(4, QString(), 0, 0, "", QStringLiteral("NULL, NULL, NULL"));
    TFrameCorrispTestoEdit& f = apri();
    {
        RisposteInput input({"x"});
        f.ButtonApplicaScontoClick();
        // Text that is no number ends the command with a message, and the valid run below starts
        // from unchanged discounts.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Lo sconto inserito non è un valore numerico valido")});
    }
    // Placed on a middle row so that the check on recNo shows the walk over the rows coming back
    // to where it began, not resting on the first or last.
    t().moveTo(1);
    RisposteInput input({"15"});
    f.ButtonApplicaScontoClick();
    EXPECT_EQ(input.titoli, QStringList{QStringLiteral("Applica sconto|Inserire % di sconto")});
    EXPECT_EQ(t().recNo(), 1) << "the current row stays";
    // On the third row no discount is free, so 15 is combined with the last one: 1 - 0.80 x 0.85 =
    // 0.32, hence 32 and not 35.
    const char* attesi[] = {"15 0 0", "10 15 0", "10 5 32", "0 0 0"};
    for (int r = 0; r < 4; ++r) {
        t().moveTo(r);
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(valore("SCONTO")).arg(valore("SCONTO2")).arg(valore("SCONTO3")),
                  QLatin1String(attesi[r]))
            << r;
    }
    t().moveTo(0);
    // The amounts are recomputed along with the discounts: 100 less 15% is 85.
    EXPECT_DOUBLE_EQ(valore("IMPORTO"), 85);
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
}

// The price the walk enters holds the article's: what is typed replaces it,
// also at speed while the sales-unit warning is open.
TEST_F(FrameRigheCorrisp, TypingOverAProposedPriceReplacesIt)
{
    articoloStock(QStringLiteral("UV3"), 5, QStringLiteral("UNITADIVENDITA"), QStringLiteral("3"));
    TFrameCorrispTestoEdit& f = apri();
    // The keys go through real focus, which a Qt widget can take only when it is enabled and shown
    // in an active window; hence these steps before any typing.
    f.AbilitaControlli(true);
    f.resize(1300, 500);
    f.show();
    tastiera_righe::Riattiva(f);
    // Two turns, without and with the warning open, each on a new row with the proposed 10. They
    // type different prices, 6 and 7, so one turn's figure cannot pass for the other's.
    for (const bool riquadro : {false, true}) {
        SCOPED_TRACE(riquadro);
        ASSERT_TRUE(nuovaRiga(QStringLiteral("UV3")));
        ASSERT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("10")) << "the article's price proposed";
        f.EditQuantita->setFocus();
        f.EditQuantita->selectAll();
        // The callback reads the price from the table, so the check is on the value that reached
        // the row and not on the text shown in the box.
        tastiera_righe::PrezzoSopraIlProposto(f, *f.EditPrezzo, riquadro ? QStringLiteral("7") : QStringLiteral("6"), riquadro,
                                              [this] { return campo("PREZZOUNITARIO"); });
    }
}

TEST_F(FrameRigheCorrisp, TheHookRefusesUnknownAndBlockedArticlesAndCarriesTheTaggedNotes)
{
    // BLK1 and BLK2 have the same blocked status and differ in stock: 0.004 counts as none and the
    // article is refused, 0.02 is enough to let it through. The discount of 15 on BLK2 is there to
    // show later that the hook does not copy it.
    articoloStock(QStringLiteral("BLK1"), 0.004, QStringLiteral("STATUS"), QStringLiteral("'1'"));
    articoloStock(QStringLiteral("BLK2"), 0.02, QStringLiteral("STATUS, SCONTO1"), QStringLiteral("'1', 15"));
    // The opening and closing tags differ in case on purpose, and text stands on both sides: just
    // "Colore blu" may be carried into the receipt.
    articoloStock(QStringLiteral("NOTE1"), 5, QStringLiteral("NOTE"),
                  QStringLiteral("'Testo prima <descragg>Colore blu</DESCRAGG> dopo'"));
    impostazione(QStringLiteral("AbilitaRiportoNoteArtCorr"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    // An unknown code, checked and not.
    for (const bool controllo : {false, true}) {
        SCOPED_TRACE(controllo);
        if (controllo) impostazione(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
        TFrameCorrispTestoEdit& f = apri();
        messaggi.clear();
        f.NuovaRiga();
        // An extension is set as well, to show that a refused code takes it away too, while an
        // unchecked code leaves both as typed. The hook answers false in both turns, so the result
        // alone does not tell a refusal from a free code.
        t().fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(QStringLiteral("X"));
        t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("NONC"));
        f.EditCodiceArticolo->setText(QStringLiteral("NONC"));
        EXPECT_FALSE(f.AgganciaArticolo());
        EXPECT_EQ(messaggi.texts(), controllo ? QStringList{QStringLiteral("Articolo inesistente")} : QStringList{});
        EXPECT_EQ(campo("CODICEARTICOLO"), controllo ? QString() : QStringLiteral("NONC"));
        EXPECT_EQ(campo("ESTENSIONECODICE"), controllo ? QString() : QStringLiteral("X"));
        t().cancel();
    }
    // The check on unknown codes is switched off again before the frame is reopened, so the
    // blocked-article cases below run without it.
    sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ControlloTestoDoc1'"));
    apri();
    messaggi.clear();
    EXPECT_FALSE(nuovaRiga(QStringLiteral("BLK1")));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Articolo bloccato")});
    // The empty description shows that the refusal comes before the article's data are written
    // into the row.
    EXPECT_EQ(campo("DESCRIZIONE"), QString());
    t().cancel();
    messaggi.clear();
    EXPECT_TRUE(nuovaRiga(QStringLiteral("BLK2")));
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr BLK2"));
    EXPECT_DOUBLE_EQ(valore("PREZZOUNITARIO"), 10);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
    EXPECT_TRUE(t().fieldByName(QStringLiteral("SCONTO")).isNull()) << "the row keeps its discounts";
    t().post();
    // The tagged notes: one descriptive row after the article's.
    EXPECT_TRUE(nuovaRiga(QStringLiteral("NOTE1")));
    if (t().isEditing()) t().post();
    // The count is taken first because stepping back from the last row needs at least two rows; a
    // failure here stops the test before it reads the wrong one.
    const int righe = t().recordCount();
    ASSERT_GE(righe, 2);
    t().last();
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Colore blu"));
    EXPECT_EQ(campo("NOTE"), QStringLiteral("<DESC. AGG.>"));
    t().prior();
    EXPECT_EQ(campo("CODICEARTICOLO"), QStringLiteral("NOTE1"));
}

TEST_F(FrameRigheCorrisp, ALinkedArticleAsksAWholeQuantityAndAddsItsRow)
{
    articoloStock(QStringLiteral("PADRE"), 5, QStringLiteral("CODICEARTCOLL"), QStringLiteral("'FIGLIO'"));
    articoloStock(QStringLiteral("FIGLIO"), 5);
    apri();
    messaggi.clear();
    // "1,5" is a valid number but not a whole one, so it is refused with a message and asked
    // again. The accepted 2 becomes the quantity of both the article and its linked row.
    RisposteInput input({"1,5", "2"});
    EXPECT_TRUE(nuovaRiga(QStringLiteral("PADRE")));
    EXPECT_EQ(input.titoli, (QStringList{QString::fromUtf8("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità"),
                                         QString::fromUtf8("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità")}));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Si prega di inserire un valore numerico valido per la quantità")});
    if (t().isEditing()) t().post();
    QStringList righe;
    for (t().first(); !t().eof(); t().next())
        righe << campo("CODICEARTICOLO") + QLatin1Char(':') + plat::floatToStr(valore("QUANTITAINCIFRE"));
    EXPECT_EQ(righe, (QStringList{"PADRE:2", "FIGLIO:2"}));

    // Linked back to the first: each step asked, each shown "1", until
    // Cancel; the cancelled step adds no row.
    sql(QStringLiteral("UPDATE ANAMAG SET CODICEARTCOLL = 'PADRE' WHERE CODICE = 'FIGLIO'"));
    // The rows of the first part were never saved, so the receipt opens empty again and the
    // expected list holds just the new chain.
    apri();
    // Each answer sets the quantity of the current article and of the one it links to: 1 gives
    // PADRE 1 and FIGLIO 1, then 4 raises FIGLIO to 4 and adds PADRE with 4. The third prompt
    // finds no answer and counts as Cancel, which ends a chain that would otherwise go round for
    // ever.
    RisposteInput catena({"1", "4"});
    EXPECT_TRUE(nuovaRiga(QStringLiteral("PADRE")));
    EXPECT_EQ(catena.viste, (QStringList(3, QString::fromUtf8("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità|1"))));
    if (t().isEditing()) t().post();
    righe.clear();
    for (t().first(); !t().eof(); t().next())
        righe << campo("CODICEARTICOLO") + QLatin1Char(':') + plat::floatToStr(valore("QUANTITAINCIFRE"));
    EXPECT_EQ(righe, (QStringList{"PADRE:1", "FIGLIO:4", "PADRE:4"}));
}

// The hook takes the link from the article it decoded, unless the code also
// has a row with a blank extension: the link's own read matches an empty
// extension with both, and its first row (here the blank one, on file
// first, the one with the link) says the link, as it always did.
TEST_F(FrameRigheCorrisp, AnEmptyExtensionLinksAsTheLinksReadMatchesItWithABlankOne)
{
    // This row must be inserted before the one articoloStock adds for the same code: it has an
    // empty extension and the link, the other a NULL extension and no link. Swapping the two would
    // change which row the link's read meets first.
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, "
                       "CODICEARTCOLL) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'DOPPIO', '', 'Doppio vuota', 'PZ', 22, 10, "
                       "'FIGLIO')"));
    articoloStock(QStringLiteral("DOPPIO"), 5);
    articoloStock(QStringLiteral("FIGLIO"), 5);
    // SOLO is the plain counterpart: one row on file, which carries the link itself.
    articoloStock(QStringLiteral("SOLO"), 5, QStringLiteral("CODICEARTCOLL"), QStringLiteral("'FIGLIO'"));
    apri();
    RisposteInput input({"3", "2"});
    EXPECT_TRUE(nuovaRiga(QStringLiteral("DOPPIO")));
    // The description comes from the row with the NULL extension, although the link is taken from
    // the other one.
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr DOPPIO"));
    EXPECT_TRUE(nuovaRiga(QStringLiteral("SOLO")));
    if (t().isEditing()) t().post();
    QStringList righe;
    for (t().first(); !t().eof(); t().next())
        righe << campo("CODICEARTICOLO") + QLatin1Char(':') + plat::floatToStr(valore("QUANTITAINCIFRE"));
    // The first answer, 3, goes to DOPPIO and its linked row, the second, 2, to SOLO and its own.
    EXPECT_EQ(righe, (QStringList{"DOPPIO:3", "FIGLIO:3", "SOLO:2", "FIGLIO:2"}));
}

TEST_F(FrameRigheCorrisp, AStoredRowsCodeIsFrozenUntilFreedAndTheNewArticleKeepsTheRowsValues)
{
    articoloStock(QStringLiteral("NUOVO"), 5);
    // Price 7 and VAT code 4 differ from the 10 and 22 of article NUOVO, so the checks after the
    // hook can tell values kept from the row from values taken from the article.
    riga(1, QStringLiteral("ART1"), 3, 7, "4");
    TFrameCorrispTestoEdit& f = apri();
    EXPECT_TRUE(f.EditCodiceArticolo->isReadOnly());
    // While the code is frozen the caption has no ampersand, so the button has no Alt shortcut;
    // freeing the code brings it back.
    EXPECT_EQ(f.ButtonCodiceArticolo->text(), QStringLiteral("Codice Articolo"));
    f.LiberaCodiceArticolo();
    EXPECT_FALSE(f.EditCodiceArticolo->isReadOnly());
    EXPECT_EQ(f.ButtonCodiceArticolo->text(), QStringLiteral("&Codice Articolo"));
    // Freeing the code also empties it, so a new one has to be typed and hooked.
    EXPECT_EQ(campo("CODICEARTICOLO"), QString());
    t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("NUOVO"));
    f.EditCodiceArticolo->setText(QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.AgganciaArticolo());
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr NUOVO"));
    EXPECT_DOUBLE_EQ(valore("QUANTITAINCIFRE"), 3);
    EXPECT_DOUBLE_EQ(valore("PREZZOUNITARIO"), 7);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
    // The user who may change stored codes sees no freeze.
    impostazione(QStringLiteral("DisFreezeCodTestoDoc"), QStringLiteral("1"), utente);
    // The replaced article was not saved, so this frame loads the stored row again; from here on
    // `f` refers to a destroyed frame and must not be used.
    TFrameCorrispTestoEdit& g = apri();
    EXPECT_FALSE(g.EditCodiceArticolo->isReadOnly());
}

TEST_F(FrameRigheCorrisp, RowsAddedTogetherShowTheirTotalOnceAtTheEnd)
{
    riga(1, QStringLiteral("ART1"), 1, 200, "22");
    articoloStock(QStringLiteral("A1"), 100);
    TFrameCorrispTestoEdit& f = apri();
    ASSERT_EQ(f.LabelTotImp->text(), QStringLiteral("200"));
    const QString ivato = f.LabelTotIvato->text();
    {
        // The guards nest: the inner one closes after two rows, yet the totals must wait for the
        // outer one. The row added between the two ends checks just that, since an inner guard
        // that refreshed on closing would already show 235.
        const TAggiuntaRighe fuori(f);
        {
            const TAggiuntaRighe dentro(f);
            ASSERT_TRUE(AgganciaNuovaRigaCorrisp(f, QStringLiteral("A1"), QString(), 2));
            ASSERT_TRUE(AgganciaNuovaRigaCorrisp(f, QStringLiteral("A1"), QString(), 1.5));
        }
        ASSERT_TRUE(AgganciaNuovaRigaCorrisp(f, QStringLiteral("A1"), QString(), 3));
        EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("200")) << "no total while the rows come";
        EXPECT_EQ(f.LabelTotIvato->text(), ivato);
    }
    EXPECT_EQ(t().recordCount(), 4);
    // 200 plus (2 + 1.5 + 3) x 10 = 265, worked out once when the outer guard closes.
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("265"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
    // One more row typed after it: the total follows it again at once.
    ASSERT_TRUE(AgganciaNuovaRigaCorrisp(f, QStringLiteral("A1"), QString(), 1));
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("275"));
    ASSERT_TRUE(f.Memorizza(QString::number(id)));
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("275"));
    // Summing the stored amounts proves that the rows added under the guards were written by the
    // save, not merely shown: 265 + 10 = 275.
    EXPECT_EQ(val(QStringLiteral("SELECT SUM(IMPORTO) FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(id)).toDouble(), 275);
}

} // namespace
