// New articles and their deletion on the article register, driven
// offscreen: base insertion through the code dialog and its closing checks,
// one article per size of a model, the composed code, and "&Elimina" with
// the tables that keep an article.
#include <gtest/gtest.h>

#include <QFile>

#include "articles/dialogs/RClassForm.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/insert/InsCod2Form.h"
#include "articles/insert/RegoleInserimento.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/articles/ClassificazioniProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"
#include "RegistroProva.h"

using namespace warf;

namespace {
// Both the base dialog and the sizes dialog are expected to refuse a taken code with this same
// text.
const QString kGiaEsistente = QStringLiteral("Attenzione: l'articolo specificato è già esistente");
} // namespace

// ---------------------------------------------------------------- base insertion

TEST(NuovoArticolo, ServiceWithTheProposedTypeThenCancelRemovesItsRows)
{
    // The article is written when the dialog closes with OK, before the edit page opens on it.
    // Cancelling that page therefore has to delete rows already stored, in ANAMAG and in ANAMAG2.
    Registro r;
    r.a.tabx("PropostaTipoArtIns", "2", true);
    r.a.tabx("AbilitaPag2AnaMag", "1");
    r.apri();
    // Starts at a value that is no type, so a callback that never ran cannot pass for a proposal.
    int proposto = -1;
    r.nuovo([&](TInsCodForm& d) {
        proposto = d.TipoArticolo();
        EXPECT_TRUE(d.ButtonComponiCodice->isEnabled());
        EXPECT_EQ(d.RadioTipoArticolo->Count(), 4);
        // The typed apostrophe is stored as an acute accent, so the queries and the locate further
        // down look for MONT´2 and not for the text typed here.
        d.EditCodice->setText("MONT'2");
        d.Descrizione = "Montaggio";
        d.ButtonOk->click();
    });
    EXPECT_EQ(proposto, 2);
    const QString id = r.f->IDCorrente;
    // In SQL one NULL makes the whole concatenation NULL. CODIVA is NULL here because no default
    // VAT code was set, so it needs the COALESCE to keep the other columns readable. Type 2 is
    // stored as TIPOARTICOLO L with STATUS 2.
    EXPECT_EQ(r.q("SELECT CODICE||'|'||TIPOARTICOLO||'|'||STATUS||'|'||COALESCE(CODIVA,'null')||'|'||DESCRIZIONE1||'|'||"
                  "IIF(DATACREAZIONE=CURRENT_DATE,'oggi','') FROM ANAMAG WHERE ID=" + id),
              "MONT´2|L|2|null|Montaggio|oggi");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG2 WHERE ID=" + id), "1");
    EXPECT_EQ(r.q("SELECT TESTO FROM TABX WHERE NOME='PropostaTipoArtIns'"), "2");
    // State 1 means the new row is open for editing; after the cancel it must be back to 0.
    EXPECT_EQ(r.f->StatoEditazione(), 1);
    EXPECT_EQ(r.f->FrameMagEdit2_1->EditCodice1->text(), "MONT´2");
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();

    r.f->FrameMagEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(r.f->StatoEditazione(), 0);
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE ID=" + id), "0");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG2 WHERE ID=" + id), "0");
    // The deleted row must also leave the open list, not just the table.
    EXPECT_FALSE(r.f->QueryMag.locate("CODICE", "MONT´2"));
}

TEST(NuovoArticolo, ExistingCodeKeepsTheDialogOpenAndTheTypeIsStoredOnCancel)
{
    // A refused OK leaves the dialog usable: four attempts are made in the same dialog, three
    // refused by OK and the last one a cancel.
    Registro r;
    r.apri();
    QStringList esiti;
    r.nuovo([&](TInsCodForm& d) {
        // One existing article without an extension and one with it, since the check has to
        // compare the pair and not the code alone.
        for (auto [codice, est] : {std::pair{"VITE M6", ""}, {"MAGLIA", "S"}}) {
            d.EditCodice->setText(codice);
            d.EditEstensione->setText(est);
            d.ButtonOk->click();
            // A modal result of 0 together with a visible dialog means that the close was refused.
            esiti << QString::number(d.modalResult()) + (d.isVisible() ? "aperto" : "chiuso");
        }
        // This third refusal is not added to esiti, which is why two outcomes but three messages
        // are expected.
        d.EditCodice->clear();
        d.ButtonOk->click();
        // The type is changed just before the cancel, to show that the proposal for the next
        // insertion is saved even when no article is created.
        d.SettaTipoArticolo(1);
        d.ButtonCancel->click();
    });
    EXPECT_EQ(esiti, QStringList({"0aperto", "0aperto"}));
    EXPECT_EQ(r.msg.texts(), QStringList({kGiaEsistente, kGiaEsistente, "Specificare un codice"}));
    // The archive starts with 10 articles, so an unchanged count proves that nothing was inserted.
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG"), "10");
    EXPECT_EQ(r.q("SELECT TESTO FROM TABX WHERE NOME='PropostaTipoArtIns'"), "1");
    EXPECT_EQ(r.f->StatoEditazione(), 0);
}

