// The web catalogue export on a temporary archive: the files compared
// byte for byte with files built by hand, the upload to a local FTP
// server, the helper program's call on a local HTTP server, the history,
// the "-COMPATIBILE" maintenance, the settings and the read-only user.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "channels/web/export/ExportWeb.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"
#include "testing/documents/ArchivioNote.h"
#include "channels/web/ClienteTrasferimento.h"
#include "testing/servers/ServerFtp.h"
#include "testing/servers/ServerHttp.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// GoogleTest looks this printer up through the argument's type. QString lives in the global
// namespace, so the function has to stand here, outside the unnamed namespace below, for a failed
// comparison to show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The local FTP server is started with this login and the settings carry the same one, so both
// sides must keep using these two constants.
const QString kUtente = QStringLiteral("sito");
const QString kPassword = QStringLiteral("Cat4logo!");

// A file that can't be opened yields a marker with its path instead of empty bytes. A comparison
// with an absent file then fails and names it, and two absent files with different paths don't
// compare as equal.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("(missing) ") + percorso.toUtf8();
    return f.readAll();
}
QByteArray atteso(const char* nome) { return leggi(testing_support::CartellaTest() + "dati/" + QString::fromLatin1(nome)); }

TEST(FileArticoliWeb, PricesInTheirShortestFormAndNoValueShiftsTheFields)
{
    // 1000000 is where a six-digit general format turns to 1e+06, and 0.0001 is a small value that
    // must keep its plain decimals; the site's file has to carry both without an exponent.
    const std::vector<std::pair<double, const char*>> prezzi = {{0, "0"}, {12.5, "12.5"}, {1000000, "1000000"},
                                                                {0.0001, "0.0001"}, {19.99, "19.99"}, {-3, "-3"}};
    for (const auto& [v, t] : prezzi) EXPECT_EQ(NumeroWeb(v), QString::fromLatin1(t)) << v;
    // The semicolon separates fields and CR LF ends a record, so either one inside a value would
    // break the line apart. The code's semicolon becomes a comma and the unit's line break one
    // blank, which keeps the record at 25 fields: the unit is still the sixth, and the eight
    // numbers still start at the thirteenth.
    TArticoloWeb a;
    a.Codice = "C;1";
    a.Udm = "P\r\nZ";
    const QByteArray riga = FileArticoliWeb({a});
    EXPECT_EQ(riga, "C,1;;;;;P Z;;;;;;;0;0;0;0;0;0;0;0;;;;;\r\n");
}

