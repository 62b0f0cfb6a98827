// The article label window on a real archive: the queue's messages and
// refusals (F5, emptying, re-pricing by band), a failed queueing that
// leaves the grid as it was, and the queue shown again on reopening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "printing/labels/StEtAnam2Form.h"
#include "printing/labels/tests/CodaStEticProva.h"
#include "testing/magazzino/EsportazioniFinestre.h"

using testing_support::ArticoliProva;
using warf::TStEtAnam2Form;

namespace {

// The tests drive the article label window and compare what it shows with what it stores. Articles
// enter the queue by ID, from a query's answer or from a supplier order; they are kept for the
// user in CODASTETIC and shown through the window's memory table, TabMemArt. This fixture covers
// the queue and the stored settings, and lends its archive to StEtAnam2Libreria, which checks the
// work table and the request of the report library. StEtAnam2Cups builds its own archive and
// follows the raw labels to a print server.
class StEtAnam2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = testing_support::ArchivioCodaStEtic(true);
        a->exec(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 10 WHERE ID = 1"));
        // Band 4 leads to list 40, and list 40 gives VITE M6 a net price of 7.5. Repricing by the
        // band must follow all three rows to turn the 10 set above into 7.5.
        a->exec(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (4, 'Rivenditori')"));
        a->exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (4, 40, 1)"));
        a->exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (40, 'VITE M6', '0', 7.5)"));
        // The code has 25 characters; the tests rely on its queueing being refused by the archive.
        lungo = a->aggiungiArticolo(QStringLiteral("CODICE-PIU-LUNGO-DI-VENTI"), QString(), QStringLiteral("C"),
                                    QStringLiteral("Troppo lungo"));
    }
    // The caller owns the window, and each call builds a new one on the same archive, so a test
    // can close one and open another to see what was really stored.
    std::unique_ptr<TStEtAnam2Form> apri() { return std::make_unique<TStEtAnam2Form>(a->modulo()); }
    QString archivio(const char* colonna, int id)
    {
        // Reads the stored row of this user and not the window's copy. The cast returns the text
        // with the column's decimals, so a price of 10 compares as "10.0000".
        return a->sql(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM CODASTETIC WHERE UTENTE = '%2' AND ID = %3")
                          .arg(QString::fromLatin1(colonna))
                          .arg(a->utente)
                          .arg(id));
    }
    // Windows are locals of the tests or members of a derived fixture, so they are destroyed
    // before the archive they work on.
    std::unique_ptr<ArticoliProva> a;
    int lungo = 0;
};

TEST_F(StEtAnam2, CountChangeRefusesWrongInputAndStoresInBothViews)
{
    auto f = apri();
    plat::ScriptedMessages msg;
    // The value 7 is valid, so the message can only come from the queue being empty.
    f->ImpostaQuantitaDigitata(QStringLiteral("7"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun articolo presente in coda")});
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("1"), 2));
    // Two kinds of refusal: "x" and "2,5" are not whole numbers, while "0" and "-3" are, but lie
    // below the minimum of 1.
    const std::pair<const char*, const char*> casi[] = {{"x", "Inserire una quantità numerica valida"},
                                                        {"2,5", "Inserire una quantità numerica valida"},
                                                        {"0", "Inserire una quantità maggiore di 0"},
                                                        {"-3", "Inserire una quantità maggiore di 0"}};
    for (const auto& [testo, messaggio] : casi) {
        msg.clear();
        f->ImpostaQuantitaDigitata(QString::fromUtf8(testo));
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(messaggio)}) << testo;
        // The quantity queued at the start must survive each refusal; a value stored before its
        // check would show here.
        EXPECT_EQ(archivio("QUANTITA", 1), QStringLiteral("2"));
    }
    msg.clear();
    f->ImpostaQuantitaDigitata(QStringLiteral("7"));
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(archivio("QUANTITA", 1), QStringLiteral("7"));
    // The same change is read from the window's table, since storing it in the archive alone would
    // leave the grid showing 2.
    EXPECT_EQ(f->TabMemArt().fieldByName(QStringLiteral("QUANTITA")).asInteger(), 7);
}

// F5 pressed and released on the queue asks the current row's quantity,
// never the grid's search.
TEST_F(StEtAnam2, F5OnTheQueueAsksTheQuantityOfTheCurrentRow)
{
    auto f = apri();
    f->show();
    for (const char* id : {"1", "7"}) ASSERT_TRUE(f->AccodaArticolo(QString::fromLatin1(id), 2));
    // The current row is moved to article 7 explicitly, so the final checks can tell the right row
    // (7 becomes 5) from the other one (1 stays 2).
    ASSERT_TRUE(f->TabMemArt().locate(QStringLiteral("ID"), 7));
    QStringList viste;
    // The driver must exist before the key is sent: the quantity box is modal, and nothing after
    // sendEvent runs until it is closed.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* box = dynamic_cast<warf::TInputQueryForm*>(&form);
        ASSERT_NE(box, nullptr) << form.windowTitle().toStdString();
        // The prompt and the proposed value are noted before the value is replaced, which shows
        // that the box opens on the row's present quantity, 2.
        viste << box->LabelPrompt->text() + QLatin1Char('|') + box->EditValore->text();
        box->EditValore->setText(QStringLiteral("5"));
        box->ButtonOk->click();
    });
    plat::ScriptedMessages msg;
    f->GridMemArt->setFocus();
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(f->GridMemArt, &e);
    }
    // A single entry proves that the press and the release together opened one box, not two.
    EXPECT_EQ(viste, QStringList{QString::fromUtf8("Inserire la quantità|2")});
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(archivio("QUANTITA", 7), QStringLiteral("5"));
    EXPECT_EQ(archivio("QUANTITA", 1), QStringLiteral("2"));
    EXPECT_EQ(f->GridMemArt->model()->rowCount(), 2);
}

