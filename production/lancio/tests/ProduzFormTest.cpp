// The production window as its users drive it: new launches and their
// refusals, a launched launch kept from edits, product rows, the search by
// launch group, the acquisition of a document, and the editors' production
// command opening the window on the launch it made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <functional>
#include <memory>

#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lancio/ProduzDialoghi.h"
#include "platform/db/Database.h"
#include "production/lancio/ProduzForm.h"
#include "warehouse/data/PresaMagazzino.h"
#include "testing/core/Schermate.h"
#include "testing/documents/FinestraNoteProva.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;

namespace {

// Drives the production window on a test archive: a case writes its settings and rows with SQL,
// builds the window with `finestra()`, then calls its click handlers or presses its buttons. The
// messages shown are collected in `messaggi`, which also holds the answers to questions, so a case
// clears it before the step it wants to judge. Dialogs are filled by a `ModalDriver` set up before
// the call that opens them.
class Produzione : public testing_support::ConProduzione<testing_support::FinestraNoteProva> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
    }
    void TearDown() override
    {
        // The openers are registered outside the fixture and would outlive the case. An empty
        // function takes the place of those set by `scelta` or `RegistraAperturaProduzione`, so a
        // later case does not meet them.
        RegistraApertura(Finestre::RicercaArticolo, {});
        RegistraApertura(FinestreDocumenti::Produz(), {});
        // The window was built on `*dm`, so it goes before the data module.
        f.reset();
        dm.reset();
        FinestraNoteProva::TearDown();
    }
    // The window on a data module of a new context: it sees the settings
    // the test wrote.
    TProduzForm& finestra()
    {
        // The old window must go before `dm` is replaced, because the assignment destroys the
        // module it refers to. A reference returned by an earlier call is dead from here on.
        f.reset();
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        f = std::make_unique<TProduzForm>(nullptr, *dm);
        f->show();
        return *f;
    }
    // A launch of the codes given, with one product row per group (NULL: none).
    void lancio(int codice, const QString& titolo, std::initializer_list<const char*> gruppi = {}, const char* stato = "NULL")
    {
        // `stato` is pasted in as SQL, so a launched state is passed with its quotes, "'1'", and
        // the default is the bare word NULL. The title stands between quotes and must not contain
        // one.
        sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, STATUS) VALUES (%1, '2024-07-01', '%2', %3)")
                .arg(codice)
                .arg(titolo, QString::fromLatin1(stato)));
        // Rows are numbered from 1 in the order of the groups. An empty list makes a launch
        // without products, while {"NULL"} makes one product row that belongs to no launch group.
        int n = 0;
        for (const char* g : gruppi)
            sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, IDLANCIOMATER) "
                               "VALUES (%1, %2, 'P', 1, %3)")
                    .arg(codice)
                    .arg(++n)
                    .arg(QString::fromLatin1(g)));
    }
    // The production's unload and load causals, set.
    void causaliProduzione()
    {
        // The sign in MOVIMENTAQPRESENTE gives the direction: 1 for the load, which adds to the
        // quantity present, and -1 for the unload. The settings below then name these two codes as
        // the production's causals.
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('CPR', 1)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('SPR', -1)"));
        impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
        impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
    }
    // The article look-up answering the code and extension given.
    void scelta(const QString& codice, const QString& estensione)
    {
        // The strings are captured by copy because the look-up runs long after this call has
        // returned. Calling `scelta` again replaces the earlier answer.
        RegistraApertura(Finestre::RicercaArticolo, [codice, estensione](TRichiestaApertura& r) {
            r.Scelto = true;
            r.Valori[QStringLiteral("CODICE")] = codice;
            r.Valori[QStringLiteral("ESTENSIONE")] = estensione;
        });
    }
    // The production window an editor's "Produzione" shows, as
    // "launch code|title"; the messages cleared first.
    QString mostrataDa(QPushButton* produzione)
    {
        QString mostrato;
        // The driver has to stand before the click, which does not return until the modal window
        // closes. If another form comes up, the assertion leaves the function and `mostrato` stays
        // empty, so the caller's comparison fails as well.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* p = dynamic_cast<TProduzForm*>(&form);
            ASSERT_NE(p, nullptr) << form.windowTitle().toStdString();
            mostrato = p->CodiceCorrente() + QLatin1Char('|') + p->EditTitolo->text();
            if (alMostrare) alMostrare(*p);
        });
        messaggi.clear();
        produzione->click();
        return mostrato;
    }
    // Runs while the window opened by "Produzione" stands.
    std::function<void(TProduzForm&)> alMostrare;
    // Declared before the window, so it is destroyed after it even when members are released by
    // the destructor.
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TProduzForm> f;
};

