// The code dialogs of a new article: their proposals as tables of cases,
// and the dialogs on a real archive, offscreen, with their refusals, the
// linked classification lists and the new-article dialog that opens them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include "articles/codes/DialoghiCodice.h"
#include "articles/codes/ProposteCodice.h"
#include "articles/insert/DialoghiInserimento.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Takes the second description before the first, because the composition of an article joins the
// second ones; there the first stays null.
TVoceClassificazione voce(const QString& descrizione, const QString& d2, const QString& d1 = QString())
{
    TVoceClassificazione v;
    v.Descrizione = descrizione;
    v.Descrizione1 = d1;
    v.Descrizione2 = d2;
    return v;
}

// Members are built in the order declared and destroyed in reverse, so the temporary state folder
// is in place before the archive is made and outlives it. msg collects the messages that a test
// then compares.
struct Archivio {
    Archivio() : a(true) { plat::setLibraryFormats(); }
    TDataModuleWarf* dm()
    {
        // The module is opened on the first call and its slot kept for later ones, so a test can
        // write parameters and rows through a before the module exists.
        if (!slot) slot = a.modulo();
        return a.dm(slot);
    }
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

// Lets a debounce timer fire.
void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

} // namespace

// ---------------------------------------------------------------- proposals

TEST(ProposteCodice, CompositionFromPrefixCustomerClassificationsAndId)
{
    // Each case starts from fresh parameters, so imposta has to switch on whatever the case needs.
    // The last one sets nothing and checks the defaults.
    struct Caso {
        const char* nome;
        std::function<void(TParametriCompCodice&)> imposta;
        QString cliente, id;
        const char* codice;
        const char* descrizione;
    };
    // With the default widths the code is P, then 042 from the end of CL0042, then ABC and X1,
    // then 734 filled with zeros to five places: P042ABCX100734. AbilitaClass counts from 0 like
    // scelte; position 0 is switched on but has no choice, and adds nothing.
    auto esempio = [](TParametriCompCodice& p) {
        p.Prefisso = "P";
        p.AbilitaPrefisso = p.AbilitaCodCli = p.AbilitaID = true;
        p.AbilitaClass = {true, true, true, false, false, false, false};
    };
    const std::vector<Caso> casi = {
        {"the example", esempio, "CL0042", "734", "P042ABCX100734", "Giacca lana"},
        {"short customer enters whole", esempio, "42", "734", "P42ABCX100734", "Giacca lana"},
        {"n = 0 adds nothing", [&](TParametriCompCodice& p) { esempio(p); p.NCarCli = 0; }, "CL0042", "734", "PABCX100734",
         "Giacca lana"},
        {"ID longer than w enters whole", [&](TParametriCompCodice& p) { esempio(p); p.NCarID = 2; }, "CL0042", "734",
         "P042ABCX1734", "Giacca lana"},
        {"empty ID gives w zeros", esempio, "CL0042", "", "P042ABCX100000", "Giacca lana"},
        {"a chosen list that is disabled is skipped",
         [&](TParametriCompCodice& p) { esempio(p); p.AbilitaClass[2] = false; }, "CL0042", "7", "P042ABC00007", "Giacca"},
        {"all switches off", [](TParametriCompCodice&) {}, "CL0042", "734", "", ""},
    };
    TScelteClassificazioni scelte;
    scelte[1] = voce("ABC", "Giacca");
    scelte[2] = voce("X1", "lana");
    for (const Caso& c : casi) {
        TParametriCompCodice p;
        c.imposta(p);
        const TPropostaCodice r = PropostaCompCodice(p, c.cliente, scelte, c.id);
        EXPECT_EQ(r.Codice, c.codice) << c.nome;
        EXPECT_EQ(r.Descrizione, c.descrizione) << c.nome;
    }
    // Text that is no number, an empty text and 256 give back the fallback passed as second
    // argument. Zero is a real value and must not be taken for a missing one.
    EXPECT_EQ(NumeroParametroComposizione("abc", 3), 3);
    EXPECT_EQ(NumeroParametroComposizione("", 5), 5);
    EXPECT_EQ(NumeroParametroComposizione("256", 5), 5);
    EXPECT_EQ(NumeroParametroComposizione("0", 5), 0);
}

