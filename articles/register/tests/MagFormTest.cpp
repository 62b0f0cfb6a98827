// The article register driven offscreen: opening steps and their messages,
// tabs and keys, the look-up and consultation modes, the search page.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QApplication>
#include <QTest>

#include "articles/bom/FrameMagDistinta.h"
#include "articles/bom/PaginaDistinta.h"
#include "articles/bom/PaginaLavorazioni.h"
#include "articles/prices/FrameMagFornAlt.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/context/TabXForm.h"
#include "framework/search/ZynRicercheForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/etichette/StEtAnamForm.h"

using namespace warf;

namespace {

// Goes to the last row first, since the list is fetched in pages and the count is wanted for all
// of it. A closed query gives -1, which no expected count equals, so it cannot pass for an empty
// list. The current row is left at the end: a test that needs another one must move there
// afterwards.
int righe(TMagForm& f)
{
    if (!f.QueryMag.active()) return -1;
    f.QueryMag.last();
    return f.QueryMag.recordCount();
}

// Walks the whole list from the first row and leaves the query past its end, so the current
// article must be set again before it is used.
QStringList codici(TMagForm& f)
{
    QStringList r;
    for (f.QueryMag.first(); !f.QueryMag.eof(); f.QueryMag.next()) r << f.QueryMag.fieldByName("CODICE").asString();
    return r;
}

// sendEvent delivers the key directly to the given widget before returning, so neither the focus
// nor a visible window is needed. The release follows the press because a handler may answer to
// either.
void tasto(QWidget* w, int k)
{
    QKeyEvent giu(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
}

} // namespace

TEST(MagForm, OpensOnTheListWithItsTabsAndCaption)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    // The same slot goes to the window and to a.dm(), so the checks below look at the data module
    // this very window works with.
    auto** slot = a.modulo();
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(slot));
    EXPECT_EQ(f->caption(), "Anagrafica magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
    EXPECT_EQ(f->TabSetMag->count(), 8);
    EXPECT_EQ(f->TabSetMag->tabText(7), "Ricerche");
    // Counting leaves the list on its last row, SEDIA, which is why the detail check below goes
    // back to the first.
    EXPECT_EQ(righe(*f), 10);
    EXPECT_EQ(a.dm(slot)->ModuloAzinel, f->ModuloAzinel);
    EXPECT_NE(f->ModuloAzinel, nullptr);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    // The detail frame shows the current row.
    f->QueryMag.first();
    EXPECT_EQ(f->FrameMagEdit1_1->EditCodice->text(), "VITE M6");
    // F12 goes to the next tab, F11 back.
    f->show();
    // The key goes to the form and not to a field: the tab keys must work at window level.
    tasto(f.get(), Qt::Key_F12);
    EXPECT_EQ(f->TabSetMag->currentIndex(), 1);
    tasto(f.get(), Qt::Key_F11);
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    f->close();
    // The data module is still in use after the window closes, so the pointer set at the opening
    // must be cleared by the closing.
    EXPECT_EQ(a.dm(slot)->ModuloAzinel, nullptr);
}

TEST(MagForm, OldArchiveGetsItsColumnsOnceAndEmptyExtensionsAreReported)
{
    // With false the fixture holds no articles, so the two added below are the whole list. The
    // archive is then made older: one ANAMAG column is dropped and the bill quantity gets two
    // decimals.
    testing_support::ArticoliProva a(false);
    a.exec("ALTER TABLE ANAMAG DROP UNITADIVENDITA");
    a.exec("DROP TABLE DISTINT");
    a.exec("CREATE TABLE DISTINT (CODICEARTICOLO VARCHAR(30) NOT NULL, ESTENSIONECODICE VARCHAR(3) NOT NULL, "
           "NRIGA SMALLINT NOT NULL, QUANTITACOMPONENTE DECIMAL(15,2))");
    // 2.25 is stored with two decimals and must read 2.25000 after the opening: the change of
    // scale keeps the value.
    a.exec("INSERT INTO DISTINT VALUES ('TAVOLO', '0', 1, 2.25)");
    a.aggiungiArticolo("TAVOLO", "", "F", "Tavolo");
    // An empty string here, not NULL. This row alone is what brings up the warning about empty
    // extensions.
    a.exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE) VALUES (99, 'VUOTA', '')");
    {
        // The first opening has its own block, so that its window and its message recorder are
        // gone before the second opening is checked with a new one.
        plat::ScriptedMessages msg;
        auto** slot = a.modulo();
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(slot));
        // An assertion that stops the test, because the next lines read the first message by
        // index.
        ASSERT_GE(msg.texts().size(), 1);
        EXPECT_EQ(msg.texts()[0], "Tabella ANAMAG da aggiornare: manca il campo UNITADIVENDITA.\rLa tabella verrà aggiornata ora");
        EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Information);
        // The empty-extension warning comes once the list is painted.
        EXPECT_LT(msg.find("MANUTENZIONE URGENTE!!!!!"), 0);
        // Showing the window and running its events gives the paint that the warning waits for;
        // before this, find() must return a negative number.
        f->show();
        testing_support::ProcessaEventi();
        EXPECT_GE(msg.find("MANUTENZIONE URGENTE!!!!!"), 0);
        // TAVOLO and VUOTA: neither the update of the tables nor the warning keeps the list from
        // opening.
        EXPECT_EQ(righe(*f), 2) << msg.texts().join("|").toStdString();   // the window opened on its list
        EXPECT_TRUE(f->CampiAnaMag.contains("UNITADIVENDITA"));
    }
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='ANAMAG' AND RDB$FIELD_NAME='UNITADIVENDITA'"), "1");
    // Firebird keeps the scale of a decimal column as a negative number, so five decimals read as
    // -5.
    EXPECT_EQ(a.sql("SELECT F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE "
                    "WHERE R.RDB$RELATION_NAME='DISTINT' AND R.RDB$FIELD_NAME='QUANTITACOMPONENTE'"),
              "-5");
    EXPECT_EQ(a.sql("SELECT CAST(QUANTITACOMPONENTE AS VARCHAR(20)) FROM DISTINT"), "2.25000");
    // With the extension set to NULL and the columns already brought up to date, nothing is left
    // to report, and the second opening must be silent.
    a.exec("UPDATE ANAMAG SET ESTENSIONE = NULL WHERE ID = 99");
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    testing_support::ProcessaEventi();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
}

