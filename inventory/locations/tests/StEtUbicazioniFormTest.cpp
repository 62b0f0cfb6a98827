// The label queue of the locations: filled from an answer of the query
// tool, emptied, printed through a work table of its own run that goes
// again whatever happened, with the queue left as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/locations/StEtUbicazioniForm.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "query/IBLQuery.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TEsitoKwel;
using warf::TStEtUbicazioniForm;

namespace {

// Expected both when emptying and when printing with nothing queued.
const QString kCodaVuota = QStringLiteral("Nessuna ubicazione presente nella coda di stampa");

// The list of printers and the label printing are reached through static functions of the window.
// SetUp swaps both for local ones, so the tests depend on no installed printer and can look at
// each print request.
class CodaEtichette : public ::testing::Test {
protected:
    CodaEtichette() : a(false) {}
    void SetUp() override
    {
        plat::setLibraryFormats();
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        a.inst.applyCompanySchema(s);
        // The rows are out of key order, so a sorted result does not come from the order of
        // insertion. A1 stands in two warehouses, which shows that the code alone does not
        // identify a location. A null pointer becomes an SQL NULL.
        const struct {
            int magazzino;
            const char *codice, *c1, *c2;
        } righe[] = {{1, "A2", "SC", "alto"}, {1, "A1", nullptr, "basso"}, {2, "A1", "SC", nullptr}, {1, "B1", "PA", "x"}};
        for (const auto& r : righe)
            a.esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, "
                                    "CLASSIFICAZIONE2) VALUES (:M, :C, :C1, :C2)"),
                     {{"M", r.magazzino}, {"C", QString::fromLatin1(r.codice)},
                      {"C1", r.c1 ? QVariant(QString::fromLatin1(r.c1)) : QVariant()},
                      {"C2", r.c2 ? QVariant(QString::fromLatin1(r.c2)) : QVariant()}});
        // Kept before the swap, because TearDown has to put the same functions back.
        stampantiPrima_ = TStEtUbicazioniForm::ElencoStampanti();
        stampaPrima_ = TStEtUbicazioniForm::StampaEtichette();
        // Zeta comes before Alfa on purpose: the window has to sort them.
        TStEtUbicazioniForm::ElencoStampanti() = [] {
            return QStringList{QStringLiteral("Zeta,Raw,usb://zeta"), QStringLiteral("Alfa,Raw,lpd://alfa")};
        };
        // Records the call and the rows it could print, then returns a default TEsitoKwel, for
        // which the window shows no error.
        TStEtUbicazioniForm::StampaEtichette() = [this](int utente, const QString& stampante, const QString& richiesta) {
            Chiamata c{utente, stampante, richiesta, {}};
            // What the report library would read: the work table as it is
            // during the call.
            const QString tabella = richiesta.section("SELECT * FROM ", 1).section("</SQLStampa>", 0, 0);
            for (const auto& r : a.Leggi(QStringLiteral("SELECT * FROM ") + tabella))
                c.righe << r.at("MAGAZZINO") + "/" + r.at("CODICEUBICAZIONE") + "/" + r.at("CLASSIFICAZIONE1") + "/" +
                               r.at("CLASSIFICAZIONE2");
            chiamate.push_back(c);
            return TEsitoKwel{};
        };
    }
    void TearDown() override
    {
        // The functions are static and outlive the fixture. The printing one holds a pointer to
        // this fixture, so leaving it in place would let a later call reach a destroyed object.
        TStEtUbicazioniForm::ElencoStampanti() = stampantiPrima_;
        TStEtUbicazioniForm::StampaEtichette() = stampaPrima_;
    }
    // The queue of the user as "warehouse/code/class1/class2", in key order.
    QStringList coda()
    {
        // Rows of all users are listed, not just those of the current one; the emptying test
        // relies on that to see a foreign row survive.
        QStringList r;
        for (const auto& x : a.Leggi(QStringLiteral("SELECT * FROM CODASTETICUBICAZIONI ORDER BY UTENTE, MAGAZZINO, "
                                                    "CODICEUBICAZIONE")))
            r << x.at("MAGAZZINO") + "/" + x.at("CODICEUBICAZIONE") + "/" + x.at("CLASSIFICAZIONE1") + "/" +
                     x.at("CLASSIFICAZIONE2");
        return r;
    }
    // An answer of the query tool: a query on the window's connection.
    std::unique_ptr<plat::Query> risposta(TStEtUbicazioniForm& f, const QString& sql)
    {
        // The query points at the database and transaction of `f`, so it must not outlive the
        // window. The tests declare it after the window, and it is therefore destroyed first.
        auto q = std::make_unique<plat::Query>();
        q->setDatabase(&f.Contesto()->IBDatabase1);
        q->setTransaction(&f.Contesto()->IBTransaction1);
        q->setSql(sql);
        q->open();
        return q;
    }
    // Looks the name up in the system table, where it has to match exactly, upper case included.
    bool tabellaEsiste(const QString& nome)
    {
        return a.scalare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"), {{"N", nome}}) !=
               QStringLiteral("0");
    }

    // One print request as it arrived, with the rows of the work table at that moment.
    struct Chiamata {
        int utente;
        QString stampante, richiesta;
        QStringList righe;
    };
    std::vector<Chiamata> chiamate;
    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;

