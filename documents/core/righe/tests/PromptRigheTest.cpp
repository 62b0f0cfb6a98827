// The row-entry prompts: the values each accepts and refuses, the decimal
// comma typed as a point, the options of each export format, and the band
// setting that only an installation with "BAG" barcodes keeps.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/righe/PromptRighe.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::saveScreenshot;

namespace {
} // namespace

// A case with a null messaggio must be accepted; the others must show exactly that one message and
// leave the form open.
TEST(RowPrompts, CommissionIsLeftOnlyWithADecimalNumber)
{
    const struct { const char* testo; const char* messaggio; } casi[] = {
        {"", "Specificare una provvigione"},
        {"2a", "Specificare una provvigione valida"},
        {"2,5,1", "Specificare una provvigione valida"},
        {"2,5", nullptr},
    };
    for (const auto& c : casi) {
        // Each value gets a fresh form, so the modal result left by one case cannot be taken for
        // the result of the next.
        TAvProvForm f;
        EXPECT_EQ(f.caption(), QStringLiteral("Variazione prezzo articolo"));
        plat::ScriptedMessages msg;
        f.EditProvvigione->setText(QString::fromUtf8(c.testo));
        f.ButtonOk->click();
        if (c.messaggio) {
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.testo;
            EXPECT_EQ(f.modalResult(), plat::mrNone) << c.testo;
        } else {
            EXPECT_TRUE(msg.texts().isEmpty()) << c.testo;
            EXPECT_EQ(f.modalResult(), plat::mrOk);
        }
    }
    // Neither Escape nor closing the window leaves it without a value.
    int esito = -1;
    // The driver must exist before showModal, because showModal blocks and only this function can
    // work the form while it is up.
    plat::ModalDriver d([&](plat::Form& f) {
        auto& p = static_cast<TAvProvForm&>(f);
        testing_support::PremiTasto(&p, Qt::Key_Escape);
        p.close();
        // Still being visible after both Escape and close proves the two were refused. The "3" and
        // Ok that follow are then what ends showModal with mrOk.
        EXPECT_TRUE(p.isVisible());
        saveScreenshot(&p, QStringLiteral("TAvProvForm"));
        p.EditProvvigione->setText(QStringLiteral("3"));
        p.ButtonOk->click();
    });
    TAvProvForm f;
    esito = f.showModal();
    EXPECT_EQ(esito, plat::mrOk);
}

TEST(RowPrompts, SecondUnitQuantityTypedWithAPointShowsAComma)
{
    TInsQUdm2Form f;
    EXPECT_EQ(f.caption(), QStringLiteral("Quantità 2° unità di misura"));
    EXPECT_EQ(f.RadioTipoOperativita->ItemIndex(), 0);
    EXPECT_EQ(f.EditUDM->maxLength(), 2);
    plat::ScriptedMessages msg;
    // Two refusals on one form: the empty field first, then "1x", which is not a number. Both
    // leave the modal result at mrNone, so the same form can go on to the accepted value.
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È necessario specificare una quantità")});
    f.EditQta->setText(QStringLiteral("1x"));
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Attenzione: specificare un valore numerico valido per Quantità"));
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    f.EditQta->clear();
    // The text is typed instead of set, because Qt's setText sends no key events and the change
    // from point to comma belongs to typing.
    testing_support::DigitaTesto(f.EditQta, QStringLiteral("1.5"));
    EXPECT_EQ(f.EditQta->text(), QStringLiteral("1,5"));
    f.ButtonOk->click();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_DOUBLE_EQ(f.Quantita(), 1.5);
    // Still the two earlier refusals: accepting "1,5" adds no message.
    EXPECT_EQ(msg.texts().size(), 2);
    saveScreenshot(&f, QStringLiteral("TInsQUdm2Form"));
}

TEST(RowPrompts, FreeTextNeedsATextAndCancelCarriesNothing)
{
    TTestoLiberoForm f;
    EXPECT_EQ(f.RadioRiportaTesto->ItemIndex(), 0);
    EXPECT_EQ(f.RadioTipoRiporto->ItemIndex(), 1);
    plat::ScriptedMessages msg;
    // Spaces and a line break alone count as no text.
    f.MemoTesto->setPlainText(QStringLiteral("  \n "));
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun testo inserito")});
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    f.MemoTesto->setPlainText(QStringLiteral("Consegna al piano"));
    saveScreenshot(&f, QStringLiteral("TTestoLiberoForm"));
    // Cancel is pressed while a valid text is in the memo, so mrCancel cannot come from a missing
    // text.
    f.ButtonCancel->click();
    EXPECT_EQ(f.modalResult(), plat::mrCancel);
    // The first form already carries mrCancel, so Ok is tried on a new one with the same text.
    TTestoLiberoForm g;
    g.MemoTesto->setPlainText(QStringLiteral("Consegna al piano"));
    g.ButtonOk->click();
    EXPECT_EQ(g.modalResult(), plat::mrOk);
}