TEST_F(Produzione, ANewLaunchNeedsADateAndATitle)
{
    TProduzForm& w = finestra();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Produzione - Utente: mario - Ditta: DITTA"));
    QStringList viste;
    // The four attempts go through the same dialog, which stays open after a refusal. The first
    // two also lack a title yet complain about the date, so the date is checked first; a title of
    // one blank counts as none.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* n = dynamic_cast<TNProduzForm*>(&form);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->EditData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        for (const auto& [data, titolo] : {std::pair{"", ""}, std::pair{"31/02/2024", ""}, std::pair{"03/07/2024", " "},
                                           std::pair{"03/07/2024", "Giro d'estate"}}) {
            n->EditData->setText(QString::fromLatin1(data));
            n->EditTitolo->setText(QString::fromUtf8(titolo));
            n->ButtonOk->click();
        }
    });
    w.NuovoClick();
    // Three messages for four attempts: the last pair is accepted without a word.
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Impostare una data"), QStringLiteral("Impostare una data valida"),
                                             QStringLiteral("Impostare un titolo")}));
    // The date typed as 03/07/2024 is stored as 3 July, day first, and the apostrophe of the title
    // as an acute accent. The new launch is also the current one in the window.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICE || '|' || DATA || '|' || TITOLO FROM STOPRODUZ")),
              QString::fromUtf8("%1|2024-07-03|Giro d´estate").arg(w.CodiceCorrente()));
    EXPECT_EQ(w.EditTitolo->text(), QString::fromUtf8("Giro d´estate"));
}

// A launched launch shows its letter and keeps its date and products.
TEST_F(Produzione, ALaunchedLaunchIsKeptFromEdits)
{
    // STATUS is NULL for the first launch and '1' for the second. Moving between them is enough to
    // switch the letter and the buttons.
    lancio(1, QStringLiteral("aperto"));
    lancio(2, QStringLiteral("lanciato"), {}, "'1'");
    TProduzForm& w = finestra();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 2));
    EXPECT_EQ(w.LabelStato->text(), QStringLiteral("P"));
    for (QPushButton* b : {w.ButtonDettProd, w.ButtonElimina, w.ButtonVerifica}) EXPECT_FALSE(b->isEnabled());
    // The button is switched on by hand and the handler called directly, so the refusal has to
    // come from the handler's own look at the launch and not from a disabled button.
    w.ButtonData->setEnabled(true);
    w.DataClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La data si può modificare solo se non è ancora avvenuto il lancio. "
                                                           "Valutare eventuale annullamento.")});
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 1));
    EXPECT_EQ(w.LabelStato->text(), QString());
    for (QPushButton* b : {w.ButtonDettProd, w.ButtonElimina, w.ButtonVerifica}) EXPECT_TRUE(b->isEnabled());
    // The date of the other one changes; a wrong one is refused first.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* p = dynamic_cast<TProduzDataForm*>(&form);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->EditData->text(), QStringLiteral("01/07/2024"));
        // An empty text, a day that does not exist and a good date are tried in turn in one
        // dialog. The first two leave it open with a message each, and the third closes it.
        for (const char* t : {"", "40/01/2024", "05/08/2024"}) {
            p->EditData->setText(QString::fromLatin1(t));
            p->ButtonOk->click();
        }
    });
    messaggi.clear();
    w.DataClick();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("È necessario indicare la data"), QStringLiteral("Indicare una data valida")}));
    // Joining an empty string turns the date into text, year first, so the result does not depend
    // on how a date field would be formatted.
    EXPECT_EQ(val(QStringLiteral("SELECT DATA || '' FROM STOPRODUZ WHERE CODICE = 1")), QStringLiteral("2024-08-05"));
}

// A read-only profile consults launches and writes nothing: every command
// that writes stays off, whatever the launch and the page.
TEST_F(Produzione, AReadOnlyProfileOnlyConsults)
{
    // The launch is not launched and has a product row. For a writing profile its state would not
    // hold the buttons back, so the profile is what disables them here.
    lancio(1, QStringLiteral("aperto"), {"7"});
    // The user is changed before `finestra()`, which builds the context from `utente`; changed
    // later, the window would keep the rights of the first user.
    utente = inst.addUser(QStringLiteral("lettore"), QString(), 150, QStringLiteral("DITTA"));
    TProduzForm& w = finestra();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 1));
    // The check is made after a change of page as well as of launch, because either could switch
    // buttons on again.
    w.Pagine->setCurrentIndex(1);
    for (QPushButton* b : {w.ButtonData, w.ButtonDettProd, w.ButtonVerifica, w.ButtonAnnProd, w.ButtonAnnProd0, w.ButtonNuovo,
                           w.ButtonElimina, w.ButtonAcqComanda, w.ButtonSincro, w.ButtonCodiceArticolo, w.ButtonQuantita,
                           w.ButtonNuovoProdotto, w.ButtonEliminaProdotto, w.ButtonAzzera, w.ButtonProduzione, w.ButtonLancia,
                           w.ButtonOkLancio})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Searching a launch group writes nothing, so it stays available.
    EXPECT_TRUE(w.ButtonCercaID->isEnabled());
}