TEST(NuovoArticolo, DerivedCodeNamesTheNewArticleAsReplacementOfEveryExtension)
{
    // Deriving a code writes both ways: the new article names its predecessor, and the rows of the
    // predecessor name the new article as their replacement.
    Registro r;
    r.a.tabx("CodIvaDefault", "22");
    r.a.tabx("UDMDefault", "PZ");
    // Rows 7 and 8 are the two cases to tell apart. Row 7 has no replacement yet and receives
    // MAGLIA2; row 8 already names ALTRO, so a second replacement turns it into MULTI instead of
    // overwriting it.
    r.a.exec("UPDATE ANAMAG SET CODICESOSTITUENTE='ALTRO' WHERE ID=8");
    r.apri();
    r.nuovo([&](TInsCodForm& d) {
        d.EditCodice->setText("MAGLIA2");
        d.CodicePrecedente = "MAGLIA";
        // The array counts from 0 while the columns count from 1: element 0 ends up in
        // CLASSIFICAZIONE1.
        d.Classificazioni[0] = "C1";
        d.ButtonOk->click();
    });
    EXPECT_EQ(r.q("SELECT CODICESOSTITUENTE FROM ANAMAG WHERE ID=7"), "MAGLIA2");
    EXPECT_EQ(r.q("SELECT CODICESOSTITUENTE FROM ANAMAG WHERE ID=8"), "MULTI");
    // The VAT code and the unit were not typed in the dialog; 22 and PZ come from the defaults
    // stored above.
    EXPECT_EQ(r.q("SELECT CODICEPRECEDENTE||'|'||CODIVA||'|'||UDM||'|'||CLASSIFICAZIONE1||'|'||TIPOARTICOLO||STATUS "
                  "FROM ANAMAG WHERE CODICE='MAGLIA2'"),
              "MAGLIA|22|PZ|C1|C0");
}

TEST(NuovoArticolo, PersonalisationModelKelvAsksTheInsertionKindFirst)
{
    // With this model the New button first opens a choice of insertion kind. The first block
    // cancels that choice and expects no further dialog, the second accepts it and expects the
    // ordinary code dialog to follow.
    Registro r;
    r.a.tabx("ModelloPersonalizzazioni", "KELV2012");
    r.apri();
    {
        // The driver must exist before the click, because the click does not return until the
        // modal dialog has closed. The cast to a reference throws if another form turns up.
        plat::ModalDriver d([](plat::Form& w) {
            auto& s = dynamic_cast<TSceltaInsCodForm&>(w);
            EXPECT_EQ(s.RadioTipoInserimento->ItemIndex(), 0);
            EXPECT_EQ(s.RadioTipoInserimento->Voce(1)->text(), "Inserimento avanzato (calzature)");
            s.ButtonCancel->click();
        });
        r.f->FrameMagEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(d.captions(), QStringList({"Tipo inserimento"}));
    }
    {
        plat::ModalDriver d([](plat::Form& w) {
            // OK is pressed on the preselected entry 0, the basic insertion; the dialog that
            // follows is closed without filling it.
            if (auto* s = dynamic_cast<TSceltaInsCodForm*>(&w)) s->ButtonOk->click();
            else w.close();
        });
        r.f->FrameMagEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(d.captions(), QStringList({"Tipo inserimento", "Inserimento articolo"}));
    }
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG"), "10");
}

TEST(NuovoArticolo, PriceListCheckCountsTheSupplierDefaultExtension)
{
    // Covers the close check used for price lists, which looks at the extension the supplier would
    // give to an article typed without one.
    Registro r;
    r.a.exec("CREATE TABLE CASEFORN (CODICEFORNITORE VARCHAR(10), CASA VARCHAR(3))");
    // Supplier F1 has the default extension 42, the very one under which PRL is registered on the
    // next line.
    r.a.exec("INSERT INTO CASEFORN VALUES ('F1', '42')");
    r.a.aggiungiArticolo("PRL", "42", "C", "Da listino");
    r.apri();
    struct Caso {
        const char* codice;
        const char* est;
        bool aperto;
        // PRL with no extension becomes PRL/42, which exists, so the message has to explain where
        // the 42 came from. PRL typed with 42 gets the plain message. PRL/43 and NUOVO are free
        // and close without any message, even though NUOVO has no extension typed either.
        QString avviso;
    } casi[] = {
        {"PRL", "", true,
         "Attenzione: verrà assegnata l'estensione di default \"42\" prevista per il fornitore \"F1\".\n"
         "L'articolo \"PRL\" con estensione \"42\" è già esistente"},
        {"PRL", "42", true, kGiaEsistente},
        {"PRL", "43", false, ""},
        {"NUOVO", "", false, ""},
    };
    for (const Caso& c : casi) {
        r.msg.clear();
        // A new dialog for every case, so that no text or modal result is carried over from the
        // one before.
        TInsCodForm d(r.f.get(), r.f->DM());
        d.Fornitore = "F1";
        // The dialog is built by hand in order to attach InsCodFormClose2 as its closing check.
        d.OnChiusura = [&](TInsCodForm& x, plat::CloseAction& a) { r.f->InsCodFormClose2(x, a); };
        bool aperto = false;
        plat::ModalDriver md([&](plat::Form&) {
            d.EditCodice->setText(c.codice);
            d.EditEstensione->setText(c.est);
            d.ButtonOk->click();
            // The state is read right after OK, while the modal loop is still running: a refused
            // close leaves the dialog visible. It then has to be cancelled, or showModal would not
            // return.
            aperto = d.isVisible();
            if (aperto) d.ButtonCancel->click();
        });
        d.showModal();
        EXPECT_EQ(aperto, c.aperto) << c.codice << "/" << c.est;
        EXPECT_EQ(r.msg.texts().join("|"), c.avviso) << c.codice << "/" << c.est;
    }
}

