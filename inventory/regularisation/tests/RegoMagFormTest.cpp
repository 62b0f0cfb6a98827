// The regularisation window on the warehouse-history archive: its two
// modes, the one-button jobs on the register and a net list, the selling
// price from the base discounts, the total progressive recalculation over
// the openings' periods, and the exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "inventory/regularisation/CalcoliRegolarizzazione.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "inventory/windows/ChiusureForm.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

// Failures print the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Both overloads stay in the global namespace, where the Qt types live: googletest finds them by
// argument-dependent lookup, which would not see them inside the unnamed namespace below.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

using testing_support::ArchivioStoricoMagazzino;
using warf::ModoRegoMag;
using warf::TRegoMagForm;

extern "C" int32_t ShowRegoMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowArticoliSenzaImgFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowTrovaArtNoImgFormX(int32_t utente, int32_t idFinestra);

namespace {

// Base fixture of the whole file: the price and recalculation fixtures derive from it and add
// their own data to the same archive.
class RegoMag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests type texts such as 0,5 and 31/12/2022, so the formats are set before a window
        // exists to read them.
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a);
    }
    // Every call builds a new window on the module of the same archive. In an assignment such as f
    // = finestra() the new window is built before the old one is destroyed.
    std::unique_ptr<TRegoMagForm> finestra() { return std::make_unique<TRegoMagForm>(a.Modulo()); }
    QString valore(const QString& sql) { return a.scalare(sql); }

    ArchivioStoricoMagazzino a;
    // One object serves the whole test, so texts accumulate until clear(). Checks on the full list
    // need a clear() first, while those on back() do not.
    plat::ScriptedMessages messaggi;
};

