// The serial label reprint on a real archive and a private print server:
// the decoded size printed without its final "0" and logged whole, the
// refusals that print and log nothing, and the barcode field ready for the
// next scan after each of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QDir>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Messages.h"
#include "printing/labels/RistampaEticQYForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "testing/magazzino/EsportazioniFinestre.h"

using namespace warf;

namespace {

// The fixture pairs a print server with one queue, Zebra1, with a real archive, a temporary
// program folder and the reprint window. The window takes its printer from the user's setting and
// its template from the folder, so apri writes both before it builds the form; scansiona then
// drives it through the barcode field alone. Results are read back from the queue's output, the
// clipboard, the messages and the log table. The tests outside the fixture need no print server:
// they check the size and help functions and the exported entry point.
class RistampaQY : public testing_support::SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"Zebra1"}); }
    void SetUp() override
    {
        testing_support::SuiteServerStampa::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it is tested again
        // here; the test body then does not run and a stays null.
        if (IsSkipped()) return;
        a = std::make_unique<testing_support::ArticoliProva>(false);
        a->inst.companyStep(QStringLiteral("LogRistampeQY"), [&] {
            Schema s;
            DichiaraSchemaLogRistampeQY(s);
            a->inst.applyCompanySchema(s);
        });
        // Three sizes of one article code, each for a different path: 440 has an EAN in INFO1 and
        // no CODICE2, 450 has both (800450 and QY450), and 430 has an empty INFO1, which makes its
        // scan a refusal.
        for (const char* e : {"440", "450", "430"}) {
            const int id = a->aggiungiArticolo(QStringLiteral("ABCDEFGHIJKL"), QString::fromLatin1(e), QStringLiteral("C"),
                                               QStringLiteral("Giacca"));
            a->exec(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE3 = 'M1', CLASSIFICAZIONE4 = 'V2', INFO1 = '%1', "
                                   "CODICE2 = '%2' WHERE ID = %3")
                        .arg(e == QByteArray("430") ? QString() : QStringLiteral("800") + QLatin1String(e),
                             e == QByteArray("450") ? QStringLiteral("QY450") : QString())
                        .arg(id));
        }
        QDir().mkpath(dir.file(QStringLiteral("Report")));
        // The two template lines are parted by a bare newline and the last has none, while the
        // tests expect CR LF after both. The full path is kept because one test deletes the
        // template and finds that path in the message.
        modello = dir.write(QStringLiteral("Report/RistampaBarcode23.txt"),
                            "<TAGLIA>|<MODELLO>|<VARIANTE>|<DESCRIZIONE>|<CODICEEANPRIVALIA>\n<BARCODE23>");
    }
    std::unique_ptr<TRistampaEticQYForm> apri(const QString& stampante)
    {
        // The setting is deleted first, so a test that opens several windows gets the printer of
        // its latest call and not one left by an earlier call.
        a->exec(QStringLiteral("DELETE FROM TABX WHERE NOME = 'StampanteEtichetteArt'"));
        a->tabx(QStringLiteral("StampanteEtichetteArt"), stampante, true);
        TDataModuleBase** slot = a->modulo();
        (*slot)->Contesto()->Inserisci(QStringLiteral("QRV"), QStringLiteral("BinDir"), QString(), dir.path() + QLatin1Char('/'),
                                       QString(), QString(), QString(), QString(), QString());
        return std::make_unique<TRistampaEticQYForm>(slot);
    }
    // What the scanner does: types the barcode and presses Enter.
    static void scansiona(TRistampaEticQYForm& f, const QString& barcode)
    {
        f.EditBarcode->setText(barcode);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes straight to the field, so a scan works even when the window was never shown
        // or focused.
        QApplication::sendEvent(f.EditBarcode, &invio);
    }
    QString log()
    {
        // A missing EANQY shows as "-", since a NULL joined with || would make the whole entry
        // NULL. With no rows LIST gives NULL, which the refusal test reads as an empty string.
        return a->sql(QStringLiteral("SELECT LIST(BARCODE23 || ':' || ARTICOLO || ':' || TAGLIA || ':' || COALESCE(EANQY, '-') "
                                     "|| ':' || EANPRIV || ':' || OPERATORE, ' ') FROM LOGRISTAMPEETICQY"));
    }

    testing_support::TempFolder dir;
    std::unique_ptr<testing_support::ArticoliProva> a;
    QString modello;
};

