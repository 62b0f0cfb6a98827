// The editors' two robot entries filled by the robot: whether a type has a
// chain of a mode, and the run that answers how far it got, as the note
// editor and the quick simulation reach them.
#include <gtest/gtest.h>

#include <QWidget>

#include "automation/robot/RegistraAzimo.h"
#include "automation/robot/tests/ArchivioRobot.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RegistraAzimoTest : public testing_support::ArchivioRobot {
protected:
    void SetUp() override
    {
        ArchivioRobot::SetUp();
        libreriaElab(false);
        RegistraAzimo();
        messaggi.answerWhen(QStringLiteral("seriali già codificati"), plat::mrYes);
        catena();
    }
    void TearDown() override
    {
        RegistraApertura(Finestre::AzimoEsistonoAzioni, {});
        RegistraApertura(Finestre::AzimoEsegui, {});
        ArchivioRobot::TearDown();
    }
    plat::ScriptedMessages messaggi;
};

TEST_F(RegistraAzimoTest, TheEntriesAnswerWhetherAChainExistsForTheMode)
{
    TTabXForm** ctx = contesto(utente);
    EXPECT_TRUE(AzimoAttivo(ctx, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV")));
    // The note editor's question before an unload is undone: mode 1.
    EXPECT_FALSE(AzimoAttivo(ctx, TModoAzimo::MovimentazioneDDT, QStringLiteral("VIRTV")));
    EXPECT_FALSE(AzimoAttivo(ctx, TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV")));
    Riga nota;
    nota.id = 9;
    nota.nr = 1;
    nota.orig = QStringLiteral("DDTV");
    nota.dest = QStringLiteral("VIRTV");
    nota.azione = NomeTipoAzione(Azimo::OrdCVirtDaDDT);
    nota.attivazione = QStringLiteral("ATTIVASUSCARMAG");
    azimo(nota);
    EXPECT_TRUE(AzimoAttivo(ctx, TModoAzimo::MovimentazioneDDT, QStringLiteral("DDTV")));
    EXPECT_TRUE(messaggi.shown().empty());
}

TEST_F(RegistraAzimoTest, TheRunAnswersEachPhaseAndTheEditorsTellTheOutcome)
{
    TTabXForm** ctx = contesto(utente);
    const qint64 id = virtuale();
    rigaVirtuale(id, 1, QStringLiteral("GIACCA"), QStringLiteral("BLU"), 1);
    QWidget padre;
    const TEsitoAzimo e = EseguiAzimo(ctx, &padre, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV"), id);
    EXPECT_EQ(e.Creazione, 1);
    EXPECT_TRUE(e.Verificato);
    EXPECT_TRUE(e.Eseguito) << e.Messaggio.toStdString();
    EXPECT_EQ(e.Messaggio, QString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDTCAR WHERE SCARICATO = 1")), "1");
    // The progress window is gone with the run.
    EXPECT_TRUE(padre.findChildren<QWidget*>(QStringLiteral("AzimoShowForm")).isEmpty());

    // A broken configuration is told after the editors' prefix.
    sql(QStringLiteral("UPDATE AZIMO SET TIPOAZIONE = 'fashion-ordf-ddtcar-ripser' WHERE ID = 2"));
    messaggi.clear();
    GestisciAzimo(ctx, nullptr, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV"), id);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazioni automatiche del documento non eseguibili:\rErrore record Azimo ID 2\r"
                                                           "Campo TIPOAZIONE non valorizzato o non riconosciuto")});
    // A check that fails (on an order the chain has not run on), and a run
    // that fails, each after its own prefix.
    sql(QStringLiteral("UPDATE AZIMO SET TIPOAZIONE = 'FASHION-ORDF-DDTCAR-RIPSER', TIPODOCUMENTODEST = 'XX' WHERE ID = 2"));
    messaggi.clear();
    GestisciAzimo(ctx, nullptr, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV"), virtuale());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Operazioni automatiche del documento non consentite:\rTipo doc. \"XX\" non trovato in destinazione")});
    sql(QStringLiteral("DELETE FROM AZIMO WHERE ID = 2"));
    messaggi.clear();
    GestisciAzimo(ctx, nullptr, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV"), id + 1000);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazioni automatiche del documento non riuscite:\rFallita creazione ord. for. da ord. "
                                                           "virt.\rPassaggio creazione testata ord. for.\rOrdine cliente ID %1 "
                                                           "non trovato in origine")
                                                .arg(id + 1000)});
    // A document id that is no id is refused before anything is read.
    const TEsitoAzimo zero = EseguiAzimo(ctx, nullptr, TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("VIRTV"), 0);
    EXPECT_FALSE(zero.Eseguito);
    EXPECT_EQ(zero.Messaggio, QStringLiteral("ID del documento di origine non valido"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDF")), "1");
}

} // namespace