TEST_F(StEtAnam2, AFailedQueueingLeavesTheGridAndReopeningShowsTheStoredQueue)
{
    auto f = apri();
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Stampa etic. mag. - Utente: mario - Ditta: ")))
        << f->windowTitle().toStdString();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("1"), 1));
    // The article with the overlong code fails after article 1 was queued, so the test can see
    // whether the failure disturbs rows already there.
    EXPECT_FALSE(f->AccodaArticolo(QString::number(lungo), 1));
    ASSERT_EQ(msg.texts().size(), 1);
    // Only the start of the message is compared; what follows it is left free.
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa")));
    EXPECT_EQ(f->TabMemArt().recordCount(), 1);
    EXPECT_EQ(f->GridMemArt->model()->rowCount(), 1);
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("7"), 3));
    // The first window is destroyed before the second opens, so the two rows and the quantity 3
    // found below can only come from the archive.
    f.reset();
    auto g = apri();
    EXPECT_EQ(g->TabMemArt().recordCount(), 2);
    ASSERT_TRUE(g->TabMemArt().locate(QStringLiteral("ID"), 7));
    EXPECT_EQ(g->TabMemArt().fieldByName(QStringLiteral("QUANTITA")).asInteger(), 3);
}

TEST_F(StEtAnam2, EmptyingAsksFirstAndRefusesAnEmptyQueue)
{
    auto f = apri();
    plat::ScriptedMessages msg;
    f->ButtonAzzeraCodaClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun articolo in coda di stampa")});
    f->AccodaArticolo(QStringLiteral("1"), 1);
    // Enter on the question keeps the queue: its default is No.
    msg.clear();
    f->ButtonAzzeraCoda->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Azzerare la coda di stampa?")});
    EXPECT_EQ(f->TabMemArt().recordCount(), 1);
    // With Yes given as the answer, the same click now empties both the window's table and
    // CODASTETIC.
    msg.answer(plat::mrYes);
    f->ButtonAzzeraCoda->click();
    EXPECT_EQ(f->TabMemArt().recordCount(), 0);
    EXPECT_EQ(a->sql(QStringLiteral("SELECT COUNT(*) FROM CODASTETIC")), QStringLiteral("0"));
}

TEST_F(StEtAnam2, RepricingByBandRefusesAMissingBandAndAsksFirst)
{
    auto f = apri();
    plat::ScriptedMessages msg;
    f->ButtonAggiornaCodaStClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Coda di stampa vuota")});
    f->AccodaArticolo(QStringLiteral("1"), 1);
    EXPECT_EQ(archivio("PREZZOVENDITA", 1), QStringLiteral("10.0000"));
    // From here the sale price is taken from the band typed in EditFascia1 and no longer from the
    // article.
    f->RadioSorgentePrVen2->setChecked(true);
    // The three refusals are told apart by their text: no band typed, a text that is not a number,
    // and a number that matches no band.
    const std::pair<const char*, const char*> casi[] = {{"", "Nessuna fascia specificata"},
                                                        {"x", "Fascia specificata non valida"},
                                                        {"99", "Fascia specificata non trovata"}};
    for (const auto& [fascia, messaggio] : casi) {
        msg.clear();
        f->EditFascia1->setText(QString::fromLatin1(fascia));
        f->ButtonAggiornaCodaStClick();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(messaggio)}) << fascia;
    }
    msg.clear();
    f->EditFascia1->setText(QStringLiteral("4"));
    // Answering No must leave the stored price at 10.0000, which shows that the question comes
    // before any writing.
    msg.answer(plat::mrNo);
    f->ButtonAggiornaCodaStClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Aggiornare la coda di stampa per ri-assegnare il prezzo vendita?")});
    EXPECT_EQ(archivio("PREZZOVENDITA", 1), QStringLiteral("10.0000"));
    msg.clear();
    msg.answer(plat::mrYes);
    f->ButtonAggiornaCodaStClick();
    // Only the last message is compared, because the confirmation question comes before it in the
    // same list.
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Aggiornamento completato"));
    EXPECT_EQ(archivio("PREZZOVENDITA", 1), QStringLiteral("7.5000"));
    EXPECT_DOUBLE_EQ(f->TabMemArt().fieldByName(QStringLiteral("PREZZOVENDITA")).asFloat(), 7.5);
    // A new article is priced by the band too.
    f->AccodaArticolo(QStringLiteral("7"), 1);
    // Article 7 is queued at 0.0000 and not at a price of its own: the setup adds a price in list
    // 40 for VITE M6 alone.
    EXPECT_EQ(archivio("PREZZOVENDITA", 7), QStringLiteral("0.0000"));
}