TEST(MagForm, TheListReadsEveryColumnOfBothTablesInTheCatalogueOrder)
{
    // With the bill quantity the columns come from the tables' own
    // description; a bill table without it is read from the catalogue, and
    // the checks of the opening still add a missing column.
    for (const bool conQuantita : {true, false}) {
        // Each pass starts from an archive of its own, since the tables are altered differently in
        // the two.
        testing_support::ArticoliProva a(false);
        if (!conQuantita) {
            a.exec("DROP TABLE DISTINT");
            a.exec("CREATE TABLE DISTINT (CODICEARTICOLO VARCHAR(30) NOT NULL, ESTENSIONECODICE VARCHAR(3) NOT NULL, "
                   "NRIGA SMALLINT NOT NULL)");
            // Dropped in the second pass only, to see that the opening still adds it when the
            // columns are read from the catalogue.
            a.exec("ALTER TABLE ANAMAG DROP UNITADIVENDITA");
        }
        // A column added last takes the last position, so it shows both that new columns are
        // picked up and that the order is the catalogue's.
        a.exec("ALTER TABLE ANAMAG ADD ZZ_ULTIMA VARCHAR(5)");
        a.exec("ALTER TABLE PROGMAG ADD ZZ_ULTIMA VARCHAR(5)");
        a.aggiungiArticolo("TAVOLO", "", "F", "Tavolo");
        // The inner select puts the names in field position order and LIST joins them with commas,
        // giving a text directly comparable with the window's own list joined the same way.
        auto catalogo = [&](const char* tabella) {
            return a.sql(QStringLiteral("SELECT LIST(C, ',') FROM (SELECT TRIM(RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS "
                                        "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION)")
                             .arg(QLatin1String(tabella)));
        };
        plat::ScriptedMessages msg;
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        EXPECT_EQ(f->CampiAnaMag.join(','), catalogo("ANAMAG")) << conQuantita;
        EXPECT_EQ(f->CampiProgMag.join(','), catalogo("PROGMAG")) << conQuantita;
        EXPECT_EQ(f->CampiProgMag.last(), "ZZ_ULTIMA");
        // The column lists could be right and the statement not use them, so the fields are also
        // looked for in the opened query.
        EXPECT_GE(f->QueryMag.fieldIndex("ZZ_ULTIMA"), 0) << conQuantita;
        EXPECT_GE(f->QueryMag.fieldIndex("UNITADIVENDITA"), 0) << conQuantita;
        EXPECT_EQ(righe(*f), 1) << conQuantita;
        // UNITADIVENDITA was dropped in the second pass only, so only there may a message appear;
        // the first must open without any.
        if (conQuantita) EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
        else EXPECT_GE(msg.find("manca il campo UNITADIVENDITA"), 0) << msg.texts().join("|").toStdString();
        // A bill table without the quantity is left as it is.
        EXPECT_EQ(a.sql("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='DISTINT' AND "
                        "RDB$FIELD_NAME='QUANTITACOMPONENTE'"),
                  conQuantita ? "1" : "0");
    }
}

TEST(MagForm, TheLastPercentageShowsWithTheAdditionalInformationAtTheOpeningAndEveryReturnToConsultation)
{
    testing_support::ArticoliProva a;
    a.tabx("UltimaPerc", "25");
    for (const bool acceso : {true, false}) {
        // The pass before has changed the switch, so each one removes it and then sets its own
        // starting state.
        a.exec("DELETE FROM TABX WHERE NOME = 'AbilitaInfoAggAnaMag'");
        if (acceso) a.tabx("AbilitaInfoAggAnaMag", "1");
        plat::ScriptedMessages msg;
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        // With the switch on the field shows the stored 25; with it off the field stays empty
        // although the value exists.
        EXPECT_EQ(f->FrameMagEdit1_1->EditUltimaPerc->text(), acceso ? "25" : "") << acceso;
        // Each return to consultation reads the switch and the value again.
        a.exec("UPDATE TABX SET TESTO = '40' WHERE NOME = 'UltimaPerc'");
        a.exec("DELETE FROM TABX WHERE NOME = 'AbilitaInfoAggAnaMag'");
        // The switch is turned to the opposite of what it was at the opening, while the stored
        // value goes from 25 to 40.
        if (!acceso) a.tabx("AbilitaInfoAggAnaMag", "1");
        testing_support::ProcessaEventi();
        f->SettaggioInterfaccia(0);
        // Switched off, the field is not written again and keeps the 25 of the opening; switched
        // on, it takes the value stored now, 40.
        EXPECT_EQ(f->FrameMagEdit1_1->EditUltimaPerc->text(), acceso ? "25" : "40") << acceso;
        // Puts 25 back, which the next pass expects at its opening.
        a.exec("UPDATE TABX SET TESTO = '25' WHERE NOME = 'UltimaPerc'");
    }
}

