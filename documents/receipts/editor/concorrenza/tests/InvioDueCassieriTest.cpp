// One receipt sent by two cashiers at once: two processes on one archive,
// started by one signal, round after round, press the send button of the
// same receipt against the local receipt service. Whatever the
// interleaving, each receipt is declared by one request.
//
// The other processes are this executable again, running only the case
// InvioDueCassieri.LavoroDiUnCassiere with the folder of the signals in
// their environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/OpenAPICorrisp.h"
#include "documents/receipts/tests/ArchivioCorrispOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"

namespace {

using testing_support::attendiSegnale;
using testing_support::leggiSegnale;
using testing_support::scriviSegnale;
using testing_support::segnale;

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;

QString env(const char* nome) { return qEnvironmentVariable(nome); }

// What one cashier does: for each receipt of the list, say it is ready,
// wait for the start, stand on the receipt and press the send button. The
// messages shown end up in a file.
TEST(InvioDueCassieri, LavoroDiUnCassiere)
{
    const QString segnali = env("WARF_CASSA_SEGNALI");
    if (segnali.isEmpty()) GTEST_SKIP() << "a process of InvioDueCassieri, started by its other case";
    const QString nome = env("WARF_CASSA_NOME");
    plat::setProgramFolder(env("WARF_CASSA_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(env("WARF_CASSA_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(env("WARF_CASSA_ARCHIVIO")));
        auto f = std::make_unique<warf::TCorrispForm>(nullptr, &slot);
        const QStringList scontrini = env("WARF_CASSA_SCONTRINI").split(QLatin1Char(','));
        for (int giro = 1; giro <= scontrini.size(); ++giro) {
            ASSERT_TRUE(f->Posiziona(scontrini[giro - 1].toLongLong()));
            scriviSegnale(segnale(segnali, QStringLiteral("pronto"), giro, nome));
            ASSERT_TRUE(attendiSegnale(segnale(segnali, QStringLiteral("via"), giro), 60000));
            warf::ScontrinoOpenAPI(*f);
        }
        f.reset();
    }
    scriviSegnale(segnali + QStringLiteral("/messaggi-") + nome, messaggi.texts().join(QLatin1Char('\n')));
}

class InvioDueCassieriTest : public testing_support::ArchivioCorrispOpenAPI {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        ArchivioCorrispOpenAPI::SetUp();
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        testing_support::terminaProcessi(processi);
        plat::setProgramFolder(QString());
        ArchivioCorrispOpenAPI::TearDown();
    }
    void avvia(const QString& nome, const QStringList& scontrini)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("WARF_CASSA_SEGNALI"), segnali.path());
        e.insert(QStringLiteral("WARF_CASSA_NOME"), nome);
        e.insert(QStringLiteral("WARF_CASSA_PROGRAMMI"), inst.programFolder());
        e.insert(QStringLiteral("WARF_CASSA_UTENTE"), QString::number(utente));
        e.insert(QStringLiteral("WARF_CASSA_ARCHIVIO"), inst.companyArchive());
        e.insert(QStringLiteral("WARF_CASSA_SCONTRINI"), scontrini.join(QLatin1Char(',')));
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InvioDueCassieri.LavoroDiUnCassiere")});
        ASSERT_TRUE(p->waitForStarted(10000));
        processi.push_back(std::move(p));
    }

    testing_support::TempFolder segnali;
    std::vector<std::unique_ptr<QProcess>> processi;
};

TEST_F(InvioDueCassieriTest, OneReceiptSentByTwoCashiersGivesOneRequest)
{
    QStringList scontrini;
    for (int g = 1; g <= kGiri; ++g) {
        const qint64 id = corrisp(QStringLiteral("CO1"), QStringLiteral("%1").arg(100 + g), QDate(2025, 6, 1), QStringLiteral("1000"));
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = 3 WHERE ID = %1").arg(id));
        riga(id);
        scontrini << QString::number(id);
    }
    for (const char* n : {"a", "b"}) ASSERT_NO_FATAL_FAILURE(avvia(QLatin1String(n), scontrini));
    for (int giro = 1; giro <= kGiri; ++giro) {
        for (const char* n : {"a", "b"})
            ASSERT_TRUE(attendiSegnale(segnale(segnali.path(), QStringLiteral("pronto"), giro, QLatin1String(n)), 60000))
                << "round " << giro << ", process " << n << ":\n"
                << processi[0]->readAll().toStdString() << processi[1]->readAll().toStdString();
        scriviSegnale(segnale(segnali.path(), QStringLiteral("via"), giro));
    }
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    const QStringList messaggi = (leggiSegnale(segnali.file(QStringLiteral("messaggi-a"))) + QLatin1Char('\n') +
                                  leggiSegnale(segnali.file(QStringLiteral("messaggi-b"))))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One send a round; the other cashier is told it is being sent, or
    // that it was.
    EXPECT_EQ(messaggi.count(QStringLiteral("Invio effettuato")), kGiri) << messaggi.join(QLatin1Char('|')).toStdString();
    for (const QString& riga : messaggi) {
        const QString m = riga.trimmed();
        EXPECT_TRUE(m == QStringLiteral("Invio effettuato") || m == QStringLiteral("Operazione non consentita") ||
                    m == QStringLiteral("Documento in elaborazione da parte di un altro utente") ||
                    m == QStringLiteral("Scontrino già inviato"))
            << m.toStdString();
    }
    EXPECT_EQ(impianto.servizio.Richieste().size(), kGiri);
    for (const QString& id : scontrini)
        EXPECT_FALSE(val(QStringLiteral("SELECT OPENAPI_ID FROM CORRISP WHERE ID = ") + id).isEmpty()) << id.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));
}

} // namespace