TEST(ProposteCodice, ServiceAssemblyAndCarton)
{
    // Five places of three characters. MAN fits, 7 becomes 007, the empty third place gives 000,
    // ABCD is cut to ABC and X becomes 00X. The descriptions are joined with a blank, and the
    // empty one of the second place leaves no double blank.
    std::array<std::optional<TVoceClassificazione>, 5> ser;
    ser[0] = voce("M", "MAN", "Manodopera");
    ser[1] = voce("S", "7", "");
    ser[3] = voce("A", "ABCD", "ore");
    ser[4] = voce("X", "X", "notte");
    const TPropostaCodice s = PropostaCompCodiceSer(ser);
    EXPECT_EQ(s.Codice, "MAN007000ABC00X");
    EXPECT_EQ(s.Descrizione, "Manodopera ore notte");
    EXPECT_EQ(PropostaCompCodiceSer({}).Codice, "000000000000000");
    // 49 letters, then " ore" and " notte", make 59 characters, which are cut to 50.
    ser[0]->Descrizione1 = QString(49, 'd');
    EXPECT_EQ(PropostaCompCodiceSer(ser).Descrizione.size(), 50);

    const TPropostaCodice a = PropostaAssemblaCod("TELAIO01", "Telaio alluminio", "RUOTA26", "Ruota 26 pollici");
    EXPECT_EQ(a.Codice, "TELAIO01_RUOTA26");
    EXPECT_EQ(a.Descrizione, "Telaio alluminio_Ruota 26 pollici");
    // The code would be 20 + 1 + 20 characters and is cut to 30, which leaves nine of the second
    // code. The description, 30 + 1 + 30, is cut to 50.
    const TPropostaCodice lungo = PropostaAssemblaCod(QString(20, 'A'), QString(30, 'a'), QString(20, 'B'), QString(30, 'b'));
    EXPECT_EQ(lungo.Codice, QString(20, 'A') + "_" + QString(9, 'B'));
    EXPECT_EQ(lungo.Descrizione.size(), 50);

    // A code that is too long gives no value and fills avviso instead: 15 letters and C12345 make
    // 21 characters, one over the limit. value_or gives a dash, so that a missing code cannot pass
    // for an empty one.
    QString avviso;
    EXPECT_EQ(CodiceCartone("GIACCA01", "C12", avviso).value_or("-"), "GIACCA01C12");
    EXPECT_FALSE(CodiceCartone(QString(15, 'G'), "C12345", avviso));
    EXPECT_EQ(avviso, "La concatenazione di Articolo + Tipo cartone produce \"" + QString(15, 'G') +
                          "C12345\" che super i 20 car. consentiti");
}

// ---------------------------------------------------------------- the dialogs

TEST(CompCodice, AllSwitchesOffRefusesTheEmptyCodeAndAnExistingCodeOfAnotherExtension)
{
    Archivio x;
    TCompCodiceForm f(nullptr, x.dm());
    // The dialog is not shown in this test, so isVisible would be false whatever the switches say.
    // isVisibleTo asks whether the widget would show together with its form.
    EXPECT_FALSE(f.Liste->lista(1).Combo->isVisibleTo(&f));
    EXPECT_FALSE(f.EditCliente->isVisibleTo(&f));
    f.ButtonComponiCodice->click();
    EXPECT_EQ(f.EditCodice->text(), "");
    f.ButtonOk->click();
    f.EditCodice->setText("MAGLIA");   // exists with extensions S and M only
    f.ButtonOk->click();
    // The check goes by the code alone: MAGLIA has no row without an extension, yet it is refused.
    EXPECT_NE(f.modalResult(), plat::mrOk);
    f.EditCodice->setText("MAGLIA2");
    f.ButtonOk->click();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(x.msg.texts(), QStringList({"Specificare un codice", "Attenzione: l'articolo specificato è già esistente"}));
}

