/*
 * Extends the base receipts fixture in a fixed order: first the missing columns, then the setting,
 * the user's context and the local service, and last the data, since the updates write columns
 * added here. Tests start from ctx, impianto and id14, which SetUp has filled.
 */
#pragma once
// The receipts' archive ready to send electronically: the OPENAPI tables,
// the local receipt service and the helper program installed, the payment
// 3 electronic on every receipt, one row on the receipts CO1 "0014" and
// "0020" and CO2 "0001".
#include <gtest/gtest.h>

#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "testing/openapiprova/ImpiantoOpenAPI.h"

namespace testing_support {

class ArchivioCorrispOpenAPI : public ArchivioCorrisp {
protected:
    void SetUp() override
    {
        // Must run first: inst, used below to apply the schema, is ready only after the base
        // fixture's set-up.
        ArchivioCorrisp::SetUp();
        warf::Schema s;
        warf::DichiaraTabelleOpenAPI(s);
        s.addColumns(QStringLiteral("PAGAMENT"), {warf::Colonna("MODALITAPAGAMENTO", "VARCHAR(100)")});
        s.addColumns(QStringLiteral("CODIVA"), {warf::Colonna("CLASSSP2017", "VARCHAR(10)")});
        inst.applyCompanySchema(s);
        impostazione(QStringLiteral("TipoScontrini"), QStringLiteral("1"));
        ctx = *contesto(utente);
        QString errore;
        // A failed installation ends SetUp here with its message, and googletest then skips the
        // test body.
        ASSERT_TRUE(impianto.Installa(inst, *ctx, &errore)) << errore.toStdString();
        sql(QStringLiteral("UPDATE PAGAMENT SET MODALITAPAGAMENTO = 'MP08' WHERE CODICE = 3"));
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = 3"));
        id14 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
        for (qint64 id : {id14, idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020")),
                          idCorrisp(QStringLiteral("CO2"), QStringLiteral("0001"))})
            riga(id);
    }
    // The row number is fixed at 1, so call it once per receipt. The amount agrees with the other
    // figures: 2 x 10 = 20.
    void riga(qint64 id)
    {
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, 1, 'ART1', 'Riga 1', 2, 10, 20, 22)")
                .arg(id));
    }

    openapi_prova::ImpiantoOpenAPI impianto;
    warf::TTabXForm* ctx = nullptr;
    qint64 id14 = 0;
};

} // namespace testing_support
