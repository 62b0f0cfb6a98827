/*
 * Exercises IniFile against real files in a temporary folder: raw bytes are written, read or
 * changed through the object, then compared as values or byte for byte. Each test builds its own
 * folder and files, so the order of the tests does not matter. The byte comparisons hold the main
 * promise, that a write alters the lines it must and leaves comments, spelling and line ends
 * alone. Some tests put two objects on one path, to show that a write through one is seen by the
 * other.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ini/IniFile.h"
#include "testing/core/TempDir.h"

using plat::IniFile;
using testing_support::TempFolder;

namespace {

// Opened without the Text flag, so the \r\n pairs reach the comparison untouched.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs a void function; a failed open ends this helper, not the
// calling test. The file is closed on return, so an IniFile made afterwards finds all the bytes.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Read by two tests. Each line stands for a case: blanks around "=", blanks inside a key, an empty
// value, both comment signs, a quoted text. A change here must be repeated in both expected blocks
// of WritesChangeOnlyTheirLine.
const QByteArray kDati =
    "; impostazioni di collegamento\r\n"
    "[CONFIG]\r\n"
    "Nome Server = serverdati\r\n"
    "Percorso Nel Server=/srv/archivi/ditta.fdb\r\n"
    "Alias=\r\n"
    "\r\n"
    "# altra sezione\r\n"
    "[Stampa]\r\n"
    "Copie=2\r\n"
    "Anteprima=1\r\n"
    "Titolo=\"  Bolla  \"\r\n";

} // namespace

TEST(IniFile, ReadsKeysWithBlanksIgnoringCaseAndDefaults)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("dati.ini"));
    writeAll(path, kDati);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("CONFIG", "Nome Server"), "serverdati");
    EXPECT_EQ(ini.readString("config", "percorso nel server"), "/srv/archivi/ditta.fdb");
    EXPECT_EQ(ini.readString("CONFIG", "Alias", "x"), "");              // present, empty
    EXPECT_EQ(ini.readString("CONFIG", "Manca", "def"), "def");
    EXPECT_EQ(ini.readString("Manca", "Copie"), "");
    EXPECT_EQ(ini.readString("Stampa", "Titolo"), "  Bolla  ");         // quotes kept blanks
    EXPECT_EQ(ini.readInteger("STAMPA", "Copie", 9), 2);
    // The text is no number, so the given default 9 comes back.
    EXPECT_EQ(ini.readInteger("Stampa", "Titolo", 9), 9);
    EXPECT_TRUE(ini.readBool("Stampa", "Anteprima"));
    EXPECT_TRUE(ini.readBool("Stampa", "Manca", true));
    EXPECT_EQ(ini.sections(), QStringList({"CONFIG", "Stampa"}));
    // Keys come in file order and in the file's spelling, although the section was asked for in
    // lower case.
    EXPECT_EQ(ini.keys("config"), QStringList({"Nome Server", "Percorso Nel Server", "Alias"}));

    IniFile missing(dir.file(QStringLiteral("nessuno.ini")));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString("CONFIG", "Nome Server", "d"), "d");
    EXPECT_TRUE(missing.sections().isEmpty());
}

TEST(IniFile, NamesBeyondAsciiIgnoreCaseAndTheFirstHeaderCounts)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("accenti.ini"));
    // "Città" and "CITTÀ" must fold to one name. Folding ASCII letters alone would keep à and À
    // apart, and sections() would then list three names instead of two.
    writeAll(path, QStringLiteral("[Città]\r\nSpedizione=1\r\n[CITTÀ]\r\nSpedizione=2\r\n[Zona]\r\nÀrea=3\r\n").toUtf8());
    IniFile ini(path);
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Città"), QStringLiteral("Zona")}));
    EXPECT_EQ(ini.readString(QStringLiteral("CITTÀ"), QStringLiteral("spedizione")), "1");
    EXPECT_EQ(ini.readString(QStringLiteral("zona"), QStringLiteral("àREA")), "3");
    EXPECT_EQ(ini.keys(QStringLiteral("ZONA")), QStringList({QStringLiteral("Àrea")}));
    // The key must land in the existing "Città" section, so the list of sections stays as it was.
    ASSERT_TRUE(ini.writeString(QStringLiteral("città"), QStringLiteral("Nuova"), QStringLiteral("x")));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Città"), QStringLiteral("Zona")}));
    EXPECT_EQ(ini.readString(QStringLiteral("Città"), QStringLiteral("NUOVA")), "x");
    EXPECT_EQ(ini.readString(QStringLiteral("Zona"), QStringLiteral("Àrea")), "3");
}

TEST(IniFile, WritesChangeOnlyTheirLine)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("dati.ini"));
    writeAll(path, kDati);
    IniFile ini(path);
    // The line keeps its own key spelling and the blanks around "=": "Nome Server = serverdati"
    // becomes "Nome Server = altro".
    ASSERT_TRUE(ini.writeString("config", "NOME SERVER", "altro"));       // existing key
    // A new key follows the last key of its section, before the blank line that closes it.
    ASSERT_TRUE(ini.writeString("CONFIG", "Porta", "3050"));              // new key in section
    ASSERT_TRUE(ini.writeInteger("Nuova Sezione", "Valore Uno", 7));      // new section
    EXPECT_EQ(readAll(path),
              "; impostazioni di collegamento\r\n"
              "[CONFIG]\r\n"
              "Nome Server = altro\r\n"
              "Percorso Nel Server=/srv/archivi/ditta.fdb\r\n"
              "Alias=\r\n"
              "Porta=3050\r\n"
              "\r\n"
              "# altra sezione\r\n"
              "[Stampa]\r\n"
              "Copie=2\r\n"
              "Anteprima=1\r\n"
              "Titolo=\"  Bolla  \"\r\n"
              "\r\n"
              "[Nuova Sezione]\r\n"
              "Valore Uno=7\r\n");

    ASSERT_TRUE(ini.eraseKey("Stampa", "anteprima"));
    // The header, its keys and the blank line after them go; the comment above [Stampa] stays.
    ASSERT_TRUE(ini.eraseSection("config"));
    EXPECT_EQ(readAll(path),
              "; impostazioni di collegamento\r\n"
              "# altra sezione\r\n"
              "[Stampa]\r\n"
              "Copie=2\r\n"
              "Titolo=\"  Bolla  \"\r\n"
              "\r\n"
              "[Nuova Sezione]\r\n"
              "Valore Uno=7\r\n");
}

TEST(IniFile, KeepsLfEndsAndCreatesNewFilesWithCrlf)
{
    TempFolder dir;
    const QString lf = dir.file(QStringLiteral("lf.ini"));
    writeAll(lf, "[A]\nx=1\n[B]\ny=2");                    // no final line end
    IniFile a(lf);
    ASSERT_TRUE(a.writeString("A", "z", "è"));
    // The new line takes the file's \n, "è" is stored as the UTF-8 bytes C3 A8, and the last line
    // still has no line end.
    EXPECT_EQ(readAll(lf), QByteArray("[A]\nx=1\nz=\xC3\xA8\n[B]\ny=2"));

    const QString fresh = dir.file(QStringLiteral("nuovo.ini"));
    IniFile b(fresh);
    ASSERT_TRUE(b.writeBool("Opzioni", "Attivo", true));
    EXPECT_EQ(readAll(fresh), QByteArray("[Opzioni]\r\nAttivo=1\r\n"));
    // A second object on the same file sees the write, as the profile
    // functions do.
    IniFile c(fresh);
    ASSERT_TRUE(c.writeString("Opzioni", "Nome", "  spazi "));
    EXPECT_EQ(b.readString("opzioni", "nome"), "  spazi ");
    EXPECT_TRUE(b.readBool("Opzioni", "Attivo"));
}

TEST(IniFile, RefusesNamesAndValuesThatBreakLines)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("x.ini"));
    IniFile ini(path);
    // Written as it is, this value would start a second line that reads as a section header.
    EXPECT_FALSE(ini.writeString("A", "chiave", "riga1\r\n[Altro]"));
    EXPECT_FALSE(ini.writeString("A]", "k", "v"));
    // The first "=" ends a key, so this line would read back as key "k" with value "1=v".
    EXPECT_FALSE(ini.writeString("A", "k=1", "v"));
    EXPECT_FALSE(ini.writeString("", "k", "v"));
    // The refusals come before any file is created.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IniFile, ManySectionsAreFoundAfterWritesMoveTheirLines)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("molte.ini"));
    QByteArray testo;
    for (int i = 0; i < 2000; ++i) testo += "[Sezione " + QByteArray::number(i) + "]\r\nChiave=" + QByteArray::number(i) + "\r\n";
    testo += "[SEZIONE 7]\r\nChiave=doppia\r\n";   // a second header: the first one counts
    writeAll(path, testo);
    IniFile ini(path);
    // The loop makes 2000 sections; [SEZIONE 7] repeats one of them and adds none.
    EXPECT_EQ(ini.sections().size(), 2000);
    EXPECT_EQ(ini.readString("sezione 7", "chiave"), "7");
    EXPECT_EQ(ini.readString("Sezione 1999", "Chiave"), "1999");

    // A key added to the first section moves every later header down a line;
    // an erased section moves them up; a new one goes at the end.
    ASSERT_TRUE(ini.writeString("Sezione 0", "Altra", "x"));
    // Sections take two lines each, so this header sat 3998 lines from the top and now sits at
    // 3999. A position remembered from before the write would miss it.
    EXPECT_EQ(ini.readString("Sezione 1999", "Chiave"), "1999");
    EXPECT_EQ(ini.readString("Sezione 0", "Altra"), "x");
    ASSERT_TRUE(ini.eraseSection("Sezione 3"));
    EXPECT_FALSE(ini.sectionExists("Sezione 3"));
    EXPECT_EQ(ini.readString("Sezione 4", "Chiave"), "4");
    ASSERT_TRUE(ini.writeString("Ultima", "K", "v"));
    EXPECT_EQ(ini.readString("ULTIMA", "k"), "v");
    // One section erased and one added leave 2000.
    EXPECT_EQ(ini.sections().size(), 2000);

    // Another object's write is seen by the first one.
    IniFile altro(path);
    ASSERT_TRUE(altro.eraseKey("Sezione 1000", "Chiave"));
    // Erasing the only key leaves an empty section, not a missing one.
    EXPECT_FALSE(ini.keyExists("Sezione 1000", "Chiave"));
    EXPECT_TRUE(ini.sectionExists("Sezione 1000"));
}
