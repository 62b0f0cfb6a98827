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
#include <memory>
#include <vector>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/OpenAPICorrisp.h"
#include "documents/receipts/tests/ArchivioCorrispOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TestProcess.h"

namespace {

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;

// What one cashier does: for each receipt of the list, say it is ready,
// wait for the start, stand on the receipt and press the send button. The
// messages shown end up in a file.
TEST(InvioDueCassieri, LavoroDiUnCassiere)
{
    testing_support::UtenteConcorrente io;
    if (!io.Avviato()) GTEST_SKIP() << "a process of InvioDueCassieri, started by its other case";
    plat::setProgramFolder(io.Valore("WARF_CASSA_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(io.Valore("WARF_CASSA_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(io.Valore("WARF_CASSA_ARCHIVIO")));
        auto f = std::make_unique<warf::TCorrispForm>(nullptr, &slot);
        const QStringList scontrini = io.Valore("WARF_CASSA_SCONTRINI").split(QLatin1Char(','));
        for (int giro = 1; giro <= scontrini.size(); ++giro) {
            ASSERT_TRUE(f->Posiziona(scontrini[giro - 1].toLongLong()));
            ASSERT_TRUE(io.Pronto(giro));
            warf::ScontrinoOpenAPI(*f);
        }
        f.reset();
    }
    io.Messaggi(messaggi.texts());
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
        plat::setProgramFolder(QString());
        ArchivioCorrispOpenAPI::TearDown();
    }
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
    testing_support::UtentiConcorrenti cassieri(QStringLiteral("InvioDueCassieri.LavoroDiUnCassiere"));
    const QMap<QString, QString> ambiente{{QStringLiteral("WARF_CASSA_PROGRAMMI"), inst.programFolder()},
                                          {QStringLiteral("WARF_CASSA_UTENTE"), QString::number(utente)},
                                          {QStringLiteral("WARF_CASSA_ARCHIVIO"), inst.companyArchive()},
                                          {QStringLiteral("WARF_CASSA_SCONTRINI"), scontrini.join(QLatin1Char(','))}};
    for (const char* n : {"a", "b"}) ASSERT_TRUE(cassieri.Avvia(QLatin1String(n), ambiente));
    for (int giro = 1; giro <= kGiri; ++giro) ASSERT_TRUE(cassieri.Via(giro));
    ASSERT_TRUE(cassieri.Fine());
    const QStringList messaggi = cassieri.Messaggi();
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