// ---------------------------------------------------------------- one article per size

namespace {

// A model's lists: classification 2 AB, 3 XYZW, 5 the size grid G12 with
// twelve sizes 35 .. 46 (labels "35" .. "46").
void modello(Registro& r)
{
    // DESCRIZIONE holds the short value that goes into codes, DESCRIZIONE1 the readable name.
    r.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'AB', 'Scarpa')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'XYZW', 'Pelle')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'G12', 'Griglia')");
    // This grid gets no rows in TAGLIEOPERATIVE, which gives the tests a choice that must be
    // refused for lack of sizes.
    r.a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'VUOTA', 'Senza taglie')");
    // The first pass writes row 1 with label 35, the last one row 12 with label 46. The label
    // fills both description columns, since arg replaces every occurrence of the same marker.
    for (int i = 0; i < 12; ++i)
        r.a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                                "VALUES (%1, 'G12', %1, '%2', '%2')")
                     .arg(i + 1)
                     .arg(35 + i));
    // Without this model the New button would not offer the advanced insertion that avanzato
    // selects.
    r.a.tabx("ModelloPersonalizzazioni", "KELV2012");
    // The stored names count from 1 and the standards from 0, so Standard6 is standard 5, the one
    // that includes the size grid.
    r.a.tabx("CompSeriali", "Standard6");
    r.a.tabx("CompSerialiCod3p3p3", "1");
    r.a.tabx("CompSerialiConsideraClass", "1");
    r.a.tabx("AbilitaPag2AnaMag", "1");
}

void scegli(TInsCod2Form& d, int n, const QString& descrizione)
{
    // The value is read back because a description missing from the list would otherwise go
    // unnoticed until a later check. A failed ASSERT leaves only this helper; the calling test
    // continues.
    d.Classificazioni->MostraValore(n, descrizione);
    ASSERT_EQ(d.DescrizioneScelta(n), descrizione);
}

void avanzato(Registro& r, const std::function<void(TInsCod2Form&)>& compila)
{
    // One driver serves the whole chain of dialogs and tells them apart by type: the choice is set
    // to entry 1 and accepted, then compila fills the sizes dialog. An unexpected form is closed
    // so that it cannot block the test.
    plat::ModalDriver md([&](plat::Form& w) {
        if (auto* s = dynamic_cast<TSceltaInsCodForm*>(&w)) {
            s->RadioTipoInserimento->SetItemIndex(1);
            s->ButtonOk->click();
        } else if (auto* d = dynamic_cast<TInsCod2Form*>(&w)) {
            compila(*d);
        } else {
            w.close();
        }
    });
    r.f->FrameMagEdit1_1->ButtonNuovo->click();
}

} // namespace