// With consumption from the launch's list, a launch whose groups have
// materials keeps its products; an article needs a bill of materials.
TEST_F(Produzione, ProductRowsNeedABillAndNoMaterials)
{
    // Written before the window is built, since the settings are seen through the context made
    // there.
    impostazione(QStringLiteral("AbilitaConsumoMaterieStoProduz"), QStringLiteral("1"));
    lancio(1, QStringLiteral("con materie"), {"7"});
    lancio(2, QStringLiteral("senza"));
    // The material row carries launch group 7, the same value as the IDLANCIOMATER of the product
    // row of launch 1. Launch 2 has no rows at all and so no materials.
    sql(QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEPRODUZ, CODICEMATER) VALUES (1, 7, 1, 'A')"));
    // An article without an extension has its bill under '0'. That is why "P" with an empty
    // extension is accepted further on.
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('P', '0', 1, 'A')"));
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('B', '0', 1, 'A')"));
    TProduzForm& w = finestra();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 1));
    w.DettProdClick();
    EXPECT_EQ(w.Pagine->currentIndex(), 1);
    scelta(QStringLiteral("P"), QString());
    // This answer must stay unused. The empty list of prompts checked below shows that both
    // commands were refused before asking for a quantity.
    testing_support::RisposteInput r({QStringLiteral("2")});
    w.NuovoProdottoClick();
    w.QuantitaClick();
    // One identical message from each of the two commands, adding a product and changing a
    // quantity.
    EXPECT_EQ(messaggi.texts(), QStringList(2, QStringLiteral("Attenzione: la tabella STOPRODUZMATER è valorizzata.\rImpossibile "
                                                              "modificare il dettaglio della produzione")));
    EXPECT_TRUE(r.titoli.isEmpty());

    w.TornaClick();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 2));
    w.DettProdClick();
    messaggi.clear();
    // "P" has a bill for "0": taken without extension; "P" with extension
    // "A" has none for "A".
    r.testi = {QStringLiteral("abc"), QStringLiteral("2,5")};
    // "abc" is refused and the quantity asked again; "2,5", with a decimal comma, is then taken as
    // 2.50. The single message covers the first answer.
    w.NuovoProdottoClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Specificare una quantità valida")});
    scelta(QStringLiteral("P"), QStringLiteral("A"));
    w.NuovoProdottoClick();
    // The messages were not cleared since the refused quantity, so the last one is compared.
    EXPECT_EQ(messaggi.texts().last(), QStringLiteral("Selezionare un'articolo con distinta"));
    // F4 on the product page adds the next row.
    scelta(QStringLiteral("B"), QString());
    r.testi = {QStringLiteral("1")};
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // `sendEvent` delivers the key and handles it before returning, so the new row can be read on
    // the next line.
    QApplication::sendEvent(&w, &f4);
    // "1P-2.50" reads as row 1, article P, "-" for a NULL extension, quantity 2.50. "B" gets row
    // 2, which shows that the refused "P" with extension "A" left neither a row nor a gap in the
    // numbering.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ARTICOLO || COALESCE(ESTENSIONE, '-') || CAST(QUANTITARICHIESTA AS "
                                 "NUMERIC(9,2)), ' ') FROM (SELECT * FROM RSTOPRODUZ WHERE CODICEPRODUZ = 2 ORDER BY NRIGA)")),
              QStringLiteral("1P-2.50 2B-1.00"));
    EXPECT_EQ(r.titoli.first(), QString::fromUtf8("Quantità da produrre|Inserire una quantità"));
    // The current product's descriptions and stock, 400 ms later.
    sql(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE2 = 'Seconda' WHERE CODICE = 'B'"));
    messaggi.clear();
    // Moving to the last row makes "B" current and starts the delayed read. The second description
    // was written before this move, so the read finds it.
    w.QueryProdotti.last();
    // The wait polls the first description and does not sleep for a fixed time; the case goes on
    // as soon as the text is there.
    ASSERT_TRUE(testing_support::AttendiChe([&] { return !w.EditDescrizione1->text().isEmpty(); }));
    EXPECT_EQ(w.EditDescrizione1->text() + QLatin1Char('|') + w.EditDescrizione2->text(), QStringLiteral("Descr B|Seconda"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
}

TEST_F(Produzione, ALaunchGroupIsFoundWhereverTheGridStands)
{
    // Groups 11 and 12 sit on rows 1 and 2 of the first launch, 21 on the second. Finding 12
    // therefore needs both the right launch and the right row, not just the first one.
    lancio(1, QStringLiteral("primo"), {"11", "12"});
    lancio(2, QStringLiteral("secondo"), {"21"});
    TProduzForm& w = finestra();
    // The grid's search keeps only "secondo".
    TZynGrid* g = w.GridLista;
    // The grid searches the column that is current, so the title has to be selected before the
    // search is opened.
    g->SelezionaColonna(g->ColonnaDiCampo(QStringLiteral("TITOLO")));
    {
        // The braces end this driver with the search, so it does not catch dialogs opened later in
        // the case.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* r = static_cast<TRZynGridForm*>(&form);
            r->EditStringa->setFocus();
            r->EditStringa->setText(QStringLiteral("secondo"));
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(r->EditStringa, &invio);
        });
        g->RicercaSuCampoCorrente();
    }
    // Launch 1 is now outside the filtered list. Without this check the search below could succeed
    // without having to lift the filter.
    ASSERT_EQ(w.QueryLista.recordCount(), 1);
    // One call uses up the three answers: a text that is not a number, an empty one and a valid
    // group. The prompt comes back after each refusal, hence three equal titles.
    testing_support::RisposteInput r({QStringLiteral("abc"), QString(), QStringLiteral("12")});
    messaggi.clear();
    w.CercaIDLancioClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Inserire un ID valido"), QStringLiteral("Inserire un ID")}));
    EXPECT_EQ(r.titoli, QStringList(3, QStringLiteral("Cerca ID Lancio|Inserire un ID:")));
    EXPECT_EQ(w.CodiceCorrente(), QStringLiteral("1"));
    // Two launches are in the list again, so the grid's filter was lifted to reach the one that
    // holds the group.
    EXPECT_EQ(w.QueryLista.recordCount(), 2);
    // The detail stands on row 2, where group 12 is, and not on the first row of the launch.
    EXPECT_EQ(w.QueryDettaglio.fieldByName(QStringLiteral("NRIGA")).asString(), QStringLiteral("2"));

    r.testi = {QStringLiteral("999")};
    messaggi.clear();
    w.CercaIDLancioClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("ID Lancio 999 non trovato")});
}

