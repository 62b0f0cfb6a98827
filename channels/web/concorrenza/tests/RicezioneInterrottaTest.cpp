// A station's reception killed after the order's confirmation and before
// its stock commitment: the next reception commits the order it finds
// confirmed and uncommitted, and names it.
//
// The killed process is this executable again, running only the case
// RicezioneInterrotta.LavoroDiUnaStazione with the archive in its
// environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <memory>

#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "channels/web/RicezioneOrdini.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TestProcess.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/servers/ServerHttp.h"

namespace {

// The killed process and the test open the one archive file.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

QString env(const char* nome) { return qEnvironmentVariable(nome); }

// Receives as the station does, with the processing stand-in that kills
// the process when the reception commits the confirmed order's stock.
TEST(RicezioneInterrotta, LavoroDiUnaStazione)
{
    // An unset variable reads as empty, so a plain run of the whole executable stops here.
    if (env("WARF_RICEZIONE_ARCHIVIO").isEmpty())
        GTEST_SKIP() << "the process RicezioneInterrotta kills, started by its other case";
    plat::setLibraryFormats();
    plat::setProgramFolder(env("WARF_RICEZIONE_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
    // The forms take the address of this pointer, so it and the context are declared before them
    // and outlive them.
    warf::TTabXForm* slot = ctx.get();
    ctx->SetUserPerNum(env("WARF_RICEZIONE_UTENTE").toInt());
    ASSERT_TRUE(ctx->ConnettiDatabase0(env("WARF_RICEZIONE_ARCHIVIO")));
    plat::SiblingLibrary libreria;
    ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll")));
    // Names the point at which the process is to die. It has to be set before the reception
    // starts.
    libreria.function<void (*)(const char*)>("VelmoElabProvaUccide")("AnteImpegnoArticoliOrdC");
    warf::TOrdiniPortaleForm portale(nullptr, &slot);
    warf::TOrdiniPortaleZQFForm f(&portale, &slot);
    f.ButtonRiceviClick();
    // Reached only by a process that survived. It then ends normally, which fails the parent's
    // check for a crash, and this text shows there in the child's output.
    ADD_FAILURE() << "not killed: " << f.MemoLog->toPlainText().toStdString() << " | "
                  << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// An archive where one order of two pieces can be received: the article, its serials, the series,
// the settings and a local web service offering the order. The killed process and the test's own
// reception both work on it.
class RicezioneInterrottaTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("RicezioneInterrotta"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaPicking(s);
            warf::DichiaraSchemaPortale(s);
            inst.applyCompanySchema(s);
        });
        // The serials below come in on CAR1, and the warehouse linked to CAR1 is what places them
        // in warehouse 1.
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)");
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)");
        // The library's own context has no current warehouse: the line names it.
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'ORD'");
        sql("INSERT INTO AGENTI (CODICE, USERNAME, EMAIL) VALUES ('4', 'agente4', 'agente4@esempio.it')");
        // The second code is the CodArticolo that the served order asks for.
        articolo(QStringLiteral("BORSA"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'880012'"));
        // Three free serials for an order of two, so stock is not what limits the reception.
        for (const char* b : {"BO0001", "BO0002", "BO0003"})
            sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, RIFLINEADOCINGRESSO, "
                               "PRESENTE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 'BORSA', 'CAR1', 1)")
                    .arg(QLatin1String(b)));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), inst.companyFolder());
        plat::setProgramFolder(inst.programFolder());
        ctx_ = contesto(utente);
        // The child's environment carries none of these settings; it has to find them in what is
        // stored here.
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, QString>>{
                 {"ZQFCODAGENTE", QStringLiteral("4")},
                 {"ZQFLINEARICEVIWEB", QStringLiteral("ORD")},
                 {"ZQFCODCLIENTE", QStringLiteral("1000")},
                 {"ZQFWEBSERVICEURL", http_.Indirizzo(QStringLiteral("/ordini"))}})
            (*ctx_)->SettaValoreTabX(QString::fromLatin1(k), v, true);
    }
    void TearDown() override
    {
        // The portal window works on the context in `ctx_`, so it goes before the base class takes
        // the archive down.
        portale_.reset();
        // The program folder is set for the whole process and would otherwise carry over into the
        // next test.
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // Puts the given library in the program folder under the one name the program loads. The old
    // file is removed first because QFile::copy and QFile::link refuse to replace an existing one.
    void velmoElab(const QString& libreria, bool copia)
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(copia ? QFile::copy(libreria, dest) : QFile::link(libreria, dest));
    }

    // Every request gets the same answer, so order 5101 is still on offer to the second reception,
    // which has to recognise it as received.
    testing_support::ServerHttp http_{[](const testing_support::RichiestaHttp&) {
        return testing_support::RispostaHttp{
            200,
            "<documenti><documento><ord_ID>5101</ord_ID><ord_codiceweb>W-5101</ord_codiceweb><IndirizzoSpedizione>"
            "<nome>Anna</nome><cognome>Rossi</cognome></IndirizzoSpedizione><articoli><articolo><art_qta>2</art_qta>"
            "<CodArticolo>880012</CodArticolo></articolo></articoli></documento></documenti>",
            "text/xml"};
    }};
    warf::TTabXForm** ctx_ = nullptr;
    std::unique_ptr<warf::TOrdiniPortaleForm> portale_;
};