TEST_F(RegoMag, ImageModeShowsOnlyTheImageToolsAndNoCloseButton)
{
    auto f = finestra();
    // isVisible() is true only when the window itself is shown, so without this call the visible
    // group would fail and the hidden group would prove nothing.
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Regolarizza anagrafica di magazzino - Utente: mario - Ditta: DITTA"));
    // The mode also replaces the title, dropping the user and company that the full window
    // carries.
    f->ApplicaModo(ModoRegoMag::SoloImmagini);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Trova articoli senza immagine collegata"));
    // The casts give the braced list a single element type; with the different widget classes the
    // loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(f->ButtonTrovaArtSenzaImg), static_cast<QWidget*>(f->ButtonRicalcoloProgMag),
                       static_cast<QWidget*>(f->ButtonRicalcoloProgMagHelp), static_cast<QWidget*>(f->ButtonAssPeso),
                       static_cast<QWidget*>(f->ButtonValPeso), static_cast<QWidget*>(f->EditValPeso),
                       static_cast<QWidget*>(f->ButtonConvEstJpg)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(f->ButtonTrovaArticoli), static_cast<QWidget*>(f->ButtonRegolarizza),
                       static_cast<QWidget*>(f->ButtonRicalcoloPrVen), static_cast<QWidget*>(f->Label1),
                       static_cast<QWidget*>(f->ButtonPopolaCodice3Random),
                       static_cast<QWidget*>(f->ButtonVerificaAssMultiListino), static_cast<QWidget*>(f->ButtonListino),
                       static_cast<QWidget*>(f->EditListino), static_cast<QWidget*>(f->ButtonChiudiAssVecchieListino),
                       static_cast<QWidget*>(f->ButtonCorreggiApe), static_cast<QWidget*>(f->ButtonChiudi)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(RegoMag, EmptyExtensionsBecomeNullAndTheJobReportsDoneEvenWithNone)
{
    auto f = finestra();
    // The count is taken before A7 is added, so its empty extension is not among the 2.
    f->ButtonTrovaArticoliClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Articoli con estensione non NULL: 2"));
    // No: nothing changes.
    testing_support::AggiungiArticolo(a, QStringLiteral("A7"), QString(""));
    // The job has to clean the progressives as well as the register, so one article gets an empty
    // extension there too.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET ESTENSIONE = '' WHERE CODICE = 'A1'"));
    messaggi.answer(plat::mrNo);
    f->ButtonRegolarizzaClick();
    // The one row is A7, still empty after the No.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE ESTENSIONE = ''"), "1");
    // The second round finds nothing left to convert and must still ask, report done and leave the
    // NULLs as they are.
    for (int giro = 0; giro < 2; ++giro) {
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f->ButtonRegolarizzaClick();
        EXPECT_EQ(messaggi.texts(), QStringList({QStringLiteral("Regolarizzare l'estensione degli articoli nell'anagrafica?"),
                                                 QStringLiteral("Elaborazione effettuata")}))
            << giro;
        EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE ESTENSIONE = ''"), "0");
        EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE ESTENSIONE = ''"), "0");
        // Proves that the row of A1 was kept and set to NULL, since a deleted row would satisfy
        // the two counts above as well.
        EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'A1' AND ESTENSIONE IS NULL"), "1");
    }
}

// Missing weight means NULL or 0. A1 is set to 0 and must be filled, A3 is set to 2 and must be
// left, so of the eight rows 7 are to be written.
TEST_F(RegoMag, FixedWeightIsWrittenOnlyWhereThereIsNone)
{
    a.esegui(QStringLiteral("UPDATE ANAMAG SET PESO = 0 WHERE CODICE = 'A1'"));
    a.esegui(QStringLiteral("UPDATE ANAMAG SET PESO = 2 WHERE CODICE = 'A3'"));
    auto f = finestra();
    // Wrong input: told, the focus back in the field, nothing written.
    for (const char* t : {"", "abc", "1,2,3", "100000000000", "99999999999,99999"}) {
        // Empty text has its own message and the other inputs share one. Rounded to four decimals,
        // 99999999999,99999 becomes 100000000000, the value tried just before it, and both are
        // refused.
        messaggi.clear();
        f->EditValPeso->setText(QString::fromLatin1(t));
        // Here the button itself is clicked, so its connection to the handler is tested too.
        f->ButtonAssPeso->click();
        EXPECT_EQ(messaggi.texts(), QStringList(*t ? QStringLiteral("Specificare un valore peso fisso valido")
                                                   : QStringLiteral("Specificare il valore peso fisso")))
            << t;
    }
    // A typed "." is the decimal comma.
    f->EditValPeso->clear();
    f->EditValPeso->setFocus();
    for (const QChar c : QStringLiteral("0.5")) {
        // The key code is 0 and just the text carries the character, so the field must recognise
        // the point from the text of the event.
        QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f->EditValPeso, &tasto);
    }
    EXPECT_EQ(f->EditValPeso->text(), QStringLiteral("0,5"));
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f->ButtonAssPesoClick();
    // The value appears in the question as typed, with the comma, while the SQL below compares
    // with 0.5.
    EXPECT_EQ(messaggi.texts().front(), QStringLiteral("Trovati 7 record in Ana.Mag. senza peso:\rprocedere con "
                                                       "l'assegnazione del valore 0,5?"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE PESO = 0.5"), "0");
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonAssPesoClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Assegnazione effettuata"));
    // The 7 rows include A1, whose weight of 0 counted as missing.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE PESO = 0.5"), "7");
    EXPECT_EQ(valore("SELECT PESO FROM ANAMAG WHERE CODICE = 'A3'").toDouble(), 2);
    messaggi.clear();
    f->ButtonAssPesoClick();
    // With every weight present the job stops at this message and asks nothing, which is why no
    // answer is scripted.
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Tutti i record in Ana.Mag. hanno il peso assegnato")));
}

TEST_F(RegoMag, DuplicateOpenRowsOfANetListAreCountedAndTheOlderClosed)
{
    // Inserts one row of a net list. A null QVariant as end date stores NULL, which is what makes
    // the row open.
    auto riga = [&](const char* codice, const char* est, const QDate& inizio, const QVariant& fine, int lista = 7) {
        a.esegui(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA, "
                                "DATAFINEVALIDITA, QUANTITASCAGLIONE) VALUES (:L, :C, :E, 10, :I, :F, 0)"),
                 {{"L", lista}, {"C", QString::fromLatin1(codice)}, {"E", QString::fromLatin1(est)}, {"I", inizio}, {"F", fine}});
    };
    // The rows of A1 go in newest first, so the result cannot come from the order of insertion.
    riga("A1", "0", QDate(2024, 3, 1), QVariant());
    riga("A1", "0", QDate(2024, 2, 1), QVariant());
    riga("A1", "0", QDate(2024, 1, 1), QVariant());
    riga("A2", "S", QDate(2024, 1, 1), QVariant());
    // A closed row beside an open one is no duplicate, so A2 must not be counted.
    riga("A2", "S", QDate(2023, 1, 1), QDate(2023, 6, 30));
    // A3 does have two open rows, but on list 8: they must stay out of the count and of the
    // closing done for list 7.
    riga("A3", "0", QDate(2024, 1, 1), QVariant(), 8);
    riga("A3", "0", QDate(2024, 2, 1), QVariant(), 8);
    auto f = finestra();
    f->ButtonVerificaAssMultiListinoClick();
    EXPECT_EQ(messaggi.texts().back(),
              QString::fromUtf8("Attenzione: è necessario specificare un listino netti per eseguire la verifica"));
    // List 9 has no rows at all, which gives the plain negative answer and not the warning about a
    // missing list.
    f->EditListino->setText(QStringLiteral("9"));
    f->ButtonVerificaAssMultiListinoClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Nessun articolo presente con assegnazioni multiple"));
    f->EditListino->setText(QStringLiteral("7"));
    f->ButtonVerificaAssMultiListinoClick();
    // The count is of articles, not of rows: A1 has three open rows and still counts as 1.
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Trovati 1 articoli presenti con assegnazioni multiple"));
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f->ButtonChiudiAssVecchieListinoClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Effettuare la chiusura delle assegnazioni multiple per 1 articoli?"));
    // Three open rows of A1 and one of A2 make the 4.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTSCDTNET WHERE DATAFINEVALIDITA IS NULL AND IDLISTSC = 7"), "4");
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonChiudiAssVecchieListinoClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    // COALESCE turns a NULL end into a readable word, and the ordering by list, article and start
    // date fixes the position of each row in the expected list.
    const auto righe = a.Leggi(QStringLiteral("SELECT CODICEARTICOLO, DATAINIZIOVALIDITA, COALESCE(CAST(DATAFINEVALIDITA AS "
                                               "VARCHAR(10)), 'aperta') AS FINE FROM LISTSCDTNET ORDER BY IDLISTSC, "
                                               "CODICEARTICOLO, DATAINIZIOVALIDITA"));
    std::vector<std::string> fini;
    // Each closed row ends the day before the next one of the same article starts: 01/02 gives
    // 31/01, and 01/03 gives 29/02 because 2024 is a leap year.
    for (const auto& r : righe) fini.push_back(r.at(QStringLiteral("FINE")).toStdString());
    // A1: January to 31/01, February to 29/02, March open; A2 and the other
    // list untouched.
    EXPECT_EQ(fini, (std::vector<std::string>{"2024-01-31", "2024-02-29", "aperta", "2023-06-30", "aperta", "aperta",
                                              "aperta"}));
}

TEST_F(RegoMag, RandomCodice3UnderAnotherPersonalisationIsToldOnceAndWritesNothing)
{
    auto f = finestra();
    // Guards the premise: were the archive already under this personalisation, the job would run
    // and the test would check something else.
    ASSERT_NE(f->DM()->ModelloPersonalizzazioni, QStringLiteral("KELV2012"));
    f->ButtonPopolaCodice3RandomClick();
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Attenzione: personalizzazione GeneraCodice3Random non trovata")));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE CODICE3 IS NOT NULL"), "0");
}

