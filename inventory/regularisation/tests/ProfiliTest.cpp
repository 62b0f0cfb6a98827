// The regularisation windows by security profile: a read-only user finds
// the one-button jobs that write disabled and is refused when one is
// reached anyway, with the register, the progressives, the net list and the
// image folder as they were; the extension conversion obeys the same rule
// on its caller's data module. Enter on each question of a job answers No.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "inventory/regularisation/ImmaginiForm.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/ProfiliProva.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArchivioStoricoMagazzino;
using testing_support::FinestraProfili;
using warf::TConvEstJpgForm;
using warf::TRegoMagForm;

// The entry points are declared by hand with C linkage, so signature and linkage must stay equal
// to those of their definitions.
extern "C" int32_t ShowRegoMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowArticoliSenzaImgFormX(int32_t utente, int32_t idFinestra);

namespace {


// Work for every job: an empty extension, articles without weight, two
// open rows of one article on net list 7, spoilt progressives, the base
// discounts enabled, an upper-case image.
class ProfiliRegolarizzazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a);
        // QString("") is empty but not null, so A7 is stored with an empty extension, the value
        // the regularisation job turns into NULL.
        testing_support::AggiungiArticolo(a, QStringLiteral("A7"), QString(""));
        // Neither row gets an end date, so both are open. The closing job would end the January
        // row on 31/01/2024, the day before the next one starts, and the snapshot would show it.
        for (const QDate& d : {QDate(2024, 1, 1), QDate(2024, 2, 1)})
            a.esegui(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, "
                                    "DATAINIZIOVALIDITA, QUANTITASCAGLIONE) VALUES (7, 'A1', '0', 10, :I, 0)"),
                     {{"I", d}});
        a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999"));
        // Without these two settings the selling price job stops at its warnings and does not
        // reach its question.
        a.tabx(QStringLiteral("AbilitaScoBasePrVendita"), QStringLiteral("1"));
        a.tabx(QStringLiteral("IDFasciaScoBase"), QStringLiteral("5"));
        ASSERT_TRUE(immagini.isValid());
        QFile f(immagini.path() + QStringLiteral("/A2.JPG"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    // Joins the three tables and the image file names into one text, so a job that wrote to them
    // makes two snapshots differ. The ORDER BY clauses keep unchanged rows in the same order.
    std::string istantanea()
    {
        return ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral("SELECT * FROM ANAMAG ORDER BY ID"))) + ArchivioStoricoMagazzino::Testo(a.RigheProgMag()) +
               ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral("SELECT * FROM LISTSCDTNET ORDER BY DATAINIZIOVALIDITA"))) +
               QDir(immagini.path()).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
    }
    void percorsoImmagini(warf::TTabXForm* ctx)
    {
        const QString p = immagini.path() + QLatin1Char('/');
        // When SetV returns false the setting is inserted instead, so the path is in place whether
        // or not the archive already had it.
        if (!ctx->SetV(QStringLiteral("PercorsoImmagini"), p))
            ctx->Inserisci(QStringLiteral("TXT"), QStringLiteral("PercorsoImmagini"), QString(), p, QString(), QString(),
                           QString(), QString(), QString());
    }

    ArchivioStoricoMagazzino a;
    QTemporaryDir immagini;
    // Declared after the archive because members are initialised in order and this one takes
    // a.inst. The function adds a user with the wanted profile and gives it warehouse 1 as
    // current.
    testing_support::UtentiProfili utenti{a.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
                                              const int u = inst.addUser(nome, QString(), p);
                                              inst.setUserParameter(u, QStringLiteral("DITTA"),
                                                                    QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
                                              return u;
                                          }};
};

// Each job called as its button would, one Yes scripted for its question:
// only the refusal may answer.
void OgniLavoro(QWidget* w)
{
    auto* f = static_cast<TRegoMagForm*>(w);
    // Weight and list are filled in so that a missing input cannot be what stops a job.
    f->EditValPeso->setText(QStringLiteral("1"));
    f->EditListino->setText(QStringLiteral("7"));
    plat::ScriptedMessages* m = plat::ScriptedMessages::current();
    // The handlers are called through member pointers, since a click on a disabled button would
    // not reach them.
    for (void (TRegoMagForm::*lavoro)() :
         {&TRegoMagForm::ButtonRegolarizzaClick, &TRegoMagForm::ButtonRicalcoloPrVenClick,
          &TRegoMagForm::ButtonPopolaCodice3RandomClick, &TRegoMagForm::ButtonChiudiAssVecchieListinoClick,
          &TRegoMagForm::ButtonRicalcoloProgMagClick, &TRegoMagForm::ButtonAssPesoClick}) {
        const size_t prima = m->shown().size();
        // Were the refusal missing, this Yes would let the job run and the caller's snapshot would
        // change.
        m->answer(plat::mrYes);
        (f->*lavoro)();
        // Messages pile up over the loop, so the check is on one more than before: a question
        // followed by the refusal would already make two.
        ASSERT_EQ(m->shown().size(), prima + 1) << m->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(m->shown().back().text, warf::kUtenteNonAbilitato);
    }
}

