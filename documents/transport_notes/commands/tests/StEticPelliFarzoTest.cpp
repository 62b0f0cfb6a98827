// The leather labels of an incoming note: the checks in their order, and
// the print through a private print server: the chosen queue gets one job
// per row with a serial while the user's default printer stays as it was,
// a refused label stops the print after the ones sent, and the last text
// sent can be put on the clipboard.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/commands/StEticPelliFarzo.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;
namespace pp = plat::print;

namespace {

// The serial appears twice, so a replacement that stopped at the first match would fail the
// comparisons.
const QByteArray kModello("COD=<CODICEARTICOLO> DES=<DESCRIZIONE> SER=<SERIALE>/<SERIALE>\n");

// The cases run in sequence on one folder: each gets one step further through the checks, and the
// last adds the template that the fourth reports as missing.
TEST(StEticPrint, ChecksNamePrinterBinFolderAndTemplateInThisOrder)
{
    testing_support::TempFolder dir;
    const QString bin = dir.path();
    struct Caso {
        QString stampante, cartella;
        bool modello;
        QString errore;
    };
    const QString manca = bin + QStringLiteral("/manca");
    const Caso casi[] = {
        {QString(), QString(), false, QStringLiteral("Stampante non impostata")},
        {QStringLiteral("Zebra,raw,usb"), QString(), false, QStringLiteral("Directory bin non impostata")},
        {QStringLiteral("Zebra,raw,usb"), manca, false,
         QStringLiteral("Directory bin \"") + manca + QStringLiteral("\" non trovata")},
        {QStringLiteral("Zebra,raw,usb"), bin, false,
         QStringLiteral("Report \"") + bin + QStringLiteral("/Report/EticPelliFarzo.txt\" non trovato")},
        {QStringLiteral("Zebra,raw,usb"), bin, true, QString()},
    };
    for (const Caso& c : casi) {
        // Written only on reaching the last case, since the file stays on disk for whatever runs
        // after it. Its upper and lower case differ on purpose from NomeModello.
        if (c.modello) {
            QDir().mkpath(dir.file(QStringLiteral("report")));
            dir.write(QStringLiteral("report/eticpellifarzo.TXT"), kModello);
        }
        TStEticPrint p;
        p.Stampante = c.stampante;
        p.DirectoryBin = c.cartella;
        // Leftover text from an earlier call must not survive, least of all in the case that
        // succeeds.
        QString errore = QStringLiteral("vecchio");
        EXPECT_EQ(p.Verifica(errore), c.errore.isEmpty());
        EXPECT_EQ(errore, c.errore);
    }
    // The template is found whatever the case of folder and file.
    TStEticPrint p;
    p.DirectoryBin = bin;
    // The path comes back with the spelling found on disk, not the one the program uses when the
    // file is missing.
    EXPECT_EQ(p.PercorsoModello(), bin + QStringLiteral("/report/eticpellifarzo.TXT"));
}

// An incoming note whose rows 1, 2 and 4 have serials, the template in
// "report" of the user's bin folder.
class EtichettePelli : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base comes first: the installation, user and note helpers used below are its own.
        ArchivioNote::SetUp();
        bin = inst.companyFolder() + QStringLiteral("bin");
        QDir().mkpath(bin + QStringLiteral("/report"));
        QFile f(bin + QStringLiteral("/report/EticPelliFarzo.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModello);
        f.close();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), bin);
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        id = nota(true, QStringLiteral("0001"));
        riga(true, id, 1, "ART1", "Pelle bovina", 1, 10);
        riga(true, id, 2, "ART1", "Pelle ovina", 1, 10);
        riga(true, id, 3, "ART1", "Senza seriale", 1, 10);
        riga(true, id, 4, "ART1", "Pelle caprina", 1, 10);
        // The serials are set in the order 4, 1, 2, so labels in the order 1, 2, 4 cannot come
        // from the order of the updates. Both %1 take the same number: row 4 gets S4.
        for (int n : {4, 1, 2})
            sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %1")
                    .arg(n)
                    .arg(id));
    }
    void TearDown() override
    {
        // The module works on the archive's context, so it is released before the base takes the
        // archive down.
        dm.reset();
        ArchivioNote::TearDown();
    }
    // The bytes the template should give for a row: 1 with "Pelle bovina" is "COD=ART1 DES=Pelle
    // bovina SER=S1/S1" and a line feed.
    static QByteArray etichetta(int n, const char* descrizione)
    {
        return QByteArray("COD=ART1 DES=") + descrizione + " SER=S" + QByteArray::number(n) + "/S" +
               QByteArray::number(n) + "\n";
    }

    QString bin;
    qint64 id = 0;
    std::unique_ptr<TDataModuleLert> dm;
    plat::ScriptedMessages messaggi;
};