TEST(NuovoArticoloTaglie, TwelveSizesWrittenTogetherWithTheirSecondCodes)
{
    // One OK creates twelve articles that share a code and differ in extension and second code.
    Registro r;
    modello(r);
    r.apri();
    // The proposed VAT code is copied out while the dialog exists, because the check comes after
    // it has closed.
    QString ivaProposta;
    avanzato(r, [&](TInsCod2Form& d) {
        ivaProposta = d.EditCodIva->text();
        d.EditCodice->setText("MOD1");
        d.EditDescrizione1->setText("Mocassino");
        scegli(d, 2, "AB");
        scegli(d, 3, "XYZW");
        scegli(d, 5, "G12");
        // Choosing the grid must already have loaded its sizes, before OK is pressed.
        EXPECT_EQ(d.ComboTaglieOperative->count(), 12);
        // Typed with a decimal comma; the query below expects 12.5000 and, for the weight, 0.8000.
        d.EditPrVendita->setText("12,50");
        d.EditPeso->setText("0,8");
        d.EditUDM->setText("PA");
        d.ButtonOk->click();
    });
    EXPECT_EQ(ivaProposta, "");
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
    // Twelve rows whose identifiers span 11 have consecutive identifiers with no gap. The smallest
    // and largest extension can be compared as text because the labels all have two digits.
    EXPECT_EQ(r.q("SELECT COUNT(*)||'|'||(MAX(ID)-MIN(ID))||'|'||MIN(ESTENSIONE)||'|'||MAX(ESTENSIONE) FROM ANAMAG WHERE CODICE='MOD1'"),
              "12|11|35|46");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG2 WHERE CODICE='MOD1'"), "12");
    // Size 38 is picked from the middle of the grid. Its second code is "AB" filled to three, the
    // slash, "38" filled to three, and "XYZW" cut to "XYZ".
    EXPECT_EQ(r.q("SELECT CODICE2||'|'||PREZZOVENDITA||'|'||PESO||'|'||TIPOARTICOLO||STATUS||'|'||CLASSIFICAZIONE5||'|'||UDM "
                  "FROM ANAMAG WHERE CODICE='MOD1' AND ESTENSIONE='38'")
                  .toStdString(),
              "AB /38 XYZ|12.5000|0.8000|F0|G12|PA");
    // The unit typed in the dialog is kept as a setting of its own.
    EXPECT_EQ(r.q("SELECT TESTO FROM TABX WHERE NOME='InsCod2_UDM'"), "PA");
    // The list stands on the last size written; no edit is opened.
    EXPECT_EQ(r.f->StatoEditazione(), 0);
    // Labels run from 35 to 46, so 46 is the twelfth size.
    EXPECT_EQ(r.f->QueryMag.fieldByName("ESTENSIONE").asString(), "46");
}

