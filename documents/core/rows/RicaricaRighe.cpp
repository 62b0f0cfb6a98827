/*
 * Plain functions of their arguments that turn header facts into the choices a reload needs, with
 * no state or database, so they can be called in any order.
 */
#include "documents/core/rows/RicaricaRighe.h"

#include <cmath>

#include "platform/format/Format.h"

namespace warf {

QStringList OrdineRicarica(int tipo)
{
    if (tipo == 1) return {QStringLiteral("CODICEARTICOLOCLIFOR")};
    return {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")};
}

QString CodIvaPerRigheNuove(const QString& abituale, const QString& aliquota, bool dichiarazioneIntento,
                            const QString& esenzione)
{
    if (!dichiarazioneIntento) return abituale;
    double rate = 0;
    const bool conAliquota = !aliquota.trimmed().isEmpty() && plat::strToFloat(aliquota, rate);
    // A rate text that cannot be read counts as no rate and keeps a non-empty habitual code. A
    // rate of 0.4 rounds to 0 and keeps it too; 0.5 rounds to 1 and gives the exemption.
    if (abituale.trimmed().isEmpty() || (conAliquota && std::lround(rate) > 0)) return esenzione;
    return abituale;
}

TSequenzaDocumento SequenzaPerDocumento(const QString& tipoCliFor, const QString& tipoCliente,
                                        const QString& tipoFornitore)
{
    if (tipoCliFor == QLatin1String("F")) return {tipoFornitore, true};
    return {tipoCliente, false};
}

} // namespace warf
