// The library's invoice functions: the header of an invoice, a purchase
// invoice or a credit note made from the first transport note of a group,
// and each note of the group appended to it. User number first, then the
// processing module's arguments as UTF-8 texts (the option as an integer);
// each answers what the module's operation answers, 0 when the call could
// not be made.
#include <cstdint>

#include "documents/elab/DMVelmoElab.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

QString testo(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

const QString kCreazione = QStringLiteral("durante la creazione della fattura");
const QString kRiversamento = QStringLiteral("durante il riversamento del DDT");

} // namespace

VELMO_ESPORTA int32_t GeneraTestataFTDaDDT(int32_t utente, const char* idDDT, const char* dataFattura,
                                           const char* tipoDocumento)
{
    return velmoelab::ConContestoVelmo(utente, kCreazione, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GeneraTestataFTDaDDTI(testo(idDDT), testo(dataFattura), testo(tipoDocumento));
    });
}

VELMO_ESPORTA int32_t GeneraTestataFTCarDaDDTCar(int32_t utente, const char* idDDTCar, const char* dataFattura,
                                                 const char* tipoDocumento)
{
    return velmoelab::ConContestoVelmo(utente, kCreazione, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GeneraTestataFTCarDaDDTCarI(testo(idDDTCar), testo(dataFattura), testo(tipoDocumento));
    });
}

VELMO_ESPORTA int32_t GeneraTestataFTCarNumDaDDTCar(int32_t utente, const char* idDDTCar, const char* dataFattura,
                                                    const char* numeroFattura, const char* tipoDocumento)
{
    return velmoelab::ConContestoVelmo(utente, kCreazione, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GeneraTestataFTCarNumDaDDTCarI(testo(idDDTCar), testo(dataFattura), testo(numeroFattura),
                                                testo(tipoDocumento));
    });
}

VELMO_ESPORTA int32_t GeneraTestataNotaCredDaDDTCar(int32_t utente, const char* idDDTCar, const char* dataFattura,
                                                    const char* tipoDocumento)
{
    return velmoelab::ConContestoVelmo(utente, kCreazione, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GeneraTestataNotaCredDaDDTCarI(testo(idDDTCar), testo(dataFattura), testo(tipoDocumento));
    });
}

VELMO_ESPORTA int32_t GiraDDTSuFT(int32_t utente, const char* idDDT, const char* idFattura, int32_t opzione)
{
    return velmoelab::ConContestoVelmo(utente, kRiversamento, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GiraDDTSuFTI(testo(idDDT), testo(idFattura), opzione);
    });
}

VELMO_ESPORTA int32_t GiraDDTCarSuFTCar(int32_t utente, const char* idDDTCar, const char* idFattura, int32_t opzione)
{
    return velmoelab::ConContestoVelmo(utente, kRiversamento, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GiraDDTCarSuFTCarI(testo(idDDTCar), testo(idFattura), opzione);
    });
}

VELMO_ESPORTA int32_t GiraDDTCarSuNotaCred(int32_t utente, const char* idDDTCar, const char* idFattura, int32_t opzione)
{
    return velmoelab::ConContestoVelmo(utente, kRiversamento, 0, [&](warf::TDataModuleVelmoElab& m) {
        return m.GiraDDTCarSuNotaCredI(testo(idDDTCar), testo(idFattura), opzione);
    });
}