TEST(CompCodice, ChildChoiceLocksItsParentAndAParentChoiceRefillsTheChild)
{
    Archivio x;
    // Two lists are switched on and list 1 is linked to list 2. CODICECOLLEGAMENTO in the second
    // table holds the CODICE of the parent row, so SCARPA belongs to UOMO and BORSA to DONNA.
    for (const char* k : {"CompCodAbilitaClass1", "CompCodAbilitaClass2", "CollegaClass1"}) x.a.tabx(k, "1");
    x.a.tabx("Classificazione1", "Genere");
    x.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'UOMO', 'Uomo', 'Da uomo')");
    x.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DONNA', 'Donna')");
    x.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE2, CODICECOLLEGAMENTO) VALUES (1, 'SCARPA', 'scarpa', '1')");
    x.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, CODICECOLLEGAMENTO) VALUES (2, 'BORSA', '2')");
    TCompCodiceForm f(nullptr, x.dm());
    auto& genitore = f.Liste->lista(1);
    auto& figlio = f.Liste->lista(2);
    EXPECT_EQ(genitore.Bottone->text(), "Genere");
    EXPECT_EQ(genitore.Combo->count(), 3);   // empty entry, DONNA, UOMO
    EXPECT_EQ(figlio.Combo->count(), 0);     // linked: empty until the parent is chosen
    // Entry 2 is UOMO. The test moves the combo and then reports the choice through Selezione,
    // which refills the child with the empty entry and the one row linked to UOMO.
    genitore.Combo->setCurrentIndex(2);
    f.Liste->Selezione(1);
    ASSERT_EQ(figlio.Combo->count(), 2);
    EXPECT_EQ(figlio.Combo->itemText(1), "SCARPA     - ");
    figlio.Combo->setCurrentIndex(1);
    f.Liste->Selezione(2);
    EXPECT_FALSE(genitore.Combo->isEnabled());
    EXPECT_FALSE(genitore.Bottone->isEnabled());
    f.ButtonComponiCodice->click();
    EXPECT_EQ(f.EditCodice->text(), "UOMOSCARPA");
    // A proposal longer than the 20 characters the user can type stays whole.
    f.Parametri.AbilitaID = true;
    f.IDNuovoArticolo = "123";
    // The ten characters of UOMOSCARPA and the ID filled to twelve places make 22. The backspace
    // further down must then leave 21, not cut the text to 20.
    f.Parametri.NCarID = 12;
    f.ButtonComponiCodice->click();
    EXPECT_EQ(f.EditCodice->text(), "UOMOSCARPA000000000123");
    f.EditCodice->end(false);
    f.EditCodice->backspace();
    EXPECT_EQ(f.EditCodice->text(), "UOMOSCARPA00000000012");
    f.EditCodice->clear();
    for (int i = 0; i < 25; ++i) {
        // The keys go to the field as events, as when a user types, and the last five of the 25
        // are refused. Inside the loop x is the key event and hides the archive.
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        QApplication::sendEvent(f.EditCodice, &x);
    }
    EXPECT_EQ(f.EditCodice->text(), QString(20, 'X'));
    f.Parametri.AbilitaID = false;
    EXPECT_EQ(f.EditDescrizione->text(), "Da uomo scarpa");
    figlio.Combo->setCurrentIndex(0);
    f.Liste->Selezione(2);
    EXPECT_TRUE(genitore.Combo->isEnabled());
    genitore.Combo->setCurrentIndex(1);   // DONNA: the child loses its choice
    f.Liste->Selezione(1);
    EXPECT_EQ(figlio.Combo->currentIndex(), 0);
    EXPECT_EQ(figlio.Combo->itemText(1), "BORSA      - ");
    EXPECT_EQ(f.Classificazione(2), "");
    EXPECT_EQ(f.Classificazione(1), "DONNA");
}

TEST(AssemblaCod, CodesTypedAndProposedAtOnceAreLookedUpFirst)
{
    Archivio x;
    x.a.aggiungiArticolo("TELAIO01", "", "C", "Telaio alluminio");
    x.a.aggiungiArticolo("RUOTA26", "X", "C", "Ruota 26 pollici");
    TAssemblaCodForm f(nullptr, x.dm());
    f.ButtonProponi->click();
    f.EditCodice1->setText("TELAIO01");
    f.EditCodice2->setText("RUOTA");
    f.ButtonProponi->click();
    f.EditCodice2->setText("RUOTA26");
    // The running timer shows that the delayed lookup of RUOTA26 is still to come. The press must
    // look the code up itself, or it would work with the result for RUOTA. The article is stored
    // with extension X, so the lookup does not need an empty one.
    EXPECT_TRUE(f.TimerCodice2.isActive());
    f.ButtonProponi->click();   // within 400 ms
    EXPECT_EQ(f.EditCodice->text(), "TELAIO01_RUOTA26");
    EXPECT_EQ(f.EditDescrizione->text(), "Telaio alluminio_Ruota 26 pollici");
    EXPECT_EQ(x.msg.texts(), QStringList({"È necessario impostare i 2 codici", "Il codice 2 inserito non è presente in anagrafica"}));
    f.EditCodice->clear();
    f.ButtonOk->click();
    EXPECT_TRUE(x.msg.contains("È necessario indicare il codice"));
    EXPECT_NE(f.modalResult(), plat::mrOk);
}

