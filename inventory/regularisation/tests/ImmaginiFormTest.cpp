// The searches of the articles without image on the warehouse-history
// archive and a real image folder: which codes each lists in ARTNOIMG, the
// query window opened on it at once, the table held against a second user,
// and the extension conversion window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/TabelleLavoro.h"
#include "inventory/regularisation/ImmaginiArticoli.h"
#include "inventory/regularisation/ImmaginiForm.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TRegoMagForm;
using warf::TTrovaArticoliSenzaImmagineForm;

namespace {

// Each test gets its own archive and two real, empty image folders, filled in SetUp before the
// test body runs. The windows take the folders from their context variables, so a test builds the
// window, calls cartelle on its context, clicks, then reads the outcome from ARTNOIMG through
// elencati rather than from the window. Message boxes end up in messaggi, which also supplies the
// answers.
class Immagini : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a);
        ASSERT_TRUE(principale.isValid() && provvisoria.isValid());
        // A2's two extensions differ in description; A5 is not active, A6
        // is active by its '0'.
        a.esegui(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'Seconda taglia' WHERE CODICE = 'A2' AND ESTENSIONE = 'S'"));
        a.esegui(QStringLiteral("UPDATE ANAMAG SET STATUS = 1 WHERE CODICE = 'A5'"));
        a.esegui(QStringLiteral("UPDATE ANAMAG SET STATUS = 0 WHERE CODICE = 'A6'"));
        immagine(principale, QStringLiteral("A1.jpg"));
        // A3 has its image in the second folder alone and A1 in both, so a search for provisional
        // images only must list A3 and leave A1 out.
        immagine(provvisoria, QStringLiteral("A3.jpg"));
        immagine(provvisoria, QStringLiteral("A1.jpg"));
        // A slash cannot stand in a file name, so the image of C/1 is looked up as "C--1.jpg". If
        // the code were not translated, C/1 would turn up among the articles without image. STATUS
        // is left unset here.
        a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'C/1', 'Barra')"));
        immagine(principale, QStringLiteral("C--1.jpg"));
    }
    // Returns void because the fatal ASSERT macros need it. The file is closed when f goes out of
    // scope, before any search runs. Its content is no real picture: the tests depend on names
    // alone.
    static void immagine(const QTemporaryDir& d, const QString& nome)
    {
        QFile f(d.path() + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    // Needs the context of a window already built. SetV returning false leads to Inserisci, which
    // adds the variable as text. The paths end with a slash because the file name is appended to
    // them directly.
    void cartelle(warf::TTabXForm* ctx, bool conProvvisoria)
    {
        auto imposta = [&](const QString& nome, const QString& valore) {
            if (!ctx->SetV(nome, valore))
                ctx->Inserisci(QStringLiteral("TXT"), nome, QString(), valore, QString(), QString(), QString(), QString(),
                               QString());
        };
        imposta(QStringLiteral("PercorsoImmagini"), principale.path() + QLatin1Char('/'));
        // Written even without a second folder, as an empty text, so that no earlier value of the
        // variable stays in force.
        imposta(QStringLiteral("PercorsoImmagini2"), conProvvisoria ? provvisoria.path() + QLatin1Char('/') : QString());
    }
    QStringList elencati()
    {
        // Sorted by code, so the expected lists do not depend on the order in which a search
        // writes its rows.
        QStringList r;
        for (const auto& riga : a.Leggi(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM ARTNOIMG ORDER BY CODICE")))
            r << riga.at(QStringLiteral("CODICE")) + QLatin1Char(':') + riga.at(QStringLiteral("DESCRIZIONE"));
        return r;
    }
    // Runs the search window with the choices; the codes listed.
    QStringList interroga(bool conProvvisoria, QRadioButton* (*scelta)(TTrovaArticoliSenzaImmagineForm&),
                          bool conGiacenza = false)
    {
        TTrovaArticoliSenzaImmagineForm f(a.Modulo());
        cartelle(f.Contesto(), conProvvisoria);
        // The radio buttons belong to the window created just above, so the caller passes a
        // function that picks one instead of the button itself.
        scelta(f)->setChecked(true);
        (conGiacenza ? f.RadioConGiacenza : f.RadioTuttiArticoli)->setChecked(true);
        // Counts the openings: one click must show the query window exactly once, and on ARTNOIMG.
        int mostrata = 0;
        f.OnMostraQuery = [&](const QString& t) {
            EXPECT_EQ(t, QStringLiteral("ARTNOIMG"));
            ++mostrata;
        };
        f.ButtonInterrogaClick();
        EXPECT_EQ(mostrata, 1);
        return elencati();
    }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
    QTemporaryDir principale, provvisoria;
};

QRadioButton* nessuna(TTrovaArticoliSenzaImmagineForm& f) { return f.RadioNessunaImmagine; }
QRadioButton* senzaPrincipale(TTrovaArticoliSenzaImmagineForm& f) { return f.RadioSenzaPrincipale; }
QRadioButton* soloProvvisoria(TTrovaArticoliSenzaImmagineForm& f) { return f.RadioSoloProvvisoria; }

TEST_F(Immagini, SearchWindowListsByImageCondition)
{
    // Active articles are A1-A4, A6, B1 and C/1 (whose image is "C--1.jpg");
    // A2 is listed once, with its first extension's row.
    const QString a2 = QStringLiteral("A2:Articolo A2");
    // Of the seven active codes, A1 and C/1 have a main image and A3 a provisional one, which
    // leaves A2, A4, A6 and B1.
    EXPECT_EQ(interroga(true, nessuna),
              QStringList({a2, QStringLiteral("A4:Articolo A4"), QStringLiteral("A6:Articolo A6"), QStringLiteral("B1:Articolo B1")}));
    // A3 joins the previous four, since its provisional image does not count as a main one.
    EXPECT_EQ(interroga(true, senzaPrincipale),
              QStringList({a2, QStringLiteral("A3:Articolo A3"), QStringLiteral("A4:Articolo A4"),
                           QStringLiteral("A6:Articolo A6"), QStringLiteral("B1:Articolo B1")}));
    EXPECT_EQ(interroga(true, soloProvvisoria), QStringList({QStringLiteral("A3:Articolo A3")}));
    // Without a second folder the provisional image is the main one.
    EXPECT_EQ(interroga(false, soloProvvisoria), QStringList());
    // With one folder the two conditions coincide: an article lacking the main image lacks the
    // provisional one as well. A3 then counts as having no image, its file being in the folder no
    // longer set.
    EXPECT_EQ(interroga(false, senzaPrincipale), interroga(false, nessuna));
    EXPECT_TRUE(interroga(false, nessuna).contains(QStringLiteral("A3:Articolo A3")));
    // With stock in warehouse 1 only: A2 "S" holds some, B1 is elsewhere,
    // A4 was emptied; A2's row is then its stocked one.
    EXPECT_EQ(interroga(true, senzaPrincipale, true),
              QStringList({QStringLiteral("A2:Articolo A2"), QStringLiteral("A3:Articolo A3")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
}

TEST_F(Immagini, RegularisationSearchTakesTheNonActiveArticlesAndOpensTheQueryAtOnce)
{
    TRegoMagForm f(a.Modulo());
    cartelle(f.Contesto(), true);
    // The query window, driven as a modal form.
    QStringList tabelle;
    // OnMostraQuery is not set here, so the real query window opens. The driver must exist before
    // the click, which returns only once the modal window is closed, here with mrCancel.
    plat::ModalDriver d([&](plat::Form& w) {
        auto* q = qobject_cast<warf::TIBLQueryForm*>(&w);
        ASSERT_NE(q, nullptr);
        tabelle << q->NomeTabella;
        EXPECT_TRUE(q->EseguiSubito);
        w.setModalResult(plat::mrCancel);
    });
    f.ButtonTrovaArtSenzaImgClick();
    EXPECT_EQ(tabelle, QStringList(QStringLiteral("ARTNOIMG")));
    // STATUS NULL or '1': A5 in, A6 out.
    EXPECT_EQ(elencati(), QStringList({QStringLiteral("A2:Articolo A2"), QStringLiteral("A4:Articolo A4"),
                                       QStringLiteral("A5:Articolo A5"), QStringLiteral("B1:Articolo B1")}));
}

TEST_F(Immagini, WithoutFolderOrWithTheTableInUseNothingIsListed)
{
    TRegoMagForm f(a.Modulo());
    cartelle(f.Contesto(), true);
    f.OnMostraQuery = [](const QString&) {};
    f.ButtonTrovaArtSenzaImgClick();
    const QStringList prima = elencati();
    // An empty list would make the later comparison with prima prove nothing.
    ASSERT_FALSE(prima.isEmpty());

    // Another user browsing the table keeps it, rows and all.
    warf::TTabellaLavoro altro(a.Connessione(), warf::DichiarazioneArtNoImg(), 99);
    QString testo;
    ASSERT_TRUE(altro.Occupa(testo)) << testo.toStdString();
    // With every article active, a search that did run would find none and empty the list. Rows
    // equal to prima therefore show that the refused search left the table alone.
    a.esegui(QStringLiteral("UPDATE ANAMAG SET STATUS = 0"));
    f.ButtonTrovaArtSenzaImgClick();
    EXPECT_EQ(messaggi.texts(), QStringList(warf::TTabellaLavoro::TestoInUso(QStringLiteral("ARTNOIMG"))));
    EXPECT_EQ(elencati(), prima);
    // Released before the next click, which would otherwise stop at the table in use and never
    // reach the check of the folder.
    altro.Libera();

    messaggi.clear();
    f.Contesto()->SetV(QStringLiteral("PercorsoImmagini"), QString());
    f.ButtonTrovaArtSenzaImgClick();
    EXPECT_EQ(messaggi.texts(), QStringList(QStringLiteral("Nessun percorso immagini impostato")));
    // The rows of the earlier search are gone too: without a folder the list ends up empty instead
    // of showing old results.
    EXPECT_EQ(elencati(), QStringList());
}

TEST_F(Immagini, ConversionWindowChecksItsFolderAndSummarises)
{
    immagine(principale, QStringLiteral("A2.JPG"));
    immagine(principale, QStringLiteral("A3.JPEG"));
    warf::TConvEstJpgForm f(a.Modulo());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Converti estensione jgp - Utente: mario - Ditta: DITTA"));
    EXPECT_TRUE(f.BarraProgresso->isHidden());
    cartelle(f.Contesto(), false);
    // Blanked after cartelle, which has made sure the variable exists. This click and the next
    // each end in their own message, before the confirmation is asked.
    f.Contesto()->SetV(QStringLiteral("PercorsoImmagini"), QString());
    f.ButtonElaboraClick();
    f.Contesto()->SetV(QStringLiteral("PercorsoImmagini"), principale.path() + QStringLiteral("/manca"));
    f.ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList({QStringLiteral("Parametro \"PercorsoImmagini\" non impostato nell'utente (VelmoUsr.exe)"),
                           QStringLiteral("Directory \"") + principale.path() +
                               QStringLiteral("/manca\" non trovata\r(Parametro \"PercorsoImmagini\" impostato nel "
                                              "VelmoUsr.exe)")}));
    f.Contesto()->SetV(QStringLiteral("PercorsoImmagini"), principale.path() + QLatin1Char('/'));
    messaggi.clear();
    // Answers the confirmation with No, after which A2.JPG must still have its old name.
    messaggi.answer(plat::mrNo);
    f.ButtonElaboraClick();
    EXPECT_TRUE(QFile::exists(principale.path() + QStringLiteral("/A2.JPG")));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList({QStringLiteral("Avviare l'elaborazione?"), QStringLiteral("Elaborazione completata")}));
    EXPECT_TRUE(QFile::exists(principale.path() + QStringLiteral("/A2.jpg")));
    // The eight articles are the codes A1 to A6, B1 and C/1, with A2 counted once despite its two
    // extensions. The three files are A1.jpg, already in the wanted form, A2.JPG, the one renamed,
    // and A3.JPEG, which is only reported.
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(),
              QStringLiteral("Trovato file \"A3.JPEG\" (non convertito)\n\nTotale articoli elaborati: 8\n"
                             "Totale file trovati: 3\nTotale file convertiti: 1"));
}

} // namespace