TEST(NuovoArticoloTaglie, AFailureAtTheSeventhSizeWritesNoneAndSavesTheStatement)
{
    // Six sizes are accepted before the refusal, so zero rows at the end can only come from
    // undoing them together.
    Registro r;
    modello(r);
    r.a.exec("CREATE EXCEPTION E_PROVA 'taglia rifiutata'");
    // The labels start at 35, which makes 41 the seventh. The exception has to be created first,
    // because the trigger refers to it by name.
    r.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG BEFORE INSERT AS BEGIN IF (NEW.ESTENSIONE='41') THEN EXCEPTION E_PROVA; END");
    r.apri();
    avanzato(r, [&](TInsCod2Form& d) {
        d.EditCodice->setText("MOD2");
        scegli(d, 5, "G12");
        d.ButtonOk->click();
    });
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='MOD2'"), "0");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG2 WHERE CODICE='MOD2'"), "0");
    // A fatal check, since the next line reads the first message; it also makes sure that the
    // failure is reported once and not once per size.
    ASSERT_EQ(r.msg.texts().size(), 1);
    EXPECT_TRUE(r.msg.texts()[0].startsWith("Errore interno: impossibile inserire un nuovo record"));
    // The failed statement is saved in the temporary state folder of the fixture.
    QFile f(r.stato.file("Errore.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("INSERT INTO ANAMAG"));
}

TEST(NuovoArticoloTaglie, OkRefusesInTheOrderOfItsChecks)
{
    // Walks one dialog through its refusals, correcting one field at a time, so that the message
    // seen is the first one still due.
    Registro r;
    modello(r);
    // Renames classification 5; the message about missing sizes must use this label instead of a
    // fixed one.
    r.a.tabx("Classificazione5", "Griglia taglie");
    r.apri();
    QStringList passi;
    avanzato(r, [&](TInsCod2Form& d) {
        auto ok = [&] {
            // Clearing first leaves in passi only what this click produced. If the dialog had
            // closed, the step would read "chiuso" and the comparison would fail.
            r.msg.clear();
            d.ButtonOk->click();
            passi << (d.isVisible() ? r.msg.texts().join("|") : QString("chiuso"));
        };
        // Nothing is filled in yet, and only the missing code is reported: the first failed check
        // ends the sequence.
        ok();
        d.EditCodice->setText("MOD3");
        scegli(d, 5, "VUOTA");
        ok();
        scegli(d, 5, "G12");
        d.EditPeso->setText("abc");
        ok();
        d.EditPeso->setText("1,5");
        // Two commas make the price unreadable; the weight was corrected in the line above, so the
        // check now gets past it.
        d.EditPrVendita->setText("1,2,3");
        ok();
        // An empty price is accepted although NumeroDigitato returns false for empty text, so the
        // run reaches the check for an existing code.
        d.EditPrVendita->clear();
        d.EditCodice->setText("MAGLIA");
        ok();
        d.ButtonCancel->click();
    });
    EXPECT_EQ(passi, QStringList({"Specificare un codice",
                                  "Attenzione: non ci sono taglie operative collegate al valore di Griglia taglie selezionato",
                                  "Peso non valido", "Prezzo vendita non valido", kGiaEsistente}));
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG"), "10");
}

TEST(ComposizioneCodice, PartsByStandard)
{
    // Values: DESCRIZIONE "D<n>..." and the looked-up DESCRIZIONE1 per classification.
    const std::map<int, QString> d = {{1, "AB"}, {2, "C"}, {3, "DEFGH"}, {4, "IJ"}, {5, "G12"}};
    // The looked-up values differ from those above, so a part taken from the wrong column shows in
    // the result. Classification 4 is found but empty.
    const std::map<int, QString> l = {{1, "LUNGO"}, {2, "XY"}, {3, "PQR"}, {4, ""}};
    auto valore = [&](int n, bool ricerca) {
        const auto& m = ricerca ? l : d;
        auto i = m.find(n);
        // A classification without a value gives an empty string, which the composition turns into
        // blanks of the full width.
        return i == m.end() ? QString() : i->second;
    };
    // Standard 0 takes "LUNGO" cut to "LUN", "XY" filled to four, "DEFGH" cut to "DEFG" and "IJ"
    // filled to four. In standard 1 the empty fourth part still leaves its single blank. Standard
    // 5 places the grid between classifications 2 and 3.
    struct Caso {
        int standard;
        QString codice;
    } casi[] = {
        {0, "LUNXY  DEFGIJ  "}, {1, "LUNXYPQR "}, {2, "ABC DEFGIJ  "},
        {3, "ABC DEFIJ   "},    {4, "ABC DEFGHIJ     "}, {5, "C  G12DEF"},
    };
    // The standard is printed with a failure, because the expected codes look much alike.
    for (const Caso& c : casi) EXPECT_EQ(ComponiCodice(c.standard, valore), c.codice) << c.standard;
    EXPECT_EQ(SecondoCodiceTaglia("AB", "38", "XYZW"), "AB /38 XYZ");
    EXPECT_EQ(SecondoCodiceTaglia("AB", "", "XYZW"), "");
    double v = 0;
    EXPECT_TRUE(NumeroDigitato("12,50", v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    // Four kinds of refusal: no text, letters, a second comma, and a value that converts but is
    // not finite.
    for (const char* t : {"", "abc", "1,2,3", "inf"}) EXPECT_FALSE(NumeroDigitato(t, v)) << t;
}

TEST(ComposizioneCodice, DialogComposesCodeAndFirstLine)
{
    // The dialog is never shown here: the test calls its handlers directly, so no modal driver is
    // needed.
    Registro r;
    const QString lungo(45, QLatin1Char('L'));
    r.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'AB', 'Uno', 'Prima')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'C', 'Due')");
    // A description of 40 characters, long enough for the joined first line to pass its limit of
    // 50.
    r.a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'DEFGH', '" + lungo.left(40) +
             "', 'terza')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE4 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'IJ', 'Quattro e oltre')");
    // This row has no DESCRIZIONE1, which the second half of the test needs for an empty looked-up
    // part.
    r.a.exec("INSERT INTO CLASSIFICAZIONE4 (CODICE, DESCRIZIONE) VALUES (2, 'KL')");
    r.a.tabx("CompSeriali", "Standard4");
    r.apri();
    TInsCod2Form d(r.f.get(), r.slot);
    EXPECT_EQ(d.StandardComposizione, 3);
    // Missing classifications are listed, nothing is composed.
    d.ButtonComponiCodiceClick();
    // The missing classifications follow the order of ClassificazioniNecessarie. Calling value(0)
    // gives an empty text when there is no message, so the check fails without reading out of
    // range.
    EXPECT_EQ(r.msg.texts().value(0), "Attenzione: per la composizione è necessario compilare:\r- Classificazione 1\r- "
                                      "Classificazione 2\r- Classificazione 3\r- Classificazione 4");
    EXPECT_EQ(d.EditCodice->text(), "");
    scegli(d, 1, "AB");
    scegli(d, 2, "C");
    scegli(d, 3, "DEFGH");
    scegli(d, 4, "IJ");
    d.ButtonComponiCodiceClick();
    // Two characters of "AB", "C" filled to two, "DEF" cut from five, and "IJ" filled to five:
    // twelve in all, trailing blanks included.
    EXPECT_EQ(d.EditCodice->text(), "ABC DEFIJ   ");
    // Forty letters plus the 18 characters of " - Quattro e oltre" make 58, and the line is cut at
    // 50.
    EXPECT_EQ(d.EditDescrizione1->text(), (lungo.left(40) + " - Quattro e oltre").left(50));
    // Standard 1: the looked-up DESCRIZIONE1, none for classification 4
    // leaving one blank; the first line joins the chosen rows' DESCRIZIONE2.
    r.a.exec("UPDATE TABX SET TESTO='Standard2' WHERE NOME='CompSeriali'");
    // The setting was changed through the connection of the fixture. Restarting the transaction
    // lets the form see it, and the dialog already open must then compose by the new standard.
    r.f->DM()->Contesto()->IBTransaction1.restart();
    scegli(d, 4, "KL");
    d.ButtonComponiCodiceClick();
    // "Uno" has three characters already, "Due" is cut to two, the long text to three, and the
    // last blank is the empty part of KL.
    EXPECT_EQ(d.EditCodice->text(), QString("UnoDu") + lungo.left(3) + " ");
    // Classifications 2 and 4 have no DESCRIZIONE2 and must not leave extra separators between the
    // two that do.
    EXPECT_EQ(d.EditDescrizione1->text(), "Prima terza");
}

