// The equivalent-article wizard: which mode it opens in, the checks of
// "Crea e Ritorna", the link of an existing article, the creation with its
// stock transfer in one commit, the comparisons, the search field, the
// pictures, the options and the read-only profile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/equivalents/WizArtEquivalenteForm.h"
#include "articles/equivalents/tests/ProvaEquivalenze.h"
#include "articles/register/MagForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/DatasetModel.h"
#include "warehouse/data/PresaMagazzino.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

using Prova = warf::test::ProvaEquivalenze;

// The codes of the equivalents grid, in the query's order.
QStringList codiciGriglia(TWizArtEquivalenteForm& w)
{
    QStringList l;
    // A closed query gives an empty list, the same answer as a group without rows. Otherwise the
    // walk below leaves the cursor at the end, so a test that needs a selected row must locate it
    // again.
    if (!w.QueryEquivalenti.active()) return l;
    w.QueryEquivalenti.first();
    for (; !w.QueryEquivalenti.eof(); w.QueryEquivalenti.next())
        l << w.QueryEquivalenti.fieldByName("CODICE").asString() + "/" + w.QueryEquivalenti.fieldByName("ESTENSIONE").asString();
    // Sorting lets the callers compare which articles are listed without depending on the row
    // order.
    l.sort();
    return l;
}

// Stock causals of the code change and a load of 5 of TAVOLO at 12,5 in
// warehouse 1, its stock row carrying that average price.
void causaliETavolo(Prova& p)
{
    // The sign is how a movement acts on the stock present: SCA takes away and CAR adds.
    p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico cambio codice', -1)");
    p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico cambio codice', 1)");
    // The stock of 5 needs a real movement behind it, because a transfer ends with a recalculation
    // from the movements. This load of 5 less an unload of 2 gives 3, which the figure in the
    // stock row alone could not produce.
    p.a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) "
             "VALUES (GEN_ID(IDMOVMAGCOUNTER,1), 1, 'CAR', '2026-01-02', 'TAVOLO', 5, 12.5)");
    // The transfer takes its price from here: both of its movements are expected at 12.5, whatever
    // sale price is typed for the new article.
    p.a.exec("UPDATE PROGMAG SET PREZZOMEDIO = 12.5 WHERE CODICE = 'TAVOLO'");
    // The old creation date shows that the copy gets today's date instead of inheriting this one,
    // while DESCRIZIONE2 and NOTE show that the other columns are carried over.
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 40, DESCRIZIONE2 = 'Noce', NOTE = 'nota', DATACREAZIONE = '2020-01-01' "
             "WHERE CODICE = 'TAVOLO'");
    p.a.tabx("CAMBIOCODCAUSCAR", "SCA");
    p.a.tabx("CAMBIOCODCAUCAR", "CAR");
}

} // namespace

TEST(WizArtEquivalente, OpensInWizardModeOnAMainArticleAndInConsultationOnAMember)
{
    struct Caso {
        const char* nome;
        int opzione;              // "Equivalenze_CodPrincipale"
        const char* apertoSu;
        const char* caption;
        const char* striscia;     // code/extension/description shown as main article
        const char* codice2;      // the main CODICE2 field, "-" when hidden
    };
    // With option 0 the group key is the main article's code, with 1 its CODICE2. In the fourth
    // case SEDIA holds T-2 in INFO2, and the window must get from there to TAVOLO, whose CODICE2
    // is T-2, and show TAVOLO as the main article.
    const std::vector<Caso> casi = {
        {"outside any group", 0, "SEDIA", "Wizard creazione nuovo equivalente", "SEDIA//Sedia", "-"},
        {"main article", 0, "TAVOLO", "Wizard creazione nuovo equivalente", "TAVOLO//Tavolo", "-"},
        {"member", 0, "SEDIA", "Consultazione equivalenti", "TAVOLO//Tavolo", "-"},
        {"member, main by CODICE2", 1, "SEDIA", "Consultazione equivalenti", "TAVOLO//Tavolo", "T-2"},
        {"main by CODICE2", 1, "TAVOLO", "Wizard creazione nuovo equivalente", "TAVOLO//Tavolo", "T-2"},
        {"member with extension", 0, "MAGLIA/M", "Consultazione equivalenti", "MAGLIA/S/Maglia taglia S", "-"},
    };
    for (const Caso& c : casi) {
        Prova p;
        // Set in every case, so a "-" expected with option 0 means that the field is hidden
        // although there is a value to show.
        p.a.exec("UPDATE ANAMAG SET CODICE2 = 'T-2' WHERE CODICE = 'TAVOLO'");
        const QString chiave = c.opzione == 1 ? "T-2" : "TAVOLO";
        if (QString(c.nome) != "outside any group") {
            p.a.exec(QStringLiteral("UPDATE ANAMAG SET INFO2 = '%1', CODICE3 = 'TAVOLO' WHERE CODICE IN ('TAVOLO', 'SEDIA')").arg(chiave));
            // The filter has no extension, so every MAGLIA joins the group. INFO3 = 'S' makes
            // MAGLIA S its head and leaves MAGLIA M a member, although the two share the same
            // code.
            p.a.exec("UPDATE ANAMAG SET INFO2 = 'MAGLIA', INFO3 = 'S' WHERE CODICE = 'MAGLIA'");
        }
        p.a.tabx("Equivalenze_CodPrincipale", QString::number(c.opzione), true);
        // "SEDIA" splits into one part only. value(1) then gives an empty string, read as no
        // extension, where an index of 1 would be out of range.
        const QStringList su = QString(c.apertoSu).split('/');
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id(su[0], su.value(1)));
        EXPECT_EQ(w.caption().toStdString(), c.caption) << c.nome;
        const bool wizard = QString(c.caption).startsWith("Wizard");
        EXPECT_EQ(w.ModoWizard, wizard) << c.nome;
        // The window is not shown here, so isVisible would be false for every child. isHidden
        // tells whether the panel itself was hidden.
        EXPECT_EQ(!w.PanelWizard->isHidden(), wizard) << c.nome;
        EXPECT_EQ(!w.PanelBottoni1->isHidden(), wizard) << c.nome;
        EXPECT_EQ(!w.PanelBottoni2->isHidden(), !wizard) << c.nome;
        EXPECT_EQ((w.EditCodPrincipale->text() + "/" + w.EditEstPrincipale->text() + "/" + w.EditDescrPrincipale->text()).toStdString(),
                  c.striscia)
            << c.nome;
        EXPECT_EQ(w.EditCod2Principale->isHidden() ? std::string("-") : w.EditCod2Principale->text().toStdString(), c.codice2) << c.nome;
        // The grid stands on the article the window was opened on; an
        // article outside any group has no group to list.
        const bool inGruppo = QString(c.nome) != "outside any group";
        EXPECT_EQ(w.QueryEquivalenti.isEmpty(), !inGruppo) << c.nome;
        if (inGruppo) EXPECT_EQ(w.QueryEquivalenti.fieldByName("ID").asString(), p.id(su[0], su.value(1))) << c.nome;
    }
}