TEST_F(RistampaQY, ScansPrintTheShortSizeAndLogTheWholeOne)
{
    auto f = apri(QStringLiteral("Zebra1"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Ristampa etichette QY - Utente: "))) << f->windowTitle().toStdString();
    EXPECT_EQ(f->LabelStampante->text(), QStringLiteral("Zebra1"));
    f->show();
    // A widget has the focus only inside the active window, so the hasFocus check below depends on
    // this call.
    QApplication::setActiveWindow(f.get());
    plat::ScriptedMessages msg;
    // The barcode is 12 characters of article code, one more, 3 of size and 7 of tail:
    // ABCDEFGHIJKL, X, 440, 1234567.
    const QString lungo = QStringLiteral("ABCDEFGHIJKLX4401234567");
    ASSERT_EQ(lungo.size(), 23);
    scansiona(*f, lungo);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // Size 440 goes on the label as 44, while LabelTaglia and the log keep 440; the barcode line
    // carries all 23 characters.
    const QByteArray primo = "44|M1|V2|Giacca|800440\r\n" + lungo.toLatin1() + "\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), primo.size()), primo);
    EXPECT_EQ(f->LabelTaglia->text(), QStringLiteral("440"));
    EXPECT_TRUE(f->EditBarcode->text().isEmpty());
    EXPECT_TRUE(f->EditBarcode->hasFocus());
    f->CheckCopiaSuClipboard->setChecked(true);
    // This barcode ends right after the size, 16 characters in all, and is accepted like the long
    // one.
    scansiona(*f, QStringLiteral("ABCDEFGHIJKLX450"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("45|M1|V2|Giacca|800450\r\nABCDEFGHIJKLX450\r\n"));
    EXPECT_EQ(log(), QStringLiteral("%1:ABCDEFGHIJKL:440:-:800440:%2 ABCDEFGHIJKLX450:ABCDEFGHIJKL:450:QY450:800450:%2")
                         .arg(lungo)
                         .arg(a->utente));
}

TEST_F(RistampaQY, RefusedScansPrintAndLogNothing)
{
    auto f = apri(QStringLiteral("Zebra1"));
    struct Caso {
        const char* barcode;
        QString messaggio;
    };
    // The first barcode names a size the archive lacks. The second has only two size characters
    // and is reported with an empty size, not with "44". The third finds its article, which has no
    // EAN.
    const Caso casi[] = {
        {"ABCDEFGHIJKLX999", QStringLiteral("Articolo \"ABCDEFGHIJKL\" con taglia \"999\" non trovato")},
        {"ABCDEFGHIJKLX44", QStringLiteral("Articolo \"ABCDEFGHIJKL\" con taglia \"\" non trovato")},
        {"ABCDEFGHIJKLX430", QStringLiteral("Articolo \"ABCDEFGHIJKL\" con taglia \"430\" senza EAN Privalia")},
    };
    plat::ScriptedMessages msg;
    // The scanner's next Enter must not dismiss a refusal unread.
    int senzaInvio = 0;
    // One hook counts for the whole test: 3 scans, the missing template, the unknown printer and
    // the missing printer make the 6 expected at the end.
    msg.whenShown = [&](const plat::ShownMessage& m) { senzaInvio += m.defaultButton == plat::mbNoDefault; };
    for (const Caso& c : casi) {
        msg.clear();
        scansiona(*f, QString::fromLatin1(c.barcode));
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        EXPECT_TRUE(f->EditBarcode->text().isEmpty());
    }
    QFile::remove(modello);
    msg.clear();
    scansiona(*f, QStringLiteral("ABCDEFGHIJKLX440"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("File report\r\"%1\"\rnon trovato").arg(modello)});

    // The template is put back so that the next refusals come from the printer and not from the
    // template.
    dir.write(QStringLiteral("Report/RistampaBarcode23.txt"), "<TAGLIA>");
    auto g = apri(QStringLiteral("Sconosciuta"));
    msg.clear();
    scansiona(*g, QStringLiteral("ABCDEFGHIJKLX440"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("La stampante selezionata\rSconosciuta\rnon supporta i comandi Escape")});

    auto h = apri(QString());
    EXPECT_EQ(h->LabelStampante->text(), QStringLiteral("Nessuna stampante etichette articoli impostata"));
    EXPECT_TRUE(h->LabelStampante->styleSheet().contains(QStringLiteral("red")));
    msg.clear();
    scansiona(*h, QStringLiteral("ABCDEFGHIJKLX440"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessuna stampante etichette articoli impostata")});
    // One check at the end covers all six refusals, as a row logged by any of them would still be
    // there.
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(senzaInvio, 6);
}

TEST(RistampaQYAiuto, SizesAndHelp)
{
    // The final zero goes only from the three-character sizes: 420 gives 42, but 40 and 4400 stay
    // whole, as does 425, which has no zero to lose.
    const std::pair<const char*, const char*> casi[] = {{"420", "42"}, {"400", "40"}, {"42", "42"},   {"40", "40"},
                                                        {"4400", "4400"}, {"425", "425"}, {"", ""}};
    for (const auto& [taglia, stampata] : casi)
        EXPECT_EQ(TagliaEtichettaQY(QString::fromLatin1(taglia)), QString::fromLatin1(stampata)) << taglia;
    const QStringList righe = TRistampaEticQYForm::TestoAiuto().split(QLatin1Char('\r'));
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe[0], QStringLiteral("Nome report: \"RistampaBarcode23.txt\""));
    EXPECT_EQ(righe[6], QStringLiteral("- <TAGLIA> *"));
    EXPECT_EQ(righe[10], QStringLiteral("NOTA: su taglia viene rimosso lo zero finale quando presente."));
}

} // namespace

// C linkage carries no parameter types, so the linker would not notice a signature here that
// differs from the definition's.
extern "C" int32_t ShowRistampaEticQYFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(RistampaQYEsportazione, TheExportOpensTheWindowWithItsCaption)
{
    testing_support::ArticoliProva a(false);
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowRistampaEticQYFormX", ShowRistampaEticQYFormX, "TRistampaEticQYForm",
          QStringLiteral("Ristampa etichette QY - Utente: mario - Ditta: DITTA")}});
}

} // namespace