TEST(ComposizioneCodice, LinkedClassificationsCascadeAndThePickerOfAnOrphanListIsEmpty)
{
    // List 2 depends on list 1, while list 3 stands alone and serves as the control: its two
    // values must stay whatever is chosen in list 1.
    Registro r;
    r.classificazioniCollegate();
    r.apri();
    TInsCod2Form d(r.f.get(), r.slot);
    TCatenaClassificazioni& c = *d.Classificazioni;
    EXPECT_EQ(c.lista(2).Combo->count(), 0);
    EXPECT_EQ(c.lista(3).Combo->count(), 2);
    // The picker of the linked list without a parent gets no link code.
    {
        // The starting values are ones the picker should not give, so the checks below prove that
        // the callback read the real ones.
        QString codice = "x";
        bool collegata = false;
        int righe = -1;
        plat::ModalDriver md([&](plat::Form& w) {
            auto& p = dynamic_cast<TRClassForm&>(w);
            codice = p.CodiceCollegamento;
            collegata = p.Collegata;
            // Without a parent the query may not be open at all; that counts as zero rows here.
            righe = p.QueryClass.active() ? p.QueryClass.recordCount() : 0;
            p.ButtonRitorna->click();   // an empty list: nothing happens
            p.close();
        });
        c.lista(2).Bottone->click();
        EXPECT_EQ(codice, "");
        EXPECT_TRUE(collegata);
        EXPECT_EQ(righe, 0);
    }
    // A composition without the parent does not fail.
    d.ButtonComponiCodiceClick();
    // The missing classifications are reported in a single message.
    EXPECT_EQ(r.msg.texts().size(), 1);
    r.msg.clear();
    scegli(d, 1, "DONNA");
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), QStringList({"BORSA", "CINTURA"}));
    // The combo stands on entry 0, yet no choice counts as made: filling a child list must not
    // choose for the user.
    EXPECT_FALSE(c.Scelta(2));
    EXPECT_EQ(c.lista(2).Combo->currentIndex(), 0);
    EXPECT_EQ(c.lista(3).Combo->count(), 2);
    // Picking the child through the picker, restricted to the parent's children.
    {
        plat::ModalDriver md([&](plat::Form& w) {
            auto& p = dynamic_cast<TRClassForm&>(w);
            // With DONNA chosen the picker receives the link code 2 and shows just the two values
            // offered by the combo.
            EXPECT_EQ(p.CodiceCollegamento, "2");
            EXPECT_EQ(p.QueryClass.recordCount(), 2);
            // No row is selected first, so the picker returns the one it stands on, BORSA.
            p.ButtonRitorna->click();
        });
        c.lista(2).Bottone->click();
    }
    EXPECT_EQ(d.DescrizioneScelta(2), "BORSA");
    // A chosen child locks its parent, because another parent would leave a child that does not
    // belong to it. Clearing the child below unlocks it.
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    EXPECT_FALSE(c.lista(1).Bottone->isEnabled());
    c.MostraValore(2, "");
    EXPECT_TRUE(c.lista(1).Combo->isEnabled());
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

TEST(ComposizioneCodice, VatSearchAnswerReplacesTheCode)
{
    // The search window is replaced by prepared answers, so the test covers what is asked and how
    // the answer is used.
    Registro r;
    r.a.dichiaraTabelleVicine();
    r.a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')");
    r.apri();
    TInsCod2Form d(r.f.get(), r.slot);
    // The answers are used in order, one per search: the first carries a code followed by a
    // semicolon, the second is empty.
    RisposteRicerca s({"22;", ""});
    d.EditCodIva->setText("1");
    d.ButtonCodIvaClick();
    // The typed "1" is replaced, not extended, and the semicolon of the answer is dropped.
    EXPECT_EQ(d.EditCodIva->text(), "22");
    EXPECT_TRUE(s.richieste.value(0).contains("<NomeTabella>CODIVA</NomeTabella>")) << s.richieste.value(0).toStdString();
    d.DecodificaCodIva();
    EXPECT_EQ(d.StaticDescrizioneIva->text(), "Iva 22%");
    // The second search returns nothing, which has to clear the code and the description decoded
    // for the old one.
    d.ButtonCodIvaClick();
    EXPECT_EQ(d.EditCodIva->text(), "");
    EXPECT_EQ(d.StaticDescrizioneIva->text(), "");
}