TEST(WizArtEquivalente, ScreenshotsOfBothModesAndTheOptions)
{
    Prova p;
    p.membro("SEDIA", "TAVOLO");
    p.membro("TAVOLO", "TAVOLO");
    p.comparazione("TAVOLO", "VITE M6", "Brico");
    {
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        // Checked before the screenshot, so that no picture is saved under the name of the wrong
        // mode.
        ASSERT_TRUE(w.ModoWizard);
        testing_support::saveScreenshot(&w, "WizArtEquivalenteForm_wizard");
        TWizArtEqivalenteOpzForm o(nullptr, p.modulo());
        testing_support::saveScreenshot(&o, "WizArtEqivalenteOpzForm");
    }
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("SEDIA"));
    ASSERT_FALSE(w.ModoWizard);
    testing_support::saveScreenshot(&w, "WizArtEquivalenteForm_consultazione");
}

TEST(WizArtEquivalente, CreaERitornaRefusesWhatCannotBeCreated)
{
    struct Caso {
        const char* nome;
        const char* principale;   // code/extension the wizard is opened on
        const char* codice;
        const char* est;
        const char* prezzo;
        const char* messaggio;
    };
    // A main article without an extension rules out its code with any extension, so SEDIA with X
    // is refused. One with an extension rules out just the same pair: MAGLIA S refuses MAGLIA S
    // but can take MAGLIA M. 123456789012 is a number, yet too large for the price column, and
    // gets the same message as 12,x. The last case concerns the main article, whose 25-character
    // code must fit the 20 of INFO2, however short the new code is.
    const std::vector<Caso> casi = {
        {"empty code", "SEDIA", "  ", "", "", "Inserire il codice del nuovo articolo equivalente da creare"},
        {"main code, main without extension", "SEDIA", "SEDIA", "X", "",
         "Il codice del nuovo articolo equivalente non può essere coincidente con il codice dell'articolo principale"},
        {"main code and extension", "MAGLIA/S", "MAGLIA", "S", "",
         "Codice ed estensione del nuovo articolo equivalente non possono coincidere con quelle dell'articolo principale"},
        {"existing article in a group", "SEDIA", "TAVOLO", "", "", "Questo articolo è già coinvolto in una equivalenza"},
        {"price not a number", "SEDIA", "SEDIA2", "", "12,x", "Inserire un prezzo vendita valido"},
        {"quantity not whole", "TAVOLO2", "T3", "", "", "Inserire una quantità da trasferire valida"},
        {"price beyond its column", "SEDIA", "SEDIA2", "", "123456789012", "Inserire un prezzo vendita valido"},
        {"main code longer than the group key", "ARTICOLO-CON-CODICE-LUNGO", "X1", "", "",
         "Specificare per \"Info 2 (chiave del gruppo di equivalenza)\" un testo di al massimo 20 caratteri (quello scritto ne contiene 25)"},
    };
    for (const Caso& c : casi) {
        Prova p;
        // TAVOLO belongs to the group of KIT1, which has nothing to do with the main article
        // SEDIA. Being in any group is enough for the refusal.
        p.membro("TAVOLO", "KIT1");
        const int tavolo2 = p.a.aggiungiArticolo("TAVOLO2", "", "F", "Tavolo due");
        p.a.aggiungiArticolo("ARTICOLO-CON-CODICE-LUNGO", "", "C", "Codice lungo");
        // COUNT(INFO2) skips nulls, so the first number would rise with a created article and the
        // second with a linked one. The first is 12 here: ten sample articles and the two just
        // added.
        const QString prima = p.a.sql("SELECT COUNT(*) || '/' || COUNT(INFO2) FROM ANAMAG");
        const QStringList su = QString(c.principale).split('/');
        TWizArtEquivalenteForm w(nullptr, p.modulo(), su[0] == "TAVOLO2" ? QString::number(tavolo2) : p.id(su[0], su.value(1)));
        ASSERT_TRUE(w.ModoWizard) << c.nome;
        w.EditCodNuovoArt->setText(c.codice);
        w.EditEstNuovoArt->setText(c.est);
        w.EditPrVenditaNuovoArt->setText(c.prezzo);
        // The comma is the decimal separator, so 1,5 is a valid number but not a whole quantity.
        // The other cases use 0 because this test sets no causals, and a quantity to move would
        // ask for them.
        w.EditQtaTrasfNuovoArt->setText(QString(c.nome) == "quantity not whole" ? "1,5" : "0");
        w.ButtonCreaRitorna->click();
        // The whole list is compared: a refusal gives one message and stops, without going on to
        // the next check.
        EXPECT_EQ(p.msg.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.nome;
        EXPECT_EQ(w.modalResult(), plat::mrNone) << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COUNT(*) || '/' || COUNT(INFO2) FROM ANAMAG"), prima) << c.nome;
    }
}

TEST(WizArtEquivalente, AnExistingArticleOutsideAnyGroupIsLinkedUntouched)
{
    Prova p;
    // The filter covers every extension, so MAGLIA M costs 7 before the link. The 99 typed below
    // must not replace it.
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 7 WHERE CODICE = 'MAGLIA'");
    p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico', -1)");
    p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)");
    p.a.tabx("CAMBIOCODCAUSCAR", "SCA");
    p.a.tabx("CAMBIOCODCAUCAR", "CAR");
    // Main MAGLIA S (stock 7) gets MAGLIA M, which exists outside any group.
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("MAGLIA", "S"));
    w.EditCodNuovoArt->setText("MAGLIA");
    w.EditEstNuovoArt->setText("M");
    w.EditPrVenditaNuovoArt->setText("99");
    // The field opens filled with the main article's stock, so it has to be set to 0 here. The
    // causals are in place, and without this line pieces would be moved.
    w.EditQtaTrasfNuovoArt->setText("0");
    w.ButtonCreaRitorna->click();
    EXPECT_EQ(p.msg.texts(), QStringList{QString::fromUtf8("Articolo già esistente: verrà collegato")});
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    EXPECT_EQ(w.IDRitorno, p.id("MAGLIA", "M"));
    // In SQL a null anywhere in a || chain makes the whole result null, so this also fails if the
    // link leaves CODICE3, INFO2 or INFO3 unset. The cast drops the decimals of the price.
    EXPECT_EQ(p.a.sql("SELECT CODICE || '/' || ESTENSIONE || '/' || CAST(PREZZOVENDITA AS INTEGER) || '/' || CODICE3 || '/' || INFO2 "
                      "|| '/' || INFO3 FROM ANAMAG WHERE ID = " + w.IDRitorno),
              "MAGLIA/M/7/MAGLIA/MAGLIA/S");
    // The main article heads the group; no stock moved.
    EXPECT_EQ(p.a.sql("SELECT CODICE3 || '/' || INFO2 || '/' || INFO3 FROM ANAMAG WHERE CODICE = 'MAGLIA' AND ESTENSIONE = 'S'"),
              "MAGLIA/MAGLIA/S");
    // Still the ten sample articles: linking adds no row.
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG"), "10");
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM MOVMAG"), "0");
}