// "Acq. Comanda": the series' type decides; the request names the series.
TEST_F(Produzione, ADocumentIsAcquiredFromTheChosenSeries)
{
    lineeFatture();
    // A series whose type is none of those the window knows, to reach the message that names both
    // the series and its type.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO) VALUES ('STRANA', 'XYZ')"));
    const qint64 n = nota(false, QStringLiteral("5"));
    riga(false, n, 1, QStringLiteral("P"), QStringLiteral("Uno"), 2, 1);
    TProduzForm& w = finestra();
    QStringList richieste;
    QString risposta;
    // Stands in for the external search: it records the request and hands back `risposta`.
    // Returning true with an empty text is how a user who chose nothing looks to the window.
    w.Ricerca = [&](const QString& richiesta, int, QString& r) {
        richieste << richiesta;
        r = risposta;
        return true;
    };
    // Clears the messages, selects the series by its name and returns what the command said, so an
    // empty list means that it went through without a message.
    const auto acquisisci = [&](const char* linea) {
        messaggi.clear();
        w.ComboLinea->setCurrentIndex(w.ComboLinea->findText(QString::fromLatin1(linea)));
        w.AcqComandaClick();
        return messaggi.texts();
    };
    EXPECT_EQ(acquisisci("FT1"), QStringList{QStringLiteral("Documenti fatture attualmente non gestiti")});
    EXPECT_EQ(acquisisci("STRANA"),
              QStringList{QStringLiteral("La linea \"STRANA\" è di tipo \"XYZ\" che non è tra quelli riconosciuti")});
    // Both refusals come from the type of the series, before a search is opened.
    EXPECT_TRUE(richieste.isEmpty());

    // Nothing chosen: nothing made.
    EXPECT_TRUE(acquisisci("DDT1").isEmpty());
    // An ASSERT, because the next check reads the first element of the list.
    ASSERT_EQ(richieste.size(), 1);
    // The request filters on LINEA with the name of the chosen series, written between acute
    // accents and not apostrophes. ID is the one field asked back, and the answer given below is
    // such an ID.
    EXPECT_EQ(richieste[0],
              QString::fromUtf8("<ZynForm><CodiceProgettoForm>202</CodiceProgettoForm><SituazioneForm>202</SituazioneForm>"
                                "<CodiceProgetto>202</CodiceProgetto><NomeTabella>DDT</NomeTabella>"
                                "<SituazioneZynGrid>204</SituazioneZynGrid><CampiRic>"
                                "<CampoRic><Nome>DATADOCUMENTO</Nome><Etichetta>Data doc.</Etichetta></CampoRic>"
                                "<CampoRic><Nome>NDOCUMENTO</Nome><Etichetta>N° Doc.</Etichetta></CampoRic>"
                                "<CampoRic><Nome>ID</Nome><Etichetta>ID</Etichetta></CampoRic></CampiRic>"
                                "<FocusIniziale>DATADOCUMENTO</FocusIniziale><CampiRitorno><CampoRitorno>ID</CampoRitorno>"
                                "</CampiRitorno><Filtro><Query>´DDT1´</Query><CampoFiltro>LINEA</CampoFiltro></Filtro></ZynForm>"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZ")), QStringLiteral("0"));

    // From here the search answers with the note's ID, and the same command makes the launch.
    risposta = QString::number(n);
    EXPECT_TRUE(acquisisci("DDT1").isEmpty()) << messaggi.texts().join('|').toStdString();
    // The launch keeps both the ID and the number of the note it came from, here 5, and becomes
    // the current one.
    EXPECT_EQ(val(QStringLiteral("SELECT IDDOC || '|' || NUMERODOC FROM STOPRODUZ")), QStringLiteral("%1|5").arg(n));
    EXPECT_EQ(w.CodiceCorrente(), val(QStringLiteral("SELECT CODICE FROM STOPRODUZ")));

    // Without the library: its warning.
    w.Ricerca = [](const QString& richiesta, int utente, QString& r) { return ApriRicercaAzinel(richiesta, utente, r); };
    EXPECT_EQ(acquisisci("DCAR1"), QStringList{QStringLiteral("Attenzione: file \"Azinel.dll\" mancante")});
}

// The note editor's production command: the real window, on the launch the
// conversion made; a second command is refused.
TEST_F(Produzione, TheNoteEditorOpensTheWindowOnTheNewLaunch)
{
    // Connects the editors' command to the real production window. The fixture takes the
    // registration away at the end.
    RegistraAperturaProduzione();
    // Production is switched on for the series, and this is done before the editor opens.
    sql(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'DDT1'"));
    const qint64 n = nota(false);
    riga(false, n, 1, QStringLiteral("P"), QStringLiteral("Uno"), 2, 1);
    // The tag in the row's note feeds two results checked below: the serial AAAAA1 without its
    // final digit gives the title "AAAAA", and the 4 after the semicolon becomes the unit value
    // 4.00.
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = '<ART:A><SER:AAAAA1;4>' WHERE CODICEDOCUMENTO = %1").arg(n));
    TDDTForm& e = su(n);
    const QString mostrato = mostrataDa(e.FrameDDTEdit1_1->ButtonProduzione);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    // Looked up by the note's ID, so the window is compared with the launch that this note
    // produced.
    const QString codice = val(QStringLiteral("SELECT CODICE FROM STOPRODUZ WHERE IDDOC = %1").arg(n));
    ASSERT_FALSE(codice.isEmpty());
    // No issuer on the note: the title is the serial prefix alone.
    EXPECT_EQ(mostrato, codice + QStringLiteral("|AAAAA"));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(VALORE_UNITARIO_DA_COMANDA AS NUMERIC(9,2)) || '' FROM RSTOPRODUZ WHERE "
                                 "CODICEPRODUZ = %1")
                      .arg(codice)),
              QStringLiteral("4.00"));
    // No driver stands for this click: the refusal is a message, and the window must not open a
    // second time.
    e.FrameDDTEdit1_1->ButtonProduzione->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Produzione già effettuata")});
}