TEST(InsCodCart, ProposalRefusesAnUnknownTypeAndATooLongCodeThenProposesExtensionA)
{
    Archivio x;
    x.a.tabx("PrecodiceObbligatorio", "1");
    x.a.exec("INSERT INTO TIPICARTONI (CODICE, BARCODE, TAGLIAOPERATIVA) VALUES (1, 'C12', 'M')");
    x.a.exec("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (2, 'C12345')");
    x.a.aggiungiArticolo("GIACCA01", "S", "C", "Giacca lana");
    x.a.aggiungiArticolo("GIACCALUNGA0001", "", "C", "Giacca lunga");
    TInsCodCartForm f(nullptr, x.dm());
    EXPECT_EQ(f.windowTitle().left(39), "Inserimento articolo cartone  - Utente:");
    // Each pair fails at a later check: no article, no type, unknown article, unknown type, and
    // last a code of 15 + 6 = 21 characters. The messages are compared as one list, so their order
    // counts.
    for (auto [art, tipo] : {std::pair{"", "C12"}, {"GIACCA01", ""}, {"GIACCA99", "C12"}, {"GIACCA01", "Z9"},
                             {"GIACCALUNGA0001", "C12345"}}) {
        f.EditArticolo->setText(art);
        f.EditTipoCartone->setText(tipo);
        f.ButtonComponi->click();
    }
    EXPECT_EQ(f.EditCodice->text(), "");
    EXPECT_EQ(x.msg.texts(), QStringList({"Articolo non trovato", "Tipo cartone non trovato",
                                          "Articolo \"GIACCA99\" non trovato in anagrafica",
                                          "Tipo cartone \"Z9\" non codificato",
                                          "La concatenazione di Articolo + Tipo cartone produce \"GIACCALUNGA0001C12345\" "
                                          "che super i 20 car. consentiti"}));
    f.EditArticolo->setText("GIACCA01");   // exists only with an extension
    f.EditTipoCartone->setText("C12");
    f.ButtonComponi->click();
    EXPECT_EQ(f.GetCodice() + "|" + f.GetEstensione() + "|" + f.GetDescrizione(), "GIACCA01C12|A|Giacca lana");

    f.EditEstensione->clear();
    QString avviso;
    {
        // ButtonOk opens the notice as a modal dialog and the click returns once that is closed.
        // The driver therefore has to exist before the click, and the text is copied while the
        // notice is still there.
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* s = dynamic_cast<TSegnalazSirelo2Form*>(&w)) avviso = s->LabelAvviso->text();
            w.close();
        });
        f.ButtonOk->click();
    }
    EXPECT_EQ(avviso, "Impossibile procedere, è obbligatorio inserire una estensione codice");
    EXPECT_NE(f.modalResult(), plat::mrOk);
}

TEST(InsCod, EachCodeDialogFillsTheNewArticleAndClosesIt)
{
    Archivio x;
    x.a.tabx("AbilitaSemilavorati", "1");
    x.a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'MAN', 'Manodopera', 'MAN')");
    x.a.exec("INSERT INTO CLASSIFICAZIONE10 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'ORE', 'ore', 'ABCD')");
    TInsCodForm d(nullptr, x.dm());
    d.Cliente = "C1";
    d.SettaTipoArticolo(2);
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            // A failed ASSERT leaves this lambda and not the test, so it stands before the first
            // use of s. Lists 7 and 10 are the first and fourth of the five service places, which
            // gives MAN, two groups of zeros, ABC and zeros again.
            auto* s = dynamic_cast<TCompCodiceSerForm*>(&w);
            ASSERT_TRUE(s);
            s->Liste->lista(7).Combo->setCurrentIndex(1);
            s->Liste->lista(10).Combo->setCurrentIndex(1);
            s->ButtonComponiCodice->click();
            s->ButtonOk->click();
        });
        d.ButtonComponiCodice->click();
    }
    EXPECT_EQ(d.EditCodice->text(), "MAN000000ABC000");
    EXPECT_EQ(d.Descrizione, "Manodopera ore");
    // Classificazioni counts from 0, so lists 7 and 10 are at 6 and 9. The customer set before the
    // composition is still there.
    EXPECT_EQ(d.Classificazioni[6] + "|" + d.Classificazioni[9] + "|" + d.Cliente, "MAN|ORE|C1");
    EXPECT_EQ(d.modalResult(), plat::mrOk);

    // A carton under another personalisation model is refused.
    TInsCodForm c(nullptr, x.dm());
    c.SettaTipoArticolo(3);
    c.ButtonComponiCodice->click();
    EXPECT_EQ(x.msg.texts(), QStringList({"Composizione consentita solo per Modello Personalizzazioni \"KELV2012\""}));
    EXPECT_NE(c.modalResult(), plat::mrOk);

    // The assembly of a semi-finished article.
    TInsCodForm s(nullptr, x.dm());
    s.SettaTipoArticolo(4);
    EXPECT_TRUE(s.ButtonAssemblaCodici->isVisibleTo(&s));
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto* a = dynamic_cast<TAssemblaCodForm*>(&w);
            ASSERT_TRUE(a);
            a->EditCodice1->setText("VITE M6");
            a->EditCodice2->setText("DADO M6");
            a->ButtonProponi->click();
            a->ButtonOk->click();
        });
        s.ButtonAssemblaCodici->click();
    }
    EXPECT_EQ(s.EditCodice->text() + "|" + s.Descrizione, "VITE M6_DADO M6|VITE M6_Dado M6");
    EXPECT_EQ(s.modalResult(), plat::mrOk);
}

