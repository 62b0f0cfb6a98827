// The completion of a barcode's classifications: what is shown as missing,
// what "Completato" creates and links, and what it refuses.
#include <QFile>

#include "documents/core/lookup/DecClassKelv.h"
#include "framework/db/ErroreSql.h"
#include "documents/core/lookup/tests/ArchivioLookup.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TFormDecClassKELV;

namespace {

// Group AB, season 24, model MOD1, variant VAR1, size 042.
const QString kBarcode = QStringLiteral("AB24MOD1VAR1-042");

// Fixture for the completion dialog. A test seeds the four lists with classif(), opens the form
// with dialogo(), which looks the parts of kBarcode up, and reads the tables back with righe().
// The rows must be in place before dialogo(), because the form marks parts as known or missing
// when its boxes are filled.
class DecClass : public Lookup {
protected:
    void SetUp() override
    {
        Lookup::SetUp();
        impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    }
    // The level picks the table: 1 group, 2 season, 3 model, 4 variant. collegamento is the CODICE
    // of the parent entry, so a model carries its season's code and a variant its model's; left
    // out, it is stored as NULL. The texts go into the statement as they are, so they must not
    // contain a single quote.
    void classif(int livello, int codice, const char* descr, const char* descr1, const char* collegamento = nullptr)
    {
        sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) "
                           "VALUES (%2, '%3', '%4', %5)")
                .arg(livello)
                .arg(codice)
                .arg(QString::fromUtf8(descr), QString::fromUtf8(descr1),
                     collegamento ? QStringLiteral("'%1'").arg(QLatin1String(collegamento)) : QStringLiteral("NULL")));
    }
    // One string for the whole table, so that one comparison catches an extra, lost or changed
    // row. A NULL link shows as "-", as in "24 Estate 24 -"; without the COALESCE it would turn
    // the whole entry into NULL.
    QString righe(int livello)
    {
        // "DESCRIZIONE DESCRIZIONE1 CODICECOLLEGAMENTO" of every entry, by code.
        return val(QStringLiteral("SELECT LIST(DESCRIZIONE || ' ' || DESCRIZIONE1 || ' ' || COALESCE(CODICECOLLEGAMENTO, '-'), '|') "
                                  "FROM (SELECT * FROM CLASSIFICAZIONE%1 ORDER BY CODICE)")
                       .arg(livello));
    }
    std::unique_ptr<TFormDecClassKELV> dialogo()
    {
        auto f = std::make_unique<TFormDecClassKELV>(nullptr, inst.openContext(utente));
        f->SettaCaselle(kBarcode);
        return f;
    }
    // The form has no flag per part; the red in the style sheet is what tells a missing one.
    static bool rosso(QWidget* w) { return w->styleSheet().contains(QLatin1String("red")); }
};

// MOD9 already holds code 5, so the new model's code differs from a first code of 1 and the
// variant's link can be told apart.
TEST_F(DecClass, ANewModelIsRedAndCreatedWithItsVariantUnderTheSeason)
{
    classif(1, 3, "AB", "Gruppo AB");
    classif(2, 8, "24", "Estate 24");
    classif(3, 5, "MOD9", "altro", "8");
    auto f = dialogo();
    EXPECT_EQ(f->caption(), QStringLiteral("Decodifica Classificazioni"));
    EXPECT_FALSE(f->Completo());
    // manca drives three checks at once: a missing part has an editable description, and both that
    // box and its label are red.
    const struct {
        QLineEdit *codice, *descrizione;
        QWidget* etichetta;
        const char* testo;
        const char* descr;
        bool manca;
    } parti[] = {
        {f->EditGruppo, f->EditGruppoDesc, f->LabelGruppo, "AB", "Gruppo AB", false},
        {f->EditStagione, f->EditStagioneDesc, f->LabelStagione, "24", "Estate 24", false},
        {f->EditModello, f->EditModelloDesc, f->LabelModello, "MOD1", "", true},
        {f->EditVariante, f->EditVarianteDesc, f->LabelVariante, "VAR1", "", true},
    };
    for (const auto& p : parti) {
        EXPECT_EQ(p.codice->text(), QLatin1String(p.testo));
        EXPECT_TRUE(p.codice->isReadOnly());
        EXPECT_EQ(p.descrizione->text(), QLatin1String(p.descr));
        EXPECT_EQ(p.descrizione->isReadOnly(), !p.manca) << p.testo;
        EXPECT_EQ(rosso(p.descrizione), p.manca) << p.testo;
        EXPECT_EQ(rosso(p.etichetta), p.manca) << p.testo;
    }
    EXPECT_EQ(f->EditTaglia->text(), QStringLiteral("042"));
    // The hidden box keeps the season's code, 8, which ends up as the link of the new model.
    EXPECT_EQ(f->EditStagioneCollegamento->text(), QStringLiteral("8"));
    EXPECT_TRUE(f->EditStagioneCollegamento->isHidden());
    f->EditModelloDesc->setText(QStringLiteral("Giacca dell'anno"));
    f->EditVarianteDesc->setText(QStringLiteral("Blu"));
    testing_support::saveScreenshot(f.get(), QStringLiteral("TFormDecClassKELV"));
    f->hide();

    plat::ScriptedMessages msg;
    // showModal() does not return until the dialog ends, so the click has to be set up before the
    // call.
    plat::ModalDriver d([](plat::Form& x) { static_cast<TFormDecClassKELV&>(x).ButtonCompletato->click(); });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('/')).toStdString();
    // The quote is stored as "´"; the variant links to the new model.
    EXPECT_EQ(righe(3), QStringLiteral("MOD9 altro 8|MOD1 Giacca dell´anno 8"));
    // MOD1 took code 6, one past the 5 of MOD9, and VAR1 links to that 6.
    EXPECT_EQ(righe(4), QStringLiteral("VAR1 Blu 6"));
    EXPECT_EQ(righe(1), QStringLiteral("AB Gruppo AB -"));
    EXPECT_EQ(righe(2), QStringLiteral("24 Estate 24 -"));
    // The barcode now decodes whole.
    auto dopo = dialogo();
    EXPECT_TRUE(dopo->Completo());
}

