// The mass refresh of the electronic receipts: 200 pending receipts of a
// company, each checked and its changed status written by one operation in
// one transaction, as the receipt window's mass refresh runs them, against
// the local receipt service through the real helper program; beside the
// floor of 200 runs of the helper program alone, reading the same receipts
// from the same service, in the same run.
//
// Usage: bench_aggiorna_scontrini [runs] (default 5).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "bench/Banco.h"
#include "documents/receipts/ereceipt/OperazioniScontrini.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "platform/process/Process.h"
#include "testing/fw/TestInstallation.h"
#include "testing/openapiprova/ImpiantoOpenAPI.h"

using namespace warf;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::Banco b("bench_aggiorna_scontrini");
    const int n = 200;
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Run from the build's program folder, the bench finds its helpers there.
    if (qEnvironmentVariableIsEmpty("WARF_BIN_DIR")) qputenv("WARF_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    testing_support::TestInstallation inst;
    Schema s;
    openapi_prova::DichiaraCorrispMinimo(s);
    inst.applyCompanySchema(s);
    const int utente = inst.addUser(QStringLiteral("cassa"));
    TTabXForm* ctx = *inst.openContext(utente);
    openapi_prova::ImpiantoOpenAPI impianto;
    QString errore;
    if (!impianto.Installa(inst, *ctx, &errore)) b.Fallito(errore);
    inst.companyExec(QStringLiteral("INSERT INTO PAGAMENT (CODICE, MODALITAPAGAMENTO) VALUES (1, 'MP01')"));
    inst.companyExec(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES ('22', 22)"));
    inst.companyExec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO CORRISP (ID, DATADOCUMENTO, NDOCUMENTO, CODICEPAGAMENTO) VALUES (:I, '2025-03-14', :I, 1); "
        "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, "
        "SCONTO, SCONTO2, SCONTO3, CODIVA) VALUES (:I, 1, 'ART1', 'Penna', 1, 10, 0, 0, 0, '22'); I = I + 1; END END")
                             .arg(n));

    // The receipts sent, then all moved on at the service.
    QStringList id;
    {
        TScElettrInvia invio;
        invio.SetTabX(ctx);
        std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
        tr->start();
        invio.Transazione = tr.get();
        invio.CaricaImpostazioni();
        for (int i = 1; i <= n; ++i) {
            invio.IDCorrisp = i;
            if (invio.Verifica() != eoFatto || invio.Esegui() != eoFatto)
                b.Fallito(QStringLiteral("sending receipt %1: %2").arg(i).arg(invio.Messaggio()));
        }
        tr->commit();
    }
    for (int i = 1; i <= n; ++i) {
        id << QStringLiteral("RC%1").arg(i, 6, 10, QLatin1Char('0'));
        impianto.servizio.ImpostaStatus(id.last(), QStringLiteral("submitted"));
    }

    // The floor: the helper alone, one read per receipt.
    const QString helper = inst.programFolder() + QStringLiteral("ZynOpenAPI");
    const QString uscita = impianto.scambi + QStringLiteral("/floor.json");
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        for (const QString& r : id) {
            const plat::ProcessResult p = plat::runProgram(
                helper, {QStringLiteral("Operazione=GET:IT-Receipts"), QStringLiteral("OutputJson=") + uscita,
                         QStringLiteral("Id=") + r, QStringLiteral("APIToken=") + QString::fromLatin1(impianto.servizio.Token()),
                         QStringLiteral("Ambiente=TEST")});
            if (!p.started) b.Fallito(QStringLiteral("the helper program did not start"));
        }
        return double(t.nsecsElapsed()) / 1e6;
    };

    // The mass refresh, every receipt's local status set back to "new"
    // outside the time so that each run writes the same changes.
    int aggiornati = 0;
    auto massa = [&] {
        inst.companyExec(QStringLiteral("UPDATE CORRISP SET OPENAPI_STATUS = 'new' WHERE OPENAPI_ID IS NOT NULL"));
        QElapsedTimer t;
        t.start();
        aggiornati = 0;
        TScElettrAggiorna agg;
        agg.SetTabX(ctx);
        std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
        tr->start();
        agg.Transazione = tr.get();
        plat::Statement sel(&ctx->IBDatabase1, tr.get());
        sel.setSql(QStringLiteral("SELECT ID FROM CORRISP WHERE OPENAPI_ID IS NOT NULL AND OPENAPI_STATUS IN "
                                  "('new', 'retry', 'submitted') ORDER BY ID"));
        QList<int> sospesi;
        for (sel.execQuery(); !sel.eof(); sel.next()) sospesi << sel.field(0).asInteger();
        sel.close();
        agg.CaricaImpostazioni();
        for (int i : sospesi) {
            agg.IDCorrisp = i;
            if (agg.Verifica() == eoFatto && agg.Esegui() == eoFatto) ++aggiornati;
        }
        tr->commit();
        return double(t.nsecsElapsed()) / 1e6;
    };
    b.Figura("bench_aggiorna_scontrini", 1.5, "the helper program alone, one read of each receipt from the same service",
             volte, pavimento, massa, [&]() -> QString {
                 const int scritti =
                     inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM CORRISP WHERE OPENAPI_STATUS = 'submitted'")).toInt();
                 if (aggiornati != n || scritti != n)
                     return QStringLiteral("%1 receipts refreshed, %2 written, of %3").arg(aggiornati).arg(scritti).arg(n);
                 return QString();
             });
    return 0;
}
