// The window's electronic receipts against the local receipt service through
// the real helper program: the send of the list's receipt with its
// messages, the refusals and the question before a send again, the
// settings' refusal, the refresh of the current receipt from its button and
// the refresh of the other pending receipts of the line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/receipts/editor/OpenAPICorrisp.h"
#include "documents/receipts/ereceipt/OperazioniScontrini.h"
#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrispOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "testing/openapiprova/ImpiantoOpenAPI.h"

using namespace warf;

namespace {

class OpenAPICorrispTest : public testing_support::ArchivioCorrispOpenAPI {
protected:
    // A receipt sent through the service outside the window; its service id.
    QString inviato(qint64 id)
    {
        TScElettrInvia op;
        op.SetTabX(ctx);
        std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
        tr->start();
        op.Transazione = tr.get();
        op.IDCorrisp = int(id);
        op.CaricaImpostazioni();
        EXPECT_EQ(op.Verifica(), eoFatto) << op.Messaggio().toStdString();
        EXPECT_EQ(op.Esegui(), eoFatto) << op.Messaggio().toStdString();
        tr->commit();
        return colonna(id, "OPENAPI_ID");
    }
    // The messages shown, each with its kind.
    QStringList mostrati()
    {
        QStringList t;
        for (const plat::ShownMessage& m : messaggi.shown()) {
            const char* tipo = m.type == plat::MsgType::Information ? "I"
                               : m.type == plat::MsgType::Warning   ? "W"
                               : m.type == plat::MsgType::Error     ? "E"
                                                                    : "C";
            t << QLatin1String(tipo) + QLatin1Char(':') + m.text;
        }
        messaggi.clear();
        return t;
    }
};

TEST_F(OpenAPICorrispTest, InvioDallaListaEsitiERifiuti)
{
    TCorrispForm& f = finestra();
    ASSERT_FALSE(f.FrameCorrispEdit1_1->PanelOpenAPI->isHidden());
    ASSERT_TRUE(f.Posiziona(id14));
    messaggi.clear();
    EXPECT_TRUE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), QStringList{QStringLiteral("I:Invio effettuato")});
    EXPECT_EQ(colonna(id14, "OPENAPI_ID"), QStringLiteral("RC000001"));
    EXPECT_EQ(colonna(id14, "NR_STAMPE_SCONTRINO"), QStringLiteral("1"));
    // The list stands on the receipt and shows its status.
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id14));
    EXPECT_EQ(f.FrameCorrispEdit1_1->EditStatus->text(), QStringLiteral("new"));

    // Sent: refused before the service.
    EXPECT_FALSE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), QStringList{QStringLiteral("W:Operazione non consentita\r\nScontrino già inviato")});

    // The service refuses: the error, the transaction committed all the same.
    const qint64 id20 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"));
    ASSERT_TRUE(f.Posiziona(id20));
    impianto.servizio.RispostaSuccessiva(422, "{\"success\":false,\"message\":\"Servizio non abilitato\",\"error\":422}");
    EXPECT_FALSE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), QStringList{QStringLiteral("E:Operazione fallita\r\nServizio non abilitato")});
    EXPECT_EQ(colonna(id20, "OPENAPI_ID"), QString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG")), QStringLiteral("2"));

    // A receipt whose send failed: the warning and the question, No by
    // default; Yes sends it again.
    sql(QStringLiteral("UPDATE CORRISP SET OPENAPI_STATUS = 'failed' WHERE ID = %1").arg(id14));
    ASSERT_TRUE(f.Posiziona(id14));
    const QString domanda = QStringLiteral("W:Lo scontrino è già stato inviato ma la ricevuta riporta un feedback di "
                                           "fallimento\r\nConfermi di voler effettuare l'invio?");
    EXPECT_FALSE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), QStringList{domanda});
    EXPECT_EQ(impianto.servizio.Richieste().size(), 2);
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), (QStringList{domanda, QStringLiteral("I:Invio effettuato")}));
    EXPECT_EQ(colonna(id14, "OPENAPI_ID"), QStringLiteral("RC000002"));
    EXPECT_EQ(colonna(id14, "NR_STAMPE_SCONTRINO"), QStringLiteral("2"));
    EXPECT_EQ(f.FrameCorrispEdit1_1->EditStatus->text(), QStringLiteral("new"));
}