TEST(WizArtEquivalente, QuantityChecksAndWhenNothingIsMoved)
{
    struct Caso {
        const char* nome;
        double presente;          // TAVOLO's stock row
        const char* quantita;
        bool senzaTrasferimento;  // "Equivalenze_ModoAssegnaz" 1
        bool causali;
        const char* messaggio;    // empty: created
        int movimenti;
    };
    // The quantity is compared with the stock only when that is not negative: 1235 exceeds 1234
    // and is refused, while 10 passes against -3 and gives two movements. The causals are asked
    // for only when something is to be moved, so 0, an empty field and the option without transfer
    // succeed without them, and a quantity of 2 out of 5 does not.
    const std::vector<Caso> casi = {
        {"more than present", 1234, "1235", false, true,
         "La quantità da trasferire non può essere maggiore della quantità presente (1.234)", 0},
        {"negative quantity", 5, "-1", false, true, "La quantità da trasferire non può essere minore di 0", 0},
        {"negative present lets any pass", -3, "10", false, true, "", 2},
        {"zero moves nothing", 5, "0", false, false, "", 0},
        {"empty field moves nothing", 5, "", false, false, "", 0},
        {"without transfer option", 5, "3", true, false, "", 0},
        {"no causals", 5, "2", false, false,
         "Manca l'impostazione delle causali di cambio codice, oppure disabilitare trasferimento quantità su opzioni equivalenze", 0},
    };
    for (const Caso& c : casi) {
        Prova p;
        p.a.exec(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = %1, PREZZOMEDIO = 2 WHERE CODICE = 'TAVOLO' AND MAGAZZINO = 1")
                     .arg(c.presente));
        if (c.causali) {
            p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico', -1)");
            p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)");
            p.a.tabx("CAMBIOCODCAUSCAR", "SCA");
            p.a.tabx("CAMBIOCODCAUCAR", "CAR");
        }
        if (c.senzaTrasferimento) p.a.tabx("Equivalenze_ModoAssegnaz", "1");
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        EXPECT_EQ(w.EditQtaTrasfNuovoArt->isHidden(), c.senzaTrasferimento) << c.nome;
        w.EditCodNuovoArt->setText("TAVOLO2");
        // With the transfer switched off this fills a hidden field. Its 3 must be ignored, which
        // the expected count of no movements confirms.
        w.EditQtaTrasfNuovoArt->setText(c.quantita);
        w.ButtonCreaRitorna->click();
        const QString atteso = QString::fromUtf8(c.messaggio);
        EXPECT_EQ(p.msg.texts(), atteso.isEmpty() ? QStringList() : QStringList{atteso}) << c.nome;
        // mrNone means that the window stays open after a refusal, so the user can correct the
        // fields and try again.
        EXPECT_EQ(w.modalResult(), atteso.isEmpty() ? plat::mrOk : plat::mrNone) << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), atteso.isEmpty() ? "1" : "0") << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM MOVMAG").toInt(), c.movimenti) << c.nome;
        // Without movements nothing is recomputed: the stock row keeps the
        // figure the test wrote (a recalculation from no movement gives 0).
        if (c.movimenti == 0)
            EXPECT_EQ(p.a.sql("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'TAVOLO' AND MAGAZZINO = 1").toDouble(),
                      c.presente)
                << c.nome;
    }
}

