#pragma once
// Wording the customer reads, written into a transport note's rows: the
// alternative names of the components of exploded kits (the row core's
// command, DicitureComponenti.h), and the gift phrase after every gift row
// (the row core's, FrasiOmaggi.h, on the note's rows frame).
#include <QString>

#include "documents/core/rows/DicitureComponenti.h"

namespace warf {

class TFrameDDTTestoEdit;

// The gift phrases of the note's rows (`cliente` chooses the English ones),
// asked once and put in before the row that follows each gift row lacking
// them. Nothing unless the gift phrases are on. Raises plat::DbError.
void RiportaFrasiOmaggi(TFrameDDTTestoEdit& frame, const QString& cliente);

} // namespace warf