// Two cashiers: while one sends the receipt the other is refused before
// the service; a send left by a cashier who died asks before going again,
// and asks again until the answer is Yes.
TEST_F(OpenAPICorrispTest, UnSecondoCassiereNonInviaLoStessoScontrino)
{
    TCorrispForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id14));
    {
        plat::Database altro;
        altro.databaseName = inst.companyArchive();
        altro.params = ctx->IBDatabase1.params;
        altro.connect();
        TMarcaInCorso primo(altro, QStringLiteral("SCONTRINO_INVIO"), id14, utente);
        ASSERT_EQ(primo.Prendi(), TMarcaInCorso::TEsito::Presa);
        messaggi.clear();
        EXPECT_FALSE(ScontrinoOpenAPI(f));
        EXPECT_EQ(mostrati(), QStringList{QStringLiteral("W:Operazione non consentita\r\nDocumento in elaborazione da parte di "
                                                         "un altro utente")});
        EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());
        // The first cashier's process dies in the middle of the send.
        altro.disconnect();
    }
    const QString domanda = QStringLiteral("W:Un invio precedente dello scontrino si è interrotto senza esito: il servizio "
                                           "potrebbe averlo già ricevuto. Verificarne lo stato prima di inviarlo di nuovo.\r\n"
                                           "Confermi di voler effettuare l'invio?");
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_FALSE(ScontrinoOpenAPI(f));
        EXPECT_EQ(mostrati(), QStringList{domanda});
    }
    EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(ScontrinoOpenAPI(f));
    EXPECT_EQ(mostrati(), (QStringList{domanda, QStringLiteral("I:Invio effettuato")}));
    EXPECT_EQ(impianto.servizio.Richieste().size(), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));
}

TEST_F(OpenAPICorrispTest, ImpostazioniMancantiEUtenteInSolaLettura)
{
    ctx->SettaValoreTabX(QStringLiteral("OpenAPI_DirJson"), QString(), false);
    TCorrispForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id14));
    messaggi.clear();
    EXPECT_FALSE(ScontrinoOpenAPI(f));
    f.FrameCorrispEdit1_1->ButtonAggStatusScontr->click();
    const QString rifiuto = QStringLiteral("W:Operazione non consentita\r\nDirectory scambi Json OpenAPI non impostata");
    // The refresh checks the settings first as well.
    EXPECT_EQ(mostrati(), (QStringList{rifiuto, rifiuto}));
    EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());

    // A read-only user: the button stays disabled, the send is refused.
    TCorrispForm& sola = finestra(utenteRistretto);
    EXPECT_FALSE(sola.FrameCorrispEdit1_1->ButtonAggStatusScontr->isEnabled());
    ASSERT_TRUE(sola.Posiziona(id14));
    messaggi.clear();
    EXPECT_FALSE(ScontrinoOpenAPI(sola));
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());
}

