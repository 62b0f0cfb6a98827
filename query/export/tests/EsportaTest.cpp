// The export of a query answer: the text writer, the dialog's type rules,
// the copy into a new table, the column letters and the LibreOffice checks
// and conversion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>

#include "framework/util/TestoFTE.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "query/IBLQuery.h"
#include "platform/ui/Messages.h"
#include "query/export/EsportaTesto.h"
#include "query/export/QIBEsp.h"
#include "query/export/SofficeConvertTo.h"
#include "query/tests/Archivio.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

namespace {

// An open query on a table ART made for the text writer's tests. The first row has a decimal and a
// memo holding both the separator and a line break; the second has zeros and an accented letter.
// The archive is declared before the query because the query's constructor takes its database and
// transaction.
struct Risposta {
    prova_query::Archivio a;
    plat::Query q;
    explicit Risposta(const QString& sql) : q(&a.archivio.db(), &a.archivio.tr())
    {
        a.archivio.execAll({QStringLiteral("CREATE TABLE ART (CODICE VARCHAR(10) NOT NULL, QTA INTEGER, "
                                           "PREZZO FLOAT, NOTE BLOB SUB_TYPE TEXT)"),
                            QStringLiteral("INSERT INTO ART VALUES ('A1', 3, 1234.5, 'uno;due' || ASCII_CHAR(13) || "
                                           "ASCII_CHAR(10) || 'tre')"),
                            QStringLiteral("INSERT INTO ART VALUES ('B2', 0, 0, 'caffè')")});
        q.setSql(sql);
        q.open();
    }
    ~Risposta()
    {
        // The query is closed before its transaction is committed. This body runs before the
        // members are destroyed, so the archive is still there.
        q.close();
        if (a.archivio.tr().inTransaction()) a.archivio.tr().commit();
    }
    // The column indexes from 0 to fieldCount() - 1, which is the selection the writer expects for
    // a full export. The const_cast lets this const method call fieldCount on the query.
    std::vector<int> tutte() const
    {
        std::vector<int> c;
        for (int i = 0; i < const_cast<plat::Query&>(q).fieldCount(); ++i) c.push_back(i);
        return c;
    }
};

QByteArray leggi(const QString& p) { return testing_support::InizioFile(p); }

// True when PercorsoLibreOffice finds the program, since it leaves the folder empty otherwise. The
// tests that need a real conversion skip themselves on false.
bool libreOffice()
{
    QString bin;
    PercorsoLibreOffice(bin);
    return !bin.isEmpty();
}

// A folder of the test's own, which is also LibreOffice's HOME.
struct CartellaLibreOffice : testing_support::TempFolder {
    // The base class has already made the folder when path() is read here. Programs started later
    // inherit the variable, so this object must be built before the first conversion of a test.
    CartellaLibreOffice() { qputenv("HOME", path().toUtf8()); }
};

} // namespace

// Both exports go to the same path, so the empty content after the second one also shows that the
// header written by the first was replaced and not kept.
TEST(EsportaTesto, EmptyAnswerGivesHeaderOrNothing)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT CODICE, QTA FROM ART WHERE 1 = 0"));
    const QString p = dir.path() + QStringLiteral("/vuoto.csv");
    TOpzioniEsportaTesto o;
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    EXPECT_EQ(leggi(p), QByteArray("CODICE;QTA\r\n"));
    o.SaltaIntestazioni = true;
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    EXPECT_EQ(leggi(p), QByteArray());
}

TEST(EsportaTesto, QualifiedHeaderFixedLengthAndNumberDisplay)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT CODICE, QTA, PREZZO FROM ART ORDER BY CODICE"));
    const QString p = dir.path() + QStringLiteral("/q.csv");
    TOpzioniEsportaTesto o;
    o.QualificaCampi = true;
    // The callback gives 1 for column 2, PREZZO, and 0 for the other columns. That is what puts
    // the price in its 15 wide display form, while QTA stays a bare "3" and its zero stays "0".
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, [](int c) { return c == 2 ? 1 : 0; });
    // Rows end in CR LF, so splitting at the line feed leaves the carriage return at the end of
    // each expected row.
    const QList<QByteArray> righe = leggi(p).split('\n');
    // In ART, CODICE is the VARCHAR(10) declared NOT NULL, QTA the INTEGER and PREZZO the FLOAT;
    // the qualified names differ by these properties.
    EXPECT_EQ(righe[0], QByteArray("*A10_CODICE;I_QTA;N_PREZZO\r"));
    // PREZZO (FLOAT): width 15, two decimals right-aligned; 0 gives an empty cell.
    EXPECT_EQ(righe[1], QByteArray("A1;3;       1.234,50\r"));
    EXPECT_EQ(righe[2], QByteArray("B2;0;\r"));

    // The first export has read the answer through, so the query is opened again for the second
    // one to start from the first row.
    r.q.close();
    r.q.open();
    // Fresh options, so that the qualified header of the first export is off again.
    o = TOpzioniEsportaTesto();
    o.LunghezzaFissa = true;
    o.Separatore = QStringLiteral("|");
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, [](int c) { return c == 2 ? 1 : 0; });
    const QList<QByteArray> fisse = leggi(p).split('\n');
    // The widths are 10 for CODICE, as declared, 11 for QTA, room enough for -2147483648, and 15
    // for PREZZO. Header and data are padded to the same width, and the zero price becomes 15
    // blanks.
    EXPECT_EQ(fisse[0], QByteArray("CODICE    |QTA        |PREZZO         \r"));
    EXPECT_EQ(fisse[1], QByteArray("A1        |3          |       1.234,50\r"));
    EXPECT_EQ(fisse[2], QByteArray("B2        |0          |               \r"));
}

