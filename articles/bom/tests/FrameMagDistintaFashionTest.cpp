// The clothing bill page of the article register ("VersioneDistArt" 1)
// driven offscreen on a real archive: rows by macro-family, the numbers kept
// without gaps, the component checks, the values stored NULL, leaving the
// page during an edit, and the value of the bill after the row rests.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "articles/bom/FrameMagDistintaFashion.h"
#include "articles/bom/tests/RegistroProva.h"
#include "platform/format/Format.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Fixture for the clothing page: it fills the archive, opens TAVOLO on its bill and leaves the
// page in p. The four rows have quantity 2 and prices 1 to 4, so the bill is worth 2*(1+2+3+4) =
// 20.
struct Fashion : RegistroProva {
    Fashion()
    {
        plat::setLibraryFormats();
        // The setting and the rows are stored before apriScheda, so the window already finds them
        // when it opens.
        tabx("VersioneDistArt", "1");
        a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'TESS', 'Tessuti')");
        a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'BOTT', 'Bottoni')");
        // VITE M6 belongs to the fabrics.
        a.exec("INSERT INTO ANAMAG2 (ID, CODICE, CLASSIFICAZIONE7) VALUES (1, 'VITE M6', 'TESS')");
        a.exec("DELETE FROM DISTINT");
        // The placeholder %1 appears three times and one arg() fills them all: n = 3 gives row 3,
        // component C3, price 3.
        for (int n : {1, 2, 3, 4})
            a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                                  "QUANTITACOMPONENTE, PREZZO, MACROFAMIGLIA) VALUES ('TAVOLO', '0', %1, 'C%1', 2, %1, 'TESS')")
                       .arg(n));
        apriScheda(1, "TAVOLO", "");
        p = f->FrameMagDistintaFashion1;
    }
    // Reads the rows from the table and not from the page, as "1=C1,2=C2", so a check sees what
    // was really stored. The inner SELECT puts them in row order before LIST joins them.
    QString righe()
    {
        return a.sql("SELECT LIST(NRIGA||'='||CODICECOMPONENTE, ',') FROM (SELECT NRIGA, CODICECOMPONENTE FROM DISTINT "
                     "WHERE CODICEARTICOLO='TAVOLO' ORDER BY NRIGA)");
    }
    void macro(const QString& codice)
    {
        // Clearing the selection first means that a code not in the list leaves nothing chosen,
        // instead of the previous family.
        p->ComboMacrofamiglia->setCurrentIndex(-1);
        for (int i = 0; i < p->ComboMacrofamiglia->count(); ++i)
            if (p->ComboMacrofamiglia->itemText(i).startsWith(codice + " ")) p->ComboMacrofamiglia->setCurrentIndex(i);
    }
    // Points to a frame of the window f, so it is set only after apriScheda and must not outlive
    // f.
    TFrameMagDistintaFashion* p = nullptr;
};

} // namespace

TEST(FrameMagDistintaFashion, TheBillTabShowsTheClothingPageWithItsValueAfterTheRowRests)
{
    Fashion t;
    EXPECT_EQ(t.f->NoteBookMag->currentIndex(), 8);
    EXPECT_EQ(t.p->EditArtCodice->text(), "TAVOLO");
    EXPECT_EQ(t.p->QueryDati.recordCount(), 4);
    // BOTT was inserted second but comes first, so the list does not follow the order of
    // insertion.
    EXPECT_EQ(t.p->ComboMacrofamiglia->itemText(0), "BOTT       - Bottoni");
    EXPECT_EQ(t.p->LabelValoreDistinta->text(), "20,00");
    // The price changes behind the page's back: row 1 goes from 2*1 to 2*10, so the total must go
    // from 20 to 38.
    t.a.exec("UPDATE DISTINT SET PREZZO = 10 WHERE CODICEARTICOLO = 'TAVOLO' AND NRIGA = 1");
    t.p->QueryDati.moveTo(2);
    // Moving to another row does not recalculate at once; the old value stays until
    // TimerComponente fires.
    EXPECT_EQ(t.p->LabelValoreDistinta->text(), "20,00");
    ASSERT_TRUE(testing_support::AttendiTimer(t.p->TimerComponente));
    EXPECT_EQ(t.p->LabelValoreDistinta->text(), "38,00");
}