TEST(WizArtEquivalente, CreationWithTransferIsOneCommitThenBothRecalculations)
{
    Prova p;
    causaliETavolo(p);
    const QString principale = p.id("TAVOLO");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), principale);
    ASSERT_TRUE(w.ModoWizard);
    // Both fields open filled from the main article: its sale price, and the stock of 5 as the
    // quantity to move.
    EXPECT_EQ(w.EditPrVenditaNuovoArt->text(), "40");
    EXPECT_EQ(w.EditQtaTrasfNuovoArt->text(), "5");
    // The quote would end an SQL literal if the code were pasted into a statement as typed. The
    // article and its load movement must both carry the stored form with "´", or the recalculation
    // would not find the movement of this article.
    w.EditCodNuovoArt->setText("TAV'2");
    w.EditPrVenditaNuovoArt->setText("30,5");
    // Moving 2 of 5 writes an unload of 2 on TAVOLO and then a load of 2 on the new article, both
    // at 12.5. The stock ends at 3 and 2.
    w.EditQtaTrasfNuovoArt->setText("2");
    w.ButtonCreaRitorna->click();
    EXPECT_EQ(p.msg.texts(), QStringList());
    ASSERT_EQ(w.modalResult(), plat::mrOk);
    const QString nuovo = w.IDRitorno;
    ASSERT_FALSE(nuovo.isEmpty());
    EXPECT_NE(nuovo, principale);
    // The copy: the typed code (quote stored as "´"), price and today's
    // dates, the group columns; the rest copied from the main article.
    EXPECT_EQ(p.a.sql("SELECT CODICE || '|' || COALESCE(ESTENSIONE,'<null>') || '|' || PREZZOVENDITA || '|' || CODICE3 || '|' || INFO2 "
                      "|| '|' || COALESCE(INFO3,'<null>') || '|' || DESCRIZIONE1 || '|' || DESCRIZIONE2 || '|' || TIPOARTICOLO || '|' || "
                      "CAST(NOTE AS VARCHAR(10)) || '|' || IIF(DATACREAZIONE = CURRENT_DATE AND DATAULTIMAMODIFICA = CURRENT_DATE, 'oggi', 'no') "
                      "FROM ANAMAG WHERE ID = " + nuovo),
              QString::fromUtf8("TAV´2|<null>|30.5000|TAVOLO|TAVOLO|<null>|Tavolo|Noce|F|nota|oggi"));
    // The unload and the load at the average price, named as the transfer.
    EXPECT_EQ(p.a.sql("SELECT LIST(X, ';') FROM (SELECT CAUSALE || ':' || CODICEARTICOLO || ':' || CAST(QUANTITA AS INTEGER) || ':' || "
                      "PREZZO || ':' || IIF(DATA = CURRENT_DATE, 'oggi', 'no') || ':' || MAGAZZINO AS X FROM MOVMAG "
                      "WHERE NOMEOPERAZIONE = 'Trasf. Art. Equivalente' ORDER BY ID)"),
              QString::fromUtf8("SCA:TAVOLO:2:12.5000:oggi:1;CAR:TAV´2:2:12.5000:oggi:1"));
    // The main article heads its group.
    EXPECT_EQ(p.a.sql("SELECT CODICE3 || '|' || INFO2 || '|' || COALESCE(INFO3,'<null>') FROM ANAMAG WHERE ID = " + principale),
              "TAVOLO|TAVOLO|<null>");
    // Both progressives recomputed from the movements.
    EXPECT_EQ(p.a.sql("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'TAVOLO' AND MAGAZZINO = 1"), "3");
    // The test writes no stock row for the new article, so the 2 found here comes from the
    // transfer alone.
    EXPECT_EQ(p.a.sql(QString::fromUtf8("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'TAV´2' AND MAGAZZINO = 1")),
              "2");
}