// The customer order's production command opens the same window.
TEST_F(Produzione, TheOrderEditorOpensTheWindowOnTheNewLaunch)
{
    RegistraAperturaProduzione();
    sql(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'ORD2'"));
    // The same path as for the note, starting from an order: series ORD2, one product row and a
    // serial tag in its note.
    const qint64 id = ordine(QStringLiteral("ORD2"), QStringLiteral("0003"));
    rigaOrdine(id, 1, QStringLiteral("P"), QStringLiteral("Uno"), 2, 1);
    sql(QStringLiteral("UPDATE RIGHEORDC SET NOTE = '<ART:A><SER:BBBBB1;3>' WHERE CODICEDOCUMENTO = %1").arg(id));
    TOrdCForm o(nullptr, contesto(utente));
    ASSERT_TRUE(o.Posiziona(id));
    // The launch's rows show their headings whole.
    QStringList tagliate;
    // Collects the visible headings that are wider than their column. It must run while the window
    // stands, since the grid is gone once the command returns.
    alMostrare = [&](TProduzForm& p) {
        // The rows follow the current launch a moment later.
        ASSERT_TRUE(testing_support::AttendiChe([&] { return p.GridDettaglio->model()->columnCount() > 0; }));
        // The width is measured in the header's own font, which may differ from that of the cells.
        const QFontMetrics fm(p.GridDettaglio->horizontalHeader()->font());
        QAbstractItemModel* m = p.GridDettaglio->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!p.GridDettaglio->isColumnHidden(c) &&
                p.GridDettaglio->columnWidth(c) < fm.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()))
                tagliate << m->headerData(c, Qt::Horizontal).toString();
    };
    const QString mostrato = mostrataDa(o.FrameOrdCEdit1_1->ButtonProduzione);
    // The function refers to `tagliate`, a local of this case, so it is dropped once the window
    // has closed.
    alMostrare = nullptr;
    // Compared as joined text, so that a failure prints the headings that were cut.
    EXPECT_EQ(tagliate.join(' '), QString());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    // The series is part of the condition as well as the ID, so the launch found is tied to this
    // order's series.
    const QString codice = val(QStringLiteral("SELECT CODICE FROM STOPRODUZ WHERE IDDOC = %1 AND LINEADOC = 'ORD2'").arg(id));
    ASSERT_FALSE(codice.isEmpty());
    // Here the launch code alone is compared; the title is left to the note's case.
    EXPECT_EQ(mostrato.section(QLatin1Char('|'), 0, 0), codice);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RSTOPRODUZ WHERE CODICEPRODUZ = %1").arg(codice)), QStringLiteral("1"));
    o.FrameOrdCEdit1_1->ButtonProduzione->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Produzione già effettuata")});
}

} // namespace