TEST(EsportaTesto, MemosWithTagAndWindows1252)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT NOTE FROM ART ORDER BY CODICE"));
    const QString p = dir.path() + QStringLiteral("/m.csv");
    TOpzioniEsportaTesto o;
    o.MemoEstesi = true;
    o.TagRitornoCapo = QStringLiteral("<br>");
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    // The ";" inside the memo comes out as "," so that it can't split the cell, and the line break
    // becomes the tag, which keeps the record on one line. The accented letter is the single byte
    // E8, not the two bytes of UTF-8.
    EXPECT_EQ(leggi(p), QByteArray("NOTE\r\nuno,due<br>tre\r\ncaff\xE8\r\n"));
    // The euro sign has its own place in Windows-1252, byte 80. The Polish letter has none and
    // becomes a question mark.
    EXPECT_EQ(CodificaWindows1252(QStringLiteral("è€ł")), QByteArray("\xE8\x80?"));
}

// Walks through the types in one dialog, because the rules depend on what was there before: item 3
// changes the extension, item 1 puts a table name in place of the file name, and going back to
// item 0 must bring back the first name with its capitals. The name and separator are passed by
// reference, so they are declared before the dialog.
TEST(EsportaDialogo, TypeChangesTheExtensionAndBack)
{
    QString nome = QStringLiteral("ARTICOLI.CSV"), sep = QStringLiteral(";");
    TQIBEspForm dlg(nullptr, nome, sep, QStringLiteral("DITTA"), nullptr, nullptr);
    EXPECT_EQ(dlg.caption(), QStringLiteral("Esporta - Ditta: DITTA"));
    dlg.ImpostaItemTipo(3);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("ARTICOLI.xlsx"));
    // Passes when the merge button is enabled for item 3.
    EXPECT_FALSE(dlg.ButtonApriExcelUnione->isEnabled() == false);
    dlg.ImpostaItemTipo(1);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("EXPORT"));
    EXPECT_EQ(dlg.ButtonNomeFile->text(), QStringLiteral("Nome Tabella"));
    dlg.ImpostaItemTipo(0);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("ARTICOLI.CSV"));
    dlg.ButtonLunghezzaFissa->setChecked(true);
    // Fixed length puts its own separator in the field; clearing the box must restore the one used
    // before.
    EXPECT_EQ(dlg.EditSeparatore->text(), QStringLiteral("|"));
    dlg.ButtonLunghezzaFissa->setChecked(false);
    EXPECT_EQ(dlg.EditSeparatore->text(), QStringLiteral(";"));

    // The script has to exist before the click, so that the message is recorded for the test to
    // read. With no preset workbook named, the merge is refused and Esito keeps its starting 0.
    plat::ScriptedMessages m;
    dlg.ImpostaItemTipo(3);
    dlg.ApriFoglioUnioneClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Excel preimpostato \"\" non trovato")));
    EXPECT_EQ(dlg.Esito, 0);
}

