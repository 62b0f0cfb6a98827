/*
 * Checks label printing from template to print queue. CaricaModello fills Modello and the working
 * copy Testo, Sostituisci changes Testo only, and Stampa sends it, converted on the way out if
 * asked. The first tests need just files and strings; those on the StampaTermicaCups fixture share
 * one private print server. Because the output of a queue accumulates, each test that reads output
 * prints on queues of its own. TStampaTermica reports failure by a bool and a text,
 * TStampaTermica2024 by exceptions.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "framework/print/label/ErroreStampaEtichetta.h"
#include "framework/print/label/StampaTermica.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/TempDir.h"

using testing_support::CupsPrivato;
using testing_support::SuiteServerStampa;
using testing_support::TempFolder;
namespace pp = plat::print;

namespace {

// An empty result means nothing was raised. It serves the calls on TStampaTermica2024, the class
// here that reports by exception.
template <typename F> QString erroreDi(F f)
{
    try {
        f();
    } catch (const ErroreStampaEtichetta& e) {
        return e.text();
    }
    return QString();
}

// ---- Templates and placeholders (no printer needed) ---------------------

TEST(StampaTermica, TemplateIsReadUpToTheEndOfFileCharacter)
{
    TempFolder dir;
    // The template ends at byte 1A: "scarto" and its line end are dropped, while the CR LF before
    // the mark is kept.
    dir.write(QStringLiteral("ETI.TXT"), QByteArray("^XA^FD[COD]^FS^XZ\r\n\x1A" "scarto\r\n"));
    TStampaTermica s;
    EXPECT_FALSE(s.CopiaSuClipboard);
    EXPECT_FALSE(s.ConvertiCaratteri);
    s.CaricaModello(dir.file(QStringLiteral("ETI.TXT")));
    EXPECT_EQ(s.NomeFile, dir.file(QStringLiteral("ETI.TXT")));
    EXPECT_EQ(s.Modello, QStringLiteral("^XA^FD[COD]^FS^XZ\r\n"));
    // Loading also prepares the working text, so a template without placeholders can be printed
    // straight away.
    EXPECT_EQ(s.Testo, s.Modello);

    // Older templates in the Windows code page are read as such.
    dir.write(QStringLiteral("W.TXT"), QByteArray("Qualit\xE0"));
    // A lone byte E0 is not valid UTF-8, whereas in the Windows code page it is à.
    s.CaricaModello(dir.file(QStringLiteral("W.TXT")));
    EXPECT_EQ(s.Modello, QStringLiteral("Qualità"));

    // A missing file empties both texts, so the template loaded before cannot be printed by
    // mistake in its place.
    s.CaricaModello(dir.file(QStringLiteral("MANCA.TXT")));
    EXPECT_TRUE(s.Modello.isEmpty());
    EXPECT_TRUE(s.Testo.isEmpty());
}

TEST(StampaTermica, TemplateReadByLinesEndsEveryLineWithCrLf)
{
    struct Caso {
        QByteArray file;
        QString atteso;
    };
    // CR, LF and CR LF each end a line, and so does the end of the text, which is why D gains a CR
    // LF. An ending already present is not doubled, an empty file has no lines, and what follows
    // 1A is dropped before the last ending is added. The literal is split after \x1A because B is
    // a hex digit and would be read as part of the escape.
    const Caso casi[] = {
        {"A\nB\r\nC\rD", QStringLiteral("A\r\nB\r\nC\r\nD\r\n")},
        {"A\r\n", QStringLiteral("A\r\n")},
        {"A\n\nB\n", QStringLiteral("A\r\n\r\nB\r\n")},
        {"", QString()},
        {"A\x1A" "B", QStringLiteral("A\r\n")},
    };
    TempFolder dir;
    TStampaTermica s;
    for (const Caso& c : casi) {
        // The rows overwrite one file, which afterwards still holds the last row for the plain
        // read below.
        dir.write(QStringLiteral("R.TXT"), c.file);
        EXPECT_TRUE(s.CaricaModello(dir.file(QStringLiteral("R.TXT")), true));
        EXPECT_EQ(s.Testo, c.atteso) << c.file.toStdString();
    }
    // Read as the file holds it, nothing is added.
    EXPECT_TRUE(s.CaricaModello(dir.file(QStringLiteral("R.TXT"))));
    // The last row's file is A, 1A, B: the plain read stops at the mark too, but adds no line end.
    EXPECT_EQ(s.Testo, QStringLiteral("A"));
    // The return value tells a missing file from an empty one, which loads with true and the same
    // empty text.
    EXPECT_FALSE(s.CaricaModello(dir.file(QStringLiteral("MANCA.TXT")), true));
    EXPECT_TRUE(s.Testo.isEmpty());
}

TEST(StampaTermica, SostituisciReplacesEveryExactOccurrence)
{
    struct Caso {
        QString segnaposto, valore, atteso;
    };
    const QString modello = QStringLiteral("[A] [a] [A] [B]");
    // Matching is by exact case, so [a] survives. An unknown placeholder changes nothing, an empty
    // value removes the placeholder, and an empty placeholder is ignored instead of matching
    // between characters.
    const Caso casi[] = {
        {QStringLiteral("[A]"), QStringLiteral("1"), QStringLiteral("1 [a] 1 [B]")},
        {QStringLiteral("[C]"), QStringLiteral("1"), modello},
        {QStringLiteral("[B]"), QString(), QStringLiteral("[A] [a] [A] ")},
        {QString(), QStringLiteral("x"), modello},
    };
    TStampaTermica s;
    s.Modello = modello;
    for (const Caso& c : casi) {
        // Puts Testo back to Modello; otherwise the second row would start from the text already
        // changed by the first.
        s.Ripristina();
        s.Sostituisci(c.segnaposto, c.valore);
        EXPECT_EQ(s.Testo, c.atteso) << c.segnaposto.toStdString();
    }
}

TEST(StampaTermica, ConversionWritesAccentedLettersByTheirCode)
{
    // Each accented letter becomes a backslash and two hex digits, three characters in all; the
    // doubled backslashes are only C++ escaping.
    EXPECT_EQ(TStampaTermica::Converti(QStringLiteral("àèìùòé")), QStringLiteral("\\85\\8A\\8D\\97\\95\\82"));
    // The acute accent and the curly quote both become the plain apostrophe, with no escape code.
    EXPECT_EQ(TStampaTermica::Converti(QStringLiteral("l´uomo l’altro")), QStringLiteral("l'uomo l'altro"));
    EXPECT_EQ(TStampaTermica::Converti(QStringLiteral("ABC è")), QStringLiteral("ABC \\8A"));
}

TEST(StampaTermica, TemplatePathIsFoundInTheReportFolderWithoutRegardToCase)
{
    TempFolder dir;
    // The program folder is a setting of the whole process, so it has to be put back at the end of
    // the test.
    plat::setProgramFolder(dir.path());
    // Nothing exists on disk yet, so the path comes back composed as asked, with "Report" spelled
    // that way.
    EXPECT_EQ(PercorsoModelloEtichetta(QStringLiteral("ETI.TXT")), dir.path() + QStringLiteral("/Report/ETI.TXT"));
    QDir(dir.path()).mkdir(QStringLiteral("report"));
    dir.write(QStringLiteral("report/Eti.txt"), "x");
    // Once the file exists the result carries the real spelling of both folder and file.
    EXPECT_EQ(PercorsoModelloEtichetta(QStringLiteral("ETI.TXT")), dir.file(QStringLiteral("report/Eti.txt")));
    // Only the file name counts: the leading folders, written with backslashes, are dropped and
    // the file is still sought in the report folder.
    EXPECT_EQ(PercorsoModelloEtichetta(QStringLiteral("..\\..\\eti.txt")), dir.file(QStringLiteral("report/Eti.txt")));
    // An empty "BinDir" stands for the program folder.
    EXPECT_EQ(PercorsoModelloEtichettaIn(QString(), QStringLiteral("ETI.TXT")), dir.file(QStringLiteral("report/Eti.txt")));
    // Clears the setting, or later tests would keep looking in this test's temporary folder.
    plat::setProgramFolder(QString());
}

TEST(StampaTermica, APrinterIsFoundByItsDescriptorOrItsName)
{
    const QStringList elenco = {QStringLiteral("Ufficio,HP LaserJet,ipp://ufficio"),
                                QStringLiteral("ETICHETTE,Zebra ZT230,usb://zebra"),
                                QStringLiteral("ETICHETTE2,Zebra ZT230,usb://zebra2")};
    // Only the part before the first comma is compared, without regard to case or a trailing
    // blank, so a different driver or port still finds entry 1. The name must match whole:
    // ETICHETTE does not stop at ETICHETTE2 and ETICH finds nothing. An empty choice and ",,,",
    // the text read when there is no default, give -1.
    const std::pair<const char*, int> casi[] = {
        {"ETICHETTE,Zebra ZT230,usb://zebra", 1}, {"ETICHETTE", 1}, {"etichette ", 1}, {"ETICHETTE2", 2},
        {"ETICHETTE,altro driver,altro", 1},      {"ETICH", -1},    {"", -1},          {",,,", -1},
    };
    for (const auto& [scelta, indice] : casi) EXPECT_EQ(IndiceStampante(elenco, QString::fromUtf8(scelta)), indice) << scelta;
}

// ---- With a private print server --------------------------------------

class StampaTermicaCups : public SuiteServerStampa {
protected:
    // Runs once for the whole suite, so jobs and output stay on the queues from one test to the
    // next. The last name has 73 characters, long enough to push its descriptor past 127.
    static void SetUpTestSuite() { AvviaServer({"Zebra1", "Zebra2", "Zebra3", "Zebra4", "Zebra5",
                     "EtichettatriceDelMagazzinoCentraleReparto_Spedizioni_Linea_Numero_Quattro"}); }
};

TEST_F(StampaTermicaCups, FilledTemplateIsSentConvertedAndCopiedToTheClipboard)
{
    TempFolder dir;
    dir.write(QStringLiteral("ETI.TXT"), QByteArray("^XA^FD[DESCR]^FS^XZ [CITTA]"));
    TStampaTermica s;
    s.CaricaModello(dir.file(QStringLiteral("ETI.TXT")));
    s.Sostituisci(QStringLiteral("[DESCR]"), QStringLiteral("Maglia blu"));
    s.Sostituisci(QStringLiteral("[CITTA]"), QStringLiteral("Forlì e Cantù"));
    s.ConvertiCaratteri = true;
    s.CopiaSuClipboard = true;
    // Lower case on purpose: the output is then expected on the queue Zebra1.
    s.Stampante = QStringLiteral("zebra1");
    // The old text must be gone after a successful print, so callers may reuse one variable.
    QString errore = QStringLiteral("vecchio");
    ASSERT_TRUE(s.Stampa(errore)) << errore.toStdString();
    EXPECT_TRUE(errore.isEmpty());
    const QByteArray atteso("^XA^FDMaglia blu^FS^XZ Forl\\8D e Cant\\97");
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), atteso.size()), atteso);
    // The clipboard receives the text as sent, escapes included, and not the working text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(atteso));
    EXPECT_EQ(s.Testo, QStringLiteral("^XA^FDMaglia blu^FS^XZ Forlì e Cantù"));   // the working text itself stays

    // A text ending in à goes out ending in the escape; without the
    // conversion it goes out as it is (UTF-8).
    ASSERT_TRUE(s.StampaTesto(QStringLiteral("^FDcittà"), errore));
    s.ConvertiCaratteri = false;
    ASSERT_TRUE(s.StampaTesto(QStringLiteral("|città"), errore));
    // The queue's output now holds three jobs in a row. The first à went out as the three
    // characters \85, the second as its two UTF-8 bytes; the bar marks where the third job begins.
    const QByteArray tutto = atteso + "^FDcitt\\85" + QByteArray("|citt\xC3\xA0");
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), tutto.size()), tutto);
}

TEST_F(StampaTermicaCups, PrintsOnTheUsersDefaultAndNeverRaises)
{
    TStampaTermica s;
    s.Modello = QStringLiteral("^XA^XZ");
    s.Ripristina();
    QString errore;
    // With Stampante left empty the user's default is used, and without one the call returns false
    // with a text.
    EXPECT_FALSE(s.Stampa(errore));   // no default printer at all
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(StampantePredefinitaPassthrough());
    // Without a default the descriptor keeps its commas with nothing between them.
    EXPECT_EQ(LeggiStampantePredefinita(), QStringLiteral(",,,"));

    ASSERT_TRUE(ImpostaStampantePredefinita(QStringLiteral("Zebra2,Local Raw Printer,nastro:x")));
    // The comparison stops at "nastro:" because the rest is the device of the real queue, not the
    // x passed in.
    EXPECT_TRUE(LeggiStampantePredefinita().startsWith(QStringLiteral("Zebra2,Local Raw Printer,nastro:")));
    EXPECT_TRUE(StampantePredefinitaPassthrough());
    ASSERT_TRUE(s.Stampa(errore)) << errore.toStdString();
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra2"), 6), QByteArray("^XA^XZ"));

    s.Stampante = QStringLiteral("Assente");
    // A default printer exists at this point, yet a named printer that is missing is an error and
    // does not fall back to it.
    EXPECT_FALSE(s.Stampa(errore));
    EXPECT_EQ(errore, QStringLiteral("Non trovata tra le stampanti di sistema"));
}

TEST_F(StampaTermicaCups, InstalledPrintersAreDescribedAsTheDefaultIs)
{
    QStringList descrittori;
    ASSERT_TRUE(DescrittoriStampanti(descrittori));
    // The bare name is enough to set the default; reading it back gives the full descriptor, which
    // must equal the list's entry character by character.
    ASSERT_TRUE(ImpostaStampantePredefinita(QStringLiteral("Zebra3")));
    const QString predefinita = LeggiStampantePredefinita();
    EXPECT_TRUE(descrittori.contains(predefinita)) << predefinita.toStdString();
    EXPECT_EQ(descrittori.filter(QStringLiteral("Zebra")).size(), 5);
    EXPECT_FALSE(descrittori.contains(QStringLiteral("Zebra3,,")));
}

TEST_F(StampaTermicaCups, DefaultPrinterTextIsLimitedTo127Characters)
{
    const QString lunga = QStringLiteral("EtichettatriceDelMagazzinoCentraleReparto_Spedizioni_Linea_Numero_Quattro");
    // The queue exists, but the text is 73 + 1 + 127 = 201 characters long, so it is refused and
    // the default stays unset.
    EXPECT_FALSE(ImpostaStampantePredefinita(lunga + QStringLiteral(",") + QString(127, QLatin1Char('x'))));
    EXPECT_EQ(LeggiStampantePredefinita(), QStringLiteral(",,,"));
    // Short enough, but the queue does not exist.
    EXPECT_FALSE(ImpostaStampantePredefinita(QStringLiteral("Assente,,")));
    ASSERT_TRUE(ImpostaStampantePredefinita(lunga));
    const QString device = LeggiStampantePredefinita();
    // Reading cuts the text at 127: the name takes 73, ",Local Raw Printer," 19 and "nastro:" 7,
    // which leaves 28 characters for the device path.
    EXPECT_EQ(device.size(), 127);
    EXPECT_TRUE(device.startsWith(lunga + QStringLiteral(",Local Raw Printer,nastro:")));
}

TEST_F(StampaTermicaCups, CopiesAreSeparateRawJobsNamedStampaZpl)
{
    TempFolder dir;
    const QByteArray modello("^XA\r\n^FO50,50^FDArt. 1234^FS\r\n^XZ\r\n");
    dir.write(QStringLiteral("ETI.TXT"), modello);
    TStampaTermica t;
    t.CaricaModello(dir.file(QStringLiteral("ETI.TXT")));

    TStampaTermica2024 s;
    EXPECT_FALSE(s.Aperta());
    s.ApriStampante(QStringLiteral("ZEBRA3"));
    EXPECT_TRUE(s.Aperta());
    // The name is given back in the queue's own spelling, not as the caller typed it.
    EXPECT_EQ(s.NomeStampante(), QStringLiteral("Zebra3"));
    s.StampaCopie(t.Testo, 3);
    // Zero and negative counts send nothing; the job count of 3 below covers them too.
    s.StampaCopie(t.Testo, 0);
    s.StampaCopie(t.Testo, -2);
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra3"), modello.size() * 3), modello + modello + modello);
    const auto lavori = pp::jobs(QStringLiteral("Zebra3"));
    // Three jobs, not one job with the text repeated, which would give the same output bytes.
    ASSERT_EQ(lavori.size(), 3u);
    for (const auto& l : lavori) EXPECT_EQ(l.title, QStringLiteral("Stampa ZPL"));

    // Opening another printer closes the first: the next job goes there.
    s.ApriStampante(QStringLiteral("Zebra4"));
    s.StampaTesto(QStringLiteral("QUATTRO"));
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra4"), 7), QByteArray("QUATTRO"));
    // The count on the first queue has not moved, so the new job went only to Zebra4.
    EXPECT_EQ(pp::jobs(QStringLiteral("Zebra3")).size(), 3u);
}

TEST_F(StampaTermicaCups, UnusablePrintersRaiseTheirTexts)
{
    TStampaTermica2024 s;
    EXPECT_EQ(erroreDi([&] { s.ApriStampante(QStringLiteral("Assente")); }),
              QStringLiteral("Non trovata tra le stampanti di sistema"));
    EXPECT_FALSE(s.Aperta());
    // No printer is open after the failed attempt, and printing then gives the same text as a job
    // the queue refuses.
    EXPECT_EQ(erroreDi([&] { s.StampaTesto(QStringLiteral("x")); }),
              QStringLiteral("Processo di stampa rifiutato dallo spooler di stampa"));

    // A queue that refuses jobs refuses the job, and the printer stays usable.
    ASSERT_TRUE(cups_->lpadmin({QStringLiteral("-p"), QStringLiteral("Zebra5"), QStringLiteral("-E")}));
    s.ApriStampante(QStringLiteral("Zebra5"));
    QProcess reject;
    // With folders given, findExecutable looks only in those and not in the search path.
    const QString cupsreject = QStandardPaths::findExecutable(
        QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    reject.start(cupsreject, {QStringLiteral("Zebra5")});
    // If the tool is missing its path is empty and the process does not start, so the test is
    // skipped instead of failing.
    if (!reject.waitForFinished(10000) || reject.exitCode() != 0) GTEST_SKIP() << "cupsreject not available";
    EXPECT_EQ(erroreDi([&] { s.StampaTesto(QStringLiteral("x")); }),
              QStringLiteral("Processo di stampa rifiutato dallo spooler di stampa"));
    EXPECT_TRUE(pp::jobs(QStringLiteral("Zebra5")).empty());
}

} // namespace

TEST_F(StampaTermicaCups, ThePrinterOfTheJobIsAskedWhetherItTakesRawScripts)
{
    // Named first in a descriptor, found without regard to case.
    EXPECT_TRUE(StampantePassthrough(QStringLiteral("zebra5,Local Raw Printer,nastro:x")));
    // A bare queue name works as well as a descriptor.
    EXPECT_TRUE(StampantePassthrough(QStringLiteral("Zebra4")));
    // A printer that does not exist answers false, with no exception.
    EXPECT_FALSE(StampantePassthrough(QStringLiteral("Assente,HP,LPT1")));
}