private:
    TStEtUbicazioniForm::FunzioneStampanti stampantiPrima_;
    TStEtUbicazioniForm::FunzioneStampa stampaPrima_;
};

// One window goes through the whole life of a queue: refused answers, a first fill, a second fill
// over the same keys, and the emptying.
TEST_F(CodaEtichette, TheAnswerFillsTheQueueWithTheClassesItHas)
{
    TStEtUbicazioniForm f(a.Modulo());
    EXPECT_EQ(f.caption(), QStringLiteral("Stampa etichette ubicazioni - Utente: mario - Ditta: DITTA"));
    EXPECT_TRUE(f.AnteprimaVuota());

    // Answers that cannot be brought back.
    auto vuota = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI WHERE MAGAZZINO = 9"));
    EXPECT_FALSE(f.RiportaRisposta(*vuota));
    auto senzaCodice = risposta(f, QStringLiteral("SELECT MAGAZZINO, CLASSIFICAZIONE1 FROM UBICAZIONI"));
    EXPECT_FALSE(f.RiportaRisposta(*senzaCodice));
    // The messages were not cleared between the two refusals, so both are here in order: the
    // answer without rows, then the one without CODICEUBICAZIONE.
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Nessuna ubicazione da riportare")));
    EXPECT_EQ(messaggi.texts()[1], QStringLiteral("Per riportare le ubicazioni individuate è necessario includere nella "
                                                  "selezione dei campi \"MAGAZZINO\" e \"CODICEUBICAZIONE\""));

    // Without CLASSIFICAZIONE2: NULL there. No at the question: nothing.
    auto senzaClasse2 = risposta(f, QStringLiteral("SELECT MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1 FROM UBICAZIONI "
                                                   "WHERE CODICEUBICAZIONE STARTING WITH 'A'"));
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(f.RiportaRisposta(*senzaClasse2));
    // Three of the four locations start with A: A1 and A2 in warehouse 1, A1 in warehouse 2.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Riportare le 3 ubicazioni individuate dall'interrogazione?")});
    EXPECT_TRUE(coda().isEmpty());
    messaggi.answer(plat::mrYes);
    // The same open query is handed in again after the No, so a declined question must leave it
    // readable from its first row.
    EXPECT_TRUE(f.RiportaRisposta(*senzaClasse2));
    // The last part is NULL throughout because the query did not select it. 1/A1 also has no first
    // class in the archive itself.
    EXPECT_EQ(coda(), (QStringList{"1/A1/NULL/NULL", "1/A2/SC/NULL", "2/A1/SC/NULL"}));
    EXPECT_EQ(f.QueryAnteprima.recordCount(), 3);

    // The same locations again, now with both classes: one row each.
    auto tutte = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI"));
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(f.RiportaRisposta(*tutte));
    // Three of the four keys were queued already. Their rows take the new values, as 1/A1 goes
    // from NULL to "basso", and only 1/B1 is added.
    EXPECT_EQ(coda(), (QStringList{"1/A1/NULL/basso", "1/A2/SC/alto", "1/B1/PA/x", "2/A1/SC/NULL"}));

    // Another user's queue is not this user's.
    a.esegui(QStringLiteral("INSERT INTO CODASTETICUBICAZIONI (UTENTE, MAGAZZINO, CODICEUBICAZIONE) VALUES (99, 1, 'Z')"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ButtonAzzeraCoda->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Azzerare la coda di stampa?"),
                                             QStringLiteral("Azzeramento effettuato")}));
    // Only the row of user 99 is left. The window's preview is empty all the same, since it shows
    // just its own user's queue.
    EXPECT_EQ(coda(), QStringList{"1/Z/NULL/NULL"});
    EXPECT_TRUE(f.AnteprimaVuota());
    messaggi.clear();
    // With nothing queued there is no question, so no answer is scripted.
    f.ButtonAzzeraCoda->click();
    EXPECT_EQ(messaggi.texts(), QStringList{kCodaVuota});
}