namespace {

// "Ann. Prod." goes backwards through the launched launches: 12, then 10,
// never 11 that is not launched; "Ann. Prod.0" refuses a launched one.
TEST_F(Produzione, CancelGoesBackFromTheLatestLaunched)
{
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('CPR', 1)"));
    // The starting stock is 2 although three loads of 1 follow. The difference matters to the
    // quantity checked after the cancellations.
    sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'P', 2)"));
    // Launches 10 and 12 are launched and 11 has status '0'. Each has one load movement tied to it
    // by INFO1, "RIFL" followed by the launch code.
    for (int c : {10, 11, 12}) {
        lancio(c, QStringLiteral("L%1").arg(c), {"NULL"}, c == 11 ? "'0'" : "'1'");
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, INFO1) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CPR', '2024-07-01', 'P', 1, 'RIFL%1')")
                .arg(c));
    }
    TProduzForm& w = finestra();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 10));
    w.AnnProd0Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Questa operazione è valida solo per lanci con status 0")});
    messaggi.clear();
    // The answer is No. The window has already moved to launch 12, the one it proposes to cancel,
    // but the three movements are still there.
    messaggi.answer(plat::mrNo);
    w.AnnProdClick();
    EXPECT_EQ(w.CodiceCorrente(), QStringLiteral("12"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "3");
    // After 12 the next candidate is 10, because 11 does not have the launched status. Each round
    // asks, cancels and leaves the cancelled launch current with status 0.
    for (const char* atteso : {"12", "10"}) {
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        w.AnnProdClick();
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Annullare l'ultimo lancio di produzione effettuato?"),
                                                 QStringLiteral("Annullamento effettuato")}));
        EXPECT_EQ(w.CodiceCorrente(), QString::fromLatin1(atteso));
        EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = %1").arg(QString::fromLatin1(atteso))), "0");
    }
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(INFO1) FROM MOVMAG")), "RIFL11");
    // The result is 1, the quantity of the single movement left. Taking the two cancelled loads
    // away from the starting 2 would give 0, so the check tells the two ways of counting apart.
    EXPECT_EQ(val(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = 'P'")), "1");
    messaggi.clear();
    w.AnnProdClick();
    // A single message: with no launched launch left the command stops before asking for
    // confirmation.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun lancio di produzione effettuato")});
    // The launch left half-done by a failed launch is cleaned.
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 11));
    messaggi.clear();
    // Launch 11 has status 0 and still owns a movement, the case this command accepts; afterwards
    // no movement is left.
    messaggi.answer(plat::mrYes);
    w.AnnProd0Click();
    EXPECT_EQ(messaggi.texts().last(), QStringLiteral("Annullamento effettuato"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
}

} // namespace