TEST(WizArtEquivalente, WithMainByCodice2ANewEquivalentTakesTheStoredInfo2)
{
    // As the system does it: the key is the main article's stored INFO2,
    // which is empty while the main article heads no group yet.
    for (const char* info2 : {"", "T-2"}) {
        Prova p;
        p.a.exec("UPDATE ANAMAG SET CODICE2 = 'T-2' WHERE CODICE = 'TAVOLO'");
        p.a.tabx("Equivalenze_CodPrincipale", "1", true);
        // Without the transfer no causals are needed, and the test deals with the group columns
        // alone.
        p.a.tabx("Equivalenze_ModoAssegnaz", "1");
        // The first pass leaves INFO2 null, so NEW1 is created with a null key. The second stores
        // T-2, and NEW2 takes it over. CODICE3 is TAVOLO in both.
        if (*info2) p.a.exec(QStringLiteral("UPDATE ANAMAG SET INFO2 = '%1' WHERE CODICE = 'TAVOLO'").arg(info2));
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        ASSERT_TRUE(w.ModoWizard);
        const QString nuovo = QStringLiteral("NEW%1").arg(*info2 ? 2 : 1);
        w.EditCodNuovoArt->setText(nuovo);
        w.ButtonCreaRitorna->click();
        ASSERT_EQ(w.modalResult(), plat::mrOk);
        EXPECT_EQ(p.a.sql("SELECT COALESCE(INFO2,'<null>') || '|' || CODICE3 FROM ANAMAG WHERE CODICE = '" + nuovo + "'"),
                  QString(*info2 ? "T-2" : "<null>") + "|TAVOLO");
        // The main article keeps its INFO2 under this option.
        EXPECT_EQ(p.a.sql("SELECT COALESCE(INFO2,'<null>') FROM ANAMAG WHERE CODICE = 'TAVOLO'"), *info2 ? "T-2" : "<null>");
    }
}

TEST(WizArtEquivalente, AFailureAtTheLoadLeavesNothingOfTheCreation)
{
    Prova p;
    causaliETavolo(p);
    p.a.exec("CREATE EXCEPTION CARICO_RIFIUTATO 'carico rifiutato'");
    // The trigger refuses the load alone, the second movement of the transfer. By then the unload
    // has gone through in the same transaction, so the checks below show that earlier steps are
    // undone too.
    p.a.exec("CREATE TRIGGER MOVMAG_PROVA FOR MOVMAG BEFORE INSERT AS BEGIN "
             "IF (NEW.CAUSALE = 'CAR' AND NEW.NOMEOPERAZIONE = 'Trasf. Art. Equivalente') THEN EXCEPTION CARICO_RIFIUTATO; END");
    const QString movimenti = p.a.sql("SELECT COUNT(*) FROM MOVMAG");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    w.EditCodNuovoArt->setText("TAVOLO2");
    w.EditQtaTrasfNuovoArt->setText("2");
    w.ButtonCreaRitorna->click();
    ASSERT_EQ(p.msg.texts().size(), 1);
    // The database's own text follows this opening, so only the beginning is compared, and the
    // text of the exception is looked for separately.
    EXPECT_TRUE(p.msg.texts()[0].startsWith(
        "Errore interno durante la crezione del movimento di carico per trasferimento dell'articolo equivalente :\n"))
        << p.msg.texts()[0].toStdString();
    EXPECT_TRUE(p.msg.texts()[0].contains("carico rifiutato"));
    EXPECT_EQ(w.modalResult(), plat::mrNone);
    EXPECT_TRUE(w.IDRitorno.isEmpty());
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), "0");
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM MOVMAG"), movimenti);
    // The main article must not be left as the head of a group that has no other member.
    EXPECT_EQ(p.a.sql("SELECT COALESCE(INFO2,'<null>') || '|' || COALESCE(CODICE3,'<null>') FROM ANAMAG WHERE CODICE = 'TAVOLO'"),
              "<null>|<null>");
    EXPECT_EQ(p.a.sql("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'TAVOLO' AND MAGAZZINO = 1"), "5");
    // The same window then creates once the refusal is gone.
    p.a.exec("DROP TRIGGER MOVMAG_PROVA");
    p.msg.clear();
    // The code and the quantity typed before the failure are still in the fields, so a second
    // click is all it takes.
    w.ButtonCreaRitorna->click();
    EXPECT_EQ(p.msg.texts(), QStringList());
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), "1");
}

TEST(WizArtEquivalente, ATransferWaitsForTheClosingOfTheWarehouse)
{
    Prova p;
    causaliETavolo(p);
    const QString movimenti = p.a.sql("SELECT COUNT(*) FROM MOVMAG");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    // The closing of warehouse 1 is held through a second context, as another workstation would
    // hold it, and begins after the window is open. The wizard therefore has to look for it at the
    // click. The unique_ptr lets the test end it midway with reset().
    auto chiusura = std::make_unique<TPresaChiusura>((*p.a.inst.openContext(2))->IBDatabase1, 1);
    w.EditCodNuovoArt->setText("TAVOLO2");
    w.EditQtaTrasfNuovoArt->setText("2");
    w.ButtonCreaRitorna->click();
    // The click is refused with a message instead of blocking until the closing ends, and it
    // creates no article either, although only the stock is concerned.
    EXPECT_EQ(p.msg.texts(), QStringList{TestoChiusuraInCorso()});
    EXPECT_EQ(w.modalResult(), plat::mrNone);
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), "0");
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM MOVMAG"), movimenti);
    EXPECT_EQ(w.EditQtaTrasfNuovoArt->text(), "2");
    // Once the closing is over the same window creates and transfers.
    chiusura.reset();
    p.msg.clear();
    w.ButtonCreaRitorna->click();
    EXPECT_EQ(p.msg.texts(), QStringList());
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    // One unload and one load are added to those already there.
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM MOVMAG"), QString::number(movimenti.toInt() + 2));
}