TEST(FrameMagDistintaFashion, DeletingARowRenumbersTheLaterOnesOrRestoresItWhenTheRenumberingFails)
{
    Fashion t;
    // Positions count from 0, so this is row number 2. Once it is gone, 3 becomes 2 and 4 becomes
    // 3.
    t.p->QueryDati.moveTo(1);
    t.msg.answer(plat::mrYes);
    t.p->ButtonElimina->click();
    EXPECT_EQ(t.righe(), "1=C1,2=C3,3=C4");
    EXPECT_EQ(t.p->QueryDati.recordCount(), 3);
    // The cursor ends on the row before the deleted one.
    EXPECT_EQ(t.p->QueryDati.fieldByName("NRIGA").asInteger(), 1);

    t.a.exec("CREATE EXCEPTION E_PROVA 'numero rifiutato'");
    // The trigger refuses updates but not deletes, so the row goes and the renumbering after it
    // fails.
    t.a.exec("CREATE TRIGGER T_PROVA FOR DISTINT BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END");
    t.p->QueryDati.moveTo(0);
    t.msg.clear();
    t.msg.answer(plat::mrYes);
    t.p->ButtonElimina->click();
    // The confirmation and the error. The ASSERT also guards the index used below.
    ASSERT_EQ(t.msg.shown().size(), 2u);
    EXPECT_TRUE(t.msg.texts()[1].startsWith("Fallita riassegnazione numerazione\r")) << t.msg.texts()[1].toStdString();
    // Row 1 is back with its old number: the delete is undone together with the failed
    // renumbering.
    EXPECT_EQ(t.righe(), "1=C1,2=C3,3=C4");
}

TEST(FrameMagDistintaFashion, ANewRowIsCheckedAgainstItsMacroFamilyAndStoresTinyValuesNull)
{
    Fashion t;
    // Leaves rows 1, 3 and 4. The new row must take the maximum plus one, 5, and neither fill the
    // gap at 2 nor use the row count.
    t.a.exec("DELETE FROM DISTINT WHERE NRIGA = 2");
    t.p->ButtonNuovo->click();
    ASSERT_EQ(t.p->StatoPagina(), TFrameMagDistintaFashion::Nuova);
    EXPECT_EQ(t.p->EditNRiga->text(), "5");
    t.p->EditCodiceComponente->setText("VITE M6");
    t.p->ButtonMemorizza->click();
    EXPECT_EQ(t.msg.texts(), QStringList({"È obbligatorio indicare la macrofamiglia"}));
    // BOTT is a valid family but VITE M6 is classified under TESS, so the save is refused again
    // and the page stays in Nuova.
    t.macro("BOTT");
    t.p->ButtonMemorizza->click();
    EXPECT_EQ(t.msg.texts().last(), "Il componente appartiene alla macro-famiglia \"TESS\"");
    EXPECT_EQ(t.p->StatoPagina(), TFrameMagDistintaFashion::Nuova);

    // Leaving the page or closing the window during the edit is refused.
    t.msg.clear();
    t.f->TabSetMag->setCurrentIndex(0);
    EXPECT_EQ(t.f->NoteBookMag->currentIndex(), 8);
    t.f->show();
    EXPECT_FALSE(t.f->close());
    EXPECT_EQ(t.msg.texts(), QStringList({"Memorizzare o annullare la sessione di modifica",
                                          "Memorizzare o annullare la sessione di modifica"}));

    t.macro("TESS");
    // Both amounts are above zero, yet so small that the columns must end up NULL.
    t.p->EditQuantitaComponente->setText("0,000001");
    t.p->EditPrezzo->setText("0,009");
    t.p->EditDescrizioneComponente->setText("Vite d'acciaio");
    t.p->ButtonMemorizza->click();
    ASSERT_EQ(t.p->StatoPagina(), TFrameMagDistintaFashion::Consultazione) << t.msg.texts().join("|").toStdString();
    // Joining a NULL with || makes the whole result NULL, so IIF turns each one into a word first.
    // The apostrophe typed in the description is stored as an acute accent.
    EXPECT_EQ(t.a.sql("SELECT IIF(QUANTITACOMPONENTE IS NULL, 'null', '')||'|'||IIF(PREZZO IS NULL, 'null', '')||'|'||"
                      "DESCRIZIONECOMPONENTE||'|'||MACROFAMIGLIA FROM DISTINT WHERE CODICEARTICOLO='TAVOLO' AND NRIGA=5"),
              "null|null|Vite d´acciaio|TESS");
    EXPECT_EQ(t.p->QueryDati.fieldByName("NRIGA").asInteger(), 5);
    // With the edit finished the page may be left, and the notebook goes back to its first page.
    t.p->ButtonChiudi->click();
    EXPECT_EQ(t.f->NoteBookMag->currentIndex(), 0);
}
