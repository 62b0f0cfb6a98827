/*
 * Opens the shared register window for suppliers by passing TTipoAnagrafica::Fornitori, and
 * registers the supplier look-up under Finestre::RicercaFornitore.
 */
#include "parties/register/FornitoForm.h"

#include "framework/ui/register/ApriFinestre.h"
#include "parties/dm/DMCliForF.h"

namespace warf {

// The final true gives the base window both the new module and its slot.
TFornitoForm::TFornitoForm(QWidget* owner, TTabXForm** slotContesto)
    : TFornitoForm(new TDataModuleBase*(new TDataModuleCliForF(slotContesto)), owner, true)
{
}

TFornitoForm::TFornitoForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo)
    : TAnagraficaForm(slotDataModule, owner, possiedeModulo, TTipoAnagrafica::Fornitori)
{
}

void RegistraAperturaFornitori()
{
    RegistraApertura(Finestre::RicercaFornitore, [](TRichiestaApertura& r) {
        EseguiRichiestaAnagrafica(new TFornitoForm(r.Padre, r.SlotContesto), r);
    });
}

} // namespace warf