// The percentage is kept for every user: a read-only profile sees it and
// cannot type over it, an ordinary one stores what it types.
TEST(MagForm, OnlyAUserWhoMayWriteStoresTheLastPercentage)
{
    // One profile on each side of the limit the checks use: 0 may write, 150 is above 100 and may
    // only read.
    for (const int profilo : {0, 150}) {
        testing_support::ArticoliProva a(true, profilo);
        a.tabx("UltimaPerc", "25");
        a.tabx("AbilitaInfoAggAnaMag", "1");
        plat::ScriptedMessages msg;
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        f->show();
        testing_support::ProcessaEventi();
        QLineEdit* perc = f->FrameMagEdit1_1->EditUltimaPerc.get();
        perc->setFocus();
        // Selecting the old text makes the typed 40 replace 25; otherwise the digits would be
        // added to it.
        perc->selectAll();
        testing_support::DigitaTesto(perc, QStringLiteral("40"));
        testing_support::ProcessaEventi();
        EXPECT_EQ(perc->text(), profilo > 100 ? "25" : "40") << profilo;
        // Nothing is pressed to save: the typing alone must have stored the value, or left it at
        // 25 for the read-only profile. The field and the table are checked apart because one
        // could change without the other.
        EXPECT_EQ(a.sql("SELECT TESTO FROM TABX WHERE NOME = 'UltimaPerc'"), profilo > 100 ? "25" : "40") << profilo;
    }
}

TEST(MagForm, AStoredLayoutWithoutCostsIsResetAfterTheFirstPaintOneWithThemIsKept)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    // Writes one visible column of the user's stored layout for this list. The project, situation
    // and user must be the same ones the count below asks for.
    auto aspetto = [&](const char* campo) {
        a.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                              "POSIZIONE, NOMECOLONNA, VISIBILE) VALUES (200, 2, %1, '%2', 80, 1, '%2', 1)")
                   .arg(a.utente)
                   .arg(QString::fromLatin1(campo)));
    };
    auto righeAspetto = [&] {
        return a.sql(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2 "
                                    "AND CODICEUTENTE = %1")
                         .arg(a.utente));
    };
    // A layout of CODICE alone has no cost column, which is the case that must be reset.
    aspetto("CODICE");
    {
        // The window lives in this block so that it is closed and destroyed before the second
        // layout is prepared.
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        EXPECT_EQ(righeAspetto(), "1") << "the opening itself leaves the layout alone";
        f->show();
        testing_support::ProcessaEventi();
        // The row that survived the creation is gone after the first paint, so the reset belongs
        // to the paint and not to the opening.
        EXPECT_EQ(righeAspetto(), "0");
    }
    a.exec("DELETE FROM STOASP1");   // the layout the closing stored
    aspetto("CODICE");
    // One cost column is enough for the layout to be kept: both rows must still be there after the
    // paint.
    aspetto("PREZZOACQUISTONETTO");
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    testing_support::ProcessaEventi();
    EXPECT_EQ(righeAspetto(), "2");
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
}

