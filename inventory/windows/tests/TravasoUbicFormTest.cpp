// The location transfer between two openings: what counts as a row
// without location, what is transferred, and a failure that keeps nothing.
#include <gtest/gtest.h>

#include <memory>

#include "inventory/windows/TravasoUbicForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TTravasoUbicForm;

namespace {

// The archive offers two openings in warehouse 1 and one in warehouse 2. This allows transfers
// between warehouses and between openings of the same one; the tests add the PROGMAG rows they
// need.
class Travaso : public ::testing::Test {
protected:
    Travaso() : a(false) {}
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.apertura(1, 1, QDate(2022, 1, 1));
        a.apertura(1, 2, QDate(2023, 1, 1), QDate(2022, 12, 31));
        a.apertura(2, 1, QDate(2023, 1, 1));
    }
    // The location is a QVariant so that a test can store NULL, empty text or blanks, three
    // different ways of having no location. An empty extension is always stored as NULL.
    void progressivo(int magazzino, int apertura, const QString& codice, const QVariant& ubicazione,
                     const QString& est = QString())
    {
        a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, UBICAZIONE) VALUES "
                                "(GEN_ID(IDPROGMAGCOUNTER, 1), :M, :I, :C, :E, :U)"),
                 {{"M", magazzino}, {"I", apertura}, {"C", codice}, {"E", est.isEmpty() ? QVariant() : QVariant(est)},
                  {"U", ubicazione}});
    }
    // Chooses the warehouses (by position: 1 is the first) and openings
    // (position in order of id), then presses "Travasa".
    void travasa(TTravasoUbicForm& f, int mo, int ao, int md, int ad)
    {
        f.ComboMagazzinoOrigine->setCurrentIndex(mo - 1);
        // The handler is called by hand after the warehouse is set, and before the opening is
        // picked, because the list of openings depends on the warehouse. For example (1, 1, 2, 1)
        // selects the indexes 0, 0, 1 and 0.
        f.ComboMagazzinoOrigineSelect();
        f.ComboAperturaOrigine->setCurrentIndex(ao - 1);
        f.ComboMagazzinoDestinazione->setCurrentIndex(md - 1);
        f.ComboMagazzinoDestinazioneSelect();
        f.ComboAperturaDestinazione->setCurrentIndex(ad - 1);
        f.ButtonTravasaClick();
    }
    std::map<QString, QString> ubicazioni(int magazzino, int apertura)
    {
        // The key joins code and extension, so A2 with S is "A2S". COALESCE keeps a missing
        // extension out of the key, while a missing location is left to read as the word NULL,
        // which the tests expect.
        std::map<QString, QString> r;
        for (const auto& riga : a.Leggi(QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') AS EST, UBICAZIONE FROM "
                                                       "PROGMAG WHERE MAGAZZINO = :M AND IDAPERTURA = :I"),
                                        {{"M", magazzino}, {"I", apertura}}))
            r[riga.at("CODICE") + riga.at("EST")] = riga.at("UBICAZIONE");
        return r;
    }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
};

