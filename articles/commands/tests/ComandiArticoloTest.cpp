// The commands of the article page driven offscreen on a real archive, as
// the buttons and menu items run them: recalculation, jumps and recent
// articles, deactivation, description and location in profile 102, the
// alternative company and the QR code.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "articles/commands/ComandiArticolo.h"
#include "articles/commands/UbicazioniArticolo.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/qr/QrCode.h"
#include "platform/ui/Messages.h"
#include "articles/commands/tests/PaginaArticolo.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

using Pagina = warf::test::PaginaArticolo;

} // namespace

// The same article goes through the recalculation twice, first with the base discount switch and
// its band set, then without them. The second pass shows that the price and markup already stored
// are left as they were.
TEST(ElaboraArticolo, BaseDiscountSalePriceAndMarkupOnlyWithTheSwitch)
{
    for (const bool acceso : {true, false}) {
        // Built inside the loop, so the page of the first pass is gone before the second one
        // starts.
        Pagina p;
        if (acceso) {
            p.a.tabx("AbilitaScoBasePrVendita", "1");
            p.a.tabx("IDFasciaScoBase", "1");
            // The band's discount condition: 10 and 5.
            p.a.exec("INSERT INTO FASCESCDT (IDFASCIA, NRIGA, IDLISTINO) VALUES (1, 1, 1)");
            // The two discounts are applied one after the other and not summed: 100 less 10% is
            // 90, and 90 less 5% is 85.5. Summed they would give 85.
            p.a.exec("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3) VALUES (1, 10, 5, 0)");
        }
        // The 7 and the 0 are starting values that the calculation cannot produce from 100 and 50,
        // so finding them again afterwards means that nothing was written.
        p.a.exec("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = 100, NETTOPIUONERI = 50, PREZZOVENDITA = 7, "
                 "PERCRICARICOVENDITA = 0 WHERE CODICE = 'SEDIA'");
        TMagForm& f = p.apri();
        p.vai("SEDIA");
        // Emptied here so that the check at the end of the pass sees only what the recalculation
        // itself reports.
        p.msg.clear();
        ElaboraArticolo(f);
        EXPECT_EQ(p.codiceCorrente(), "SEDIA");
        const double prezzo = p.a.sql("SELECT PREZZOVENDITA FROM ANAMAG WHERE CODICE = 'SEDIA'").replace(',', '.').toDouble();
        const double ricarico = p.a.sql("SELECT PERCRICARICOVENDITA FROM ANAMAG WHERE CODICE = 'SEDIA'").replace(',', '.').toDouble();
        if (acceso) {
            EXPECT_NEAR(prezzo, 85.5, 1e-9);
            // The markup is taken on the net cost of 50: (85.5 - 50) / 50 = 0.71, that is 71%.
            EXPECT_NEAR(ricarico, 71, 1e-9);
        } else {
            EXPECT_NEAR(prezzo, 7, 1e-9);
            EXPECT_NEAR(ricarico, 0, 1e-9);
        }
        // The progressives were recalculated either way (no failure shown).
        EXPECT_EQ(p.msg.find("Ricalcolo progressivi articolo fallito"), -1) << p.msg.texts().join("|").toStdString();
    }
}

TEST(ElaboraArticolo, AFailingStepReportsAndTheNextRuns)
{
    // The failure has to come out as a message. An exception leaving the command would end the
    // test before the check on the messages.
    Pagina p;
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    // An opening that is not a number: the progressive recalculation
    // fails and says so, after the price histories ran.
    f.DM()->IDAperturaCorrente = QStringLiteral("x");
    ElaboraArticolo(f);
    EXPECT_NE(p.msg.find("Ricalcolo progressivi articolo fallito"), -1) << p.msg.texts().join("|").toStdString();
}