namespace {

// "Verifica", "Produzione", "Lancia" and "Ok": a short component keeps the
// product back until the negative box is ticked, then the launch moves it.
TEST_F(Produzione, AVerifiedLaunchGoesIntoStockThroughThePreview)
{
    causaliProduzione();
    // Component "A" starts with 10 in stock and "B" with nothing, which makes "B" the one that
    // falls short.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA) VALUES "
                       "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CPR', '2024-06-01', 'A', 10)"));
    // One "P" takes 2 of "A" and 0.5 of "B". For the 3 requested below that is 6 and 1.5.
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                       "VALUES ('P', '0', 1, 'A', 2)"));
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                       "VALUES ('P', '0', 2, 'B', 0.5)"));
    lancio(1, QStringLiteral("giro"), {"NULL"});
    lancio(2, QStringLiteral("altro"), {"NULL"});
    sql(QStringLiteral("UPDATE STOPRODUZ SET MAGAZZINO = 1, STATUS = '0'"));
    sql(QStringLiteral("UPDATE RSTOPRODUZ SET QUANTITARICHIESTA = 3, VALORE_UNITARIO_DA_COMANDA = 4"));
    TProduzForm& w = finestra();
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 1));
    // Goes from the list to the table of components and on to the table of products. It is run
    // twice, before and after the negative box is ticked, and must show the same need both times:
    // 3 × 0.5 = 1.5 of "B" with 0 present.
    const auto verifica = [&] {
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        w.VerificaClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Eseguire la verifica di producibilità?")});
        EXPECT_EQ(w.Pagine->currentIndex(), 2);
        // The row count is asserted first, since `item` gives a null pointer for a cell that does
        // not exist.
        ASSERT_EQ(w.GridArticoli->rowCount(), 2);
        EXPECT_EQ(QStringList({w.GridArticoli->item(1, 0)->text(), w.GridArticoli->item(1, 3)->text(),
                               w.GridArticoli->item(1, 4)->text()})
                      .join('|'),
                  QStringLiteral("B|1,5|0"));
        w.ProduzioneClick();
        EXPECT_EQ(w.Pagine->currentIndex(), 3);
    };
    verifica();
    // "A" is covered, 6 out of 10, but one short component is enough to hold the product back.
    EXPECT_EQ(w.GridProduz->item(0, 5)->text(), QStringLiteral("Non pronto"));
    messaggi.clear();
    w.LanciaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Non è possibile lanciare la produzione")});
    // The missing component is listed under the five headings, one cell each.
    ASSERT_EQ(w.GridMancanti->columnCount(), 5);
    EXPECT_EQ(w.GridMancanti->horizontalHeaderItem(4)->text(), QStringLiteral("Q. presente"));
    EXPECT_EQ(w.GridMancanti->item(0, 0)->text() + '|' + w.GridMancanti->item(0, 4)->text(), QStringLiteral("B|0"));
    EXPECT_EQ(w.GridDaElim->columnCount(), 3);
    // The box ticked after the products were judged: "Lancia" says to verify again.
    w.CheckNegativo->click();
    messaggi.clear();
    w.ButtonLancia->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("ripetere la verifica"))) << messaggi.texts()[0].toStdString();
    EXPECT_EQ(w.Pagine->currentIndex(), 3);
    // A new verification judges the products with the box ticked, and the same shortage no longer
    // stops them.
    verifica();
    EXPECT_EQ(w.GridProduz->item(0, 5)->text(), QStringLiteral("Pronto"));
    // Another launch made current: its "Lancia" refuses the tables of launch 1.
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 2));
    messaggi.clear();
    w.LanciaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Eseguire prima la verifica di producibilità")});
    ASSERT_TRUE(w.QueryLista.locate(QStringLiteral("CODICE"), 1));
    // Back on launch 1 the verified tables are accepted as they stand, without a third
    // verification.
    w.LanciaClick();
    EXPECT_EQ(w.Pagine->currentIndex(), 4);
    EXPECT_EQ(w.GridAnteprima->rowCount(), 2);
    messaggi.clear();
    w.OkLancioClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Produzione effettuata")});
    EXPECT_EQ(w.Pagine->currentIndex(), 0);
    EXPECT_EQ(w.CodiceCorrente(), QStringLiteral("1"));
    // The launched launch's letter is the red "P", not the verification's green.
    EXPECT_EQ(w.LabelStato->text() + w.LabelStato->styleSheet(), QStringLiteral("Pcolor: red"));
    // Read in the order of the IDs: 3 × 2 = 6 of "A" and 3 × 0.5 = 1.5 of "B" go out first, then
    // the 3 "P" come in. "B" is moved although it had no stock, as the box allows.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || ' ' || CAST(QUANTITA AS NUMERIC(9,2)), ' | ') FROM "
                                 "(SELECT * FROM MOVMAG WHERE INFO1 = 'RIFL1' ORDER BY ID)")),
              QStringLiteral("A 6.00 | B 1.50 | P 3.00"));
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 1")), "1");
    // The tables went with the launch: "Lancia" again has nothing to run on.
    messaggi.clear();
    w.LanciaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Eseguire prima la verifica di producibilità")});
}

