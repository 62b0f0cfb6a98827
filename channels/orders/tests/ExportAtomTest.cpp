// The cutting system's order file: the size rule as a table, and the file
// of an order on a temporary archive compared whole with one written by
// hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "channels/orders/ExportAtom.h"
#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// gtest prints a failed comparison through a PrintTo found by argument-dependent lookup. QString
// lives in the global namespace, so this stands there too; inside the unnamed namespace below it
// would not be found and a failure would print raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(AtomSize, ThreeDigitsBecomeAHalfSizeOnlyWhenTheLastIsFive)
{
    // Shortening needs exactly three digits. "445" becomes "44.5", while "440" and "443" both lose
    // their last digit and give "44". "4B5" holds a letter, "4455" is too long and " 45" has a
    // blank among its three characters, so these pass unchanged.
    const std::vector<std::pair<const char*, const char*>> casi = {
        {"445", "44.5"}, {"440", "44"}, {"443", "44"}, {"385", "38.5"}, {"44", "44"},
        {"4B5", "4B5"},  {"4455", "4455"}, {"", ""},   {" 45", " 45"}};
    for (const auto& [in, out] : casi) EXPECT_EQ(TagliaAtom(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(AtomFile, AnOrderWithoutRowsHasAnEmptyCodeAndZeroTotals)
{
    // Lines end in CR LF, and the blank line inside Order is where the rows would stand. With no
    // rows the element is still written in full.
    EXPECT_EQ(FileOrdineAtom(QString(), {}, QString()),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<OrderList Count=\"1\">\r\n"
                         "<Order Code=\"\" Total=\"0\" Count=\"0\">\r\n\r\n</Order>\r\n</OrderList>\r\n"));
}

class ExportAtomTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        RegistraExportAtom();
    }
    void TearDown() override
    {
        // The registry of openers is not part of the fixture, so an empty opener takes the place
        // of the one set in SetUp and later tests do not find it.
        RegistraApertura(Finestre::ExportAtomOrdine, {});
        ArchivioNote::TearDown();
    }
    void riga(qint64 id, int n, const QString& codice, const char* est, double q, const QString& materiale)
    {
        // A null est leaves the extension as rigaOrdine stored it. The UPDATE finds its row by
        // document and number, so it has to come after the insert.
        rigaOrdine(id, n, codice, QStringLiteral("Descr"), q, 10, 22, QString(), materiale);
        if (est) sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                         .arg(QString::fromLatin1(est)).arg(id).arg(n));
    }
};

TEST_F(ExportAtomTest, TheFileOfAnOrderMatchesTheOneWrittenByHand)
{
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0042"));
    // The materials carry an ampersand, an angle bracket, a double quote and an accented letter,
    // which bring XML escaping and the UTF-8 encoding into the comparison.
    riga(id, 1, "GIACCA1", "445", 2.6, "A&B");
    riga(id, 2, "GIACCA2", "440", 1, "M2");
    riga(id, 3, "GIACCA1", "443", 2, "<M\"3");
    riga(id, 4, QString(), nullptr, 5, QString());     // a description row
    riga(id, 5, "GIACCA3", "440", 0, "M5");            // nothing ordered
    riga(id, 6, "GIACCA2", "44", 1, QString());
    riga(id, 7, "GIACCA2", "4B5", 1.5, QString::fromUtf8("Città"));

    QTemporaryDir dir;
    const QString file = dir.filePath("ordine.xml");
    TRichiestaApertura r;
    r.SlotContesto = contesto(utente);
    r.Codice = QString::number(id);
    r.Valori[QStringLiteral("File")] = file;
    r.Valori[QStringLiteral("CodiceSostitutivo")] = QStringLiteral("SOST");
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(ApriFinestra(Finestre::ExportAtomOrdine, r));
    ASSERT_TRUE(r.Esito) << messaggi.texts().join(" / ").toStdString();

    // Both files are opened without the Text flag, so the comparison covers line endings and
    // encoding byte for byte.
    QFile scritto(file), atteso(testing_support::CartellaTest() + "dati/OrdineAtom.xml");
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), atteso.readAll());
}

TEST_F(ExportAtomTest, AFileThatCannotBeWrittenIsToldAndNotReportedDone)
{
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0043"));
    riga(id, 1, "GIACCA1", "445", 1, "M");
    TRichiestaApertura r;
    r.SlotContesto = contesto(utente);
    r.Codice = QString::number(id);
    // QFile does not create parent folders, so opening this path for writing fails.
    r.Valori[QStringLiteral("File")] = QStringLiteral("/cartella/che/non/esiste/ordine.xml");
    plat::ScriptedMessages messaggi;
    // The return value and Esito say different things: the opener was found and ran, which is true
    // here, while the export itself did not succeed.
    ASSERT_TRUE(ApriFinestra(Finestre::ExportAtomOrdine, r));
    EXPECT_FALSE(r.Esito);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Impossibile creare il file")) << messaggi.texts()[0].toStdString();
}

} // namespace
