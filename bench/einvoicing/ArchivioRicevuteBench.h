#pragma once
// The archive of the received-invoice benchmarks: the document archive
// with the invoice lines, the instalment tables and the import's own
// columns, the payment 3 (bank transfer) as the usual payment of the
// supplier "2000", FCAR1 as import line under the legacy accounting mode.
#include "accounting/data/SchemaScadenze.h"
#include "bench/documents/MisureDocumenti.h"
#include "einvoicing/ricevute/SchemaRicevute.h"
#include "framework/db/Schema.h"

namespace misure_ricevute {

inline void PreparaArchivio(misure_documenti::Archivio& a)
{
    a.SetUp();
    a.preparaFatture();
    warf::Schema s;
    warf::DichiaraSchemaScadenze(s);
    warf::DichiaraSchemaRicevute(s);
    a.inst.applyCompanySchema(s);
    a.sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO) VALUES (3, 'Bonifico', 2)"));
    a.sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 3 WHERE CODICE = '2000'"));
    a.impostazione(QStringLiteral("FTE_LineaImport"), QStringLiteral("FCAR1"));
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
}

} // namespace misure_ricevute
