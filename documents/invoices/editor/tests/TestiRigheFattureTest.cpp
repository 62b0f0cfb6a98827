// The row text tools of the invoice window on a temporary archive: a
// phrase with the customer's town on either kind of invoice, free text cut
// at the field's length above the current row, the article-code release
// refused on read-only rows, and the gift phrases put in when the rows
// close.
#include <gtest/gtest.h>

#include <QAction>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"

using namespace warf;

namespace {

// Runs the row text tools on invoices whose rows were written straight into the archive. Tools
// that work on the open rows are checked in the window's row table through descrizioni, while
// those whose result is stored are checked by a query. The current row matters: a test places it
// before using a tool, because the tool inserts next to it. Dialog answers are queued before the
// action that asks.
class TestiRigheFattureTest : public testing_support::ComandiFattureProva {
protected:
    // The descriptions of the rows shown, in order.
    QStringList descrizioni(TFattureForm& f)
    {
        plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
        QStringList r;
        // Rows are read by index, not with first() and next(), the moves by which the tests choose
        // the current row.
        for (int i = 0; i < t.recordCount(); ++i) r << t.rowValue(i, t.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString();
        return r;
    }
};

// The same phrase is carried into a sales and a purchase invoice. The town mark is filled from
// CLIENTI, so "Consegna a Lecco" may come out for the sales invoice and must not for the purchase
// one.
TEST_F(TestiRigheFattureTest, APhraseFollowsTheCurrentRowWithTheTownOfASalesCustomerOnly)
{
    sql("UPDATE CLIENTI SET CITTA = 'Lecco' WHERE CODICE = '1000'");
    // 105 characters: three rows of at most 50.
    const QString frase = QStringLiteral("Consegna a <CLIENTI.CITTA> ") + QString(78, QLatin1Char('z'));
    sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI, DESCAGG, ESCLFATT) VALUES (1, 'Citta', '%1', '0', '0')")
            .arg(frase));
    for (bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto ? "purchase" : "sales");
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QStringLiteral("ART1"), QStringLiteral("Prima"), 1, 10);
        rigaFattura(acquisto, id, 2, QStringLiteral("ART1"), QStringLiteral("Ultima"), 1, 10);
        TFattureForm& f = righe(id, acquisto);
        // With the first row current the phrase must land between the two rows; the checks on
        // first and last depend on this.
        f.FrameFattureTestoEdit1->Righe().first();
        RiportaFrase(f.FrameFattureTestoEdit1->ScritturaRighe(), QStringLiteral("1"), false, f.TabellaTestata, f.IDDocumento);
        const QStringList d = descrizioni(f);
        // Two rows were there and three are added, for both kinds alike, though putting the town
        // in shortens the text from 105 to 95 characters.
        ASSERT_EQ(d.size(), 5) << d.join(" | ").toStdString();
        EXPECT_EQ(d.first(), QStringLiteral("Prima"));
        EXPECT_EQ(d.last(), QStringLiteral("Ultima"));
        // One comparison covers both kinds: the start must match for sales and must not for
        // purchases.
        EXPECT_EQ(d[1].startsWith(QStringLiteral("Consegna a Lecco")), !acquisto) << d[1].toStdString();
        for (const QString& r : d) EXPECT_LE(r.size(), 50);
    }
}

// 62 characters against a field of 50 give a row of 50 and one of 12, in that order, above the row
// that was current.
TEST_F(TestiRigheFattureTest, FreeTextCutAtTheFieldLengthLandsAboveTheCurrentRow)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Prima"), 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Ultima"), 1, 10);
    TFattureForm& f = righe(id);
    f.FrameFattureTestoEdit1->Righe().last();
    {
        plat::ModalDriver d([](plat::Form& w) {
            // The cast is to a reference, so a form of another type would throw std::bad_cast
            // instead of being filled in.
            auto& t = dynamic_cast<TTestoLiberoForm&>(w);
            t.MemoTesto->setPlainText(QString(62, QLatin1Char('x')));
            t.RadioRiportaTesto->SetItemIndex(0);
            t.RadioTipoRiporto->SetItemIndex(0);
            t.ButtonOk->click();
        });
        f.Testolibero1->trigger();
        // Exactly one form was shown; with 0 the text would never have been entered.
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(descrizioni(f), (QStringList{QStringLiteral("Prima"), QString(50, QLatin1Char('x')), QString(12, QLatin1Char('x')),
                                           QStringLiteral("Ultima")}));
    EXPECT_TRUE(f.TestoModificato);
}

// Both commands give the same refusal. No ModalDriver is set up, because the free text form must
// not open at all.
TEST_F(TestiRigheFattureTest, TheCodeIsNotFreedOnReadOnlyRows)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Prima"), 1, 10);
    // Registered before the rows are opened, since the read-only state is decided at the opening.
    sql(QStringLiteral("UPDATE FATTURE SET REGISTRATO = '1' WHERE ID = %1").arg(id));
    TFattureForm& f = righe(id);
    messaggi.clear();
    f.Liberacodicearticolo1->trigger();
    f.Testolibero1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Testo in sola lettura"), QStringLiteral("Testo in sola lettura")}));
}