TEST_F(RegoMag, RandomCodice3FailingUpdateUndoesTheWholeJob)
{
    a.esegui(QStringLiteral("CREATE EXCEPTION CODICE_RIFIUTATO 'codice rifiutato'"));
    // The trigger rejects any update of A4, while the other articles can be written.
    a.esegui(QStringLiteral("CREATE TRIGGER CODICE3_NO FOR ANAMAG BEFORE UPDATE AS BEGIN "
                            "IF (NEW.CODICE = 'A4') THEN EXCEPTION CODICE_RIFIUTATO; END"));
    auto f = finestra();
    // Set on the data module in memory, this is enough to let the job past its personalisation
    // check.
    f->DM()->ModelloPersonalizzazioni = QStringLiteral("KELV2012");
    f->ButtonPopolaCodice3RandomClick();
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Errore interno durante l'aggiornamento del CODICE3")));
    // A zero count means that codes written before A4 was reached were undone too.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE CODICE3 IS NOT NULL"), "0");
}

TEST_F(RegoMag, RandomCodice3GivesEachCodeOneValue)
{
    auto f = finestra();
    f->DM()->ModelloPersonalizzazioni = QStringLiteral("KELV2012");
    // A1 already has a code, which the job must keep while it fills the others.
    a.esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = 'K1' WHERE CODICE = 'A1'"));
    f->ButtonPopolaCodice3RandomClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE CODICE3 IS NULL OR CODICE3 = ''"), "0");
    // Both extensions of A2 share one code; every code its own.
    EXPECT_EQ(valore("SELECT COUNT(DISTINCT CODICE3) FROM ANAMAG WHERE CODICE = 'A2'"), "1");
    // Seven different values over eight rows: the two rows of A2 share one, and no two article
    // codes have the same value.
    EXPECT_EQ(valore("SELECT COUNT(DISTINCT CODICE3) FROM ANAMAG"), "7");
    EXPECT_EQ(valore("SELECT CODICE3 FROM ANAMAG WHERE CODICE = 'A1'"), "K1");
}