TEST(SaltiArticolo, MissingLinksWarnAndAFoundOneIsShownAloneWithTheSelection)
{
    Pagina p;
    p.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE = 'NESSUNO', CODICESOSTITUENTE = 'MULTI' WHERE CODICE = 'SEDIA'");
    // A link is made of a code and an extension kept in two columns. Here both are set, so the
    // jump has to land on size M of MAGLIA and not just on some row with that code.
    p.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE = 'MAGLIA', ESTCODICEPRECEDENTE = 'M' WHERE CODICE = 'TAVOLO'");
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    VaiAArticoloCollegato(f, false);
    EXPECT_TRUE(p.msg.contains("L'articolo precedente non è presente in anagrafica"));
    VaiAArticoloCollegato(f, true);
    EXPECT_TRUE(p.msg.contains("L'articolo sostituente non è presente in anagrafica"));
    // Neither failed jump may move the list: the current article is still the one the jumps
    // started from.
    EXPECT_EQ(p.codiceCorrente(), "SEDIA");

    p.vai("TAVOLO");
    p.msg.clear();
    // The answer is prepared before the call, because the question is asked while the command
    // runs. The first round refuses and must stay on TAVOLO, the second accepts.
    p.msg.answer(plat::mrNo);
    VaiAArticoloCollegato(f, false);
    EXPECT_TRUE(p.msg.contains("Abbandonare l'articolo corrente per posizionarsi sull'articolo precedente?"));
    EXPECT_EQ(p.codiceCorrente(), "TAVOLO");
    p.msg.answer(plat::mrYes);
    VaiAArticoloCollegato(f, false);
    // The jump narrows the list to the linked article instead of scrolling to it, which is why one
    // record is left and the selection panel is shown.
    EXPECT_EQ(f.QueryMag.recordCount(), 1);
    EXPECT_EQ(p.codiceCorrente(), "MAGLIA");
    EXPECT_EQ(f.QueryMag.fieldByName("ESTENSIONE").asString(), "M");
    // isHidden looks at the panel's own flag, whereas isVisible would also depend on the windows
    // around it being on screen.
    EXPECT_FALSE(f.PanelSelezione->isHidden());
}

TEST(ArticoliRecenti, VaiAListsNewestFirstAndLeavesTheListOutsideTheSelection)
{
    Pagina p;
    TMagForm& f = p.apri();
    TFrameMagEdit1& fr = p.fr();
    // Nothing has been pushed yet, so the whole submenu has to stay out of sight instead of
    // opening empty.
    PreparaMenuVaiA(f);
    EXPECT_FALSE(fr.Vaia1->menuAction()->isVisible());

    p.vai("SEDIA");
    const qint64 sedia = f.QueryMag.fieldByName("ID").asInt64();
    f.PushArticoloRecente("MAGLIA", "S", 7);
    f.PushArticoloRecente("SEDIA", "", sedia);
    // The same article pushed twice in a row takes one place. The three pushes therefore give two
    // items, SEDIA at index 0 and MAGLIA S at index 1, and the item at index 2 stays hidden.
    f.PushArticoloRecente("SEDIA", "", sedia);
    PreparaMenuVaiA(f);
    EXPECT_TRUE(fr.Vaia1->menuAction()->isVisible());
    // An article without extension is listed by its code alone, with no trailing space; the
    // extension follows after a space when there is one.
    EXPECT_EQ(fr.Vaia1_[0]->text(), "SEDIA");
    EXPECT_EQ(fr.Vaia1_[1]->text(), "MAGLIA S");
    EXPECT_TRUE(fr.Vaia1_[1]->isVisible());
    EXPECT_FALSE(fr.Vaia1_[2]->isVisible());
    VaiAArticoloRecente(f, 1);
    EXPECT_EQ(p.codiceCorrente(), "MAGLIA");

    // A selection that hides MAGLIA: the item leaves the list where it was.
    f.FrameMagRicerche1->EditID->setText(QString::number(sedia));
    f.AttivaSelezioneClick();
    // The starting point of the next jump: unless SEDIA is current here, finding it current after
    // the jump would prove nothing.
    ASSERT_EQ(p.codiceCorrente(), "SEDIA");
    VaiAArticoloRecente(f, 1);
    EXPECT_EQ(p.codiceCorrente(), "SEDIA");
}