class EtichettePelliCups : public testing_support::SuiteServerStampaSu<EtichettePelli> {
protected:
    // The queues are created once for the suite, so a test that changes the state of one has to
    // put it back.
    static void SetUpTestSuite() { AvviaServer({"Ufficio", "Pelli", "Rifiuta"}); }
    // Turns a queue name into the full entry listed in the combo; empty when the queue is not
    // listed.
    static QString voce(const QString& coda)
    {
        for (const QString& v : pp::printerEntries())
            if (pp::printerOfEntry(v) == coda) return v;
        return {};
    }
    // Runs a CUPS administration tool on a queue. A missing program, a run over ten seconds and a
    // non-zero exit code all give false, which lets the caller skip instead of fail.
    static bool cups(const char* programma, const QString& coda)
    {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(programma),
                                                         {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (p.isEmpty()) return false;
        QProcess proc;
        proc.start(p, {coda});
        return proc.waitForFinished(10000) && proc.exitCode() == 0;
    }
};

TEST_F(EtichettePelliCups, LabelsGoToTheChosenQueueInRowOrderAndTheDefaultPrinterStays)
{
    // The default is a different queue from the chosen one, so a label sent to the default would
    // show up among the jobs of "Ufficio".
    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("Ufficio")));
    QFile opzioni(pp::userOptionsFile());
    ASSERT_TRUE(opzioni.open(QIODevice::ReadOnly));
    // Kept to be compared byte for byte after the print, which also reveals a change to the
    // options that the default printer's name alone would not show.
    const QByteArray opzioniPrima = opzioni.readAll();
    opzioni.close();
    const QString pelli = voce(QStringLiteral("Pelli"));
    ASSERT_FALSE(pelli.isEmpty());
    // Stored before the window is built, because the constructor is what reads the choice and
    // selects it.
    dm->SettaValoreTabX(QStringLiteral("StampanteEtichetteArt"), pelli, true);

    TStEticPelliFarzoForm f(nullptr, id, dm.get());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa etichette pelli"));
    EXPECT_EQ(f.LabelTotEtic->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ComboStampante->itemText(0), QString());
    EXPECT_EQ(f.ComboStampante->currentText(), pelli);
    f.CheckClipboard->setChecked(true);
    // Queued before the click, since the click runs the whole print, question included, before it
    // returns.
    messaggi.answer(plat::mrYes);
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Avviare la stampa?"), QStringLiteral("Operazione effettuata")}));

    const QByteArray atteso = etichetta(1, "Pelle bovina") + etichetta(2, "Pelle ovina") + etichetta(4, "Pelle caprina");
    // The queue delivers its output in its own time, so the test waits for the expected number of
    // bytes before comparing.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Pelli"), atteso.size()), atteso);
    // Three jobs show that each label is sent on its own; the joined output above would look the
    // same with a single job.
    EXPECT_EQ(pp::jobs(QStringLiteral("Pelli")).size(), 3u);
    EXPECT_TRUE(pp::jobs(QStringLiteral("Ufficio")).empty());
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Ufficio"));
    ASSERT_TRUE(opzioni.open(QIODevice::ReadOnly));
    EXPECT_EQ(opzioni.readAll(), opzioniPrima);
    // Each label replaces the one before, so only row 4 is left.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(etichetta(4, "Pelle caprina")));
    EXPECT_TRUE(f.Panel1->isEnabled());
}

