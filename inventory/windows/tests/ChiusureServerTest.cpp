// The closing against a second user on one archive through a Firebird
// server, each in a process of its own: this test's process edits
// movements in the stock movement window while a second process (this
// executable again, running ChiusuraServerFiglio) runs the closing and
// stops inside it until told to go on, or is killed there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <memory>

#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "inventory/windows/ChiusureForm.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/windows/movimenti/InsMovForm.h"
#include "warehouse/windows/movimenti/MovMagForm.h"

using testing_support::ArchivioStoricoMagazzino;

namespace {

const char* const kVariabileFiglio = "WARF_CHIUSURA_FIGLIO";

QString leggi(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

void scrivi(const QString& file, const QString& testo)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(testo.toUtf8());
}

// Waits up to `ms` for the condition, processing events.
bool attendi(const std::function<bool()>& condizione, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condizione()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// The company folder's dati.ini pointing to the archive on the server.
void SuServer(const QString& cartellaDitta, const QString& server, const QString& percorso)
{
    plat::IniFile dati(cartellaDitta + QStringLiteral("dati.ini"));
    dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Nome Server"), server);
    dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Alias"), percorso);
}

} // namespace

// The second process: a user of its own installation whose company archive
// is the one on the server named in the control folder, closing warehouse 1
// on the dates written there; at the first step of its recalculation it
// writes "in_corso" and waits for "prosegui"; at the end it writes its
// messages to "esito".
TEST(ChiusuraServerFiglio, ClosesTheWarehouseWhenToldTo)
{
    const QString controllo = qEnvironmentVariable(kVariabileFiglio);
    if (controllo.isEmpty()) GTEST_SKIP() << "run by ChiusuraServer as its second process";
    const QDir c(controllo);
    plat::setLibraryFormats();
    testing_support::TestInstallation inst;
    const int utente = inst.addUser(QStringLiteral("mario"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    SuServer(inst.companyFolder(), leggi(c.filePath(QStringLiteral("server"))), leggi(c.filePath(QStringLiteral("archivio"))));
    const QStringList date = leggi(c.filePath(QStringLiteral("date"))).split(QLatin1Char(' '));
    ASSERT_EQ(date.size(), 2);

    auto dm = std::make_unique<warf::TDataModuleWarf>(inst.openContext(utente));
    warf::TDataModuleBase* modulo = dm.get();
    plat::ScriptedMessages messaggi;
    messaggi.answer(plat::mrYes);
    {
        warf::TChiusureForm f(&modulo);
        bool segnalato = false;
        f.OnAvanza = [&](warf::TElaborazioneFasi&) {
            if (segnalato) return;
            segnalato = true;
            scrivi(c.filePath(QStringLiteral("in_corso")), QStringLiteral("1"));
            attendi([&] { return c.exists(QStringLiteral("prosegui")); }, 120000);
        };
        f.EditDataChiusura->setText(date[0]);
        f.EditDataApertura->setText(date[1]);
        f.ButtonCreaChiusuraRiaperturaClick();
    }
    scrivi(c.filePath(QStringLiteral("esito")), messaggi.texts().join(QLatin1Char('|')));
}

// While the other process's closing of warehouse 1 runs, a store and a new
// movement of the movement window are refused with the message and write
// nothing; the closing then completes with every progressive equal to a
// full recalculation. A closing killed while it runs leaves no hold: the
// next writer and the next closing are granted the warehouse, and the
// killed closing left nothing.
TEST(ChiusuraServer, AWriterDuringAClosingIsRefusedAndAKilledClosingLeavesNoHold)
{
    const QString dirServer = qEnvironmentVariable("WARF_FBSERVER_DIR");
    if (dirServer.isEmpty()) GTEST_SKIP() << "no test server (WARF_FBSERVER_DIR not set)";
    const QString porta = leggi(dirServer + QStringLiteral("/port"));
    const QString password = leggi(dirServer + QStringLiteral("/sysdba.password"));
    ASSERT_FALSE(porta.isEmpty());
    plat::setLibraryFormats();

    // The history built on an archive of this process, then a copy of it
    // on the server for both processes.
    ArchivioStoricoMagazzino a;
    a.Connessione().disconnect();
    testing_support::TempFolder remoto;
    const QString archivio = remoto.file(QStringLiteral("remoto.fdb"));
    ASSERT_TRUE(QFile::copy(a.inst.companyArchive(), archivio));
    const QString server = QStringLiteral("127.0.0.1/") + porta;
    SuServer(a.inst.companyFolder(), server, archivio);
    qputenv("WARF_SYSDBA_PASSWORD", password.toUtf8());
    struct Ripristino {
        ~Ripristino() { qunsetenv("WARF_SYSDBA_PASSWORD"); }
    } ripristino;
    a.Connessione().databaseName = server + QLatin1Char(':') + archivio;
    a.Connessione().params = QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + password};
    a.Connessione().connect();

    testing_support::TempFolder controllo;
    const QDir c(controllo.path());
    scrivi(c.filePath(QStringLiteral("server")), server);
    scrivi(c.filePath(QStringLiteral("archivio")), archivio);
    auto avvia = [&](QProcess& p, const QString& date) {
        for (const char* f : {"in_corso", "prosegui", "esito"}) QFile::remove(c.filePath(QString::fromLatin1(f)));
        scrivi(c.filePath(QStringLiteral("date")), date);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariabileFiglio), controllo.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ChiusuraServerFiglio.*")});
        return attendi([&] { return c.exists(QStringLiteral("in_corso")) || p.state() == QProcess::NotRunning; },
                       120000) &&
               c.exists(QStringLiteral("in_corso"));
    };

    // The stock movement window on the first movement of warehouse 1.
    plat::ScriptedMessages messaggi;
    auto finestra = std::make_unique<warf::TMovMagForm>(a.Modulo());
    warf::TMovMagForm* f = finestra.get();
    f->show();
    const QString movimenti =
        QStringLiteral("SELECT LIST(V, ' ') FROM (SELECT ID || ':' || CAST(QUANTITA AS INTEGER) AS V FROM MOVMAG WHERE "
                       "CAUSALE NOT IN ('CH', 'GI') ORDER BY ID)");
    const QString prima = a.scalare(movimenti);
    auto modifica = [&] {
        f->EditClick();
        if (f->Modo != 2) return false;
        f->FrameMovMagEdit2_1->EditNomeOperazione->setText(QStringLiteral("OP"));
        f->FrameMovMagEdit2_1->EditCodicePersona->setText(QStringLiteral("X"));
        f->FrameMovMagEdit2_1->EditQuantita->setText(QStringLiteral("999"));
        messaggi.clear();
        f->MemorizzaClick();
        return true;
    };

    {
        QProcess chiusura;
        ASSERT_TRUE(avvia(chiusura, QStringLiteral("31/12/2022 01/01/2023"))) << chiusura.readAll().toStdString();
        ASSERT_TRUE(modifica());
        EXPECT_EQ(messaggi.texts().join(QLatin1Char('|')).toStdString(), warf::TestoChiusuraInCorso().toStdString());
        EXPECT_EQ(f->Modo, 2);
        EXPECT_EQ(f->FrameMovMagEdit2_1->EditQuantita->text().toStdString(), "999");
        f->AnnullaClick();
        int dialoghi = 0;
        {
            plat::ModalDriver risposte([&](plat::Form& form) {
                auto& d = dynamic_cast<warf::TInsMovimentoForm&>(form);
                if (++dialoghi > 1) {
                    form.setModalResult(plat::mrCancel);
                    return;
                }
                d.SelezionaCausale(QStringLiteral("CA"));
                d.EditData->setText(QStringLiteral("10/03/2023"));
                d.EditNomeOperazione->setText(QStringLiteral("OP"));
                d.EditCodicePersona->setText(QStringLiteral("X"));
                d.ButtonOkClick();
            });
            messaggi.clear();
            f->NuovaOperazioneClick();
        }
        EXPECT_EQ(dialoghi, 2);
        EXPECT_TRUE(messaggi.contains(warf::TestoChiusuraInCorso()));
        EXPECT_EQ(f->Modo, 0);
        EXPECT_EQ(a.scalare(movimenti).toStdString(), prima.toStdString());

        scrivi(c.filePath(QStringLiteral("prosegui")), QStringLiteral("1"));
        ASSERT_TRUE(chiusura.waitForFinished(120000));
        EXPECT_EQ(chiusura.exitCode(), 0) << chiusura.readAll().toStdString();
        EXPECT_TRUE(leggi(c.filePath(QStringLiteral("esito"))).endsWith(QStringLiteral("Elaborazione completata")))
            << leggi(c.filePath(QStringLiteral("esito"))).toStdString();
    }
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM APERTUREMAG WHERE MAGAZZINO = 1")), QStringLiteral("1"));
    EXPECT_EQ(a.scalare(movimenti).toStdString(), prima.toStdString());
    const auto righe = a.RigheProgMag();
    a.RicalcoloCompleto();
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(righe, a.RigheProgMag()), "");

