/*
 * Turns line counts into page counts, padding and cursor positions, with inputs below their range
 * clamped first.
 */
#include "framework/print/PagineStampa.h"

#include <algorithm>

namespace warf {

int PagineStampa(int righe, int perPagina)
{
    const int r = std::max(1, perPagina);
    const int n = std::max(0, righe);
    return std::max(1, (n + r - 1) / r);
}

int RigheBianche(TRiempimento modo, int righe, int perPagina, int rigaCorrente)
{
    const int r = std::max(1, perPagina);
    int bianche = 0;
    switch (modo) {
    // With 7 lines at 5 a page this gives 10 - 7 - 1 = 2 and PaginaPiena 3; with 10 lines it gives
    // -1, clamped below to 0.
    case TRiempimento::UnaMenoDelPieno: bianche = r * PagineStampa(righe, r) - std::max(0, righe) - 1; break;
    case TRiempimento::PaginaPiena: bianche = r * PagineStampa(righe, r) - std::max(0, righe); break;
    case TRiempimento::FinoAPerPagina: bianche = r - rigaCorrente; break;
    }
    return std::max(0, bianche);
}

std::pair<int, int> TCursoreRighe::Prossima()
{
    // The break waits for the next line, so a page filled exactly opens no empty one.
    if (riga_ > perPagina_) {
        ++pagina_;
        riga_ = 1;
    }
    return {pagina_, riga_++};
}

} // namespace warf