TEST(WizArtEquivalente, ComparisonCodesOnYellowAndTheSearchField)
{
    Prova p;
    p.membro("TAVOLO", "TAVOLO");
    p.membro("SEDIA", "TAVOLO");
    p.comparazione("TAVOLO", "VITE M6", "Brico");       // an article outside the group
    p.comparazione("TAVOLO", "XK-99", "Altra marca");   // not an article
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    // XK-99 is not an article, so it is left out of this list, but the comparison grid still shows
    // both rows. VITE M6 is an article and appears among the equivalents without belonging to the
    // group, which the yellow marks.
    EXPECT_EQ(w.Comparazioni, QStringList{"VITE M6"});
    EXPECT_EQ(codiciGriglia(w), (QStringList{"SEDIA/", "TAVOLO/", "VITE M6/"}));
    EXPECT_EQ(w.QueryComparazioni.recordCount(), 2);
    // The column is found by its field, not by position, and is checked before it is used as an
    // index. The colour below is read on column 0, since it applies to the row and not just to the
    // code's cell.
    const int colonna = w.GridEquivalenti->ColonnaDiCampo("CODICE");
    ASSERT_GE(colonna, 0);
    auto* m = w.GridEquivalenti->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString codice = m->index(r, colonna).data().toString();
        const QColor colore = w.GridEquivalenti->OnColoreCella(m->index(r, 0));
        EXPECT_EQ(colore == QColor(Qt::yellow), codice == "VITE M6") << codice.toStdString();
    }

    // The search field: by code, by comparable code, or not found.
    struct Caso {
        const char* testo;
        const char* articolo;   // empty: not found
    };
    // VITE M6 is found by its own code. XK-99 is no article, but its comparison row belongs to
    // TAVOLO, so TAVOLO is chosen. NESSUNO matches neither way. The order matters: each search
    // starts from the article the previous one left, so the last must stay on TAVOLO.
    for (const Caso& c : std::vector<Caso>{{"VITE M6", "VITE M6"}, {"XK-99", "TAVOLO"}, {"NESSUNO", ""}}) {
        p.msg.clear();
        const QString prima = w.IDArticolo;
        w.EditRicerca->setText(c.testo);
        w.EseguiRicerca();
        if (*c.articolo) {
            EXPECT_EQ(p.msg.texts(), QStringList()) << c.testo;
            EXPECT_EQ(w.IDArticolo, p.id(c.articolo)) << c.testo;
            EXPECT_EQ(w.LabelUltimaRicerca->text(), QString("Ultima ric.: ") + c.testo);
            EXPECT_TRUE(w.EditRicerca->text().isEmpty());
            // VITE M6 heads nothing, TAVOLO heads the group: wizard mode on
            // both, the group listed for TAVOLO only.
            EXPECT_TRUE(w.ModoWizard) << c.testo;
            EXPECT_EQ(codiciGriglia(w), QString(c.testo) == "VITE M6" ? QStringList() : (QStringList{"SEDIA/", "TAVOLO/", "VITE M6/"}));
        } else {
            EXPECT_EQ(p.msg.texts(), QStringList{"Articolo non trovato"});
            EXPECT_EQ(w.IDArticolo, prima);
        }
    }
}

TEST(WizArtEquivalente, RitornaGivesTheSelectedEquivalent)
{
    Prova p;
    p.membro("TAVOLO", "TAVOLO");
    p.membro("SEDIA", "TAVOLO");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("SEDIA"));
    ASSERT_FALSE(w.ModoWizard);
    // The window was opened on SEDIA. Moving the selection to TAVOLO shows that the ID returned is
    // the selected row's, not that of the article the window was opened on.
    ASSERT_TRUE(w.QueryEquivalenti.locate("CODICE", "TAVOLO"));
    w.ButtonRitorna2->click();
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    EXPECT_EQ(w.IDRitorno, p.id("TAVOLO"));
}

namespace {

// An ASSERT that fails leaves the current function with a plain return, so this one has to be
// void. The test that called it goes on and fails at its own checks.
void salvaJpg(const QString& percorso)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    ASSERT_TRUE(img.save(percorso, "JPG")) << percorso.toStdString();
}

} // namespace

