#pragma once
// A company ready to send receipts electronically, for the tests and the
// benchmark of the receipt operations: the local receipt service running,
// the real helper program in the installation's program folder with its
// settings naming that service as the test environment, an exchange
// folder, the company settings "OpenAPI_Ambiente" "TEST" and
// "OpenAPI_DirJson", and the OPENAPI_INI row of the test environment with
// the service's token. The OPENAPI tables must be declared on the archive.
#include <QDir>
#include <QFile>
#include <QString>

#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "testing/openapiprova/ServizioScontriniProva.h"

namespace openapi_prova {

// The settings, the OPENAPI tables and the receipt columns the operations
// read and write, with the payment terms and VAT codes they look up: the
// least archive a receipt can be sent from.
inline void DichiaraCorrispMinimo(warf::Schema& s)
{
    using warf::Colonna;
    auto col = [](const char* nome, const char* tipo) { return Colonna(nome, tipo); };
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraTabelleOpenAPI(s);
    s.addColumns(QStringLiteral("CORRISP"),
                 {Colonna("ID", "INTEGER", true), col("DATADOCUMENTO", "DATE"), col("NDOCUMENTO", "VARCHAR(20)"),
                  col("CODICEPAGAMENTO", "INTEGER"), col("CODICELOTTERIASCONTRINI", "VARCHAR(16)"),
                  col("DATAORA_ST_SCONTRINO", "TIMESTAMP"), col("NR_STAMPE_SCONTRINO", "INTEGER"),
                  col("OPERATORE_ST_SCONTRINO", "INTEGER"), col("OPENAPI_ID", "VARCHAR(64)"),
                  col("OPENAPI_STATUS", "VARCHAR(20)")});
    ChiavePrimaria(s, QStringLiteral("CORRISP"), {QStringLiteral("ID")});
    s.addColumns(QStringLiteral("RCORRISP"),
                 {col("CODICEDOCUMENTO", "INTEGER"), col("NRIGA", "INTEGER"), col("CODICEARTICOLO", "VARCHAR(30)"),
                  col("DESCRIZIONE", "VARCHAR(80)"), col("QUANTITAINCIFRE", "DECIMAL(15,3)"),
                  col("PREZZOUNITARIO", "DECIMAL(15,5)"), col("SCONTO", "DECIMAL(15,2)"), col("SCONTO2", "DECIMAL(15,2)"),
                  col("SCONTO3", "DECIMAL(15,2)"), col("CODIVA", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("CODIVA"),
                 {col("CODICE", "VARCHAR(10)"), col("ALIQUOTA", "DECIMAL(15,2)"), col("CLASSSP2017", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("PAGAMENT"), {col("CODICE", "INTEGER"), col("MODALITAPAGAMENTO", "VARCHAR(100)")});
}

struct ImpiantoOpenAPI {
    ServizioScontriniProva servizio;
    testing_support::TempFolder dir;
    QString scambi = dir.file(QStringLiteral("json"));
    QString fiscalId = QStringLiteral("01234567897");

    // False, with the reason in `errore`, when the installation cannot be made.
    bool Installa(testing_support::TestInstallation& inst, warf::TTabXForm& ctx, QString* errore = nullptr)
    {
        auto fallito = [&](const QString& perche) {
            if (errore) *errore = perche;
            return false;
        };
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (bin.isEmpty()) return fallito(QStringLiteral("WARF_BIN_DIR not set"));
        const QString helper = inst.programFolder() + QStringLiteral("ZynOpenAPI");
        QFile::remove(helper);
        if (!QFile::copy(bin + QStringLiteral("/ZynOpenAPI"), helper)) return fallito(QStringLiteral("helper not copied"));
        QFile ini(inst.programFolder() + QStringLiteral("ZynOpenAPI.ini"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fallito(QStringLiteral("ini not written"));
        ini.write("[TEST]\nIndirizzo=" + servizio.Indirizzo().toUtf8() + "\nAttesa=20\n");
        ini.close();
        QDir().mkpath(scambi);
        inst.companyExec(QStringLiteral("DELETE FROM OPENAPI_INI"));
        inst.companyExec(QStringLiteral("INSERT INTO OPENAPI_INI (AMBIENTE, AZIENDA_FISCALID, APITOKEN_VALORE) VALUES "
                                        "('TEST', '%1', '%2')")
                             .arg(fiscalId, QString::fromLatin1(servizio.Token())));
        ctx.SettaValoreTabX(QStringLiteral("OpenAPI_Ambiente"), QStringLiteral("TEST"), false);
        ctx.SettaValoreTabX(QStringLiteral("OpenAPI_DirJson"), scambi, false);
        return true;
    }
};

} // namespace openapi_prova
