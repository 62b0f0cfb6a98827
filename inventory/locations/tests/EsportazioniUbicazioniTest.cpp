// The two exports as the host calls them: each opens its window modeless
// with its caption and writes its handle in the window log.
#include <gtest/gtest.h>

#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "platform/format/Format.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

extern "C" int32_t ShowPosizioniFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowStEtUbicazioniFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(UbicazioniEsportazioni, EachExportOpensItsWindowWithItsCaption)
{
    testing_support::ArchivioStoricoMagazzino a(false);
    warf::Schema s;
    warf::DichiaraSchemaInventario(s);
    a.inst.applyCompanySchema(s);
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowPosizioniFormX", ShowPosizioniFormX, "TPosizioniForm",
          QStringLiteral("Gestione Ubicazioni - Utente: mario - Ditta: DITTA")},
         {"ShowStEtUbicazioniFormX", ShowStEtUbicazioniFormX, "TStEtUbicazioniForm",
          QStringLiteral("Stampa etichette ubicazioni - Utente: mario - Ditta: DITTA")}});
}

} // namespace