TEST_F(ProfiliRegolarizzazione, ReadOnlyProfilesFindTheJobsDisabledAndAreRefused)
{
    // These names match the six handlers that OgniLavoro calls. The image window lists two of
    // them, the ones its mode leaves visible, yet the other four handlers are still called there.
    const QStringList lavori{"ButtonRegolarizza",       "ButtonRicalcoloPrVen",   "ButtonPopolaCodice3Random",
                             "ButtonChiudiAssVecchieListino", "ButtonRicalcoloProgMag", "ButtonAssPeso"};
    // The users go by reference, so the loop below asks the same object for its profiles.
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti), [this] { return istantanea(); },
        {FinestraProfili{"ShowRegoMagFormX", ShowRegoMagFormX, "TRegoMagForm", lavori, std::nullopt, OgniLavoro},
         FinestraProfili{"ShowArticoliSenzaImgFormX", ShowArticoliSenzaImgFormX, "TRegoMagForm",
                         {"ButtonRicalcoloProgMag", "ButtonAssPeso"}, std::nullopt, OgniLavoro}});

    // The conversion opens on the regularisation window's data module: its
    // user's rights hold.
    testing_support::CartellaProgrammi cartella(a.inst.programFolder());
    for (int profilo : testing_support::ProfiliTabella()) {
        SCOPED_TRACE(profilo);
        plat::ScriptedMessages messaggi;
        // The form receives the address of this pointer, so the pointer and its module must
        // outlive it: the inner block destroys the form before the delete.
        warf::TDataModuleBase* dm = new warf::TDataModuleWarf(a.inst.openContext(utenti(profilo)));
        {
            TConvEstJpgForm f(&dm);
            percorsoImmagini(f.Contesto());
            f.show();
            // The limit is inclusive: profile 100 may still convert, anything above it may not.
            EXPECT_EQ(f.ButtonElabora->isEnabled(), profilo <= 100);
            EXPECT_TRUE(f.ButtonChiudi->isEnabled());
            if (profilo > 100) {
                const std::string prima = istantanea();
                // Drops whatever opening the window may have shown, so the list checked below
                // comes from the click alone.
                messaggi.clear();
                messaggi.answer(plat::mrYes);
                f.ButtonElaboraClick();
                EXPECT_EQ(messaggi.texts(), QStringList(warf::kUtenteNonAbilitato));
                EXPECT_EQ(istantanea(), prima);
            }
            f.close();
        }
        delete dm;
    }
}

// No answer is scripted in this test, so each question falls to its default button.
TEST_F(ProfiliRegolarizzazione, EnterOnEachQuestionOfAJobAnswersNo)
{
    auto f = std::make_unique<TRegoMagForm>(a.Modulo());
    f->EditValPeso->setText(QStringLiteral("1"));
    f->EditListino->setText(QStringLiteral("7"));
    TConvEstJpgForm conversione(a.Modulo());
    percorsoImmagini(conversione.Contesto());
    struct Caso {
        QString domanda;
        std::function<void()> lavoro;
    };
    // The random CODICE3 job has no case because it asks no question. The weight question counts 9
    // rows: the eight articles of the base archive and A7. The list question counts articles, so
    // the two open rows of A1 make 1.
    const std::vector<Caso> casi{
        {QStringLiteral("Regolarizzare l'estensione degli articoli nell'anagrafica?"), [&] { f->ButtonRegolarizzaClick(); }},
        {QStringLiteral("Effettuare il ricalcolo?"), [&] { f->ButtonRicalcoloPrVenClick(); }},
        {QStringLiteral("Effettuare la chiusura delle assegnazioni multiple per 1 articoli?"),
         [&] { f->ButtonChiudiAssVecchieListinoClick(); }},
        {QStringLiteral("Avviare l'elaborazione?"), [&] { f->ButtonRicalcoloProgMagClick(); }},
        {QStringLiteral("Trovati 9 record in Ana.Mag. senza peso:\rprocedere con l'assegnazione del valore 1?"),
         [&] { f->ButtonAssPesoClick(); }},
        {QStringLiteral("Avviare l'elaborazione?"), [&] { conversione.ButtonElaboraClick(); }},
    };
    const std::string prima = istantanea();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.domanda.toStdString());
        // A fresh object for each case, so front() is the question of the job just run.
        plat::ScriptedMessages messaggi;
        c.lavoro();
        // Equality with the single question also proves that no completion message followed it.
        ASSERT_EQ(messaggi.texts(), QStringList(c.domanda));
        EXPECT_EQ(messaggi.shown().front().defaultButton, plat::mbNo);
        EXPECT_EQ(istantanea(), prima);
    }
}

} // namespace