TEST(LibreOffice, ColumnLettersAndCheckOrder)
{
    // The values sit on both sides of each change of length: 26 and 27, then 702, which is 26 * 26
    // + 26, and 703.
    for (auto [n, l] : std::vector<std::pair<int, const char*>>{{1, "A"}, {26, "Z"}, {27, "AA"}, {702, "ZZ"}, {703, "AAA"}}) {
        QString lettere;
        LettereColonna(n, lettere);
        EXPECT_EQ(lettere, QString::fromLatin1(l)) << n;
    }
    testing_support::TempFolder dir;
    TSofficeConvertTo c;
    // Gives the text of the first check that fails, or an empty text when the checks pass. It
    // holds the converter by reference, so it sees the fields as they are at each call. The steps
    // below repair one field at a time and so pin down the order of the checks.
    auto messaggio = [&] {
        try {
            c.Verifica();
        } catch (const ErroreConversione& e) {
            return e.text();
        }
        return QString();
    };
    // The constructor fills the folder when LibreOffice is installed; clearing it makes the result
    // the same on each machine.
    c.DirectoryBin.clear();
    EXPECT_EQ(messaggio(), QStringLiteral("Directory bin LibreOffice non specificata"));
    c.DirectoryBin = dir.path() + QStringLiteral("/manca/");
    EXPECT_EQ(messaggio(), QStringLiteral("Directory bin LibreOffice \"%1\" non trovata").arg(c.DirectoryBin));
    c.DirectoryBin = dir.path() + QStringLiteral("/");
    EXPECT_EQ(messaggio(), QStringLiteral("File Input non specificato"));
    c.FileInput = dir.path() + QStringLiteral("/in.csv");
    EXPECT_EQ(messaggio(), QStringLiteral("File Input \"%1\" non trovato").arg(c.FileInput));
    QFile f(c.FileInput);
    // Opening for writing is enough to create the file. Verifica asks that the input exists, not
    // that it has content.
    f.open(QIODevice::WriteOnly);
    f.close();
    EXPECT_EQ(messaggio(), QStringLiteral("File Output non specificato"));
    c.FileOutput = dir.path() + QStringLiteral("/out.xlsx");
    // A zero delimiter is refused because CampiVirgolettatiComeTesto is true by default. This
    // check comes last, so the other fields must already be valid for its message to appear.
    c.DelimitatoreTesto = 0;
    EXPECT_EQ(messaggio(), QStringLiteral("Text Delimiter non specificato"));
    c.DelimitatoreTesto = 34;
    EXPECT_EQ(messaggio(), QString());
    // The filter options follow the field defaults: 59 and 34 are the character codes of the
    // semicolon and the double quote, and 1 is the first row read. The last word is the flag for
    // quoted fields as text.
    EXPECT_TRUE(c.Argomenti().contains(QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,0,0,true")));
}

// Input and output have different base names, which forces the rename after the conversion. An
// older file already stands under the output name, so the test also covers its removal.
TEST(LibreOffice, ConvertsToXlsxUnderTheRequestedName)
{
    if (!libreOffice()) GTEST_SKIP() << "LibreOffice non installato";
    CartellaLibreOffice dir;
    TSofficeConvertTo c;
    c.Formato = 1;
    c.FileInput = dir.path() + QStringLiteral("/20260101000000000.csv");
    c.FileOutput = dir.path() + QStringLiteral("/REPORT.xlsx");
    QFile in(c.FileInput);
    in.open(QIODevice::WriteOnly);
    in.write("TESTO;N\r\n\"a \"\"b\"\" ,c\";1,5\r\n");
    in.close();
    QFile vecchio(c.FileOutput);
    vecchio.open(QIODevice::WriteOnly);
    vecchio.write("vecchio");
    vecchio.close();
    c.Converti();
    const QByteArray out = leggi(c.FileOutput);
    // An .xlsx workbook is a zip archive and starts with "PK"; the old content "vecchio" would
    // fail here.
    EXPECT_TRUE(out.startsWith("PK"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/20260101000000000.xlsx")));
    // Read under it_IT.UTF-8: "1,5" arrives as the number 1.5, the quoted
    // text keeps its quotes and comma.
    const QString foglio = testing_support::FoglioInCsv(c.FileOutput);
    EXPECT_TRUE(foglio.contains(QStringLiteral("\"a \"\"b\"\" ,c\",1.5"))) << foglio.toStdString();
}

// Checks both sides of each limit. For .xls 65536 - 1 header row = 65535 records fit without a
// question, and 65536 records bring it up. With the merge's range row the limit drops to 65534, so
// 65535 records already ask.
TEST(LibreOffice, RowLimitCountsEverySheetRow)
{
    EXPECT_EQ(DomandaRigheFoglio(0, false, 65535), QString());
    EXPECT_EQ(DomandaRigheFoglio(0, false, 65536),
              QStringLiteral("Ci sono 65.536 record da esportare. Il formato XLS può gestire fino a 65.536 righe: "
                             "continuare lo stesso?"));
    EXPECT_EQ(RigheDatiFoglio(0, false), 65535);
    // The merge's range row takes one more.
    EXPECT_FALSE(DomandaRigheFoglio(0, true, 65535).isEmpty());
    EXPECT_EQ(RigheDatiFoglio(0, true), 65534);
    EXPECT_EQ(DomandaRigheFoglio(1, false, 1048575), QString());
    EXPECT_EQ(DomandaRigheFoglio(1, false, 1048576),
              QStringLiteral("Ci sono 1.048.576 record da esportare. Il formato XLSX può gestire fino a 1.048.576 "
                             "righe: continuare lo stesso?"));
}

TEST(LibreOffice, OutputHeldByAnotherProcessIsRefused)
{
    testing_support::TempFolder dir;
    TSofficeConvertTo c;
    // Any existing folder satisfies the check of the program folder, so this test runs without
    // LibreOffice.
    c.DirectoryBin = dir.path() + QStringLiteral("/");
    c.FileInput = dir.path() + QStringLiteral("/in.csv");
    c.FileOutput = dir.path() + QStringLiteral("/REPORT.xlsx");
    // Both files are created first: a file that isn't there would stop Verifica at an earlier
    // message.
    for (const QString& p : {c.FileInput, c.FileOutput}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcess tiene;
    // flock takes the lock on the output file and holds it while it runs the sleep. The 30 seconds
    // outlast the polling below, whose pauses add up to 50 * 50 ms = 2.5 seconds.
    tiene.start(QStringLiteral("flock"), {c.FileOutput, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(tiene.waitForStarted());
    QString testo;
    // waitForStarted tells that the process runs, not that it already has the lock, so the check
    // is repeated until it fails or the tries run out.
    for (int i = 0; i < 50 && testo.isEmpty(); ++i) {
        QThread::msleep(50);
        try {
            c.Verifica();
        } catch (const ErroreConversione& e) {
            testo = e.text();
        }
    }
    tiene.kill();
    tiene.waitForFinished();
    EXPECT_EQ(testo, QStringLiteral("File %1 aperto in un'altra sessione").arg(c.FileOutput));
}

namespace {

void eventi() { testing_support::ProcessaEventi(); }

// The query window on ORDINI with its answer run, exporting through the
// dialog as the user fills it.
struct FinestraExport {
    // The order of these members matters: the table is built on the archive's database and
    // transaction, and the window on the table. Destruction runs the other way round.
    prova_query::Archivio a;
    plat::Table tabella;
    std::unique_ptr<TIBLQueryForm> f;
    // `utente`: the user's code in the installation the test set up (0: none);
    // `prima` fills the archive before the window runs its answer.
    explicit FinestraExport(int utente = 0, const std::function<void(testing_support::TempArchive&)>& prima = {})
        : tabella(&a.archivio.db(), &a.archivio.tr())
    {
        // Changes to the archive come before the table is opened and the query run, so that the
        // answer already contains them.
        if (prima) prima(a.archivio);
        tabella.setTableName(QStringLiteral("ORDINI"));
        tabella.open();
        f = std::make_unique<TIBLQueryForm>(nullptr, tabella, QStringLiteral("/bin/"), QStringLiteral("/lavoro/"),
                                            QStringLiteral("DITTA"), a.archivio.db(), utente);
        f->resize(900, 600);
        f->show();
        eventi();
        f->ButtonEsegui->click();
        eventi();
    }
    ~FinestraExport()
    {
        // The window goes first because it works on the table and the database; only then is a
        // transaction still open committed.
        f.reset();
        if (a.archivio.tr().inTransaction()) a.archivio.tr().commit();
    }
    // One export: the dialog gets the type and the name, then "Esporta".
    void esporta(int tipo, const QString& nome, const QString& schermata = QString(), const QString& cartella = QString())
    {
        // The driver must be in place before the export button is pressed, because the dialog is
        // handled while that call is still running. Forms of another type are left alone.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* dlg = dynamic_cast<TQIBEspForm*>(&form);
            if (!dlg) return;
            // The type is set before the name: selecting an item applies its rules and may rewrite
            // the name field, which would undo the caller's text.
            dlg->ImpostaItemTipo(tipo);
            dlg->EditNomeFile->setText(nome);
            // Types 6 and 7 convert through LibreOffice and take the program's path from this
            // field.
            if (tipo >= 6) dlg->EditEseguibileExcel->setText(ProgrammaLibreOffice());
            if (!cartella.isEmpty()) dlg->EditPercorso->setText(cartella);
            if (!schermata.isEmpty()) testing_support::saveScreenshot(dlg, schermata);
            dlg->EsportaSempliceClick();
        });
        f->ButtonEsportaClick();
        eventi();
    }
    // The name goes into the statement as it stands, so a caller must pass a name that needs
    // quoting already delimited. The parameter hides the member of the same name.
    int righe(const QString& tabella)
    {
        return a.archivio.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
    }
};

} // namespace

TEST(EsportaFinestra, TableCopyRefusesExistingAndAsksForTmp)
{
    FinestraExport w;
    const int clienti = w.righe(QStringLiteral("CLIENTI"));
    {
        plat::ScriptedMessages m;
        // The name is typed in small letters and must still be recognised as the existing CLIENTI.
        // The row count afterwards shows that the refusal left the table as it was.
        w.esporta(1, QStringLiteral("clienti"), QStringLiteral("query_esporta"));
        EXPECT_TRUE(m.contains(QStringLiteral("La tabella esiste già: impossibile procedere.\r\rAssegnare un altro nome "
                                              "(si consigliano nomi che iniziano con \"TMP\"")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.righe(QStringLiteral("CLIENTI")), clienti);
    }
    {
        // A TMP name: the user declines, then accepts the drop.
        plat::ScriptedMessages m;
        // Answers are queued before the export, since the question comes up inside it. No leaves
        // the table with its single row; Yes replaces it with the four orders.
        m.answer(plat::mrNo);
        w.esporta(1, QStringLiteral("TMP_RSUCC0007_0000"));
        EXPECT_EQ(w.righe(QStringLiteral("TMP_RSUCC0007_0000")), 1);
        m.answer(plat::mrYes);
        w.esporta(1, QStringLiteral("TMP_RSUCC0007_0000"));
        // Index 0 means that the overwrite question was the first message shown.
        EXPECT_EQ(m.find(QStringLiteral("può essere sovrascritta")), 0);
        EXPECT_TRUE(m.contains(QStringLiteral("Export su tabella in formato interbase terminato")));
        EXPECT_EQ(w.righe(QStringLiteral("TMP_RSUCC0007_0000")), 4);
        // The apostrophe in the text must reach the new table unchanged.
        EXPECT_EQ(w.a.archivio.scalar(QStringLiteral("SELECT DESCR FROM TMP_RSUCC0007_0000 WHERE CODICE = 4")),
                  QStringLiteral("D'ANGELO dadi"));
    }
    {
        // A name shaped as a statement only names a new table.
        plat::ScriptedMessages m;
        w.esporta(1, QStringLiteral("TMP_A\"; DROP TABLE CLIENTI"));
        EXPECT_TRUE(m.contains(QStringLiteral("Export su tabella in formato interbase terminato")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.righe(QStringLiteral("CLIENTI")), clienti);
        // The same name written as a delimited identifier, with its inner quote doubled. Finding
        // four rows under it shows that the whole text, semicolon included, became the table's
        // name.
        EXPECT_EQ(w.righe(QStringLiteral("\"TMP_A\"\"; DROP TABLE CLIENTI\"")), 4);
    }
}

TEST(EsportaFinestra, TableCopyRefusedToAReadOnlyUser)
{
    testing_support::TestInstallation inst;
    // The two users differ in their profile, 150 against 100, and their codes are passed to the
    // windows below. The installation has to be set up before a window is opened for either of
    // them.
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    const int operatore = inst.addUser(QStringLiteral("operatore"), QString(), 100);
    {
        FinestraExport w(lettore);
        plat::ScriptedMessages m;
        w.esporta(1, QStringLiteral("TMP_LETTORE"));
        EXPECT_TRUE(m.contains(QStringLiteral("Utente abilitato alla sola consultazione: la copia su tabella non è "
                                              "consentita.\rScegliere un'esportazione su file.")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("Export su tabella in formato interbase terminato")));
        // Looks in the system catalogue, because counting the rows of a table that was not created
        // would itself be an error.
        EXPECT_EQ(w.a.archivio.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                                     "'TMP_LETTORE'")).toInt(), 0);
        // The existing TMP table is neither asked about nor dropped.
        w.esporta(1, QStringLiteral("TMP_RSUCC0007_0000"));
        EXPECT_EQ(m.find(QStringLiteral("può essere sovrascritta")), -1);
        EXPECT_EQ(w.righe(QStringLiteral("TMP_RSUCC0007_0000")), 1);
    }
    {
        // Profile 100 still writes tables.
        FinestraExport w(operatore);
        // Fixes the number the copy is compared with: this window has an archive of its own, whose
        // ORDINI must hold four rows.
        ASSERT_EQ(w.righe(QStringLiteral("ORDINI")), 4);
        plat::ScriptedMessages m;
        w.esporta(1, QStringLiteral("TMP_OPERATORE"));
        EXPECT_TRUE(m.contains(QStringLiteral("Export su tabella in formato interbase terminato")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.righe(QStringLiteral("TMP_OPERATORE")), 4);
    }
}

TEST(EsportaFinestra, TextExportFromTheWindow)
{
    FinestraExport w;
    testing_support::TempFolder dir;
    plat::ScriptedMessages m;
    const QString file = dir.path() + QStringLiteral("/ORDINI.CSV");
    // The full path goes into the name field and no folder is given, so the dialog's folder text
    // stays as it was.
    w.esporta(0, file);
    EXPECT_TRUE(m.contains(QStringLiteral("EXPORT SU FILE TERMINATO !!!"))) << m.texts().join(QLatin1Char('|')).toStdString();
    const QList<QByteArray> righe = leggi(file).split('\n');
    // A header and four orders make at least five pieces; the test stops here if they are not
    // there, before it indexes the list.
    ASSERT_GE(righe.size(), 5);
    EXPECT_TRUE(righe[0].startsWith("CODICE;DESCR;PREZZO;QTA")) << righe[0].toStdString();
}

TEST(EsportaFinestra, SpreadsheetTypesThroughTheSiblings)
{
    FinestraExport w;
    testing_support::TempFolder dir;
    qputenv("HOME", dir.path().toUtf8());
    {
        // Without the library in the program folder.
        plat::ScriptedMessages m;
        // Points the program folder at an empty temporary folder, so that the libraries can't be
        // found there. Type 4 must then name Foglix.dll and type 3 Exvarno.dll.
        plat::setProgramFolder(dir.path());
        w.esporta(4, dir.path() + QStringLiteral("/ORDINI.CSV"));
        EXPECT_TRUE(m.contains(QStringLiteral("Attenzione: file \"Foglix.dll\" mancante")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        w.esporta(3, QStringLiteral("ORDINI.xlsx"), QString(), dir.path());
        EXPECT_TRUE(m.contains(QStringLiteral("Non trovato il file Exvarno.dll")));
    }
    QString bin;
    PercorsoLibreOffice(bin);
    if (bin.isEmpty() || qEnvironmentVariable("WARF_BIN_DIR").isEmpty()) {
        // GTEST_SKIP leaves the test at once, so the program folder is reset before it; the
        // setting would otherwise carry over into later tests.
        plat::setProgramFolder(QString());
        GTEST_SKIP() << "LibreOffice o cartella programma mancanti";
    }
    plat::setProgramFolder(qEnvironmentVariable("WARF_BIN_DIR"));
    // Each case gives the type, the name typed, the file expected and its first bytes. "PK" opens
    // the zip archive of an .xlsx, D0 CF 11 E0 the compound file of an .xls. Types 4 and 5 are
    // given a .CSV name and must leave an .xls with the same base name.
    const std::vector<std::tuple<int, QString, QString, QByteArray>> casi{
        {3, QStringLiteral("ORDINI.xlsx"), QStringLiteral("ORDINI.xlsx"), QByteArray("PK")},
        {2, QStringLiteral("ORDINI.xls"), QStringLiteral("ORDINI.xls"), QByteArray("\xD0\xCF\x11\xE0")},
        {4, QStringLiteral("L.CSV"), QStringLiteral("L.xls"), QByteArray("\xD0\xCF\x11\xE0")},
        {5, QStringLiteral("LT.CSV"), QStringLiteral("LT.xls"), QByteArray("\xD0\xCF\x11\xE0")}};
    for (const auto& [tipo, nome, file, firma] : casi) {
        SCOPED_TRACE(tipo);
        plat::ScriptedMessages m;
        w.esporta(tipo, nome, QString(), dir.path());
        EXPECT_TRUE(m.contains(QStringLiteral("EXPORT SU FILE EXCEL TERMINATO !!!")))
            << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(testing_support::InizioFile(dir.path() + QLatin1Char('/') + file, firma.size()), firma);
    }
    // "Excel L" reads the numeric columns as numbers, "Excel L testo" as text.
    EXPECT_TRUE(testing_support::FoglioInCsv(dir.path() + QStringLiteral("/L.xls")).contains(QStringLiteral(",12.5,3,")));
    // In the sheet read back as CSV a text cell is quoted and a number is not, so "3" in quotes
    // proves that the quantity was stored as text.
    EXPECT_TRUE(testing_support::FoglioInCsv(dir.path() + QStringLiteral("/LT.xls")).contains(QStringLiteral("\"3\"")));
    plat::setProgramFolder(QString());
}

namespace {

// ORDINI filled up to `ultimo` orders in one statement on the server.
void riempiOrdini(testing_support::TempArchive& a, int ultimo)
{
    plat::Statement s(&a.db(), &a.tr());
    s.paramCheck = false;
    // Counting starts after the highest code present. With orders 1 to 4 in the table, a limit of
    // 65535 adds 5 to 65535; a second call with 65536 adds a single order. A limit already reached
    // adds nothing.
    s.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN SELECT MAX(CODICE) + 1 FROM ORDINI INTO :I; "
                            "WHILE (I <= %1) DO BEGIN INSERT INTO ORDINI (CODICE, DESCR, PREZZO, QTA) "
                            "VALUES (:I, 'riga ' || :I, 1.5, :I); I = I + 1; END END").arg(ultimo));
    s.execute();
    // The commit makes the new rows visible to transactions that start later, such as the one of a
    // repeated query.
    a.tr().commit();
}

std::string testi(const plat::ScriptedMessages& m) { return m.texts().join(QLatin1Char('|')).toStdString(); }

// The data rows of an .xls workbook: its lines read back, less the header.
int righeDati(const QString& xls)
{
    const QString csv = testing_support::FoglioInCsv(xls);
    // -1 marks a workbook that could not be read back, which keeps it apart from one with a header
    // and no data, which gives 0.
    if (csv.isEmpty()) return -1;
    return int(csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 1;
}

} // namespace

// An .xls sheet holds 65,536 rows: with the header, 65,535 answer rows fit;
// one more asks, Yes writes the 65,535 that fit, No writes nothing.
TEST(EsportaFinestra, XlsRowLimitThroughTheWindow)
{
    if (!libreOffice()) GTEST_SKIP() << "LibreOffice non installato";
    CartellaLibreOffice dir;
    FinestraExport w(0, [](testing_support::TempArchive& a) { riempiOrdini(a, 65535); });
    ASSERT_EQ(w.f->TabRispTmp.fieldCount(), 7);
    const QString domanda = QStringLiteral("Ci sono 65.536 record da esportare. Il formato XLS può gestire fino a 65.536 "
                                           "righe: continuare lo stesso?");
    const QString report = dir.path() + QStringLiteral("/REPORT.xls");
    {
        plat::ScriptedMessages m;
        w.esporta(6, QStringLiteral("REPORT.xls"), QString(), dir.path());
        // The full list of messages is compared, so this also proves that no question was asked at
        // exactly 65535 records.
        EXPECT_EQ(testi(m), "Operazione completata");
        EXPECT_EQ(testing_support::InizioFile(report, 4), QByteArray("\xD0\xCF\x11\xE0"));
        EXPECT_EQ(righeDati(report), 65535);
    }
    // One more order, and the answer run again as the user would.
    riempiOrdini(w.a.archivio, 65536);
    // The answer already on screen does not contain the new order; the window has to go back to
    // the query and run it again.
    w.f->ButtonRitorna->click();
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta());
    {
        plat::ScriptedMessages m;
        m.answer(plat::mrNo);
        w.esporta(6, QStringLiteral("NO.xls"), QString(), dir.path());
        EXPECT_EQ(testi(m), domanda.toStdString());
        ASSERT_EQ(m.shown().size(), 1u);
        EXPECT_EQ(m.shown()[0].type, plat::MsgType::Warning);
        EXPECT_EQ(m.shown()[0].buttons, plat::mbYesNo);
        // After No, neither the workbook nor the intermediate .csv may be left in the folder.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.csv"), QStringLiteral("NO.*")}, QDir::Files).isEmpty());
        m.answer(plat::mrNo);
        // The same refusal with the method called directly, without the dialog: No must come back
        // as false.
        EXPECT_FALSE(w.f->EsportaLibreOffice(0, dir.path() + QStringLiteral("/NO.xls"), ProgrammaLibreOffice(), false));
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/NO.xls")));
    }
    {
        plat::ScriptedMessages m;
        m.answer(plat::mrYes);
        w.esporta(6, QStringLiteral("REPORT.xls"), QString(), dir.path());
        // The question comes first and the completion after it, joined by the bar that testi puts
        // between messages.
        EXPECT_EQ(testi(m), (domanda + QStringLiteral("|Operazione completata")).toStdString());
        EXPECT_EQ(righeDati(report), 65535);
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());
    }
}

// The LibreOffice route writes the answer's values so that the workbook
// holds them as the user sees them: the quotes and the ";" of a text, a
// decimal as a number, a NULL date as an empty cell, a midnight time.
TEST(EsportaFinestra, LibreOfficeRoutesKeepTheValues)
{
    if (!libreOffice()) GTEST_SKIP() << "LibreOffice non installato";
    CartellaLibreOffice dir;
    // The extra column is added before the window runs its query, which brings the answer from
    // seven columns to eight. Order 1 gets the difficult values: quotes and a semicolon in the
    // text, a decimal, a NULL date and a time of midnight.
    FinestraExport w(0, [](testing_support::TempArchive& a) {
        a.execAll({QStringLiteral("ALTER TABLE ORDINI ADD ORA TIMESTAMP"),
                   QStringLiteral("UPDATE ORDINI SET DESCR = 'a \"b\"; \"\"c', PREZZO = 1.5, DATADOC = NULL, "
                                  "ORA = '2021-03-05 00:00:00' WHERE CODICE = 1")});
    });
    ASSERT_EQ(w.f->TabRispTmp.fieldCount(), 8);
    for (const auto& [tipo, nome, firma] : std::vector<std::tuple<int, QString, QByteArray>>{
             {6, QStringLiteral("REPORT.xls"), QByteArray("\xD0\xCF\x11\xE0")},
             {7, QStringLiteral("REPORT.xlsx"), QByteArray("PK")}}) {
        SCOPED_TRACE(tipo);
        const QString file = dir.path() + QLatin1Char('/') + nome;
        // A plain text file already stands under the output name; the signature check below fails
        // unless the export replaces it.
        QFile vecchio(file);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
        vecchio.close();
        plat::ScriptedMessages m;
        w.esporta(tipo, nome, QString(), dir.path());
        EXPECT_EQ(testi(m), "Operazione completata");
        EXPECT_EQ(testing_support::InizioFile(file, firma.size()), firma);
        const QString csv = testing_support::FoglioInCsv(file);
        EXPECT_TRUE(csv.startsWith(QStringLiteral("\"CODICE\",\"DESCR\",\"PREZZO\",\"QTA\""))) << csv.toStdString();
        const QString riga = csv.split(QLatin1Char('\n')).value(1);
        // The cell holds a "b", ""c: the semicolon has become a comma, and the CSV reading doubles
        // each quote again. The price 1.5 is unquoted and so a number, and the two commas in a row
        // are the empty DATADOC.
        EXPECT_TRUE(riga.startsWith(QStringLiteral("1,\"a \"\"b\"\", \"\"\"\"c\",1.5,3,1,,1,"))) << riga.toStdString();
        EXPECT_TRUE(riga.contains(QStringLiteral("00:00:00"))) << riga.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());
    }
    // For the merge the first row names the range of the rows written:
    // header on row 2, four orders on rows 3 to 6, eight columns.
    const QString unione = dir.path() + QStringLiteral("/UNIONE.xlsx");
    // Called directly, with format 1 for .xlsx and the last argument asking for the merge layout.
    // The range ends at row 2 + 4 = 6 and at H, the eighth letter.
    ASSERT_TRUE(w.f->EsportaLibreOffice(1, unione, ProgrammaLibreOffice(), true));
    EXPECT_TRUE(testing_support::FoglioInCsv(unione).startsWith(QStringLiteral("\"A2:H6\"")))
        << testing_support::FoglioInCsv(unione).toStdString();
}

// What the conversion reads of soffice, with a stand-in program in its
// place: only the written workbook is success; error output beside it (the
// warning Debian's LibreOffice writes on every run) is no failure; without
// the workbook its error output, or a text of ours when there is none.
TEST(LibreOffice, TheWrittenWorkbookIsTheSignOfSuccess)
{
    testing_support::TempFolder dir;
    const QString programma = dir.path() + QStringLiteral("/soffice");
    {
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The loop shifts through the arguments until one is left, the input file, and picks up
        // the value after --outdir on the way. Each mode exits with 0, so the exit code can't tell
        // success from failure. In mode "scrive" the workbook's content is LC_ALL, which lets the
        // test read the locale the program was started with.
        f.write("#!/bin/sh\n"
                "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
                "base=$(basename \"$1\" .csv)\n"
                "case \"$SOFFICE_PROVA\" in\n"
                "scrive) echo 'Warning: failed to launch javaldx - java may not function correctly' >&2;"
                " echo \"$LC_ALL\" > \"$out/$base.xlsx\";;\n"
                "errore) echo 'Error: source file could not be loaded' >&2;;\n"
                "esac\n"
                "exit 0\n");
        f.close();
        // Without the execute permission the script could not be started as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    TSofficeConvertTo c;
    c.DirectoryBin = dir.path() + QStringLiteral("/");
    c.Formato = 1;
    c.FileInput = dir.path() + QStringLiteral("/20260101000000000.csv");
    c.FileOutput = dir.path() + QStringLiteral("/REPORT.xlsx");
    QFile in(c.FileInput);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write("A\r\n1\r\n");
    in.close();
    // The writing mode comes last, so the two failing modes run while no output exists yet.
    // "niente" matches no branch of the script: it writes neither a file nor an error.
    for (const auto& [modo, atteso] : std::vector<std::pair<QByteArray, QString>>{
             {"niente", QStringLiteral("Conversione LibreOffice non riuscita")},
             {"errore", QStringLiteral("Error: source file could not be loaded")},
             {"scrive", QString()}}) {
        SCOPED_TRACE(modo.constData());
        qputenv("SOFFICE_PROVA", modo);
        QString testo;
        try {
            c.Converti();
        } catch (const ErroreConversione& e) {
            testo = e.text();
        }
        EXPECT_EQ(testo, atteso);
        // The output must exist exactly when no error is expected.
        EXPECT_EQ(QFile::exists(c.FileOutput), atteso.isEmpty());
    }
    qunsetenv("SOFFICE_PROVA");
    // soffice reads the numbers under the Italian settings.
    EXPECT_EQ(leggi(c.FileOutput), QByteArray("it_IT.UTF-8\n"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/20260101000000000.xlsx")));
}

// A failure of the export is shown before the plain export's dialog opens.
TEST(EsportaFinestra, FailureShownBeforeThePlainExportAsks)
{
    FinestraExport w;
    testing_support::TempFolder dir;
    plat::ScriptedMessages m;
    QStringList prima;
    int dialoghi = 0;
    // The first dialog is sent to a folder that doesn't exist, which makes the export fail. The
    // second one copies the messages shown so far before it cancels; finding the error in that
    // copy proves that it was shown before this dialog opened.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* dlg = dynamic_cast<TQIBEspForm*>(&form);
        if (!dlg) return;
        if (++dialoghi == 1) {
            dlg->EditNomeFile->setText(dir.path() + QStringLiteral("/manca/ORDINI.CSV"));
            dlg->EsportaSempliceClick();
        } else {
            prima = m.texts();
            dlg->CancelBtn->click();
        }
    });
    w.f->ButtonEsporta->click();
    eventi();
    EXPECT_EQ(dialoghi, 2);
    ASSERT_EQ(prima.size(), 1);
    EXPECT_TRUE(prima[0].startsWith(QStringLiteral("Operazione fallita:\rImpossibile scrivere il file \"")))
        << prima[0].toStdString();
    EXPECT_EQ(m.shown()[0].type, plat::MsgType::Error);
    // Cancelling the second dialog must add no further message.
    EXPECT_EQ(m.texts(), prima);
}

// The copy names the answer's columns as delimited identifiers: a name with
// blanks and small letters, or a reserved word, makes its column as it is.
TEST(EsportaFinestra, TableCopyDelimitsTheColumnNames)
{
    FinestraExport w;
    // The export reads this query, so giving it new SQL changes the answer without going through
    // the query page. One alias has a blank and small letters, the other is the reserved word SUM.
    w.f->TabRispTmp.close();
    w.f->TabRispTmp.ImpostaRigheSql({QStringLiteral("SELECT XX.CODICE AS \"Codice ordine\", XX.QTA AS \"SUM\""),
                                     QStringLiteral("FROM ORDINI XX")});
    w.f->TabRispTmp.open();
    plat::ScriptedMessages m;
    w.esporta(1, QStringLiteral("TMP_COLONNE"));
    EXPECT_EQ(testi(m), "Export su tabella in formato interbase terminato");
    // The archive's own transaction (the window's table) began before the copy.
    w.a.archivio.tr().commit();
    EXPECT_EQ(w.righe(QStringLiteral("TMP_COLONNE")), 4);
    // Orders 1 and 2 have the quantities 3 and 5, hence 8. The statement itself works only if both
    // columns kept their names exactly.
    EXPECT_EQ(w.a.archivio.scalar(QStringLiteral("SELECT SUM(\"SUM\") FROM TMP_COLONNE WHERE \"Codice ordine\" < 3")),
              QStringLiteral("8"));
}
