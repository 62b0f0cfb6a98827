// One received invoice confirmed by two users at once: two processes on one
// archive, started by one signal, round after round, each doing what the
// import wizard does (the count of the "already imported" notice, then the
// import). Whatever the interleaving, each file gives one purchase invoice
// and the other user one refusal in Italian.
//
// The other processes are this executable again, running only the case
// ImportDueUtenti.LavoroDiUnUtente with the folder of the signals in their
// environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>

#include "einvoicing/ricevute/ImportFTE.h"
#include "einvoicing/ricevute/tests/ArchivioRicevute.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "warehouse/data/DMWarf.h"

namespace {

using testing_support::attendiSegnale;
using testing_support::leggiSegnale;
using testing_support::scriviSegnale;
using testing_support::segnale;

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;

QString env(const char* nome) { return qEnvironmentVariable(nome); }

class ImportDueUtentiTest : public ricevute_prova::ArchivioRicevute {
public:
    // The round's file: one line, numbered with the round.
    static TFTE_Documento file(int giro)
    {
        return documento({linea(QStringLiteral("Merce"), 1, 10)}, QStringLiteral("DUE-%1").arg(giro));
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        ArchivioRicevute::SetUp();
        plat::setProgramFolder(inst.programFolder());
        // A first module makes the tables a context adds to an archive, so
        // that the processes do not race to create them.
        dm();
    }
    void TearDown() override
    {
        testing_support::terminaProcessi(processi);
        plat::setProgramFolder(QString());
        ArchivioRicevute::TearDown();
    }
    void avvia(const QString& nome)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("WARF_IMPORT_SEGNALI"), segnali.path());
        e.insert(QStringLiteral("WARF_IMPORT_NOME"), nome);
        e.insert(QStringLiteral("WARF_IMPORT_PROGRAMMI"), inst.programFolder());
        e.insert(QStringLiteral("WARF_IMPORT_UTENTE"), QString::number(utente));
        e.insert(QStringLiteral("WARF_IMPORT_ARCHIVIO"), inst.companyArchive());
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ImportDueUtenti.LavoroDiUnUtente")});
        ASSERT_TRUE(p->waitForStarted(10000));
        processi.push_back(std::move(p));
    }

    testing_support::TempFolder segnali;
    std::vector<std::unique_ptr<QProcess>> processi;
};

// What one user does: for each round, count the purchase invoices of the
// file as the wizard's first page does, say it is ready, wait for the start
// and confirm the import. The messages shown end up in a file.
TEST(ImportDueUtenti, LavoroDiUnUtente)
{
    const QString segnali = env("WARF_IMPORT_SEGNALI");
    if (segnali.isEmpty()) GTEST_SKIP() << "a process of ImportDueUtenti, started by its other case";
    const QString nome = env("WARF_IMPORT_NOME");
    plat::setProgramFolder(env("WARF_IMPORT_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    plat::ModalDriver finestre([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(env("WARF_IMPORT_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(env("WARF_IMPORT_ARCHIVIO")));
        auto dm = std::make_unique<warf::TDataModuleLert>(&slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        const QString linea = dm->ValoreTabX(QStringLiteral("FTE_LineaImport"), false);
        const QString modo = dm->ValoreTabX(QStringLiteral("ModoContabScad"), false);
        for (int giro = 1; giro <= kGiri; ++giro) {
            const TFTE_Documento d = ImportDueUtentiTest::file(giro);
            const qint64 visti = warf::DocumentiAcquisiti(ctx->IBDatabase1, linea, QStringLiteral("2000"), d.Data,
                                                          ApiceAcuto(warf::NumeroDocumentoImportato(d.Numero, modo)));
            scriviSegnale(segnale(segnali, QStringLiteral("pronto"), giro, nome));
            ASSERT_TRUE(attendiSegnale(segnale(segnali, QStringLiteral("via"), giro), 60000));
            warf::ImportFTE(*dm, d, QStringLiteral("2000"), QStringLiteral("FTA"), visti);
        }
        dm.reset();
    }
    scriviSegnale(segnali + QStringLiteral("/messaggi-") + nome, messaggi.texts().join(QLatin1Char('\n')));
}

TEST_F(ImportDueUtentiTest, OneFileConfirmedByTwoUsersGivesOnePurchaseInvoiceAndOneRefusal)
{
    for (const char* n : {"a", "b"}) ASSERT_NO_FATAL_FAILURE(avvia(QLatin1String(n)));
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
    // One refusal a round, in the user's words.
    EXPECT_EQ(messaggi.size(), kGiri) << messaggi.join(QLatin1Char('|')).toStdString();
    for (const QString& m : messaggi)
        EXPECT_TRUE(m == QStringLiteral("Documento già acquisito") ||
                    m == QStringLiteral("Documento in elaborazione da parte di un altro utente"))
            << m.toStdString();
    for (int giro = 1; giro <= kGiri; ++giro)
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE NDOCUMENTO = 'DUE-%1'").arg(giro)), QStringLiteral("1"))
            << "round " << giro;
}

} // namespace