TEST(MagForm, LookUpAndConsultationModes)
{
    testing_support::ArticoliProva a;
    // These three parameters together switch on a standing filter that leaves out type B. Of the
    // ten articles it hides SCATOLA, so the cases below count from nine.
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (1, 'FiltroAnaMagCampo', 'TIPOARTICOLO')");
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (2, 'FiltroAnaMagValore', 'B')");
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (3, 'FiltroAnaMagAbilita', '1')");
    plat::ScriptedMessages msg;
    struct Caso {
        const char* modo;
        // SettaPerEditazione reports whether it found its article, while the other modes are
        // wrapped to return true; esito is the value expected from either kind.
        std::function<bool(TMagForm&)> imposta;
        bool ritorno;
        int pagina;
        bool schede;
        int righe;
        bool esito;
    };
    // The filter leaves 9 of the 10 articles, and the search also hides the inactive DADO M6,
    // leaving 8. A consultation narrows the list to its article, or keeps all 9 when the code does
    // not exist. SettaPerEditazione keeps the 9 and moves to the article; it refuses SCATOLA,
    // which the filter hides, and MAGLIA without extension, which exists only as S and M.
    const std::vector<Caso> casi = {
        {"SettaPerRicerca", [](TMagForm& f) { f.SettaPerRicerca(); return true; }, true, 7, false, 8, true},
        {"SettaPerRicercaServizio", [](TMagForm& f) { f.SettaPerRicercaServizio("", "C"); return true; }, true, 7, false, 1, true},
        {"SettaPerRicercaComponenteDistintaFashion", [](TMagForm& f) { f.SettaPerRicercaComponenteDistintaFashion("LANA"); return true; },
         true, 7, false, 0, true},
        {"ConsultazioneConRitorna", [](TMagForm& f) { f.ConsultazioneConRitorna("TAVOLO", ""); return true; }, false, 0, true, 1, true},
        {"ConsultazioneConRitorna missing", [](TMagForm& f) { f.ConsultazioneConRitorna("NESSUNO", ""); return true; }, false, 0, true, 9, true},
        {"ConsultazioneSenzaRitorna", [](TMagForm& f) { f.ConsultazioneSenzaRitorna("DADO M6", ""); return true; }, false, 0, true, 1, true},
        {"SettaPerEditazione", [](TMagForm& f) { return f.SettaPerEditazione("MAGLIA", "M"); }, true, 0, true, 9, true},
        {"SettaPerEditazione filtered out", [](TMagForm& f) { return f.SettaPerEditazione("SCATOLA", ""); }, false, 0, true, 9, false},
        {"SettaPerEditazione empty extension", [](TMagForm& f) { return f.SettaPerEditazione("MAGLIA", ""); }, false, 0, true, 9, false},
    };
    for (const Caso& c : casi) {
        // Each mode starts from a window just opened, since a mode leaves its page, tabs and
        // selection behind.
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        const bool esito = c.imposta(*f);
        EXPECT_EQ(esito, c.esito) << c.modo;
        EXPECT_EQ(f->ModoRitorno, c.ritorno) << c.modo;
        EXPECT_EQ(f->NoteBookMag->currentIndex(), c.pagina) << c.modo << " " << f->TabSetMag->currentIndex() << msg.texts().join("|").toStdString();
        // The window is never shown here, so isVisible() would be false in any case; isHidden()
        // tells whether the tabs themselves were hidden.
        EXPECT_EQ(!f->TabSetMag->isHidden(), c.schede) << c.modo;
        EXPECT_EQ(righe(*f), c.righe) << c.modo;
    }
    // The search hides the inactive article; SettaPerEditazione stands on its article.
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->SettaPerRicerca();
    EXPECT_FALSE(codici(*f).contains("DADO M6"));
    // The count and the walk through the codes move the current row, so the position reached by
    // SettaPerEditazione is checked on a new window. The reset builds the new window before it
    // destroys the old one.
    f.reset(TMagForm::CreateConModulo(a.modulo()));
    ASSERT_TRUE(f->SettaPerEditazione("MAGLIA", "M"));
    EXPECT_EQ(f->QueryMag.fieldByName("ESTENSIONE").asString(), "M");
    // Consultation shows "Ritorna &Z", which returns OK; without it, hidden.
    f.reset(TMagForm::CreateConModulo(a.modulo()));
    f->ConsultazioneConRitorna("TAVOLO", "");
    EXPECT_FALSE(f->FrameMagEdit1_1->ButtonRitorna->isHidden());
    EXPECT_FALSE(f->PanelSelezione->isHidden());
    // The consultation is an ordinary selection by ID, so it appears in the selection bar like one
    // typed by the user.
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("ID=%1;").arg(f->IDCorrente));
    f->FrameMagEdit1_1->ButtonRitorna->click();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    f.reset(TMagForm::CreateConModulo(a.modulo()));
    f->ConsultazioneSenzaRitorna("TAVOLO", "");
    EXPECT_TRUE(f->FrameMagEdit1_1->ButtonRitorna->isHidden());
}

TEST(MagForm, SearchPageSelectsAndReturns)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    // Search mode hides the inactive DADO M6, so the complete list in this test is nine articles
    // and not ten.
    f->SettaPerRicerca();
    TFrameMagRicerche* r = f->FrameMagRicerche1;
    r->EditDescrizione->setText("vite");
    // Return in a criterion field activates the selection, as the button does. The typed "vite"
    // matches in upper case, in the descriptions of both articles listed below.
    tasto(r->EditDescrizione, Qt::Key_Return);
    EXPECT_EQ(codici(*f), (QStringList{"VITE M6", "SEMI1"}));
    EXPECT_EQ(f->EditSelezione->text(), "UPPER(DESCRIZIONE1) LIKE %VITE%;");
    r->EditDescrizione->setText("nessuno");
    r->ButtonAttivaSel->click();
    EXPECT_EQ(righe(*f), 0);
    // Removes earlier messages, so that the comparison below sees exactly what the return on an
    // empty list says.
    msg.clear();
    r->ButtonRitorna->click();
    EXPECT_EQ(msg.texts(), QStringList{"Nessun record trovato"});
    // With no row to hand back the window must not report OK, or the caller would take a choice
    // that was not made.
    EXPECT_NE(f->modalResult(), plat::mrOk);
    // An empty list: the tabs do not move, F12 does nothing.
    f->show();
    const int scheda = f->TabSetMag->currentIndex();
    f->TabSetMag->setCurrentIndex(0);
    // Even a change of tab made by the program is turned back while the list is empty, because the
    // other pages work on a current article.
    EXPECT_EQ(f->TabSetMag->currentIndex(), scheda);
    tasto(f.get(), Qt::Key_F12);
    EXPECT_EQ(f->TabSetMag->currentIndex(), scheda);
    r->ButtonAnnullaSel->click();
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    // Cancelling brings back the nine articles of the search mode, not all ten: the inactive one
    // stays hidden.
    EXPECT_EQ(righe(*f), 9);
    // The selection bar's own button cancels from "Pagina 1" too.
    r->EditDescrizione->setText("vite");
    r->ButtonAttivaSel->click();
    ASSERT_EQ(righe(*f), 2);
    // Possible now because the selection holds two rows; with the empty list above the same change
    // was refused.
    f->TabSetMag->setCurrentIndex(0);
    ASSERT_FALSE(f->PanelSelezione->isHidden());
    f->ButtonAnnullaSelez->click();
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    EXPECT_EQ(righe(*f), 9);
    // Criteria are joined with AND, so a description left at "vite" would make the search for
    // "maglia" find nothing.
    r->EditDescrizione->clear();
    f->TabSetMag->setCurrentIndex(scheda);
    r->EditCodice->setText("maglia");
    r->ButtonAttivaSel->click();
    r->ButtonRitorna->click();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    // The caller reads the choice from the current row, so it must stand on a row of the selection
    // when OK is reported.
    EXPECT_EQ(f->QueryMag.fieldByName("CODICE").asString(), "MAGLIA");
    r->ButtonChiudi->click();
    // Closing after a return replaces the earlier OK with a cancel: the last button pressed
    // decides the result.
    EXPECT_EQ(f->modalResult(), plat::mrCancel);
    testing_support::saveScreenshot(f.get(), "MagForm_Ricerche");
}