TEST(RendiNonAttivo, AsksForAllSizesFirstAndChangesOnlyWhatWasChosen)
{
    Pagina p;
    p.a.aggiungiArticolo("MAGLIA", "L", "C", "Maglia taglia L", 0);
    // The last argument is the status, so XL starts as already not active. Of the four sizes L, M,
    // S and XL, three are left to change, and that is the number the first question shows.
    p.a.aggiungiArticolo("MAGLIA", "XL", "C", "Maglia taglia XL", 1);
    TMagForm& f = p.apri();
    p.vai("MAGLIA", "M");
    // Answers are used in the order they are given: No to the question about the sizes together,
    // then Yes to the one about size M alone.
    p.msg.answer(plat::mrNo);
    p.msg.answer(plat::mrYes);
    RendiNonAttivo(f);
    // An assertion and not an expectation, since the next lines index the first two texts and must
    // not run on a shorter list.
    ASSERT_GE(p.msg.texts().size(), 2);
    EXPECT_EQ(p.msg.texts()[0], "Rendere non attivo l'articolo in tutte le sue 3 taglie?");
    EXPECT_EQ(p.msg.texts()[1], "Rendo non attivo l'articolo solo nella taglia M?");
    EXPECT_TRUE(p.msg.contains("Modifica status effettuata"));
    // The inner query sorts the sizes before LIST joins them, so that the text can be compared as
    // a whole. A null status reads as 0.
    EXPECT_EQ(p.a.sql("SELECT LIST(ESTENSIONE || '=' || COALESCE(STATUS,'0'), ',') FROM "
                      "(SELECT ESTENSIONE, STATUS FROM ANAMAG WHERE CODICE = 'MAGLIA' ORDER BY ESTENSIONE)"),
              "L=0,M=1,S=0,XL=1");
    EXPECT_EQ(f.QueryMag.fieldByName("ESTENSIONE").asString(), "M");

    p.msg.clear();
    // M is now at status 1, so the command stops at a warning; no answer has been prepared for
    // this call.
    RendiNonAttivo(f);
    EXPECT_TRUE(p.msg.contains("Attenzione: l'articolo corrente è già non attivo"));

    // All sizes: "2" and "3" become "1" as well.
    p.a.exec("UPDATE ANAMAG SET STATUS = '2' WHERE CODICE = 'MAGLIA' AND ESTENSIONE = 'S'");
    p.a.exec("UPDATE ANAMAG SET STATUS = '3' WHERE CODICE = 'MAGLIA' AND ESTENSIONE = 'L'");
    // The statuses were changed by SQL behind the form, so its list is read again before the
    // command looks at the current row.
    f.AggiornaClick();
    p.vai("MAGLIA", "S");
    p.msg.clear();
    p.msg.answer(plat::mrYes);
    RendiNonAttivo(f);
    // S at "2" and L at "3" count as sizes still to change, while M and XL are already at "1": two
    // sizes. value(0) gives an empty text instead of failing when no message was shown.
    EXPECT_EQ(p.msg.texts().value(0), "Rendere non attivo l'articolo in tutte le sue 2 taglie?");
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'MAGLIA' AND STATUS <> '1'"), "0");
}