class ExportWebTest : public testing_support::ArchivioNote {
protected:
    // The steps build on each other: archive and settings first, then the data module whose
    // context the protected password needs, last the form, which works through the data module.
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // The rows of the base archive go first, so ids 1 to 4 are free and the expected files
        // depend on these four articles alone.
        sql("DELETE FROM ANAMAG");
        // Both descriptions hold a semicolon, so the comparison of whole files also covers the
        // cleaning of the fields.
        sql("INSERT INTO ANAMAG (ID, CODICE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
            "PREZZOLISTINOFORNITORE, PREZZOVENDITA, CODICEPRECEDENTE) VALUES (1, 'A1', '8001', 'Vite; testa', 'Zincata;M4', "
            "'PZ', 'FERR', 'VITI', 7.25, 12.5, 'A0')");
        sql(QString::fromUtf8("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CLASSIFICAZIONE1, STATUS, "
                              "CODICESOSTITUENTE, ESTCODICESOSTITUENTE) VALUES (2, 'A2', '12', 'Dado è', 'PZ', 'X;Y', 3, "
                              "'A3', '12')"));
        sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, PREZZOVENDITA, STATUS) VALUES (3, 'A3', 'Fuori vendita', 4, 2)");
        sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, PREZZOLISTINOFORNITORE, PREZZOVENDITA, STATUS) "
            "VALUES (4, 'A4', 'Rondella', 1000000, 0.1, 0)");
        sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'FERR', 'Ferramenta')");
        sql("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'VITI', 'Viti e bulloni')");

        locale = inst.programFolder() + QStringLiteral("web/");
        remoto = inst.programFolder() + QStringLiteral("ftp/");
        QDir().mkpath(locale);
        QDir().mkpath(remoto + QStringLiteral("catalogo"));
        plat::setProgramFolder(inst.programFolder());
        // QFile::link fails when the name is already taken, so an earlier entry has to be removed
        // before the helper is linked into the program folder.
        QFile::remove(inst.programFolder() + QStringLiteral("Pingora"));
        ASSERT_TRUE(QFile::link(QStringLiteral(WARF_PINGORA_PROVA), inst.programFolder() + QStringLiteral("Pingora")));
        argomenti = inst.programFolder() + QStringLiteral("pingora.txt");
        // A child process inherits the environment, so the variable must be set before an export
        // starts the helper. The helper leaves its arguments in that file, where chiamatePingora
        // reads them.
        qputenv("PINGORA_PROVA_ARGOMENTI", argomenti.toUtf8());

        // Port 1 stands for a server that can't be reached: a test that doesn't call avviaFtp runs
        // its export without a working upload.
        impostazione("EW_HOSTFTP", "127.0.0.1:1");
        impostazione("EW_USERFTP", kUtente);
        impostazione("EW_TIPOFTP", "1");
        impostazione("EW_PASSIVO", "1");
        impostazione("EW_DIR", "catalogo");
        impostazione("EW_ACQFILE", http.Indirizzo("/scambio/aggCatalogo.php"));
        impostazione("EW_DESTINAZFILE", locale + "catalogo.csv");
        dm = new TDataModuleWarf(contesto(utente));
        slot = dm;
        // The password goes through the protected setter and not through impostazione like the
        // others, and that setter needs a live context.
        SettaValoreTabXProtetto(dm->Contesto(), QStringLiteral("EW_PWDFTP"), kPassword);
        // The form receives the address of slot, not the data module itself, so slot is a member
        // of the fixture and outlives the form.
        f = std::make_unique<TExportWebForm>(&slot);
    }
    // The form goes before the data module it reaches through slot. The variable and the program
    // folder belong to the whole process and would otherwise carry over into the next test.
    void TearDown() override
    {
        f.reset();
        delete dm;
        ftp.reset();
        qunsetenv("PINGORA_PROVA_ARGOMENTI");
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The FTP server the settings name (slow to start: only where the
    // upload is looked at).
    void avviaFtp()
    {
        ftp = std::make_unique<testing_support::ServerFtp>(kUtente, kPassword, remoto);
        // The server is taken as started only with a port other than 0; its own error text is
        // shown when it isn't.
        ASSERT_NE(ftp->Porta(), 0) << ftp->Errori().toStdString();
        dm->Contesto()->SettaValoreTabX("EW_HOSTFTP", ftp->Host(), false);
        // The local service has no TLS.
        dm->Contesto()->SettaValoreTabX(warf::ImpostazioneInChiaro, QStringLiteral("1"), false);
    }
    QStringList chiamatePingora()
    {
        // The existence check is needed because leggi answers an absent file with a marker text,
        // which would count here as one call. Each line of the file is one entry, and no file
        // means no call.
        return QFile::exists(argomenti) ? QString::fromUtf8(leggi(argomenti)).split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    QString locale, remoto, argomenti;
    testing_support::ServerHttp http;
    std::unique_ptr<testing_support::ServerFtp> ftp;
    plat::ScriptedMessages messaggi;
    // These start as null because GoogleTest runs TearDown even when an assertion in SetUp stops
    // it halfway; deleting a null pointer is then harmless.
    TDataModuleWarf* dm = nullptr;
    TDataModuleBase* slot = nullptr;
    std::unique_ptr<TExportWebForm> f;
};

TEST_F(ExportWebTest, TheCatalogueGoesToTheSiteWhichIsToldToProcessItAndTheRunIsRecorded)
{
    avviaFtp();
    f->CheckBoxClassGrupp->setChecked(true);
    // Answers are queued before the click, since the question is asked and answered inside
    // ButtonExportClick.
    messaggi.answer(plat::mrYes);
    f->ButtonExportClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Effettuare l'esportazione?", "Export effettuato"}))
        << f->MemoRiepilogo->toPlainText().toStdString();
    EXPECT_EQ(leggi(locale + "catalogo.csv"), atteso("ArticoliWeb.csv"));
    EXPECT_EQ(leggi(locale + "Classi.csv"), atteso("Classi.csv"));
    EXPECT_EQ(leggi(locale + "Gruppi.csv"), atteso("Gruppi.csv"));
    // The uploaded copies are compared with the local files, which were just matched with the
    // expected ones, so a transfer that alters bytes shows up here.
    for (const char* n : {"catalogo.csv", "Classi.csv", "Gruppi.csv"})
        EXPECT_EQ(leggi(remoto + "catalogo/" + n), leggi(locale + n)) << n;
    EXPECT_EQ(chiamatePingora(), QStringList{http.Indirizzo("/scambio/aggCatalogo.php")});
    // A fatal check, because the next line reads the first request and must not run on an empty
    // list.
    ASSERT_EQ(http.Richieste().size(), 1);
    EXPECT_EQ(http.Richieste()[0].percorso, "/scambio/aggCatalogo.php");
    // LIST joins the values of all rows, so "3" proves both the total and that one run was
    // recorded; a second row with the same total would give "3,3".
    EXPECT_EQ(val("SELECT LIST(TOTARTICOLIEXP) FROM STOWEB"), "3");
    EXPECT_EQ(val("SELECT COUNT(*) FROM STOWEB WHERE DATAORA IS NOT NULL"), "1");

    // Without classes and groups, and with no server to reach: the catalogue
    // is written, the helper still runs, the run is recorded with its own id.
    QFile::remove(locale + "Classi.csv");
    dm->Contesto()->SettaValoreTabX("EW_HOSTFTP", "127.0.0.1:1", false);
    f->CheckBoxClassGrupp->setChecked(false);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonExportClick();
    EXPECT_EQ(messaggi.texts().last(), "Export effettuato");
    EXPECT_FALSE(QFile::exists(locale + "Classi.csv"));
    // The arguments file grows with each call: one entry from the first export, one from the
    // second.
    EXPECT_EQ(chiamatePingora().size(), 2);
    EXPECT_EQ(val("SELECT COUNT(DISTINCT ID) FROM STOWEB"), "2");
    // GEN_ID with a step of 0 reads the generator without moving it, so the comparison itself uses
    // up no id.
    EXPECT_EQ(val("SELECT MAX(ID) FROM STOWEB"), val("SELECT GEN_ID(IDSTOWEBCOUNTER, 0) FROM RDB$DATABASE"))
        << "the ids come from the generator, never from the highest id read";
    EXPECT_FALSE(f->MemoRiepilogo->toPlainText().contains(kPassword));
}

TEST_F(ExportWebTest, NoOnTheQuestionOrAnUnreadableSettingWritesNothing)
{
    // Two refusals in a row, the answer No and then an access type that isn't a number. The checks
    // at the end hold for both, so neither may leave a file, a helper call or a history row.
    messaggi.answer(plat::mrNo);
    f->ButtonExportClick();
    dm->Contesto()->SettaValoreTabX("EW_TIPOFTP", "x", false);
    messaggi.answer(plat::mrYes);
    f->ButtonExportClick();
    EXPECT_EQ(messaggi.texts().last(), QString::fromUtf8("Il tipo di accesso FTP delle impostazioni (\"x\") non è un numero intero"));
    EXPECT_FALSE(QFile::exists(locale + "catalogo.csv"));
    EXPECT_TRUE(chiamatePingora().isEmpty());
    EXPECT_EQ(val("SELECT COUNT(*) FROM STOWEB"), "0");
}

// One export at a time: while another user's export holds the mark nothing
// is written, uploaded or recorded.
TEST_F(ExportWebTest, AnExportWaitsForAnotherUsersExportToEnd)
{
    TDataModuleWarf altro(contesto(utente));
    // The mark is held through a second data module opened for the same user: what stops the
    // export is the mark being taken, not a different user name.
    TMarcaInCorso marca(altro.Contesto()->IBDatabase1, QStringLiteral("EXPORTWEB"), 0, 2);
    ASSERT_EQ(marca.Prendi(), TMarcaInCorso::TEsito::Presa);
    messaggi.answer(plat::mrYes);
    f->ButtonExportClick();
    EXPECT_EQ(messaggi.texts().last(),
              QString::fromUtf8("Esportazione già in corso da parte di un altro utente: riprovare quando sarà terminata"));
    EXPECT_FALSE(QFile::exists(locale + "catalogo.csv"));
    EXPECT_TRUE(chiamatePingora().isEmpty());
    EXPECT_EQ(val("SELECT COUNT(*) FROM STOWEB"), "0");
    marca.Rilascia();
}

TEST_F(ExportWebTest, CompatibleIsAppendedOnceAndLongDescriptionsAreCut)
{
    // The suffix has 12 characters and the finished text is limited to 50, which leaves 38 for the
    // description. 38 fits exactly, while 39 and 40 are cut to 38 and make up the two truncations
    // reported.
    const QString d38 = QString(38, 'a'), d39 = QString(39, 'b'), d40 = QString(40, 'c');
    int id = 10;
    // The ids run from 10 to 15. Extensions 12 and 13 are processed and 11 is left alone; a
    // description that already ends in the suffix and a NULL one aren't counted. Ids 10, 11 and 12
    // plus article A2 give the total of 4.
    for (const auto& [est, d] : std::vector<std::pair<QString, QString>>{
             {"12", d38}, {"13", d39}, {"12", d40}, {"12", "Vite-COMPATIBILE"}, {"11", "Altra"}, {"13", QString()}})
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES (%1, 'K%1', '%2', %3)")
                .arg(id++)
                .arg(est, d.isEmpty() ? QStringLiteral("NULL") : "'" + d + "'"));
    messaggi.answer(plat::mrYes);
    f->ButtonAssegnaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Avviare l'elaborazione?", "Elaborazione completata"}));
    EXPECT_EQ(f->MemoAssegnazione->toPlainText(),
              QString::fromUtf8("- Totale articoli elaborati: 4\n- Totale articoli dove è avvenuta troncatura descrizione: 2"))
        << "A2 of extension 12 too";
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 2"), QString::fromUtf8("Dado è-COMPATIBILE"));
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 10"), d38 + "-COMPATIBILE");
    EXPECT_EQ(val("SELECT CHAR_LENGTH(DESCRIZIONE1) FROM ANAMAG WHERE ID = 10"), "50");
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 11"), QString(38, 'b') + "-COMPATIBILE");
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 12"), QString(38, 'c') + "-COMPATIBILE");
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 13"), "Vite-COMPATIBILE");
    EXPECT_EQ(val("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 14"), "Altra");
    EXPECT_TRUE(f->ButtonExport->isEnabled()) << "the panels are enabled again";
}

TEST_F(ExportWebTest, ThePasswordIsKeptProtectedAndAReadOnlyUserChangesNothing)
{
    TImpExportWebForm d(nullptr, dm->Contesto());
    EXPECT_EQ(d.EditPwd->text(), kPassword);
    EXPECT_EQ(d.EditHostFtp->text(), "127.0.0.1:1");
    d.EditPwd->setText("Nuova#1");
    d.EditDir->setText("altrove");
    d.OKBtnClick();
    EXPECT_EQ(ValoreTabXProtetto(dm->Contesto(), "EW_PWDFTP"), "Nuova#1");
    // CONTAINING searches inside the text and ignores case, so the password would be found in any
    // setting, even as part of a longer value.
    EXPECT_EQ(val("SELECT COUNT(*) FROM TABX WHERE TESTO CONTAINING 'Nuova#1'"), "0") << "never stored as typed";
    EXPECT_EQ(dm->Contesto()->ValoreTabX("EW_DIR", false), "altrove");
    // A password stored as plain text before is still read.
    dm->Contesto()->SettaValoreTabX("EW_PWDFTP", "Vecchia", false);
    EXPECT_EQ(TImpExportWebForm(nullptr, dm->Contesto()).EditPwd->text(), "Vecchia");

    // A pointer variable is needed because the form takes its address. The inner block ends the
    // form before the data module is deleted.
    TDataModuleBase* ospite = new TDataModuleWarf(contesto(utenteRistretto));
    {
        TExportWebForm g(&ospite);
        // The export form applies the rights when asked to, whereas the settings form below has
        // its OK button disabled from construction on.
        g.ApplicaDirittiUtente();
        EXPECT_FALSE(g.ButtonExport->isEnabled());
        EXPECT_FALSE(g.ButtonAssegna->isEnabled());
        EXPECT_FALSE(TImpExportWebForm(nullptr, ospite->Contesto()).OKBtn->isEnabled());
    }
    delete ospite;
}

} // namespace
