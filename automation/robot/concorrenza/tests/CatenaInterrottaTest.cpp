// The robot's supplier chain killed half way (a process of its own, killed
// 100 and 200 ms into the run, or as the library is asked to load its
// note) and run again: whatever the moment, each virtual order gives one
// supplier order with one serial a row, one incoming note, loaded once.
//
// The killed process is this executable again, running only the case
// CatenaInterrotta.LavoroDiUnUtente with the folder of the signals in its
// environment; run on its own, that case skips.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <csignal>
#include <memory>
#include <signal.h>

#include "automation/robot/AzimoClasses.h"
#include "automation/robot/tests/ArchivioRobot.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/core/MotoreDopoUccisione.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TestProcess.h"

using namespace warf;

namespace {

// Every process opens the one archive file at the same time.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

const QString kSerialiCodificati = QStringLiteral("seriali già codificati");

// What one user does: builds and checks the chain of the virtual order,
// says it is ready, and runs it once started.
TEST(CatenaInterrotta, LavoroDiUnUtente)
{
    testing_support::UtenteConcorrente io;
    if (!io.Avviato()) GTEST_SKIP() << "a process of CatenaInterrotta, started by its other cases";
    plat::setProgramFolder(io.Valore("WARF_AZIMO_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    messaggi.answerWhen(kSerialiCodificati, plat::mrYes);
    auto ctx = std::make_unique<TTabXForm>(nullptr, 0);
    TTabXForm* slot = ctx.get();
    ctx->SetUserPerNum(io.Valore("WARF_AZIMO_UTENTE").toInt());
    ASSERT_TRUE(ctx->ConnettiDatabase0(io.Valore("WARF_AZIMO_ARCHIVIO")));
    const qint64 id = io.Valore("WARF_AZIMO_ORDINE").toLongLong();
    TAzimoBuilder builder(nullptr, &slot, TModoAzimo::ImpegnoOrdineCliente);
    std::unique_ptr<TAzimoElab> elab;
    QString m;
    ASSERT_EQ(builder.CreaElab(QStringLiteral("VIRTV"), elab, m), 1) << m.toStdString();
    ASSERT_TRUE(elab->Verifica(id, m)) << m.toStdString();
    ASSERT_TRUE(io.Pronto(1));
    const bool eseguita = elab->Esegui(id, m);
    elab.reset();
    io.Messaggi(QStringList{eseguita ? QStringLiteral("eseguita") : m} + messaggi.texts());
}

class CatenaInterrottaTest : public testing_support::ArchivioRobot {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(motoreCondiviso);
        ArchivioRobot::SetUp();
        libreriaElab(false);
        plat::setProgramFolder(inst.programFolder());
        catena();
        messaggi.answerWhen(kSerialiCodificati, plat::mrYes);
    }
    void TearDown() override
    {
        utenti.reset();
        ArchivioRobot::TearDown();
    }
    // A committed virtual order of two article rows around a description.
    qint64 ordine()
    {
        const qint64 id = virtuale();
        rigaVirtuale(id, 1, QStringLiteral("GIACCA"), QStringLiteral("BLU"), 2);
        rigaDescrittiva(id, 2, QStringLiteral("Consegna rapida"));
        rigaVirtuale(id, 3, QStringLiteral("CAPPOTTO"), QStringLiteral("050"), 1);
        return id;
    }
    // Supplier orders, their rows without a serial, notes, loaded notes,
    // movements of the notes, serials.
    QList<int> conteggi()
    {
        QList<int> c;
        for (const char* q : {"SELECT COUNT(*) FROM ORDF", "SELECT COUNT(*) FROM RIGHEORDF WHERE COALESCE(SERIALE, '') = ''",
                              "SELECT COUNT(*) FROM DDTCAR", "SELECT COUNT(*) FROM DDTCAR WHERE SCARICATO <> 0",
                              "SELECT COUNT(*) FROM MOVMAG M JOIN DDTCAR D ON D.ID = M.RIFIDDOC",
                              "SELECT COUNT(*) FROM ANASERMAG"})
            c << val(QString::fromLatin1(q)).toInt();
        return c;
    }

    // The user's process running the chain of the order, with the values
    // of `altri` in its environment.
    QProcess& avvia(qint64 id, const QMap<QString, QString>& altri = {})
    {
        utenti = std::make_unique<testing_support::UtentiConcorrenti>(QStringLiteral("CatenaInterrotta.LavoroDiUnUtente"));
        QMap<QString, QString> ambiente{{QStringLiteral("WARF_AZIMO_PROGRAMMI"), inst.programFolder()},
                                        {QStringLiteral("WARF_AZIMO_UTENTE"), QString::number(utente)},
                                        {QStringLiteral("WARF_AZIMO_ARCHIVIO"), inst.companyArchive()},
                                        {QStringLiteral("WARF_AZIMO_ORDINE"), QString::number(id)}};
        ambiente.insert(altri);
        EXPECT_TRUE(utenti->Avvia(QStringLiteral("a"), ambiente));
        return utenti->Processo(0);
    }
    // The chain run again by the user: what a killed run left is completed.
    QString ancora(qint64 id)
    {
        std::unique_ptr<TAzimoElab> elab;
        QString m;
        EXPECT_EQ(builder().CreaElab(QStringLiteral("VIRTV"), elab, m), 1);
        if (!elab->Verifica(id, m)) return QStringLiteral("rifiutata: ") + m;
        if (!elab->Esegui(id, m)) return QStringLiteral("fallita: ") + m;
        return m;
    }
    // What one more order left: one order, every row with its serial, one
    // note, loaded, a movement a row.
    void unaVolta(const QList<int>& prima)
    {
        const QList<int> dopo = conteggi();
        EXPECT_EQ(dopo[0] - prima[0], 1) << "supplier orders";
        EXPECT_EQ(dopo[1] - prima[1], 0) << "rows without a serial";
        EXPECT_EQ(dopo[2] - prima[2], 1) << "incoming notes";
        EXPECT_EQ(dopo[3] - prima[3], 1) << "notes loaded";
        EXPECT_EQ(dopo[4] - prima[4], 2) << "movements";
        EXPECT_EQ(dopo[5] - prima[5], 2) << "serials";
    }

    plat::ScriptedMessages messaggi;
    std::unique_ptr<testing_support::UtentiConcorrenti> utenti;
};

TEST_F(CatenaInterrottaTest, AChainKilledHalfWayAndRunAgainMakesEachDocumentOnce)
{
    for (const int ms : {100, 200}) {
        SCOPED_TRACE(ms);
        const QList<int> prima = conteggi();
        const qint64 id = ordine();
        QProcess& p = avvia(id);
        ASSERT_TRUE(utenti->Via(1));
        QThread::msleep(ms);
        ::kill(pid_t(p.processId()), SIGKILL);
        ASSERT_TRUE(p.waitForFinished(60000));
        utenti.reset();
        // Killed at any moment, the process may have died inside the
        // engine's shared lock table, which then holds every other process.
        testing_support::SaltaSeMotoreBloccato(inst.companyArchive());
        const QString esito = ancora(id);
        // The killed run may have ended before the kill.
        EXPECT_TRUE(!esito.startsWith(QStringLiteral("fallita")) &&
                    (!esito.startsWith(QStringLiteral("rifiutata")) || esito.contains(QStringLiteral("già eseguita"))))
            << esito.toStdString();
        unaVolta(prima);
    }
}

// Killed once its note is stored and before the library loaded it: the
// next run loads the note and says so.
TEST_F(CatenaInterrottaTest, AChainKilledBeforeItsLoadLoadsTheNoteOnceWhenRunAgain)
{
    const QList<int> prima = conteggi();
    const qint64 id = ordine();
    libreriaElab(true);
    QProcess& p = avvia(id, {{QStringLiteral("VELMOELAB_PROVA_UCCIDI"), QStringLiteral("AnteCaricaArticoliDDTF")}});
    ASSERT_TRUE(utenti->Via(1));
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    utenti.reset();
    const qint64 nota = val(QStringLiteral("SELECT MAX(ID) FROM DDTCAR")).toLongLong();
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(nota)), QStringLiteral("0"));

    libreriaElab(false);
    EXPECT_EQ(ancora(id), QStringLiteral("Azione \"Carico dal fornitore\" interrotta in un'esecuzione precedente: completata "
                                         "sul documento ID %1")
                              .arg(nota));
    unaVolta(prima);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));
}

} // namespace
