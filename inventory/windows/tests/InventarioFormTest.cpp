// The manual inventory on a counting archive: what each count writes (log
// row, adjustment movement, progressive), the quantity and code input, the
// refusals that write nothing, the virtual list, and the three exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "inventory/windows/InventarioForm.h"
#include "inventory/windows/ScritturaInventario.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

using testing_support::ArchivioConteggi;
using warf::TInventarioForm;

// Counts articles through the manual inventory window and checks the three things a count touches:
// its row in LOGINVENTARIO, the adjustment in MOVMAG and the stock in the progressive. The usual
// path is to store the settings, load stock, recalculate, open the window and then type a code and
// a quantity through conta(). Questions appear as modal forms, so a ModalDriver must be alive
// around any call that may raise one, while plain warnings are collected in `messaggi`. Refused
// counts are checked by comparing row counts before and after. The functions declared here are the
// exported entry points, used only by the last test.
extern "C" int32_t ShowImpoInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowAzzeramentoQtaPresFormX(int32_t utente, int32_t idFinestra);

namespace {

double numero(const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// Shared by the opening warning and the refusal of a count, which must show the same text.
const QString kNonConfigurate = QStringLiteral("Attenzione: impostazioni inventario non configurate.\nAndare "
                                               "nell'apposita sezione e controllare");

class Inventario : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }

    std::unique_ptr<TInventarioForm> finestra() { return std::make_unique<TInventarioForm>(a.Modulo()); }

