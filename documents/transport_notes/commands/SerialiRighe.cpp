/*
 * Checks whether a row quantity can become whole units and divides one over the chosen serials, by
 * plain arithmetic on its arguments.
 */
#include "documents/transport_notes/commands/SerialiRighe.h"

#include <cmath>
#include <algorithm>

namespace warf {

bool UnitaIntere(double quantita, int& unita)
{
    const double intera = std::trunc(quantita);
    // Truncation never rounds up: 3.001 passes as 3, while 2.999 is refused.
    if (std::fabs(quantita - intera) > 0.002) return false;
    unita = static_cast<int>(intera);
    return true;
}

std::vector<double> QuantitaProposta(double quantita, const std::vector<double>& scelte)
{
    std::vector<double> righe;
    if (scelte.empty()) return righe;
    righe.push_back(scelte.front());
    double resto = quantita - scelte.front();
    // Quantity 10 with choices 4, 5, 3 gives 4, 5, 1.
    for (size_t i = 1; i < scelte.size(); ++i) {
        if (resto < scelte[i]) {
            righe.push_back(resto > 0 ? resto : 0.0);
            resto = 0;
        } else {
            righe.push_back(scelte[i]);
            resto -= scelte[i];
        }
    }
    return righe;
}

} // namespace warf
