/*
 * Decides whether an invoice gets the stamp duty and adds up the exempt rows this depends on.
 * LeggiParametriBollo makes numbers of the setting texts, SommaEsenteContata gives the sum, and
 * BolloDovuto applies the rule to both, comparing amounts as whole millionths.
 */
#include "documents/core/rows/BolloDocumento.h"

#include <cmath>

#include "documents/core/rows/RigheContateArchivio.h"

namespace warf {

namespace {

double numero(const QString& t)
{
    bool ok = false;
    // "77,47" gives 77.47. A text with a thousands point, such as "1.077,47", becomes "1.077.47",
    // which is not a number, and counts as 0.
    const double v = QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

// Amounts compared to the millionth, so that stored decimals meet the
// thresholds exactly.
long long milionesimi(double x) { return std::llround(x * 1e6); }

// 1000 millionths are 0.001: that value itself does not pass, 0.002 does.
bool sopraMillesimo(double x) { return milionesimi(x) > 1000; }

// The same VAT code: by number when both are whole numbers ("081" is 81).
bool stessoCodice(const QString& a, const QString& b)
{
    bool okA = false, okB = false;
    const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
    return okA && okB ? na == nb : a == b;
}

} // namespace

TParametriBollo LeggiParametriBollo(const QString& minimo, const QString& valore, const QString& codiceIva)
{
    return {numero(minimo), numero(valore), codiceIva.trimmed()};
}

bool BolloDaVerificare(const TParametriBollo& p)
{
    return sopraMillesimo(p.MinimoPerBollo) && sopraMillesimo(p.ValBolli) && !p.CodiceIVAEsenzione.trimmed().isEmpty();
}

bool BolloDovuto(const TParametriBollo& p, const QString& statoBollo, double articolo15A, double sommaEsente)
{
    // With a minimum of 77.47, a sum of 77.47 differs by 0 and gives no stamp; 77.48 differs by
    // 10000 millionths and gives one.
    return BolloDaVerificare(p) && statoBollo.trimmed() != TestoBolloEscluso() && milionesimi(articolo15A) == 0 &&
           milionesimi(sommaEsente) - milionesimi(p.MinimoPerBollo) > 1000;
}

double SommaEsenteContata(plat::Database& db, plat::Transaction& tr, const QString& tabellaRighe,
                          const QString& colonnaLegame, qint64 id, const QString& codiceEsenzione)
{
    const QString codice = codiceEsenzione.trimmed();
    if (codice.isEmpty()) return 0;
    long double somma = 0;
    // A row with a null CODIVA is left out before the codes are compared.
    for (const TRigaContataArchivio& r : RigheContateInArchivio(db, tr, tabellaRighe, colonnaLegame, id))
        if (r.Contata && !r.CodIva.isNull() && stessoCodice(r.CodIva.toString().trimmed(), codice)) somma += r.Importo;
    return double(somma);
}

} // namespace warf