    // Types the code, Enter, the quantity, "&Conferma".
    static void conta(TInventarioForm& f, const QString& codice, const QString& quantita)
    {
        f.EditArticolo->setText(codice);
        f.EditArticoloInvio();
        // Answering "No" to the already-counted question empties the code, and then there is
        // nothing to confirm. A caller that counts an article a second time needs a ModalDriver in
        // place, because that question is modal.
        if (f.EditArticolo->text().isEmpty()) return;
        f.EditQuantita->setText(quantita);
        f.ButtonConfermaClick();
    }
    ArchivioConteggi::Righe movimenti(const QString& codice)
    {
        // Limited to the two adjustment causals, so the loads that create the initial stock are
        // left out. Ordered by ID, the list follows the order of writing.
        return a.Leggi(QStringLiteral("SELECT CAUSALE, QUANTITA, CODICECLIENTE, CODICEFORNITORE, NOMEOPERAZIONE, MAGAZZINO, "
                                      "DATA, PREZZO FROM MOVMAG WHERE CODICEARTICOLO = :C AND CAUSALE IN ('RN', 'RP') ORDER BY ID"),
                       {{"C", codice}});
    }
    ArchivioConteggi::Righe log(const QString& codice)
    {
        // Index i is the count number i of the article. Rows of every warehouse and inventory name
        // are returned, which one test below relies on.
        return a.Leggi(QStringLiteral("SELECT NOMEINVENTARIO, NR_MAGAZZINO, OPERATORE, QUANTITAPRESENTE, QUANTITARILEVATA, "
                                      "QUANTITARILEVATATOTALE, DATA FROM LOGINVENTARIO WHERE CODICEARTICOLO = :C ORDER BY ID"),
                       {{"C", codice}});
    }
    int righeLog() { return a.scalare(QStringLiteral("SELECT COUNT(*) FROM LOGINVENTARIO")).toInt(); }
    // Includes the loads made while preparing the archive, so tests compare it with a value taken
    // earlier and not with zero.
    int righeMov() { return a.scalare(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")).toInt(); }

    ArchivioConteggi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Inventario, EachCountWritesItsLogRowAndTheAdjustmentItCallsFor)
{
    struct Caso {
        const char* articolo;
        // The quantities are kept as the user types them, with a decimal comma.
        const char* prima;
        const char* seconda;   // nullptr: counted once
        // The movements written, as "causal qty customer supplier".
        std::vector<std::string> attesi;
        // The running total expected in each log row, one entry for each count.
        std::vector<double> totali;
        double presenteFinale;
    };
    // Every article starts at 10. A1 differs by 0.005 and gets no movement, though the log keeps
    // 10.005. A2 is short by 2 and is unloaded to the customer; A3 has 2 too many and is loaded
    // from the supplier. A4 is counted as 10 and then 3, total 13, so only the second count writes
    // a movement, of 3. A5 adds 0 and stays at 10.
    const Caso casi[] = {
        {"A1", "10,005", nullptr, {}, {10.005}, 10},
        {"A2", "8", nullptr, {"RN 2 C1 NULL"}, {8}, 8},
        {"A3", "12", nullptr, {"RP 2 NULL F1"}, {12}, 12},
        {"A4", "10", "3", {"RP 3 NULL F1"}, {10, 13}, 13},
        {"A5", "10", "0", {}, {10, 10}, 10},
    };
    a.Impostazioni();
    for (const Caso& c : casi) {
        a.Articolo(QString::fromLatin1(c.articolo));
        a.Giacenza(QString::fromLatin1(c.articolo), 10);
    }
    // One recalculation after all the loads and before the window opens, so that each selection
    // finds a stock of 10.
    a.Ricalcola();
    auto f = finestra();
    ASSERT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.articolo);
        const QString art = QString::fromLatin1(c.articolo);
        f->EditArticolo->setText(art);
        f->EditArticoloInvio();
        EXPECT_EQ(f->LabelQtaPresente->text(), QStringLiteral("10"));
        // On a first count the present stock is proposed as the quantity.
        EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("10"));
        f->EditQuantita->setText(QString::fromLatin1(c.prima));
        f->ButtonConfermaClick();
        // An emptied code is the sign that the count was accepted; a refused one stays in the
        // field.
        EXPECT_TRUE(f->EditArticolo->text().isEmpty());
        if (c.seconda) {
            // The article is already in the log, so selecting it again asks before going on. The
            // driver exists only for this second count.
            plat::ModalDriver driver([&](plat::Form& d) {
                EXPECT_EQ(d.caption(), QStringLiteral("Avviso"));
                d.setModalResult(plat::mrOk);
            });
            f->EditArticolo->setText(art);
            f->EditArticoloInvio();
            EXPECT_EQ(driver.driven(), 1);
            // The second time 0 is proposed and not the stock, because the quantity typed is added
            // to what was counted before.
            EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("0"));
            f->EditQuantita->setText(QString::fromLatin1(c.seconda));
            f->ButtonConfermaClick();
        }
        std::vector<std::string> scritti;
        for (const auto& m : movimenti(art)) {
            // Rebuilds the "causal qty customer supplier" text of the table. Going through a
            // number drops trailing zeros, so a quantity of 2.00 matches "2".
            scritti.push_back((m.at("CAUSALE") + QLatin1Char(' ') + plat::floatToStr(numero(m.at("QUANTITA"))) + QLatin1Char(' ') +
                               m.at("CODICECLIENTE") + QLatin1Char(' ') + m.at("CODICEFORNITORE"))
                                  .toStdString());
            EXPECT_EQ(m.at("NOMEOPERAZIONE"), QStringLiteral("RETTIFICHE INV"));
            EXPECT_EQ(m.at("MAGAZZINO"), QStringLiteral("1"));
            EXPECT_EQ(m.at("PREZZO"), QStringLiteral("NULL"));
        }
        EXPECT_EQ(scritti, c.attesi);
        const auto righe = log(art);
        // The loop below indexes both lists by the same i, so a different length has to stop the
        // test.
        ASSERT_EQ(righe.size(), c.totali.size());
        for (size_t i = 0; i < righe.size(); ++i) {
            EXPECT_EQ(righe[i].at("NOMEINVENTARIO"), QStringLiteral("INV 2025"));
            EXPECT_EQ(righe[i].at("NR_MAGAZZINO"), QStringLiteral("1"));
            EXPECT_EQ(righe[i].at("OPERATORE"), QString::number(a.utente));
            // Compared with a tolerance, since values such as 10.005 have no exact binary form.
            EXPECT_NEAR(numero(righe[i].at("QUANTITARILEVATATOTALE")), c.totali[i], 1e-9);
        }
        // The stock kept at each selection: 10, then the progressive after
        // the first count.
        EXPECT_NEAR(numero(righe[0].at("QUANTITAPRESENTE")), 10, 1e-9);
        // After the adjustment the progressive holds the counted total, except for A1, whose small
        // difference is not adjusted.
        EXPECT_NEAR(numero(a.Presente(art)), c.presenteFinale, 1e-9);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Inventario, CountsOfAnotherWarehouseInTheSameInventoryAreNotThisOnes)
{
    // One inventory name over two warehouses: the count of warehouse 2 is
    // neither an earlier count nor part of the running total here.
    a.Impostazioni();
    a.Articolo(QStringLiteral("W1"));
    a.Giacenza(QStringLiteral("W1"), 10);
    a.Ricalcola();
    // Goes straight into the log as a count of 4 in warehouse 2, with no movement. Name and
    // article are the same as below, so only the warehouse tells the two counts apart.
    a.esegui(QStringLiteral("INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, CODICEARTICOLO, NR_MAGAZZINO, "
                            "QUANTITARILEVATA, QUANTITARILEVATATOTALE) VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER, 1), "
                            "'INV 2025', 'W1', 2, 4, 4)"));
    auto f = finestra();
    // No question is expected, so any form fails the test. It is still answered, otherwise its
    // modal loop would block the run.
    plat::ModalDriver nessunaDomanda([](plat::Form& d) {
        ADD_FAILURE() << d.caption().toStdString();
        d.setModalResult(plat::mrOk);
    });
    conta(*f, QStringLiteral("W1"), QStringLiteral("10"));
    // 10 counted against a stock of 10 needs no adjustment. If the 4 of warehouse 2 were added,
    // the total would be 14 and a load of 4 would appear here.
    EXPECT_EQ(movimenti(QStringLiteral("W1")).size(), 0u);
    const auto righe = log(QStringLiteral("W1"));
    ASSERT_EQ(righe.size(), 2u);
    // Row 0 is the one inserted above, with the lower ID; row 1 is the count just made.
    EXPECT_EQ(righe[1].at("NR_MAGAZZINO"), QStringLiteral("1"));
    EXPECT_NEAR(numero(righe[1].at("QUANTITARILEVATATOTALE")), 10, 1e-9);
}