TEST(WizArtEquivalente, PicturesGivenToTheMembersWithoutOne)
{
    QTemporaryDir dir;
    // The slash at the end belongs to the setting's value, and the test appends the file names
    // straight to it.
    const QString cartella = dir.path() + "/img/";
    // Named after the code: the members' pictures found whatever the case.
    {
        Prova p;
        p.membro("TAVOLO", "TAVOLO");
        p.membro("SEDIA", "TAVOLO");
        p.percorsoImmagini(cartella);
        salvaJpg(cartella + "TAVOLO.JPG");
        // One name has an upper-case extension and the other a lower-case code, while the article
        // codes are upper case.
        salvaJpg(cartella + "sedia.jpg");
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        w.ButtonAcqFoto->click();
        // Both pictures are found, so there is nothing to assign and no question is asked.
        EXPECT_EQ(p.msg.texts(), QStringList{QString::fromUtf8("Tutte le equivalenze hanno già un'immagine assegnata")});
        // The selected article's picture is shown 200 ms after the change.
        w.EditIDChange();
        EXPECT_TRUE(w.TimerID.isActive());
        EXPECT_EQ(w.TimerID.interval(), 200);
        // Runs the handler without waiting for the 200 ms. The delay restarts the load at each
        // change of row, so the picture appears when the selection rests.
        w.TimerIDTimer();
        EXPECT_FALSE(w.ImmagineArticolo->pixmap().isNull());
        // A member without a picture gets a copy of the current one.
        QFile::remove(cartella + "sedia.jpg");
        p.msg.clear();
        // The answer has to be queued before the click, since the question comes up while the
        // click is being handled.
        p.msg.answer(plat::mrYes);
        // The picture to hand out is that of the selected row, so the grid must stand on TAVOLO.
        // SEDIA has just lost its own.
        ASSERT_TRUE(w.QueryEquivalenti.locate("CODICE", "TAVOLO"));
        w.ButtonAcqFoto->click();
        EXPECT_EQ(p.msg.texts(), (QStringList{"Assegnare l'immagine corrente alle equivalenze che ne sono sprovviste (1)?",
                                              "Assegnazione effettuata"}));
        EXPECT_TRUE(QFile::exists(cartella + "SEDIA.jpg"));
    }
    // Free names: the tag of the current picture appended to the notes,
    // its name (a quote in it) bound as a value.
    {
        Prova p;
        p.membro("TAVOLO", "TAVOLO");
        p.membro("SEDIA", "TAVOLO");
        // The picture names now come from the notes. The files TAVOLO.JPG and SEDIA.jpg of the
        // first block are still in the folder but no longer count, so SEDIA is again without a
        // picture.
        p.a.tabx("ImmaginiCollegateA", "IMMAGINELIBERA");
        // The notes hold the name with "´" while the file on disk has a real quote, so the name
        // must be converted back before the file is looked for. SEDIA then receives the tag with
        // the real quote, and TAVOLO's notes stay as they were.
        p.a.exec(QString::fromUtf8("UPDATE ANAMAG SET NOTE = '<Immagine=d´oro.jpg>' WHERE CODICE = 'TAVOLO'"));
        p.percorsoImmagini(cartella);
        salvaJpg(cartella + "d'oro.jpg");
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        p.msg.answer(plat::mrYes);
        w.ButtonAcqFoto->click();
        // value(1) gives an empty string when there is no second message. The comparison then
        // fails and prints what did arrive, where a plain index would break the test.
        EXPECT_EQ(p.msg.texts().value(1), "Assegnazione effettuata") << p.msg.texts().join(" | ").toStdString();
        EXPECT_EQ(p.a.sql("SELECT CAST(NOTE AS VARCHAR(60)) FROM ANAMAG WHERE CODICE = 'SEDIA'"), "<Immagine=d'oro.jpg>");
        EXPECT_EQ(p.a.sql("SELECT CAST(NOTE AS VARCHAR(60)) FROM ANAMAG WHERE CODICE = 'TAVOLO'"), QString::fromUtf8("<Immagine=d´oro.jpg>"));
    }
    // The refusals before anything is read.
    {
        Prova p;
        p.membro("TAVOLO", "TAVOLO");
        TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
        w.ButtonAcqFoto->click();
        p.percorsoImmagini(dir.path() + "/manca/");
        w.ButtonAcqFoto->click();
        p.percorsoImmagini(dir.path() + "/vuota/");
        // The folder exists by the time of the third click but holds no picture, which gives the
        // third refusal. The same window serves all three clicks, so the path must be read again
        // at each of them.
        QDir().mkpath(dir.path() + "/vuota");
        w.ButtonAcqFoto->click();
        EXPECT_EQ(p.msg.texts(),
                  (QStringList{"Attenzione: non risulta impostato il parametro \"PercorsoImmagini\" nella sezione ini dell'utente.",
                               "Attenzione: il parametro \"PercorsoImmagini\" nella sezione ini dell'utente risulta impostato sul percorso \"" +
                                   dir.path() + "/manca/\" che non esiste.",
                               "Articolo senza immagine"}));
    }
}

TEST(WizArtEquivalente, OptionsAreStoredAndTheWindowFollowsThem)
{
    Prova p;
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    EXPECT_FALSE(w.EditQtaTrasfNuovoArt->isHidden());
    // The callback works inside the options dialog while the click below is still waiting for it
    // to close. The cast to a reference throws if another window comes up instead.
    plat::ModalDriver d([](plat::Form& f) {
        auto& o = dynamic_cast<TWizArtEqivalenteOpzForm&>(f);
        EXPECT_EQ(o.RadioCodPrincipale->itemIndex(), 0);
        EXPECT_EQ(o.RadioModoAssegnaz->itemIndex(), 0);
        o.CheckEsponiCod2->setChecked(true);
        o.RadioCodPrincipale->setItemIndex(1);
        o.RadioModoAssegnaz->setItemIndex(1);
        o.ButtonOk->click();
    });
    w.ButtonOpzioni->click();
    EXPECT_EQ(d.driven(), 1);
    // The two options that concern the display and the key are stored for the user, while the
    // transfer option has no UTENTE and holds for the whole company. TRIM removes the blank that
    // pads 'ditta' to the length of 'utente' in the result of IIF.
    EXPECT_EQ(p.a.sql("SELECT LIST(NOME || '=' || TESTO || '=' || TRIM(IIF(UTENTE IS NULL, 'ditta', 'utente')), ',') FROM "
                      "(SELECT NOME, TESTO, UTENTE FROM TABX WHERE NOME STARTING WITH 'Equivalenze_' ORDER BY NOME)"),
              "Equivalenze_CodPrincipale=1=utente,Equivalenze_EsponiCod2=1=utente,Equivalenze_ModoAssegnaz=1=ditta");
    // The window was opened with the field visible, so it must read the options again once the
    // dialog closes.
    EXPECT_TRUE(w.EditQtaTrasfNuovoArt->isHidden());
    EXPECT_FALSE(w.EditCod2Principale->isHidden());
}