// ---------------------------------------------------------------- "&Elimina"

TEST(EliminaArticolo, LinkedTablesByExtensionRefuseWithTheirMessages)
{
    // A linked row blocks the deletion only when its extension matches that of the article, and
    // the tables do not write a missing extension alike.
    Registro r;
    const QString distinta = "Attenzione: l'articolo corrente ha una distinta articoli collegata";
    const QString lavorazioni = "Attenzione: l'articolo corrente ha delle lavorazioni collegate";
    const QString movimenti = "Attenzione: l'articolo corrente ha dei movimenti di magazzino collegati";
    const QString ordini = "Attenzione: l'articolo corrente ha dei movimenti ordini collegati";
    // This is the ordinary question, expected where the linked row belongs to another extension
    // and so does not count.
    const QString domanda = "Eliminare il record selezionato?";
    // For an article without an extension DISTINT holds '0', while DISTLAV, MOVMAG and MOVORD hold
    // NULL. The same '0' in DISTLAV is therefore no link, and neither is a NULL in MOVMAG for an
    // article with extension 42.
    struct Caso {
        const char* est;        // the article's extension
        const char* riga;       // the row that names it
        QString messaggio;
    } casi[] = {
        {"", "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('%1', '0', 1, 'X')", distinta},
        {"42", "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('%1', '42', 1, 'X')", distinta},
        {"42", "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('%1', '0', 1, 'X')", domanda},
        {"", "INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA) VALUES (GEN_ID(IDDISTLAVCOUNTER,1), '%1', NULL, 1)", lavorazioni},
        {"", "INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA) VALUES (GEN_ID(IDDISTLAVCOUNTER,1), '%1', '0', 1)", domanda},
        {"42", "INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA) VALUES (GEN_ID(IDDISTLAVCOUNTER,1), '%1', '42', 1)", lavorazioni},
        {"", "INSERT INTO MOVMAG (ID, CODICEARTICOLO, ESTENSIONECODICEART) VALUES (GEN_ID(IDMOVMAGCOUNTER,1), '%1', NULL)", movimenti},
        {"42", "INSERT INTO MOVMAG (ID, CODICEARTICOLO, ESTENSIONECODICEART) VALUES (GEN_ID(IDMOVMAGCOUNTER,1), '%1', NULL)", domanda},
        {"42", "INSERT INTO MOVORD (ID, CODICEARTICOLO, ESTENSIONECODICEART) VALUES (GEN_ID(IDMOVMAGCOUNTER,1), '%1', '42')", ordini},
        {"", "INSERT INTO MOVORD (ID, CODICEARTICOLO, ESTENSIONECODICEART) VALUES (GEN_ID(IDMOVMAGCOUNTER,1), '%1', NULL)", ordini},
    };
    // The counter names the articles DEL1, DEL2 and so on; a separate code per case keeps the
    // linked rows of one from blocking another.
    int n = 0;
    for (const Caso& c : casi) {
        const QString codice = QStringLiteral("DEL%1").arg(++n);
        r.a.aggiungiArticolo(codice, c.est, "C", "Da eliminare");
        r.a.exec(QString::fromLatin1(c.riga).arg(codice));
    }
    r.apri();
    // Restarted so that the second loop meets the same codes in the same order as the first.
    n = 0;
    for (const Caso& c : casi) {
        const QString codice = QStringLiteral("DEL%1").arg(++n);
        r.vai(codice, c.est);
        r.msg.clear();
        // The answer is set before the click, since the question is asked during it. Answering No
        // keeps the article in the cases that reach the question, so one count fits them all.
        r.msg.answer(plat::mrNo);
        r.f->FrameMagEdit1_1->ButtonElimina->click();
        EXPECT_EQ(r.msg.texts(), QStringList{c.messaggio}) << codice.toStdString();
        EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='" + codice + "'"), "1");
    }
}

