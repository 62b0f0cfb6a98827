// The adjustment export files: the record of a movement, the row numbers,
// the two files of the same movements, the refusals that create no file,
// and the settings that "Ok" stores and "Cancel" leaves.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "inventory/terminal/ExpInvSiglaForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArchivioConteggi;
using warf::TExpInvSiglaForm;
namespace es = warf::export_sigla;

namespace {

// Checks the adjustment export from its helpers up to the window. The first two tests call the
// padding, row number and record functions directly, without an archive. The window tests share a
// fixture that stores four movements, replaces the save dialog with a callback and reads the
// written file back as rows. Columns are looked up by name through es::Colonne, so the expected
// values don't depend on positions. Messages are captured by the fixture, which lets a test
// require either none or exactly one.
TEST(ExpInvSigla, FillWithZerosAndRowNumbers)
{
    struct Caso {
        const char *testo;
        int larghezza;
        const char* atteso;
    };
    // Padding goes on the left and cutting on the right: "123456" at width 5 keeps "12345", and an
    // empty text becomes all zeros.
    for (const Caso& c : std::vector<Caso>{{"7", 5, "00007"}, {"12345", 5, "12345"}, {"123456", 5, "12345"}, {"", 3, "000"}})
        EXPECT_EQ(warf::RiempiSinZero(c.testo, c.larghezza), c.atteso) << c.testo;

    QStringList n;
    ASSERT_TRUE(es::NumeriRiga("00001", 3, n));
    EXPECT_EQ(n, QStringList({"00001", "00002", "00003"}));
    ASSERT_TRUE(es::NumeriRiga("7", 3, n));
    // The first number stays as typed and only the following ones are padded: "7" is followed by 7
    // + 1 = 8, written "00008".
    EXPECT_EQ(n, QStringList({"7", "00008", "00009"}));
    ASSERT_TRUE(es::NumeriRiga("99999", 2, n));
    EXPECT_EQ(n, QStringList({"99999", "10000"})) << "a longer number is cut to five characters";
    // Only plain digits are a starting number: a decimal comma, a leading blank or a sign makes
    // the function return false.
    for (const char* no : {"abc", "1,5", " 7", "-1"}) EXPECT_FALSE(es::NumeriRiga(no, 1, n)) << no;
}

TEST(ExpInvSigla, RecordOfAMovementAndTheTwoDirections)
{
    plat::setLibraryFormats();
    EXPECT_EQ(es::Colonne().size(), 138);
    // The two positions pin the order of the columns as well as their number: a column added or
    // removed before them would shift these indexes.
    EXPECT_EQ(es::Colonne().indexOf("RIGAPROT"), 12);
    EXPECT_EQ(es::Colonne().indexOf("QTACQUISTO"), 121);
    const es::Testata t{"2025", "20251231", "44"};
    // Both records are built from the same header, row number and movement, so a difference
    // between them can come only from the direction. split keeps empty fields, so the size counts
    // every column.
    const QStringList piu = es::Riga(t, "IN+", "00003", {"ART1", 2.5}).split(';');
    const QStringList meno = es::Riga(t, "IN-", "00003", {"ART1", 2.5}).split(';');
    ASSERT_EQ(piu.size(), 138);
    // The name must exist in Colonne: indexOf gives -1 for an unknown one, which is no valid index
    // into the record.
    auto col = [](const QStringList& r, const char* nome) { return r[es::Colonne().indexOf(nome)]; };
    EXPECT_EQ(col(piu, "ESERCIZIO"), "2025");
    EXPECT_EQ(col(piu, "NUMERO"), "44");
    EXPECT_EQ(col(piu, "RIGA"), "00003");
    EXPECT_EQ(col(piu, "RIGAPROT"), "00003");
    EXPECT_EQ(col(piu, "DATA"), "20251231");
    EXPECT_EQ(col(piu, "ULT_AGG"), "20251231");
    EXPECT_EQ(col(piu, "ESERIF"), "2025");
    EXPECT_EQ(col(piu, "ARTICOLO"), "ART1");
    // The quantity 2.5 is written with a decimal comma. The semicolon between fields keeps that
    // comma from splitting the value.
    EXPECT_EQ(col(piu, "QUANTITA"), "2,5");
    EXPECT_EQ(col(piu, "QTACQUISTO"), "2,5");
    EXPECT_EQ(col(piu, "CODIVA"), "121");
    EXPECT_EQ(col(piu, "UTENTE"), "SIGLA");
    EXPECT_EQ(col(piu, "UNITAMIACQ"), "NR");
    // The last column is empty, so the record ends with a semicolon. Dropping it would leave 137
    // fields.
    EXPECT_EQ(piu.last(), "");
    QStringList diverse;
    // Collects each differing column in file order, so the comparison below also fails when a
    // column that should be equal starts to differ.
    for (int i = 0; i < 138; ++i)
        if (piu[i] != meno[i]) diverse << es::Colonne()[i] + "=" + piu[i] + "/" + meno[i];
    EXPECT_EQ(diverse, QStringList({"CAUSALE=IN+/IN-", "ACARICO=+/N", "ASCARICO=N/+"}));
}

// Gives each test a configured archive, a form on it, a temporary folder for the files and a
// recorder of messages. Tests steer the save dialog through salvaIn and read its calls from
// titoli.
class ExpInvSiglaForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.Impostazioni();
        // Three movements have causal RP, two of them named "RETTIFICHE INV", and one has RN. An
        // export of RP therefore gives two rows with the name and three without it. The accented
        // code is there for the check on the file's encoding.
        for (const auto& [cod, cau, nome, q] : std::vector<std::tuple<const char*, const char*, const char*, double>>{
                 {"CAFFÈ", "RP", "RETTIFICHE INV", 2.5},
                 {"B2", "RP", "RETTIFICHE INV", 1},
                 {"B3", "RP", "ALTRO", 4},
                 {"D1", "RN", "RETTIFICHE INV", 3}})
            a.esegui("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NOMEOPERAZIONE) VALUES "
                     "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, :C, CURRENT_DATE, :A, :Q, :N)",
                     {{"C", cau}, {"A", QString::fromUtf8(cod)}, {"Q", q}, {"N", nome}});
        f = std::make_unique<TExpInvSiglaForm>(a.Modulo());
        // Stands in for the save dialog: it notes the title and the proposed name, then answers
        // with a path in the temporary folder. An empty salvaIn gives an empty path, which is how
        // a cancelled dialog looks to the form.
        f->DialogSalva = [this](const QString& titolo, const QString& nome) {
            titoli << titolo + "|" + nome;
            return salvaIn.isEmpty() ? QString() : cartella.file(salvaIn);
        };
        // The operation number is required, so without it every export would stop at that refusal.
        f->EditOperazione->setText("44");
    }
    // Reads an exported file back as rows, header first. The text must end with a line break, so
    // split leaves one empty piece at the end, which is removed. Latin-1 decoding gives one
    // character for each byte.
    QStringList righe(const QString& nome)
    {
        QFile file(cartella.file(nome));
        if (!file.open(QIODevice::ReadOnly)) return {"(nessun file)"};
        const QByteArray b = file.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList r = QString::fromLatin1(b).split("\r\n");
        r.removeLast();
        return r;
    }
    static QString colonna(const QString& riga, const char* nome) { return riga.split(';')[es::Colonne().indexOf(nome)]; }

    // The archive is declared before the form, so it is destroyed after it: the form works on the
    // archive's module until its own end.
    ArchivioConteggi a;
    testing_support::TempFolder cartella;
    std::unique_ptr<TExpInvSiglaForm> f;
    QStringList titoli;
    QString salvaIn;
    plat::ScriptedMessages messaggi;
};