// Prepares two bands and a stored setting of 5, so a test can tell the starting band (5,
// "Ingrosso") from a chosen one (7, "Dettaglio").
class ExportPrompt : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        sql("CREATE TABLE FASCESC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))");
        sql("INSERT INTO FASCESC (ID, NOME) VALUES (5, 'Ingrosso')");
        sql("INSERT INTO FASCESC (ID, NOME) VALUES (7, 'Dettaglio')");
        impostazione(QStringLiteral("FasciaExpLog1"), QStringLiteral("5"));
    }
    // Reads the stored setting of no particular user straight from the table, so the tests see
    // what was saved and not what the form shows.
    QString fascia() { return val("SELECT TESTO FROM TABX WHERE NOME = 'FasciaExpLog1' AND UTENTE IS NULL"); }
    // The form receives the address of this pointer, so it is assigned before a form is built.
    TDataModuleLert* dm = nullptr;
};

TEST_F(ExportPrompt, EachFormatShowsItsOwnOptions)
{
    // The pass without "BAG" comes first, because the setting written for the second pass stays in
    // the table.
    for (bool bag : {false, true}) {
        if (bag) impostazione(QStringLiteral("TipoBarcode"), QStringLiteral("BAG"));
        dm = &modulo();
        TTipoExportDocForm f(nullptr, &dm);
        EXPECT_EQ(f.Bag, bag);
        EXPECT_EQ(f.RadioTipoExport->ItemIndex(), 0);
        EXPECT_EQ(f.EditFasciaExpLog1->text(), QStringLiteral("5"));
        for (int i = 0; i < 8; ++i) {
            f.RadioTipoExport->Voce(i)->click();
            // isHidden is used because the form is not shown here, and in Qt isVisible is false
            // for the children of an unshown window. Example: item 3 without "BAG" must keep both
            // band controls hidden, and with "BAG" must reveal them.
            EXPECT_EQ(!f.RadioCodiceEsportazione->isHidden(), i == 2) << i;
            EXPECT_EQ(!f.EditFasciaExpLog1->isHidden(), i == 3 && bag) << i << bag;
            EXPECT_EQ(!f.ButtonFasciaExpLog1->isHidden(), i == 3 && bag) << i << bag;
            EXPECT_EQ(!f.CheckInviaMail->isHidden(), i == 4 && bag) << i << bag;
            EXPECT_EQ(!f.CheckOrdinamentoCodice2->isHidden(), i == 6) << i;
            EXPECT_FALSE(f.CheckPrezziSconti->isHidden());
        }
        if (bag) {
            f.RadioTipoExport->Voce(3)->click();
            saveScreenshot(&f, QStringLiteral("TTipoExportDocForm"));
        }
    }
}

TEST_F(ExportPrompt, BandIsDecodedAndStoredOnEveryCloseOnlyWithBag)
{
    dm = &modulo();
    {
        // Without "BAG" the setting is never rewritten, whatever the field holds.
        TTipoExportDocForm f(nullptr, &dm);
        // The field is changed to 7 and confirmed with Ok, yet the table must still hold 5.
        plat::ModalDriver d([&](plat::Form& w) {
            static_cast<TTipoExportDocForm&>(w).EditFasciaExpLog1->setText(QStringLiteral("7"));
            static_cast<TTipoExportDocForm&>(w).ButtonOk->click();
        });
        EXPECT_EQ(f.showModal(), plat::mrOk);
        EXPECT_EQ(fascia(), QStringLiteral("5"));
    }
    impostazione(QStringLiteral("TipoBarcode"), QStringLiteral("BAG"));
    dm = &modulo();
    QString richiesta;
    // The search hook is shared by the whole program, so its value is kept here and put back after
    // the dialog closes.
    auto prima = RicercaAzinelSostituibile();
    // Answers in place of the search window: it records the request for the checks below and
    // returns band 7 as the chosen one.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("7");
        return true;
    };
    TTipoExportDocForm f(nullptr, &dm);
    f.RadioTipoExportClick();
    f.RadioTipoExport->Voce(3)->click();
    // The description is filled when the timer fires, not when the field changes, so it is read
    // only after waiting.
    ASSERT_TRUE(testing_support::AttendiTimer(f.TimerFascia));
    EXPECT_EQ(f.EditDescrizioneFascia->text(), QStringLiteral("Ingrosso"));
    plat::ModalDriver d([&](plat::Form& w) {
        auto& e = static_cast<TTipoExportDocForm&>(w);
        e.ButtonFasciaExpLog1->click();
        EXPECT_TRUE(e.EditDescrizioneFascia->text().isEmpty()) << "the description waits for the timer";
        ASSERT_TRUE(testing_support::AttendiTimer(e.TimerFascia));
        // The band moved from 5 to 7, so the description must follow from "Ingrosso" to
        // "Dettaglio" before Cancel is pressed.
        EXPECT_EQ(e.EditDescrizioneFascia->text(), QStringLiteral("Dettaglio"));
        e.ButtonCancel->click();
    });
    EXPECT_EQ(f.showModal(), plat::mrCancel);
    RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>FASCESC</NomeTabella>"))) << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<CampoRitorno>ID</CampoRitorno>")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<SituazioneForm>26</SituazioneForm>")));
    EXPECT_EQ(fascia(), QStringLiteral("7")) << "a band chosen and then cancelled is still kept";

    // A band that is not a whole number names none and reaches no statement.
    TTipoExportDocForm g(nullptr, &dm);
    // The text begins with an existing band number, so an empty description proves that the whole
    // text is judged and not just its leading 7.
    g.EditFasciaExpLog1->setText(QStringLiteral("7'x"));
    ASSERT_TRUE(testing_support::AttendiTimer(g.TimerFascia));
    EXPECT_TRUE(g.EditDescrizioneFascia->text().isEmpty());
}