TEST_F(OpenAPICorrispTest, AggiornamentoDelCorrenteEPoiDegliAltriDellaLinea)
{
    QList<qint64> co1{id14, idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"))};
    for (const char* n : {"0030", "0031"}) {
        co1 << corrisp(QStringLiteral("CO1"), QLatin1String(n), QDate(2025, 4, 1), QStringLiteral("1000"));
        riga(co1.last());
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = 3 WHERE ID = %1").arg(co1.last()));
    }
    QStringList servizio;
    for (qint64 id : co1) servizio << inviato(id);
    inviato(idCorrisp(QStringLiteral("CO2"), QStringLiteral("0001")));   // another line: never counted
    TCorrispForm& f = finestra();
    ASSERT_EQ(f.FrameCorrispEdit1_1->ComboLinea->currentText(), QStringLiteral("CO1"));
    ASSERT_TRUE(f.Posiziona(id14));
    QPushButton* b = f.FrameCorrispEdit1_1->ButtonAggStatusScontr;
    messaggi.clear();

    // The current one, answered "submitted"; then 4 pending on the line, the
    // current among them (still pending), of which one more changed.
    impianto.servizio.ImpostaStatus(servizio[0], QStringLiteral("submitted"));
    impianto.servizio.ImpostaStatus(servizio[1], QStringLiteral("ready"));
    b->click();
    EXPECT_EQ(mostrati(), (QStringList{QStringLiteral("C:Status scontrino elettronico in sospeso: aggiornarlo?"),
                                       QStringLiteral("I:Aggiornamento effettuato"),
                                       QStringLiteral("C:Ci sono altri 4 scontrini in sospeso: effettuare la verifica per tutti?"),
                                       QStringLiteral("I:Verificati 4 scontrini\r\n- Aggiornati: 1")}));
    EXPECT_EQ(colonna(id14, "OPENAPI_STATUS"), QStringLiteral("submitted"));
    EXPECT_EQ(colonna(co1[1], "OPENAPI_STATUS"), QStringLiteral("ready"));
    EXPECT_EQ(f.FrameCorrispEdit1_1->EditStatus->text(), QStringLiteral("submitted"));

    // Unchanged at the service: "Status invariato" for the current one, and
    // none of the others updated comes as a warning.
    b->click();
    EXPECT_EQ(mostrati(), (QStringList{QStringLiteral("C:Status scontrino elettronico in sospeso: aggiornarlo?"),
                                       QStringLiteral("W:Status invariato"),
                                       QStringLiteral("C:Ci sono altri 3 scontrini in sospeso: effettuare la verifica per tutti?"),
                                       QStringLiteral("W:Verificati 3 scontrini\r\n- Aggiornati: 0")}));

    // No to the mass question: nothing more is done.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    messaggi.answer(plat::mrNo);
    b->click();
    EXPECT_EQ(mostrati().size(), 3);

    // All but one changed, then the last one.
    sql(QStringLiteral("UPDATE CORRISP SET OPENAPI_STATUS = 'new' WHERE ID = %1").arg(co1[1]));
    for (const QString& id : servizio.mid(1)) impianto.servizio.ImpostaStatus(id, QStringLiteral("voided"));
    ASSERT_TRUE(AggStatusScOpenAPIMassivo(f));
    EXPECT_EQ(mostrati(), (QStringList{QStringLiteral("C:Ci sono altri 4 scontrini in sospeso: effettuare la verifica per tutti?"),
                                       QStringLiteral("I:Verificati 4 scontrini\r\n- Aggiornati: 3")}));
    impianto.servizio.ImpostaStatus(servizio[0], QStringLiteral("voided"));
    ASSERT_TRUE(AggStatusScOpenAPIMassivo(f));
    EXPECT_EQ(mostrati(), (QStringList{QStringLiteral("C:Ci sono altri 1 scontrini in sospeso: effettuare la verifica per tutti?"),
                                       QStringLiteral("I:Aggiornati 1 scontrini")}));
    EXPECT_EQ(f.FrameCorrispEdit1_1->EditStatus->text(), QStringLiteral("voided"));

    // A final status: information, and no question about the others; none
    // pending: nothing at all.
    b->click();
    EXPECT_EQ(mostrati(), QStringList{QStringLiteral("I:Lo status dello scontrino non è di tipo sospeso")});
    EXPECT_FALSE(AggStatusScOpenAPIMassivo(f));
    EXPECT_TRUE(mostrati().isEmpty());
}

} // namespace