// Five of the six destination rows lack a location, but just two have a counterpart with one in
// the origin: A1, and A2 with S. Code and extension must both match, so A2 with M gets nothing.
TEST_F(Travaso, FillsTheRowsWithoutLocationFromTheOrigin)
{
    // Origin: warehouse 1, opening 1. Destination: warehouse 2, opening 1.
    progressivo(1, 1, QStringLiteral("A1"), QStringLiteral("U-A1"));
    progressivo(1, 1, QStringLiteral("A2"), QStringLiteral("U-A2S"), QStringLiteral("S"));
    progressivo(1, 1, QStringLiteral("A3"), QStringLiteral("   "));   // blanks: no location
    progressivo(1, 1, QStringLiteral("A5"), QStringLiteral("U-A5"));
    progressivo(2, 1, QStringLiteral("A1"), QVariant());
    progressivo(2, 1, QStringLiteral("A2"), QStringLiteral(""), QStringLiteral("S"));
    progressivo(2, 1, QStringLiteral("A2"), QVariant(), QStringLiteral("M"));   // not in the origin
    progressivo(2, 1, QStringLiteral("A3"), QVariant());
    progressivo(2, 1, QStringLiteral("A4"), QStringLiteral("  "));
    // A location already present must survive, although the origin offers U-A5 for the same
    // article.
    progressivo(2, 1, QStringLiteral("A5"), QStringLiteral("KEEP"));
    auto f = std::make_unique<TTravasoUbicForm>(a.Modulo());
    ASSERT_EQ(f->ComboMagazzinoOrigine->count(), 2);
    EXPECT_EQ(f->ComboMagazzinoOrigine->itemText(1), QStringLiteral("2          - Deposito"));
    f->ComboMagazzinoOrigine->setCurrentIndex(0);
    f->ComboMagazzinoOrigineSelect();
    // The label joins the opening's two dates, with blanks in place of a date that is not set, as
    // the next check shows.
    EXPECT_EQ(f->ComboAperturaOrigine->itemText(1), QStringLiteral("01/01/2023-31/12/2022"));
    EXPECT_EQ(f->ComboAperturaOrigine->itemText(0), QStringLiteral("01/01/2022-          "));

    // Nothing chosen yet.
    messaggi.clear();
    // Index -1 leaves the origin opening unselected. The click must stop at the notice without
    // asking to start, so no answer is queued.
    f->ComboAperturaOrigine->setCurrentIndex(-1);
    f->ButtonTravasaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: dati incompleti")});

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    travasa(*f, 1, 1, 2, 1);
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il travaso?"),
                                             QStringLiteral("Elaborazione completata\r2 ubicazioni travasate")}));
    const auto u = ubicazioni(2, 1);
    EXPECT_EQ(u.at("A1"), "U-A1");
    EXPECT_EQ(u.at("A2S"), "U-A2S");
    EXPECT_EQ(u.at("A2M"), "NULL");
    EXPECT_EQ(u.at("A3"), "NULL");
    EXPECT_EQ(u.at("A5"), "KEEP");

    // The same warehouse and opening: no row can be its own origin.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // Warehouse 2 still has three rows without location: A2 with M, A3 and A4. The run therefore
    // gets past the check for missing locations, asks, and ends with 0.
    travasa(*f, 2, 1, 2, 1);
    EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Elaborazione completata\r0 ubicazioni travasate"));

    // A destination opening without rows lacking a location.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'U' WHERE MAGAZZINO = 1 AND CODICE = 'A3'"));
    messaggi.clear();
    // Every row of warehouse 1, opening 1 now has a location, so the refusal comes before the
    // question and no answer is needed.
    travasa(*f, 2, 1, 1, 1);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nel magazzino di destinazione indicato, per l'apertura "
                                                           "selezionata non ci sono articoli senza ubicazione")})
        << messaggi.texts().join(" | ").toStdString();
}

// The trigger lets A1 and A2 through and fails on A3. Whatever had been written before the failure
// must be undone with it.
TEST_F(Travaso, AFailureWritesNoLocationOfTheRun)
{
    for (const char* c : {"A1", "A2", "A3"}) {
        progressivo(1, 1, QString::fromLatin1(c), QStringLiteral("U-") + QString::fromLatin1(c));
        // The destination is the second opening of the same warehouse, with the same three
        // articles and no location.
        progressivo(1, 2, QString::fromLatin1(c), QVariant());
    }
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_PROGMAG FOR PROGMAG BEFORE UPDATE AS BEGIN IF (NEW.CODICE = "
                            "'A3') THEN EXCEPTION PROVA_GUASTO; END"));
    auto f = std::make_unique<TTravasoUbicForm>(a.Modulo());
    messaggi.answer(plat::mrYes);
    travasa(*f, 1, 1, 1, 2);
    // One text is the question, the other the error. The size is asserted first because the next
    // check reads the second text by index.
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith(
        QStringLiteral("Errore interno durante il travaso delle ubicazioni: elaborazione annullata")));
    for (const auto& [codice, ubicazione] : ubicazioni(1, 2)) EXPECT_EQ(ubicazione, "NULL") << codice.toStdString();
    EXPECT_TRUE(f->ButtonTravasa->isEnabled());

    // Mended, the next attempt transfers all three.
    a.esegui(QStringLiteral("DROP TRIGGER PROVA_GUASTO_PROGMAG"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // The button is pressed without choosing again, as the failure leaves the selections in place.
    // The 3 also confirms the rollback: had A1 and A2 been kept, just one row would still lack a
    // location.
    f->ButtonTravasaClick();
    EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Elaborazione completata\r3 ubicazioni travasate"));
}

} // namespace
