#include "framework/print/StampanteLavoro.h"

#include <cstdlib>

namespace warf {

QString TStampanteLavoro::CodaDi(const QString& scelta)
{
    return scelta.section(QLatin1Char(','), 0, 0).trimmed();
}

void TStampanteLavoro::Imposta(const QString& scelta)
{
    const QString coda = CodaDi(scelta);
    if (coda.isEmpty()) return;
    if (!attiva_) {
        cera_ = qEnvironmentVariableIsSet("LPDEST");
        prima_ = qgetenv("LPDEST");
        attiva_ = true;
    }
    qputenv("LPDEST", coda.toLocal8Bit());
    coda_ = coda;
}

void TStampanteLavoro::Ripristina()
{
    if (!attiva_) return;
    if (cera_) qputenv("LPDEST", prima_);
    else qunsetenv("LPDEST");
    attiva_ = false;
    coda_.clear();
}

} // namespace warf