TEST_F(ExpInvSiglaForm, ExportsTheMovementsOfTheCausalAndName)
{
    f->EditCauInvInc->setText("RP");
    f->EditTitoloInvInc->setText("RETTIFICHE INV");
    f->EditCauInvDec->setText("RN");
    // An unpadded start shows in the file as well: the first row keeps "7" and the second becomes
    // "00008".
    f->EditRiga->setText("7");
    f->EditData->clear();
    salvaIn = "Inv+.csv";
    f->ButtonExpRettInvInc->click();
    EXPECT_EQ(titoli, QStringList({"Export file Inv +|Inv+.csv"}));
    QStringList r = righe("Inv+.csv");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], es::Colonne().join(';'));
    EXPECT_EQ(colonna(r[1], "RIGA") + " " + colonna(r[2], "RIGA"), "7 00008");
    EXPECT_EQ(colonna(r[2], "RIGAPROT"), "00008");
    EXPECT_EQ(colonna(r[1], "DATA"), "20111231") << "an emptied edit is refilled with its default";
    // 2,5 is the quantity of the movement stored first, so the rows follow the order in which the
    // fixture inserted them.
    EXPECT_EQ(colonna(r[1], "QUANTITA"), "2,5");
    EXPECT_EQ(r[1].split(';').size(), 138);
    QFile grezzo(cartella.file("Inv+.csv"));
    ASSERT_TRUE(grezzo.open(QIODevice::ReadOnly));
    // Looks at the raw bytes: È is the single byte C8 here, while UTF-8 would write the two bytes
    // C3 88.
    EXPECT_TRUE(grezzo.readAll().contains("CAFF\xC8;")) << "Windows-1252";

    // No operation name: every movement of the causal, numbered from 00001.
    f->EditTitoloInvInc->clear();
    f->EditRiga->setText("00001");
    f->ButtonExpRettInvInc->click();
    r = righe("Inv+.csv");
    ASSERT_EQ(r.size(), 4) << "the file is written anew";
    EXPECT_EQ(colonna(r[1], "RIGA") + " " + colonna(r[2], "RIGA") + " " + colonna(r[3], "RIGA"), "00001 00002 00003");

    // The decrements, and a causal without movements: the header alone.
    salvaIn = "Inv-.csv";
    f->ButtonExpRettInvDec->click();
    r = righe("Inv-.csv");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(colonna(r[1], "CAUSALE"), "IN-");
    f->EditCauInvDec->setText("XX");
    f->ButtonExpRettInvDec->click();
    EXPECT_EQ(righe("Inv-.csv").size(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ExpInvSiglaForm, RefusalsCreateNoFile)
{
    salvaIn = "Inv+.csv";
    // Each case spoils one field and leaves the others valid, so the message can be traced to that
    // field. 20241399 has month 13, and 20250229 is a 29 February in a year that is not a leap
    // year.
    struct Caso {
        const char *operazione, *causale, *esercizio, *data, *riga, *messaggio;
    };
    const char* dataNonValida = "Specificare una data operazione valida nel formato AAAAMMGG";
    for (const Caso& c : std::vector<Caso>{{"", "RP", "2024", "20241231", "00001", "Devi settare il numero operazione"},
                                           {"44", "", "2024", "20241231", "00001", "Specificare la causale inv +"},
                                           {"44", "RP", "abcd", "20241231", "00001", "Specificare un esercizio di quattro cifre"},
                                           {"44", "RP", "24", "20241231", "00001", "Specificare un esercizio di quattro cifre"},
                                           {"44", "RP", "2024", "20241399", "00001", dataNonValida},
                                           {"44", "RP", "2024", "20250229", "00001", dataNonValida},
                                           {"44", "RP", "2024", "2024-12-31", "00001", dataNonValida},
                                           {"44", "RP", "2024", "20241231", "1a", "Specificare una riga di partenza numerica"}}) {
        // Messages add up between cases, so they are emptied to show that each click gives exactly
        // one.
        messaggi.clear();
        f->EditOperazione->setText(c.operazione);
        f->EditCauInvInc->setText(c.causale);
        f->EditEsercizio->setText(c.esercizio);
        f->EditData->setText(c.data);
        f->EditRiga->setText(c.riga);
        f->ButtonExpRettInvInc->click();
        EXPECT_EQ(messaggi.texts(), QStringList({c.messaggio}));
    }
    // No dialog title was recorded: the fields are checked before the user is asked where to save.
    EXPECT_TRUE(titoli.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cartella.file("Inv+.csv")));
    // The other fields still hold the valid values of the last case, so correcting the row number
    // is enough to reach the dialog.
    f->EditRiga->setText("1");
    salvaIn.clear();   // the save dialog cancelled
    f->ButtonExpRettInvInc->click();
    EXPECT_EQ(titoli.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(cartella.file("Inv+.csv")));

    // A file that cannot be written: the system's reason is shown.
    salvaIn = "manca/Inv+.csv";
    // The folder "manca" does not exist, so opening the file for writing fails after the checks
    // and the dialog have passed.
    messaggi.clear();
    f->ButtonExpRettInvInc->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    // Only the start is compared, since the rest of the text depends on the system.
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Impossibile scrivere il file ")) << messaggi.texts()[0].toStdString();
}