TEST(EliminaArticolo, NetPriceListsAskWhetherToCleanThem)
{
    // Rows in the net price lists do not forbid the deletion; they change the confirmation into a
    // dialog that also asks what to do with them.
    Registro r;
    r.a.aggiungiArticolo("NETTO1", "", "C", "Listino");
    r.a.aggiungiArticolo("NETTO2", "42", "C", "Listino");
    r.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE) VALUES (1, 'NETTO1', '0')");
    r.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE) VALUES (1, 'NETTO2', '42')");
    // Same code but the mark for no extension: this row is not part of NETTO2/42 and has to
    // survive its clean-up.
    r.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE) VALUES (2, 'NETTO2', '0')");
    r.apri();
    // The argument voce is the entry chosen, 0 to keep the price-list rows and 1 to clean them; si
    // tells which button closes the dialog.
    auto elimina = [&](const QString& codice, const QString& est, int voce, bool si) {
        r.vai(codice, est);
        plat::ModalDriver md([&](plat::Form& w) {
            auto& c = dynamic_cast<TConfDelMagForm&>(w);
            // The dialog must start on the entry that keeps the rows, so that cleaning is a
            // deliberate choice.
            EXPECT_EQ(c.RadioCancella->ItemIndex(), 0);
            c.RadioCancella->SetItemIndex(voce);
            (si ? c.ButtonSi : c.ButtonNo)->click();
        });
        r.f->FrameMagEdit1_1->ButtonElimina->click();
        EXPECT_EQ(md.captions(), QStringList({"Conferma eliminazione"}));
    };
    // The clean-up is chosen but the answer is No: the choice alone must delete nothing.
    elimina("NETTO1", "", 1, false);
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='NETTO1'"), "1");
    elimina("NETTO1", "", 0, true);
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='NETTO1'"), "0");
    // The article is gone while its price-list row remains, as entry 0 promises.
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM LISTSCDTNET WHERE CODICEARTICOLO='NETTO1'"), "1");
    elimina("NETTO2", "42", 1, true);
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='NETTO2'"), "0");
    // Of the two rows only the one with '0' is left, so the clean-up compared the extension as
    // well as the code.
    EXPECT_EQ(r.q("SELECT LIST(ESTCODICE) FROM LISTSCDTNET WHERE CODICEARTICOLO='NETTO2'"), "0");
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

TEST(EliminaArticolo, PlainDeletionKeepsStockRowsAndAGoneRowIsTold)
{
    Registro r;
    r.a.tabx("AbilitaPag2AnaMag", "1");
    // VITE M6 has ID 1; its second row is added by hand so that the deletion has one to remove.
    r.a.exec("INSERT INTO ANAMAG2 (ID, CODICE) VALUES (1, 'VITE M6')");
    // Counted before the deletion, to be compared with the count after it.
    const QString stock = r.q("SELECT COUNT(*) FROM PROGMAG WHERE CODICE='VITE M6'");
    r.apri();
    r.vai("VITE M6");
    r.msg.answer(plat::mrYes);
    r.f->FrameMagEdit1_1->ButtonElimina->click();
    EXPECT_EQ(r.msg.texts(), QStringList({"Eliminare il record selezionato?"}));
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG WHERE ID=1"), "0");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM ANAMAG2 WHERE ID=1"), "0");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM PROGMAG WHERE CODICE='VITE M6'"), stock);
    // Guards the comparison above: with no stock rows to begin with, it would pass without proving
    // anything.
    EXPECT_NE(stock, "0");
    EXPECT_FALSE(r.f->QueryMag.locate("CODICE", "VITE M6"));

    r.vai("SEDIA");
    // Deleted through the connection of the fixture while the list still stands on the row, as
    // another user would do.
    r.a.exec("DELETE FROM ANAMAG WHERE CODICE='SEDIA'");
    r.msg.clear();
    r.f->FrameMagEdit1_1->ButtonElimina->click();
    // The missing row is noticed before the confirmation, so the question does not appear.
    EXPECT_EQ(r.msg.texts(), QStringList({"Il record selezionato è già stato cancellato da un altro utente"}));
}

// ---------------------------------------------------------------- pictures

TEST(DialoghiInserimento, Screenshots)
{
    // Builds the dialogs without running them modally and saves a picture of each, with few checks
    // besides.
    Registro r;
    r.a.tabx("AbilitaSemilavorati", "1");
    r.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DONNA', 'Donna')");
    r.apri();
    TSceltaInsCodForm scelta;
    testing_support::saveScreenshot(&scelta, "SceltaInsCodForm");
    TConfDelMagForm conferma;
    testing_support::saveScreenshot(&conferma, "ConfDelMagForm");
    TInsCodForm ins(nullptr, r.f->DM());
    ins.SettaTipoArticolo(4);
    // The dialog is not on screen yet, so isVisible would be false for every child. isVisibleTo
    // tells whether the button would appear once the dialog is shown.
    EXPECT_TRUE(ins.ButtonDeriva->isVisibleTo(&ins));
    ins.EditCodice->setText("NUOVO");
    testing_support::saveScreenshot(&ins, "InsCodForm");
    TInsCod2Form ins2(nullptr, r.slot);
    testing_support::saveScreenshot(&ins2, "InsCod2Form");
    // Opened without a link code and as not linked, so both rows must be listed.
    TRClassForm picker(nullptr, r.f->DM(), "CLASSIFICAZIONE1", QString(), false);
    EXPECT_EQ(picker.QueryClass.recordCount(), 2);
    testing_support::saveScreenshot(&picker, "RClassForm");
}
