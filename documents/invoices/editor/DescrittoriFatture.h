#pragma once
// The two kinds the invoice editor works on, as descriptors of the document
// editor skeleton: sales invoices and credit notes (FATTURE, RIGHE, lines of
// kind "FT") and purchase invoices (FATTURECAR, RIGHEFATTURECAR, lines of
// kind "FCAR"). The purchase flag of the window picks one for its life.
#include "documents/core/editor/DescrittoreDocumento.h"

namespace warf {

// Layout situations of the invoice window and of its list and rows grids.
inline constexpr int SituazioneFinestraFatture = 4;
inline constexpr int SituazioneListaFatture = 5;
inline constexpr int SituazioneListaFattureCar = 37;
inline constexpr int SituazioneTestoFatture = 96;
inline constexpr int SituazioneTestoFattureCar = 97;

const TDescrittoreDocumento& DescrittoreFatture();
const TDescrittoreDocumento& DescrittoreFattureCar();
inline const TDescrittoreDocumento& DescrittoreFatture(bool acquisto)
{
    return acquisto ? DescrittoreFattureCar() : DescrittoreFatture();
}

} // namespace warf
