// The last inventory and last sale beside the stock of the article page,
// and the confirmation of the present quantity as an inventory count.
#include <gtest/gtest.h>

#include <QDate>

#include "articles/commands/InventarioArticolo.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/MagForm.h"
#include "articles/tools/UltimoInventario.h"
#include "framework/util/Orologio.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "articles/commands/tests/PaginaArticolo.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

struct Pagina : warf::test::PaginaArticolo {
    // Extension and quantity are left out, so a logged row carries just the date and the article.
    void log(const QString& codice, const QDate& d)
    {
        a.exec(QStringLiteral("INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, CODICEARTICOLO) "
                              "VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER,1), 'INV', '%1', '%2')")
                   .arg(d.toString(Qt::ISODate), codice));
    }
    // Warehouse 1 is the default; passing another number makes a movement that the article's
    // inventory date has to ignore.
    void movimento(const QString& codice, const QString& causale, const QDate& d, int magazzino = 1)
    {
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO) "
                              "VALUES (%1, %2, '%3', '%4', '%5')")
                   .arg(++idMov)
                   .arg(magazzino)
                   .arg(causale, d.toString(Qt::ISODate), codice));
    }
    // Raised before use, so the first movement gets id 101. The ids are set by hand here, unlike
    // those of LOGINVENTARIO, which come from its generator.
    int idMov = 100;
};

} // namespace

TEST(UltimoInventario, LogAndAdjustmentsByTheSettings)
{
    struct Caso {
        const char* nome;
        // Turns on two settings together, the switch that counts the adjustments and the causal
        // that marks them; without it an "RI" movement is a movement like the others.
        bool rettifiche;     // increases counted, causal "RI"
        // Sets kind 1 with 01/01/2026 as its start. The start day itself still counts, as the
        // January case shows, while 28 December 2025 gives no date.
        bool dalPrimoGennaio;
        std::vector<std::pair<const char*, QDate>> righe;   // "LOG" or a causal
        // An invalid QDate stands for no inventory found.
        QDate atteso;
    };
    const std::vector<Caso> casi = {
        {"adjustment after the log", true, false, {{"LOG", QDate(2026, 3, 10)}, {"RI", QDate(2026, 3, 12)}}, QDate(2026, 3, 12)},
        {"adjustments not counted", false, false, {{"LOG", QDate(2026, 3, 10)}, {"RI", QDate(2026, 3, 12)}}, QDate(2026, 3, 10)},
        {"same day", true, false, {{"LOG", QDate(2026, 3, 12)}, {"RI", QDate(2026, 3, 12)}}, QDate(2026, 3, 12)},
        {"adjustment alone", true, false, {{"RI", QDate(2026, 3, 5)}}, QDate(2026, 3, 5)},
        {"another causal", true, false, {{"XX", QDate(2026, 3, 5)}}, QDate()},
        {"kind 1 ignores December", true, true, {{"LOG", QDate(2025, 12, 20)}, {"RI", QDate(2025, 12, 28)}}, QDate()},
        {"kind 1 keeps January", false, true, {{"LOG", QDate(2026, 1, 1)}}, QDate(2026, 1, 1)},
        {"nothing", true, false, {}, QDate()},
    };
    for (const Caso& c : casi) {
        Pagina p;
        if (c.rettifiche) {
            p.a.tabx("UltimoInvAnaMag_IncludiDocRettCar", "1");
            p.a.tabx("CausaleRettificheIncremento", "RI");
        }
        if (c.dalPrimoGennaio) {
            p.a.tabx("UltimoInvAnaMag_Tipo", "1");
            p.a.tabx("UltimoInvAnaMag_DataIni", "01/01/2026");
        }
        for (const auto& [tipo, d] : c.righe) {
            if (QString::fromLatin1(tipo) == "LOG") p.log("SEDIA", d);
            else p.movimento("SEDIA", QString::fromLatin1(tipo), d);
        }
        // An adjustment of another warehouse never counts.
        if (c.rettifiche) p.movimento("SEDIA", "RI", QDate(2026, 6, 1), 2);
        // The module is taken after settings and rows are written. The register window is not
        // opened in this test: the calculation runs on the data module alone.
        TDataModuleBase** slot = p.a.modulo();
        TUltimoInventario u(slot);
        // The cases with adjustments also hold the row of warehouse 2 dated 1 June 2026, later
        // than the other dates. If it were counted it would win, so even the case with no rows of
        // its own checks something.
        EXPECT_EQ(u.DataUltimoInventario("SEDIA", ""), c.atteso) << c.nome;
        // An empty code gives no date, whatever the archive holds.
        EXPECT_FALSE(u.DataUltimoInventario("", "").isValid()) << c.nome;
    }
}

