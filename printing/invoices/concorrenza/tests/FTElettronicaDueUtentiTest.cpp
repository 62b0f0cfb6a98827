// The electronic invoice of one invoice printed by two users at once: two
// processes on one archive, started by one signal, round after round, send
// to the local exchange service. Whatever the interleaving, each invoice
// gets one progressive, one file and one send. And a process killed while
// the file is written, or while it is sent, leaves the next attempt a whole
// file and nothing sent twice.
//
// The other processes are this executable again, running only the case
// FTElettronicaDueUtenti.LavoroDiUnUtente with the folder of the signals in
// their environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <atomic>
#include <csignal>
#include <signal.h>
#include <memory>
#include <set>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/tests/ConformitaFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/util/FileIntero.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/tests/StampaFattureProva.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "testing/servers/ServerHttp.h"
#include "warehouse/data/DMWarf.h"

namespace {

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;

// What one user does: for each invoice of the list, say it is ready, wait
// for the start, and print its electronic invoice as the print dialog
// does. With WARF_FTE_FERMATA "scrittura" the process dies once the file
// is written and before it takes its name. The messages shown end up in a
// file.
TEST(FTElettronicaDueUtenti, LavoroDiUnUtente)
{
    testing_support::UtenteConcorrente io;
    if (!io.Avviato()) GTEST_SKIP() << "a process of FTElettronicaDueUtenti, started by its other cases";
    plat::setProgramFolder(io.Valore("WARF_FTE_PROGRAMMI"));
    if (io.Valore("WARF_FTE_FERMATA") == QLatin1String("scrittura")) PrimaDelNomeFinale() = [](const QString&) { std::raise(SIGKILL); };
    plat::ScriptedMessages messaggi;
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(io.Valore("WARF_FTE_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(io.Valore("WARF_FTE_ARCHIVIO")));
        auto lert = std::make_unique<warf::TDataModuleLert>(&slot);
        lert->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        lert->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        const QStringList fatture = io.Valore("WARF_FTE_FATTURE").split(QLatin1Char(','));
        for (int giro = 1; giro <= fatture.size(); ++giro) {
            ASSERT_TRUE(io.Pronto(giro));
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
            warf::TStFattureForm d(nullptr, false, fatture[giro - 1], lert.get());
            d.GestisciFTElettronica();
        }
        lert.reset();
    }
    io.Messaggi(messaggi.texts());
}

class FTElettronicaDueUtentiTest : public testing_support::StampaFattureProva {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        StampaFattureProva::SetUp();
        aziendaFTE();
        plat::setProgramFolder(inst.programFolder());
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD01' WHERE TIPODOCUMENTO = 'FTV'"));
        // Every check passed, sending through the sender program to the
        // local service.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('FTE_Percorso', 'FTE_CFCedente', 'FTE_PICedente', 'FTE_Piattaforma', "
                           "'FTE_AbilitaFTElettroniche', 'GeneraFTElettronica', 'FTE_AbilitaSoloInvio', 'FTE_NomeUtente', "
                           "'FTE_Password')"));
        for (const auto& [n, t] : {std::pair{"FTE_Percorso", cartella.path()},
                                   {"FTE_CFCedente", QStringLiteral("01122334455")},
                                   {"FTE_PICedente", QStringLiteral("01122334455")},
                                   {"FTE_Piattaforma", QStringLiteral("1")}})
            impostazione(QLatin1String(n), t);
        for (const auto& [n, t] : {std::pair{"FTE_AbilitaFTElettroniche", "1"}, {"GeneraFTElettronica", "1"},
                                   {"FTE_AbilitaSoloInvio", "1"}, {"FTE_NomeUtente", "mario"}, {"FTE_Password", "segreta"}})
            impostazione(QLatin1String(n), QLatin1String(t), utente);
        installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizio.Indirizzo(QStringLiteral("/invio")));
        // A first dialog makes the tables a context and a print dialog add
        // to an archive, so that the processes do not race to create them.
        dialogo(fattura(9999));
    }
    void TearDown() override
    {
        utenti.reset();
        plat::setProgramFolder(QString());
        StampaFattureProva::TearDown();
    }
    qint64 fattura(int numero)
    {
        const qint64 id = testataFattura(false, QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')));
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga 1"), 1, 10);
        return id;
    }
    // The users `nomi`, each printing the invoices of the list in turn.
    void avvia(const QStringList& nomi, const QStringList& fatture, const QString& fermata = QString())
    {
        utenti = std::make_unique<testing_support::UtentiConcorrenti>(QStringLiteral("FTElettronicaDueUtenti.LavoroDiUnUtente"));
        const QMap<QString, QString> ambiente{{QStringLiteral("WARF_FTE_PROGRAMMI"), inst.programFolder()},
                                              {QStringLiteral("WARF_FTE_UTENTE"), QString::number(utente)},
                                              {QStringLiteral("WARF_FTE_ARCHIVIO"), inst.companyArchive()},
                                              {QStringLiteral("WARF_FTE_FATTURE"), fatture.join(QLatin1Char(','))},
                                              {QStringLiteral("WARF_FTE_FERMATA"), fermata}};
        for (const QString& n : nomi) ASSERT_TRUE(utenti->Avvia(n, ambiente));
    }
    QStringList fileMese() const
    {
        return QDir(cartella.path() + QStringLiteral("/2024/07")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    int invii() { return int(servizio.Richieste().size()); }
    // A file of a whole invoice document: its root closed, no error.
    static bool intero(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return false;
        QXmlStreamReader x(&f);
        bool chiusa = false;
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::EndElement && x.name() == QLatin1String("FatturaElettronica")) chiusa = true;
        return chiusa && !x.hasError();
    }

    testing_support::TempFolder cartella;
    testing_support::ServerHttp servizio;
    std::unique_ptr<testing_support::UtentiConcorrenti> utenti;
};

TEST_F(FTElettronicaDueUtentiTest, OneInvoicePrintedByTwoUsersGetsOneProgressiveOneFileOneSend)
{
    QStringList fatture;
    for (int g = 1; g <= kGiri; ++g) fatture << QString::number(fattura(g));
    const qint64 primo = val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE")).toLongLong();
    ASSERT_NO_FATAL_FAILURE(avvia({QStringLiteral("a"), QStringLiteral("b")}, fatture));
    for (int g = 1; g <= kGiri; ++g) ASSERT_TRUE(utenti->Via(g));
    ASSERT_TRUE(utenti->Fine());
    const QStringList messaggi = utenti->Messaggi();
    // The second user is told, or finds the work done; nothing else.
    for (const QString& m : messaggi) EXPECT_EQ(m, QStringLiteral("Documento in elaborazione da parte di un altro utente"));
    std::set<qint64> progressivi;
    for (const QString& id : fatture) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(val(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = ") + id), QStringLiteral("FT_INVIATA"));
        progressivi.insert(val(QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA FROM FATTURE WHERE ID = ") + id).toLongLong());
    }
    // One progressive each, none used up in vain.
    EXPECT_EQ(progressivi.size(), std::size_t(kGiri));
    EXPECT_EQ(*progressivi.begin(), primo + 1);
    EXPECT_EQ(*progressivi.rbegin(), primo + kGiri);
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE")).toLongLong(), primo + kGiri);
    EXPECT_EQ(fileMese().size(), kGiri) << fileMese().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(invii(), kGiri);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));
}

// Killed with the file written under its partial name: the final name is
// absent, the next print writes it whole and sends it once.
TEST_F(FTElettronicaDueUtentiTest, AKillWhileTheFileIsWrittenLeavesTheNextPrintAWholeFileSentOnce)
{
    const qint64 id = fattura(1);
    ASSERT_NO_FATAL_FAILURE(avvia({QStringLiteral("a")}, {QString::number(id)}, QStringLiteral("scrittura")));
    QProcess& p = utenti->Processo(0);
    ASSERT_TRUE(utenti->Via(1));
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
    for (const QString& f : fileMese()) EXPECT_TRUE(f.startsWith(QLatin1Char('.'))) << f.toStdString();
    EXPECT_EQ(invii(), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("1"));

    warf::TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fileMese().size(), 1) << fileMese().join(QLatin1Char(' ')).toStdString();
    const QString file = cartella.path() + QStringLiteral("/2024/07/") + fileMese().first();
    EXPECT_TRUE(intero(file));
    conformita_fte::VerificaSchemiUfficiali(file, false);
    EXPECT_EQ(invii(), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = %1").arg(id)), QStringLiteral("FT_INVIATA"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));
}

// Killed while the service takes the file: the next print finds the whole
// file of the user who died, says so and sends nothing again.
TEST_F(FTElettronicaDueUtentiTest, AKillDuringTheSendIsNotSentAgain)
{
    const qint64 id = fattura(1);
    std::atomic<qint64> daUccidere{0};
    testing_support::ServerHttp servizioCheUccide([&](const testing_support::RichiestaHttp&) {
        if (const qint64 pid = daUccidere.exchange(0)) ::kill(pid_t(pid), SIGKILL);
        return testing_support::RispostaHttp{};
    });
    installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizioCheUccide.Indirizzo(QStringLiteral("/invio")));
    ASSERT_NO_FATAL_FAILURE(avvia({QStringLiteral("a")}, {QString::number(id)}));
    QProcess& p = utenti->Processo(0);
    daUccidere = p.processId();
    ASSERT_TRUE(utenti->Via(1));
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
    ASSERT_EQ(servizioCheUccide.Richieste().size(), 1);
    ASSERT_EQ(fileMese().size(), 1);
    const QString file = cartella.path() + QStringLiteral("/2024/07/") + fileMese().first();
    const QByteArray prima = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    warf::TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Attenzione: un'elaborazione precedente della fattura "
                                                                   "elettronica si è interrotta")))
        << messaggi.texts().first().toStdString();
    EXPECT_EQ(servizioCheUccide.Richieste().size(), 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), prima);
    EXPECT_EQ(val(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = %1").arg(id)),
              QStringLiteral("XML_GENERATO"));
    // Printed again later: the mark is gone, the file kept, nothing sent.
    messaggi.clear();
    dialogo(id).GestisciFTElettronica();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(servizioCheUccide.Richieste().size(), 1);
}

} // namespace