TEST(Modalita102, DescriptionAndLocationOnlyInProfile102AndCancelWritesNothing)
{
    {
        Pagina p;
        TMagForm& f = p.apri();
        p.vai("VITE M6");
        // The driver would confirm each window that opened. Its count of 0 shows that outside
        // profile 102 both commands return without opening one. The enclosing block ends it before
        // the next page and driver are made.
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        ModificaDescrizione(f);
        ModificaUbicazione(f);
        EXPECT_EQ(d.driven(), 0);
    }
    Pagina p(102);
    TMagForm& f = p.apri();
    p.vai("VITE M6");
    // Kept to tell an update of the existing stock row from a new row put in its place: the ID
    // must be the same after the location is stored.
    const QString idProg = p.a.sql("SELECT ID FROM PROGMAG WHERE CODICE = 'VITE M6' AND MAGAZZINO = 1");
    ASSERT_FALSE(idProg.isEmpty());
    {
        // One driver serves both windows and tells them apart by their type. The edits are changed
        // before Cancel, so a command that stored them regardless of the result would be caught.
        plat::ModalDriver d([](plat::Form& w) {
            if (auto* u = dynamic_cast<TUbicazioneMagForm*>(&w)) u->EditUbicazione->setText("X9");
            if (auto* ds = dynamic_cast<TDescrizioneMagForm*>(&w)) ds->EditDescrizione1->setText("Cambiata");
            w.setModalResult(plat::mrCancel);
        });
        ModificaDescrizione(f);
        ModificaUbicazione(f);
        EXPECT_EQ(d.driven(), 2);
    }
    EXPECT_EQ(p.a.sql("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = 'VITE M6'"), "VITE M6");
    EXPECT_EQ(p.a.sql("SELECT COALESCE(UBICAZIONE,'') FROM PROGMAG WHERE ID = " + idProg), "");
    {
        plat::ModalDriver d([](plat::Form& w) {
            if (auto* u = dynamic_cast<TUbicazioneMagForm*>(&w)) {
                EXPECT_EQ(u->caption(), "Modifica ubicazione");
                // The apostrophe is there on purpose: it must not break the SQL, and it is stored
                // as an acute accent, so A'1 is read back as A´1.
                u->EditUbicazione->setText("A'1");
                testing_support::saveScreenshot(&w, "UbicazioneMagForm");
            }
            if (auto* ds = dynamic_cast<TDescrizioneMagForm*>(&w)) {
                EXPECT_EQ(ds->caption(), "Modifica descrizione");
                ds->EditDescrizione1->setText("Vite l'M6");
                ds->EditDescrizione2->clear();
                testing_support::saveScreenshot(&w, "DescrizioneMagForm");
            }
            w.setModalResult(plat::mrOk);
        });
        ModificaDescrizione(f);
        ModificaUbicazione(f);
    }
    // The cleared second description is stored as null and not as an empty text; COALESCE makes
    // the difference readable. The apostrophe of the first one has become an acute accent.
    EXPECT_EQ(p.a.sql("SELECT DESCRIZIONE1 || '|' || COALESCE(DESCRIZIONE2,'<null>') FROM ANAMAG WHERE CODICE = 'VITE M6'"),
              QString::fromUtf8("Vite l´M6|<null>"));
    EXPECT_EQ(p.a.sql("SELECT ID || '|' || UBICAZIONE FROM PROGMAG WHERE CODICE = 'VITE M6' AND MAGAZZINO = 1"),
              idProg + QString::fromUtf8("|A´1"));
    EXPECT_EQ(p.codiceCorrente(), "VITE M6");
    // An article without a stock row gets one.
    p.vai("SEDIA");
    {
        plat::ModalDriver d([](plat::Form& w) {
            if (auto* u = dynamic_cast<TUbicazioneMagForm*>(&w)) u->EditUbicazione->setText("B2");
            w.setModalResult(plat::mrOk);
        });
        // SEDIA has no stock row in the warehouse, so the command has to insert one where VITE M6
        // only needed an update.
        ModificaUbicazione(f);
    }
    EXPECT_EQ(p.a.sql("SELECT UBICAZIONE FROM PROGMAG WHERE CODICE = 'SEDIA' AND MAGAZZINO = 1"), "B2");
}