TEST_F(StEtAnam2, AQueryAnswerQueuesEachArticleOnceWithOneLabel)
{
    auto f = apri();
    // Gives an open query on the window's own database and transaction. The pointer returned is a
    // temporary that lives until the end of the whole expression, so it can be dereferenced
    // directly in the call to RiportaRisposta.
    const auto risposta = [&](const QString& sql) {
        auto q = std::make_unique<plat::Query>();
        q->setDatabase(&f->Contesto()->IBDatabase1);
        q->setTransaction(&f->Contesto()->IBTransaction1);
        q->setSql(sql);
        q->open();
        return q;
    };
    plat::ScriptedMessages msg;
    // An answer without rows and an answer without the ID column are both refused, each with its
    // own message; the second has rows but nothing that identifies the articles.
    EXPECT_FALSE(f->RiportaRisposta(*risposta(QStringLiteral("SELECT ID FROM ANAMAG WHERE ID < 0"))));
    EXPECT_FALSE(f->RiportaRisposta(*risposta(QStringLiteral("SELECT CODICE FROM ANAMAG"))));
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Nessun articolo da riportare"),
                                        QStringLiteral("Per riportare gli articoli individuati è necessario includere "
                                                       "nella selezione dei campi \"ID\"")}));
    msg.clear();
    // Article 1 is queued beforehand with 2 labels, so that the answer below meets one article
    // already in the queue and three new ones.
    f->AccodaArticolo(QStringLiteral("1"), 2);
    msg.answer(plat::mrNo);
    EXPECT_FALSE(f->RiportaRisposta(*risposta(QStringLiteral("SELECT ID, CODICE FROM ANAMAG WHERE ID IN (1, 3, 7, 8)"))));
    // After the No only the row of article 1 is there: nothing is written before the user agrees.
    EXPECT_EQ(a->sql(QStringLiteral("SELECT COUNT(*) FROM CODASTETIC")), QStringLiteral("1"));
    msg.clear();
    msg.answer(plat::mrYes);
    EXPECT_TRUE(f->RiportaRisposta(*risposta(QStringLiteral("SELECT ID, CODICE FROM ANAMAG WHERE ID IN (1, 3, 7, 8)"))));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Riportare i 4 articoli individuati dall'interrogazione?")});
    // Each article of the answer adds one label: article 1 goes from 2 to 3 on its existing row,
    // while 3, 7 and 8 get new rows with 1. The queue therefore has 4 rows, not 5.
    EXPECT_EQ(a->sql(QStringLiteral("SELECT LIST(ID || ':' || QUANTITA, ' ') FROM (SELECT ID, QUANTITA FROM CODASTETIC ORDER BY ID)")),
              QStringLiteral("1:3 3:1 7:1 8:1"));
    EXPECT_EQ(f->TabMemArt().recordCount(), 4);
}
} // namespace

// Declared by hand, so the signature must be kept equal to the definition's: with C linkage a
// difference would link without complaint.
extern "C" int32_t ShowStEtAnam2FormX(int32_t utente, int32_t idFinestra);

namespace {

TEST_F(StEtAnam2, TheExportOpensTheWindowWithItsCaption)
{
    // A row is put in the queue first, so the exported function opens the window on a queue that
    // is not empty.
    a->exec(QStringLiteral("INSERT INTO CODASTETIC (UTENTE, ID, CODICE, QUANTITA) VALUES ('%1', 1, 'VITE M6', 3)").arg(a->utente));
    testing_support::VerificaFinestreEsportate(
        a->inst, a->utente,
        {{"ShowStEtAnam2FormX", ShowStEtAnam2FormX, "TStEtAnam2Form",
          QStringLiteral("Stampa etic. mag. - Utente: mario - Ditta: DITTA")}});
}

} // namespace

#include <map>

#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

namespace {

namespace pp = plat::print;

// The queue printed raw on a private print server: the template by kind
// and threshold, one job per label, the document reference, cancelling.
class StEtAnam2Cups : public testing_support::SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"Zebra1"}); }
    void SetUp() override
    {
        testing_support::SuiteServerStampa::SetUp();
        // After a skip in the base SetUp the members stay empty and the window is not built; the
        // test body does not run, and TearDown resets a null pointer without harm.
        if (IsSkipped()) return;
        a = testing_support::ArchivioCodaStEtic(false);
        // The codes have 13 and 14 characters, one on each side of the threshold of 13, so each
        // picks a different template. The third article serves as the one with no labels to print.
        tredici = a->aggiungiArticolo(QStringLiteral("ABCDEFGHIJKLM"), QString(), QStringLiteral("C"), QStringLiteral("Tredici"));
        quattordici = a->aggiungiArticolo(QStringLiteral("ABCDEFGHIJKLMN"), QString(), QStringLiteral("C"), QStringLiteral("Quattordici"));
        vuoto = a->aggiungiArticolo(QStringLiteral("ZERO"), QString(), QStringLiteral("C"), QStringLiteral("Zero"));
        QDir(bin.path()).mkdir("Report");
        // Each template starts with a mark of its own (T13, T20, D13), so the printed bytes tell
        // which one was used.
        scrivi("StEticArt13.TXT", "T13 <CODICE>");
        scrivi("StEticArt20.TXT", "T20 <CODICE>");
        scrivi("StEtic2DArt13.TXT", "D13 <CODICE> <NDOC>");
        slot = a->modulo();
        ctx = a->dm(slot)->Contesto();
        // BinDir points the window at the temporary folder, where the templates just written are
        // found under Report.
        ctx->Inserisci(QString(), "BinDir", QString(), bin.path(), QString(), QString(), QString(), QString(), QString());
        // If the server does not know the printer, zebra stays empty and no entry can be matched;
        // the tests assert that it is filled before they go on.
        if (auto info = pp::printerInfo("Zebra1")) zebra = DescrittoreStampante(*info);
        f = std::make_unique<TStEtAnam2Form>(slot);
        // The combo lists printers by their descriptor and not by the bare queue name, so the
        // entry is searched with the descriptor's text.
        f->ComboStampante->setCurrentIndex(f->ComboStampante->findText(zebra));
        f->CheckRiportaData->setChecked(false);
    }
    void TearDown() override { f.reset(); }
    void scrivi(const QString& nome, const QByteArray& testo) { ASSERT_FALSE(bin.write("Report/" + nome, testo).isEmpty()); }
    void stampa(plat::ScriptedMessages& msg)
    {
        // The answer is given before the click because the question is asked, and must be
        // answered, inside it.
        msg.answer(plat::mrYes);
        f->ButtonStampa->click();
    }

    // Members are destroyed from the last to the first, so the window goes before the archive and
    // the folder is the last to go. The pointers slot and ctx own nothing and are valid only while
    // the archive lives.
    testing_support::TempFolder bin;
    std::unique_ptr<ArticoliProva> a;
    warf::TDataModuleBase** slot = nullptr;
    warf::TTabXForm* ctx = nullptr;
    std::unique_ptr<TStEtAnam2Form> f;
    QString zebra;
    int tredici = 0, quattordici = 0, vuoto = 0;
};