    {
        QProcess chiusura;
        ASSERT_TRUE(avvia(chiusura, QStringLiteral("31/03/2023 01/04/2023"))) << chiusura.readAll().toStdString();
        // Killed while it holds the warehouse.
        QString rifiuto;
        EXPECT_EQ(warf::TPresaMagazzino::Prova(a.Connessione(), 1, rifiuto), nullptr);
        EXPECT_EQ(rifiuto.toStdString(), warf::TestoChiusuraInCorso().toStdString());
        chiusura.kill();
        ASSERT_TRUE(chiusura.waitForFinished(30000));
    }
    // The server ends the killed process's attachment as soon as it sees
    // the connection gone.
    QString rifiuto = QStringLiteral("-");
    EXPECT_TRUE(attendi([&] { return warf::TPresaMagazzino::Prova(a.Connessione(), 1, rifiuto) != nullptr; }, 20000))
        << rifiuto.toStdString();
    EXPECT_NO_THROW(warf::TPresaChiusura(a.Connessione(), 1));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM APERTUREMAG WHERE MAGAZZINO = 1")), QStringLiteral("1"));
    // The same store as before goes through now.
    ASSERT_TRUE(modifica());
    EXPECT_EQ(f->Modo, 0) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE QUANTITA = 999")), QStringLiteral("1"));

    finestra.reset();
}