// Runs the first reception in a child process that dies, checks what it left in the archive, then
// receives again in this process and checks the repair.
TEST_F(RicezioneInterrottaTest, AReceptionKilledBeforeTheCommitmentIsCommittedByTheNext)
{
    velmoElab(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), true);
    QProcess p;
    // The child keeps the parent's environment and gets the three values its case reads.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("WARF_RICEZIONE_ARCHIVIO"), inst.companyArchive());
    e.insert(QStringLiteral("WARF_RICEZIONE_PROGRAMMI"), inst.programFolder());
    e.insert(QStringLiteral("WARF_RICEZIONE_UTENTE"), QString::number(utente));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names that single case, so the child does not run this test again and start
    // children of its own.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RicezioneInterrotta.LavoroDiUnaStazione")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // A child that skipped its case or failed an assertion exits normally and stops the test here,
    // with its merged output as the reason.
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
    // Confirmed, with its two rows, and no stock committed.
    const QString ordine = val("SELECT RIFIDORDCONFERMA FROM P_ORDINI WHERE ID_RIF_ORIG = '5101' AND STATUS = 'AUTORIZZATO'");
    ASSERT_FALSE(ordine.isEmpty());
    // One row of three numbers: the order's SCARICATO flag, its rows and its stock movements. "0 2
    // 0" is confirmed with nothing committed; "1 2 2" is committed with a movement for each row.
    const QString righe = QStringLiteral("SELECT COALESCE(O.SCARICATO, 0) || ' ' || (SELECT COUNT(*) FROM RIGHEORDC R WHERE "
                                         "R.CODICEDOCUMENTO = O.ID) || ' ' || (SELECT COUNT(*) FROM MOVORD M WHERE "
                                         "M.RIFIDDOC = O.ID) FROM ORDC O WHERE O.ID = %1")
                             .arg(ordine);
    ASSERT_EQ(val(righe), QStringLiteral("0 2 0"));

    // The next reception, with the processing library itself: nothing new
    // to receive, and the order left behind committed, one movement a row.
    velmoElab(QStringLiteral(VELMOELAB_SO), false);
    plat::ScriptedMessages messaggi;
    (*ctx_)->IBTransaction1.restart();   // a view after the other station's work
    portale_ = std::make_unique<warf::TOrdiniPortaleForm>(nullptr, ctx_);
    warf::TOrdiniPortaleZQFForm f(portale_.get(), ctx_);
    EXPECT_TRUE(f.Lista.isEmpty());
    // With nothing listed the click must still commit the order left behind: that work does not
    // depend on a new order arriving.
    f.ButtonRiceviClick();
    // The memo names the order by its document number, while `ordine` holds its id.
    const QString numero = val(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE ID = %1").arg(ordine));
    EXPECT_TRUE(f.MemoLog->toPlainText().contains(
        QStringLiteral("Ordine id 5101 (ordine cliente n° %1 linea ORD) confermato da una ricezione precedente senza "
                       "impegno: ora impegnato")
            .arg(numero)))
        << f.MemoLog->toPlainText().toStdString();
    EXPECT_EQ(val(righe), QStringLiteral("1 2 2"));
    // The whole list is compared, so a further message, such as an error from the commitment,
    // fails the test.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun ordine da scaricare")});
    // Still one customer order for 5101: the second reception completed the existing one and made
    // no other.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE INFO1 = '5101'"), QStringLiteral("1"));
}

} // namespace
