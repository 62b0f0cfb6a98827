// The robot's fashion chain run as the note editor runs it after an unload:
// the note's pieces released from their production order into a virtual
// order, that order passed into production and committed, and the
// production order shipped; the matching of the check pass kept for the
// run; a refused release; the situation lock of a failed check.
#include <gtest/gtest.h>

#include "automation/robot/TAzimoAzione_03.h"
#include "automation/robot/TAzimoAzione_04.h"
#include "automation/robot/tests/ArchivioFashion.h"
#include "framework/db/Semafori.h"
#include "platform/db/Statement.h"

using namespace warf;

namespace {

class CatenaFashion : public ArchivioFashion {
protected:
    void SetUp() override
    {
        ArchivioFashion::SetUp();
        libreriaElab(false);
    }
    void TearDown() override
    {
        elab_.reset();
        builder_.reset();
        ArchivioFashion::TearDown();
    }
    // The chain of the notes of type DDTV; with `tutta` the three actions,
    // else action 3 alone.
    void catena(bool tutta)
    {
        azimo({31, 1, QStringLiteral("DDTV"), QStringLiteral("OVI"), QStringLiteral("FASHION-DDT-ORDCVIRT-LIBSER"),
               QStringLiteral("CLIORIG"), QStringLiteral("ATTIVASUSCARMAG"), {}, {}, QStringLiteral("OVC")});
        if (!tutta) return;
        azimo({32, 2, QStringLiteral("DDTV"), QStringLiteral("OPR"), QStringLiteral("FASHION-ORDCVIRT-ORDPROD-IMPSER"),
               QStringLiteral("CLIORIG"), QStringLiteral("ATTIVADAAZIONEPREC"), {}, {}, {}, 7});
        azimo({33, 3, QStringLiteral("DDTV"), QStringLiteral("DDTV"), QStringLiteral("FASHION-ORDCPROD-DDT"),
               QStringLiteral("CLIORIG"), QStringLiteral("ATTIVADAAZIONEPREC")});
    }
    // A serial of ART1/M in stock of warehouse 1.
    void inMagazzino(const QString& barcode)
    {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                           "IMPEGNATOSIMULA, RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 'ART1', "
                           "'M', 1, 0, 'DCAR1')")
                .arg(barcode));
    }
    TAzimoElab& run(TModoAzimo modo, const QString& tipo)
    {
        QString msg;
        EXPECT_EQ(builder(modo).CreaElab(tipo, elab_, msg), 1) << msg.toStdString();
        return *elab_;
    }
    QString righe(const char* tabella, const QString& dove)
    {
        return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT CODICEDOCUMENTO || '/' || NRIGA || '=' || "
                                  "COALESCE(SERIALE, '-') AS R FROM %1 WHERE %2 ORDER BY CODICEDOCUMENTO, NRIGA)")
                       .arg(QString::fromLatin1(tabella), dove));
    }
    std::unique_ptr<TAzimoElab> elab_;
};

