// The transfer form against the local FTP service and the local HTTP
// service: both engines, as their memo lines and results show.
#include "channels/web/JovWeb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/servers/ServerFtp.h"
#include "testing/servers/ServerHttp.h"

namespace {

using testing_support::ServerFtp;
using testing_support::TempFolder;
using warf::TJovWebForm;

// Drives TJovWebForm against FTP and HTTP services started by the tests themselves, and judges it
// by its memo lines, messages, exceptions and the files left on disk. An Ftp serves an empty
// temporary folder and holds a form set up for it; a test then calls Connetti before the other
// commands. Loops over the two engines build a new Ftp in each round, so no round sees the files
// of another. Where the engines differ, in matching names or in raising errors, the difference
// itself is what the tests expect.
const QString kUtente = QStringLiteral("negozio");
const QString kPassword = QStringLiteral("S3greta!x");

// Blank lines are dropped, so comparisons see only lines with text. Calling last() on the result
// needs at least one such line.
QStringList righe(const QPlainTextEdit& memo)
{
    return memo.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Sorts its own copy, so that a listing can be compared without relying on the order in which the
// server names its files.
QStringList ordinati(QStringList l)
{
    l.sort();
    return l;
}

// A remote root (`remoto`) served to one user, and a form on it.
struct Ftp {
    // Sets the form up but does not connect: a test calls Connetti itself and decides what a
    // refusal means.
    explicit Ftp(int motore, ServerFtp::Opzioni opzioni = {})
        : server(kUtente, kPassword, remoto.path(), opzioni), jov(nullptr)
    {
        jov.HostFTP = server.Host();
        jov.UserFTP = kUtente;
        jov.PwdFTP = kPassword;
        jov.TipoFTP = motore;
        jov.Passivo = true;
        // The local service has no TLS.
        jov.InChiaroConsentito = true;
    }
    // The order of these members matters: remoto must exist before server, whose constructor takes
    // its path, and on destruction jov goes before the server it may still be connected to.
    TempFolder remoto;
    ServerFtp server;
    TJovWebForm jov;
    QPlainTextEdit memo;
};

TEST(JovWeb, ConnessioneConLaPasswordGiustaOSbagliataPerEntrambiIMotori)
{
    for (int motore : {TJovWebForm::MotoreFastNet, TJovWebForm::MotoreIndy}) {
        SCOPED_TRACE(motore);
        Ftp f(motore);
        // A port of 0 means that the service did not start; stopping here shows its own errors
        // instead of a puzzling refusal to connect.
        ASSERT_NE(f.server.Porta(), 0) << f.server.Errori().toStdString();
        EXPECT_TRUE(f.jov.Connetti(&f.memo));
        EXPECT_TRUE(righe(f.memo).contains(QStringLiteral("Connessione effettuata")));

        // The second attempt writes to a memo of its own, so its last line and the search for the
        // password concern that attempt alone.
        QPlainTextEdit memo2;
        f.jov.PwdFTP = QStringLiteral("sbagliata");
        EXPECT_FALSE(f.jov.Connetti(&memo2));
        EXPECT_EQ(righe(memo2).last(), QStringLiteral("Connessione assente"));
        EXPECT_FALSE(memo2.toPlainText().contains(QStringLiteral("sbagliata")));
    }
}

TEST(JovWeb, IlRegistroDeiComandiCopreLaPassword)
{
    Ftp f(TJovWebForm::MotoreIndy);
    ASSERT_TRUE(f.jov.Connetti(&f.memo));
    const QStringList r = righe(f.memo);
    EXPECT_TRUE(r.contains(QStringLiteral("USER negozio")));
    // The mask has eight asterisks while kPassword has nine characters, so the log does not give
    // away the length either.
    EXPECT_TRUE(r.contains(QStringLiteral("PASS ********")));
    EXPECT_FALSE(f.memo.toPlainText().contains(kPassword));
    // The FastNet engine logs no command at all.
    Ftp g(TJovWebForm::MotoreFastNet);
    ASSERT_TRUE(g.jov.Connetti(&g.memo));
    // The whole memo is compared, not single lines, so one logged command more would fail here.
    EXPECT_EQ(righe(g.memo), QStringList({QStringLiteral("Connessione in corso..."), QStringLiteral("Connesso"),
                                          QStringLiteral("Connessione effettuata")}));
}

TEST(JovWeb, SenzaServerIlMotoreFastNetLoDiceInUnMessaggio)
{
    plat::ScriptedMessages messaggi;
    TJovWebForm jov(nullptr);
    QPlainTextEdit memo;
    // TipoFTP stays as the form's constructor left it. Port 1 of the local machine is expected to
    // have no listener, so the connection fails without any outside server.
    jov.HostFTP = QStringLiteral("127.0.0.1:1");
    jov.UserFTP = kUtente;
    jov.PwdFTP = kPassword;
    EXPECT_FALSE(jov.Connetti(&memo));
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Connessione Internet non riuscita. Verificare i parametri e riprovare")));
    EXPECT_EQ(righe(memo).last(), QStringLiteral("Connessione assente"));
}

TEST(JovWeb, InvioDeiSoliFileOrdinariDellaMaschera)
{
    for (int motore : {TJovWebForm::MotoreFastNet, TJovWebForm::MotoreIndy}) {
        SCOPED_TRACE(motore);
        Ftp f(motore);
        TempFolder locale;
        locale.write(QStringLiteral("a.csv"), "uno;1\r\n");
        // 70000 bytes are more than 64 KiB (65536), so a transfer that stopped after one block of
        // that size would show in the comparison below.
        locale.write(QStringLiteral("b.csv"), QByteArray(70000, 'x'));
        locale.write(QStringLiteral("c.txt"), "tre");
        // From here three names fit *.csv and still must not be sent: a hidden file, a folder and
        // a link to a.csv. c.txt is an ordinary file that the mask leaves out.
        locale.write(QStringLiteral(".d.csv"), "nascosto");
        QDir(locale.path()).mkdir(QStringLiteral("e.csv"));
        ASSERT_TRUE(QFile::link(locale.file(QStringLiteral("a.csv")), locale.file(QStringLiteral("f.csv"))));
        QDir(f.remoto.path()).mkdir(QStringLiteral("in"));
        ASSERT_TRUE(f.jov.Connetti(&f.memo));
        // InviaFiles is given no remote folder: the files land in the current one, which this call
        // sets.
        f.jov.CambiaDir(QStringLiteral("in"), &f.memo);

        QPlainTextEdit memo;
        f.jov.InviaFiles(locale.path() + QLatin1Char('/'), QStringLiteral("*.csv"), &memo);

        const QStringList r = righe(memo);
        EXPECT_TRUE(r.contains(QStringLiteral("Trasferimento a.csv effettuato")));
        EXPECT_TRUE(r.contains(QStringLiteral("Trasferimento b.csv effettuato")));
        EXPECT_FALSE(memo.toPlainText().contains(QStringLiteral("c.txt")));
        EXPECT_FALSE(memo.toPlainText().contains(QStringLiteral("d.csv")));
        EXPECT_FALSE(memo.toPlainText().contains(QStringLiteral("e.csv")));
        EXPECT_FALSE(memo.toPlainText().contains(QStringLiteral("f.csv")));
        const QDir in(f.remoto.path() + QStringLiteral("/in"));
        // The listing includes hidden files, so a .d.csv sent without a memo line would be caught
        // too. QDir sorts by name, hence the fixed order.
        EXPECT_EQ(in.entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
        QFile b(in.filePath(QStringLiteral("b.csv")));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(b.readAll(), QByteArray(70000, 'x'));
        QFile a(in.filePath(QStringLiteral("a.csv")));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), QByteArray("uno;1\r\n"));   // binary: the line ends as they were

        // A mask that matches nothing sends and logs nothing.
        QPlainTextEdit vuoto;
        f.jov.InviaFiles(locale.path(), QStringLiteral("*.xml"), &vuoto);
        EXPECT_TRUE(vuoto.toPlainText().isEmpty());
    }
}

TEST(JovWeb, ElencoConLaRegolaDelleEstensioniDiOgniMotore)
{
    // FastNet compares extensions by case and Indy does not: .TXT finds c.TXT alone with the
    // first, b.txt and c.TXT with the second. d.txt.bak never matches .txt because the end of the
    // name counts, and .* takes all four files.
    struct Caso {
        int motore;
        QString estensione;
        QStringList attesi;
    } casi[] = {
        {TJovWebForm::MotoreFastNet, QStringLiteral(".TXT"), {QStringLiteral("c.TXT")}},
        {TJovWebForm::MotoreFastNet, QStringLiteral(".txt"), {QStringLiteral("b.txt")}},
        {TJovWebForm::MotoreFastNet, QStringLiteral(".*"), {QStringLiteral("a.csv"), QStringLiteral("b.txt"),
                                                            QStringLiteral("c.TXT"), QStringLiteral("d.txt.bak")}},
        {TJovWebForm::MotoreIndy, QStringLiteral(".TXT"), {QStringLiteral("b.txt"), QStringLiteral("c.TXT")}},
        {TJovWebForm::MotoreIndy, QStringLiteral(".*"), {QStringLiteral("a.csv"), QStringLiteral("b.txt"),
                                                         QStringLiteral("c.TXT"), QStringLiteral("d.txt.bak")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.motore).arg(c.estensione).toStdString());
        Ftp f(c.motore);
        TempFolder r;
        for (const char* n : {"a.csv", "b.txt", "c.TXT", "d.txt.bak"})
            QFile(f.remoto.file(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
        QDir(f.remoto.path()).mkdir(QStringLiteral("sotto"));
        ASSERT_TRUE(f.jov.Connetti(&f.memo));
        // The old entry shows that ElencoFile replaces what the list held instead of adding to it.
        QStringList lista{QStringLiteral("vecchio")};
        f.jov.ElencoFile(lista, c.estensione);
        // The test leaves open whether an engine also lists folders: sotto is taken out if
        // present, and removeAll does nothing otherwise.
        lista.removeAll(QStringLiteral("sotto"));
        EXPECT_EQ(ordinati(lista), c.attesi);
    }
}

TEST(JovWeb, CartellaVuotaSenzaNomiAncheQuandoIlServerRispondeNoFilesFound)
{
    // Runs with the service's option off and on. In FTP 550 is a failure reply, yet both rounds
    // must end in an empty list and no exception.
    for (bool risposta550 : {false, true}) {
        SCOPED_TRACE(risposta550);
        Ftp f(TJovWebForm::MotoreIndy, {risposta550});
        QDir(f.remoto.path()).mkdir(QStringLiteral("vuota"));
        ASSERT_TRUE(f.jov.Connetti(&f.memo));
        f.jov.CambiaDir(QStringLiteral("vuota"), &f.memo);
        QStringList lista{QStringLiteral("vecchio")};
        EXPECT_NO_THROW(f.jov.ElencoFile(lista, QStringLiteral(".txt")));
        EXPECT_TRUE(lista.isEmpty());
        EXPECT_FALSE(f.jov.VerificaPresenzaFile());
    }
    // FastNet tells an empty listing apart.
    Ftp f(TJovWebForm::MotoreFastNet);
    ASSERT_TRUE(f.jov.Connetti(&f.memo));
    QStringList lista;
    f.jov.ElencoTuttiFile(lista);
    // The served root holds no file and the answer is still true, where Indy gave false above:
    // callers cannot read this result alike for both engines.
    EXPECT_TRUE(f.jov.VerificaPresenzaFile());
}

TEST(JovWeb, CartelleEFileRemotiCreatiRinominatiEdEliminati)
{
    for (int motore : {TJovWebForm::MotoreFastNet, TJovWebForm::MotoreIndy}) {
        SCOPED_TRACE(motore);
        Ftp f(motore);
        ASSERT_TRUE(f.jov.Connetti(&f.memo));
        f.jov.CreaDir(QStringLiteral("ordini"), &f.memo);
        f.jov.CambiaDir(QStringLiteral("ordini"), &f.memo);
        // CreaDir does not enter the folder it makes. The CambiaDir before this call is what puts
        // fatti inside ordini.
        f.jov.CreaDir(QStringLiteral("fatti"), &f.memo);
        const QString ordini = f.remoto.path() + QStringLiteral("/ordini");
        // The files are made straight on the served disk, without FTP; each temporary QFile closes
        // at once and leaves an empty file.
        for (const char* n : {"1.txt", "2.txt"}) QFile(ordini + QLatin1Char('/') + QLatin1String(n)).open(QIODevice::WriteOnly);
        // Both names are relative to the current remote folder, and a target with a folder in it
        // turns the rename into a move.
        f.jov.IdFTP1().Rinomina(QStringLiteral("1.txt"), QStringLiteral("fatti/1.txt"));
        EXPECT_TRUE(QFile::exists(ordini + QStringLiteral("/fatti/1.txt")));

        TempFolder locale;
        f.jov.IdFTP1().Scarica(QStringLiteral("fatti/1.txt"), locale.file(QStringLiteral("1.txt")));
        EXPECT_TRUE(QFile::exists(locale.file(QStringLiteral("1.txt"))));
        EXPECT_THROW(f.jov.IdFTP1().Scarica(QStringLiteral("manca.txt"), locale.file(QStringLiteral("manca.txt"))),
                     warf::ErroreTrasferimento);
        // A failed download must leave no empty local file that could pass for a received one.
        EXPECT_FALSE(QFile::exists(locale.file(QStringLiteral("manca.txt"))));

        // Deletes the files of the current folder only: fatti and the 1.txt inside it must
        // survive, since the steps below enter that folder and delete that file.
        f.jov.EliminaTuttiFile();
        EXPECT_FALSE(QFile::exists(ordini + QStringLiteral("/2.txt")));
        // A folder that is not there: the current one stays.
        EXPECT_THROW(f.jov.CambiaDir(QStringLiteral("nessuna"), &f.memo), warf::ErroreTrasferimento);
        EXPECT_EQ(f.jov.IdFTP1().DirCorrente(), QStringLiteral("/ordini"));
        f.jov.CambiaDir(QStringLiteral("fatti"), &f.memo);
        f.jov.EliminaFile(QStringLiteral("1.txt"));
        // The form leaves fatti, now empty, before removing it; the folder name given next is
        // relative to ordini.
        f.jov.CambiaDir(QStringLiteral(".."), &f.memo);
        f.jov.EliminaDir(QStringLiteral("fatti"));
        // Checked on disk because FastNet raises nothing when a folder cannot be removed, so a
        // silent call proves little.
        EXPECT_FALSE(QDir(ordini + QStringLiteral("/fatti")).exists());
    }
}

TEST(JovWeb, FallimentiCheOgniMotoreIgnoraOLasciaPassare)
{
    Ftp fn(TJovWebForm::MotoreFastNet);
    ASSERT_TRUE(fn.jov.Connetti(&fn.memo));
    // With FastNet a folder that cannot be removed leaves just a memo line, while a failed
    // deletion or change of folder also throws. EliminaDir and EliminaFile take no memo, so their
    // lines go to the one given to Connetti.
    EXPECT_NO_THROW(fn.jov.EliminaDir(QStringLiteral("nessuna")));
    EXPECT_THROW(fn.jov.EliminaFile(QStringLiteral("nessuno.txt")), warf::ErroreTrasferimento);
    EXPECT_THROW(fn.jov.CambiaDir(QStringLiteral("nessuna"), &fn.memo), warf::ErroreTrasferimento);
    const QStringList r = righe(fn.memo);
    EXPECT_TRUE(r.contains(QStringLiteral("RemoveDir failed")));
    EXPECT_TRUE(r.contains(QStringLiteral("Delete failed")));
    EXPECT_TRUE(r.contains(QStringLiteral("ChangeDir failed")));

    Ftp in(TJovWebForm::MotoreIndy);
    ASSERT_TRUE(in.jov.Connetti(&in.memo));
    // Indy is the reverse for these two calls: the folder removal throws and the file deletion is
    // ignored. Neither writes a "failed" line, so code that handles both engines cannot rely on
    // the memo.
    EXPECT_THROW(in.jov.EliminaDir(QStringLiteral("nessuna")), warf::ErroreTrasferimento);
    EXPECT_NO_THROW(in.jov.EliminaFile(QStringLiteral("nessuno.txt")));
    EXPECT_FALSE(in.memo.toPlainText().contains(QStringLiteral("failed")));
}

TEST(JovWeb, UnAltroMotoreNonFaNulla)
{
    // 3 stands for an engine the form does not know. Connetti returns false and the calls after it
    // must neither throw nor write to the memo.
    Ftp f(3);
    TempFolder locale;
    locale.write(QStringLiteral("a.csv"), "1");
    EXPECT_FALSE(f.jov.Connetti(&f.memo));
    f.jov.CambiaDir(QStringLiteral("nessuna"), &f.memo);
    f.jov.InviaFiles(locale.path(), QStringLiteral("*.csv"), &f.memo);
    QStringList lista{QStringLiteral("vecchio")};
    f.jov.ElencoFile(lista, QStringLiteral(".*"));
    // Nothing is expected to listen at this address, so a request really sent could fail and end
    // the test with an exception.
    f.jov.EseguiPhp(QStringLiteral("127.0.0.1:1/x.php"));
    f.jov.Disconnetti(&f.memo);
    // The list is emptied even though nothing was listed, so a caller is not left with the names
    // of an earlier listing.
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(f.memo.toPlainText().isEmpty());
    EXPECT_TRUE(QDir(f.remoto.path()).isEmpty());
}

TEST(JovWeb, PagineHttpChiamateEScaricate)
{
    testing_support::ServerHttp http;
    // The three answers are used up in the order of the calls below: 200 for the first EseguiPhp,
    // the file for ScaricaPhp, 404 for the last, which must throw.
    http.Rispondi(200, "fatto");
    http.Rispondi(200, "nome;mail\r\nAnna;a@b.it\r\n");
    http.Rispondi(404, "manca");
    TJovWebForm jov(nullptr);
    jov.Host = QStringLiteral("127.0.0.1:%1").arg(http.Porta());
    TempFolder locale;
    QPlainTextEdit memo;

    // EseguiPhp gets only the path and puts Host before it, while ScaricaPhp below is given the
    // address with the host included.
    jov.EseguiPhp(QStringLiteral("/elabora.php?lotto=3"));
    jov.ScaricaPhp(locale.file(QStringLiteral("contatti.csv")), jov.Host + QStringLiteral("/contatti.php"), &memo);
    EXPECT_THROW(jov.EseguiPhp(QStringLiteral("/manca.php")), warf::ErroreTrasferimento);

    const auto richieste = http.Richieste();
    // The size is asserted before indexing, since a missing request would otherwise be read past
    // the end of the list.
    ASSERT_EQ(richieste.size(), 3);
    EXPECT_EQ(richieste[0].percorso, QByteArray("/elabora.php?lotto=3"));
    EXPECT_EQ(richieste[1].percorso, QByteArray("/contatti.php"));
    QFile f(locale.file(QStringLiteral("contatti.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nome;mail\r\nAnna;a@b.it\r\n"));
    EXPECT_EQ(righe(memo), QStringList({QStringLiteral("Scaricamento file contatti..."),
                                        QStringLiteral("Scaricamento file contatti completato")}));

    // The Indy engine downloads nothing.
    jov.TipoFTP = TJovWebForm::MotoreIndy;
    jov.ScaricaPhp(locale.file(QStringLiteral("altro.csv")), jov.Host + QStringLiteral("/contatti.php"), &memo);
    EXPECT_FALSE(QFile::exists(locale.file(QStringLiteral("altro.csv"))));
    // The count stays at three: with Indy not even a request goes out, rather than a download
    // being thrown away.
    EXPECT_EQ(http.Richieste().size(), 3);
}

} // namespace