TEST(UltimaVendita, ColourOfTheLastSaleByStockAndThreshold)
{
    struct Caso {
        const char* nome;
        // Compared with the threshold of 6 months set below: 8 is past it, 1 is within it.
        int mesiFa;
        double presente;
        QString testoColore;   // name of the expected text colour
        // Two flags because there are three outcomes: red, the frame's own base colour, and, when
        // there is stock, a background that is neither of them.
        bool sfondoRosso, sfondoBase;
    };
    const std::vector<Caso> casi = {
        {"sold 8 months ago, no stock", 8, 0, "#000000", true, false},
        {"sold 1 month ago, no stock", 1, 0, "#00ff00", false, true},
        {"sold 8 months ago, with stock", 8, 4, "#000000", false, false},
        {"sold 1 month ago, with stock", 1, 4, "#000000", false, false},
    };
    for (const Caso& c : casi) {
        Pagina p;
        // The settings are written before apri(), as the window reads its data module's settings
        // from then on.
        p.a.tabx("UltimoInvAnaMag_Abilita", "1");
        p.a.tabx("UltimaVendita_AbilitaAnaMag", "1");
        p.a.tabx("UltimaVendita_Causali", "V");
        p.a.tabx("UltimaVendita_MesiSoglia", "6");
        p.a.exec(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = %1 WHERE CODICE = 'VITE M6'").arg(c.presente));
        p.log("VITE M6", DataOdierna().addYears(-1));
        // addMonths falls back to the last day of a shorter month, so the expected text is taken
        // from this same date and not from a day number worked out apart.
        const QDate venduto = DataOdierna().addMonths(-c.mesiFa);
        p.movimento("VITE M6", "V", venduto);
        p.apri();
        p.vai("VITE M6");
        TFrameMagEdit1& fr = p.fr();
        // The window is not shown in this test, so isVisible would be false in any case; isHidden
        // tells whether the page itself has hidden the edit.
        EXPECT_FALSE(fr.EditUltimaVendita->isHidden());
        EXPECT_EQ(fr.EditUltimaVendita->text(), venduto.toString("dd/MM/yyyy")) << c.nome;
        const QPalette pal = fr.EditUltimaVendita->palette();
        EXPECT_EQ(pal.color(QPalette::Text).name(), c.testoColore) << c.nome;
        EXPECT_EQ(pal.color(QPalette::Base) == QColor(Qt::red), c.sfondoRosso) << c.nome;
        // With no stock and a recent sale only the text turns green and the background stays that
        // of the frame.
        EXPECT_EQ(pal.color(QPalette::Base) == fr.palette().color(QPalette::Base), c.sfondoBase) << c.nome;
        if (c.sfondoRosso) testing_support::saveScreenshot(p.f.get(), "MagForm_UltimoInventarioUltimaVendita");
    }
}

TEST(ConfermaQtaPresente, NoInventoryNameWritesNothingAndAConfirmationLogsToday)
{
    Pagina p;
    p.a.tabx("UltimoInvAnaMag_Abilita", "1");
    TMagForm& f = p.apri();
    p.vai("VITE M6");
    TFrameMagEdit1& fr = p.fr();
    EXPECT_FALSE(fr.StaticUltimoInventario->isHidden());
    EXPECT_EQ(fr.StaticUltimoInventario->text(), "NO DATI");
    {
        // This driver would accept the confirmation. Zero windows driven therefore means that the
        // missing inventory name stops the command before the dialog, not that the dialog was
        // cancelled.
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        fr.ButtonUltimoInventario->click();
        EXPECT_EQ(d.driven(), 0);
    }
    EXPECT_TRUE(p.msg.contains("Nessun inventario corrente impostato"));
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM LOGINVENTARIO"), "0");

    // The name is set through the open window's data module, because the page is already running
    // and has to find it at the next click.
    ASSERT_TRUE(f.DM()->SettaValoreTabX("NomeInventario", "INV2026", false));
    {
        plat::ModalDriver d([](plat::Form& w) {
            w.setModalResult(plat::mrCancel);
        });
        // From here the command is called directly instead of through the button. One window
        // driven and still no row shows that Cancel writes nothing.
        ButtonUltimoInventarioClick(f);
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM LOGINVENTARIO"), "0");
    {
        plat::ModalDriver d([](plat::Form& w) {
            auto* c = dynamic_cast<TConfermaQtaPresenteForm*>(&w);
            // ASSERT_NE returns only from this lambda, so with a wrong window the checks below are
            // skipped and no result is set here, while the test itself goes on.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->caption(), QString::fromUtf8("Conferma quantità presente"));
            EXPECT_EQ(c->EditNomeInventario->text(), "INV2026");
            EXPECT_EQ(c->EditQtaPresente->text(), "100");
            testing_support::saveScreenshot(&w, "ConfermaQtaPresenteForm");
            w.setModalResult(plat::mrOk);
        });
        ButtonUltimoInventarioClick(f);
    }
    // No WHERE is needed: the table was empty a moment ago, so this also fails if the confirmation
    // writes two rows. The empty extension is stored as NULL.
    EXPECT_EQ(p.a.sql("SELECT NOMEINVENTARIO || '|' || CODICEARTICOLO || '|' || COALESCE(ESTENSIONECODICE,'<null>') || '|' || "
                      "CAST(QUANTITAPRESENTE AS INTEGER) || '|' || NR_MAGAZZINO || '|' || OPERATORE FROM LOGINVENTARIO"),
              QStringLiteral("INV2026|VITE M6|<null>|100|1|%1").arg(p.a.utente));
    // The label is refreshed by the command itself, without moving to another article.
    EXPECT_EQ(fr.StaticUltimoInventario->text(), DataOdierna().toString("dd/MM/yyyy"));

    // A stock row missing: quantity 0 is logged.
    p.vai("SEDIA");
    {
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        ButtonUltimoInventarioClick(f);
    }
    EXPECT_EQ(p.a.sql("SELECT QUANTITAPRESENTE FROM LOGINVENTARIO WHERE CODICEARTICOLO = 'SEDIA'"), "0");
}

// "Ult. Perc." recomputes the price from the percentage typed: the last
// inventory and the last sale of the same article, which do not depend on
// it, keep their dates and colours while the user types and after the
// delay; the next article shows its own.
TEST(UltimaVendita, TypingTheLastPercentageKeepsTheLastInventoryAndSaleOfTheArticle)
{
    Pagina p;
    p.a.tabx("AbilitaInfoAggAnaMag", "1");
    p.a.tabx("UltimoInvAnaMag_Abilita", "1");
    p.a.tabx("UltimaVendita_AbilitaAnaMag", "1");
    p.a.tabx("UltimaVendita_Causali", "V");
    p.a.tabx("UltimaVendita_MesiSoglia", "6");
    // No stock and a sale 8 months old against a threshold of 6 give the red background, a colour
    // that would be noticed if typing reset it.
    p.a.exec("UPDATE PROGMAG SET QUANTITAPRESENTE = 0 WHERE CODICE = 'VITE M6'");
    // Base of the computed price: 10 plus 30 per cent is the 13,00 expected after the delay.
    p.a.exec("UPDATE ANAMAG SET NETTOPIUONERI = 10 WHERE CODICE = 'VITE M6'");
    const QDate inventario = DataOdierna().addYears(-1), venduto = DataOdierna().addMonths(-8);
    p.log("VITE M6", inventario);
    p.movimento("VITE M6", "V", venduto);
    TMagForm& f = p.apri();
    // The window is really shown and its events processed because the test goes on with focus and
    // typed keys.
    f.show();
    testing_support::ProcessaEventi();
    p.vai("VITE M6");
    TFrameMagEdit1& fr = p.fr();
    // The same three checks are used at four moments; the SCOPED_TRACE around the later calls
    // tells which one failed.
    auto mostrati = [&](const QString& inv, const QString& vendita, bool rosso) {
        EXPECT_EQ(fr.StaticUltimoInventario->text(), inv);
        EXPECT_EQ(fr.EditUltimaVendita->text(), vendita);
        EXPECT_EQ(fr.EditUltimaVendita->palette().color(QPalette::Base) == QColor(Qt::red), rosso);
    };
    mostrati(inventario.toString("dd/MM/yyyy"), venduto.toString("dd/MM/yyyy"), true);

    QLineEdit* perc = fr.EditUltimaPerc.get();
    perc->setFocus();
    // Selects the old text so that the typed 30 replaces it instead of being added to it.
    perc->selectAll();
    testing_support::DigitaTesto(perc, QStringLiteral("30"));
    // The percentage is already stored, in the row without a user, before the timer has fired;
    // only the price waits for the delay.
    EXPECT_EQ(p.a.sql("SELECT TESTO FROM TABX WHERE NOME = 'UltimaPerc' AND UTENTE IS NULL"), "30");
    {
        SCOPED_TRACE("while typing");
        mostrati(inventario.toString("dd/MM/yyyy"), venduto.toString("dd/MM/yyyy"), true);
    }
    // An assertion, since the price and the second check mean nothing unless the delay has run
    // out.
    ASSERT_TRUE(testing_support::AttendiTimer(fr.TimerID));
    EXPECT_EQ(fr.LabelPrezzoCalcolato->text(), "13,00");
    {
        SCOPED_TRACE("after the delay");
        mostrati(inventario.toString("dd/MM/yyyy"), venduto.toString("dd/MM/yyyy"), true);
    }
    // SEDIA has neither a log row nor a sale here, so dates or red left over from VITE M6 would
    // show.
    p.vai("SEDIA");
    {
        SCOPED_TRACE("next article");
        mostrati("NO DATI", "", false);
    }
}