TEST_F(CatenaFashion, TheNotesPiecesAreShippedFromANewProductionOrder)
{
    catena(true);
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"),
                                         {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")});
    for (const char* s : {"S1", "S2", "S3", "S4"}) inMagazzino(QString::fromLatin1(s));
    const qint64 nota = notaConRighe({"ART1/M 1 50", "-", "ART1/M 1 80"});
    TAzimoElab& e = run(TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV"));
    QString msg;
    ASSERT_TRUE(e.Verifica(nota, msg)) << msg.toStdString();
    ASSERT_TRUE(e.Esegui(nota, msg)) << msg.toStdString();

    // The production order's last two rows left it, logged with the note.
    EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO = %1").arg(prod)).toStdString(),
              QStringLiteral("%1/1=S1 %1/2=- %1/3=-").arg(prod).toStdString());
    EXPECT_EQ(val("SELECT LIST(RIF_ID || ':' || RIF_NR || ':' || RIF_NOTE, ' ') FROM (SELECT * FROM LOGELIMINAZRIGORDCLI "
                  "ORDER BY RIF_NR)")
                  .toStdString(),
              QStringLiteral("%1:1:DDT1 %1:3:DDT1").arg(nota).toStdString());
    // The virtual order of the note's pieces took the first free serials
    // (S1 is still on the older virtual order), and went to production.
    const qint64 virt = val("SELECT ID FROM ORDC WHERE TIPODOCUMENTO = 'OVI' AND SERDOC IS NOT NULL").toLongLong();
    EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO = %1").arg(virt)).toStdString(),
              QStringLiteral("%1/1=S2 %1/2=S3").arg(virt).toStdString());
    const qint64 nuovo = val(QStringLiteral("SELECT ID FROM ORDC WHERE LINEA = 'PROD' AND ID <> %1").arg(prod)).toLongLong();
    EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO = %1").arg(nuovo)).toStdString(),
              QStringLiteral("%1/1=S2 %1/2=S3").arg(nuovo).toStdString());
    // Committed in stock by the processing library, then fulfilled by the
    // note that ships it.
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO || '/' || FATTURATO FROM ORDC WHERE ID = %1").arg(nuovo)), "1/1");
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(QUANTITAORDINATA - QUANTITAEVASA, ' ') FROM MOVORD WHERE RIFIDDOC = %1")
                      .arg(nuovo)),
              "0.000 0.000");
    const qint64 spedizione = val(QStringLiteral("SELECT ID FROM DDT WHERE ID <> %1").arg(nota)).toLongLong();
    EXPECT_EQ(righe("RIGHEDDT", QStringLiteral("CODICEDOCUMENTO = %1").arg(spedizione)).toStdString(),
              QStringLiteral("%1/1=- %1/2=S2 %1/3=S3").arg(spedizione).toStdString());

    // The chain run again on the note is told it was done; nothing moves.
    TAzimoElab& ancora = run(TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV"));
    EXPECT_FALSE(ancora.Verifica(nota, msg));
    EXPECT_EQ(msg, QStringLiteral("Elaborazione Azimo già eseguita per il documento ID %1 (documento creato ID %2): nessuna "
                                  "azione da eseguire")
                       .arg(nota)
                       .arg(virt));
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE TIPODOCUMENTO = 'OVI' AND SERDOC IS NOT NULL")), 1);
    EXPECT_EQ(conta(QStringLiteral("DDT")), 2);
}

TEST_F(CatenaFashion, TheRunReleasesTheRowsTheCheckMatched)
{
    catena(false);
    const qint64 prod = ordineProduzione(QDate(2024, 5, 9), QStringLiteral("M"), {QStringLiteral("S1"), QStringLiteral("S2")});
    const qint64 nota = notaConRighe({"ART1/M 1 50"});
    TAzimoElab& e = run(TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV"));
    QString msg;
    ASSERT_TRUE(e.Verifica(nota, msg)) << msg.toStdString();
    // An older order appears between the passes: the run keeps the match.
    const qint64 vecchio = ordineProduzione(QDate(2024, 5, 1), QStringLiteral("M"), {QStringLiteral("V1")});
    ASSERT_TRUE(e.Esegui(nota, msg)) << msg.toStdString();
    EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO IN (%1, %2)").arg(prod).arg(vecchio)).toStdString(),
              QStringLiteral("%1/1=S1 %1/2=- %2/1=V1").arg(prod).arg(vecchio).toStdString());
}