TEST_F(StEtAnam2Cups, ThePrinterOfTheUsersSettingIsChosenByItsName)
{
    ASSERT_FALSE(zebra.isEmpty());
    warf::TDataModuleWarf* dm = a->dm(slot);
    // The setting may hold the queue name, here in another case than the server's Zebra1, or the
    // full descriptor; both must select the same entry.
    for (const QString& scelta : {QStringLiteral("zebra1"), zebra}) {
        ASSERT_TRUE(dm->SettaValoreTabX(QStringLiteral("StampanteEtichetteArt"), scelta, true));
        // The setting is read while a window is being built, so each value needs a new window and
        // the one from SetUp would not show it.
        TStEtAnam2Form g(slot);
        EXPECT_EQ(g.ComboStampante->currentText(), zebra) << scelta.toStdString();
    }
}

TEST_F(StEtAnam2Cups, EachLabelIsAJobOfTheTemplateItsCodeAndThresholdPick)
{
    plat::ScriptedMessages msg;
    f->ButtonStampa->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun articolo nella coda di stampa")});
    ASSERT_FALSE(zebra.isEmpty());
    ASSERT_TRUE(f->AccodaArticolo(QString::number(tredici), 3));
    ASSERT_TRUE(f->AccodaArticolo(QString::number(quattordici), 1));
    ASSERT_TRUE(f->AccodaArticolo(QString::number(vuoto), 1));
    // The article is queued with 1 label and then lowered to 0 through the queue object, giving a
    // row that is present but must print nothing.
    f->Coda->ImpostaQuantita(vuoto, 0);
    // The threshold typed is not a number, yet the labels still split between 13 and 14
    // characters.
    f->EditSoglia->setText(QStringLiteral("a"));
    msg.clear();
    stampa(msg);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Stampare le etichette degli articoli riportati?")});
    const QByteArray t13 = "T13 ABCDEFGHIJKLM\r\n", t20 = "T20 ABCDEFGHIJKLMN\r\n";
    // 3 labels of the first article, 1 of the second and 0 of the third make 4, in the order of
    // queueing.
    const QByteArray atteso = t13 + t13 + t13 + t20;
    EXPECT_EQ(cups_->waitOutput("Zebra1", atteso.size()), atteso);
    // The bytes alone would look the same if all labels went out in one job, so the number of jobs
    // is checked too: one for each label.
    EXPECT_EQ(pp::jobs("Zebra1").size(), 4u);
}

TEST_F(StEtAnam2Cups, ADocumentReferenceTakesItsTemplateAndCancellingStopsAfterTheCurrentLabel)
{
    plat::ScriptedMessages msg;
    ASSERT_FALSE(zebra.isEmpty());
    ASSERT_TRUE(f->AccodaArticolo(QString::number(tredici), 5));
    ASSERT_TRUE(f->AccodaArticolo(QString::number(quattordici), 2));
    // With a document reference and the second model chosen, the 13-character code takes
    // StEtic2DArt13.TXT in place of StEticArt13.TXT, and <NDOC> becomes 77.
    f->ConRifDoc = true;
    f->NDoc = QStringLiteral("77");
    f->RadioModello->SetItemIndex(1);
    // The hook runs after a label with the number printed so far. Setting Annullato at 2 takes the
    // place of the user's cancelling: of the 5 + 2 labels queued only the first two go out.
    f->DopoEtichetta = [](warf::TInfoElabForm& info, int stampate) {
        if (stampate == 2) info.Annullato = true;
    };
    stampa(msg);
    const QByteArray una = "D13 ABCDEFGHIJKLM 77\r\n";
    EXPECT_EQ(cups_->waitOutput("Zebra1", una.size() * 2), una + una);
    EXPECT_EQ(pp::jobs("Zebra1").size(), 2u);
}

} // namespace

#include "platform/db/Statement.h"
#include "printing/core/StampaDocumentoForm.h"

