/*
 * Builds the order-row frame on a test archive and checks what its widgets, its in-memory rows and
 * the stored tables hold. Tests seed settings and rows with SQL, then call apri(), which ties
 * together session slot, data module and frame; those that need a stored order go on to Carica.
 * Edits are made through Righe(), and the labels show the outcome after the frame's recalculation.
 * The seeding has to come before apri() or Carica, because the frame reads the archive there.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class FrameRigheOrdine : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        // The frame holds a raw pointer to the data module, so it is destroyed first; both go
        // before the base fixture's teardown.
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    TFrameOrdCTestoEdit& apri()
    {
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        frame = std::make_unique<TFrameOrdCTestoEdit>();
        // ModuloDocumenti is set before Inizializza runs, so the frame starts up with its data
        // module in place.
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        return *frame;
    }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameOrdCTestoEdit> frame;
    TStatoEditor stato;
};

TEST_F(FrameRigheOrdine, SetUpNamesThePhraseButtonsAndListsTheAgents)
{
    // A single arg(k) fills both %1 markers: k = 2 inserts code 2 with the title 'Frase 2'.
    for (int k = 1; k <= 3; ++k)
        sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO) VALUES (%1, 'Frase %1')").arg(k));
    TFrameOrdCTestoEdit& f = apri();
    // Three phrases serve six buttons: k = 2 expects "Frase 3", while k = 3 to 5 have no phrase
    // and expect the "..." placeholder.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(f.PersButton[k]->text(), k < 3 ? QStringLiteral("Frase %1").arg(k + 1) : QStringLiteral("...")) << k;
    EXPECT_EQ(f.CodiciFrasi, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(f.ComboAgente->count(), 1) << "no agents: only the empty item";
    EXPECT_EQ(f.ComboAgente->itemText(0), QString());
    EXPECT_EQ(f.ComboCodiceAgente->count(), 1);
}

TEST_F(FrameRigheOrdine, ReadOnlyRowsLeaveOnlyTheTaggedButtonsEnabled)
{
    TFrameOrdCTestoEdit& f = apri();
    // The reason passed here must come out unchanged in LabelSolaLettura, checked below.
    f.ImpostaSolaLettura(true, QStringLiteral("SCADENZE GIA' GENERATE"));
    for (QPushButton* b : {f.ButtonAnaMag, f.ButtonExportFile, f.ButtonImportDaFileHelp, f.ButtonPrimo,
                           f.ButtonPrecedente, f.ButtonSuccessivo, f.ButtonUltimo})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{f.EditCodiceArticolo, f.EditPrezzo, f.MemoNote, f.ComboAgente,
                                                      f.ButtonListino, f.PersButton[0]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.ModelloGriglia()->SolaLettura());
    EXPECT_EQ(f.LabelSolaLettura->text(), QStringLiteral("SCADENZE GIA' GENERATE"));
    // The window enables the rows page's controls again after a page change:
    // the tools stay off on read-only rows, the page can still be closed.
    f.AbilitaControlli(false);
    // Switching off and on again must not undo the read-only state: re-enabling depends on
    // SolaLettura and not just on the argument.
    f.AbilitaControlli(true);
    for (QPushButton* b : {f.ButtonListino, f.ButtonFornAlt, f.ButtonStoricoArt, f.ButtonImportDaFile,
                           f.ButtonCodiceArticolo, f.ButtonCodIVA})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {f.ButtonAnaMag, f.ButtonExportFile, f.ButtonChiudi})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(FrameRigheOrdine, PricesShowWithThePriceDecimalsAndEditPlain)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 1, 1234.5);
    TFrameOrdCTestoEdit& f = apri();
    // Three decimals are set before Carica, so the loaded price is formatted with them: 1234.5
    // shows as "1.234,500".
    f.Testo()->Decimali.Decimali = 3;
    f.Carica(QString::number(id));
    EXPECT_EQ(f.EditPrezzo->text(), QStringLiteral("1.234,500"));
    // In edit the grouping dot and the padding zeros go, leaving "1234,5", a text the user can
    // type over.
    f.Righe().edit();
    EXPECT_EQ(f.EditPrezzo->text(), QStringLiteral("1234,5"));
}

TEST_F(FrameRigheOrdine, HiddenPricesNeverShowInTheGrid)
{
    TFrameOrdCTestoEdit& f = apri();
    QTableView griglia;
    // Prices are disabled before the grid is set up, since PersonalizzaGriglia is the call that
    // hides their columns in the view it is given.
    f.DisabilitaPrezzi();
    f.PersonalizzaGriglia(griglia);
    for (const QString& c : f.ColonnePrezzi()) {
        const int col = f.ModelloGriglia()->columnOfField(c);
        // Stops the test if a price column is missing from the model, before its index is used on
        // the view.
        ASSERT_GE(col, 0) << c.toStdString();
        EXPECT_TRUE(griglia.isColumnHidden(col)) << c.toStdString();
    }
    // isHidden() tells an explicit hide apart from a parent that isn't shown; isVisible() would be
    // false in both cases.
    EXPECT_TRUE(f.EditPrezzo->isHidden());
}

TEST_F(FrameRigheOrdine, LoadShowsTheOrderAndItsTotalsAndAChangeMarksThemStale)
{
    const qint64 id = ordine();
    // The net total is 100 + 50 + 10 = 160. VAT is 22% of 150, 33, plus 4% of 10, 0.4, which gives
    // 193.4 in total.
    rigaOrdine(id, 1, QStringLiteral("A"), QStringLiteral("x"), 1, 100, 22);
    rigaOrdine(id, 2, QStringLiteral("B"), QStringLiteral("y"), 1, 50, 22);
    rigaOrdine(id, 3, QStringLiteral("C"), QStringLiteral("z"), 1, 10, 4);
    TFrameOrdCTestoEdit& f = apri();
    f.Carica(QString::number(id));
    EXPECT_EQ(f.EditNDoc->text(), QStringLiteral("0001"));
    EXPECT_EQ(f.StaticRagSoc->text(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("160"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("193,4"));
    EXPECT_EQ(f.LabelTotDoc->text(), QStringLiteral("193,4"));
    EXPECT_EQ(f.LabelQtaTot->text(), QStringLiteral("3"));

    f.Righe().edit();
    f.Righe().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(100);
    f.CalcolaImportoRiga();
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("193,4")) << "the same price changes nothing";
    // The first row becomes 2 x 100, so the net total rises to 260 at once, while the total with
    // VAT shows "(Memorizza)" until the order is stored.
    f.Righe().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
    f.CalcolaImportoRiga();
    EXPECT_EQ(f.LabelTotImp->text(), QStringLiteral("260"));
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
    ASSERT_TRUE(f.Memorizza(QString::number(id)));
    // After storing, VAT is 22% of 250, 55, plus 0.4: 260 + 55.4 = 315.4.
    EXPECT_EQ(f.LabelTotIvato->text(), QStringLiteral("315,4"));
}

TEST_F(FrameRigheOrdine, WithheldRowsOfAnExemptOrderCannotBeTypedOrStored)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 2, 5);
    sql(QStringLiteral("UPDATE ORDC SET GENERARENOTEESENZIONE = '1' WHERE ID = %1").arg(id));
    TFrameOrdCTestoEdit& f = apri();
    plat::ScriptedMessages msg;
    f.Carica(QString::number(id));
    // Asking for writable rows must not lift the lock that loading the exempt order has set.
    f.ImpostaSolaLettura(false, QString());
    EXPECT_TRUE(f.SolaLettura);
    EXPECT_FALSE(f.EditCodiceArticolo->isEnabled());
    f.NuovaRiga();
    // The grid stays empty although the archive holds one row, so Memorizza has to refuse: storing
    // this empty set must not replace the stored row.
    EXPECT_EQ(f.Righe().recordCount(), 0);
    EXPECT_FALSE(f.Memorizza(QString::number(id)));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("1"));
}

} // namespace

TEST_F(FrameRigheOrdine, PalletCountOfTheRowQuantityFromTheArticleNotes)
{
    impostazione(QStringLiteral("AbilitaTagBrivon"), QStringLiteral("1"));
    // A pallet holds 10 cartons of 12 pieces, 120 in all: 360 pieces give 3 pallets, and 100 give
    // 0.83 after rounding to two decimals.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = '<CtPerPallet=10><PzPerImballo=12>' WHERE CODICE = 'ART3'"));
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 360, 1);
    TFrameOrdCTestoEdit& f = apri();
    f.Carica(QString::number(id));
    ASSERT_TRUE(f.TagBrivonAbilitato);
    f.AggiornaNumeroPallet();
    EXPECT_EQ(f.LabelNumeroPallet->text(), QStringLiteral("N° pallet: 3"));
    f.Righe().edit();
    // Typing empties the label, so a count for the old quantity can't linger; AggiornaNumeroPallet
    // has to be called again to fill it.
    f.EditQuantita->setText(QStringLiteral("100"));
    EXPECT_TRUE(f.LabelNumeroPallet->text().isEmpty()) << "emptied while the quantity changes";
    f.AggiornaNumeroPallet();
    EXPECT_EQ(f.LabelNumeroPallet->text(), QStringLiteral("N° pallet: 0,83"));
}