TEST_F(CatenaFashion, ARefusedReleaseKeepsTheVirtualOrderAndSaysSo)
{
    catena(false);
    ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1")});
    const qint64 nota = notaConRighe({"ART1/M 1 50"});
    TAzimoElab& e = run(TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV"));
    QString msg;
    ASSERT_TRUE(e.Verifica(nota, msg)) << msg.toStdString();
    // The production order's session is cancelled meanwhile.
    sql("DELETE FROM P_ORDINI");
    EXPECT_FALSE(e.Esegui(nota, msg));
    EXPECT_EQ(msg.toStdString(), "Annullamento righe ord. prod. non riuscito\rOperazione non consentita\rOrdine web non trovato");
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE TIPODOCUMENTO = 'OVI' AND SERDOC IS NOT NULL")), 1);
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE SERIALE = 'S1'")), 2);
}

TEST_F(CatenaFashion, AProductionOrderHeldByAnotherUserIsNotReleasedAndTheRunSaysSo)
{
    catena(false);
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1")});
    const qint64 nota = notaConRighe({"ART1/M 1 50"});
    TAzimoElab& e = run(TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV"));
    QString msg;
    ASSERT_TRUE(e.Verifica(nota, msg)) << msg.toStdString();
    // A second user edits the production order meanwhile.
    auto altro = std::make_unique<TDataModuleLert>(contesto(secondoUtente));
    TTabXForm& c = *altro->Contesto();
    plat::Transaction tenuta(&c.IBDatabase1);
    tenuta.start();
    plat::Statement blocco(&c.IBDatabase1, &tenuta);
    blocco.setSql(QStringLiteral("UPDATE ORDC SET NDOCUMENTO = NDOCUMENTO WHERE ID = :ID"));
    blocco.setParam(QStringLiteral("ID"), prod);
    blocco.execute();
    EXPECT_FALSE(e.Esegui(nota, msg));
    // Told in words a user acts on, never the engine's.
    EXPECT_EQ(msg.toStdString(), "Annullamento righe ord. prod. non riuscito\rOperazione fallita\rErrore durante la "
                                 "cancellazione testata ordine produzione\rDati in uso da un altro utente: riprovare "
                                 "dopo che avrà chiuso il documento");
    tenuta.rollback();
    // The virtual order stays; the production row keeps its serial.
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE TIPODOCUMENTO = 'OVI' AND SERDOC IS NOT NULL")), 1);
    EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO = %1").arg(prod)).toStdString(),
              QStringLiteral("%1/1=S1").arg(prod).toStdString());
}

TEST_F(CatenaFashion, AFailedCheckGivesTheSituationLockBackAtOnce)
{
    impostazione(QStringLiteral("AbilitaSemaforiSituazioni"), QStringLiteral("1"));
    struct Caso {
        const char* nome;
        int agente;
        bool libreria;
        std::string messaggio;
    };
    const Caso casi[] = {
        {"an agent the destination lacks", 9, true, "Agente \"9\" non trovato in destinazione"},
        {"no processing library", 7, false, "Non trovato il file \"VelmoElab.dll\""},
    };
    int id = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.libreria) senzaLibreriaElab();
        const QString tipo = QStringLiteral("OVI%1").arg(id);
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('%1', 'VIRT')").arg(tipo));
        azimo({++id, 1, tipo, QStringLiteral("OPR"), QStringLiteral("FASHION-ORDCVIRT-ORDPROD-IMPSER"),
               QStringLiteral("CLIORIG"), QStringLiteral("ATTIVASUIMPMAGVIRT"), {}, {}, {}, c.agente});
        inMagazzino(QStringLiteral("S%1").arg(id));
        const qint64 virt = ordineVirtuale({"ART1/M 1 50"});
        TAzimoElab& e = run(TModoAzimo::ImpegnoOrdineCliente, tipo);
        QString msg;
        EXPECT_FALSE(e.Verifica(virt, msg));
        EXPECT_EQ(msg.toStdString(), c.messaggio);
        EXPECT_EQ(righe("RIGHEORDC", QStringLiteral("CODICEDOCUMENTO = %1").arg(virt)),
                  QStringLiteral("%1/1=-").arg(virt));
        // While the run object still stands, another user takes the lock.
        auto altro = std::make_unique<TDataModuleLert>(contesto(secondoUtente));
        TSemaforiSituazioni s(nullptr, &altro->Contesto()->IBDatabase1, qint16(secondoUtente));
        EXPECT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
        s.Libera();
        elab_.reset();
    }
}

} // namespace