// ---------------------------------------------------------------- selling price

class PrezzoVendita : public RegoMag {
protected:
    void SetUp() override
    {
        // The base SetUp must be called by hand, and first, because the statements below update
        // the articles it creates.
        RegoMag::SetUp();
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        // The price procedures are declared in the schema and then applied to the company archive,
        // so they exist before a test runs the price job.
        a.inst.applyCompanySchema(s);
        // Band 5 on list 7, whose base discounts are 10 and 5 for A1 and A2
        // only.
        a.esegui(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (5, 'Base')"));
        // This row ties band 5 to list 7; the setting IDFasciaScoBase below points to the band,
        // and through it the job reaches the discounts.
        a.esegui(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (5, 7, 1)"));
        // VALORESEL1 holds the article code. A3 and A4 get no row here, so they have no base
        // discount and fall back to the mark-up.
        for (const char* c : {"A1", "A2"})
            a.esegui(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES "
                                    "(7, 10, 5, 0, :C)"),
                     {{"C", QString::fromLatin1(c)}});
        // The mark-up of 1 is a value the job must replace: the price comes from the discounts and
        // the mark-up is then worked out from it.
        a.esegui(QStringLiteral("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = 100, NETTOPIUONERI = 60, PERCRICARICOVENDITA = 1 "
                                "WHERE CODICE = 'A1'"));
        a.esegui(QStringLiteral("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = NULL, NETTOPIUONERI = 40 WHERE CODICE = 'A2'"));
        a.esegui(QStringLiteral("UPDATE ANAMAG SET NETTOPIUONERI = 50, PERCRICARICOVENDITA = 20 WHERE CODICE = 'A3'"));
        a.esegui(QStringLiteral("UPDATE ANAMAG SET NETTOPIUONERI = 0, PERCRICARICOVENDITA = 20 WHERE CODICE = 'A4'"));
        a.tabx(QStringLiteral("AbilitaScoBasePrVendita"), QStringLiteral("1"));
        a.tabx(QStringLiteral("IDFasciaScoBase"), QStringLiteral("5"));
    }
    // Returns price and mark-up as one text, such as 60.0000/20.0000. MIN reduces an article with
    // several extensions, like A2, to a single row.
    QString prezzo(const char* codice)
    {
        return a.scalare(QStringLiteral("SELECT MIN(PREZZOVENDITA) || '/' || MIN(PERCRICARICOVENDITA) FROM ANAMAG WHERE "
                                        "CODICE = :C"),
                         {{"C", QString::fromLatin1(codice)}});
    }
};

TEST_F(PrezzoVendita, FromTheBaseDiscountsOrTheMarkUp)
{
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcoloPrVenClick();
    EXPECT_EQ(messaggi.texts(), QStringList({QStringLiteral("Effettuare il ricalcolo?"), QStringLiteral("Elaborazione completata")}));
    // 100 less 10% is 90, less 5% is 85.5. Over the net cost of 60 that is a gain of 25.5, or
    // 42.5%.
    EXPECT_EQ(prezzo("A1"), QStringLiteral("85.5000/42.5000"));
    // A first discount but no list price: 0 and -100.
    EXPECT_EQ(prezzo("A2"), QStringLiteral("0.0000/-100.0000"));
    // No price in the band: the net cost and the mark-up, which stays.
    EXPECT_EQ(prezzo("A3"), QStringLiteral("60.0000/20.0000"));
    // A net cost of 0 gives a price of 0 whatever the mark-up, and the 20 is left as it was. For
    // A3 the same rule gives 50 plus 20%, or 60.
    EXPECT_EQ(prezzo("A4"), QStringLiteral("0.0000/20.0000"));
}

TEST_F(PrezzoVendita, SettingsWarningsAndNoStopBeforeAnything)
{
    const QString prima = prezzo("A1");
    // Both settings are spoilt together: the two warnings must come from the same click, with no
    // question after them.
    a.tabx(QStringLiteral("AbilitaScoBasePrVendita"), QStringLiteral("0"));
    a.tabx(QStringLiteral("IDFasciaScoBase"), QString());
    auto f = finestra();
    f->ButtonRicalcoloPrVenClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList({QString::fromUtf8("Attenzione: è necessario abilitare gli sconti base per il calcolo del prezzo "
                                             "vendita nelle personalizzazioni di magazzino"),
                           QString::fromUtf8("Attenzione: è necessario specificare uno fascia con listino  sconti base per "
                                             "il calcolo del prezzo vendita nelle personalizzazioni di magazzino")}));
    a.tabx(QStringLiteral("AbilitaScoBasePrVendita"), QStringLiteral("1"));
    a.tabx(QStringLiteral("IDFasciaScoBase"), QStringLiteral("5"));
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f = finestra();
    f->ButtonRicalcoloPrVenClick();
    // The question alone, with no warning before it, shows that the restored settings are
    // accepted.
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Effettuare il ricalcolo?")));
    EXPECT_EQ(prezzo("A1"), prima);
}

