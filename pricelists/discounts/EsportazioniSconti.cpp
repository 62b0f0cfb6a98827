// The exported openers of the discount-list maintenance and of the price
// procedure's test bench: the company archive only, each window owning its
// data module and context.
#include <QGuiApplication>
#include <QScreen>
#include <cstdint>

#include "pricelists/discounts/CollaudiForm.h"
#include "pricelists/discounts/ManRapidaLisForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriManRapidaLisFormX(int utente, int idFinestra)
{
    return ApriWarf<TManRapidaLisForm>(utente, idFinestra);
}

int ApriCollaudiFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TCollaudiForm>();
    // Centred on the desktop; no position is kept.
    a.passoProprio = [](TFinestraModulo* f) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            QRect r = f->frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            f->move(r.topLeft());
        }
    };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowManRapidaLisFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriManRapidaLisFormX(utente, idFinestra);
}
ESPORTA int32_t ShowCollaudiFormX(int32_t utente, int32_t idFinestra) { return warf::ApriCollaudiFormX(utente, idFinestra); }