TEST(MagForm, SearchPageShowsTheRowKeepsSavedArticlesAndPicksSuppliers)
{
    testing_support::ArticoliProva a;
    // The location belongs to the stock row of one warehouse; it is set for warehouse 1, the one
    // the window works in.
    a.exec("UPDATE PROGMAG SET UBICAZIONE = 'A1-03' WHERE CODICE = 'VITE M6' AND MAGAZZINO = 1");
    // Chooses the search field that takes the focus when the page is shown, checked below on the
    // description.
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (1, 'FuocoRicMag', 'DESCRIZIONE')");
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->MostraRicerche();
    TFrameMagRicerche* r = f->FrameMagRicerche1;
    EXPECT_EQ(f->focusWidget(), r->EditDescrizione);
    // The current row beside the criteria.
    f->QueryMag.first();
    EXPECT_EQ(r->DBEditCodice->text(), "VITE M6");
    EXPECT_EQ(r->DBEditUbicazione->text(), "A1-03");
    EXPECT_EQ(r->DBEditID->text(), "1");
    testing_support::saveScreenshot(f.get(), "MagForm_RicercheRigaCorrente");

    // A saved article the criteria keep stays; one they hide empties them.
    r->EditUbicazione->setText("a1");
    // Article 1 is at A1-03, which contains "A1" once the criterion is put in upper case, so it
    // stays in the list and nothing is said.
    EXPECT_TRUE(r->PresenzaInGriglia(1));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    // Article 3 is hidden by the location criterion. The answer is false and the criteria are
    // emptied, so that the article can be seen when the list is read again.
    EXPECT_FALSE(r->PresenzaInGriglia(3));
    EXPECT_EQ(msg.texts(), QStringList{TestoAnnullamentoFiltroCorrente()});
    EXPECT_EQ(msg.texts()[0], QString::fromUtf8("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA´ ARTICOLO CORRENTE"));
    EXPECT_TRUE(r->Criteri().Ubicazione.isEmpty());
    r->EditDescrizione->setText("'; DELETE FROM ANAMAG --");
    // The whole text is looked for as a description, quote and dashes included. Article 1 does not
    // contain it, so the answer is false, and the table must still count its ten rows.
    EXPECT_FALSE(r->PresenzaInGriglia(1));
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM ANAMAG"), "10");

    // The supplier look-up: without its window, the command only says so;
    // with it, the chosen supplier becomes the criterion.
    RegistraApertura(Finestre::RicercaFornitore, {});
    // The message about the emptied criteria is still recorded and would spoil the exact
    // comparison below.
    msg.clear();
    r->ButtonFornitore->click();
    EXPECT_EQ(msg.texts(), QStringList{TestoFinestraNonDisponibile()});
    EXPECT_TRUE(r->EditFornitore->text().isEmpty());
    QString modo;
    // An opener receives the request by reference and answers in it: Scelto says that a choice was
    // made, and Valori carries the fields of the chosen row.
    RegistraApertura(Finestre::RicercaFornitore, [&](TRichiestaApertura& q) {
        modo = q.Modo;
        q.Scelto = true;
        q.Valori["CODICE"] = QStringLiteral("F0042");
    });
    r->ButtonFornitore->click();
    // The opener writes to a local variable of this test, so it has to leave the registry before
    // the test ends.
    RegistraApertura(Finestre::RicercaFornitore, {});
    EXPECT_EQ(modo, "SettaPerRicerca");
    EXPECT_EQ(r->EditFornitore->text(), "F0042");
}