TEST_F(PrezzoVendita, AFailedHistoryOrUpdateStopsTheJob)
{
    // The history list refuses every row.
    a.esegui(QStringLiteral("CREATE EXCEPTION STORICO_RIFIUTATO 'storico rifiutato'"));
    // The condition on list 99 limits the refusal to history rows; net prices on other lists could
    // still be inserted.
    a.esegui(QStringLiteral("CREATE TRIGGER STORICO_NO FOR LISTSCDTNET BEFORE INSERT AS BEGIN "
                            "IF (NEW.IDLISTSC = 99) THEN EXCEPTION STORICO_RIFIUTATO; END"));
    // Points the price history at list 99, so the first history row the job writes is refused.
    a.tabx(QStringLiteral("IDListStoPrVen"), QStringLiteral("99"));
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcoloPrVenClick();
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Elaborazione completata"))) << messaggi.texts().join('|').toStdString();
    // The first article's price stays, the next are not reached.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ANAMAG WHERE PREZZOVENDITA = 85.5 OR NETTOPIUONERI IS NULL OR ID > 1"),
              valore("SELECT COUNT(*) FROM ANAMAG"));
    // A3 still has its starting price of 20. Had the job gone on, it would read 60.0000, as in the
    // first price test.
    EXPECT_EQ(prezzo("A3"), QStringLiteral("20.0000/20.0000"));

    // A failing update: the error, nothing more written.
    a.tabx(QStringLiteral("IDListStoPrVen"), QString());
    // The history setting has just been emptied, so the first trigger no longer matters. This one
    // reuses its exception and fails the job at A2, before A3 is reached.
    a.esegui(QStringLiteral("CREATE TRIGGER PREZZO_NO FOR ANAMAG BEFORE UPDATE AS BEGIN "
                            "IF (NEW.CODICE = 'A2') THEN EXCEPTION STORICO_RIFIUTATO; END"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f = finestra();
    f->ButtonRicalcoloPrVenClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Errore interno durante il ricalcolo"));
    EXPECT_EQ(prezzo("A3"), QStringLiteral("20.0000/20.0000"));
}

// ---------------------------------------------------------------- total recalculation

class RicalcoloTotale : public RegoMag {
protected:
    // Openings 1 (01/01/2023) and 2 (01/01/2024, closing 31/12/2023) of
    // warehouse 1 in PROGMAG, their rows spoilt.
    void treAperture()
    {
        // Opening 1 is given no linked closing date and opening 2 is, so the period test covers
        // both ways of finding where the previous opening ends.
        a.apertura(1, 1, QDate(2023, 1, 1));
        a.apertura(1, 2, QDate(2024, 1, 1), QDate(2023, 12, 31));
        // Copies the progressives of opening 0 under the new openings, taking fresh IDs from the
        // generator so that no key is repeated.
        for (int id : {1, 2})
            a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                                    "SELECT GEN_ID(IDPROGMAGCOUNTER, 1), 1, :ID, CODICE, ESTENSIONE, 999 FROM PROGMAG "
                                    "WHERE MAGAZZINO = 1 AND IDAPERTURA = 0"),
                     {{"ID", id}});
        // Also overwrites opening 0 and the other warehouse. A row still at 999 after a job is one
        // the job did not store.
        a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999"));
    }
};