TEST_F(Inventario, QuantityInputAndTheAlreadyCountedQuestion)
{
    a.Impostazioni();
    a.Articolo(QStringLiteral("B1"));
    a.Giacenza(QStringLiteral("B1"), 1);
    a.Ricalcola();
    auto f = finestra();

    // A decimal comma is a number.
    conta(*f, QStringLiteral("B1"), QStringLiteral("2,5"));
    ASSERT_EQ(log(QStringLiteral("B1")).size(), 1u);
    EXPECT_NEAR(numero(log(QStringLiteral("B1"))[0].at("QUANTITARILEVATA")), 2.5, 1e-9);

    // Letters: the field goes back to "0", nothing is written.
    const int primaLog = righeLog(), primaMov = righeMov();
    {
        // B1 has already been counted, so the question has to be accepted before the quantity is
        // even looked at.
        plat::ModalDriver si([](plat::Form& d) { d.setModalResult(plat::mrOk); });
        conta(*f, QStringLiteral("B1"), QStringLiteral("2a"));
    }
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Quantità impostata non valida"));
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("0"));
    // The code stays selected after a bad quantity, so only the number has to be typed again.
    EXPECT_EQ(f->EditArticolo->text(), QStringLiteral("B1"));
    EXPECT_EQ(righeLog(), primaLog);
    EXPECT_EQ(righeMov(), primaMov);

    // "No" on the question empties the code and writes nothing.
    f->EditArticolo->clear();
    {
        // mrCancel stands for "No". conta() then finds the code empty and does not confirm.
        plat::ModalDriver no([](plat::Form& d) { d.setModalResult(plat::mrCancel); });
        conta(*f, QStringLiteral("B1"), QStringLiteral("5"));
        EXPECT_EQ(no.driven(), 1);
    }
    EXPECT_TRUE(f->EditArticolo->text().isEmpty());
    EXPECT_EQ(righeLog(), primaLog);
    EXPECT_EQ(righeMov(), primaMov);

    // The keypad: "." enters the comma, DEL removes the last character, a
    // selected proposal is replaced by the first key.
    f->EditQuantita->setText(QStringLiteral("10"));
    f->EditQuantita->selectAll();
    // The selected "10" gives way to "3", then the field reads "3,", "3,7" and "3,75", and DEL
    // leaves "3,7".
    for (const char* t : {"3", ".", "7", "5", "DEL"}) f->TastoClick(QString::fromLatin1(t));
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("3,7"));

    // Refusals before anything is written.
    f->EditArticolo->clear();
    f->EditQuantita->setText(QStringLiteral("1"));
    // Confirming with no code is refused even though the quantity is valid.
    f->ButtonConfermaClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Selezionare un articolo"));
    conta(*f, QStringLiteral("NONCE"), QStringLiteral("1"));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("L'articolo selezionato non esiste"));
    EXPECT_EQ(righeLog(), primaLog);
}