TEST(MagForm, CustomerPriceListAndProcessingPages)
{
    testing_support::ArticoliProva a;
    // The customer search needs this table, which is created here with one row, so that "Ritorna"
    // has a single possible choice.
    a.exec("CREATE TABLE CLIENTI (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, RAGSOC VARCHAR(60), PI VARCHAR(20), CITTA VARCHAR(40))");
    a.exec("INSERT INTO CLIENTI VALUES ('C001', 'Rossi Spa', '01234567890', 'Torino')");
    // Tab 5 leads to the price list in this test, while the test of the profiles, which does not
    // set this parameter, finds the alternative suppliers' frame there.
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (1, 'ModalitaFornMag', '1')");
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (2, 'TipoLavorazioni', '1')");
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    testing_support::ProcessaEventi();
    // Pages not shown are not built.
    EXPECT_EQ(f->RicercaClienti, nullptr);
    // Filled by the signal, the way a caller of the register receives the chosen customer.
    QString codice, ragSoc;
    QObject::connect(f.get(), &TMagForm::clienteScelto, [&](const QString& c, const QString& r) {
        codice = c;
        ragSoc = r;
    });
    f->TabSetMag->setCurrentIndex(6);
    ASSERT_NE(f->RicercaClienti, nullptr);
    EXPECT_TRUE(f->RicercaClienti->ButtonChiudi->isVisible());
    // The button is enabled while the page is in use and disabled once the choice has been
    // returned, as checked after the click.
    EXPECT_TRUE(f->RicercaClienti->ButtonRitorna->isEnabled());
    EXPECT_TRUE(f->RicercaClienti->EditRicerca("RAGSOC"));
    testing_support::saveScreenshot(f.get(), "MagForm_Clienti");
    f->RicercaClienti->ButtonRitorna->click();
    EXPECT_EQ(codice, "C001");
    EXPECT_EQ(ragSoc, "Rossi Spa");
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    EXPECT_FALSE(f->RicercaClienti->ButtonRitorna->isEnabled());
    // The last row is chosen because a refresh that also reopened the article list would show it
    // back on another row than SEDIA.
    f->QueryMag.last();
    f->TabSetMag->setCurrentIndex(6);
    // The search's refresh leaves the article list where it stood.
    f->RicercaClienti->ButtonRefresh->click();
    EXPECT_EQ(f->QueryMag.fieldByName("CODICE").asString(), "SEDIA");
    f->RicercaClienti->ButtonChiudi->click();
    // Here "Chiudi" leaves the customer page for the first tab; the register itself must stay
    // open, unlike when a search of its own is closed.
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    EXPECT_TRUE(f->isVisible());

    // The price list is reached through the openers' registry: without it
    // the tab says so once and shows an empty page.
    RegistraApertura(Finestre::ListinoIncorporato, {});
    // Clears the recorder, so that the count of one message after two visits to the tab is exact.
    msg.clear();
    f->QueryMag.first();
    f->TabSetMag->setCurrentIndex(5);
    EXPECT_EQ(msg.texts(), QStringList{TestoFinestraNonDisponibile()});
    f->TabSetMag->setCurrentIndex(0);
    f->TabSetMag->setCurrentIndex(5);
    // The second visit adds no message: the lack of the window is told once, not at each change of
    // tab.
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(f->ListinoIncorporato, nullptr);
    f->close();
}

TEST(MagForm, EmbeddedPriceListServesTheCurrentArticle)
{
    testing_support::ArticoliProva a;
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (1, 'ModalitaFornMag', '1')");
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (2, 'TipoLavorazioni', '1')");
    plat::ScriptedMessages msg;
    QStringList codici;
    QWidget* pagina = nullptr;
    // Keeps the way back that the register puts in the request, so that the test can use it as the
    // price list would.
    std::function<void()> torna;
    RegistraApertura(Finestre::ListinoIncorporato, [&](TRichiestaApertura& q) {
        // The register passes its existing window in the request from the second call on, so one
        // is made only when there is none. Its parent is the page, which therefore owns it.
        if (!q.Finestra) q.Finestra = new QWidget(q.Padre);
        pagina = q.Padre;
        codici << q.Codice;
        torna = q.Torna;
    });
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->TabSetMag->setCurrentIndex(5);
    QWidget* listino = f->ListinoIncorporato;
    ASSERT_NE(listino, nullptr);
    EXPECT_EQ(pagina, f->Pagina[5]);
    // Calling it must bring the register back to its first tab without any button of the register
    // being pressed.
    torna();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    f->QueryMag.next();
    f->TabSetMag->setCurrentIndex(5);
    // The same window serves the next article: the opener is called again with the new code, and
    // the list of codes shows one call for each visit.
    EXPECT_EQ(f->ListinoIncorporato, listino);
    EXPECT_EQ(codici, (QStringList{"VITE M6", "DADO M6"}));
    // The opener holds references to this test's local variables and must not stay registered
    // after them.
    RegistraApertura(Finestre::ListinoIncorporato, {});
    // The processing page's chain button, shown by the company's choice,
    // works with the processing steps' page.
    f->TabSetMag->setCurrentIndex(2);
    EXPECT_TRUE(f->ButtonCreaLavCatene->isVisible());
    EXPECT_TRUE(f->ButtonCreaLavCatene->isEnabled());
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
}

TEST(RicercheMag, CriteriaTextBoundValuesAndSummary)
{
    TCriteriRicercaMag c;
    // The bound value is put in upper case, wrapped in % and given an acute accent for the
    // apostrophe, as stored texts have it: "ab'c" becomes "%AB´C%". The summary keeps the
    // apostrophe as typed.
    c.Codice = "ab'c";
    TFrammentoSql f = ComponiCriteriRicerca(c);
    EXPECT_EQ(f.Testo, "AND(UPPER(ANAMAG.CODICE) LIKE :CRITERIO1)");
    ASSERT_EQ(f.Parametri.size(), 1u);
    EXPECT_EQ(f.Parametri[0].second.toString(), QString::fromUtf8("%AB´C%"));
    EXPECT_EQ(f.Riepilogo, "UPPER(CODICE) LIKE %AB'C%;");
    c = {};
    // An ID that is not a whole number is left out of both the condition and the summary, so the
    // user does not see a criterion that was not applied.
    c.ID = "12a";
    f = ComponiCriteriRicerca(c);
    EXPECT_TRUE(f.Testo.isEmpty());
    EXPECT_TRUE(f.Riepilogo.isEmpty());
    c.ID = "12";
    c.Ubicazione = "a1";
    f = ComponiCriteriRicerca(c);
    // The texts are numbered as they are used, so the location alone takes CRITERIO1; the ID has a
    // parameter name of its own and follows on a new line. The summary lists them in the same
    // order.
    EXPECT_EQ(f.Testo, "AND(UPPER(PROGMAG.UBICAZIONE) LIKE :CRITERIO1)\nAND(ANAMAG.ID=:CRITERIOID)");
    EXPECT_EQ(f.Riepilogo, "UPPER(UBICAZIONE) LIKE %A1%;ID=12;");
}