TEST_F(ExpInvSiglaForm, OkStoresTheFourSettingsCancelNone)
{
    // Returns the four settings as one line of NAME=value sorted by name. LIST over no rows is
    // null, which COALESCE turns into an empty text, so "nothing stored" can be compared too.
    auto impostazioni = [this] {
        return a.scalare("SELECT COALESCE(LIST(TRIM(NOME) || '=' || TESTO, ' '), '') FROM (SELECT * FROM TABX WHERE NOME IN "
                         "('CauInvDec', 'TitoloOperazioniDec', 'CauInvInc', 'TitoloOperazioniInc') ORDER BY NOME)");
    };
    f->EditCauInvDec->setText("RN");
    f->EditTitoloInvDec->setText("MENO");
    f->EditCauInvInc->setText("RP");
    f->EditTitoloInvInc->setText("PIU");
    f->ButtonCancel->click();
    EXPECT_EQ(impostazioni(), "");
    // A new form takes the place of the cancelled one, and the same values are typed again so that
    // only the button differs.
    f = std::make_unique<TExpInvSiglaForm>(a.Modulo());
    f->EditCauInvDec->setText("RN");
    f->EditTitoloInvDec->setText("MENO");
    f->EditCauInvInc->setText("RP");
    f->EditTitoloInvInc->setText("PIU");
    f->ButtonOk->click();
    EXPECT_EQ(impostazioni(), "CauInvDec=RN CauInvInc=RP TitoloOperazioniDec=MENO TitoloOperazioniInc=PIU");
    // Another form reads the settings back from the archive. Year and row number are not among the
    // four, so they show their defaults.
    f = std::make_unique<TExpInvSiglaForm>(a.Modulo());
    EXPECT_EQ(f->EditTitoloInvInc->text(), "PIU");
    EXPECT_EQ(f->EditEsercizio->text(), "2011");
    EXPECT_EQ(f->EditRiga->text(), "00001");
    // The causal's description follows the code after a pause.
    f->EditCauInvInc->setText("RP");
    // Still empty right after typing, because the look-up is delayed. The loop below runs the
    // event queue until the text arrives, for three seconds at most.
    EXPECT_TRUE(f->StaticCauInvInc->text().isEmpty());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000 && f->StaticCauInvInc->text().isEmpty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(f->StaticCauInvInc->text(), "Rettifica positiva");
}

} // namespace