// Bringing back an answer is all or nothing: a row that fails undoes the rows written before it in
// the same run, but not what earlier runs had queued.
TEST_F(CodaEtichette, AFailingRowKeepsNothingOfTheRun)
{
    TStEtUbicazioniForm f(a.Modulo());
    auto una = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI WHERE CODICEUBICAZIONE = 'B1'"));
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(f.RiportaRisposta(*una));
    ASSERT_EQ(coda(), QStringList{"1/B1/PA/x"});

    // The last row has no warehouse: the key refuses it after three rows
    // were written.
    auto guasta = risposta(f, QStringLiteral("SELECT CASE WHEN CODICEUBICAZIONE = 'B1' THEN NULL ELSE MAGAZZINO END "
                                             "AS MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2 FROM "
                                             "UBICAZIONI ORDER BY CODICEUBICAZIONE"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // Ordered by code, the answer gives A1, A1, A2 and then B1 with a NULL warehouse. The failure
    // is told by message, not by the result, which is true here as well.
    EXPECT_TRUE(f.RiportaRisposta(*guasta));
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Errore interno durante l'aggiunta alla coda di stampa:\r\n")))
        << messaggi.texts()[1].toStdString();
    EXPECT_EQ(coda(), QStringList{"1/B1/PA/x"});
    // The preview agrees with the table: the single row from before the failed run.
    EXPECT_EQ(f.QueryAnteprima.recordCount(), 1);
}

// The steps follow the order of the window's checks: a queue with rows, a chosen printer, the
// user's Yes, and only then a work table and a print.
TEST_F(CodaEtichette, APrintCopiesTheQueueIntoAWorkTableOfItsOwnAndDropsIt)
{
    TStEtUbicazioniForm f(a.Modulo());
    // The printers sorted, none chosen yet.
    ASSERT_EQ(f.ComboStampante->count(), 2);
    EXPECT_EQ(f.ComboStampante->itemText(0), QStringLiteral("Alfa,Raw,lpd://alfa"));
    EXPECT_EQ(f.ComboStampante->currentIndex(), -1);
    EXPECT_EQ(f.RadioTipoStampa->ItemIndex(), 0);

    // No printer is chosen yet either, but the empty queue is what gets reported, so it is checked
    // first.
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(), QStringList{kCodaVuota});

    auto tutte = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI"));
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(f.RiportaRisposta(*tutte));
    const QStringList attesa{"1/A1/NULL/basso", "1/A2/SC/alto", "1/B1/PA/x", "2/A1/SC/NULL"};

    messaggi.clear();
    // Now the queue has rows and the missing printer stops the print before the question.
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Per effettuare la stampa è necessario indicare la stampante")});

    // Index 1 is Zeta in the sorted list. Index 1 of the print type leads to the layout
    // UbicazFormato2.LBL checked below.
    f.ComboStampante->setCurrentIndex(1);
    f.RadioTipoStampa->SetItemIndex(1);
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.ButtonStampa->click();
    // After a No the printing function has not been called.
    EXPECT_TRUE(chiamate.empty());

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Avviare la stampa etichette delle ubicazioni presenti nella coda?")});
    ASSERT_EQ(chiamate.size(), 1u);
    // Copied now, because the next print overwrites UltimaTabella.
    const QString tabella = f.UltimaTabella;
    EXPECT_TRUE(tabella.startsWith(QStringLiteral("TMP_ST_USER%1_").arg(a.utente))) << tabella.toStdString();
    EXPECT_EQ(chiamate[0].utente, a.utente);
    EXPECT_EQ(chiamate[0].stampante, QStringLiteral("Zeta,Raw,usb://zeta"));
    EXPECT_EQ(chiamate[0].richiesta, TStEtUbicazioniForm::RichiestaStampa(tabella, f.Layout()));
    EXPECT_TRUE(f.Layout().endsWith(QStringLiteral("Report/UbicazFormato2.LBL")));
    // These rows were read during the call, when the work table had to be there and filled; the
    // next check finds it gone once the print is over.
    EXPECT_EQ(chiamate[0].righe, attesa);
    EXPECT_FALSE(tabellaEsiste(tabella));
    EXPECT_EQ(coda(), attesa);

    // A second run has a table of its own.
    messaggi.answer(plat::mrYes);
    f.ButtonStampa->click();
    ASSERT_EQ(chiamate.size(), 2u);
    // A new name for each run keeps one print from meeting the table of another.
    EXPECT_NE(f.UltimaTabella, tabella);
}

TEST_F(CodaEtichette, AFailedWorkTablePrintsNothingAndLeavesTheQueue)
{
    // The archive refuses to create the print tables.
    a.esegui(QStringLiteral("CREATE EXCEPTION NO_TABELLE 'creazione rifiutata'"));
    // The trigger names the exception, which therefore has to be created first. It refuses only
    // tables whose name starts with TMP_ST_USER; others can still be created.
    a.esegui(QStringLiteral("CREATE TRIGGER NO_TMP_ST BEFORE CREATE TABLE AS BEGIN "
                            "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') STARTING WITH 'TMP_ST_USER') THEN "
                            "EXCEPTION NO_TABELLE; END"));
    TStEtUbicazioniForm f(a.Modulo());
    auto tutte = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI"));
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(f.RiportaRisposta(*tutte));
    const QStringList prima = coda();
    f.ComboStampante->setCurrentIndex(0);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ButtonStampa->click();
    // The question comes first, then the error, so the table is created only after the Yes.
    ASSERT_EQ(messaggi.texts().size(), 2);
    // UltimaTabella holds the name even though the creation failed, and the message quotes it.
    EXPECT_TRUE(messaggi.texts()[1].startsWith(
        QStringLiteral("Errore interno durante la creazione della tabella di appoggio per la stampa \"") + f.UltimaTabella +
        QStringLiteral("\":\r\n")))
        << messaggi.texts()[1].toStdString();
    EXPECT_TRUE(chiamate.empty());
    EXPECT_FALSE(tabellaEsiste(f.UltimaTabella));
    EXPECT_EQ(coda(), prima);
}

// The inner blocks destroy each window before the next one opens, so what the second shows can
// only come from stored values.
TEST_F(CodaEtichette, ThePrinterAndThePrintTypeAreKeptPerUser)
{
    {
        TStEtUbicazioniForm f(a.Modulo());
        f.ComboStampante->setCurrentIndex(1);
        f.RadioTipoStampa->SetItemIndex(1);
        EXPECT_TRUE(f.close());
    }
    {
        TStEtUbicazioniForm f(a.Modulo());
        EXPECT_EQ(f.ComboStampante->currentText(), QStringLiteral("Zeta,Raw,usb://zeta"));
        EXPECT_EQ(f.RadioTipoStampa->ItemIndex(), 1);
    }
    // A printer no longer listed, a type that is no index: none, Formato 1.
    TStEtUbicazioniForm::ElencoStampanti() = [] { return QStringList{QStringLiteral("Alfa,Raw,lpd://alfa")}; };
    // The module slot is also needed to write a stored value directly: "x" is something the
    // window's own choices could not leave there.
    auto** dm = a.Modulo();
    static_cast<warf::TDataModuleWarf*>(*dm)->SettaValoreTabX(QStringLiteral("TipoStUbicazioni"), QStringLiteral("x"), true);
    TStEtUbicazioniForm f(dm);
    EXPECT_EQ(f.ComboStampante->currentIndex(), -1);
    EXPECT_EQ(f.RadioTipoStampa->ItemIndex(), 0);
    // Stored values that no longer fit are dropped without a message.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(CodaEtichette, TheQueryToolBringsItsAnswerBackWithRitorna)
{
    TStEtUbicazioniForm f(a.Modulo());
    QString strutt;
    bool aperta = false;
    // Has to be in place before the click below, since the query tool is modal and the click
    // returns only when it has closed.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* q = dynamic_cast<warf::TIBLQueryForm*>(&form);
        // Forms of another class are left alone.
        if (!q) return;
        // Without this flag the test could pass with the checks in here never run.
        aperta = true;
        strutt = q->ButtonRitorna->text();
        auto* ritorna = q->findChild<QPushButton*>(QStringLiteral("ButtonRitornaCoda"));
        ASSERT_NE(ritorna, nullptr);
        EXPECT_EQ(ritorna->text(), QStringLiteral("&Ritorna"));
        q->ButtonSelTutto->click();
        q->ButtonEsegui->click();
        // The answer is scripted before the click, because the question comes up while that click
        // is being handled.
        messaggi.answer(plat::mrYes);
        ritorna->click();
    });
    f.ButtonRiversa->click();
    EXPECT_TRUE(aperta);
    EXPECT_EQ(strutt, QStringLiteral("S&trutt."));
    // value(0) gives an empty string when there is no message, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(messaggi.texts().value(0), QStringLiteral("Riportare le 4 ubicazioni individuate dall'interrogazione?"))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(coda(), (QStringList{"1/A1/NULL/basso", "1/A2/SC/alto", "1/B1/PA/x", "2/A1/SC/NULL"}));
    EXPECT_EQ(f.QueryAnteprima.recordCount(), 4);
}