TEST_F(RicalcoloTotale, EachOpeningRunsOverItsPeriod)
{
    treAperture();
    {
        plat::Database& db = a.Connessione();
        plat::Transaction tr(&db);
        tr.start();
        // The current date is passed in, so the expected periods do not depend on the day the test
        // runs.
        const QDate oggi(2025, 6, 1);
        const auto periodi = warf::PeriodiRicalcoloTotale(db, tr, oggi);
        tr.rollback();
        // Openings 0, 1 and 2 of warehouse 1, then the single period of warehouse 2.
        ASSERT_EQ(periodi.size(), 4u);
        EXPECT_EQ(periodi[0].idApertura, 0);
        // An invalid date stands for no lower limit: opening 0 takes in everything up to its end.
        EXPECT_FALSE(periodi[0].inizio.isValid());
        // Opening 1 has no linked closing, so the end is the day before its start: 01/01/2023
        // gives 31/12/2022.
        EXPECT_EQ(periodi[0].fine, QDate(2022, 12, 31));
        EXPECT_EQ(periodi[1].inizio, QDate(2023, 1, 1));
        EXPECT_EQ(periodi[1].fine, QDate(2023, 12, 31));
        EXPECT_EQ(periodi[2].inizio, QDate(2024, 1, 1));
        // No opening follows number 2, so its period runs to the date passed in.
        EXPECT_EQ(periodi[2].fine, oggi);
        // Warehouse 2 has no opening: everything up to today.
        EXPECT_EQ(periodi[3].magazzino, 2);
        EXPECT_EQ(periodi[3].fine, oggi);
    }
    {
        // Opening 0 ends where the first opening's closing took its stock,
        // as every other opening does: a gap left by that closing counts
        // in neither period.
        a.esegui(QStringLiteral("UPDATE APERTUREMAG SET DATACHIUSURACOLLEGATA = '2022-11-30' WHERE IDAPERTURA = 1"));
        plat::Database& db = a.Connessione();
        plat::Transaction tr(&db);
        tr.start();
        const auto periodi = warf::PeriodiRicalcoloTotale(db, tr, QDate(2025, 6, 1));
        tr.rollback();
        // Opening 1 still starts on 01/01/2023, so movements of December 2022 fall outside both
        // periods.
        EXPECT_EQ(periodi[0].fine, QDate(2022, 11, 30));
        // Puts the missing date back before the window runs; otherwise opening 0 would end on
        // 30/11/2022 in the recalculation below.
        a.esegui(QStringLiteral("UPDATE APERTUREMAG SET DATACHIUSURACOLLEGATA = NULL WHERE IDAPERTURA = 1"));
    }
    auto f = finestra();
    messaggi.answer(plat::mrNo);
    f->ButtonRicalcoloProgMagClick();
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Avviare l'elaborazione?")));
    // No row may differ from 999, so a refused job must not have stored even one figure.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE QUANTITAPRESENTE <> 999"), "0");
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcoloProgMagClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    // A1: 12 at the end of 2022, the load and the sale of 2023, nothing after.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = 'A1' AND IDAPERTURA = 0").toDouble(), 12);
    // The 1 is what the movements of 2023 leave by themselves; the 12 of opening 0 are not carried
    // into it.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = 'A1' AND IDAPERTURA = 1").toDouble(), 1);
    // An article without movements in the period must still be stored with 0, or its row would
    // keep the 999.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = 'A1' AND IDAPERTURA = 2").toDouble(), 0);
    const auto righe = a.RigheProgMag();
    // The archive's own full recalculation must lead to the same rows, which extends the check
    // from A1 to every progressive.
    a.RicalcoloCompleto();
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(righe, a.RigheProgMag()), "");
}