namespace {

// The queue printed through the report library: the work table as the
// library finds it when called, and the request it is handed.
class StEtAnam2Libreria : public StEtAnam2 {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since it makes the archive that the statements below change.
        StEtAnam2::SetUp();
        // Article 1 gets a CODICE3 of 13 digits, which the work table holds as its first 12
        // (800123456789), and an image tag inside its notes, used by one of the image modes.
        a->exec(QStringLiteral("UPDATE ANAMAG SET CODICE3 = '8001234567895', NOTE = 'vedi <Immagine=cat\\b7.jpg> retro' "
                               "WHERE ID = 1"));
        // A CODICE3 of 3 digits reaches the work table unchanged. The slash in CLASSIFICAZIONE2
        // cannot stand in a file name, so it tests the escaping when images are named after that
        // field.
        a->exec(QStringLiteral("UPDATE ANAMAG SET CODICE3 = '123', CLASSIFICAZIONE2 = 'A/B' WHERE ID = 3"));
        precedente_ = warf::InvioStampaSostituibile();
        // The sender is a replaceable function shared by the whole program. This one keeps the
        // request and reads the work table at the moment of the call, so righe changes only when a
        // request is really sent.
        warf::InvioStampaSostituibile() = [this](int, const QString& testo) {
            richieste << testo;
            righe = a->sql(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT ID || ':' || COALESCE(CODICE3, '-') || ':' || "
                                          "COALESCE(IMMAGINE, '-') R FROM %1 ORDER BY ID)")
                               .arg(tabella()));
            return warf::TEsitoKwel{};
        };
        f = apri();
        parametro("BinDir", QStringLiteral("/bin/"));
    }
    void TearDown() override
    {
        // The window is destroyed while the replacement is still in place; then the earlier sender
        // is put back, because the replacement refers to this fixture and must not outlive it.
        f.reset();
        warf::InvioStampaSostituibile() = precedente_;
    }
    void parametro(const char* nome, const QString& valore)
    {
        // A parameter that SetV cannot set is inserted, so the same call works for the first value
        // and for later changes.
        if (!f->Contesto()->SetV(QString::fromLatin1(nome), valore))
            f->Contesto()->Inserisci(QString(), nome, QString(), valore, QString(), QString(), QString(), QString(), QString());
    }
    // The name ends with the user, so each user prints from a work table of his own.
    QString tabella() const { return QStringLiteral("ST_200_11_%1").arg(a->utente); }
    void stampa(int tipo)
    {
        // The scripted messages live only for one print; their texts are copied to messaggi so the
        // test can read them afterwards.
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        f->ImpostaTipoStampa(tipo);
        f->ButtonStampa->click();
        messaggi = msg.texts();
    }
    std::unique_ptr<TStEtAnam2Form> f;
    QStringList richieste, messaggi;
    QString righe;
    warf::TInvioStampa precedente_;
};

TEST_F(StEtAnam2Libreria, TheWorkTableHoldsALabelARowMadeAgainForEachPrint)
{
    // A table of that name left with another layout and rows is replaced.
    a->exec(QStringLiteral("CREATE TABLE %1 (VECCHIA INTEGER)").arg(tabella()));
    // If the old table were kept, its single column could not take the label rows, and its row
    // would be counted among the labels.
    a->exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabella()));
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("1"), 2));
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("2"), 1));
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("3"), 1));
    f->Coda->ImpostaQuantita(3, 1);
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("4"), 1));
    plat::MemTable& t = f->TabMemArt();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 4));
    t.edit();
    // The zero is written in the window's own table, and article 4 then appears in none of the
    // expected rows.
    t.fieldByName(QStringLiteral("QUANTITA")).setValue(0);
    t.post();

    // Each case is one print of the same queue. Article 1 has quantity 2 and so gives two rows.
    // Article 2, without CODICE3, is left out by types 1 and 2, let in by type 1 when the box is
    // checked, and taken by type 3 even with the box unchecked. Type 2 is also the one that
    // changes the report.
    struct Caso {
        int tipo;
        bool senzaCodice3;
        const char* righe;
        const char* report;
    };
    // Article 2 has no CODICE3; article 4 is queued with 0 labels.
    const Caso casi[] = {{1, false, "1:800123456789:- 1:800123456789:- 3:123:-", "StEtArt.LBL"},
                         {1, true, "1:800123456789:- 1:800123456789:- 2:-:- 3:123:-", "StEtArt.LBL"},
                         {2, false, "1:800123456789:- 1:800123456789:- 3:123:-", "EticScaEAN.LBL"},
                         {3, false, "1:800123456789:- 1:800123456789:- 2:-:- 3:123:-", "StEtArt.LBL"}};
    for (const Caso& c : casi) {
        // Requests pile up over the cases, so the list is emptied before each print for the count
        // of 1 to hold.
        richieste.clear();
        f->CheckStampaSenzaCodice3->setChecked(c.senzaCodice3);
        stampa(c.tipo);
        EXPECT_EQ(messaggi, QStringList{QStringLiteral("Stampare le etichette degli articoli riportati?")}) << c.tipo;
        EXPECT_EQ(righe.toStdString(), c.righe) << c.tipo << c.senzaCodice3;
        ASSERT_EQ(richieste.size(), 1);
        // The request is compared whole: the query, the report and the title are filled, and the
        // other elements must be present but empty. The report's path comes from the program's own
        // function, so the folder layout is not fixed here.
        EXPECT_EQ(richieste[0], QStringLiteral("<ZynForm><SQLStampa>SELECT * FROM %1</SQLStampa><NomeReport>%2</NomeReport>"
                                               "<TitoloStampa>Stampa etichette</TitoloStampa><IndirizzoMail></IndirizzoMail>"
                                               "<OggettoMail></OggettoMail><CorpoMail></CorpoMail>"
                                               "<CampoVariazioniSaltoPagina></CampoVariazioniSaltoPagina>"
                                               "<UsaApplicativoMailDiDefault></UsaApplicativoMailDiDefault>"
                                               "<PercorsoTemporaneo></PercorsoTemporaneo><EditaReport></EditaReport>"
                                               "<NascondiOpzioniPrint></NascondiOpzioniPrint><NascondiForm></NascondiForm>"
                                               "</ZynForm>")
                                    .arg(tabella(), PercorsoModelloEtichettaIn(QStringLiteral("/bin/"),
                                                                                     QString::fromLatin1(c.report))));
    }
    // The rows carry the queue's data, empty texts as NULL but the code.
    EXPECT_EQ(a->sql(QStringLiteral("SELECT FIRST 1 CODICE || '|' || COALESCE(CODICE2, 'null') || '|' || DESCRIZIONE1 || '|' || "
                                    "PREZZOVENDITA FROM %1 WHERE ID = 1")
                         .arg(tabella())),
              QStringLiteral("VITE M6|null|VITE M6|10.00"));
}