// Three kinds of failure go through the same window and queue. Each must give its own message and
// still remove its work table.
TEST_F(CodaEtichette, AFailedLibraryCallIsToldAndTheWorkTableStillGoes)
{
    TStEtUbicazioniForm f(a.Modulo());
    auto tutte = risposta(f, QStringLiteral("SELECT * FROM UBICAZIONI"));
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(f.RiportaRisposta(*tutte));
    f.ComboStampante->setCurrentIndex(0);
    const struct {
        TEsitoKwel::TTipo tipo;
        const char* dettaglio;
        const char* messaggio;
    } casi[] = {
        {TEsitoKwel::LibreriaMancante, "dlopen", "Non trovato \"Kwel.dll\""},
        {TEsitoKwel::FunzioneMancante, "dlsym", "Non trovata funzione \"ShowKwel11UniFormD\" in \"Kwel.dll\""},
        {TEsitoKwel::ErroreChiamata, "report assente", "Errore nell'accesso alla DLL Kwel\r\nreport assente"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        // Replaces the function set by SetUp. It refers to `c` of the current round, which is
        // enough because the click below uses it before the round ends; TearDown restores the
        // first one.
        TStEtUbicazioniForm::StampaEtichette() = [&](int, const QString&, const QString&) {
            TEsitoKwel e;
            e.Tipo = c.tipo;
            e.Dettaglio = QString::fromUtf8(c.dettaglio);
            return e;
        };
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f.ButtonStampa->click();
        ASSERT_EQ(messaggi.texts().size(), 2);
        // Only a failed call shows the detail, after the line break. For a missing library or
        // function the text is fixed, and "dlopen" and "dlsym" do not appear.
        EXPECT_EQ(messaggi.texts()[1], QString::fromUtf8(c.messaggio));
        EXPECT_FALSE(tabellaEsiste(f.UltimaTabella));
    }
    // Three failed prints later, all four rows are still queued.
    EXPECT_EQ(coda().size(), 4);
}

} // namespace
