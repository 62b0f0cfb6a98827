// The exported window openers of the warehouse registers: warehouses and
// the choice of the current warehouse, stock and order movement causals,
// the sixteen classification lists, the stock by storage location. Each runs the opening sequence with
// its window; none lets an exception reach the host.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/CausaliForm.h"
#include "warehouse/windows/ClassListForm.h"
#include "warehouse/windows/MagazziniForm.h"
#include "warehouse/windows/UbicazioniGiacenzeForm.h"

// C linkage keeps the plain function name in the symbol table, so the host can find it by name.
// Default visibility exports the symbol even if the library is built with hidden visibility.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

TDataModuleBase* creaDataModuleWarf(TTabXForm** slot) { return new TDataModuleWarf(slot); }

// The modeless opening that registers only "Archivio".
AperturaFinestra aperturaSemplice(std::function<TFinestraModulo*(TDataModuleBase**)> crea)
{
    // Fields not set here keep the defaults of AperturaFinestra. A caller that needs another kind
    // of opening changes the returned copy, as ApriSelMagFormD does.
    AperturaFinestra a;
    a.creaDataModule = creaDataModuleWarf;
    a.creaFinestra = std::move(crea);
    return a;
}

int apriClassList(int utente, int idFinestra, int n)
{
    // The list number is captured by value, so the stored function does not depend on this call's
    // stack frame.
    return EseguiApertura(utente, idFinestra,
                          aperturaSemplice([n](TDataModuleBase** slot) { return CreaClassListForm(slot, n); }));
}

} // namespace

int ApriMagazziniFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra,
                          aperturaSemplice([](TDataModuleBase** slot) { return new TMagazziniForm(slot); }));
}

int ApriSelMagFormD(int utente)
{
    // The choice of the warehouse starts from the plain opening and overrides four fields to
    // become modal. The entry receives no window id from its caller, so 0 is passed.
    AperturaFinestra a = aperturaSemplice([](TDataModuleBase** slot) { return new TSelMagForm(slot); });
    a.modale = true;
    a.scriviRegistro = false;
    a.apertaDaHost = false;
    a.liberaDopoModale = true;
    return EseguiApertura(utente, 0, a);
}

int ApriCauMag1FormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra,
                          aperturaSemplice([](TDataModuleBase** slot) { return new TCauMag1Form(slot); }));
}

int ApriCauOrdFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra,
                          aperturaSemplice([](TDataModuleBase** slot) { return new TCauOrdForm(slot); }));
}

int ApriUbicazioniGiacenzeFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra,
                          aperturaSemplice([](TDataModuleBase** slot) { return new TUbicazioniGiacenzeForm(slot); }));
}

} // namespace warf

ESPORTA int32_t ShowMagazziniFormX(int32_t utente, int32_t idFinestra) { return warf::ApriMagazziniFormX(utente, idFinestra); }
// The text argument is never read.
ESPORTA int32_t ShowSelMagFormD(int32_t utente, const char*) { return warf::ApriSelMagFormD(utente); }
ESPORTA int32_t ShowCauMag1FormX(int32_t utente, int32_t idFinestra) { return warf::ApriCauMag1FormX(utente, idFinestra); }
ESPORTA int32_t ShowCauOrdFormX(int32_t utente, int32_t idFinestra) { return warf::ApriCauOrdFormX(utente, idFinestra); }
ESPORTA int32_t ShowUbicazioniGiacenzeFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriUbicazioniGiacenzeFormX(utente, idFinestra);
}

namespace warf {
// Gives the file-local apriClassList a name with external linkage, which the generated entries
// below call. The number is passed on unchecked; the lists are numbered 1 to 16.
int ApriClassListFormX(int utente, int idFinestra, int n) { return apriClassList(utente, idFinestra, n); }
} // namespace warf

// The argument is used twice: pasted into the function name and passed as the list number.
// CLASSLIST(3) defines ShowClassList3FormX, which opens list 3. It must therefore be a bare
// number, since an expression could not be pasted into a name.
#define CLASSLIST(n)                                                                        \
    ESPORTA int32_t ShowClassList##n##FormX(int32_t utente, int32_t idFinestra)             \
    {                                                                                       \
        return warf::ApriClassListFormX(utente, idFinestra, n);                         \
    }
// One exported entry for each list; a further list needs its line here as well as its definition
// in DefinizioneClassList.
CLASSLIST(1)
CLASSLIST(2)
CLASSLIST(3)
CLASSLIST(4)
CLASSLIST(5)
CLASSLIST(6)
CLASSLIST(7)
CLASSLIST(8)
CLASSLIST(9)
CLASSLIST(10)
CLASSLIST(11)
CLASSLIST(12)
CLASSLIST(13)
CLASSLIST(14)
CLASSLIST(15)
CLASSLIST(16)
#undef CLASSLIST