TEST(InsCod, DerivationPresetsTheSourceAndChainsOnlyWithConCatena)
{
    Archivio x;
    for (const char* k : {"CompCodAbilitaClass1", "CompCodAbilitaCodCli", "AbilitaSemilavorati"}) x.a.tabx(k, "1");
    x.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE2) VALUES (1, 'FERRO', 'ferro')");
    x.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1='FERRO', CLIENTE='CL1' WHERE CODICE='VITE M6'");
    // LEGNO has no row in CLASSIFICAZIONE1, while FERRO has one; the case of TAVOLO expects an
    // empty class.
    x.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1='LEGNO' WHERE CODICE='TAVOLO'");
    struct Caso {
        const char* sorgente;
        int tipoDerivazione;
        const char* precedente;
        const char* classe;
    };
    // The replacement search answers at once with the source of the case, so no search window has
    // to be driven. The former function is put back at the end for the tests that follow; the
    // checks in the loop are EXPECT, which do not leave the test when they fail.
    const FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    for (const Caso& c : {Caso{"VITE M6", 0, "VITE M6", "FERRO"}, Caso{"TAVOLO", 1, "", ""}}) {
        const QString sorgente = c.sorgente;
        RicercaAzinelSostituibile() = [sorgente](const QString&, int, QString& r) {
            r = sorgente;
            return true;
        };
        TInsCodForm d(nullptr, x.dm());
        d.SettaTipoArticolo(4);
        QString cliente, derivato;
        plat::ModalDriver drv([&](plat::Form& w) {
            auto* f = dynamic_cast<TCompCodiceForm*>(&w);
            ASSERT_TRUE(f);
            cliente = f->EditCliente->text();
            derivato = f->EditDerivatoCodice->text();
            f->RadioTipoDerivazione->SetItemIndex(c.tipoDerivazione);
            f->EditCodice->setText("NUOVO1");
            f->ButtonOk->click();
        });
        d.ButtonDeriva->click();
        EXPECT_EQ(derivato, c.sorgente);
        // Choice 0 records the source as the previous code; choice 1 leaves that empty, though
        // NUOVO1 is accepted in both cases.
        EXPECT_EQ(d.CodicePrecedente, c.precedente) << c.sorgente;
        EXPECT_EQ(d.Classificazioni[0], c.classe) << c.sorgente;
        EXPECT_EQ(d.EditCodice->text(), "NUOVO1");
        if (c.tipoDerivazione == 0) EXPECT_EQ(cliente, "CL1");
    }
    RicercaAzinelSostituibile() = prima;
}

TEST(InsCod, MandatoryExtensionShowsTheNoticeAndKeepsTheDialogOpen)
{
    Archivio x;
    x.a.tabx("PrecodiceObbligatorio", "1");
    TInsCodForm d(nullptr, x.dm());
    d.EditCodice->setText("NUOVO");
    QString avviso;
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            if (auto* s = dynamic_cast<TSegnalazSirelo2Form*>(&w)) avviso = s->LabelAvviso->text();
            w.close();
        });
        d.ButtonOk->click();
    }
    EXPECT_EQ(avviso, "Impossibile procedere, è obbligatorio inserire una estensione codice");
    EXPECT_NE(d.modalResult(), plat::mrOk);
    d.EditEstensione->setText("A");
    d.ButtonOk->click();
    EXPECT_EQ(d.modalResult(), plat::mrOk);
}