TEST(ComandiArticolo, ReadOnlyProfilesHaveTheWritingCommandsDisabled)
{
    Pagina p(101);
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    EXPECT_FALSE(fr.ButtonElaboraArt->isEnabled());
    // The menu items are found by the text they show, so renaming one in the menu means renaming
    // it here too.
    for (QAction* a : fr.PopupMenuMagEdit1->actions())
        if (a->text() == "Rendi non attivo" || a->text() == "Duplica") EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST(DittaAlternativa, UnsetArchiveSaysSo)
{
    Pagina p;
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    QuantitaDittaAlternativa(f);
    EXPECT_TRUE(p.msg.contains("Attenzione: la ditta alternativa non è stata configurata"));
}

// Whether `img` is the QR code of `testo` as the window draws it: ten
// pixels a module, a quiet zone of four modules all round.
static bool DisegnaIlCodice(const QImage& img, const char* testo)
{
    const plat::QrMatrix m = plat::qrEncode(testo);
    // Four modules of quiet zone on either side add 8 to the code's own size: a code of 21 modules
    // makes a picture (21 + 8) * 10 = 290 pixels wide. A text that could not be encoded has no
    // size and never matches.
    if (m.size <= 0 || img.width() != (m.size + 8) * 10) return false;
    // One pixel is compared for each module, the one at its centre, away from the edges: module 0
    // is read at (0 + 4) * 10 + 5 = 45, module 1 at 55. Darker than mid grey counts as a set
    // module.
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if ((qGray(img.pixel((x + 4) * 10 + 5, (y + 4) * 10 + 5)) < 128) != m.at(x, y)) return false;
    return true;
}

TEST(QRCode, CodeFollowedByExtensionTenPixelsAModuleAndItsCopy)
{
    Pagina p;
    p.a.aggiungiArticolo("ABC", "01", "C", "Articolo ABC");
    TMagForm& f = p.apri();
    p.vai("ABC", "01");
    // The events have to run before the picture is read, here and after each later change of
    // article.
    testing_support::ProcessaEventi();
    TFrameMagEdit1& fr = p.fr();
    const QImage img = fr.ImageQRCode->pixmap().toImage();
    ASSERT_GT(plat::qrEncode("ABC01").size, 0);
    EXPECT_TRUE(DisegnaIlCodice(img, "ABC01"));
    EXPECT_GT(qGray(img.pixel(5, 5)), 128);   // the quiet zone is white
    // Where the zbarimg program is installed, it reads the picture back independently of the
    // encoder that the other checks share with the window. Without it this part is skipped.
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    if (!zbar.isEmpty()) {
        QTemporaryDir dir;
        const QString file = dir.filePath("qr.png");
        ASSERT_TRUE(img.save(file));
        QProcess pr;
        // With --raw the program prints the decoded text without the name of the symbology;
        // trimmed() takes off the line end.
        pr.start(zbar, {"--raw", "-q", file});
        ASSERT_TRUE(pr.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(pr.readAllStandardOutput()).trimmed(), "ABC01");
    }
    CopiaQRCode(fr);
    EXPECT_TRUE(p.msg.contains("Copia effettuata"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), img.size());

    // No code shown: no picture.
    p.a.exec("DELETE FROM PROGMAG");
    p.a.exec("DELETE FROM ANAMAG");
    // The list is read again with no articles left, so the page has no code to draw and must drop
    // the picture of ABC01.
    f.AggiornaClick();
    testing_support::ProcessaEventi();
    EXPECT_TRUE(fr.ImageQRCode->pixmap().isNull());
}

// The picture is made once for the article shown: the row's edits changing
// and coming back to the same text (the list reopened on the same row) leave
// it as it is; another article, or the same code with another extension,
// gets its own.
TEST(QRCode, MadeOnceForTheArticleShownAndAgainForAnother)
{
    Pagina p;
    p.a.aggiungiArticolo("ABC", "01", "C", "Articolo ABC");
    p.a.aggiungiArticolo("ABC", "02", "C", "Articolo ABC bis");
    TMagForm& f = p.apri();
    f.resize(1024, 820);
    f.show();
    p.vai("ABC", "01");
    testing_support::ProcessaEventi();
    TFrameMagEdit1& fr = p.fr();
    // A pixmap's cache key changes when another picture is set or the same one is drawn on, so an
    // equal key later means that nothing was redrawn.
    const qint64 primo = fr.ImageQRCode->pixmap().cacheKey();
    ASSERT_FALSE(fr.ImageQRCode->pixmap().isNull());
    EXPECT_EQ(fr.TestoQRCode, QStringLiteral("ABC01"));
    // Cleared and set back with no events processed in between: the page must settle on the final
    // text and keep its picture.
    fr.EditCodice1->setText(QString());
    fr.EditCodice1->setText(QStringLiteral("ABC"));
    testing_support::ProcessaEventi();
    EXPECT_EQ(fr.ImageQRCode->pixmap().cacheKey(), primo);

    p.vai("ABC", "02");
    testing_support::ProcessaEventi();
    EXPECT_EQ(fr.TestoQRCode, QStringLiteral("ABC02"));
    EXPECT_TRUE(DisegnaIlCodice(fr.ImageQRCode->pixmap().toImage(), "ABC02"));

    // A code cleared takes the picture away; the code back draws it again.
    fr.EditCodice1->setText(QString());
    // This time the events run while the code is empty, so the empty state takes effect and the
    // picture goes.
    testing_support::ProcessaEventi();
    EXPECT_TRUE(fr.ImageQRCode->pixmap().isNull());
    fr.EditCodice1->setText(QStringLiteral("ABC"));
    testing_support::ProcessaEventi();
    EXPECT_FALSE(fr.ImageQRCode->pixmap().isNull());
    EXPECT_EQ(fr.TestoQRCode, QStringLiteral("ABC02"));
}

TEST(Visualizzatori, ImagesNeedTheirFolderAndTheOtherToolsGoThroughTheOpeners)
{
    Pagina p;
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    TTabXForm* ctx = f.Contesto();
    Immagini(f);
    EXPECT_NE(p.msg.find(QString::fromUtf8("deve risultare impostato il parametro \"PercorsoImmagini\"")), -1);
    // The parameter is stored under the current user's number, with a folder that does not exist,
    // to move from the "not set" message to the "wrong path" one.
    ctx->Inserisci("QRV", "PercorsoImmagini", "", "/nessuna/cartella/", "", "", "", "", QString::number(ctx->GetNumUser()));
    p.msg.clear();
    Immagini(f);
    EXPECT_TRUE(p.msg.contains(QString::fromUtf8("Attenzione: il parametro \"PercorsoImmagini\" nella sezione ini dell'utente "
                                                 "risulta impostato sul percorso \"/nessuna/cartella/\" che non esiste.")));

    // No opener registered: the tool says so and nothing else happens.
    p.msg.clear();
    CercaSeriali(f);
    ListiniNettiInEvidenza(f);
    // The whole list is compared, so each of the two tools must give exactly one message.
    EXPECT_EQ(p.msg.texts(), QStringList({"Finestra non disponibile", "Finestra non disponibile"}));

    // The notes, read only, with the article's text.
    p.a.exec("UPDATE ANAMAG SET NOTE = 'una nota' WHERE CODICE = 'SEDIA'");
    f.AggiornaClick();
    p.vai("SEDIA");
    TRichiestaApertura vista;
    // The opener copies the request into a local variable that it holds by reference. It is
    // therefore replaced by an empty one right after the call, before that variable goes out of
    // scope.
    RegistraApertura(Finestre::Note, [&](TRichiestaApertura& r) { vista = r; });
    ApriNote(f);
    RegistraApertura(Finestre::Note, {});
    EXPECT_EQ(vista.Modo, "SolaLettura");
    EXPECT_EQ(vista.Valori["Testo"].toString(), "una nota");
    EXPECT_EQ(vista.Valori["Caption"].toString(), "Note");
    EXPECT_EQ(vista.Valori["Etichetta"].toString(), "Note:");

    // The wizard's new finished product is the article shown next.
    RegistraApertura(Finestre::WizardDistELav, [](TRichiestaApertura& r) {
        // The opener answers through the same request it receives: Scelto says that a product was
        // made and Valori carries its code, which the command reads once the opener returns.
        EXPECT_EQ(r.Codice, "SEDIA");
        r.Scelto = true;
        r.Valori["Codice"] = "TAVOLO";
    });
    WizardProdottoFinito(f);
    RegistraApertura(Finestre::WizardDistELav, {});
    EXPECT_EQ(p.codiceCorrente(), "TAVOLO");
}