TEST(WizArtEquivalente, AReadOnlyProfileConsultsOnly)
{
    Prova p(101);
    p.membro("TAVOLO", "TAVOLO");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    ASSERT_TRUE(w.ModoWizard);
    // The two buttons that write are disabled, while returning an article stays possible because
    // it changes nothing.
    EXPECT_FALSE(w.ButtonCreaRitorna->isEnabled());
    EXPECT_FALSE(w.ButtonAcqFoto->isEnabled());
    EXPECT_TRUE(w.ButtonRitorna1->isEnabled());
    w.EditCodNuovoArt->setText("TAVOLO2");
    // The handler is called directly because click() does nothing on a disabled button. It must
    // refuse by itself, whatever the state of the button.
    w.ButtonCreaRitornaClick();
    EXPECT_EQ(p.msg.texts(), QStringList{warf::kUtenteNonAbilitato});
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), "0");
    w.ButtonRitorna1->click();
    EXPECT_EQ(w.IDRitorno, p.id("TAVOLO"));
}

TEST(WizArtEquivalente, TheArticleWindowMenuOpensTheWizardAndStandsOnTheNewArticle)
{
    for (const char* forza : {"0", "1"}) {
        Prova p;
        // Without the transfer the wizard needs no stock causals, so a code is all the driver has
        // to type.
        p.a.tabx("Equivalenze_ModoAssegnaz", "1");
        p.a.tabx("ForzaOrdIDDescAnaMag", forza);
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(p.modulo()));
        ASSERT_TRUE(f->QueryMag.locate("CODICE", "SEDIA"));
        QAction* voce = nullptr;
        for (QAction* a : f->FrameMagEdit1_1->PopupMenuMagEdit1->actions())
            if (a->text() == "Gestione equivalenze") voce = a;
        ASSERT_NE(voce, nullptr);
        QString caption;
        plat::ModalDriver d([&](plat::Form& w) {
            auto* wiz = dynamic_cast<TWizArtEquivalenteForm*>(&w);
            // Any other modal window is passed over. If the wizard never opens, the caption stays
            // empty and the check below fails.
            if (!wiz) return;
            caption = wiz->caption();
            wiz->EditCodNuovoArt->setText("SEDIA BIS");
            wiz->ButtonCreaRitorna->click();
        });
        // Returns when the wizard has closed. The list was read before the new article existed, so
        // it must be refreshed before it can stand on SEDIA BIS.
        voce->trigger();
        EXPECT_EQ(caption, "Wizard creazione nuovo equivalente") << forza;
        EXPECT_EQ(f->QueryMag.fieldByName("CODICE").asString(), "SEDIA BIS") << forza;
        // SEDIA was outside any group, so the creation also makes it the head, and its code
        // becomes the key.
        EXPECT_EQ(p.a.sql("SELECT INFO2 FROM ANAMAG WHERE CODICE = 'SEDIA BIS'"), "SEDIA") << forza;
    }
}

TEST(WizArtEquivalente, AnArticleCreatedMeanwhileByAnotherUserIsNeverDuplicated)
{
    Prova p;
    // With the transfer off, no movement is involved and the only possible conflict is on the
    // article itself.
    p.a.tabx("Equivalenze_ModoAssegnaz", "1");
    TWizArtEquivalenteForm w(nullptr, p.modulo(), p.id("TAVOLO"));
    // Committed by another attachment after the window's session began.
    p.a.aggiungiArticolo("TAVOLO2", "", "F", "Tavolo di un altro");
    w.EditCodNuovoArt->setText("TAVOLO2");
    w.ButtonCreaRitorna->click();
    // The existence check does see the other user's article, so the wizard takes the way of the
    // link. The update that follows is refused, because the row was committed after the window's
    // session began.
    ASSERT_EQ(p.msg.texts().size(), 2);
    EXPECT_EQ(p.msg.texts()[0], QString::fromUtf8("Articolo già esistente: verrà collegato"));
    EXPECT_TRUE(p.msg.texts()[1].startsWith("Errore interno durante l'aggiornamento dell'articolo equivalente:\n"));
    EXPECT_EQ(w.modalResult(), plat::mrNone);
    // One article and no group key: the other user's row is neither doubled nor changed.
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) || '/' || COUNT(INFO2) FROM ANAMAG WHERE CODICE = 'TAVOLO2'"), "1/0");
    // The main article is not marked as a head either, since its update belongs to the same commit
    // as the link that failed.
    EXPECT_EQ(p.a.sql("SELECT COUNT(INFO2) FROM ANAMAG WHERE CODICE = 'TAVOLO'"), "0");
}