TEST(MagForm, ProfilesMakeItReadOnlyAndHideCosts)
{
    struct Caso {
        int profilo;
        bool solaLettura;
        bool modalita102;
    };
    // Profile 0 may write, 150 and 250 may only read, and 102 reads without seeing costs.
    // Modalita102 must therefore be true for one of the three read-only profiles.
    for (const Caso& c : {Caso{0, false, false}, Caso{150, true, false}, Caso{250, true, false}, Caso{102, true, true}}) {
        testing_support::ArticoliProva a(true, c.profilo);
        plat::ScriptedMessages msg;
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        EXPECT_EQ(f->SoloConsultazione, c.solaLettura) << c.profilo;
        // The read-only modes and profile 102's columns leave the list just
        // opened as it is: a list closed and opened again would have stored
        // its layout.
        EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM STOASP1")), "0") << c.profilo;
        EXPECT_EQ(f->Modalita102, c.modalita102) << c.profilo;
        // The comparison reads both ways: the cost column is missing for profile 102 and present
        // for the other three. Leaving it out of the query keeps it from the grid and from
        // whatever else reads the list.
        EXPECT_EQ(f->QueryMag.fieldIndex("PREZZOACQUISTONETTO") < 0, c.modalita102) << c.profilo;
        EXPECT_EQ(f->QueryMag.fieldIndex("PREZZOMEDIO") < 0, c.modalita102) << c.profilo;
        // Every column of the list under its own heading (no cost column's
        // heading over the columns of profile 102's list).
        QAbstractItemModel* modello = f->GridMag()->model();
        // Must hold before the loop, which uses the same index for the grid's columns and the
        // query's fields.
        ASSERT_EQ(modello->columnCount(), f->QueryMag.fieldCount()) << c.profilo;
        for (int i = 0; i < modello->columnCount(); ++i)
            EXPECT_EQ(modello->headerData(i, Qt::Horizontal).toString(), f->QueryMag.field(i)->fieldName())
                << c.profilo << " column " << i;
        // "Edit &X" edits unless the profile makes the window read-only.
        EXPECT_EQ(f->FrameMagEdit1_1->ButtonEdit->isEnabled(), !c.solaLettura) << c.profilo;
        // The clipboard commands write (paste) or serve a paste (copy).
        EXPECT_EQ(f->FrameMagEdit1_1->CopiaArticolo1->isEnabled(), !c.solaLettura) << c.profilo;
        // Pasting an article writes one, so a read-only profile must find it disabled together
        // with the copy.
        EXPECT_EQ(f->FrameMagEdit1_1->IncollaArticolo1->isEnabled(), !c.solaLettura) << c.profilo;
        EXPECT_EQ(f->FrameMagEdit1_1->ButtonNomenclature->isEnabled(), !c.solaLettura) << c.profilo;
        // A profile changes the columns and the commands but not the rows. The count leaves the
        // list at its end, so the first article is set again before the pages are shown.
        EXPECT_EQ(righe(*f), 10);
        // The other pages are built when first shown, under the same profile.
        f->show();
        EXPECT_FALSE(f->PaginaDistintaMag.built() || f->PaginaLavorazioniMag.built() || f->FrameMagFornAlt1.built() ||
                     f->FrameMagStorico1.built() || f->FrameMagRicerche1.built())
            << c.profilo;
        f->QueryMag.first();
        f->TabSetMag->setCurrentIndex(1);
        // Checked first with an assertion, because the lines below go into the page and its
        // frames.
        ASSERT_TRUE(f->PaginaDistintaMag.built());
        EXPECT_TRUE(f->PaginaDistintaMag->isVisible());
        EXPECT_EQ(f->PaginaDistintaMag->FrameMagDistintaPulsanti1->ButtonNuovo->isEnabled(), !c.solaLettura) << c.profilo;
        EXPECT_EQ(f->PaginaDistintaMag->FrameMagDistintaEdit1_1->ButtonDuplicaDistintaSu->isEnabled(), !c.solaLettura)
            << c.profilo;
        f->TabSetMag->setCurrentIndex(2);
        // The profile is set at the opening, before this page exists, so the page must apply it
        // when it is built.
        EXPECT_EQ(f->PaginaLavorazioniMag->ButtonProponiPrec->isEnabled(), !c.solaLettura) << c.profilo;
        f->TabSetMag->setCurrentIndex(5);
        EXPECT_TRUE(f->FrameMagFornAlt1->isVisible());
        EXPECT_EQ(f->FrameMagFornAlt1->ButtonAggAnagrafica->isEnabled(), !c.solaLettura) << c.profilo;
        f->TabSetMag->setCurrentIndex(0);
        f->close();
    }
}