// "Ok" while another user's closing holds the warehouse: the closing's text,
// nothing moved, and the launch goes through once verified again after it.
TEST_F(Produzione, ALaunchMeetingAClosingIsRefusedWithItsText)
{
    causaliProduzione();
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                       "VALUES ('P', '0', 1, 'A', 2)"));
    lancio(1, QStringLiteral("giro"), {"NULL"});
    sql(QStringLiteral("UPDATE STOPRODUZ SET MAGAZZINO = 1, STATUS = '0'"));
    TProduzForm& w = finestra();
    // No stock of "A" is loaded in this case, so without the box the product would stop at "Non
    // pronto" and never reach the preview.
    w.CheckNegativo->setChecked(true);
    // Walks from the verification to the final "Ok" and leaves just the messages of that last
    // step. The assertion inside ends this function alone, not the whole case.
    const auto lancia = [&] {
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        w.VerificaClick();
        w.ProduzioneClick();
        w.LanciaClick();
        ASSERT_EQ(w.Pagine->currentIndex(), 4);
        messaggi.clear();
        w.OkLancioClick();
    };
    // The closing needs a connection of its own to the same archive, so that it meets the window's
    // launch as another user's work would.
    plat::Database altro;
    altro.databaseName = inst.companyArchive();
    altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    altro.connect();
    {
        // The hold on warehouse 1 lasts as long as this object, to the end of the block, so the
        // refused launch and its checks stay inside the braces.
        TPresaChiusura chiusura(altro, 1);
        lancia();
        EXPECT_EQ(messaggi.texts(), QStringList{TestoChiusuraInCorso()});
        EXPECT_EQ(w.Pagine->currentIndex(), 0);
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
        EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 1")), "0");
    }
    // The whole walk is repeated and not just the last "Ok": the refusal sent the window back to
    // the first page. This time two movements result, "A" out and "P" in.
    lancia();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Produzione effettuata")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE INFO1 = 'RIFL1'")), "2");
}

TEST_F(Produzione, ARefusedMaterialCheckLeavesNoVerificationToLaunch)
{
    // Serial mode with materials from the list: a hand-made launch has no
    // material rows to take its lot from.
    impostazione(QStringLiteral("AbilitaConsumoMaterieStoProduz"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("2"));
    impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
    impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
    lancio(1, QStringLiteral("giro"), {"NULL"});
    TProduzForm& w = finestra();
    // Yes is for the question that opens the verification, so the refusal is the second message.
    // `value(1)` gives an empty string if it never came, and the check fails without an
    // out-of-range access.
    messaggi.answer(plat::mrYes);
    w.VerificaClick();
    EXPECT_EQ(messaggi.texts().value(1),
              QStringLiteral("Attenzione: la produzione della riga 1 non presenta dati in STOPRODUZMATER (lotto richiesto)"));
    EXPECT_EQ(w.Pagine->currentIndex(), 0);
    // The refused check leaves the component table empty, and the launch command then finds no
    // verification to work on.
    EXPECT_EQ(w.GridArticoli->rowCount(), 0);
    messaggi.clear();
    w.LanciaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Eseguire prima la verifica di producibilità")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZMATER")), "0");
}

TEST_F(Produzione, AdvancedCancelNeedsSerialModeMaterialsFromTheListAndTheRight)
{
    lancio(10, QStringLiteral("giro"), {"NULL"}, "'0'");
    // Each step removes one obstacle and keeps the earlier ones removed, so each message shows
    // which check comes next: serial mode, materials from the list, the user's right and last the
    // launch's own status. The first step changes nothing.
    const std::vector<std::pair<std::function<void()>, QString>> passi = {
        {[] {}, QStringLiteral("Non è abilita la gestione seriali per stock omogenei")},
        {[&] { impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("2")); },
         QStringLiteral("Non è abilito il consumo materie da storico")},
        {[&] { impostazione(QStringLiteral("AbilitaConsumoMaterieStoProduz"), QStringLiteral("1")); },
         QStringLiteral("Utente non abilitato ad Annulla Avanzato")},
        {[&] { impostazione(QStringLiteral("AbilitaEliminaAvanzato"), QStringLiteral("1"), utente); },
         QStringLiteral("La produzione selezionata non è stata lanciata")},
    };
    for (const auto& [imposta, atteso] : passi) {
        imposta();
        // A new window for each step, because the setting just written is seen through a new
        // context.
        TProduzForm& w = finestra();
        messaggi.clear();
        w.AnnullaAvanzatoClick();
        EXPECT_EQ(messaggi.texts(), QStringList{atteso});
    }
}

} // namespace