TEST_F(RicalcoloTotale, AnOpeningMissingFromTheOpeningsBlocksTheJob)
{
    // Opening 3 exists in the progressives alone, so the job has no dates from which to work out
    // its period.
    a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                            "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 3, 'A1', 999)"));
    a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999"));
    auto f = finestra();
    f->ButtonRicalcoloProgMagClick();
    // The whole list is this one message: the check comes before the question, so no answer is
    // scripted.
    EXPECT_EQ(messaggi.texts(),
              QStringList(QString::fromUtf8("Trovata in PROGMAG un'apertura che non è codificata in APERTUREMAG: "
                                            "magazzino 1, apertura 3")));
    // The openings that are known are left alone too; one unknown opening stops the entire job.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE QUANTITAPRESENTE <> 999"), "0");
}

TEST_F(RicalcoloTotale, AfterAClosingNoFigureChanges)
{
    {
        // The closing window lives in its own block, so it is gone before the recalculation window
        // is built.
        warf::TChiusureForm c(a.Modulo());
        c.EditDataChiusura->setText(QStringLiteral("31/12/2022"));
        c.EditDataApertura->setText(QStringLiteral("01/01/2023"));
        messaggi.answer(plat::mrYes);
        c.ButtonCreaChiusuraRiaperturaClick();
        ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    }
    // Taken after the closing, so the comparison is between the figures the closing stored and
    // those the recalculation finds for the same rows.
    const auto righe = a.RigheProgMag();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    auto f = finestra();
    f->ButtonRicalcoloProgMagClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(righe, a.RigheProgMag()), "");
}

TEST_F(RicalcoloTotale, ARefusedArticleIsReportedAndTheOthersStored)
{
    // Must run before the trigger below exists: it spoils all the progressives with an UPDATE,
    // which the row of B1 would then refuse.
    treAperture();
    // The archive refuses to store B1's row.
    a.esegui(QStringLiteral("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'"));
    a.esegui(QStringLiteral("CREATE TRIGGER RIGA_NO FOR PROGMAG BEFORE UPDATE AS BEGIN "
                            "IF (NEW.CODICE = 'B1') THEN EXCEPTION RIGA_RIFIUTATA; END"));
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcoloProgMagClick();
    const QStringList t = messaggi.texts();
    // Question, failure of B1 and completion: a refused article is reported on the way and does
    // not end the job.
    ASSERT_EQ(t.size(), 3) << t.join('|').toStdString();
    // Just the start is compared, because the archive's error text follows the colon.
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Ricalcolo fallito per l'articolo B1:"))) << t[1].toStdString();
    EXPECT_EQ(t[2], QStringLiteral("Elaborazione completata"));
    // The one row left is that of B1, which the next check names; every other row was stored in
    // spite of the failure.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE QUANTITAPRESENTE = 999"), "1");
    EXPECT_EQ(valore("SELECT CODICE FROM PROGMAG WHERE QUANTITAPRESENTE = 999"), "B1");
}

TEST_F(RegoMag, ExportsOpenTheirWindows)
{
    ArchivioStoricoMagazzino b(false);
    testing_support::PredisponiAnagrafiche(b, false);
    const QString coda = QStringLiteral(" - Utente: mario - Ditta: DITTA");
    // The first two exports open the same class and are told apart by title: the second is the
    // image mode, whose title has no user or company.
    testing_support::VerificaFinestreEsportate(
        b.inst, b.utente,
        {{"ShowRegoMagFormX", ShowRegoMagFormX, "TRegoMagForm", QStringLiteral("Regolarizza anagrafica di magazzino") + coda},
         {"ShowArticoliSenzaImgFormX", ShowArticoliSenzaImgFormX, "TRegoMagForm",
          QStringLiteral("Trova articoli senza immagine collegata")},
         {"ShowTrovaArtNoImgFormX", ShowTrovaArtNoImgFormX, "TTrovaArticoliSenzaImmagineForm",
          QStringLiteral("Trova articoli senza immagine") + coda}});
}

} // namespace
