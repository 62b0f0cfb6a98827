#pragma once
// The archive of the invoice print benchmarks: the invoice lines and
// documents of the document archive, and the invoice print tables.
#include "bench/documents/MisureDocumenti.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace bench_stampa {

inline void PreparaStampaFatture(misure_documenti::Archivio& a)
{
    a.preparaFatture();
    warf::Schema s;
    warf::DichiaraSchemaStampaFatture(s);
    a.inst.applyCompanySchema(s);
}

} // namespace bench_stampa
