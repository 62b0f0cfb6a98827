// The article label dialog on a real archive and a private print server:
// pack quantity from the notes, the settings it reads and stores, the
// template by model and threshold, one job per label, the print engine's
// path for the custom model, the article by code or through the register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "articles/register/EsportazioniArticoli.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Messages.h"
#include "printing/labels/StEticArtForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/etichette/StEtAnamForm.h"

using testing_support::ArticoliProva;
using testing_support::TempFolder;
using warf::TStEtAnamForm;
namespace pp = plat::print;

namespace {

// The tag needs the blank after its colon: "*QCF: 7" gives 7, while "*QCF:12" falls back to 1.
// Reading stops where the digits end, so "24 pezzi" gives 24. A tag without a number, a zero or
// empty notes also give 1, so the result here is never empty or zero.
TEST(StEtAnam, PackQuantityComesFromTheNotesTag)
{
    struct Caso {
        QString note, quantita;
    };
    const Caso casi[] = {
        {"Prima riga\r\n*QCF: 12\r\naltro", "12"},
        {"*QCF: 12\nx", "12"},
        {"*QCF: 7", "7"},
        {"*QCF: 24 pezzi", "24"},
        {"*QCF: X", "1"},
        {"*QCF: 0", "1"},
        {"*QCF:12", "1"},
        {"", "1"},
    };
    for (const Caso& c : casi) EXPECT_EQ(TStEtAnamForm::QuantitaDaNote(c.note), c.quantita) << c.note.toStdString();
}

// A length up to and including the threshold takes the "13" file and a longer one the "20" file.
// Models 2 and 4 have a single template, so length 30 changes nothing for them. The 13 in a name
// is fixed text: with threshold 14, a length of 14 still picks StEticArt13.TXT.
TEST(StEtAnam, TemplateByModelAndThreshold)
{
    struct Caso {
        int modello, lunghezza, soglia;
        const char* file;
    };
    const Caso casi[] = {
        {0, 13, 13, "StEticArt13.TXT"},       {0, 14, 13, "StEticArt20.TXT"},
        {1, 5, 13, "StEtic2Art13.TXT"},       {1, 14, 13, "StEtic2Art20.TXT"},
        {2, 30, 13, "StEtic3Art.TXT"},        {3, 13, 13, "StEticArtSmall13.TXT"},
        {3, 14, 13, "StEticArtSmall20.TXT"},  {4, 30, 13, "StEticArtCustom1.TXT"},
        {0, 14, 14, "StEticArt13.TXT"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TStEtAnamForm::NomeModello(c.modello, c.lunghezza, c.soglia), c.file) << c.modello << " " << c.lunghezza;
}

// One print server serves the whole suite, while archive, templates and dialog are built again for
// each test. Both articles are chosen for their edges: one code is a character longer than the
// default threshold, the other has a tag without a number.
class StEtAnamCups : public testing_support::SuiteServerStampa {
protected:
    static void SetUpTestSuite()
    {
        AvviaServer({"Zebra1", "Zebra2"});
        warf::RegistraStampanteEtichetteArticolo();
    }
    static void TearDownTestSuite()
    {
        // The printer registered for the suite is replaced with an empty one before the server
        // goes down, so nothing registered here is left behind for later suites.
        warf::RegistraStampanteEtichette({});
        testing_support::SuiteServerStampa::TearDownTestSuite();
    }
    void SetUp() override
    {
        testing_support::SuiteServerStampa::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // here before going on.
        if (IsSkipped()) return;
        a = std::make_unique<ArticoliProva>(false);
        // This code has 14 characters, one more than the threshold of 13 that the dialog proposes,
        // so model 0 picks the "20" template unless the threshold is raised.
        id = a->aggiungiArticolo("ABCDEFGHIJKLMN", "", "C", "Maglia blu");
        a->exec(QStringLiteral("UPDATE ANAMAG SET NOTE = 'Confezione\r\n*QCF: 12\r\nfine' WHERE ID = %1").arg(id));
        idCorto = a->aggiungiArticolo("CORTO", "S", "C", "Camicia");
        a->exec(QStringLiteral("UPDATE ANAMAG SET NOTE = '*QCF: X' WHERE ID = %1").arg(idCorto));
        // Templates in a "report" folder spelt otherwise than the dialog
        // spells it.
        QDir(bin.path()).mkdir("report");
        // The two model 0 templates begin with different text and only the "20" one prints the
        // description, so the bytes that reach the printer tell which file was used.
        scrivi("steticart13.txt", "T13 <CODICE> <QFC>");
        scrivi("StEticArt20.TXT", "T20 <CODICE> <QFC> <DESCRIZIONE>");
        scrivi("StEticArtCustom1.TXT", "C <CODICE>");
        slot = a->modulo();
        ctx = a->dm(slot)->Contesto();
        // The dialog looks for its "report" folder under BinDir, so this entry has to be in the
        // context before a test asks for a template path.
        ctx->Inserisci(QString(), "BinDir", QString(), bin.path(), QString(), QString(), QString(), QString(), QString());
        // The combo lists printers by descriptor, not by queue name. The map lets a test find the
        // entry of a queue; a queue the system does not report gets no entry.
        for (const QString& n : {QStringLiteral("Zebra1"), QStringLiteral("Zebra2")})
            if (auto info = pp::printerInfo(n)) voce[n] = DescrittoreStampante(*info);
    }
    // The dialog works on the archive's module through slot, so it is destroyed here while the
    // archive still exists.
    void TearDown() override { f.reset(); }

    void scrivi(const QString& nome, const QByteArray& testo) { ASSERT_FALSE(bin.write("report/" + nome, testo).isEmpty()); }
    // The fixture owns the dialog. A second call builds the new dialog, then destroys the previous
    // one, so a reference returned earlier must not be used after it.
    TStEtAnamForm& apri(int articolo)
    {
        f = std::make_unique<TStEtAnamForm>(nullptr, slot, QString::number(articolo));
        f->show();
        return *f;
    }
    // Presses "&Stampa" answering Yes to the question.
    void stampa(plat::ScriptedMessages& msg)
    {
        // The answer is queued before the click because the question is asked and answered inside
        // click().
        msg.answer(plat::mrYes);
        f->ButtonStampa->click();
    }

    TempFolder bin;
    std::unique_ptr<ArticoliProva> a;
    warf::TDataModuleBase** slot = nullptr;
    warf::TTabXForm* ctx = nullptr;
    std::unique_ptr<TStEtAnamForm> f;
    int id = 0, idCorto = 0;
    std::map<QString, QString> voce;
};

TEST_F(StEtAnamCups, OpensOnTheArticleWithItsPackQuantityAndTheUsersSettings)
{
    // The dialog reads its settings while opening, so they are written first. Printer, model and
    // date are all set away from their defaults to show that they were really read.
    warf::TDataModuleWarf* dm = a->dm(slot);
    ASSERT_TRUE(dm->SettaValoreTabX("StampanteEtichetteArt", voce["Zebra2"], true));
    ASSERT_TRUE(dm->SettaValoreTabX("ModelloStEtic", "3", true));
    ASSERT_TRUE(dm->SettaValoreTabX("RiportaDataEtichetteArt", "0", true));
    TStEtAnamForm& d = apri(id);
    EXPECT_EQ(d.caption(), "Stampa etic. mag. - Utente: mario - Ditta: DITTA");
    EXPECT_EQ(d.EditCodice->text(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(d.EditDescrizione->text(), "Maglia blu");
    EXPECT_EQ(d.EditDescrizione->maxLength(), 50);
    EXPECT_EQ(d.EditQtaConf->text(), "12");
    EXPECT_EQ(d.EditNumEtichette->text(), "1");
    EXPECT_EQ(d.EditSoglia->text(), "13");
    EXPECT_EQ(d.ComboStampante->currentText(), voce["Zebra2"]);
    EXPECT_GE(d.ComboStampante->count(), 2);
    EXPECT_EQ(d.RadioModello->itemIndex(), 3);
    EXPECT_FALSE(d.CheckRiportaData->isChecked());
    testing_support::saveScreenshot(&d, "StEtAnamForm");

    // Closing stores the model and the date switch for the user.
    d.RadioModello->setItemIndex(2);
    d.CheckRiportaData->setChecked(true);
    // Closing only ends the dialog; the object stays alive in the fixture, which is why
    // StampanteEtichette can still be read through d below.
    d.ButtonChiudi->click();
    EXPECT_EQ(dm->ValoreTabX("ModelloStEtic", true), "2");
    EXPECT_EQ(dm->ValoreTabX("RiportaDataEtichetteArt", true), "1");
    EXPECT_EQ(d.StampanteEtichette, nullptr);

    // Without settings: the first model, the date unchecked, "*QCF: X" 1.
    ASSERT_TRUE(dm->SettaValoreTabX("ModelloStEtic", "", true));
    ASSERT_TRUE(dm->SettaValoreTabX("RiportaDataEtichetteArt", "", true));
    // From here on d refers to a destroyed dialog; only e may be used.
    TStEtAnamForm& e = apri(idCorto);
    EXPECT_EQ(e.EditQtaConf->text(), "1");
    EXPECT_EQ(e.RadioModello->itemIndex(), 0);
    EXPECT_FALSE(e.CheckRiportaData->isChecked());
}

TEST_F(StEtAnamCups, ThreeLabelsAreThreeJobsOfTheTemplateThatTheThresholdPicks)
{
    plat::ScriptedMessages msg;
    TStEtAnamForm& d = apri(id);
    // findText gives -1 for an unknown text and that would clear the combo, so the full descriptor
    // is needed here.
    d.ComboStampante->setCurrentIndex(d.ComboStampante->findText(voce["Zebra1"]));
    d.RadioModello->setItemIndex(0);
    d.EditNumEtichette->setText("3");
    // The label takes the description as typed in the dialog, not the one stored in the archive.
    d.EditDescrizione->setText("Descrizione cambiata");
    stampa(msg);
    EXPECT_EQ(msg.texts(), QStringList({"Procedere con la stampa delle etichette?"}));
    // The template has no line end, so the closing CR LF is added by the printing. One label is 44
    // bytes, and three make the 132 that are waited for.
    const QByteArray una = "T20 ABCDEFGHIJKLMN 12 Descrizione cambiata\r\n";
    EXPECT_EQ(cups_->waitOutput("Zebra1", una.size() * 3), una + una + una);
    EXPECT_EQ(pp::jobs("Zebra1").size(), 3u);

    // The threshold emptied is 13: still the "20" template; 14 takes the
    // "13" one (found without regard to case).
    d.EditNumEtichette->setText("1");
    d.EditSoglia->clear();
    EXPECT_TRUE(d.PercorsoModello().endsWith("/report/StEticArt20.TXT"));
    // A code of 14 characters is now within the threshold, so the choice moves to the "13" file.
    d.EditSoglia->setText("14");
    EXPECT_EQ(d.PercorsoModello(), bin.file("report/steticart13.txt"));
    stampa(msg);
    const QByteArray tredici = "T13 ABCDEFGHIJKLMN 12\r\n";
    // The queue's output accumulates during the test: the 23 bytes of the new label follow the 132
    // already printed.
    EXPECT_EQ(cups_->waitOutput("Zebra1", una.size() * 3 + tredici.size()), una + una + una + tredici);
}

TEST_F(StEtAnamCups, NumberOfLabelsZeroOrNotANumberPrintsNothing)
{
    plat::ScriptedMessages msg;
    TStEtAnamForm& d = apri(id);
    d.ComboStampante->setCurrentIndex(d.ComboStampante->findText(voce["Zebra1"]));
    d.EditNumEtichette->setText("0");
    // Zero is accepted as a number and simply prints no label: only the question appears, with no
    // warning.
    stampa(msg);
    EXPECT_EQ(msg.texts(), QStringList({"Procedere con la stampa delle etichette?"}));
    msg.clear();
    d.EditNumEtichette->setText("abc");
    // The number is checked after the question is answered, so both texts appear, in that order.
    stampa(msg);
    EXPECT_EQ(msg.texts(),
              QStringList({"Procedere con la stampa delle etichette?", "Attenzione: Numero etichette non valido"}));
    EXPECT_EQ(msg.shown().back().type, plat::MsgType::Warning);
    // A platform without an active window has no focus widget at all, and that is accepted too.
    EXPECT_TRUE(d.EditNumEtichette->hasFocus() || QApplication::focusWidget() == nullptr);
    msg.clear();
    // No to the question: nothing, not even the check.
    msg.answer(plat::mrNo);
    // The field still holds "abc", so a single text proves that No ends the run before the number
    // is checked.
    d.ButtonStampa->click();
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(pp::jobs("Zebra1").empty());
}

TEST_F(StEtAnamCups, CustomModelPrintsThroughThePrintEngineAndAMissingTemplateStopsTheRun)
{
    plat::ScriptedMessages msg;
    TStEtAnamForm& d = apri(id);
    d.ComboStampante->setCurrentIndex(d.ComboStampante->findText(voce["Zebra1"]));
    d.RadioModello->setItemIndex(4);
    stampa(msg);
    // The print engine's reading: the file as it is, no line end added.
    EXPECT_EQ(cups_->waitOutput("Zebra1", 16), QByteArray("C ABCDEFGHIJKLMN"));

    // Model 1 has no template here: one message naming the file, for five
    // labels, and nothing printed.
    msg.clear();
    // The 14-character code makes model 1 ask for StEtic2Art20.TXT, which SetUp does not write.
    d.RadioModello->setItemIndex(1);
    d.EditNumEtichette->setText("5");
    stampa(msg);
    // Two texts are the question and one error. The run stops at the first label that fails,
    // otherwise there would be five errors.
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].contains("StEtic2Art20.TXT")) << msg.texts()[1].toStdString();
    // The one job is the custom label printed above.
    EXPECT_EQ(pp::jobs("Zebra1").size(), 1u);
}

TEST_F(StEtAnamCups, ArticleByCodeOrThroughTheArticleRegister)
{
    plat::ScriptedMessages msg;
    TStEtAnamForm& d = apri(id);
    d.EditCodice->setText("NESSUNO");
    // The handler is called directly in place of a key press. An unknown code leaves the dialog on
    // the article it had.
    d.EditCodiceInvio();
    EXPECT_EQ(msg.texts(), QStringList({"Articolo inesistente"}));
    EXPECT_EQ(d.IDArticolo, QString::number(id));
    d.EditCodice->setText("CORTO");
    d.EditCodiceInvio();
    EXPECT_EQ(d.IDArticolo, QString::number(idCorto));
    EXPECT_EQ(d.EditEstensione->text(), "S");
    EXPECT_EQ(d.EditDescrizione->text(), "Camicia");
    EXPECT_EQ(d.EditQtaConf->text(), "1");

    warf::RegistraAperturaArticoli();
    // The click below does not return until the register closes, so the driver has to be in place
    // before it. It moves the register to the wanted article and confirms.
    plat::ModalDriver driver([&](plat::Form& m) {
        auto* r = dynamic_cast<warf::TMagForm*>(&m);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->PosizionaSuChiave(id));
        m.setModalResult(plat::mrOk);
    });
    d.ButtonArticolo->click();
    EXPECT_EQ(d.IDArticolo, QString::number(id));
    EXPECT_EQ(d.EditCodice->text(), "ABCDEFGHIJKLMN");
    // Choosing an article reads its notes again: the 1 of the short article becomes 12.
    EXPECT_EQ(d.EditQtaConf->text(), "12");
    warf::RegistraApertura(warf::Finestre::RicercaArticolo, {});
}

} // namespace