// Plain TEST without the fixture: the cleaning rule works on strings alone and needs neither
// archive nor window.
TEST(InventarioPulizia, LeadingTextAndTheCutAfterABlank)
{
    struct Caso {
        bool iniziale;
        const char* stringa;
        bool finale;
        const char *digitato, *atteso;
    };
    // The leading text is removed only when it is there in full: "00" leaves "0ABC" as it is. Case
    // does not count, so "xy" is taken off "XYABC". With both options on, "00AB C" becomes "AB C"
    // and then "AB", cut at the blank. With an option off its rule is not applied, whatever text
    // is set.
    const Caso casi[] = {
        {true, "00", false, "00ABC", "ABC"},   {true, "xy", false, "XYABC", "ABC"}, {true, "00", false, "0ABC", "0ABC"},
        {false, "00", false, "00ABC", "00ABC"}, {false, "", true, "ABC 123", "ABC"}, {true, "00", true, "00AB C", "AB"},
        {true, "", false, "00ABC", "00ABC"},
    };
    for (const Caso& c : casi) {
        warf::TPuliziaCodice p;
        p.EliminaIniziale = c.iniziale;
        p.StringaIniziale = QString::fromLatin1(c.stringa);
        p.EliminaFinale = c.finale;
        EXPECT_EQ(p.Applica(QString::fromLatin1(c.digitato)), QString::fromLatin1(c.atteso)) << c.digitato;
    }
}

