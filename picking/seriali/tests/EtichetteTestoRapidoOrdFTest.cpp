// The piece labels of the quick-rows page on a temporary archive: every
// row of quantity N split into N rows of one piece, each article row given
// a serial, the rows without quantity given 1; the current row alone; a
// generator refusal half-way, and a quantity with decimals, leaving rows
// and serial register as before; the export cancelled.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "documents/core/seriali/BarcodeBexoni.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "picking/seriali/RegistraSeriali.h"
#include "picking/seriali/tests/SerialiProva.h"
#include "platform/ui/Form.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

// Rows go straight into RIGHEORDF, the real page and dialog are driven from there, and the outcome
// is read back from the tables and from the messages shown. Each test inserts its rows before
// calling pagina().
class EtichetteTestoRapidoOrdFTest : public testing_support::SerialiOrdFProva {
protected:
    void TearDown() override
    {
        // A test may leave here a hook that captures its own locals by reference. They are gone
        // once the test body ends, so the hook is dropped before anything else is torn down.
        SupportoEtichetteOrdF() = {};
        SerialiOrdFProva::TearDown();
    }
    // A null code or quantity is stored as SQL NULL: a row without code stands for plain text. The
    // quantity is pasted unquoted, so it must be a valid SQL number.
    void riga(int nriga, const char* codice, const char* quantita)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE) "
                           "VALUES (%1, %2, %3, 'Riga %2', %4)")
                .arg(id)
                .arg(nriga)
                .arg(codice ? QStringLiteral("'%1'").arg(QString::fromLatin1(codice)) : QStringLiteral("NULL"),
                     quantita ? QString::fromLatin1(quantita) : QStringLiteral("NULL")));
    }
    // The quick-rows page of the order standing on the row.
    TFrameOrdFTestoRapido& pagina(int nriga)
    {
        TOrdFForm& f = finestra();
        // EXPECT rather than ASSERT, because the ASSERT macros return void and this method returns
        // a reference.
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(true);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), f.PaginaRapida());
        TFrameOrdFTestoRapido& p = *f.FrameOrdFTestoRapido1;
        EXPECT_TRUE(p.QueryTesto.locate(QStringLiteral("NRIGA"), nriga));
        return p;
    }
    // The press of "&Stampa etic." with the dialog answered by `scegli`.
    void premi(TFrameOrdFTestoRapido& p, std::function<void(TCreaSeriali23Form&)> scegli)
    {
        // The driver must exist before the click, since the dialog opens and is answered inside
        // it. Forms of another type are left alone.
        plat::ModalDriver driver([&](plat::Form& form) {
            if (auto* d = qobject_cast<TCreaSeriali23Form*>(&form)) scegli(*d);
        });
        p.ButtonStampaEtic->click();
    }
    static std::function<void(TCreaSeriali23Form&)> genera(GenerazioneSeriali23 g, RigheNoQtaSeriali23 n)
    {
        // Captured by value: the lambda runs after genera() has returned.
        return [g, n](TCreaSeriali23Form& d) {
            // The enum values serve as button ids in both groups. An id missing from a group would
            // give a null button here.
            d.RadioTipoGenerazione->button(int(g))->setChecked(true);
            d.RadioRigheNoQta->button(int(n))->setChecked(true);
            d.ButtonGeneraClick(AzioneSeriali23::Genera);
        };
    }
    // "NRIGA:code:quantity:serial?" of the stored rows.
    QString righe()
    {
        // NULLs get a visible mark, so a text row without quantity reads "2:-:n:-". The serial is
        // shown only as present or not, hence its value needs a check of its own. The inner ORDER
        // BY gives the list its order.
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '-') || ':' || "
                                  "COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), 'n') || ':' || "
                                  "IIF(COALESCE(SERIALE, '') = '', '-', 'S') AS R FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(id));
    }
    // Counts the whole register, not just this order's serials.
    int registrati() { return val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")).toInt(); }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

TEST_F(EtichetteTestoRapidoOrdFTest, AllRowsGetOnePieceEachAndASerial)
{
    riga(1, "Y", nullptr);
    riga(2, nullptr, nullptr);
    riga(3, "Y", "2");
    TFrameOrdFTestoRapido& p = pagina(3);
    // Queued before the press, because the question comes up while the click is still running.
    messaggi.answer(plat::mrYes);   // rows without quantity: go on giving them 1
    premi(p, genera(GenerazioneSeriali23::TutteLeRighe, RigheNoQtaSeriali23::MettiUno));
    // Row 3, of two pieces, becomes rows 3 and 4. Text row 2 also gets quantity 1 but no serial,
    // which leaves three serials for four rows.
    EXPECT_EQ(righe(), QStringLiteral("1:Y:1:S,2:-:1:-,3:Y:1:S,4:Y:1:S")) << testi();
    EXPECT_EQ(registrati(), 3);
    // COUNT(DISTINCT) skips NULL, so the text row adds nothing and 3 means that no serial was used
    // twice.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(DISTINCT SERIALE) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("3"));
    // The page shows the new rows, and the order is locked again.
    EXPECT_EQ(p.RigheMostrate(), 4);
    EXPECT_FALSE(finestre.back()->TestoSolaLettura());
}

TEST_F(EtichetteTestoRapidoOrdFTest, TheCurrentRowIsSplitAndAloneGetsItsSerial)
{
    riga(1, "Y", "2");
    riga(2, "Y", "3");
    riga(3, "X", "1");
    TFrameOrdFTestoRapido& p = pagina(2);
    premi(p, genera(GenerazioneSeriali23::RigaCorrente, RigheNoQtaSeriali23::Elimina));
    // Every row is split, not only the current one: 2, 3 and 1 pieces become rows 1-2, 3-5 and 6.
    // Old row 2 now starts at 3, and only that first piece gets the serial.
    EXPECT_EQ(righe(), QStringLiteral("1:Y:1:-,2:Y:1:-,3:Y:1:S,4:Y:1:-,5:Y:1:-,6:X:1:-")) << testi();
    EXPECT_EQ(registrati(), 1);
    // The page follows the current row to its new number.
    EXPECT_EQ(p.QueryTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 3);
}

TEST_F(EtichetteTestoRapidoOrdFTest, RowsWithoutQuantityGoAndTheRestAreNumberedFromOne)
{
    // Stored out of order; an article row without quantity goes, a text row stays.
    riga(5, "Y", "1");
    riga(1, "Y", "2");
    riga(3, "Y", nullptr);
    riga(2, nullptr, nullptr);
    riga(6, "X", "3");
    riga(4, "X", nullptr);
    TTabXForm& ctx = **contesto(utente);
    {
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        // Called directly, without page or dialog. A failure leaves the test before Conferma.
        ASSERT_TRUE(EliminaRigheSenzaQuantita(ambito, ctx, id)) << testi();
        ambito.Conferma();
    }
    // Rows 3 and 4 go, and 1, 2, 5 and 6 close up to 1-4. Quantities 2 and 3 stay whole, as this
    // step does not split.
    EXPECT_EQ(righe(), QStringLiteral("1:Y:2:-,2:-:n:-,3:Y:1:-,4:X:3:-")) << testi();
}

TEST_F(EtichetteTestoRapidoOrdFTest, ARefusalHalfWayOrAQuantityWithDecimalsChangesNothing)
{
    riga(1, "Y", "2");
    riga(2, "Z", "1");
    riga(3, "Y", "1");
    sql(QStringLiteral("CREATE EXCEPTION SERIALE_PROVA 'seriale rifiutato'"));
    // The refusal comes from the database itself, on the article placed between two rows of Y.
    sql(QStringLiteral("CREATE TRIGGER ANASERMAG_PROVA FOR ANASERMAG BEFORE INSERT AS BEGIN "
                       "IF (NEW.CODICEARTICOLO = 'Z') THEN EXCEPTION SERIALE_PROVA; END"));
    const QString prima = righe();
    {
        TFrameOrdFTestoRapido& p = pagina(1);
        premi(p, genera(GenerazioneSeriali23::TutteLeRighe, RigheNoQtaSeriali23::Elimina));
        ASSERT_EQ(messaggi.texts().size(), 1) << testi();
        EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("seriale rifiutato"))) << testi();
        EXPECT_EQ(righe(), prima);
        EXPECT_EQ(registrati(), 0);
        EXPECT_FALSE(finestre.back()->TestoSolaLettura());
    }
    // The block above has ended, so its page reference is no longer in use when the windows are
    // dropped.
    finestre.clear();
    sql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = 2.5 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    const QString conDecimali = righe();
    messaggi.clear();
    TFrameOrdFTestoRapido& p = pagina(1);
    // The current row is 1 but the decimals are on row 3: the check covers the whole order even
    // when one row is asked for.
    premi(p, genera(GenerazioneSeriali23::RigaCorrente, RigheNoQtaSeriali23::Elimina));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: la riga n° 3 ha una quantità non intera: impossibile generare i seriali")});
    EXPECT_EQ(righe(), conDecimali);
    EXPECT_EQ(registrati(), 0);
}

TEST_F(EtichetteTestoRapidoOrdFTest, AnExportCancelledSaysNothing)
{
    riga(1, "Y", "1");
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = 'Y0001' WHERE CODICEDOCUMENTO = %1").arg(id));
    bool chiesto = false;
    SupportoEtichetteOrdF().PreparaExport = [&](TExportFileBarcode& x) {
        x.ScegliFile = [&] {
            chiesto = true;
            return QString();
        };
    };
    TFrameOrdFTestoRapido& p = pagina(1);
    premi(p, [](TCreaSeriali23Form& d) { d.ButtonExportClick(); });
    // Without this, the empty message list would also pass if the export had never started.
    EXPECT_TRUE(chiesto);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

} // namespace
