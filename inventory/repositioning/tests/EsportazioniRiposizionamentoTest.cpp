// The three exports as the host calls them: each opens its window modeless
// with its caption and no message on the way.
#include <gtest/gtest.h>

#include "inventory/repositioning/tests/ArchivioRiposizionamento.h"
#include "platform/format/Format.h"
#include "testing/magazzino/EsportazioniFinestre.h"

using testing_support::ArchivioRiposizionamento;

extern "C" int32_t ShowInventarioRiposizFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowImpoInventarioRiposizFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventarioFashionFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(RiposizionamentoEsportazioni, EachExportOpensItsWindowWithItsCaption)
{
    ArchivioRiposizionamento a;
    a.Impostazioni();
    a.ImpostazioniRiposiz();
    // Both windows connect the price-list archive as well.
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder());
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowInventarioRiposizFormX", ShowInventarioRiposizFormX, "TInventarioRiposizForm",
          QStringLiteral("Riposizionamento e inventario - Utente: mario - Ditta: DITTA")},
         {"ShowImpoInventarioRiposizFormX", ShowImpoInventarioRiposizFormX, "TImpoInventarioRiposizForm",
          QStringLiteral("Impostazioni riposizionamento - Utente: mario - Ditta: DITTA")},
         {"ShowInventarioFashionFormX", ShowInventarioFashionFormX, "TInventarioFashionForm",
          QStringLiteral("Inventario Fashion - Utente: mario - Ditta: DITTA")}});
}

} // namespace