TEST_F(Inventario, CleanedAndAlternativeCodesCountTheArticle)
{
    a.Impostazioni();
    // The two articles have their alternative code in different arguments, so each one needs its
    // own search setting, both switched on below.
    a.Articolo(QStringLiteral("ABC"), QString(), QStringLiteral("8001234"));
    a.Articolo(QStringLiteral("XYZ"), QStringLiteral("S"), QString(), QStringLiteral("9900"));
    a.tabx(QStringLiteral("InventarioElStringaIniziale"), QStringLiteral("1"));
    a.tabx(QStringLiteral("InventarioStringaIniziale"), QStringLiteral("00"));
    a.tabx(QStringLiteral("InventarioElStringaFinale"), QStringLiteral("1"));
    a.tabx(QStringLiteral("CercaInventarioCodice2"), QStringLiteral("1"));
    a.tabx(QStringLiteral("CercaInventarioCodice3"), QStringLiteral("1"));
    auto f = finestra();
    // Stays in place for the whole test, because ABC is counted three times and the question comes
    // back from the second count on.
    plat::ModalDriver si([](plat::Form& d) { d.setModalResult(plat::mrOk); });

    conta(*f, QStringLiteral("00ABC"), QStringLiteral("1"));
    conta(*f, QStringLiteral("ABC 123"), QStringLiteral("1"));
    // "00ABC" and "ABC 123" both end up as ABC, so the two rows are filed under the article's own
    // code and not under what was typed.
    EXPECT_EQ(log(QStringLiteral("ABC")).size(), 2u);

    f->EditArticolo->setText(QStringLiteral("8001234"));
    f->EditArticoloInvio();
    // A match on an alternative code puts the article's own code in the field, while the label
    // keeps the code that was read.
    EXPECT_EQ(f->EditArticolo->text(), QStringLiteral("ABC"));
    EXPECT_EQ(f->LabelBarcode->text(), QStringLiteral("8001234"));
    f->EditQuantita->setText(QStringLiteral("1"));
    f->ButtonConfermaClick();
    EXPECT_EQ(log(QStringLiteral("ABC")).size(), 3u);

    // Both cleaning rules come before the search: "009900 X" loses "00" and then the part after
    // the blank. The remaining "9900" finds XYZ with extension S.
    f->EditArticolo->setText(QStringLiteral("009900 X"));
    f->EditArticoloInvio();
    EXPECT_EQ(f->EditArticolo->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(f->EditEstensione->text(), QStringLiteral("S"));
    // Shows the cleaned code, not the text as typed.
    EXPECT_EQ(f->LabelBarcode->text(), QStringLiteral("9900"));

    // The description follows the code.
    f->TimerArticoloTimer();
    EXPECT_EQ(f->EditDescrizione->text(), QStringLiteral("Articolo XYZ"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Inventario, AFailedMovementRollsBackTheLogRowToo)
{
    QTemporaryDir stato;
    // Sends the error file to a temporary folder that is deleted with `stato`, so the test does
    // not write into the user's own state folder.
    qputenv("XDG_STATE_HOME", stato.path().toUtf8());
    a.Impostazioni();
    a.Articolo(QStringLiteral("C1"));
    a.Giacenza(QStringLiteral("C1"), 10);
    a.Ricalcola();
    // Makes the database reject the adjustment: 500 against 10 needs a movement of 490. The
    // initial load of 10 satisfies the constraint, so it can be added to the filled table.
    a.esegui(QStringLiteral("ALTER TABLE MOVMAG ADD CONSTRAINT MOVMAG_PROVA CHECK (QUANTITA < 100)"));
    auto f = finestra();
    const int primaMov = righeMov();
    conta(*f, QStringLiteral("C1"), QStringLiteral("500"));
    ASSERT_FALSE(messaggi.texts().isEmpty());
    // Only the beginning is compared, since more text may follow it.
    EXPECT_TRUE(messaggi.texts().back().startsWith(
        QStringLiteral("Errore interno durante l'inserimento del movimento di rettifica")))
        << messaggi.texts().back().toStdString();
    EXPECT_EQ(messaggi.shown().back().type, plat::MsgType::Error);
    // The log row and the movement stand or fall together. A log row left alone would count as an
    // earlier count at the next attempt.
    EXPECT_EQ(righeLog(), 0);
    EXPECT_EQ(righeMov(), primaMov);
    EXPECT_NEAR(numero(a.Presente(QStringLiteral("C1"))), 10, 1e-9);
    // The statement that failed is kept in this file, so the cause can be found after the
    // rollback.
    QFile sql(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(sql.readAll()).contains(QStringLiteral("INSERT INTO MOVMAG")));
    // The fields stay for another try.
    EXPECT_EQ(f->EditArticolo->text(), QStringLiteral("C1"));
    // The environment belongs to the whole process, so later tests would otherwise be pointed at a
    // folder that no longer exists.
    qunsetenv("XDG_STATE_HOME");
}

TEST_F(Inventario, WhileAClosingHoldsTheWarehouseACountIsRefusedAndStaysTyped)
{
    a.Impostazioni();
    a.Articolo(QStringLiteral("C1"));
    a.Giacenza(QStringLiteral("C1"), 10);
    a.Ricalcola();
    auto f = finestra();
    const int primaMov = righeMov();
    // Holds warehouse 1 for as long as the object lives. A pointer is used so that the hold can be
    // released in the middle of the test.
    auto chiusura = std::make_unique<warf::TPresaChiusura>(a.Connessione(), 1);
    messaggi.clear();
    conta(*f, QStringLiteral("C1"), QStringLiteral("7"));
    // Exactly one message, and it is the closing notice: the refusal comes before any other check
    // could add its own.
    EXPECT_EQ(messaggi.texts(), QStringList{warf::TestoChiusuraInCorso()});
    EXPECT_EQ(righeLog(), 0);
    EXPECT_EQ(righeMov(), primaMov);
    EXPECT_EQ(f->EditArticolo->text(), QStringLiteral("C1"));
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("7"));

    // Destroying the object gives up the hold, and the same window can count again without being
    // reopened.
    chiusura.reset();
    f->ButtonConfermaClick();
    EXPECT_EQ(righeLog(), 1);
    // 7 counted against 10 writes a single movement of 3, which brings the stock to 7.
    EXPECT_EQ(righeMov(), primaMov + 1);
    EXPECT_NEAR(numero(a.Presente(QStringLiteral("C1"))), 7, 1e-9);
}

TEST_F(Inventario, IncompleteSettingsWarnAtOpeningAndRefuseTheCount)
{
    struct Caso {
        const char* chiave;
        const char* valore;
        QString atteso;
        // True when the fault is already reported as the window opens; false when it comes out
        // only at the first count.
        bool avvisoApertura;
    };
    // The first three cases warn at opening and again at the count. The last three hold codes that
    // match no record, and these are looked up only when a count is confirmed.
    const Caso casi[] = {
        {"NomeInventario", "", kNonConfigurate, true},
        {"CausaleRettificheIncremento", "", kNonConfigurate, true},
        {"NomeRettificheInventario", "", kNonConfigurate, true},
        {"FornitoreRettificheIncremento", "NESSUNO", QStringLiteral("Indicare un fornitore esistente per le rettifiche incremento"), false},
        {"ClienteRettificheDecremento", "NESSUNO", QStringLiteral("Indicare un cliente esistente per le rettifiche decremento"), false},
        {"CausaleRettificheDecremento", "ZZ", QStringLiteral("Indicare una causale di rettifica decremento esistente"), false},
    };
    a.Articolo(QStringLiteral("D1"));
    a.Giacenza(QStringLiteral("D1"), 10);
    a.Ricalcola();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        // Writes the full settings again for each case, which undoes the change made by the
        // previous one.
        a.Impostazioni();
        a.tabx(QString::fromLatin1(c.chiave), QString::fromLatin1(c.valore));
        // Cleared before the window is created, because its opening warning is part of what is
        // checked.
        messaggi.clear();
        auto f = finestra();
        EXPECT_EQ(messaggi.contains(kNonConfigurate), c.avvisoApertura);
        // 7 against 10 would call for a decrement, yet a supplier that does not exist, needed only
        // for increments, refuses it too. All the settings must be valid, whichever way the
        // adjustment goes.
        conta(*f, QStringLiteral("D1"), QStringLiteral("7"));
        ASSERT_FALSE(messaggi.texts().isEmpty());
        EXPECT_EQ(messaggi.texts().back(), c.atteso);
        EXPECT_EQ(righeLog(), 0);
        EXPECT_EQ(movimenti(QStringLiteral("D1")).size(), 0u);
    }
}

TEST_F(Inventario, VirtualListByCodeProposesEachArticleThenRunsOut)
{
    a.Impostazioni();
    for (const char* c : {"L1", "L2", "L3"}) a.Articolo(QString::fromLatin1(c));
    // The same code with an extension is an article of its own, and must come right after the
    // plain L2.
    a.Articolo(QStringLiteral("L2"), QStringLiteral("B"));
    auto f = finestra();
    // Unlike the shared settings, the position in the list is stored under the user, so it is
    // looked up with the user's number.
    auto chiave = [this](const char* nome) {
        return a.scalare(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = :N AND UTENTE = :U"),
                         {{"N", QString::fromLatin1(nome)}, {"U", a.utente}});
    };
    f->ButtonGeneraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Nessuna lista impostata"));

    {
        plat::ModalDriver d([](plat::Form& form) {
            auto* l = qobject_cast<warf::TListaVirtForm*>(&form);
            ASSERT_NE(l, nullptr);
            // Option 1 goes through the articles by code. The starting point then includes an
            // extension, whose field is visible.
            l->ImpostaOpzione(1);
            EXPECT_TRUE(l->EditPartenzaEst->isVisibleTo(l));
            l->EditPartenza->setText(QStringLiteral("L1"));
            l->ButtonConfermaClick();
        });
        f->ButtonListaVirtClick();
    }
    messaggi.clear();
    QStringList proposti;
    // Four articles, four proposals: the fifth click, after the loop, is the one that must find
    // the list empty.
    for (int i = 0; i < 4; ++i) {
        f->ButtonGeneraClick();
        proposti << f->EditArticolo->text() + QLatin1Char('/') + f->EditEstensione->text();
        if (i == 0) {
            // The position is stored ahead: once L1 is proposed, the keys already name the article
            // that comes next, L2 without extension.
            EXPECT_EQ(chiave("InventarioListaVirtIni1"), QStringLiteral("L2"));
            EXPECT_EQ(chiave("InventarioListaVirtIni2"), QString());
        }
    }
    EXPECT_EQ(proposti, (QStringList{QStringLiteral("L1/"), QStringLiteral("L2/"), QStringLiteral("L2/B"), QStringLiteral("L3/")}));
    // Proposing the last article empties the position, and that is how the next click knows the
    // list has run out.
    EXPECT_EQ(chiave("InventarioListaVirtIni1"), QString());
    EXPECT_EQ(chiave("InventarioListaVirtIni2"), QString());
    // The proposal is selected: its stock is shown and proposed.
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("0"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    f->ButtonGeneraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Lista virtuale esaurita"));
}

TEST_F(Inventario, VirtualListByLocationProposesEveryArticleOfALocationOnce)
{
    a.Impostazioni();
    for (const char* c : {"P1", "P2", "P3", "P4"}) {
        a.Articolo(QString::fromLatin1(c));
        a.Giacenza(QString::fromLatin1(c), 1);
    }
    a.Ricalcola();
    // Three articles share a location, so the location alone cannot mark the position: moving on
    // to the next one after P2 would skip P3 and P4.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'U1' WHERE CODICE IN ('P2', 'P3', 'P4')"));
    a.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'U0' WHERE CODICE = 'P1'"));
    auto f = finestra();
    {
        plat::ModalDriver d([](plat::Form& form) {
            auto* l = qobject_cast<warf::TListaVirtForm*>(&form);
            // Option 2 goes through the locations. An extension has no meaning there, so its field
            // is hidden and the button is renamed.
            l->ImpostaOpzione(2);
            EXPECT_FALSE(l->EditPartenzaEst->isVisibleTo(l));
            EXPECT_EQ(l->ButtonValorePartenza->text(), QStringLiteral("Ubicazione"));
            // Starting from U1 leaves out P1, which is in U0.
            l->EditPartenza->setText(QStringLiteral("U1"));
            l->ButtonConfermaClick();
        });
        f->ButtonListaVirtClick();
    }
    QStringList proposti;
    // Accepts any question raised while proposing or counting, so that none of them blocks the
    // loop.
    plat::ModalDriver si([](plat::Form& d) { d.setModalResult(plat::mrOk); });
    for (int i = 0; i < 3; ++i) {
        f->ButtonGeneraClick();
        proposti << f->EditArticolo->text();
        // Counting between proposals changes nothing of the list.
        f->EditQuantita->setText(QStringLiteral("1"));
        f->ButtonConfermaClick();
    }
    EXPECT_EQ(proposti, (QStringList{QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}));
    f->ButtonGeneraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Lista virtuale esaurita"));

    // The dialog reads back what it stored.
    warf::TListaVirtForm l(a.Modulo());
    // The option comes from what the first dialog stored, since this second one is a separate
    // object on the same archive.
    EXPECT_EQ(l.Opzione(), 2);
}

// Builds its own archive instead of using the fixture, because the windows are opened through the
// exported functions and not through a C++ object.
TEST(InventarioEsportazioni, EachExportOpensItsWindowWithItsCaption)
{
    ArchivioConteggi a;
    a.Impostazioni();
    // Each entry pairs an exported function with the class and the caption of the window it must
    // open. The settings window names only user and company, while the other two add the warehouse
    // taken from the settings stored above.
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowImpoInventarioFormX", ShowImpoInventarioFormX, "TImpoInventarioForm",
          QStringLiteral("Impostazioni inventario - Utente: mario - Ditta: DITTA")},
         {"ShowInventarioFormX", ShowInventarioFormX, "TInventarioForm",
          QStringLiteral("Inventario magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)")},
         {"ShowAzzeramentoQtaPresFormX", ShowAzzeramentoQtaPresFormX, "TAzzeramentoQtaPresForm",
          QStringLiteral("Azzeramento q.tà presente magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)")}});
}

} // namespace