TEST_F(EtichettePelliCups, ARefusedThirdLabelLeavesTheTwoSentAndSaysWhy)
{
    TStEticPelliFarzoForm f(nullptr, id, dm.get());
    f.ComboStampante->setCurrentIndex(f.ComboStampante->findText(voce(QStringLiteral("Rifiuta"))));
    // Index 0 is the blank entry, which is also what an empty result of voce would select, so the
    // test must stop there.
    ASSERT_GT(f.ComboStampante->currentIndex(), 0);
    bool rifiutata = false;
    f.PrimaDiEtichetta = [&](int n) {
        // The hook runs just before a label is sent: the queue still accepts 1 and 2 and is closed
        // in time for 3.
        if (n == 3) rifiutata = cups("cupsreject", QStringLiteral("Rifiuta"));
    };
    messaggi.answer(plat::mrYes);
    f.ButtonStampa->click();
    // Reopened before the skip and the assertions, any of which could leave the test with the
    // queue still closed.
    cups("cupsaccept", QStringLiteral("Rifiuta"));
    if (!rifiutata) GTEST_SKIP() << "cupsreject not available";
    // Fatal, because the checks below read the second message by position.
    ASSERT_EQ(messaggi.texts().size(), 2);
    // The closing colon and space show that a reason from the print system follows; its wording is
    // not compared.
    EXPECT_TRUE(messaggi.texts().at(1).startsWith(
        QStringLiteral("Operazione fallita\rEtichetta 3 non stampata (2 già inviate alla stampante): ")))
        << messaggi.texts().at(1).toStdString();
    EXPECT_TRUE(messaggi.texts().at(1).endsWith(QStringLiteral("\rControllare la stampante e ripetere la stampa")));
    EXPECT_EQ(pp::jobs(QStringLiteral("Rifiuta")).size(), 2u);
    const QByteArray due = etichetta(1, "Pelle bovina") + etichetta(2, "Pelle ovina");
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Rifiuta"), due.size()), due);
    EXPECT_TRUE(f.Panel1->isEnabled());
}

TEST_F(EtichettePelliCups, NoLabelRowsIsTheFirstRefusalThenTheMissingPrinter)
{
    const qint64 senza = nota(true, QStringLiteral("0002"));
    riga(true, senza, 1, "ART1", "Senza seriale", 1, 10);
    {
        // This window lacks both rows and a printer, so the single message proves which check
        // comes first.
        TStEticPelliFarzoForm f(nullptr, senza, dm.get());
        EXPECT_EQ(f.LabelTotEtic->text(), QStringLiteral("0"));
        EXPECT_EQ(f.ComboStampante->currentIndex(), 0);   // no printer either
        f.ButtonStampa->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazione non consentita\rNessun record da stampare")});
    }
    // Cleared because the next comparison is with the whole list of messages.
    messaggi.clear();
    TStEticPelliFarzoForm f(nullptr, id, dm.get());
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazione non consentita\rStampante non impostata")});
    // Answering No to the question prints nothing.
    messaggi.clear();
    f.ComboStampante->setCurrentIndex(f.ComboStampante->findText(voce(QStringLiteral("Pelli"))));
    messaggi.answer(plat::mrNo);
    // The same window is used again after a refusal. A click on a disabled button does nothing, so
    // the question appearing also shows that the panel was enabled again.
    f.ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Avviare la stampa?")});
    for (const char* coda : {"Ufficio", "Pelli", "Rifiuta"}) EXPECT_TRUE(pp::jobs(QString::fromLatin1(coda)).empty());
}

} // namespace