TEST_F(StEtAnam2Libreria, TheImageFollowsTheCompanysNamingField)
{
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("1"), 1));
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("3"), 1));
    // The expected name is built with the same escaping the program offers, so the test does not
    // depend on which character replaces the slash.
    const QString classe = warf::TDataModuleWarf::EscapeNomeFile(QStringLiteral("A/B"));
    const std::pair<int, QString> casi[] = {
        {0, QStringLiteral("1:800123456789:/img/VITE M6.JPG 3:123:/img/TAVOLO.JPG")},
        {2, QStringLiteral("1:800123456789:/img/8001234567895.JPG 3:123:/img/123.JPG")},
        {4, QStringLiteral("1:800123456789:/img/.JPG 3:123:/img/") + classe + QStringLiteral(".JPG")},
        {9, QStringLiteral("1:800123456789:/img/cat\\b7.jpg 3:123:-")},
        {10, QStringLiteral("1:800123456789:- 3:123:-")}};
    // The folder is joined to the name as it stands, so its final slash is part of the value.
    parametro("PercorsoImmagini", QStringLiteral("/img/"));
    for (const auto& [modo, atteso] : casi) {
        // The mode is changed on the open window's data module and takes effect at the next print.
        // Mode 0 names the image after the code, 2 after the whole CODICE3 with its 13 digits, 4
        // after CLASSIFICAZIONE2, 9 takes the name in the notes' tag, and 10 gives no image.
        // Without a tag, mode 9 leaves the field NULL.
        f->DM()->ImmaginiCollegateA = modo;
        stampa(3);
        EXPECT_EQ(righe.toStdString(), atteso.toStdString()) << modo;
    }
    // With no image folder, mode 0 gives NULL as well, where the same mode gave paths above.
    parametro("PercorsoImmagini", QString());
    f->DM()->ImmaginiCollegateA = 0;
    stampa(3);
    EXPECT_EQ(righe, QStringLiteral("1:800123456789:- 3:123:-"));
}

TEST_F(StEtAnam2Libreria, AFailedRowMakesNoRequestAndCancellingStopsAfterTheCurrentLabel)
{
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("1"), 3));
    ASSERT_TRUE(f->AccodaArticolo(QStringLiteral("3"), 2));
    // Of the 3 + 2 labels queued, the cancel at the second leaves two rows, both of article 1. The
    // request is still sent with them: righe is filled only by the replaced sender.
    f->DopoEtichetta = [](warf::TInfoElabForm& info, int scritte) {
        if (scritte == 2) info.Annullato = true;
    };
    stampa(3);
    EXPECT_EQ(righe, QStringLiteral("1:800123456789:- 1:800123456789:-"));
    // The hook is removed, or it would also stop the next print at its second label, before the
    // failing row of article 3 is reached.
    f->DopoEtichetta = {};

    // A price the work table cannot hold fails the second article's row.
    plat::MemTable& t = f->TabMemArt();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 3));
    t.edit();
    t.fieldByName(QStringLiteral("PREZZOVENDITA")).setValue(1e20);
    t.post();
    richieste.clear();
    stampa(3);
    // No request may go out when a row fails, as the labels printed would be incomplete. The two
    // messages are the usual question and then the error.
    EXPECT_TRUE(richieste.isEmpty());
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_TRUE(messaggi[1].startsWith(QStringLiteral("Errore di riversamento dati nella tabella di appoggio per la stampa")))
        << messaggi[1].toStdString();
    // The rows of article 1 come before the failing one, yet the table is empty: the filling is
    // kept whole or not at all.
    EXPECT_EQ(a->sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella())), QStringLiteral("0"));
}