// The season is looked up apart from the group: with no group in the archive it is still found,
// and only the other three parts are asked for.
TEST_F(DecClass, AKnownSeasonOfANewGroupIsNotCreatedAgain)
{
    classif(2, 8, "24", "Estate 24");
    auto f = dialogo();
    EXPECT_TRUE(rosso(f->EditGruppoDesc));
    EXPECT_FALSE(rosso(f->EditStagioneDesc));
    EXPECT_EQ(f->EditStagioneDesc->text(), QStringLiteral("Estate 24"));
    f->EditGruppoDesc->setText(QStringLiteral("Gruppo"));
    f->EditModelloDesc->setText(QStringLiteral("Modello"));
    f->EditVarianteDesc->setText(QStringLiteral("Variante"));
    plat::ScriptedMessages msg;
    EXPECT_TRUE(f->ButtonCompletatoClick());
    EXPECT_EQ(righe(1), QStringLiteral("AB Gruppo -"));
    EXPECT_EQ(righe(2), QStringLiteral("24 Estate 24 -"));
    EXPECT_EQ(righe(3), QStringLiteral("MOD1 Modello 8"));
    // The model list was empty, so MOD1 got code 1, which is the variant's link; the model itself
    // links to season 8.
    EXPECT_EQ(righe(4), QStringLiteral("VAR1 Variante 1"));
}

// Blanks alone count as empty. The check comes before the first insert, so the model, although
// described, is not written either.
TEST_F(DecClass, AnEmptyDescriptionWritesNothing)
{
    classif(1, 3, "AB", "Gruppo AB");
    classif(2, 8, "24", "Estate 24");
    auto f = dialogo();
    f->EditModelloDesc->setText(QStringLiteral("Modello"));
    f->EditVarianteDesc->setText(QStringLiteral("   "));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f->ButtonCompletatoClick());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Devi valorizzare tutti i campi per poter proseguire.")});
    EXPECT_EQ(val("SELECT COUNT(*) FROM CLASSIFICAZIONE3"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM CLASSIFICAZIONE4"), QStringLiteral("0"));
    // The descriptions hold what the lists can keep.
    EXPECT_EQ(f->EditModelloDesc->maxLength(), 40);
}

TEST_F(DecClass, ABarcodeKnownWholeShowsNothing)
{
    classif(1, 3, "AB", "Gruppo AB");
    classif(2, 8, "24", "Estate 24");
    classif(3, 5, "MOD1", "Giacca", "8");
    // The links form the chain that makes the barcode whole: variant to model 5, model to season
    // 8.
    classif(4, 9, "VAR1", "Blu", "5");
    auto f = dialogo();
    EXPECT_TRUE(f->Completo());
    EXPECT_EQ(f->EditVarianteDesc->text(), QStringLiteral("Blu"));
    plat::ScriptedMessages msg;
    // Starts true so that the test also fails if the driver is never called.
    bool visibile = true;
    plat::ModalDriver d([&](plat::Form& x) { visibile = x.isVisible(); });
    f->showModal();
    EXPECT_FALSE(visibile);
    EXPECT_TRUE(msg.shown().empty());
}

// The parts are inserted one by one, and those made before a failure stay. The form remembers the
// new model's code in its link box, so a second click goes straight to the variant instead of
// adding MOD1 again.
TEST_F(DecClass, ARetryAfterAFailedInsertDoesNotRepeatThePartsMade)
{
    classif(1, 3, "AB", "Gruppo AB");
    classif(2, 8, "24", "Estate 24");
    // A variant code that the list cannot take twice, held by another model.
    sql("CREATE UNIQUE INDEX CLASSIF4_UNICA ON CLASSIFICAZIONE4 (DESCRIZIONE)");
    // Link 777 is not the code of MOD1, so VAR1 still counts as missing here; its insert then
    // breaks the unique index.
    classif(4, 99, "VAR1", "di un altro", "777");
    auto f = dialogo();
    f->EditModelloDesc->setText(QStringLiteral("Modello"));
    f->EditVarianteDesc->setText(QStringLiteral("Variante"));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f->ButtonCompletatoClick());
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore nel salvataggio delle decodifiche.")));
    EXPECT_EQ(righe(3), QStringLiteral("MOD1 Modello 8"));
    EXPECT_EQ(righe(4), QStringLiteral("VAR1 di un altro 777"));
    EXPECT_EQ(f->EditModelloCollegamento->text(), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(warf::CartellaErroreSql() + QStringLiteral("/errore.sql")));

    // Frees the code VAR1, so that the same form, with its texts still typed in, can succeed.
    sql("DELETE FROM CLASSIFICAZIONE4");
    msg.clear();
    EXPECT_TRUE(f->ButtonCompletatoClick()) << msg.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(righe(3), QStringLiteral("MOD1 Modello 8"));
    EXPECT_EQ(righe(4), QStringLiteral("VAR1 Variante 1"));
}

} // namespace