TEST(MagForm, CodeCellsPaintedByTypeAndBill)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    TZynGrid* g = f->GridMag();
    const int cc = g->ColonnaDiCampo("CODICE");
    ASSERT_GE(cc, 0);
    // Asks the window for the colour of a cell directly, so neither showing nor painting is
    // needed. The rows are counted from 0 in the order of the list.
    auto colore = [&](int riga) { return f->ColoreCella(g->model()->index(riga, cc)); };
    EXPECT_EQ(colore(0), QColor(255, 255, 0));        // VITE M6, component
    EXPECT_EQ(colore(2), QColor(0, 255, 0));          // TAVOLO with its bill
    EXPECT_EQ(colore(5), QColor(255, 213, 234));      // service
    EXPECT_EQ(colore(9), QColor(0, 255, 255));        // SEDIA, finished without bill
    // The colour belongs to the code column alone; for another column an invalid colour means that
    // the cell has none of its own.
    EXPECT_FALSE(f->ColoreCella(g->model()->index(0, g->ColonnaDiCampo("DESCRIZIONE1"))).isValid());
    testing_support::saveScreenshot(f.get(), "MagForm");
    // An empty list paints none.
    f->FrameMagRicerche1->EditCodice->setText("nessuno");
    f->AttivaSelezioneClick();
    // There is no article behind the index now, so its type and bill count must not be taken from
    // a row that is no longer listed.
    EXPECT_FALSE(f->ColoreCella(g->model()->index(0, cc)).isValid());
}

TEST(MagForm, AClickOnTheSecondRowOfAShortListShowsMarksAndGoesOnFromThatArticle)
{
    // The window at its least height: its list shows one row and part of
    // the second.
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->resize(1000, 300);
    testing_support::ProcessaEventi();
    TZynGrid* g = f->GridMag();
    const int altezza = g->rowHeight(0);
    // These two conditions are what the test rests on: the first row fits whole and the second
    // only in part. With more room the click would not make the list scroll.
    ASSERT_GT(g->viewport()->height(), altezza);
    ASSERT_LT(g->viewport()->height(), 2 * altezza);
    const int cc = g->ColonnaDiCampo("CODICE");
    // The list's row marked, made current and shown in the detail, each
    // given by its article's code.
    auto righe = [&] {
        const QModelIndexList segnate = g->selectionModel()->selectedIndexes();
        // Exactly one selected cell is expected; with none or several the code is left empty and
        // the comparison fails.
        const QString segnata = segnate.size() == 1 ? segnate[0].sibling(segnate[0].row(), cc).data().toString() : QString();
        return QStringList{segnata, g->currentIndex().sibling(g->currentIndex().row(), cc).data().toString(),
                           f->QueryMag.fieldByName("CODICE").asString(), f->FrameMagEdit1_1->EditCodice->text()}
            .join('|')
            .toStdString();
    };
    // The expected text has the same code four times, as "DADO M6|DADO M6|DADO M6|DADO M6", so one
    // comparison shows which of the four places disagrees.
    auto tutte = [](const char* codice) { return QStringList(4, QString::fromLatin1(codice)).join('|').toStdString(); };
    // Viewport coordinates start below the headings, so a height of one row plus 3 falls just
    // inside the second row, in its visible part.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(g->columnViewportPosition(cc) + 5, altezza + 3));
    EXPECT_EQ(righe(), tutte("DADO M6"));
    // Waits longer than a double click can take, so that anything the click has put off is done
    // before the row is checked again.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(righe(), tutte("DADO M6"));
    // The clicked row was partly out of view and must now be wholly visible, with the same article
    // still marked.
    EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->currentIndex())));
    // The arrow must start from the clicked article: down from DADO M6 is TAVOLO, and up returns
    // to it.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(righe(), tutte("TAVOLO"));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(righe(), tutte("DADO M6"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
}

TEST(MagForm, LabelButtonOpensTheLabelDialogOnTheCurrentArticle)
{
    {
        // An archive without articles: the button must answer with a message and open no dialog,
        // since there is nothing to print.
        testing_support::ArticoliProva vuoto(false);
        plat::ScriptedMessages msg;
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(vuoto.modulo()));
        f->show();
        f->FrameMagEdit1_1->ButtonStampaEtic->click();
        EXPECT_TRUE(msg.contains(QStringLiteral("Nessun articolo selezionato"))) << msg.texts().join("|").toStdString();
    }
    testing_support::ArticoliProva a;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    // Article 7 is MAGLIA with extension S, so both fields of the dialog have something to show.
    ASSERT_TRUE(f->PosizionaSuChiave(7));
    QString caption, codice, estensione;
    // Must be set up before the click, which does not return until the modal dialog is closed. The
    // values are copied out here because the dialog may no longer exist after the click.
    plat::ModalDriver driver([&](plat::Form& m) {
        caption = m.caption();
        if (auto* d = dynamic_cast<warf::TStEtAnamForm*>(&m)) {
            codice = d->EditCodice->text();
            estensione = d->EditEstensione->text();
        }
        // Closes whatever dialog came up, even one of another type, so that the click can return;
        // in that case the code stays empty and the checks below fail.
        m.close();
    });
    f->FrameMagEdit1_1->ButtonStampaEtic->click();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Stampa etic. mag. - Utente: mario"))) << caption.toStdString();
    EXPECT_EQ(codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(estensione, QStringLiteral("S"));
}