// The two rows differ in price, 10 against 0.01, and the phrase found in TABX under
// FraseOmaggioItaliano must follow the second one as a row of its own.
TEST_F(TestiRigheFattureTest, ClosingPutsTheGiftPhraseAfterAGiftRowAtTheEnd)
{
    regola(QStringLiteral("AbilitaRiportoFrasiOmaggi"), QStringLiteral("1"));
    sql("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'FraseOmaggioItaliano', 'Omaggio')");
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Venduto"), 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Regalo"), 1, 0.01);
    TFattureForm& f = righe(id);
    messaggi.clear();
    // Queued before the closing, because the question comes up inside ChiudiRighe.
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Riporto le frasi per gli omaggi?")});
    // Read from the archive, which shows that the added row was stored too. The inner ORDER BY
    // fixes the order in which LIST joins the descriptions.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, '|') FROM (SELECT DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1 "
                                 "ORDER BY NRIGA)")
                      .arg(id)),
              QStringLiteral("Venduto|Regalo|Omaggio"));
}

// The wordings sit in the kit article's notes as code;wording pairs. There are three, but C3 has
// no row on the invoice, so two replacements are offered.
TEST_F(TestiRigheFattureTest, AlternativeWordingReplacesOnlyTheComponentsOwnRowsOnce)
{
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, NOTE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'KIT05', 'Kit', "
        "'<DescAltComp>C1;Primo per il cliente</DescAltComp><DescAltComp>C2;Secondo per il cliente</DescAltComp>"
        "<DescAltComp>C3;Terzo per il cliente</DescAltComp>')");
    // arg() fills every %1, so for i = 2 the row number is 2 and the component C2.
    for (int i = 1; i <= 3; ++i)
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                           "VALUES ('KIT05', '0', %1, 'C%1', 1)")
                .arg(i));
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET SCARICATO = NULL WHERE ID = %1").arg(id));
    // The kit's heading row has no article code; its text is what names KIT05.
    rigaFattura(false, id, 1, QString(), QStringLiteral("<**KIT05          *   **>1"), 0, 0, 0);
    rigaFattura(false, id, 2, QStringLiteral("C1"), QStringLiteral("Descr C1"), 1, 5);
    rigaFattura(false, id, 3, QStringLiteral("C2"), QStringLiteral("Descr C2"), 1, 5);
    // Row 4 holds another article: the third wording is not for it.
    rigaFattura(false, id, 4, QStringLiteral("ART1"), QStringLiteral("Altro"), 1, 5);
    TFattureForm& f = su(id);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.Assegnanomenclaturealternativeaicomponenti1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Individuate 2 diciture da sostituire: procedere?"),
                                             QStringLiteral("Sostituzione effettuata")}));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, '|') FROM (SELECT DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1 "
                                 "AND NRIGA > 1 ORDER BY NRIGA)")
                      .arg(id)),
              QStringLiteral("Primo per il cliente|Secondo per il cliente|Altro"));
    messaggi.clear();
    // The wordings are already in place, so the command finds nothing to do and asks no question.
    f.Assegnanomenclaturealternativeaicomponenti1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non sono state rilevate sostituzioni da effettuare")});
}

// Rows start with an amount of 10 and VAT code 0. Leaving a plain row after setting quantity 3
// must give 3 x 10 = 30 and code 22, while a row between a kit's heading and its closing row keeps
// both values.
TEST_F(TestiRigheFattureTest, LeavingAnEditedRowCompletesItsAmountAndVatCodeButNotAKitComponents)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Sciolto"), 1, 10, 0);
    rigaFattura(false, id, 2, QString(), distinta::ComponiTestataKit(distinta::TipoTestataKit::SoloImpianto,
                                                                      QStringLiteral("KIT1"), QString(), 1.0),
                0, 0, 0);
    rigaFattura(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Componente"), 1, 10, 0);
    rigaFattura(false, id, 4, QString(), distinta::ChiusuraKit(distinta::TipoTestataKit::SoloImpianto), 0, 0, 0);
    rigaFattura(false, id, 5, QStringLiteral("ART1"), QStringLiteral("Dopo il gruppo"), 1, 10, 0);
    // Written without quantity, price or amount, so that IMPORTO starts out null.
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, 6, 'Solo testo')").arg(id));
    TFattureForm& f = righe(id);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    // Goes to the row numbered from 1, changes its quantity, leaves it and comes back, then
    // returns "amount|VAT code". Leaving is the step under test: it posts the row and triggers the
    // completion.
    auto lascia = [&](int riga) {
        t.first();
        for (int i = 1; i < riga; ++i) t.next();
        t.edit();
        t.fieldByName(QStringLiteral("QUANTITA")).setValue(3.0);
        f.TestoModificato = true;
        // Left for the row above (below for the first), then back on it.
        if (riga == 1)
            t.next();
        else
            t.prior();
        // moveTo counts from 0, hence the minus one.
        t.moveTo(riga - 1);
        // arg() writes a double in its short form, so 30.0 reads "30"; an empty VAT code leaves
        // nothing after the bar.
        return QStringLiteral("%1|%2").arg(t.fieldByName(QStringLiteral("IMPORTO")).asFloat()).arg(
            t.fieldByName(QStringLiteral("CODIVA")).asString());
    };
    EXPECT_EQ(lascia(1), QStringLiteral("30|22")) << "a plain row";
    EXPECT_EQ(lascia(3), QStringLiteral("10|")) << "a component keeps what the explosion gave it";
    EXPECT_EQ(t.fieldByName(QStringLiteral("QUANTITA")).asFloat(), 3.0) << "the edit is posted all the same";
    EXPECT_EQ(lascia(5), QStringLiteral("30|22")) << "after the group's closing rows are plain again";
    // A descriptive row keeps its empty amount.
    t.last();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("Solo testo, corretto"));
    // Moving up and down again leaves the row and returns to it, as lascia does for the others.
    t.prior();
    t.next();
    // Null and not 0: completing the row must not invent an amount for plain text.
    EXPECT_TRUE(t.fieldByName(QStringLiteral("IMPORTO")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Solo testo, corretto"));
    f.ChiudiRighe();
}

} // namespace