TEST_F(StEtAnam2Libreria, TheModeAndItsOptionsAreReadAtOpeningAndStoredAtClosing)
{
    // A stored type of "7" or an empty one opens as type 0, while "2" and "3" are kept.
    const std::pair<const char*, int> casi[] = {{"7", 0}, {"", 0}, {"2", 2}, {"3", 3}};
    for (const auto& [valore, tipo] : casi) {
        f->DM()->SettaValoreTabX(QStringLiteral("TipoStEtic"), QString::fromLatin1(valore), true);
        // The box is stored checked only together with type 2, so each opening shows that the
        // option is read from its own setting.
        f->DM()->SettaValoreTabX(QStringLiteral("StampaSenzaCodice3"), tipo == 2 ? QStringLiteral("1") : QStringLiteral("0"), true);
        auto g = apri();
        EXPECT_EQ(g->TipoStampa(), tipo) << valore;
        EXPECT_EQ(g->CheckStampaSenzaCodice3->isChecked(), tipo == 2) << valore;
        // The model choice can be used only with type 0, and the box for articles without CODICE3
        // only with types 1 and 2.
        EXPECT_EQ(g->RadioModello->isEnabled(), tipo == 0) << valore;
        EXPECT_EQ(g->CheckStampaSenzaCodice3->isEnabled(), tipo == 1 || tipo == 2) << valore;
    }
    f->ImpostaTipoStampa(1);
    f->CheckStampaSenzaCodice3->setChecked(true);
    f->RadioModello->SetItemIndex(3);
    // Closing is what stores the three choices; until then they exist only in the window's
    // controls.
    f->close();
    // As committed: what the next opening, here or on another connection, reads.
    EXPECT_EQ(f->Contesto()->ValoreTabX(QStringLiteral("TipoStEtic"), true), QStringLiteral("1"));
    EXPECT_EQ(f->Contesto()->ValoreTabX(QStringLiteral("StampaSenzaCodice3"), true), QStringLiteral("1"));
    EXPECT_EQ(f->Contesto()->ValoreTabX(QStringLiteral("ModelloStEtic"), true), QStringLiteral("3"));

    // Closing again: the choice changed is stored, the others stay, one
    // row per setting of the user.
    auto g = apri();
    ASSERT_EQ(g->TipoStampa(), 1);
    // Only the type is changed. The model 3 and the checked box come from the previous closing and
    // must be written back as they were. A second row for a setting would appear twice in the list
    // below.
    g->ImpostaTipoStampa(3);
    g->close();
    EXPECT_EQ(a->sql(QStringLiteral("SELECT LIST(NOME || '=' || TESTO, ' ') FROM (SELECT NOME, TESTO FROM TABX WHERE UTENTE = %1 "
                                    "AND NOME IN ('TipoStEtic', 'StampaSenzaCodice3', 'ModelloStEtic') ORDER BY NOME)")
                         .arg(a->utente)),
              QStringLiteral("ModelloStEtic=3 StampaSenzaCodice3=1 TipoStEtic=3"));
}

} // namespace

#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"

