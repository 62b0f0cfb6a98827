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
#include "testing/core/TestProcess.h"
#include "warehouse/data/DMWarf.h"

namespace {

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;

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
        plat::setProgramFolder(QString());
        ArchivioRicevute::TearDown();
    }
    QMap<QString, QString> ambiente() const
    {
        return {{QStringLiteral("WARF_IMPORT_PROGRAMMI"), inst.programFolder()},
                {QStringLiteral("WARF_IMPORT_UTENTE"), QString::number(utente)},
                {QStringLiteral("WARF_IMPORT_ARCHIVIO"), inst.companyArchive()}};
    }
};

// What one user does: for each round, count the purchase invoices of the
// file as the wizard's first page does, say it is ready, wait for the start
// and confirm the import. The messages shown end up in a file.
TEST(ImportDueUtenti, LavoroDiUnUtente)
{
    testing_support::UtenteConcorrente io;
    if (!io.Avviato()) GTEST_SKIP() << "a process of ImportDueUtenti, started by its other case";
    plat::setProgramFolder(io.Valore("WARF_IMPORT_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    plat::ModalDriver finestre([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(io.Valore("WARF_IMPORT_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(io.Valore("WARF_IMPORT_ARCHIVIO")));
        auto dm = std::make_unique<warf::TDataModuleLert>(&slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        const QString linea = dm->ValoreTabX(QStringLiteral("FTE_LineaImport"), false);
        const QString modo = dm->ValoreTabX(QStringLiteral("ModoContabScad"), false);
        for (int giro = 1; giro <= kGiri; ++giro) {
            const TFTE_Documento d = ImportDueUtentiTest::file(giro);
            const qint64 visti = warf::DocumentiAcquisiti(ctx->IBDatabase1, linea, QStringLiteral("2000"), d.Data,
                                                          ApiceAcuto(warf::NumeroDocumentoImportato(d.Numero, modo)));
            ASSERT_TRUE(io.Pronto(giro));
            warf::ImportFTE(*dm, d, QStringLiteral("2000"), QStringLiteral("FTA"), visti);
        }
        dm.reset();
    }
    io.Messaggi(messaggi.texts());
}

TEST_F(ImportDueUtentiTest, OneFileConfirmedByTwoUsersGivesOnePurchaseInvoiceAndOneRefusal)
{
    testing_support::UtentiConcorrenti utenti(QStringLiteral("ImportDueUtenti.LavoroDiUnUtente"));
    for (const char* n : {"a", "b"}) ASSERT_TRUE(utenti.Avvia(QLatin1String(n), ambiente()));
    for (int giro = 1; giro <= kGiri; ++giro) ASSERT_TRUE(utenti.Via(giro));
    ASSERT_TRUE(utenti.Fine());
    const QStringList messaggi = utenti.Messaggi();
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