namespace {

// A supplier order chosen in the search: its rows that name a register
// article are queued with their quantities.
// The settings written at the closing over a change another connection
// committed while the window was open (its own transaction then running
// since): the user's choice is stored, nothing is said. One another
// connection is writing at that moment is refused: the user is told, and
// a retry after it ended stores the choice, a No leaves the stored one.
TEST_F(StEtAnam2, TheSettingsAreStoredAtClosingOverAnotherConnectionsChangeOrTheUserIsTold)
{
    const auto stored = [&] {
        // The rows are ordered by name before they are joined, so the three settings can be
        // compared as one fixed string.
        return a->sql(QStringLiteral("SELECT LIST(NOME || '=' || TESTO, ' ') FROM (SELECT NOME, TESTO FROM TABX WHERE "
                                     "UTENTE = %1 AND NOME IN ('TipoStEtic', 'StampaSenzaCodice3', 'ModelloStEtic') ORDER BY NOME)")
                          .arg(a->utente));
    };
    const auto altraConnessione = [&](const QString& modello) {
        a->exec(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'ModelloStEtic' AND UTENTE = %2").arg(modello).arg(a->utente));
    };
    {
        // This first closing creates the three rows in TABX, which the updates of the other
        // connection below need in order to have something to change.
        auto f = apri();
        f->RadioModello->SetItemIndex(1);
        f->close();
    }
    ASSERT_EQ(stored(), QStringLiteral("ModelloStEtic=1 StampaSenzaCodice3=0 TipoStEtic=0"));

    plat::ScriptedMessages messaggi;
    {
        auto f = apri();
        // The window's transaction in use since the opening.
        f->DM()->ValoreTabX(QStringLiteral("ModelloStEtic"), true);
        ASSERT_TRUE(f->Contesto()->IBTransaction1.inTransaction());
        altraConnessione(QStringLiteral("2"));
        f->RadioModello->SetItemIndex(3);
        f->ImpostaTipoStampa(1);
        f->close();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Model 3, chosen in the window, replaces the 2 committed in between, and the type goes from 0
    // to 1 in the same closing.
    EXPECT_EQ(stored(), QStringLiteral("ModelloStEtic=3 StampaSenzaCodice3=0 TipoStEtic=1"));

    // Another connection writing the same setting, not yet committed.
    struct Caso {
        int risposta, modello;
        const char* atteso;
    };
    // The order of the cases matters: the Yes stores model 4, and the No then tries 2 and must
    // find that 4 still stored.
    for (const Caso& c : {Caso{plat::mrYes, 4, "ModelloStEtic=4 StampaSenzaCodice3=0 TipoStEtic=1"},
                          Caso{plat::mrNo, 2, "ModelloStEtic=4 StampaSenzaCodice3=0 TipoStEtic=1"}}) {
        // A second session of the same user gives a separate connection, so its uncommitted update
        // conflicts with the window's as another user's would.
        warf::TTabXForm* sessione = *a->inst.openContext(a->utente);
        plat::Transaction altra(&sessione->IBDatabase1);
        // A snapshot transaction that does not wait: should its own update meet a locked row, it
        // fails at once and the test does not hang.
        altra.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        altra.start();
        {
            // The inner block destroys the statement before its transaction is ended further on,
            // while the row stays locked by the uncommitted update.
            plat::Statement st(&sessione->IBDatabase1, &altra);
            st.setSql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ModelloStEtic' AND UTENTE = %1").arg(a->utente));
            st.execute();
            ASSERT_EQ(st.rowsAffected(), 1);
        }
        plat::ScriptedMessages risposte;
        risposte.answer(c.risposta);
        // The other connection ends its change while the user reads.
        risposte.whenShown = [&](const plat::ShownMessage&) {
            // For Yes the lock is released while the message is open, so the retry finds the row
            // free. For No it stays, which shows that the window closes without needing it.
            if (c.risposta == plat::mrYes) altra.rollback();
        };
        auto f = apri();
        f->RadioModello->SetItemIndex(c.modello);
        f->close();
        // Exactly one message: after Yes the retry succeeds and nothing more is said, and after No
        // the user is not asked again.
        ASSERT_EQ(risposte.texts().size(), 1) << c.risposta;
        EXPECT_TRUE(risposte.texts()[0].startsWith(QStringLiteral(
            "Attenzione: non è stato possibile salvare le impostazioni di stampa (Modello, Tipo stampa, Stampa anche articoli "
            "senza CODICE3): sono in corso di modifica da un'altra finestra o da un altro utente.")))
            << risposte.texts()[0].toStdString();
        EXPECT_TRUE(risposte.texts()[0].endsWith(QStringLiteral("Riprovare il salvataggio? Rispondendo No la finestra si chiude e "
                                                                "restano le impostazioni salvate in precedenza.")));
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(stored(), QString::fromLatin1(c.atteso)) << c.risposta;
        // In the No case the other transaction is still open here. It is rolled back, so its value
        // '0' is never stored.
        if (altra.inTransaction()) altra.rollback();
    }
}

TEST_F(StEtAnam2, ASupplierOrderQueuesTheArticlesOfItsRows)
{
    // The order rows table is created only if the archive does not have it already, with just the
    // columns this test needs.
    if (a->sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RIGHEORDF'")) == QLatin1String("0"))
        a->exec(QStringLiteral("CREATE TABLE RIGHEORDF (CODICEDOCUMENTO BIGINT, NRIGA INTEGER, CODICEARTICOLO VARCHAR(30), "
                               "ESTENSIONECODICE VARCHAR(3), QUANTITAINCIFRE DOUBLE PRECISION)"));
    // Order 810 mixes the cases: an article with extension S and a quantity of 2.5, a plain one
    // with 3, and a code that is not in the register. Order 811 has only such a code.
    a->exec(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                           "VALUES (810, 2, 'MAGLIA', 'S', 2.5)"));
    a->exec(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) "
                           "VALUES (810, 1, 'VITE M6', 3)"));
    a->exec(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) "
                           "VALUES (810, 3, 'NON A REGISTRO', 4)"));
    a->exec(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) "
                           "VALUES (811, 1, 'NON A REGISTRO', 4)"));
    const warf::FunzioneRicercaAzinel precedente = warf::RicercaAzinelSostituibile();
    QString richiesta, risposta = QStringLiteral("810");
    // The search is replaced by one that keeps the request and answers with risposta. The variable
    // is held by reference, so changing it later changes what the next click receives.
    warf::RicercaAzinelSostituibile() = [&](const QString& r, int, QString& esito) {
        richiesta = r;
        esito = risposta;
        return true;
    };
    auto f = apri();
    plat::ScriptedMessages msg;
    f->ButtonNuovoDaOrdF->click();
    warf::TZynRicerca letta;
    // The request is decoded with the program's own reader, and the checks below look at its
    // fields and not at its text. The assert stops the test if it cannot be read.
    ASSERT_TRUE(warf::LeggiTestoXML(richiesta, letta));
    EXPECT_EQ(letta.NomeTabella, QStringLiteral("ORDF"));
    EXPECT_EQ(letta.SituazioneForm, 152);
    EXPECT_EQ(letta.CampiRitorno, QStringList{QStringLiteral("ID")});
    ASSERT_EQ(letta.CampiRic.Count(), 5);
    EXPECT_EQ(letta.CampiRic.Voce(4).Nome, QStringLiteral("CODICECLIENTE"));
    // The pointer is asserted before the next line follows it, so a missing decode fails the test
    // and does not crash it.
    ASSERT_TRUE(letta.CampiRic.Voce(4).Decodifica);
    EXPECT_EQ(letta.CampiRic.Voce(4).Decodifica->CampoDec, QStringLiteral("RAGSOC"));
    EXPECT_TRUE(msg.texts().isEmpty());
    // Code and extension are joined, so MAGLIA with S reads as MAGLIAS. Its 2.5 is queued as 2
    // whole labels, and the unregistered row leaves no trace and no message.
    EXPECT_EQ(a->sql(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT CODICE || COALESCE(ESTENSIONE, '') || ':' || QUANTITA R "
                                    "FROM CODASTETIC ORDER BY CODICE)")),
              QStringLiteral("MAGLIAS:2 VITE M6:3"));
    EXPECT_EQ(f->TabMemArt().recordCount(), 2);

    // An order whose rows name no registered article and an answer that is not a number end in the
    // same message.
    for (const char* r : {"811", "x"}) {
        risposta = QString::fromLatin1(r);
        msg.clear();
        f->ButtonNuovoDaOrdF->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Non è stato trovato nessun articolo nell'ordine")}) << r;
    }
    // An empty answer stands for a search closed without a choice: nothing is said and the two
    // rows stay.
    risposta.clear();
    msg.clear();
    f->ButtonNuovoDaOrdF->click();
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(f->TabMemArt().recordCount(), 2);
    // The replacement refers to local variables of this test, so the earlier function must be back
    // in place before they go out of scope.
    warf::RicercaAzinelSostituibile() = precedente;
}

} // namespace
